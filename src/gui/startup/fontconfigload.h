// SPDX-License-Identifier: MIT
#pragma once

#include "gui/startup/startupthread.h"

namespace pelvoro
{

// Loads the system's font configuration (its files and font caches) on a thread of its own.
// The toolkit would load it on the first text it lays out, after the display connection is
// open; begun before the application object, it loads while that connection opens.
class FontConfigLoad
{
public:
    FontConfigLoad();

    // Returns once the configuration is loaded. Call before the first font is used, so that
    // the toolkit does not load a second copy meanwhile.
    void Wait();

private:
    StartupThread thread_;
};

} // namespace pelvoro
