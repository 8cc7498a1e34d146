// SPDX-License-Identifier: MIT
// The input line: which keys reach the input, the echo and the caret bar, the same-code
// characters, and edits that the box makes on its own (paste, Delete).
#include "gui/windowfixture.h"

#include <QClipboard>
#include <QSignalSpy>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

// Checks everything the change handling shows for the input now in the box. Before its
// first run the caret bar stands where it was laid out.
void VerifyShownInput(Windows& w, const QString& input, bool changed = true)
{
    // A failing comparison returns from this helper only. The case that called it runs on and is
    // still marked as failed.
    QCOMPARE(w.Input()->text(), input);
    const ClickLabel* echo = w.Label("edtInputChar");
    QCOMPARE(echo->text(), input);
    // The box itself serves as the caret bar, so its left edge must touch the right edge of the
    // echo. With changed false no change has run yet, and it must still stand at 175. The height
    // stays the same in both cases.
    QCOMPARE(w.Input()->x(), changed ? echo->x() + echo->width() : 175);
    QCOMPARE(w.Input()->y(), 37);

    // The lists and the same-code labels are those of the input typed letter by letter.
    const TCJmainscreen& main = w.Main();
    // The expected lists are worked out afresh from the table and the input, the current ones are
    // read from the window. Comparing the two catches lists left over from an earlier input, for
    // instance after Backspace or a paste.
    const Expected expected = Replayed(main.Table(), input.toStdString());
    const Expected current = Current(main, static_cast<int>(input.size()));
    QCOMPARE(current.level, expected.level);
    QCOMPARE(current.exact, expected.exact);
    QCOMPARE(current.same, expected.same);
    // Labels count from 1 and the matches from 0, and each match is an index into Raw. Labels past
    // the last match must be empty: with one match, label 1 shows it and the others show nothing.
    // Matches beyond SameLabelCount are not looked at here.
    for (int n = 1; n <= SameLabelCount; ++n) {
        const QString character =
            n <= expected.same.size()
                ? QString::fromStdString(ToUtf8(main.Table().Raw[expected.same[n - 1]].Character))
                : QString();
        QCOMPARE(w.Label("txtSame", n)->text(), character);
    }
}

// Steps the near-code page without redrawing, so that a later run of the change handling
// shows by setting it back to 0.
void StepNearCodePage(Windows& w, int clicks)
{
    // Each click moves ChoiceIdx on by one, so two clicks from a fresh page give 2.
    for (int i = 0; i < clicks; ++i)
        w.Main().btnDisplayDownClick();
}

} // namespace

