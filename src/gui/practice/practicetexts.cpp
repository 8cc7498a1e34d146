// SPDX-License-Identifier: MIT
#include "gui/practice/practicetexts.h"

#include "core/base/radicals.h"
#include "core/base/shown.h"
#include "core/base/utf8.h"
#include "core/practice/practicespeech.h"

#include <QStringList>

namespace pelvoro
{
namespace
{

// Turns the session's prompts, verdicts, round figures and notices into the strings the practice
// window shows. VerdictText is the one that builds markup, with Marked pointing out where the
// typed code went wrong; the other public functions return plain text meant for plain-text labels.
// Nothing here keeps state between calls, so they can be made in any order.
const QString RightColour = QStringLiteral("#006020");
const QString WrongColour = QStringLiteral("#c00000");

// letters with the one at `at` marked, or a marked gap behind them when at is their end.
QString Marked(const QStringList& letters, qsizetype at)
{
    QString out;
    for (qsizetype k = 0; k < letters.size(); ++k)
        out += k == at ? QStringLiteral("<u style=\"color:%1\"><b>%2</b></u>")
                             .arg(WrongColour, letters[k].toHtmlEscaped())
                       : letters[k].toHtmlEscaped();
    if (at >= letters.size())
        out += QStringLiteral("<u style=\"color:%1\"><b>＿</b></u>").arg(WrongColour);
    return out;
}

QStringList Letters(std::string_view code)
{
    QStringList out;
    for (const char c : code)
        out.append(QString(QLatin1Char(c)));
    return out;
}

// Holds one entry per letter, as Letters does, so the same index marks the same key in both lists;
// VerdictText relies on that.
QStringList RadicalList(std::string_view code)
{
    QStringList out;
    for (const char c : code)
        out.append(FromUtf8(RadicalName(c)));
    return out;
}

// A path or a system's message as a notice shows it: no control characters, no broken UTF-8.
QString Outside(const std::string& text)
{
    return FromUtf8(ShownText(text));
}

} // namespace

QString FromUtf8(std::string_view text)
{
    // A string_view need not end in a zero byte, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Radicals(std::string_view code)
{
    return FromUtf8(CodeRadicals(code));
}

QString DeckTitle(const DeckChoice& deck)
{
    return FromUtf8(DeckName(deck));
}

QString HintKeys(const PracticePrompt& prompt)
{
    // front() on an empty list is undefined, so a prompt without codes has to leave here.
    if (prompt.Hints == 0 || prompt.Codes.empty())
        return {};
    // Hints are taken from the first code: two hints on OIAR give OI. substr stops at the end, so
    // a larger count gives the whole code.
    return FromUtf8(prompt.Codes.front().View().substr(0, prompt.Hints));
}

QString HintText(const PracticePrompt& prompt)
{
    return FromUtf8(HintSpeech(prompt));
}

QString VerdictText(const PracticeVerdict& verdict)
{
    const QString character = QString::fromStdString(EncodeUtf8(verdict.Char)).toHtmlEscaped();
    if (verdict.Check.Right) {
        const std::string_view code = verdict.Check.Nearest.View();
        return QStringLiteral("<span style=\"color:%1\">✓ %2　%3　%4</span>")
            .arg(RightColour, character, FromUtf8(code), Radicals(code));
    }
    // The same position is marked in the typed letters and in their radicals.
    const auto astray = static_cast<qsizetype>(verdict.Check.Astray);
    QStringList rich;
    for (const CodeText& code : verdict.Codes)
        rich.append(
            QStringLiteral("<b>%1</b>　%2").arg(FromUtf8(code.View()), Radicals(code.View())));
    return QStringLiteral("<span style=\"color:%1\">✗</span> 你打的：%2　%3<br>")
               .arg(WrongColour, Marked(Letters(verdict.Typed), astray),
                    Marked(RadicalList(verdict.Typed), astray)) +
           QStringLiteral("正確：%1<br><small>按 Enter 繼續</small>")
               .arg(rich.join(QStringLiteral("／")));
}

QString RoundText(const RoundFigures& figures)
{
    // Current is dereferenced unchecked, so the figures must hold one; without a Previous the
    // second line is left out.
    QString text = FromUtf8(RoundLine("這一輪", *figures.Current));
    if (figures.Previous)
        text += QLatin1Char('\n') + FromUtf8(RoundLine("上一輪", *figures.Previous));
    return text;
}

QString ConfusedText(const RoundFigures& figures)
{
    QStringList confused;
    // Each chained arg fills the lowest marker left, so the calls must follow the order of the
    // numbers. Expected A, typed B, three times gives "A 日 打成 B 月（3 次）".
    for (const Confusion& c : figures.Confused)
        confused.append(QStringLiteral("%1 %2 打成 %3 %4（%5 次）")
                            .arg(QLatin1Char(c.Expected))
                            .arg(FromUtf8(RadicalName(c.Expected)))
                            .arg(QLatin1Char(c.Typed))
                            .arg(FromUtf8(RadicalName(c.Typed)))
                            .arg(c.Count));
    return confused.isEmpty() ? QStringLiteral("最常混淆：還沒有")
                              : QStringLiteral("最常混淆：") + confused.join(QStringLiteral("、"));
}

QString NoticeText(const PracticeNotice& n)
{
    // The line number goes in first; being digits, it cannot bring in a marker that the Detail
    // would then fill.
    const QString damage = QStringLiteral("第 %1 行：%2").arg(n.Line).arg(Outside(n.Detail));
    switch (n.Kind) {
    case NoticeKind::None:
        break;
    case NoticeKind::NothingToReview:
        return QStringLiteral("還沒有答錯過的字可以溫習。");
    case NoticeKind::NoText:
        return QStringLiteral("文字框裏沒有可以練習的字：先貼上一段文字。");
    case NoticeKind::TextWithoutChars:
        return QStringLiteral("這段文字裏沒有可以練習的字。");
    case NoticeKind::DetailsUnreadable:
        // One arg call with both values fills the markers in a single pass, so a path that itself
        // contains %2 is shown as it stands.
        return QStringLiteral("無法讀取字檔 %1：%2；沒有字可以練習。")
            .arg(Outside(n.Path), Outside(n.Detail));
    case NoticeKind::ProgressSetAside:
        return QStringLiteral("練習紀錄已損壞（%1），已改名為 %2 保留；練習重新開始。")
            .arg(damage, Outside(n.Name));
    case NoticeKind::CannotSave:
        return QStringLiteral("無法在 %1 儲存練習紀錄；可以繼續練習，能儲存時進度會一併存下。")
            .arg(Outside(n.Path));
    case NoticeKind::ProgressUnreadable:
        return QStringLiteral("無法讀取練習紀錄 %1：%2；它不會被覆蓋。")
            .arg(Outside(n.Path), Outside(n.Detail));
    case NoticeKind::ProgressDamagedKept:
        return QStringLiteral("練習紀錄已損壞（%1），又無法改名保留；練習重新開始，"
                              "舊檔 %2 不會被覆蓋。")
            .arg(damage, Outside(n.Path));
    }
    // NoticeKind::None ends here; drawNotice shows the empty string as no notice and has nothing
    // to tell.
    return {};
}

} // namespace pelvoro
