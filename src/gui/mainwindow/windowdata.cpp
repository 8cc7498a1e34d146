// SPDX-License-Identifier: MIT
#include "gui/mainwindow/windowdata.h"

#include "core/base/codeletters.h"
#include "core/base/shown.h"

#include <QList>

#include <cstdio>
#include <optional>
#include <string>

namespace pelvoro
{
namespace
{

// "PATH: line N: message" of a failure of the file at path.
std::string Failure(const std::string& path, const LoadError& error)
{
    std::string failure = error.Line() > 0 ? "line " + std::to_string(error.Line()) + ": " : "";
    failure += error.what();
    return ShownPath(path) + ": " + ShownText(failure);
}

// One line on stderr: the details file at path could not be read, and what the window does
// without it. The table's failures have the window's error box.
void ReportFailure(DataFile file, const std::string& path, const LoadError& error)
{
    if (file == DataFile::AllCharacters) {
        std::fprintf(stderr,
                     "pelvoro: %s; 全部中文字 and 標點符號 find nothing until the program starts "
                     "again\n",
                     Failure(path, error).c_str());
        return;
    }
    if (file != DataFile::Details)
        return;
    std::fprintf(stderr,
                 "pelvoro: %s; the hints show the code table's data only, and 倉頡五代 and "
                 "香港字 find nothing until the program starts again\n",
                 Failure(path, error).c_str());
}

} // namespace

char32_t soleCharacter(const QString& text)
{
    const QList<uint> characters = text.toUcs4();
    return characters.size() == 1 ? characters.front() : 0;
}

std::unique_ptr<CharacterData> OpenWindowData(const std::string& dataDir)
{
    return std::make_unique<CharacterData>(WindowDataFiles(dataDir), ReportFailure);
}

void reportBadCodes(const CharacterData& data)
{
    if (const std::optional<LoadError> notice = BadCodesNotice(data.Table()))
        std::fprintf(stderr, "pelvoro: %s\n", Failure(data.TablePath(), *notice).c_str());
}

QString codeText(const CodeText& code)
{
    return QString::fromStdString(ShownCode(code));
}

QString firstCodeText(CharacterData& data, const QString& text, CodeVersion version)
{
    const char32_t c = soleCharacter(text);
    if (c == 0)
        return {};
    return codeText(data.FirstCode(c, version));
}

} // namespace pelvoro
