// SPDX-License-Identifier: MIT
#pragma once

#include "core/lookup/characterdata.h"

#include <QString>

#include <memory>
#include <string>

namespace pelvoro
{

// The one character that text is, or 0.
char32_t soleCharacter(const QString& text);

// The window's data: the table and the details file of the current folder or of the installed
// dataDir (WindowDataFiles), regular files only. A details file that cannot be read is
// reported once on stderr, in the window's words, with what the window does without it.
std::unique_ptr<CharacterData> OpenWindowData(const std::string& dataDir);

// One line on stderr, in the window's words, where the table data read holds codes that are
// not letters A to Y; nothing for a table without one.
void reportBadCodes(const CharacterData& data);

// A code as every label, hint, announcement and copy of the window shows it (ShownCode).
QString codeText(const CodeText& code);

// The first code in version of the one character that text is, as the window shows codes:
// what "複製字碼" copies. Empty for a text that is not one character, or one that has no code
// in version.
QString firstCodeText(CharacterData& data, const QString& text, CodeVersion version);

} // namespace pelvoro
