// SPDX-License-Identifier: MIT
// The keyboard path through the window: each case types keys from the input line after "AB"
// and checks where the focus is and what the keys did.
#include "gui/accessibility/announcer.h"
#include "gui/widgets/copymenu.h"
#include "gui/widgets/itemlist.h"
#include "gui/windowfixture.h"

#include <QAction>
#include <QClipboard>
#include <QKeySequence>
#include <QTextDocument>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

// The small table and enough entries beginning with AB for two ordered-code pages.
std::string KeysTable()
{
    // Together they give 42 entries for AB. The ordered-code pane holds 30, so the second page has
    // 12. The rows that name 42, slot 30 or the short last page depend on these numbers.
    return SmallTable() + LongTable(40);
}

// "@name" is the text of the label name at the time of the check, "^name" its accessible name;
// any other text is itself.
QString Resolve(Windows& w, const QString& value)
{
    // A name may follow other text in one word: "頁，^txtExact[2]" gives "頁，" and then the
    // accessible name of that label. The second call starts with the mark, so it goes no deeper.
    // All that follows the mark is taken as the name, so nothing can stand behind it.
    if (const qsizetype at = value.indexOf(QLatin1Char('^')); at > 0)
        return value.left(at) + Resolve(w, value.mid(at));
    if (value.startsWith(QLatin1Char('^'))) {
        const ClickLabel* label = w.Label(value.mid(1));
        // A label that does not exist becomes a text that names it, so the comparison fails with a
        // readable message and no null pointer is used.
        return label ? label->accessibleName() : QStringLiteral("(no label %1)").arg(value.mid(1));
    }
    // Unlike "^", this mark counts only at the start of a word.
    if (!value.startsWith(QLatin1Char('@')))
        return value;
    const ClickLabel* label = w.Label(value.mid(1));
    return label ? label->text() : QStringLiteral("(no label %1)").arg(value.mid(1));
}

// What one state check reads: "input", "enlarged", "hidden", "clipboard", "menu",
// "exactpage", "name", "active" (the active window), "focuslast" (whether the focused result is the
// last its page shows), "said" (the last announcement), "hint" (the hint shown: its text without
// markup), "ordered" (the description of the ordered-code list).
QString Read(Windows& w, const QString& what)
{
    if (what == QLatin1String("said")) {
        // Told at the next turn of the event loop.
        QCoreApplication::processEvents();
        return w.Find<Announcer>(QStringLiteral("announcer"))->announced();
    }
    if (what == QLatin1String("hint")) {
        QTextDocument rich;
        // Reading the markup as a document drops the tags, and simplified() turns the breaks
        // between cells and rows into single blanks. The expected hint can thus be written as one
        // line.
        rich.setHtml(w.Hint());
        return rich.toPlainText().simplified();
    }
    if (what == QLatin1String("ordered")) {
        // The list is found by its accessible name, so renaming it for screen readers also changes
        // what this check finds.
        for (const ItemList* list : w.Main().findChildren<ItemList*>())
            if (list->accessibleName() == QStringLiteral("順碼字"))
                return list->accessibleDescription();
        return QStringLiteral("(no list)");
    }
    if (what == QLatin1String("input"))
        return w.Input()->text();
    // A hidden view gives a fixed text and not its old character, so a row can require that it was
    // put away.
    if (what == QLatin1String("enlarged"))
        return w.Enlarged().isVisible() ? w.Enlarged().findChild<ClickLabel*>("txt")->text()
                                        : QStringLiteral("(hidden)");
    if (what == QLatin1String("clipboard"))
        return QGuiApplication::clipboard()->text();
    if (what == QLatin1String("menu")) {
        // An open menu without a chosen action reads as closed too, so a row that expects 複製
        // proves both that the menu is up and that the entry is chosen.
        auto* menu = w.Main().findChild<CopyMenu*>();
        return menu->isVisible() && menu->activeAction() ? menu->activeAction()->text()
                                                         : QStringLiteral("(closed)");
    }
    if (what == QLatin1String("exactpage"))
        return QString::number(w.Main().ExactIdx());
    if (what == QLatin1String("name")) {
        // Without a focused widget the name is empty, which fails any row that expects one.
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->accessibleName() : QString();
    }
    if (what == QLatin1String("active")) {
        const QWidget* active = QApplication::activeWindow();
        return active ? active->objectName() : QStringLiteral("(none)");
    }
    if (what == QLatin1String("focuslast")) {
        auto* focus = qobject_cast<ClickLabel*>(QApplication::focusWidget());
        if (!focus)
            return QStringLiteral("(no result focused)");
        // The object name carries the slot: "txtExact[12]" splits into the array "txtExact" and
        // "12]", and dropping the bracket leaves 12. The label asked for next is then number 13.
        const QString name = focus->objectName();
        const QString array = name.section(QLatin1Char('['), 0, 0);
        const int i = name.section(QLatin1Char('['), 1).chopped(1).toInt();
        const ClickLabel* next = w.Label(qPrintable(array), i + 1);
        // The focused label must itself show something. It is the last one if the next label is
        // empty, as on a short page, or does not exist, as after the last slot of a full page.
        return !focus->text().isEmpty() && (!next || next->text().isEmpty())
                   ? QStringLiteral("yes")
                   : QStringLiteral("no: %1").arg(name);
    }
    // A misspelt check yields this text, which matches no expected value, so the row fails and
    // cannot pass unnoticed.
    return QStringLiteral("(unknown check %1)").arg(what);
}

