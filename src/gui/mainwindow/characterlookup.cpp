// SPDX-License-Identifier: MIT
#include "gui/mainwindow/characterlookup.h"

#include "core/base/shown.h"
#include "core/table/codepage.h"

#include <QList>

#include <cstdio>
#include <string>
#include <utility>

namespace pelvoro
{

// Connects the window's texts to the core's character data. A text is first reduced to its single
// character, with 0 standing for none, and only then looked up; load failures go to stderr through
// one shared function.
char32_t soleCharacter(const QString& text)
{
    // Counted in code points, not UTF-16 units: a character above U+FFFF is two QChars but one
    // element here.
    const QList<uint> characters = text.toUcs4();
    return characters.size() == 1 ? characters.front() : 0;
}

void reportDetailsFailure(const std::string& path, const LoadError& error, const char* consequence)
{
    std::string failure = error.Line() > 0 ? "line " + std::to_string(error.Line()) + ": " : "";
    failure += error.what();
    std::fprintf(stderr, "pelvoro: %s: %s; %s\n", ShownQuote(path).c_str(),
                 ShownText(failure).c_str(), consequence);
}

CharacterLookup::CharacterLookup(const TCodeTable& table, std::string detailsPath)
    : data_(table, std::move(detailsPath), [](const std::string& path, const LoadError& error) {
          reportDetailsFailure(path, error, "the hints show the code table's data only");
      })
{
}

QString CharacterLookup::firstCode(const QString& text, CodeVersion version)
{
    const char32_t c = soleCharacter(text);
    if (c == 0)
        return {};
    // A table's code is the bytes it read, shown as its other texts are.
    return QString::fromStdString(AnsiToUtf8(firstCode(c, version).View()));
}

} // namespace pelvoro
