// SPDX-License-Identifier: MIT
#include "cli/storage.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace pelvoro::cli
{

Storage& ProcessStorage()
{
    constinit static Storage storage;
    return storage;
}

void PrefaultTable(const TCodeTable& table)
{
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(&table);
    const std::uintptr_t begin = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + sizeof table) & ~(page - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)table;
#endif
}

} // namespace pelvoro::cli