// The window shown and active with AB typed and both panes drawn.
bool ShowAndTypeAB(Windows& w)
{
    if (!w.Show())
        return false;
    // Qt gives the application a focus widget only while one of its windows is active. The keys
    // are sent to that widget, so typing waits until the window is active.
    w.Main().activateWindow();
    if (!QTest::qWaitForWindowActive(&w.Main()))
        return false;
    w.Type(QStringLiteral("AB"));
    // Drawing now, without waiting for the timers, puts the results into the labels before the
    // first Tab looks for them.
    w.Refresh();
    return true;
}

} // namespace

// Nearly everything runs through keyPath, once for each row with a new window. A new key needs
// only a row, and a new kind of check needs a branch in Read.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    // A code letter on the clipboard, which a paste adds to the input.
    void init() { QGuiApplication::clipboard()->setText(QStringLiteral("c")); }

    void keyPath_data()
    {
        // Keys are separated by blanks. A single character is typed as text, and anything longer
        // is read as a key name such as "Shift+Tab".
        QTest::addColumn<QString>("keys");
        // This is the object name of the widget that should have the focus at the end; an empty
        // one leaves the focus unchecked.
        QTest::addColumn<QString>("focus");
        // "what value" pairs, separated by "; ".
        QTest::addColumn<QString>("state");

        QTest::newRow("Left in the input moves the caret as it always has") << "Left"
                                                                            << "edtInput"
                                                                            << "input AB";
        QTest::newRow("Down goes from the input to the same-code character") << "Down"
                                                                             << "txtSame[1]"
                                                                             << "input AB";
        QTest::newRow("Tab goes from the input to the same-code list") << "Tab"
                                                                       << "txtSame[1]"
                                                                       << "input AB";
        // Each pane is a single Tab stop, whatever the number of its results. The second Tab
        // therefore leaves the same-code list, and only the arrow keys move within a pane.
        QTest::newRow("a second Tab goes to the ordered-code pane") << "Tab Tab"
                                                                    << "txtExact[1]"
                                                                    << "exactpage 0";
        QTest::newRow("a third Tab goes to the near-code pane") << "Tab Tab Tab"
                                                                << "txtSimiliar[1]"
                                                                << "input AB";
        QTest::newRow("a fourth Tab goes on to the stroke sliders") << "Tab Tab Tab Tab"
                                                                    << "tbStart"
                                                                    << "input AB";
        QTest::newRow("Shift+Tab from the sliders comes back to the near-code pane")
            << "Tab Tab Tab Tab Shift+Tab"
            << "txtSimiliar[1]"
            << "input AB";
        QTest::newRow("Shift+Tab from the same-code list goes back to the input") << "Tab Shift+Tab"
                                                                                  << "edtInput"
                                                                                  << "input AB";
        QTest::newRow("the focused result is named with its character, code and strokes")
            << "Tab"
            << "txtSame[1]"
            << "name 明 AB 8 畫";
        // The marks are resolved after the keys have run, so the name is compared with what the
        // three labels show then and no character has to be fixed in the row.
        QTest::newRow("a near-code result is named with the code it does not show")
            << "Tab Tab Tab"
            << "txtSimiliar[1]"
            << "name @txtSimiliar[1] @tailSimiliar[1] @nbrSimiliar[1] 畫";
        QTest::newRow("Right moves to the next character") << "Tab Tab Right"
                                                           << "txtExact[2]"
                                                           << "exactpage 0";
        // The pane has three columns, so one row down from slot 1 is slot 4.
        QTest::newRow("Down moves a row down") << "Tab Tab Down"
                                               << "txtExact[4]"
                                               << "exactpage 0";
        QTest::newRow("Up from the top row of the first page stays") << "Tab Tab Up"
                                                                     << "txtExact[1]"
                                                                     << "exactpage 0";
        QTest::newRow("Left on the first character of the first page stays") << "Tab Tab Left"
                                                                             << "txtExact[1]"
                                                                             << "exactpage 0";
        QTest::newRow("Right on the only same-code character stays") << "Tab Right"
                                                                     << "txtSame[1]"
                                                                     << "input AB";
        // The second page has 12 results, so slot 2 is filled there too and can keep the focus.
        QTest::newRow("Page Down turns the ordered-code page and keeps the slot")
            << "Tab Tab Right PgDown"
            << "txtExact[2]"
            << "exactpage 1";
        QTest::newRow("Page Down on the last page stays") << "Tab Tab PgDown PgDown"
                                                          << "txtExact[1]"
                                                          << "exactpage 1";
        QTest::newRow("Page Up turns back") << "Tab Tab PgDown PgUp"
                                            << "txtExact[1]"
                                            << "exactpage 0";
        // Going back across the page edge lands on the last slot of the full first page, number
        // 30, and not on its first.
        QTest::newRow("Left on the first character of a later page turns back to the last")
            << "Tab Tab PgDown Left"
            << "txtExact[30]"
            << "exactpage 0";
        QTest::newRow("Right on the last character of a page turns to the first of the next")
            << "Tab Tab PgDown Left Right"
            << "txtExact[1]"
            << "exactpage 1";
        // PgDown and Left lead to slot 30 of the first page. Up goes to 27 and Down back to 30,
        // still on that page. The second Down crosses to the next page and keeps the third column,
        // which is slot 3.
        QTest::newRow("Down from the last row turns to the same column of the next page")
            << "Tab Tab PgDown Left Up Down Down"
            << "txtExact[3]"
            << "exactpage 1";
        // Left and PgUp do nothing at the start of the first page. Nine Downs of three slots each
        // go from 1 to 28. The next page has no slot 28, so the focus has to fall back to its last
        // result. The focus column is empty because focuslast finds that slot by what the page
        // shows.
        QTest::newRow("Page Down to a short page lands on its last character")
            << "Tab Tab Left PgUp Down Down Down Down Down Down Down Down Down PgDown"
            << ""
            << "exactpage 1; focuslast yes";
        QTest::newRow("Enter enlarges the focused character") << "Tab Tab Right Return"
                                                              << "txtExact[2]"
                                                              << "enlarged @txtExact[2]";
        QTest::newRow("Space enlarges the focused character") << "Tab Space"
                                                              << "txtSame[1]"
                                                              << "enlarged 明";
        QTest::newRow("Escape puts the enlarged character away and returns to the input")
            << "Tab Space Escape"
            << "edtInput"
            << "enlarged (hidden); input AB";
        // Shift+Tab first takes the focus back to the input, so here Escape has to work from the
        // line and not from a result.
        QTest::newRow("Escape in the input puts the enlarged character away")
            << "Tab Space Shift+Tab Escape"
            << "edtInput"
            << "enlarged (hidden); input AB";
        // The C is typed while a result has the focus. It moves the focus to the input and extends
        // AB, but leaves the enlarged character as it was.
        QTest::newRow("typing goes on in the input while the character is enlarged")
            << "Tab Space C"
            << "edtInput"
            << "enlarged 明; input ABC";
        QTest::newRow("Ctrl+C copies the focused character") << "Tab Tab Right Ctrl+C"
                                                             << "txtExact[2]"
                                                             << "clipboard @txtExact[2]";
        QTest::newRow("Ctrl+Shift+C copies the focused character's code")
            << "Tab Tab Right Ctrl+Shift+C"
            << "txtExact[2]"
            << "clipboard @tailExact[2]";
        QTest::newRow("Ctrl+Shift+C in the near-code pane copies the code it shows")
            << "Tab Tab Tab Ctrl+Shift+C"
            << "txtSimiliar[1]"
            << "clipboard @tailSimiliar[1]";
        // The focus column is left empty, so only the menu and its chosen entry are checked.
        QTest::newRow("the Menu key opens the copy menu with 複製 chosen") << "Tab Menu"
                                                                           << ""
                                                                           << "menu 複製";
        QTest::newRow("Shift+F10 opens the copy menu with 複製 chosen") << "Tab Tab Shift+F10"
                                                                        << ""
                                                                        << "menu 複製";
        QTest::newRow("a code letter typed in a pane goes to the end of the input")
            << "Tab Tab Right C"
            << "edtInput"
            << "input ABC";
        QTest::newRow("a lower-case letter typed in a pane goes in as its capital")
            << "Tab Tab Tab d"
            << "edtInput"
            << "input ABD";
        // The clipboard holds the "c" that init() put there, which is raised and added to AB.
        QTest::newRow("Ctrl+V in a pane pastes into the input") << "Tab Tab Ctrl+V"
                                                                << "edtInput"
                                                                << "input ABC";
        QTest::newRow("Backspace in a pane takes the last letter off the input") << "Tab Backspace"
                                                                                 << "edtInput"
                                                                                 << "input A";

        // What is heard.
        QTest::newRow("the ordered-code list is described with its size and page")
            << "Tab Tab"
            << "txtExact[1]"
            << "ordered 42 個，第 1 頁，共 2 頁";
        QTest::newRow("Tab into a list of two pages says its whole size and the page")
            << "Tab Tab"
            << "txtExact[1]"
            << "said 順碼字 42 個，第 1 頁，共 2 頁";
        // The copy gives a known last announcement before the Tab. Had the Tab into the near-code
        // pane said anything, that text would have taken its place.
        QTest::newRow("Tab into a list of one page says nothing of pages")
            << "Tab Tab Ctrl+C Tab"
            << "txtSimiliar[1]"
            << "said 已複製 @txtExact[1]";
        // The focus stays on the same label while its character changes, so a screen reader gets
        // no focus event to read. The announcement therefore ends with the new character's name.
        QTest::newRow("Page Down says the page, and the character of the slot that kept the focus")
            << "Tab Tab Right PgDown"
            << "txtExact[2]"
            << "said 順碼字 第 2 頁，共 2 頁，^txtExact[2]; ordered 42 個，第 2 頁，共 2 頁";
        // Here the focus does move, to slot 30, and that label is read for its own sake. Naming
        // the character in the announcement as well would say it twice.
        QTest::newRow("Left across a page edge says the page, the focus itself moving")
            << "Tab Tab PgDown Left"
            << "txtExact[30]"
            << "said 順碼字 第 1 頁，共 2 頁";
        // As above, the copy marks the last thing said. The second PgDown has no page to turn to
        // and must leave both the page and that announcement alone.
        QTest::newRow("Page Down on the last page says nothing new")
            << "Tab Tab Right PgDown Ctrl+C PgDown"
            << "txtExact[2]"
            << "exactpage 1; said 已複製 @txtExact[2]";
        QTest::newRow("Enter says the character enlarged") << "Tab Tab Right Return"
                                                           << "txtExact[2]"
                                                           << "said 放大字 ^txtExact[2]";
        QTest::newRow("Ctrl+C says what it copied") << "Tab Tab Right Ctrl+C"
                                                    << "txtExact[2]"
                                                    << "said 已複製 @txtExact[2]";
        QTest::newRow("Ctrl+Shift+C says the code it copied") << "Tab Tab Right Ctrl+Shift+C"
                                                              << "txtExact[2]"
                                                              << "said 已複製字碼 @tailExact[2]";
        QTest::newRow("Ctrl+I shows and reads the focused character's details")
            << "Tab Ctrl+I"
            << "txtSame[1]"
            << "said 明：倉頡 AB 日月，速成 AB 日月，筆畫 8，Unicode U+660E，Big5 A9FA; "
               "hint 倉頡 AB 日月 速成 AB 日月 筆畫 8 Unicode U+660E Big5 A9FA";
        // With the focus in the input there is no focused result, so the details are those of the
        // enlarged 明.
        QTest::newRow("Ctrl+I in the input reads the enlarged character's details")
            << "Tab Space Shift+Tab Ctrl+I"
            << "edtInput"
            << "said 明：倉頡 AB 日月，速成 AB 日月，筆畫 8，Unicode U+660E，Big5 A9FA";
        // Nothing stands after the blank, so the expected hint is an empty text.
        QTest::newRow("Ctrl+I in the input with nothing enlarged shows nothing") << "Ctrl+I"
                                                                                 << "edtInput"
                                                                                 << "hint ";
        QTest::newRow("the details shown by a key stay up after its release")
            << "Tab Ctrl+I Shift"
            << "txtSame[1]"
            << "hint 倉頡 AB 日月 速成 AB 日月 筆畫 8 Unicode U+660E Big5 A9FA";
        // Right has nowhere to go from the only same-code character, so the focus stays, and yet
        // the key still closes the hint.
        QTest::newRow("the next key puts the details away") << "Tab Ctrl+I Right"
                                                            << "txtSame[1]"
                                                            << "hint ";
    }
    void keyPath()
    {
        QFETCH(QString, keys);
        QFETCH(QString, focus);
        QFETCH(QString, state);
        Windows w(KeysTable());
        QVERIFY(ShowAndTypeAB(w));
        // Every row counts its Tabs from the input, so a wrong start is reported here and not as a
        // puzzling failure further on.
        QCOMPARE(QApplication::focusWidget(), w.Input());

        for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // The target is looked up again for each key, because the key before may have moved
            // the focus.
            QWidget* target = QApplication::focusWidget();
            QVERIFY2(target, qPrintable(key));
            // Typing it as text keeps its case, so "d" arrives as a small letter and "C" as a
            // capital. A key sequence would not tell the two apart.
            if (key.size() == 1) {
                QTest::keyClicks(target, key);
            } else {
                const QKeyCombination combination = QKeySequence(key)[0];
                // A key name that Qt cannot read stops the row here, before some other key is sent
                // in its place.
                QVERIFY2(combination.key() != Qt::Key_unknown, qPrintable(key));
                QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
            }
            // What the typed letters start is drawn at once, as if its time had come.
            w.Refresh();
            // Under a window manager, one that would give the enlarged view the keyboard has
            // done so once the view is on the screen.
            if (w.Enlarged().isVisible() && w.Enlarged().isWindow())
                QVERIFY(QTest::qWaitForWindowExposed(&w.Enlarged()));
        }

        if (!focus.isEmpty()) {
            QWidget* focused = QApplication::focusWidget();
            QCOMPARE(focused ? focused->objectName() : QStringLiteral("(none)"), focus);
        }
        // The first word of a check names what to read. The rest is resolved word by word and
        // joined again with blanks, so marks and plain text can be mixed, as in "clipboard
        // @txtExact[2]". A value cannot itself contain "; ", which would split it.
        for (const QString& check : state.split(QStringLiteral("; "))) {
            const QString what = check.section(QLatin1Char(' '), 0, 0);
            QStringList expected;
            for (const QString& part : check.section(QLatin1Char(' '), 1).split(QLatin1Char(' ')))
                expected << Resolve(w, part);
            QCOMPARE(Read(w, what), expected.join(QLatin1Char(' ')));
        }
    }

    void theFocusMarkIsDrawnOnlyWithTheFocus()
    {
        Windows w(KeysTable());
        QVERIFY(ShowAndTypeAB(w));
        ClickLabel* label = w.Label("txtExact", 1);
        // The picture is taken while the input has the focus, as the one to compare both later
        // pictures with.
        const QImage without = label->grab().toImage();
        QTest::keyClick(w.Input(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), label);
        // The mark has to fit inside the label: if the label grew with the focus, its size would
        // no longer match.
        const QSize size = label->size();
        const QImage with = label->grab().toImage();
        QCOMPARE(label->size(), size);
        QVERIFY(with != without);
        // Escape sends the focus back to the input, and the picture must then equal the first one
        // exactly, with no trace of the mark.
        QTest::keyClick(label, Qt::Key_Escape);
        QCOMPARE(label->grab().toImage(), without);
    }
};

QTEST_MAIN(TestKeyboard)
#include "keyboard_test.moc"
