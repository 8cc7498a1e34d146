// SPDX-License-Identifier: MIT
#pragma once

namespace pelvoro
{

// Whether an installed font shows the table's characters: the Ming face the result labels ask
// for (or its substitute), else any font whose characters include 倉頡日月. Cheap where the
// face is installed, as the toolkit has already looked it up.
bool TableCharactersHaveAFont();

} // namespace pelvoro
