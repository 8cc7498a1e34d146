// SPDX-License-Identifier: MIT
// The enlarged character's hint and pelvoro-lookup --char --json say the same of every character
// of the table and of the Hong Kong set: both render the core's one summary. In Cangjie 5 the
// hint leads with the Cangjie 5 codes and their quick code, and lists the Cangjie 3 ones after
// them where a Cangjie 5 typist's first code is none of them.
#include "gui/mainwindow/charhint.h"

#include "core/details/details.h"
#include "core/lookup/characterdata.h"
#include "core/table/codetable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>

#include <memory>

namespace pelvoro
{
namespace
{

// The hint's rows as label -> values, one value a row; a row without a label continues the last.
QMap<QString, QStringList> Rows(const QString& hint)
{
    QMap<QString, QStringList> rows;
    static const QRegularExpression row(
        QStringLiteral("<tr><td[^>]*>(.*?)</td><td>(.*?)</td></tr>"));
    QString label;
    for (auto it = row.globalMatch(hint); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty())
            label = QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText();
        rows[label] << QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText();
    }
    return rows;
}

// The label of the hint's first row.
QString FirstLabel(const QString& hint)
{
    static const QRegularExpression row(QStringLiteral("<tr><td[^>]*>(.*?)</td>"));
    return QTextDocumentFragment::fromHtml(row.match(hint).captured(1)).toPlainText();
}

// The quick code of a code as its rule reads: the first and the last letter.
QString Quick(const QString& code)
{
    return code.size() < 2 ? code : QString(code.front()) + code.back();
}

QStringList Strings(const QJsonValue& list)
{
    QStringList strings;
    for (const QJsonValue& v : list.toArray())
        strings << v.toString();
    return strings;
}

// The first word of each row of codes: the code without its radicals.
QStringList Codes(const QStringList& rows)
{
    QStringList codes;
    for (const QString& row : rows)
        codes << row.simplified().section(QLatin1Char(' '), 0, 0);
    return codes;
}

QStringList Text(const QString& text)
{
    return text.isEmpty() ? QStringList() : QStringList{text};
}

} // namespace

class TestHint : public QObject
{
    Q_OBJECT

private slots:
    void everyCharacterAsTheToolSaysIt()
    {
        const QString data = QStringLiteral(PELVORO_DATA_DIR);
        CharacterData characters(DataFiles{(data + "/SupportFile_CJ3.txt").toStdString(),
                                           (data + "/characters.tsv").toStdString()});
        characters.LoadTable();
        QVERIFY(characters.Details() != nullptr);

        QString text;
        QList<char32_t> chars;
        for (const CharDetails& d : characters.Details()->Records()) {
            chars << d.CodePoint;
            text += QString::fromUcs4(&d.CodePoint, 1) + QLatin1Char('\n');
        }
        QProcess tool;
        tool.setWorkingDirectory(data);
        tool.start(QStringLiteral(PELVORO_LOOKUP_BINARY), {"--json", "--char", "-"});
        QVERIFY(tool.waitForStarted());
        tool.write(text.toUtf8());
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished(120000));
        QCOMPARE(tool.exitCode(), 0);
        const QList<QByteArray> lines = tool.readAllStandardOutput().split('\n');
        QVERIFY(lines.size() > chars.size());

        for (qsizetype i = 0; i < chars.size(); ++i) {
            const QJsonObject json = QJsonDocument::fromJson(lines[i]).array().at(0).toObject();
            const CharSummary summary = characters.Summary(chars[i]);
            const QMap<QString, QStringList> rows =
                Rows(CharacterHint(summary, CodeVersion::Cangjie3));
            const QString cangjie5Hint = CharacterHint(summary, CodeVersion::Cangjie5);
            const QMap<QString, QStringList> rows5 = Rows(cangjie5Hint);
            const QString where = json.value("char").toString();
            const QStringList cangjie3 = Strings(json.value("cangjie3"));
            const QStringList cangjie5 = Strings(json.value("cangjie5"));
            const bool differs =
                !cangjie3.isEmpty() && !cangjie5.isEmpty() && !cangjie5.contains(cangjie3.front());
            // A character without Cangjie 5 codes shows its Cangjie 3 ones first in either.
            const bool leads5 = !cangjie5.isEmpty();
            const bool differs3 =
                leads5 && !cangjie3.isEmpty() && !cangjie3.contains(cangjie5.front());
            const QJsonValue strokes = json.value("strokes");
            const QString big5 = json.value("big5").toString();
            const struct {
                const char* label;
                QStringList hint, tool;
            } fields[] = {
                {"倉頡", Codes(rows.value("倉頡")), cangjie3},
                {"速成", Codes(rows.value("速成")), Text(json.value("quick").toString())},
                {"倉頡五代", Codes(rows.value("倉頡五代")), differs ? cangjie5 : QStringList()},
                {"筆畫", rows.value("筆畫"),
                 strokes.isNull() ? QStringList() : QStringList{QString::number(strokes.toInt())}},
                {"粵拼", rows.value("粵拼"), Text(Strings(json.value("jyutping")).join(' '))},
                {"拼音", rows.value("拼音"), Text(Strings(json.value("mandarin")).join(' '))},
                {"字義", rows.value("字義"), Text(json.value("definition").toString())},
                {"Unicode", rows.value("Unicode"), Text(json.value("unicode").toString())},
                {"Big5", rows.value("Big5"), Text(big5)},
                {"倉頡 in Cangjie 5", Codes(rows5.value("倉頡")),
                 leads5 ? (differs3 ? cangjie3 : QStringList()) : cangjie3},
                {"速成 in Cangjie 5", Codes(rows5.value("速成")),
                 leads5 ? QStringList{Quick(cangjie5.front())}
                        : Text(json.value("quick").toString())},
                {"倉頡五代 in Cangjie 5", Codes(rows5.value("倉頡五代")),
                 leads5 || differs ? cangjie5 : QStringList()},
                {"the first row in Cangjie 5", Text(FirstLabel(cangjie5Hint)),
                 leads5               ? QStringList{"倉頡五代"}
                 : cangjie3.isEmpty() ? QStringList{"筆畫"}
                                      : QStringList{"倉頡"}},
            };
            for (const char* label : {"筆畫", "粵拼", "拼音", "字義", "Unicode", "Big5"})
                QVERIFY2(rows5.value(label) == rows.value(label),
                         qPrintable(where + " " + label + " in Cangjie 5"));
            for (const auto& f : fields)
                QVERIFY2(f.hint == f.tool,
                         qPrintable(where + " " + f.label + ": hint " + f.hint.join(',') +
                                    ", tool " + f.tool.join(',')));
        }
    }
};

} // namespace pelvoro

QTEST_MAIN(pelvoro::TestHint)
#include "hint_test.moc"
