// SPDX-License-Identifier: MIT
#pragma once

namespace pelvoro
{

/// Which Cangjie codes of the details file a search reads.
enum class CodeVersion { Cangjie3, Cangjie5 };
/// Which Chinese characters a search lists: the code table's (Big5), those and the HKSCS-only
/// ones, or every Chinese character of the file of every character (All), which holds both.
enum class CharacterSet { Big5, Hkscs, All };

} // namespace pelvoro
