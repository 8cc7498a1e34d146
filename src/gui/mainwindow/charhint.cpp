// SPDX-License-Identifier: MIT
#include "gui/mainwindow/charhint.h"
#include "gui/widgets/glyphs.h"

#include "core/base/codeletters.h"
#include "core/base/radicals.h"
#include "core/search/pages.h"
#include "gui/mainwindow/windowdata.h"

#include <QList>
#include <QStringList>

namespace pelvoro
{
namespace
{

// Builds the hints shown for a character or a code text, and the sentences that say why a
// character was not found. CharacterRows and CodeTextRows collect facts in a HintRows, which keeps
// each row twice, as an HTML table row and as plain words, so that what is seen and what is heard
// come from the same calls. CharacterHint and CodeTextHint return only the rich text, while
// HintOfText decides which kind of text it was given and returns both forms.
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString OneCharacter(char32_t c)
{
    // The result is two UTF-16 units long for a character above U+FFFF.
    return QString::fromUcs4(&c, 1);
}

// The rows of a hint: a label and a value, shown as rich text and heard as plain text. Every
// shown text is escaped: data from a file can look like markup, and the same-code hint escapes
// table characters the same way.
class HintRows
{
public:
    void add(const QString& label, const QString& value)
    {
        // Callers pass an empty value for a fact that is not known, and the row then disappears
        // from both forms.
        if (value.isEmpty())
            return;
        addRow(label, value.toHtmlEscaped());
        spoken_ << label + QLatin1Char(' ') + value;
    }
    // One row a code and its radicals, the label on the first.
    void addCodes(const QString& label, const QList<std::string_view>& codes)
    {
        // Cleared after the first code, so that two codes show one label with a blank cell under
        // it; the spoken form repeats the full label for each code.
        QString shownLabel = label;
        for (const std::string_view code : codes) {
            const QString shown = FromUtf8(ShownCode(code));
            const QString radicals = FromUtf8(CodeRadicals(code));
            addRow(shownLabel, shown.toHtmlEscaped() + QStringLiteral("&nbsp;&nbsp;") +
                                   radicals.toHtmlEscaped());
            spoken_ << label + QLatin1Char(' ') + shown + QLatin1Char(' ') + radicals;
            shownLabel.clear();
        }
    }

    QString richText() const
    {
        return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">") + html_ +
               QStringLiteral("</table>");
    }
    // One sentence, the rows in order, for a screen reader.
    QString spokenText() const { return spoken_.join(QStringLiteral("，")); }

private:
    // The label is escaped here, but the value must arrive escaped: addCodes puts &nbsp; between
    // its parts, which escaping at this point would turn into visible text.
    void addRow(const QString& label, const QString& escapedValue)
    {
        html_ += QStringLiteral("<tr><td style=\"padding-right:6px\">") + label.toHtmlEscaped() +
                 QStringLiteral("</td><td>") + escapedValue + QStringLiteral("</td></tr>");
    }

    QString html_;
    QStringList spoken_;
};

} // namespace

QString VersionName(CodeVersion version)
{
    return version == CodeVersion::Cangjie5 ? QStringLiteral("倉頡五代") : QStringLiteral("倉頡");
}

