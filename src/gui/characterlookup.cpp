// SPDX-License-Identifier: MIT
#include "gui/characterlookup.h"

#include "lookup/shown.h"

#include <cstdio>
#include <string>
#include <utility>

namespace pelvoro
{

// Hands the table and the details path to CharacterData, with a callback that prints a load
// failure as one line on stderr.
CharacterLookup::CharacterLookup(const TCodeTable& table, std::string detailsPath)
    : data_(table, std::move(detailsPath), [](const std::string& path, const LoadError& error) {
          std::string failure =
              error.Line() > 0 ? "line " + std::to_string(error.Line()) + ": " : "";
          failure += error.what();
          std::fprintf(stderr, "pelvoro: %s: %s; the hints show the code table's data only\n",
                       ShownText(path).c_str(), ShownText(failure).c_str());
      })
{
}

} // namespace pelvoro
