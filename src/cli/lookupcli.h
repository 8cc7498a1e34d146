// SPDX-License-Identifier: MIT
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace pelvoro::cli
{

/// Exit codes of pelvoro-lookup.
inline constexpr int ExitOk = 0;
inline constexpr int ExitTableError = 1;
inline constexpr int ExitUsage = 2;
inline constexpr int ExitWriteError = 3;

/// Runs pelvoro-lookup with args (without the program name). dataDir is the installed data
/// folder, searched for the table when the current folder has none (empty: current folder only).
/// The caller flushes out and reports a failed write with ExitWriteError. Standard input is
/// empty here.
int RunLookup(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
              const std::string& dataDir);

/// The same, with in as standard input: a CODE, --char TEXT or --quick XY of "-" answers one
/// query a line of in, flushing out after each answer, before the next line is read.
int RunLookup(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
              std::ostream& err, const std::string& dataDir);

} // namespace pelvoro::cli