namespace
{

HintRows CharacterRows(const CharSummary& s, CodeVersion version)
{
    const CharDetails* details = s.Details;
    // Without Cangjie 5 codes (a details file that could not be read) the Cangjie 3 ones lead.
    if (version == CodeVersion::Cangjie5 && VersionCodes(s, version).empty())
        version = CodeVersion::Cangjie3;
    // Taken after the fallback above, so that the two versions always differ.
    const CodeVersion otherVersion =
        version == CodeVersion::Cangjie5 ? CodeVersion::Cangjie3 : CodeVersion::Cangjie5;
    const std::span<const CodeText> typed = VersionCodes(s, version);
    const std::span<const CodeText> other = VersionCodes(s, otherVersion);
    QList<std::string_view> codes;
    for (const CodeText& code : typed)
        codes << code.View();
    // The quick code follows the version that leads the hint, and comes from its first code only.
    const CodeText quick = typed.empty() ? CodeText() : QuickCode(typed.front());
    // The other version's codes matter to a typist only when its first code is none of them.
    QList<std::string_view> otherCodes;
    // Without details the list stays empty, and addCodes then adds no row for the other version.
    if (details && CodesDiffer(typed, other))
        for (const CodeText& code : other)
            otherCodes << code.View();

    HintRows rows;
    rows.addCodes(VersionName(version), codes);
    rows.addCodes(QStringLiteral("速成"), quick.Empty() ? QList<std::string_view>{}
                                                        : QList<std::string_view>{quick.View()});
    rows.addCodes(VersionName(otherVersion), otherCodes);
    // A character in the table gets this row even with a stroke count of 0; one outside it only
    // when its count is above 0.
    rows.add(QStringLiteral("筆畫"), s.InTable() || s.Strokes > 0
                                         ? QString::fromStdString(StrokeText(s.Strokes))
                                         : QString());
    if (details) {
        rows.add(QStringLiteral("粵拼"), FromUtf8(details->Jyutping));
        rows.add(QStringLiteral("拼音"), FromUtf8(details->Mandarin));
        rows.add(QStringLiteral("字義"), FromUtf8(details->Definition));
    }
    if (!HasGlyph(s.CodePoint))
        rows.add(
            QStringLiteral("字形"),
            QStringLiteral("沒有已安裝的字型有此字，以 %1 代替").arg(CodePointName(s.CodePoint)));
    // Four is the least number of digits, not the most: 0x41 gives U+0041 and 0x20000 gives
    // U+20000. The digits come out in lower case, hence toUpper().
    rows.add(QStringLiteral("Unicode"),
             QStringLiteral("U+%1")
                 .arg(static_cast<uint>(s.CodePoint), 4, 16, QLatin1Char('0'))
                 .toUpper());
    // A character without a Big5 code passes an empty value, so it has no such row.
    rows.add(QStringLiteral("Big5"),
             s.Big5 ? QStringLiteral("%1").arg(*s.Big5, 4, 16, QLatin1Char('0')).toUpper()
                    : QString());
    return rows;
}

HintRows CodeTextRows(std::string_view code)
{
    HintRows rows;
    rows.addCodes(QStringLiteral("字碼"), {code});
    return rows;
}

} // namespace

QString CharacterHint(const CharSummary& s, CodeVersion version)
{
    return CharacterRows(s, version).richText();
}

QString CodeTextHint(std::string_view code)
{
    return CodeTextRows(code).richText();
}

TextHint HintOfText(CharacterData& data, const QString& text, CodeVersion version)
{
    const std::string bytes = text.toStdString();
    // Text that KeepCodeLetters leaves unchanged is taken as a code. This test comes before the
    // one for a single character, so a lone code letter is explained as a code and not as a
    // character.
    if (!bytes.empty() && KeepCodeLetters(bytes) == bytes) {
        const HintRows rows = CodeTextRows(bytes);
        return {rows.richText(), text + QStringLiteral("：") + rows.spokenText()};
    }
    const char32_t c = soleCharacter(text);
    // An empty text, or several characters that are not a code, has no hint in either form.
    if (c == 0)
        return {};
    // The summary is a temporary that ends with this statement; the rows may outlive it because
    // they hold their own QString copies.
    const HintRows rows = CharacterRows(data.Summary(c), version);
    return {rows.richText(), text + QStringLiteral("：") + rows.spokenText()};
}

QString MissingCharacterHint(char32_t c, const CharDetails* details)
{
    QString hint = QStringLiteral("「%1」不在字表中").arg(OneCharacter(c));
    // The code in brackets is added only when details exist and list a Cangjie 3 code; otherwise
    // the sentence stands alone.
    if (details && !details->Cangjie3.empty())
        hint += QStringLiteral("（倉頡 %1）").arg(FromUtf8(ShownCode(details->Cangjie3.front())));
    return hint;
}

// The code is named with its version, as in 倉頡五代 for Cangjie5; an empty code leaves the brackets
// out.
QString HongKongCharacterHint(char32_t c, const CodeText& code, CodeVersion version)
{
    QString hint = QStringLiteral("「%1」是香港字，勾選「香港字」即可查到").arg(OneCharacter(c));
    if (!code.Empty())
        hint += QStringLiteral("（%1 %2）").arg(VersionName(version), FromUtf8(ShownCode(code)));
    return hint;
}

QString OtherSetCharacterHint(char32_t c, const CodeText& code, CodeVersion version,
                              bool punctuation)
{
    // Both arguments go into one arg() call, which fills the two places at once, so that a c of
    // '%' cannot be mistaken for part of a place marker.
    QString hint = QStringLiteral("「%1」不在所選的字集中，在「香港字」右鍵選「%2」即可查到")
                       .arg(OneCharacter(c), punctuation ? QStringLiteral("標點符號")
                                                         : QStringLiteral("全部中文字"));
    if (!code.Empty())
        hint += QStringLiteral("（%1 %2）").arg(VersionName(version), FromUtf8(ShownCode(code)));
    return hint;
}

} // namespace pelvoro
