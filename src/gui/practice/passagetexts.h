// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/passage.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace pelvoro
{

// The passage window's words for what its session says: the line as rich text, with every
// character from outside escaped; everything else plain text.
QString PassageTitleText(const QString& title, const PassageSession& session);
QString PassageOpeningText(const QString& title, const PassageSession& session);
// The characters of the line from first, at most length of them: each marked as typed right,
// typed wrong, passed over, or to be typed next.
QString LineRichText(const PassageSession& session, std::size_t first, std::size_t length);
// The same line for a screen reader, with the character to type named.
QString LinePlainText(const PassageSession& session, std::size_t first, std::size_t length);
// The candidates numbered from 1, at most shown of them, with how many there are in all.
QString CandidatesText(const std::vector<char32_t>& candidates, std::size_t shown);
// What a commit of typed did, and what comes next.
QString CommitText(const PassageChar& typed, const PassageSession& session);
QString PassageStatusText(const PassageSession& session);
// The figures at the end: speed, accuracy, the slowest characters, those typed wrong.
QString PassageResultsText(const PassageSession& session);

} // namespace pelvoro
