// SPDX-License-Identifier: MIT
#pragma once

#include "core/lookup/characterdata.h"
#include "core/lookup/lookup.h"
#include "core/table/codetable.h"

namespace pelvoro::cli
{

// The process's data and its lookup, with the table and the search lists they hold, are in
// static storage, which is zero from the start and costs only the pages a lookup touches.
// Fresh heap objects of their size would be cleared page by page first, which takes longer
// than the whole lookup. RunLookup is therefore not re-entrant; every run opens the data again
// and makes the lookup forget, so nothing of an earlier run shows.
struct Storage {
    CharacterData data;
    Lookup lookup{data};
};

Storage& ProcessStorage();

} // namespace pelvoro::cli
