// SPDX-License-Identifier: MIT
#pragma once

#include "core/search/search.h"
#include "core/table/codetable.h"

namespace pelvoro::cli
{

// The table and the lists are in static storage, which is zero from the start and costs only
// the pages a lookup touches. Fresh heap objects of their size would be cleared page by page
// first, which takes longer than the whole lookup. RunLookup is therefore not re-entrant;
// every run loads the table and replays the input afresh, so nothing of an earlier run shows.
struct Storage {
    TCodeTable table;
    TSearchLists lists;
};

Storage& ProcessStorage();

// Makes the table's pages present with one call, before the load writes them: a page fault for
// each would cost more. Only an advice, so a kernel without it changes nothing.
void PrefaultTable(TCodeTable& table);

} // namespace pelvoro::cli
