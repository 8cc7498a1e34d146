// SPDX-License-Identifier: MIT
// The enlarged character's hint: the details of a character from the table and the details
// file, the radicals of a code, every text escaped, and the details file looked for beside the
// table.
#include "gui/windowfixture.h"

#include <QHelpEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QToolTip>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

// The rows of a rich-text hint as they read: the cells of each row, tab-separated.
QStringList HintRows(const QString& hint)
{
    QTextDocument document;
    document.setHtml(hint);
    QStringList rows;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c) {
                QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
                cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(),
                                   QTextCursor::KeepAnchor);
                cells << cursor.selectedText().replace(QChar::Nbsp, QLatin1Char(' '));
            }
            rows << cells.join(QLatin1Char('\t'));
        }
    }
    return rows;
}

// Shows the enlarged window by a click on label and asks its label for its hint, as a hover
// does.
QString HoverHint(Windows& w, ClickLabel* label)
{
    QTest::mouseClick(label, Qt::LeftButton);
    auto* txt = w.Enlarged().findChild<ClickLabel*>(QStringLiteral("txt"));
    const QPoint at(txt->width() / 2, txt->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, txt->mapToGlobal(at));
    QApplication::sendEvent(txt, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QString HoverHint(Windows& w, const QString& label)
{
    return HoverHint(w, w.Label(label));
}

} // namespace

class TestEnlargedHint : public QObject
{
    Q_OBJECT

private slots:
    void init() { QToolTip::hideText(); }

    void enlargedCharacterHint_data()
    {
        QTest::addColumn<bool>("details");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("倉 with details")
            << true << "oiar"
            << "txtSame[1]"
            << QStringList{"倉頡\tOIAR  人戈日口", "速成\tOR  人口", "筆畫\t10",
                           "粵拼\tcong1",          "拼音\tcāng",     "字義\tgranary; berth; sea",
                           "Unicode\tU+5009",      "Big5\tADDC"};
        QTest::newRow("作, whose Cangjie 5 code differs")
            << true << "ohs"
            << "txtSame[1]"
            << QStringList{"倉頡\tOHS  人竹尸", "\tOOS  人人尸",
                           "速成\tOS  人尸",    "倉頡五代\tOOS  人人尸",
                           "筆畫\t7",           "粵拼\tzok3",
                           "拼音\tzuò",         "字義\tmake; work; compose, write; act, perform",
                           "Unicode\tU+4F5C",   "Big5\tA740"};
        QTest::newRow("倉 without details")
            << false << "oiar"
            << "txtSame[1]"
            << QStringList{"倉頡\tOIAR  人戈日口", "速成\tOR  人口", "筆畫\t10", "Unicode\tU+5009",
                           "Big5\tADDC"};
        QTest::newRow("a code text gives its radicals")
            << true << "oiar"
            << "tailExact[1]" << QStringList{"字碼\tOI  人戈"};
    }

    void enlargedCharacterHint()
    {
        QFETCH(bool, details);
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QFETCH(QStringList, rows);
        const auto w = Shipped(details);
        QVERIFY(w->Show());
        w->Type(typed);
        w->Refresh();
        QCOMPARE(HintRows(HoverHint(*w, label)), rows);
    }

    // The active version's codes come first: in Cangjie 5 its codes and their quick code, then
    // the Cangjie 3 ones where a Cangjie 5 typist's first code is none of them. Hong Kong
    // characters, which the table lacks, have their hint too.
    void enlargedHintFollowsTheVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("hkscs");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QStringList>("rows");
        const QStringList zuo{"筆畫\t7",         "粵拼\tzok3",
                              "拼音\tzuò",       "字義\tmake; work; compose, write; act, perform",
                              "Unicode\tU+4F5C", "Big5\tA740"};
        const QStringList ge{"筆畫\t12", "粵拼\tge3", "拼音\tkǎi",
                             "字義\tsound of sighing; (Cant.) possessive", "Unicode\tU+5605"};
        QTest::newRow("作 in Cangjie 5: OOS is one of its Cangjie 3 codes, which are left out")
            << 5 << false << "oos"
            << "作" << QStringList{"倉頡五代\tOOS  人人尸", "速成\tOS  人尸"} + zuo;
        QTest::newRow("勻 in Cangjie 5: PMM first, then the Cangjie 3 PIM")
            << 5 << false << "pmm"
            << "勻"
            << QStringList{"倉頡五代\tPMM  心一一",
                           "速成\tPM  心一",
                           "倉頡\tPIM  心戈一",
                           "筆畫\t4",
                           "粵拼\twan4",
                           "拼音\tyún",
                           "字義\tequal, impartially, uniform, even",
                           "Unicode\tU+52FB",
                           "Big5\tA4C3"};
        QTest::newRow("作 in Cangjie 3 with 香港字 keeps the default order")
            << 3 << true << "oos"
            << "作"
            << QStringList{"倉頡\tOHS  人竹尸", "\tOOS  人人尸", "速成\tOS  人尸",
                           "倉頡五代\tOOS  人人尸"} +
                   zuo;
        QTest::newRow("嘅 in Cangjie 3 with 香港字")
            << 3 << true << "rhpu"
            << "嘅"
            << QStringList{"倉頡\tRAIU  口日戈山", "\tRHPU  口竹心山", "速成\tRU  口山"} + ge;
        QTest::newRow("嘅 in Cangjie 5 with 香港字")
            << 5 << true << "raiu"
            << "嘅"
            << QStringList{"倉頡五代\tRAIU  口日戈山", "\tRHPU  口竹心山", "速成\tRU  口山"} + ge;
    }

    void enlargedHintFollowsTheVersion()
    {
        QFETCH(int, version);
        QFETCH(bool, hkscs);
        QFETCH(QString, typed);
        QFETCH(QString, character);
        QFETCH(QStringList, rows);
        const auto w = Shipped(true);
        SetModes(*w, version, hkscs);
        QVERIFY(w->Show());
        w->Type(typed);
        w->Refresh();
        ClickLabel* label = LabelShowing(*w, "txtSame", SameLabelCount, character);
        QVERIFY(label);
        QCOMPARE(HintRows(HoverHint(*w, label)), rows);
    }

    // Every text of the details file is shown as it stands, whatever it looks like.
    void hintEscapesTheDetails()
    {
        TempDir folder;
        folder.Write(DefaultTableName, SmallTable());
        folder.Write(DefaultDetailsName, std::string(DetailsHeader) +
                                             "\n日\tU+65E5\tA4E9\t0\tA\tA\t4\t<i>jat6</i>\trì\t"
                                             "<b>sun</b> & <img src=/dev/zero>\t1\n");
        Windows w(QString::fromStdString(folder.Path().string()));
        QVERIFY(w.Show());
        w.Type("a");
        w.Refresh();
        const QString hint = HoverHint(w, QStringLiteral("txtSame[1]"));
        QVERIFY(!hint.contains(QLatin1String("<b>")));
        QCOMPARE(HintRows(hint),
                 (QStringList{"倉頡\tA  日", "速成\tA  日", "筆畫\t4", "粵拼\t<i>jat6</i>",
                              "拼音\trì", "字義\t<b>sun</b> & <img src=/dev/zero>",
                              "Unicode\tU+65E5", "Big5\tA4E9"}));
    }

    // The details file is looked for as the table is: in the folder the window was started
    // in, else in the installed data folder; and the folder is the one of the start, though
    // the details are read later.
    void detailsFromEitherFolder_data()
    {
        QTest::addColumn<bool>("inCurrentFolder");
        QTest::addColumn<QString>("definition");
        QTest::newRow("the current folder's first") << true << "sun, here";
        QTest::newRow("else the installed one") << false << "sun, installed";
    }

    void detailsFromEitherFolder()
    {
        QFETCH(bool, inCurrentFolder);
        QFETCH(QString, definition);
        const auto details = [](const char* meaning) {
            return std::string(DetailsHeader) + "\n日\tU+65E5\tA4E9\t0\tA\tA\t4\t\t\t" + meaning +
                   "\t\n";
        };
        TempDir folder;
        TempDir installed;
        folder.Write(DefaultTableName, SmallTable());
        if (inCurrentFolder)
            folder.Write(DefaultDetailsName, details("sun, here"));
        installed.Write(DefaultDetailsName, details("sun, installed"));
        Windows w(QString::fromStdString(folder.Path().string()), installed.Path().string());
        QVERIFY(w.Show());
        w.Type("a");
        w.Refresh();
        QVERIFY(HintRows(HoverHint(w, QStringLiteral("txtSame[1]")))
                    .contains(QStringLiteral("字義\t") + definition));
    }

    // A damaged details file is as none: the hint shows what the table has.
    void damagedDetails()
    {
        TempDir folder;
        folder.Write(DefaultTableName, SmallTable());
        folder.Write(DefaultDetailsName, std::string(DetailsHeader) + "\n日\tU+65E5\n");
        Windows w(QString::fromStdString(folder.Path().string()));
        QVERIFY(w.Show());
        w.Type("a");
        w.Refresh();
        QCOMPARE(HintRows(HoverHint(w, QStringLiteral("txtSame[1]"))),
                 (QStringList{"倉頡\tA  日", "速成\tA  日", "筆畫\t4", "Unicode\tU+65E5",
                              "Big5\tA4E9"}));
    }
};

QTEST_MAIN(TestEnlargedHint)
#include "enlargedhint_test.moc"