// Each case builds its own Windows with its own table, so no window state passes from one row to
// the next. The clipboard belongs to the application, and the cases that depend on it set it
// themselves.
class TestInput : public QObject
{
    Q_OBJECT

private slots:
    void typing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("input");
        QTest::newRow("a lower-case a gives A") << "a"
                                                << "A";
        QTest::newRow("an upper-case A gives A") << "A"
                                                 << "A";
        QTest::newRow("two letters") << "ab"
                                     << "AB";
        QTest::newRow("z is no code letter") << "z"
                                             << "";
        QTest::newRow("Z is no code letter") << "Z"
                                             << "";
        QTest::newRow("digits, blanks and punctuation are refused") << "7 -.,/"
                                                                    << "";
        // Only a and b get through; the digit, the blank and z between and after them leave no
        // gap.
        QTest::newRow("refused keys between letters") << "a1b z"
                                                      << "AB";
        QTest::newRow("a sixth letter is cut off") << "abcdef"
                                                   << "ABCDE";
        QTest::newRow("five letters of one kind") << "hqiii"
                                                  << "HQIII";
    }
    void typing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, input);
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type(typed);
        // When every key was refused the change handling never ran, so the caret bar is expected
        // at its first place and not beside the echo.
        VerifyShownInput(w, input, !input.isEmpty());
    }

    void refusedKeysRunNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        const Qt::KeyboardModifiers none;
        QTest::newRow("Z") << int(Qt::Key_Z) << "Z" << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("7") << int(Qt::Key_7) << "7" << none;
        QTest::newRow("blank") << int(Qt::Key_Space) << " " << none;
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r" << none;
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << "\r" << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << "\x1b" << none;
        QTest::newRow("a character beyond ASCII") << int(Qt::Key_unknown) << "日" << none;
        QTest::newRow("an accented letter") << int(Qt::Key_Eacute) << "é" << none;
        // The event carries the text "a", which alone would be a code letter. It is the modifier
        // that must keep it out, and the same goes for Alt+B below.
        QTest::newRow("Ctrl+A is a command")
            << int(Qt::Key_A) << "a" << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Ctrl+X is a control character")
            << int(Qt::Key_X) << "\x18" << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Alt+B") << int(Qt::Key_B) << "b" << Qt::KeyboardModifiers(Qt::AltModifier);
    }
    void refusedKeysRunNothing()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("ab");
        StepNearCodePage(w, 2);
        // With a code letter on the clipboard, a key that pasted by mistake would show at once:
        // the input would read ABM.
        QApplication::clipboard()->setText("m");
        QTest::sendKeyEvent(QTest::Click, w.Input(), Qt::Key(key), text, modifiers);
        // The text alone would not prove that nothing ran, since a second run could write the same
        // AB. The page index still being 2 does.
        QCOMPARE(w.Input()->text(), "AB");
        QCOMPARE(w.Main().ChoiceIdx(), 2); // the change handling did not run
    }

    void backspace_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Backspace") << Qt::KeyboardModifiers();
        QTest::newRow("Shift+Backspace") << Qt::KeyboardModifiers(Qt::ShiftModifier);
        // A plain QLineEdit takes Ctrl+Backspace as deleting back to the start of a word. Here
        // every row expects just one letter to go.
        QTest::newRow("Ctrl+Backspace") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Alt+Backspace") << Qt::KeyboardModifiers(Qt::AltModifier);
    }
    void backspace()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("abc");
        // The caret elsewhere changes nothing: the last letter goes.
        QTest::keyClick(w.Input(), Qt::Key_Home);
        StepNearCodePage(w, 2);
        QTest::keyClick(w.Input(), Qt::Key_Backspace, modifiers);
        VerifyShownInput(w, "AB");
        // The page is back at the start while both pane timers are still waiting. The input, the
        // lists and the same-code labels checked above therefore do not depend on the timers.
        QCOMPARE(w.Main().ChoiceIdx(), 0);
        QVERIFY(w.Timer("TimerSimiliar")->isPending());
        QVERIFY(w.Timer("TimerExact")->isPending());
    }

    void backspaceEmptiesTheLine()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("a");
        w.Refresh();
        // The length of the level-one list for A is kept, to compare after the line is emptied. It
        // would differ if the empty input had been searched and had found another number of
        // entries.
        const int levelOne = w.Main().Lists().ChoiceLen[1];
        StepNearCodePage(w, 2);
        QTest::keyClick(w.Input(), Qt::Key_Backspace);
        // The line is empty again, but the change handling has run. The caret bar is thus expected
        // beside the echo and not at 175, which is why changed keeps its default.
        VerifyShownInput(w, "");
        QCOMPARE(w.Main().ChoiceIdx(), 0);
        QCOMPARE(w.Main().Lists().ChoiceLen[1], levelOne); // no search for the empty input
        w.Refresh();
        QCOMPARE(w.Texts("txtSimiliar", 60), QStringList{"最少一碼"});
        QCOMPARE(w.Texts("txtExact", 30), QStringList{"最少兩碼"});
        QVERIFY(w.Texts("tailSimiliar", 60).isEmpty());
    }

    void backspaceOnAnEmptyLine()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        // With nothing to take off, Backspace must not run the change handling, so the page
        // stepped to here has to survive the key.
        StepNearCodePage(w, 2);
        QTest::keyClick(w.Input(), Qt::Key_Backspace);
        QCOMPARE(w.Input()->text(), QString());
        QCOMPARE(w.Main().ChoiceIdx(), 2);
    }

    void sixthLetterSearchesLevelFiveAgain()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("abcde");
        StepNearCodePage(w, 3);
        w.Main().btnExactDownClick();
        w.Type("f");
        // The text is the same as before the sixth letter, yet both page indexes below are back at
        // 0. A letter too many runs the change handling, unlike a refused key such as Z, which
        // leaves the page alone.
        VerifyShownInput(w, "ABCDE");
        QCOMPARE(w.Label("txtSame", 1)->text(), "暝");
        QCOMPARE(w.Main().ChoiceIdx(), 0);
        QCOMPARE(w.Main().ExactIdx(), 0);
    }

    void letterGoesToTheEndWhateverIsSelected()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("ab");
        // Focus leaves and comes back: the box selects its whole text.
        w.Find("tbStart")->setFocus();
        QTRY_VERIFY(!w.Input()->hasFocus());
        w.Input()->setFocus();
        QTRY_VERIFY(w.Input()->hasFocus());
        // This is the precondition of the next step: a plain line edit would replace the selected
        // AB by the typed letter and leave only C.
        QCOMPARE(w.Input()->selectedText(), "AB");
        w.Type("c");
        QCOMPARE(w.Input()->text(), "ABC");
        // Home and Right put the caret after the A. Inserted there, the d would give ADBC; the
        // expected ABCD shows that it goes to the end.
        QTest::keyClick(w.Input(), Qt::Key_Home);
        QTest::keyClick(w.Input(), Qt::Key_Right);
        w.Type("d");
        VerifyShownInput(w, "ABCD");
    }

    void caretBarFollowsTheEcho()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        QCOMPARE(w.Input()->x(), 175);
        int previous = 175;
        // The narrow i among the wide letters still has to move the bar, so each step is compared
        // strictly, both on the way out and on the way back.
        for (const char* letter : {"w", "w", "i", "w"}) {
            w.Type(letter);
            QVERIFY(w.Input()->x() > previous);
            previous = w.Input()->x();
        }
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(w.Input(), Qt::Key_Backspace);
            QVERIFY(w.Input()->x() < previous);
            previous = w.Input()->x();
        }
        // An empty echo still has the width of a blank.
        const ClickLabel* echo = w.Label("edtInputChar");
        // The width is measured in the echo's own font, so the check holds whatever font the
        // platform supplies.
        QCOMPARE(w.Input()->x(), 175 + QFontMetrics(echo->font()).horizontalAdvance(' '));
    }

    void boxEditing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<bool>("deleteKey");
        QTest::addColumn<QString>("input");
        QTest::newRow("pasted lower-case letters are raised") << "" << 0 << "ab" << false << "AB";
        // Caret 1 puts the paste behind the A. Of "b1-z 我c" only b and c are code letters, which
        // gives ABC.
        QTest::newRow("a paste keeps only the code letters")
            << "a" << 1 << "b1-z 我c" << false << "ABC";
        QTest::newRow("a paste is cut to five letters")
            << "ab" << 2 << "cdefgh" << false << "ABCDE";
        // The text ends as it began, but the box did change for a moment. The case therefore still
        // expects one change signal and the page back at 0, unlike typed digits, which never reach
        // the box.
        QTest::newRow("a paste of no code letter leaves the input")
            << "ab" << 2 << "123" << false << "AB";
        QTest::newRow("a letter pasted in front") << "b" << 0 << "a" << false << "AB";
        QTest::newRow("Delete in front of the first letter") << "amb" << 0 << "" << true << "MB";
        // The caret stands between A and B, so Delete removes the B and leaves AM.
        QTest::newRow("Delete in the middle") << "abm" << 1 << "" << true << "AM";
    }
    void boxEditing()
    {
        QFETCH(QString, typed);
        QFETCH(int, caret);
        QFETCH(QString, inserted);
        QFETCH(bool, deleteKey);
        QFETCH(QString, input);
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type(typed);
        w.Input()->setCursorPosition(caret);
        StepNearCodePage(w, 2);
        // The spy is made after the typing and the caret move, so it counts only the edit under
        // test.
        QSignalSpy changes(w.Input(), &QLineEdit::textChanged);
        if (deleteKey)
            QTest::keyClick(w.Input(), Qt::Key_Delete);
        else
            w.Input()->insert(inserted);
        // The change handling ran once, and its write of the cleaned text ran nothing more.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(w.Main().ChoiceIdx(), 0);
        VerifyShownInput(w, input);
    }

    // Ctrl+V pastes too, though the key types a control character, which is refused.
    void pasteFromTheClipboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Shift+Insert")
            << int(Qt::Key_Insert) << "" << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << "\x16"
                                << Qt::KeyboardModifiers(Qt::ControlModifier);
    }
    void pasteFromTheClipboard()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("a");
        // The comma, the blank and the exclamation mark are dropped, and b and m are raised and
        // added to A.
        QApplication::clipboard()->setText("b, m!");
        QTest::sendKeyEvent(QTest::Click, w.Input(), Qt::Key(key), text, modifiers);
        VerifyShownInput(w, "ABM");
    }

    void sameCodeBeyondFive()
    {
        // Seven characters share the code AB, two more than the five labels can show. The one with
        // code A gives the shorter input a single match of its own.
        std::string table;
        for (const char* c : {"一", "二", "三", "四", "五", "六", "七"})
            table += Entry(c, 2, "AB");
        table += Entry("日", 4, "A");
        Windows w(table);
        QVERIFY(w.Show());
        w.Type("ab");
        QCOMPARE(w.Texts("txtSame", 5), (QStringList{"一", "二", "三", "四", "五"}));
        // The sixth and seventh are named in the hint of the labels.
        for (int n = 1; n <= 5; ++n)
            QVERIFY(w.Label("txtSame", n)->toolTip().contains("一二三四五六七"));
        // Going from seven matches to one must empty labels 2 to 5 and clear the hint, or the
        // names of the old matches would remain on the label.
        QTest::keyClick(w.Input(), Qt::Key_Backspace);
        QCOMPARE(w.Texts("txtSame", 5), QStringList{"日"});
        QCOMPARE(w.Label("txtSame", 1)->toolTip(), QString());
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestInput)
#include "input_test.moc"
