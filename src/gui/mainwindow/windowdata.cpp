// SPDX-License-Identifier: MIT
#include "gui/mainwindow/windowdata.h"

#include "core/base/shown.h"
#include "core/table/codepage.h"

#include <QList>

#include <cstdio>
#include <string>

namespace pelvoro
{
namespace
{

// One line on stderr: the details file at path could not be read, and what the window does
// without it. The table's failures have the window's error box.
void ReportFailure(DataFile file, const std::string& path, const LoadError& error)
{
    if (file != DataFile::Details)
        return;
    std::string failure = error.Line() > 0 ? "line " + std::to_string(error.Line()) + ": " : "";
    failure += error.what();
    std::fprintf(stderr,
                 "pelvoro: %s: %s; the hints show the code table's data only, and 倉頡五代 and "
                 "香港字 find nothing until the program starts again\n",
                 ShownText(path).c_str(), ShownText(failure).c_str());
}

} // namespace

char32_t soleCharacter(const QString& text)
{
    const QList<uint> characters = text.toUcs4();
    return characters.size() == 1 ? characters.front() : 0;
}

std::unique_ptr<CharacterData> openWindowData(const std::string& dataDir)
{
    return std::make_unique<CharacterData>(WindowDataFiles(dataDir), ReportFailure);
}

QString firstCodeText(CharacterData& data, const QString& text, CodeVersion version)
{
    const char32_t c = soleCharacter(text);
    if (c == 0)
        return {};
    // A table's code is the bytes it read, shown as its other texts are.
    return QString::fromStdString(AnsiToUtf8(data.FirstCode(c, version).View()));
}

} // namespace pelvoro
