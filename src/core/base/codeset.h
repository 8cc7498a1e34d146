// SPDX-License-Identifier: MIT
#pragma once

namespace pelvoro
{

/// Which Cangjie codes of the details file a search reads.
enum class CodeVersion { Cangjie3, Cangjie5 };
/// Which characters a search lists: the code table's (Big5), or those and the HKSCS-only ones.
enum class CharacterSet { Big5, Hkscs };

} // namespace pelvoro
