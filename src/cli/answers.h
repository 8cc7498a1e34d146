// SPDX-License-Identifier: MIT
#pragma once

#include "cli/options.h"

#include "core/lookup/characterdata.h"
#include "core/lookup/lookup.h"
#include "core/lookup/query.h"
#include "core/table/codetable.h"

#include <ostream>
#include <string>

namespace pelvoro::cli
{

// What a question is answered from: the lookup, and for --char the data it reads.
struct Sources {
    Lookup& lookup;
    CharacterData& data;
};

// Prints the answer to q, under o's settings and format. Throws LoadError when the details file
// that the query reads cannot be read whole.
void Answer(std::ostream& out, Sources& from, const Options& o, const Query& q);

// "pelvoro-lookup: PATH:LINE: message" without a line end (no LINE when the failure is not one
// line's).
void PrintLoadError(std::ostream& err, const std::string& path, const LoadError& e);

} // namespace pelvoro::cli
