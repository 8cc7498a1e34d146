// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/practicesession.h"

#include <QString>

#include <string_view>

namespace pelvoro
{

// The practice window's words for what its session says. The verdict is rich text, with every
// part from outside escaped; everything else is plain text, shown as such.
QString FromUtf8(std::string_view text);
// The radicals of a code's letters (OI: 人戈).
QString Radicals(std::string_view code);
QString DeckTitle(const DeckChoice& deck);
// The hint line, empty when no hint was asked; the keys it shows.
QString HintText(const PracticePrompt& prompt);
QString HintKeys(const PracticePrompt& prompt);
// What a verdict shows, as rich text (a screen reader reads VerdictSpeech).
QString VerdictText(const PracticeVerdict& verdict);
// The round being practised and the one before; the letters confused most.
QString RoundText(const RoundFigures& figures);
QString ConfusedText(const RoundFigures& figures);
QString NoticeText(const PracticeNotice& notice);

} // namespace pelvoro
