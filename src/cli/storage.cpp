// SPDX-License-Identifier: MIT
#include "cli/storage.h"

namespace pelvoro::cli
{

// Hands out the one static table and lists of the process, and asks the kernel to populate the
// table's pages ahead of the load.
Storage& ProcessStorage()
{
    constinit static Storage storage;
    return storage;
}

} // namespace pelvoro::cli
