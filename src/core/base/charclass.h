// SPDX-License-Identifier: MIT
#pragma once

namespace pelvoro
{

/// Whether c counts as no character in a pasted or dropped text: a blank or a line or
/// paragraph separator (Unicode's Zs, Zl and Zp, and the blanks among the controls), a control
/// (Cc) or a format character (Cf), as Unicode 14 classes them, which is how the window's
/// toolkit (Qt 6.4) sees them.
bool IsBlankOrControl(char32_t c);

} // namespace pelvoro
