// SPDX-License-Identifier: MIT
// Looking a character up in the window: a pasted or dropped character puts its code in the
// input as if typed, a character the table lacks is named in a hint, and the enlarged
// character's hint gives its details.
#include "windowfixture.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHelpEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QToolTip>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

const QString DataDir = QStringLiteral(PELVORO_DATA_DIR);

std::string ShippedTable()
{
    QFile file(DataDir + QStringLiteral("/SupportFile_CJ3.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

// The shipped table, with the shipped details file beside it, or with none.
std::unique_ptr<Windows> Shipped(bool withDetails)
{
    return withDetails ? std::make_unique<Windows>(DataDir)
                       : std::make_unique<Windows>(ShippedTable());
}

// A drag of text that enters target and is dropped on it, as the window system delivers
// them: Qt hands each to the nearest widget, target or a parent, that takes drops.
bool Drop(QWidget* target, const QString& text)
{
    QMimeData mime;
    mime.setText(text);
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Puts text into the input line the way given; false (after QSKIP) where the platform lacks
// the way.
void Paste(Windows& w, const QString& how, const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (how == QLatin1String("Ctrl+V")) {
        clipboard->setText(text);
        // As a keyboard sends it: the key, with the control character it types.
        QTest::sendKeyEvent(QTest::Click, w.Input(), Qt::Key_V, QStringLiteral("\x16"),
                            Qt::ControlModifier);
    } else if (how == QLatin1String("Shift+Insert")) {
        clipboard->setText(text);
        QTest::keyClick(w.Input(), Qt::Key_Insert, Qt::ShiftModifier);
    } else if (how == QLatin1String("middle click")) {
        clipboard->setText(text, QClipboard::Selection);
        QTest::mouseClick(w.Input(), Qt::MiddleButton);
    } else if (how == QLatin1String("drop on a label")) {
        QVERIFY(Drop(w.Label("txtSimiliar", 8), text));
    } else if (how == QLatin1String("drop on the input line")) {
        QVERIFY(Drop(w.Input(), text));
    } else {
        QFAIL("unknown way of pasting");
    }
}

// Everything the input shows: the lists, the input, echo and caret, the same-code labels, the
// page numbers, the pending redraws, and after them every label of both panes.
QStringList State(Windows& w)
{
    const TCJmainscreen& main = w.Main();
    const QString input = w.Input()->text();
    const Expected lists = Current(main, static_cast<int>(input.size()));
    auto numbers = [](const QList<int>& list) {
        QStringList texts;
        for (const int n : list)
            texts << QString::number(n);
        return texts.join(QLatin1Char(' '));
    };
    QStringList state{
        "input " + input,
        "echo " + w.Label("edtInputChar")->text(),
        QStringLiteral("caret %1").arg(w.Input()->x()),
        "level " + numbers(lists.level),
        "exact " + numbers(lists.exact),
        "same " + numbers(lists.same),
        "same labels " + w.Texts("txtSame", SameLabelCount).join(QLatin1Char(' ')),
        QStringLiteral("pages %1 %2").arg(main.ChoiceIdx()).arg(main.ExactIdx()),
        QStringLiteral("pending %1 %2")
            .arg(w.Timer("TimerSimiliar")->isPending())
            .arg(w.Timer("TimerExact")->isPending()),
    };
    w.Refresh();
    for (const char* array : {"txtExact", "tailExact"})
        state << QString::fromLatin1(array) + " " +
                     w.Texts(array, ExactPageSize).join(QLatin1Char(' '));
    for (const char* array : {"txtSimiliar", "nbrSimiliar", "tailSimiliar"})
        state << QString::fromLatin1(array) + " " +
                     w.Texts(array, SimiliarPageSize).join(QLatin1Char(' '));
    return state;
}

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
QString HoverHint(Windows& w, const QString& label)
{
    QTest::mouseClick(w.Label(label), Qt::LeftButton);
    auto* txt = w.Enlarged().findChild<ClickLabel*>(QStringLiteral("txt"));
    const QPoint at(txt->width() / 2, txt->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, txt->mapToGlobal(at));
    QApplication::sendEvent(txt, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestLookup : public QObject
{
    Q_OBJECT

private slots:
    void init() { QToolTip::hideText(); }

    void pastedCharacterIsTyped_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("before");
        for (const char* how : {"Ctrl+V", "Shift+Insert", "middle click", "drop on a label",
                                "drop on the input line"}) {
            QTest::addRow("%s into an empty line", how) << how << "";
            QTest::addRow("%s over an input", how) << how << "ab";
        }
    }
    void pastedCharacterIsTyped()
    {
        QFETCH(QString, how);
        QFETCH(QString, before);
        if (how == QLatin1String("middle click") &&
            !QGuiApplication::clipboard()->supportsSelection())
            QSKIP("the platform has no selection to paste");
        const std::string table = ShippedTable();
        QVERIFY(!table.empty());
        Windows typed(table);
        QVERIFY(typed.Show());
        typed.Type("oiar");
        const QStringList expected = State(typed);

        Windows pasted(table);
        QVERIFY(pasted.Show());
        pasted.Type(before);
        pasted.Refresh();
        pasted.Main().btnDisplayDownClick();
        Paste(pasted, how, QStringLiteral("倉"));
        QCOMPARE(State(pasted), expected);
    }

    void pastedText_data()
    {
        QTest::addColumn<bool>("details");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("hint");
        QTest::newRow("an HKSCS character is named with its code")
            << true << "嘅"
            << "AB"
            << "「嘅」不在字表中（倉頡 RAIU）";
        QTest::newRow("without details it is named alone") << false << "嘅"
                                                           << "AB"
                                                           << "「嘅」不在字表中";
        QTest::newRow("the first character the table lacks is named") << true << " 1嘅"
                                                                      << "AB"
                                                                      << "「1」不在字表中";
        QTest::newRow("the first character of the table wins") << true << "嘅倉作"
                                                               << "OIAR"
                                                               << "";
        QTest::newRow("letters win over characters") << true << "abc倉"
                                                     << "ABC"
                                                     << "";
        QTest::newRow("Z is no code letter") << true << "z倉"
                                             << "OIAR"
                                             << "";
        QTest::newRow("blanks leave the input") << true << " \n\t"
                                                << "AB"
                                                << "";
    }
    void pastedText()
    {
        QFETCH(bool, details);
        QFETCH(QString, text);
        QFETCH(QString, input);
        QFETCH(QString, hint);
        const auto w = Shipped(details);
        QVERIFY(w->Show());
        w->Type("ab");
        w->Refresh();
        w->Main().btnDisplayDownClick();
        // Selected, as the focus leaves it: a paste of letters replaces it.
        w->Input()->selectAll();
        Paste(*w, QStringLiteral("Ctrl+V"), text);
        QCOMPARE(w->Input()->text(), input);
        // A left input ran no change handling: the page stepped before stays.
        QCOMPARE(w->Main().ChoiceIdx(), input == QLatin1String("AB") ? 1 : 0);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), hint);
    }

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

QTEST_MAIN(TestLookup)
#include "lookup_test.moc"
