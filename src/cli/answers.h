// SPDX-License-Identifier: MIT
#pragma once

#include "cli/options.h"

#include "core/lookup/lookup.h"
#include "core/lookup/query.h"

#include <ostream>
#include <string>

namespace pelvoro::cli
{

// Asks the lookup q under o's settings and prints its answer in o's format. Throws LoadError
// when the details file that the query reads cannot be read whole.
void PrintAnswer(std::ostream& out, Lookup& lookup, const Options& o, const Query& q);

// "pelvoro-lookup: PATH:LINE: message" without a line end (no LINE when the failure is not one
// line's).
void PrintLoadError(std::ostream& err, const std::string& path, const LoadError& e);

} // namespace pelvoro::cli
