// SPDX-License-Identifier: MIT
#include "core/practice/practicespeech.h"

#include "core/base/radicals.h"
#include "core/base/utf8.h"
#include "core/practice/practicestats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace pelvoro
{
namespace
{

// Words a practice session in Chinese, one sentence part to a function. PracticeAnnouncement reads
// the session's last step, picks the parts that belong to it and, after an answer, joins them into
// one message. The other functions look only at the struct or text handed to them, so they also
// work on their own. Nothing is kept between calls: an announcement tells the session as it
// stands, so it has to be asked for before the next key changes the step.
std::string Quoted(char32_t c)
{
    return "「" + EncodeUtf8(c) + "」";
}

std::string CodeAndRadicals(std::string_view code)
{
    return std::string(code) + " " + CodeRadicals(code);
}

// Without the locale's decimal comma: the figures read the same in every locale.
std::string OneDecimal(double value)
{
    // The highest speed CharsPerMinute can give, 2147483647 answers in one millisecond, takes 17
    // characters with its decimal, so 32 are enough.
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                   std::chars_format::fixed, 1)
                         .ptr;
    return {digits.data(), end};
}

std::string Joined(const std::vector<std::string>& parts, std::string_view between)
{
    std::string out;
    for (const std::string& part : parts) {
        // An empty part is left out together with its separator, so an answer that completes no
        // round does not leave two full stops in a row.
        if (part.empty())
            continue;
        if (!out.empty())
            out += between;
        out += part;
    }
    return out;
}

} // namespace

std::string DeckName(const DeckChoice& deck)
{
    if (!deck.IsLevel)
        return deck.Key == "review" ? "溫習常錯字" : "貼上的文字";
    static constexpr std::array<std::string_view, 6> Grades{"小一", "小二", "小三",
                                                            "小四", "小五", "小六"};
    // The clamp keeps the index within 0 to 5, so at() cannot throw: grade 3 reads index 2, and a
    // grade of 0 reads as the first.
    const std::string_view title =
        deck.Kind == LevelKind::Grade
            ? Grades.at(static_cast<std::size_t>(std::clamp(deck.Grade, 1, 6) - 1))
        : deck.Kind == LevelKind::Common ? std::string_view("常用字")
                                         : std::string_view("其餘字");
    return std::string(title) + "（" + std::to_string(deck.Size) + " 字）";
}

std::string PromptSpeech(const PracticePrompt& prompt)
{
    return prompt.Char == 0 ? "沒有字可以練習" : "打出" + Quoted(prompt.Char) + "的倉頡碼";
}

std::string TypedSpeech(std::string_view typed)
{
    return typed.empty() ? std::string() : std::string(typed) + "：" + CodeRadicals(typed);
}

std::string HintSpeech(const PracticePrompt& prompt)
{
    // front() must not be called on an empty span, so a character without codes gives no hint.
    if (prompt.Hints == 0 || prompt.Codes.empty())
        return {};
    const std::string_view code = prompt.Codes.front().View();
    // substr stops at the code's end: two hints of a four-letter code give two letters and the
    // ellipsis, four or more give the whole code without it.
    const std::string_view hinted = code.substr(0, prompt.Hints);
    return "提示：" + CodeRadicals(hinted) + " " + std::string(hinted) +
           (hinted.size() < code.size() ? "…" : "");
}

std::string VerdictSpeech(const PracticeVerdict& verdict)
{
    const std::string character = EncodeUtf8(verdict.Char);
    // The wording follows Check.Right alone; Answer is not looked at.
    if (verdict.Check.Right)
        return "答對：" + character + " " + CodeAndRadicals(verdict.Check.Nearest.View());
    std::vector<std::string> codes;
    for (const CodeText& code : verdict.Codes)
        codes.push_back(CodeAndRadicals(code.View()));
    // Astray counts from 0 and the listener from 1: B typed for A has Astray 0 and is told as
    // letter 1.
    return "答錯：你打的 " + verdict.Typed + "，第 " + std::to_string(verdict.Check.Astray + 1) +
           " 個字母起不對；正確的是 " + Joined(codes, "，");
}

std::string RoundLine(std::string_view which, const RoundRecord& round)
{
    // The share is rounded to a whole percent: 2 right of 3 is told as 67%.
    return std::string(which) + "：答了 " + std::to_string(round.Answers) + " 個，準確率 " +
           std::to_string(std::lround(Accuracy(round) * 100)) + "%，每分鐘 " +
           OneDecimal(CharsPerMinute(round)) + " 字";
}

std::string PracticeAnnouncement(const PracticeSession& session)
{
    const PracticePrompt& prompt = session.Prompt();
    switch (session.LastStep()) {
    case PracticeStep::None:
        break;
    case PracticeStep::Started:
        for (const DeckChoice& deck : session.Decks())
            if (deck.Key == session.DeckKey())
                return DeckName(deck) + "：" + PromptSpeech(prompt);
        // No deck offered has the session's key, so the prompt is told without a name.
        return PromptSpeech(prompt);
    case PracticeStep::Typed:
    case PracticeStep::Erased:
        // Taking back the only letter leaves Typed empty, and so nothing is told.
        return TypedSpeech(prompt.Typed);
    case PracticeStep::Hinted:
        return HintSpeech(prompt);
    case PracticeStep::Answered: {
        const std::optional<PracticeVerdict>& verdict = session.Verdict();
        if (!verdict)
            break;
        const RoundRecord* completed = session.Completed();
        // By now the prompt is already the next character's, unless a mistake is waiting; the
        // verdict carries its own character for that reason.
        return Joined({VerdictSpeech(*verdict),
                       completed ? RoundLine("這一輪完了", *completed) : std::string(),
                       prompt.Waiting ? std::string("按 Enter 繼續") : PromptSpeech(prompt)},
                      "。");
    }
    case PracticeStep::WentOn:
        return PromptSpeech(prompt);
    }
    return {};
}

} // namespace pelvoro
