// SPDX-License-Identifier: MIT
#pragma once

#include "cli/answers.h"
#include "cli/options.h"

#include <istream>
#include <ostream>

namespace pelvoro::cli
{

// One query a line of in, each answered and flushed before the next line is read. A bad line
// gets an error (a JSON object with --json, else a line on err) and the run goes on. Returns
// whether every line was good. A read error of in's buffer (an exception) passes through.
bool AnswerLines(std::istream& in, std::ostream& out, std::ostream& err, Lookup& lookup,
                 const Options& o);

} // namespace pelvoro::cli
