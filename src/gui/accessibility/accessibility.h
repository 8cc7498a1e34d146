// SPDX-License-Identifier: MIT
#pragma once

namespace pelvoro
{

// Makes the program's own widgets known to assistive technology as the standard ones they
// stand for. Once, before the first window is created; calling it again does nothing.
void InstallAccessibility();

} // namespace pelvoro
