// SPDX-License-Identifier: MIT
#pragma once

#include "core/practice/practicesession.h"
#include "core/practice/progressfile.h"

#include <string>
#include <string_view>

namespace pelvoro
{

/// The words of practice in UTF-8, as a listener hears them and as the window shows them
/// where it shows plain text: each part of the practice window, and what is told after a step.

/// The name of a deck as the choice offers it: 小一（6 字）, 常用字（5 字）, 溫習常錯字.
std::string DeckName(const DeckChoice& deck);
/// The character asked: 打出「日」的倉頡碼; 沒有字可以練習 when there is none.
std::string PromptSpeech(const PracticePrompt& prompt);
/// The letters typed and their radicals: OI：人戈; empty when none is typed.
std::string TypedSpeech(std::string_view typed);
/// The hint shown so far: 提示：人戈 OI…; empty when none was asked.
std::string HintSpeech(const PracticePrompt& prompt);
/// A verdict: 答對：日 A 日, or 答錯：你打的 B，第 1 個字母起不對；正確的是 A 日.
std::string VerdictSpeech(const PracticeVerdict& verdict);
/// One round's figures after which: 這一輪：答了 3 個，準確率 100%，每分鐘 12.0 字.
std::string RoundLine(std::string_view which, const RoundRecord& round);

/// What is told after the session's last step, empty when it changed nothing worth telling:
/// a new deck's name and prompt; the letters typed; the hint; the verdict, the figures of the
/// round it completed, and the next prompt (or, after a mistake, how to go on); the prompt
/// after going on.
std::string PracticeAnnouncement(const PracticeSession& session);

} // namespace pelvoro
