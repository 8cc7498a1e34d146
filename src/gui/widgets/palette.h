// SPDX-License-Identifier: MIT
#pragma once

#include <QPalette>

namespace pelvoro
{

// The light palette the main window is laid out with: button face and window a light grey,
// window text and text black, base white, highlight blue. The window's own colours (navy
// text, cream panes, light-green title strips) were chosen against these, so the window draws
// with them whatever the desktop's theme, a dark one included.
QPalette LightPalette();

} // namespace pelvoro
