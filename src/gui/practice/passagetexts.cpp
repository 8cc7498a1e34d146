// SPDX-License-Identifier: MIT
#include "gui/practice/passagetexts.h"

#include "core/base/utf8.h"
#include "gui/practice/practicetexts.h"

#include <QStringList>

#include <algorithm>

namespace pelvoro
{
namespace
{

// Turns the state of a passage session into the strings that the window shows and speaks. The
// functions keep nothing between calls and only read the session, so a caller changes the session
// first and asks for the text afterwards. A line comes in two forms cut from the same range:
// coloured HTML for the eye, and plain text that ends with the next character to type. That same
// ending follows the verdict on a commit.
const QString RightColour = QStringLiteral("#006020");
const QString WrongColour = QStringLiteral("#c00000");
const QString SkippedColour = QStringLiteral("#8a8a8a");
const QString WaitingColour = QStringLiteral("#000080");

QString Char(char32_t c)
{
    return QString::fromStdString(EncodeUtf8(c));
}

QString Quoted(char32_t c)
{
    return QStringLiteral("「%1」").arg(Char(c));
}

// Empty once the session is done, which callers take as the sign to leave out the separator too.
// The test comes before Chars is indexed with Current, so a finished session is not indexed here.
QString NextText(const PassageSession& session)
{
    if (session.Done())
        return {};
    return QStringLiteral("下一個：%1").arg(Quoted(session.Chars()[session.Current()].CodePoint));
}

} // namespace

QString PassageTitleText(const QString& title, const PassageSession& session)
{
    return QStringLiteral("打一段文字：%1（要打 %2 個字）").arg(title).arg(session.ToType());
}

QString PassageOpeningText(const QString& title, const PassageSession& session)
{
    if (session.ToType() == 0)
        return QStringLiteral("打一段文字：%1。這段文字裏沒有可以打的字。").arg(title);
    return QStringLiteral("打一段文字：%1，要打 %2 個字。打出每個字的倉頡碼，空白鍵選第一個候選字，"
                          "數字鍵選其他候選字，Esc 結束。")
        .arg(title)
        .arg(session.ToType());
}

QString LineRichText(const PassageSession& session, std::size_t first, std::size_t length)
{
    const std::vector<PassageChar>& chars = session.Chars();
    QString html;
    // The last line may be short: from 40 with a length of 20, a text of 45 characters gives 40 to
    // 44. A first beyond the end gives an empty paragraph.
    for (std::size_t k = first; k < std::min(chars.size(), first + length); ++k) {
        const PassageChar& c = chars[k];
        // A < or & in the passage would otherwise be read as markup.
        const QString shown = Char(c.CodePoint).toHtmlEscaped();
        QString style;
        switch (c.Mark) {
        case PassageMark::Right:
            style = QStringLiteral("color:%1").arg(RightColour);
            break;
        case PassageMark::Wrong:
            style = QStringLiteral("color:%1;text-decoration:underline").arg(WrongColour);
            break;
        case PassageMark::Skipped:
            style = QStringLiteral("color:%1").arg(SkippedColour);
            break;
        case PassageMark::Waiting:
            // Done is asked too, so that no character is lit as the next one after the session has
            // ended, even if some still wait.
            style = k == session.Current() && !session.Done()
                        ? QStringLiteral("color:%1;background-color:#ffe08a").arg(WaitingColour)
                        : QStringLiteral("color:%1").arg(WaitingColour);
            break;
        }
        html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, shown);
    }
    // HTML folds a run of blanks into one; pre keeps each of them in its place.
    return QStringLiteral("<p style=\"white-space:pre\">") + html + QStringLiteral("</p>");
}

QString LinePlainText(const PassageSession& session, std::size_t first, std::size_t length)
{
    const std::vector<PassageChar>& chars = session.Chars();
    QString line;
    for (std::size_t k = first; k < std::min(chars.size(), first + length); ++k)
        line += Char(chars[k].CodePoint);
    const QString next = NextText(session);
    return next.isEmpty() ? line : line + QStringLiteral("；") + next;
}

