// SPDX-License-Identifier: MIT
// Keeps every library this test loads until the process ends, as LeakSanitizer needs to judge
// the display servers' client libraries. At exit, before LeakSanitizer runs, Qt and the GL
// driver unload what they loaded (Mesa's DRI driver, for one): the blocks those libraries still
// point to from their own data then look lost, and a leak in an unloaded library comes with no
// library name that display-lsan.supp could match. A leak of the program's own is still found:
// its code is never unloaded.
#include <dlfcn.h>

extern "C" int dlclose(void* handle) noexcept
{
    static_cast<void>(handle);
    return 0;
}
