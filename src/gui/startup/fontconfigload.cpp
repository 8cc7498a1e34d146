// SPDX-License-Identifier: MIT
#include "gui/startup/fontconfigload.h"

#include <fontconfig/fontconfig.h>

namespace pelvoro
{

// A configuration that fails to load fails again, with its message, when the toolkit asks.
FontConfigLoad::FontConfigLoad() : thread_([] { FcInit(); }) {}

void FontConfigLoad::Wait()
{
    thread_.Wait();
}

} // namespace pelvoro