QString CandidatesText(const std::vector<char32_t>& candidates, std::size_t shown)
{
    if (candidates.empty())
        return QStringLiteral("（沒有這個碼的字）");
    QStringList numbered;
    for (std::size_t k = 0; k < std::min(shown, candidates.size()); ++k)
        numbered.append(QStringLiteral("%1 %2").arg(k + 1).arg(Char(candidates[k])));
    QString text = numbered.join(QStringLiteral("　"));
    // Twelve candidates with shown at 9 give the first nine, then an ellipsis and the total of 12.
    if (candidates.size() > shown)
        text += QStringLiteral("　…（共 %1 個）").arg(candidates.size());
    return text;
}

// Expects a character that has just been committed: a mark other than Right is told as a mistake,
// with the expected character first and the committed one second. The session must already have
// moved on, since what comes next is read from it.
QString CommitText(const PassageChar& typed, const PassageSession& session)
{
    const QString verdict = typed.Mark == PassageMark::Right
                                ? QStringLiteral("對")
                                : QStringLiteral("錯：%1打成了%2")
                                      .arg(Quoted(typed.CodePoint), Quoted(typed.Committed));
    const QString next = NextText(session);
    return next.isEmpty() ? verdict : verdict + QStringLiteral("。") + next;
}

QString PassageStatusText(const PassageSession& session)
{
    const PassageFigures f = session.Figures();
    return QStringLiteral("已打 %1／%2 字　打錯 %3 個　每分鐘 %4 字　準確率 %5%")
        .arg(f.Typed)
        .arg(session.ToType())
        .arg(f.Wrong)
        .arg(f.CharsPerMinute, 0, 'f', 1)
        .arg(qRound(f.Accuracy * 100));
}

QString PassageResultsText(const PassageSession& session)
{
    const PassageFigures f = session.Figures();
    // Tells a finished round from one broken off: 50 typed of 50 is whole, 30 of 50 is not.
    const bool whole = static_cast<std::size_t>(f.Typed) == session.ToType();
    QString text;
    if (session.ToType() == 0) {
        text = QStringLiteral("這段文字裏沒有可以打的字。");
    } else {
        text = QStringLiteral("%1：每分鐘 %2 字，準確率 %3%（打了 %4 字，打錯 %5 個")
                   .arg(whole ? QStringLiteral("打完了") : QStringLiteral("中途結束"))
                   .arg(f.CharsPerMinute, 0, 'f', 1)
                   .arg(qRound(f.Accuracy * 100))
                   .arg(f.Typed)
                   .arg(f.Wrong);
        if (f.Skipped > 0)
            text += QStringLiteral("，略過 %1 個標點或沒有碼的字").arg(f.Skipped);
        text += QStringLiteral("）。");
    }
    const std::vector<PassageChar>& chars = session.Chars();
    QString hongKong;
    // The string built so far doubles as the list of those seen, so a character is named once, in
    // the order of first appearance.
    for (const PassageChar& c : chars)
        if (c.Skip == PassageSkip::NotInSet && !hongKong.contains(Char(c.CodePoint)))
            hongKong += Char(c.CodePoint);
    if (!hongKong.isEmpty())
        text += QStringLiteral("\n略過的香港字（勾選「香港字」即可打）：") + hongKong;
    QStringList slowest;
    // Slowest and Mistyped hold positions in chars, not characters. A time of 2340 ms is written
    // as 2.3 seconds.
    for (const std::size_t k : f.Slowest)
        slowest.append(QStringLiteral("%1 %2 秒")
                           .arg(Char(chars[k].CodePoint))
                           .arg(static_cast<double>(chars[k].Ms) / 1000.0, 0, 'f', 1));
    if (!slowest.isEmpty())
        text += QStringLiteral("\n最慢的字：") + slowest.join(QStringLiteral("、"));
    QStringList wrong;
    for (const std::size_t k : f.Mistyped)
        wrong.append(QStringLiteral("%1（打成%2，%3）")
                         .arg(Char(chars[k].CodePoint), Char(chars[k].Committed),
                              FromUtf8(chars[k].TypedCode)));
    if (!wrong.isEmpty())
        text += QStringLiteral("\n打錯的字：") + wrong.join(QStringLiteral("、"));
    return text;
}

} // namespace pelvoro
