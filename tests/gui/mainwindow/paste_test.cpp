// SPDX-License-Identifier: MIT
// Pasting and dropping into the input line: code letters go at the end as typed ones do, a
// character of the table puts its code in the input as if typed, and a character the table
// lacks is named in a hint.
#include "core/base/charclass.h"
#include "core/base/shown.h"
#include "gui/accessibility/announcer.h"
#include "gui/windowfixture.h"
#include "support/detailsfixture.h"
#include "support/fifo.h"
#include "support/stderrcapture.h"

#include "gui/mainwindow/modecontrols.h"

#include <QAction>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QToolTip>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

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

} // namespace

class TestPaste : public QObject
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
        QTest::newRow("an HKSCS character is named as a Hong Kong one, with how to find it")
            << true << "嘅"
            << "AB"
            << "「嘅」是香港字，勾選「香港字」即可查到（倉頡 RAIU）";
        QTest::newRow("without details it is named alone") << false << "嘅"
                                                           << "AB"
                                                           << "「嘅」不在字表中";
        QTest::newRow("the first character the table lacks is named") << true << " 1嘅"
                                                                      << "AB"
                                                                      << "「1」不在字表中";
        QTest::newRow("the first character of the table wins") << true << "嘅倉作"
                                                               << "OIAR"
                                                               << "";
        QTest::newRow("letters win over characters, after the letters typed") << true << "abc倉"
                                                                              << "ABABC"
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
        // Selected, as the focus leaves it: pasted letters still go after it.
        w->Input()->selectAll();
        Paste(*w, QStringLiteral("Ctrl+V"), text);
        QCOMPARE(w->Input()->text(), input);
        // A left input ran no change handling: the page stepped before stays.
        QCOMPARE(w->Main().ChoiceIdx(), input == QLatin1String("AB") ? 1 : 0);
        QCOMPARE(w->Hint(), hint);
    }

    // A pasted character follows the settings: one the lists show puts its first code of the
    // version in the input, a Hong Kong one without 香港字 says how to find it.
    void pasteFollowsTheSettings_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("hkscs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("hint");
        QTest::newRow("作 in Cangjie 3 is typed as the table's OHS") << 3 << false << "作"
                                                                     << "OHS"
                                                                     << "";
        QTest::newRow("作 in Cangjie 3 with 香港字 is typed as OHS") << 3 << true << "作"
                                                                     << "OHS"
                                                                     << "";
        QTest::newRow("作 in Cangjie 5 is typed as OOS") << 5 << false << "作"
                                                         << "OOS"
                                                         << "";
        QTest::newRow("作 in Cangjie 5 with 香港字 is typed as OOS") << 5 << true << "作"
                                                                     << "OOS"
                                                                     << "";
        QTest::newRow("嘅 with 香港字 is typed as RAIU") << 3 << true << "嘅"
                                                         << "RAIU"
                                                         << "";
        QTest::newRow("嘅 in Cangjie 5 with 香港字 is typed as RAIU") << 5 << true << "嘅"
                                                                      << "RAIU"
                                                                      << "";
        QTest::newRow("嘅 without 香港字 says how to find it")
            << 3 << false << "嘅"
            << ""
            << "「嘅」是香港字，勾選「香港字」即可查到（倉頡 RAIU）";
        QTest::newRow("嘅 in Cangjie 5 without 香港字 names its Cangjie 5 code")
            << 5 << false << "嘅"
            << ""
            << "「嘅」是香港字，勾選「香港字」即可查到（倉頡五代 RAIU）";
        QTest::newRow("a Hong Kong character after one the lists show is not asked for")
            << 5 << false << "嘅作"
            << "OOS"
            << "";
        QTest::newRow("a character the details file lacks is not in the table")
            << 5 << true << "😀"
            << ""
            << "「😀」不在字表中";
    }
    void pasteFollowsTheSettings()
    {
        QFETCH(int, version);
        QFETCH(bool, hkscs);
        QFETCH(QString, text);
        QFETCH(QString, input);
        QFETCH(QString, hint);
        const auto w = Shipped(true);
        SetModes(*w, version, hkscs);
        QVERIFY(w->Show());
        Paste(*w, QStringLiteral("Ctrl+V"), text);
        QCOMPARE(w->Input()->text(), input);
        QCOMPARE(w->Hint(), hint);
        // The lists show the pasted character at the code it put in the input.
        if (!input.isEmpty())
            QVERIFY(LabelShowing(*w, "txtSame", SameLabelCount, text.right(1)));
    }

    // A paste is heard: the code a character became with the counts, or the hint of why it
    // found nothing.
    void pasteIsHeard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("said");
        QTest::newRow("a character found says its code and the counts")
            << "倉"
            << "倉 OIAR，同碼字 1 個，順碼字 1 個，近碼字 1 個";
        QTest::newRow("a Hong Kong character says how to find it")
            << "嘅"
            << "「嘅」是香港字，勾選「香港字」即可查到（倉頡 RAIU）";
        QTest::newRow("a character nobody knows says it is not in the table") << "😀"
                                                                              << "「😀」不在字表中";
        QTest::newRow("letters say the counts, as typed ones do")
            << "hqi"
            << "同碼字 1 個，順碼字 17 個，近碼字 50 個";
    }
    void pasteIsHeard()
    {
        QFETCH(QString, text);
        QFETCH(QString, said);
        const auto w = Shipped(true);
        QVERIFY(w->Show());
        Paste(*w, QStringLiteral("Ctrl+V"), text);
        QTRY_COMPARE(w->Find<Announcer>(QStringLiteral("announcer"))->announced(), said);
    }

    // The hint of a paste stays up after the paste key is released, until the next key.
    void hintOutlastsThePasteKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier);
        QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
    }
    void hintOutlastsThePasteKey()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        const QString hint = QStringLiteral("「嘅」是香港字，勾選「香港字」即可查到（倉頡 RAIU）");
        const auto w = Shipped(true);
        QVERIFY(w->Show());
        w->Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w->Main()));
        QGuiApplication::clipboard()->setText(QStringLiteral("嘅"));
        const auto mods = Qt::KeyboardModifiers(modifiers);
        const QString typed = key == Qt::Key_V ? QStringLiteral("\x16") : QString();
        QTest::sendKeyEvent(QTest::Press, w->Input(), Qt::Key(key), typed, mods);
        QCOMPARE(w->Hint(), hint);
        QTest::sendKeyEvent(QTest::Release, w->Input(), Qt::Key(key), typed, mods);
        QTest::qWait(0);
        QCOMPARE(w->Hint(), hint);
        // A modifier alone, on the way to the next command, leaves it up; the next key does not.
        QTest::keyPress(w->Input(), Qt::Key_Control);
        QCOMPARE(w->Hint(), hint);
        QTest::keyClick(w->Input(), Qt::Key_Left);
        QCOMPARE(w->Hint(), QString());
    }

    // A middle click anywhere on the input bar pastes the selection, not only on its box.
    void middleClickAnywhereOnTheBarPastes_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("the echoed letters") << "edtInputChar";
        QTest::newRow("a same-code character") << "txtSame[1]";
        QTest::newRow("an empty same-code slot") << "txtSame[5]";
        QTest::newRow("the frame of the bar") << "InputBox";
        QTest::newRow("the bar's title") << "Label1";
    }
    void middleClickAnywhereOnTheBarPastes()
    {
        QFETCH(QString, part);
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("this platform has no selection to paste");
        const auto w = Shipped(true);
        QVERIFY(w->Show());
        w->Type("ab");
        w->Refresh();
        QGuiApplication::clipboard()->setText(QStringLiteral("倉"), QClipboard::Selection);
        QWidget* target = w->Find(part);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::MiddleButton, {}, QPoint(2, 2));
        QCOMPARE(w->Input()->text(), "OIAR");
        // No label took it for a click of its own.
        QVERIFY(!w->Enlarged().isVisible());
    }

    // Every set through the set box's menu: a character of a larger set is typed when the set
    // is chosen, and otherwise named with the choice that finds it; z is a letter with the
    // punctuation alone.
    void pasteFindsEverySet_data()
    {
        QTest::addColumn<int>("set"); // the menu's action: 0 Big5, 1 Hong Kong, 2 every one
        QTest::addColumn<bool>("punctuation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("hint");
        QTest::newRow("𠮷 without every Chinese character says how to find it")
            << 1 << false << QString::fromUcs4(U"\U00020BB7") << ""
            << "「𠮷」不在所選的字集中，在「香港字」右鍵選「全部中文字」即可查到（倉頡 GR）";
        QTest::newRow("𠮷 with every Chinese character is typed as GR")
            << 2 << false << QString::fromUcs4(U"\U00020BB7") << "GR"
            << "";
        QTest::newRow("， without the punctuation says how to find it")
            << 2 << false << "，"
            << ""
            << "「，」不在所選的字集中，在「香港字」右鍵選「標點符號」即可查到（倉頡 ZXAB）";
        QTest::newRow("， with the punctuation is typed as ZXAB") << 0 << true << "，"
                                                                  << "ZXAB"
                                                                  << "";
        QTest::newRow("z with the punctuation is a letter") << 0 << true << "z"
                                                            << "Z"
                                                            << "";
        QTest::newRow("z without it is none") << 2 << false << "z"
                                              << ""
                                              << "「z」不在字表中";
    }
    void pasteFindsEverySet()
    {
        QFETCH(int, set);
        QFETCH(bool, punctuation);
        QFETCH(QString, text);
        QFETCH(QString, input);
        QFETCH(QString, hint);
        const auto w = Shipped(true);
        auto* modes = w->Find<ModeControls>(QStringLiteral("modeControls"));
        modes->setActions()[static_cast<std::size_t>(set)]->trigger();
        // The menu's punctuation toggles, from what an earlier row left in the settings file.
        if (modes->punctuation() != punctuation)
            modes->setActions()[3]->trigger();
        QCOMPARE(modes->punctuation(), punctuation);
        QVERIFY(w->Show());
        Paste(*w, QStringLiteral("Ctrl+V"), text);
        QCOMPARE(w->Input()->text(), input);
        QCOMPARE(w->Hint(), hint);
        if (input.size() > 1)
            QVERIFY(LabelShowing(*w, "txtSame", SameLabelCount, text));
    }

    // A typed z is dropped as any other key that is no letter, unless the punctuation is chosen.
    void typedZNeedsThePunctuation()
    {
        const auto w = Shipped(true);
        auto* modes = w->Find<ModeControls>(QStringLiteral("modeControls"));
        QVERIFY(w->Show());
        w->Type(QStringLiteral("zxab"));
        QCOMPARE(w->Input()->text(), "XAB");
        modes->setActions()[3]->trigger();
        w->Input()->clear();
        w->Type(QStringLiteral("zxab"));
        QCOMPARE(w->Input()->text(), "ZXAB");
        QVERIFY(LabelShowing(*w, "txtSame", SameLabelCount, QStringLiteral("，")));
    }

    // Which characters of a paste count as none is the toolkit's reading, for every code point.
    void blanksAndControlsAreTheToolkits()
    {
        QList<char32_t> differ;
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            const QChar::Category category = QChar::category(c);
            const bool toolkit = QChar::isSpace(c) || category == QChar::Other_Control ||
                                 category == QChar::Other_Format;
            if (IsBlankOrControl(c) != toolkit)
                differ << c;
        }
        QCOMPARE(differ, QList<char32_t>());
    }

    // The window reads its details file only as a regular file: a FIFO in its place is
    // refused at once, said on standard error, and the paste goes on as without details.
    void aFifoInPlaceOfTheDetailsFileIsRefused()
    {
        TempDir folder;
        folder.Write(DefaultTableName, ShippedTable());
        const ReleasedFifo fifo((folder.Path() / DefaultDetailsName).string(),
                                Header + Cang + "\n" + Ge + "\n");
        QVERIFY(fifo.Made());
        Windows w(QString::fromStdString(folder.Path().string()));
        QVERIFY(w.Show());
        StderrCapture err;
        Paste(w, QStringLiteral("Ctrl+V"), QStringLiteral("嘅"));
        QCOMPARE(w.Input()->text(), QString());
        QCOMPARE(w.Hint(), "「嘅」不在字表中");
        const QString said = err.text();
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
        QVERIFY2(said.startsWith("pelvoro: " + QString::fromStdString(ShownPath(fifo.Path())) +
                                 ": Not a regular file; the hints show the code table's data only"),
                 qPrintable(said));
        // The table's own characters need no details file.
        Paste(w, QStringLiteral("Ctrl+V"), QStringLiteral("倉"));
        QCOMPARE(w.Input()->text(), "OIAR");
    }

    // Pasted letters are typed letters: at the end, whatever the caret and the selection, up
    // to five; found however far into the text they stand, up to the limit of what is read.
    void pastedLettersGoAtTheEnd_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("place"); // where the caret or selection stands
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("input");
        for (const char* how : {"Ctrl+V", "Shift+Insert", "middle click", "drop on a label",
                                "drop on the input line"}) {
            QTest::addRow("%s after Home goes after the letters", how) << how << "ab"
                                                                       << "Home"
                                                                       << "c"
                                                                       << "ABC";
            QTest::addRow("%s over the whole selection goes after it", how) << how << "ab"
                                                                            << "select all"
                                                                            << "d"
                                                                            << "ABD";
            QTest::addRow("%s of 200,000 digits then x is found", how)
                << how << ""
                << "" << QString(200'000, QLatin1Char('1')) + "x"
                << "X";
        }
        QTest::newRow("letters beyond the fifth are cut as typed ones are") << "Ctrl+V"
                                                                            << "abcd"
                                                                            << "Home"
                                                                            << "efg"
                                                                            << "ABCDE";
        QTest::newRow("a letter after the limit of what is read is not found")
            << "Ctrl+V"
            << "ab"
            << "" << QString(PasteLimit, QLatin1Char('1')) + "x"
            << "AB";
        QTest::newRow("a letter at the limit is found")
            << "Ctrl+V"
            << "ab"
            << "" << QString(PasteLimit - 1, QLatin1Char('1')) + "x"
            << "ABX";
        // The limit counts characters, not the two units a character beyond the BMP takes.
        const QString beyond = QString::fromUcs4(U"\U00020000");
        QTest::newRow("letters after 999,998 characters beyond the BMP are found")
            << "Ctrl+V"
            << ""
            << "" << beyond.repeated(PasteLimit - 2) + "ab"
            << "AB";
        QTest::newRow("letters after the limit of characters beyond the BMP are not found")
            << "Ctrl+V"
            << ""
            << "" << beyond.repeated(PasteLimit) + "ab"
            << "";
    }
    void pastedLettersGoAtTheEnd()
    {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QString, place);
        QFETCH(QString, text);
        QFETCH(QString, input);
        if (how == QLatin1String("middle click") &&
            !QGuiApplication::clipboard()->supportsSelection())
            QSKIP("the platform has no selection to paste");
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type(typed);
        if (place == QLatin1String("Home"))
            QTest::keyClick(w.Input(), Qt::Key_Home);
        else if (place == QLatin1String("select all"))
            w.Input()->selectAll();
        Paste(w, how, text);
        QCOMPARE(w.Input()->text(), input);
        QCOMPARE(w.Label("edtInputChar")->text(), input);
    }
};

QTEST_MAIN(TestPaste)
#include "paste_test.moc"
