// SPDX-License-Identifier: MIT
// The controls that act on the results: the refresh timers, the page buttons, the stroke
// sliders and the head-order box.
#include "gui/windowfixture.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QSignalSpy>
#include <QSlider>

#include <cstring>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

// Seven entries of the code AB with these stroke counts: 3, 8, 12, 15, 15, 20, 30.
std::string StrokeTable()
{
    std::string table;
    // The entries share one code, so the stroke range alone decides which of them a search finds.
    // The two at 15 let a range of a single count still give more than one result.
    const std::pair<const char*, int> entries[] = {{"一", 3},  {"二", 8},  {"三", 12}, {"四", 15},
                                                   {"五", 15}, {"六", 20}, {"七", 30}};
    for (const auto& [character, strokes] : entries)
        table += Entry(character, strokes, "AB");
    return table;
}

// The first argument of each recorded signal as text, in the order sent. With textChanged that is
// the input line's new content, so an empty list means that the line did not change.
QStringList Changes(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& arguments : spy)
        texts << arguments.at(0).toString();
    return texts;
}

} // namespace

// Each test builds its own Windows over a table made in memory, so no slider, tick or typed letter
// carries over from one test or data row to the next.
class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void everyChangeRestartsBothRefreshes()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        OneShotTimer* near = w.Timer("TimerSimiliar");
        OneShotTimer* ordered = w.Timer("TimerExact");
        w.Type("a");
        QVERIFY(near->isPending());
        QVERIFY(ordered->isPending());
        // Lets both countdowns run down a little. Read at once, the time left could equal a full
        // interval, and a restart could not be told from a timer left alone.
        QTest::qWait(100);
        const int nearLeft = near->remainingTime();
        const int orderedLeft = ordered->remainingTime();
        w.Type("b");
        // A running countdown only falls, so more time left than before the second letter proves a
        // restart.
        QVERIFY(near->remainingTime() > nearLeft);
        QVERIFY(ordered->remainingTime() > orderedLeft);
    }

    void aQuickSeriesIsDrawnAfterItsLastChange()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        // Both letters arrive before the event loop runs for long enough to fire a timer, so the
        // panes must still show the hints of an empty input.
        w.Type("ab");
        // Nothing is drawn per letter.
        QCOMPARE(w.Label("txtSimiliar", 1)->text(), "最少一碼");
        QCOMPARE(w.Label("txtExact", 1)->text(), "最少兩碼");
        // QTRY_COMPARE runs the event loop until the values match or its time is up, so the timers
        // fire by themselves here. The near-code pane takes codes that hold both letters in
        // whatever order, BAM among them.
        QTRY_COMPARE(w.Texts("tailSimiliar", 60), (QStringList{"AB", "BAM", "ABCDE", "AQMB"}));
        QCOMPARE(w.Texts("txtSimiliar", 60), (QStringList{"明", "朝", "暝", "晴"}));
        QCOMPARE(w.Texts("nbrSimiliar", 60), (QStringList{"8", "9", "14", "12"}));
        // This pane has a timer of its own and so needs its own wait. It lists fewer codes for the
        // same letters: BAM and AQMB are not in it.
        QTRY_COMPARE(w.Texts("tailExact", 30), (QStringList{"AB", "ABCDE"}));
        QCOMPARE(w.Texts("txtExact", 30), (QStringList{"明", "暝"}));
        QVERIFY(!w.Timer("TimerSimiliar")->isPending());
        QVERIFY(!w.Timer("TimerExact")->isPending());
    }

    // The rows count on a table of 200 entries, with 60 slots to a near-code page and 30 to an
    // ordered-code page. Pages count from 0, and page p begins at entry p * slots + 1. The
    // near-code pane ends with page 3, entries 181 to 200; the ordered-code pane ends with page 6,
    // which also begins at 181.
    void pageButtons_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("batches"); // clicks, each batch followed by its redraw
        QTest::addColumn<int>("stepped");        // the page number before the first redraw
        QTest::addColumn<int>("page");
        // The position, counted from 1, of the entry in the page's top slot; the column after it
        // says how many slots are filled.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("filled");
        QTest::newRow("near-code: three quick clicks on 下一頁 show page 3")
            << "a"
            << "btnDisplayDown" << QList<int>{3} << 3 << 3 << 181 << 20;
        // The fourth click steps to 4, past the last page, and the redraw brings the number back
        // to 3. The stepped column is still 3 because it is compared after the first batch only.
        QTest::newRow("near-code: a fourth click after the redraw stays on page 3")
            << "a"
            << "btnDisplayDown" << QList<int>{3, 1} << 3 << 3 << 181 << 20;
        QTest::newRow("near-code: 上一頁 on page 0 stays on page 0")
            << "a"
            << "btnDisplayUp" << QList<int>{1} << -1 << 0 << 1 << 60;
        QTest::newRow("ordered-code: three quick clicks on 下一頁 show page 3")
            << "ab"
            << "btnExactDown" << QList<int>{3} << 3 << 3 << 91 << 30;
        // Nine clicks leave the number at 9 until the redraw lowers it to 6, where 6 * 30 + 1 =
        // 181 is the first entry and 20 are left.
        QTest::newRow("ordered-code: clicks past the end come back to the last page")
            << "ab"
            << "btnExactDown" << QList<int>{9} << 9 << 6 << 181 << 20;
        QTest::newRow("ordered-code: 上一頁 on page 0 stays on page 0")
            << "ab"
            << "btnExactUp" << QList<int>{1} << -1 << 0 << 1 << 30;
    }
    void pageButtons()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QList<int>, batches);
        QFETCH(int, stepped);
        QFETCH(int, page);
        QFETCH(int, first);
        QFETCH(int, filled);
        Windows w(LongTable(200));
        QVERIFY(w.Show());
        const bool near = button.startsWith("btnDisplay");
        const char* codes = near ? "tailSimiliar" : "tailExact";
        const int slotCount = near ? 60 : 30;
        OneShotTimer* timer = w.Timer(near ? "TimerSimiliar" : "TimerExact");
        auto pageNumber = [&] { return near ? w.Main().ChoiceIdx() : w.Main().ExactIdx(); };
        w.Type(typed);
        // Draws page 0 before the first click, so that the check below can tell an old page still
        // on show from the hint of an input too short.
        w.Refresh();

        for (qsizetype b = 0; b < batches.size(); ++b) {
            for (int i = 0; i < batches[b]; ++i)
                QTest::mouseClick(w.Label(button), Qt::LeftButton);
            QVERIFY(timer->isPending());
            // Only the first batch starts from page 0; a later one finds another page on show, and
            // these expected values would not fit it.
            if (b == 0) {
                // Stepped without bound, shown only at the redraw.
                QCOMPARE(pageNumber(), stepped);
                QCOMPARE(w.Label(codes, 1)->text(), QString::fromStdString(CodeForEntry(0)));
            }
            // Waiting for the redraw between batches matters: it is what brings the page number
            // back into range before the next clicks step it.
            QTRY_VERIFY(!timer->isPending());
        }
        QCOMPARE(pageNumber(), page);
        const QStringList shown = w.Texts(codes, slotCount);
        // Texts gives back the filled labels only, so a last page of 20 entries yields 20 texts,
        // not one for every slot.
        QCOMPARE(shown.size(), filled);
        // The columns count entries from 1 and CodeForEntry from 0. For first = 181 and filled =
        // 20 the ends are entries 180 and 199, the last of the 200.
        QCOMPARE(shown.first(), QString::fromStdString(CodeForEntry(first - 1)));
        QCOMPARE(shown.last(), QString::fromStdString(CodeForEntry(first + filled - 2)));
    }

    // One letter is enough for the near-code pane but not for the ordered-code one. Its redraw
    // then shows the hint and leaves the page number as stepped, since there is no list to hold it
    // to.
    void pageButtonWithTooShortAnInput()
    {
        Windows w(LongTable(200));
        QVERIFY(w.Show());
        w.Type("a");
        w.Main().btnExactDownClick();
        w.Main().btnExactDownClick();
        QTRY_VERIFY(!w.Timer("TimerExact")->isPending());
        QCOMPARE(w.Texts("txtExact", 30), QStringList{"最少兩碼"});
        QCOMPARE(w.Main().ExactIdx(), 2); // left for the next search to set to 0
    }

    // In each row one slider is set first, then the other is moved. If the move would make the
    // range run backwards, the slider that was not moved follows to the same value. The characters
    // are those of StrokeTable whose count lies from start to end, both included.
    void sliders_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("beforeAt");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<int>("movedTo");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QStringList>("characters");
        QTest::newRow("tbStart dragged past tbEnd at 10 pushes it to 15")
            << "tbEnd" << 10 << "tbStart" << 15 << 15 << 15 << QStringList{"四", "五"};
        QTest::newRow("tbEnd moved under tbStart at 20 pushes it to 12")
            << "tbStart" << 20 << "tbEnd" << 12 << 12 << 12 << QStringList{"三"};
        QTest::newRow("tbStart moved inside the range")
            << "tbEnd" << 48 << "tbStart" << 5 << 5 << 48
            << QStringList{"二", "三", "四", "五", "六", "七"};
        // Equal values are a valid range, so nothing is pushed: 8 to 8 keeps the one entry of 8
        // strokes.
        QTest::newRow("tbEnd moved onto tbStart")
            << "tbStart" << 8 << "tbEnd" << 8 << 8 << 8 << QStringList{"二"};
    }
    void sliders()
    {
        QFETCH(QString, before);
        QFETCH(int, beforeAt);
        QFETCH(QString, moved);
        QFETCH(int, movedTo);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QStringList, characters);
        Windows w(StrokeTable());
        QVERIFY(w.Show());
        w.Type("ab");
        w.Find<QSlider>(before)->setValue(beforeAt);
        w.Refresh();
        // Steps both page numbers off 0; otherwise the checks for 0 after the move would pass even
        // if nothing had reset them.
        w.Main().btnDisplayDownClick();
        w.Main().btnExactDownClick();

        // The spies are made after the typing and the first slider's move, so they record only
        // what the move under test causes.
        QSignalSpy changes(w.Input(), &QLineEdit::textChanged);
        auto* pushed = w.Find<QSlider>(moved == "tbStart" ? "tbEnd" : "tbStart");
        QSignalSpy pushedChanges(pushed, &QSlider::valueChanged);
        w.Find<QSlider>(moved)->setValue(movedTo);
        QCOMPARE(w.Find<QSlider>("tbStart")->value(), start);
        QCOMPARE(w.Find<QSlider>("tbEnd")->value(), end);
        QCOMPARE(w.Label("txtStart")->text(), QString::number(start));
        QCOMPARE(w.Label("txtEnd")->text(), QString::number(end));
        // One replay, in the core: the letters stay as they are, and the pushed slider moved
        // without a signal, so its own handler did not replay a second time.
        QCOMPARE(Changes(changes), QStringList{});
        QCOMPARE(pushedChanges.count(), 0);
        QCOMPARE(w.Input()->text(), "AB");
        QCOMPARE(QApplication::focusWidget(), w.Input());
        QCOMPARE(w.Main().ChoiceIdx(), 0);
        QCOMPARE(w.Main().ExactIdx(), 0);
        // The expected lists come from a search of the same letters with this range from the
        // start, so the move must leave the lists that a fresh search gives.
        const Expected expected = Replayed(w.Main().Table(), "AB", {.Lo = start, .Hi = end});
        QCOMPARE(Current(w.Main(), 2).level, expected.level);
        QCOMPARE(Current(w.Main(), 2).exact, expected.exact);
        QTRY_COMPARE(w.Texts("txtExact", 30), characters);
        QTRY_COMPARE(w.Texts("txtSimiliar", 60), characters);
        // There are five same-code labels. The range 5 to 48 finds six characters of the code AB,
        // so the sixth is cut from the expected list too.
        QCOMPARE(w.Texts("txtSame", 5), characters.mid(0, 5));
    }

    // With no letters there is nothing to search again: the slider's own label follows it, but the
    // lists, the timer and the hints stay as they were.
    void sliderWithAnEmptyInput()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("a\b");
        w.Refresh();
        // The list of the deleted letter is still held at level 1. A new search from 9 strokes up
        // would drop 日, which has 4, and so change this count.
        const int levelOne = w.Main().Lists().ChoiceLen[1];
        QSignalSpy changes(w.Input(), &QLineEdit::textChanged);
        w.Find<QSlider>("tbStart")->setValue(9);
        QCOMPARE(w.Label("txtStart")->text(), "9");
        QCOMPARE(changes.count(), 0);
        QVERIFY(!w.Timer("TimerSimiliar")->isPending());
        QCOMPARE(w.Main().Lists().ChoiceLen[1], levelOne);
        QCOMPARE(w.Texts("txtSimiliar", 60), QStringList{"最少一碼"});
        QCOMPARE(w.Texts("txtExact", 30), QStringList{"最少兩碼"});
    }

    // The lists are kept per input length: level 1 for A, level 2 for AB, level 3 for ABC. A new
    // range has to renew them all, or a shorter level would still hold characters of the old
    // range.
    void sliderRebuildsEveryLevel()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("abc");
        // No redraw comes between these clicks, so the number reaches 4 however few pages the
        // small table fills.
        for (int i = 0; i < 4; ++i)
            w.Main().btnDisplayDownClick();
        QCOMPARE(w.Main().ChoiceIdx(), 4);
        w.Find<QSlider>("tbEnd")->setValue(9);
        QCOMPARE(w.Input()->text(), "ABC");
        QCOMPARE(w.Main().ChoiceIdx(), 0);
        // Every level, not only the last, belongs to the new range.
        for (const char* prefix : {"A", "AB", "ABC"}) {
            const int length = static_cast<int>(std::strlen(prefix));
            const Expected expected = Replayed(w.Main().Table(), prefix, {.Lo = 1, .Hi = 9});
            QList<int> level;
            // Entries of a level are numbered from 1, so the loop runs up to and including
            // ChoiceLen.
            for (int j = 1; j <= w.Main().Lists().ChoiceLen[length]; ++j)
                level << w.Main().Lists().Choice[length][j].Idx;
            QCOMPARE(level, expected.level);
        }
    }

    // Head order narrows the near-code list to codes that begin with the letters: BAM and AQMB
    // drop out, and both panes then show the same characters.
    void headOrderOnListsCodesThatBeginWithTheInput()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Find<QCheckBox>("cbHeadOrder")->setChecked(true);
        w.Type("ab");
        QCOMPARE(w.LevelCodes(2), (QStringList{"AB", "ABCDE"}));
        w.Refresh();
        QCOMPARE(w.Texts("txtExact", 30), (QStringList{"明", "暝"}));
        QCOMPARE(w.Texts("txtSimiliar", 60), (QStringList{"明", "暝"}));
    }

    // The tick goes on and off with no letter typed between, so all three lists must come back
    // exactly, in content and order.
    void headOrderOnAndOffAgainLeavesTheLists()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("ab");
        const Expected before = Current(w.Main(), 2);
        auto* box = w.Find<QCheckBox>("cbHeadOrder");
        box->setChecked(true);
        box->setChecked(false);
        const Expected after = Current(w.Main(), 2);
        QCOMPARE(after.level, before.level);
        QCOMPARE(after.exact, before.exact);
        QCOMPARE(after.same, before.same);
    }

    // Unticked after letters typed with it ticked, head order gives what typing the letters
    // afresh gives, at once: every code that holds them (BAM too), not only those that begin
    // with the first; so does a slider moved or the letters typed again.
    void headOrderOffGivesWhatTypingAfreshGives_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("at once") << "";
        QTest::newRow("after a slider moves") << "slider";
        QTest::newRow("after the letters are typed again") << "typed";
    }
    void headOrderOffGivesWhatTypingAfreshGives()
    {
        QFETCH(QString, then);
        Windows w(SmallTable());
        QVERIFY(w.Show());
        auto* box = w.Find<QCheckBox>("cbHeadOrder");
        box->setChecked(true);
        w.Type("ab");
        box->setChecked(false);
        // The empty row does neither step, which checks that unticking alone is enough. The typed
        // row deletes both letters before it types them again.
        if (then == QLatin1String("slider"))
            w.Find<QSlider>("tbStart")->setValue(2);
        else if (then == QLatin1String("typed"))
            w.Type("\b\bab");
        QCOMPARE(w.LevelCodes(2), (QStringList{"AB", "BAM", "ABCDE", "AQMB"}));
        // The slider is read rather than assumed, because one row has moved it to 2. None of the
        // four codes is lost by that, so the list above holds for every row.
        const Expected afresh =
            Replayed(w.Main().Table(), "AB", {.Lo = w.Find<QSlider>("tbStart")->value()});
        QCOMPARE(Current(w.Main(), 2).level, afresh.level);
        QCOMPARE(Current(w.Main(), 2).exact, afresh.exact);
        w.Refresh();
        QCOMPARE(w.Texts("txtSimiliar", 60), (QStringList{"明", "朝", "暝", "晴"}));
    }

    // From the keyboard the focus stays on the control the user works; after a click, or a
    // change the program makes, the keyboard goes back to the input line. The change is made
    // either way.
    void focusAfterAChange_data()
    {
        // The settings column is what the search uses after the change, written as head or all,
        // then the fewest and most strokes: "all 2-48" is head order off with 2 to 48 strokes.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("settings");
        QTest::newRow("Space on 頭順 keeps the focus on it") << "cbHeadOrder"
                                                             << "Space" << true << "head 1-48";
        QTest::newRow("a click on 頭順 gives the keyboard back to the input")
            << "cbHeadOrder"
            << "click" << false << "head 1-48";
        QTest::newRow("Right on the fewest-strokes slider keeps the focus on it")
            << "tbStart"
            << "Right" << true << "all 2-48";
        QTest::newRow("Home on the most-strokes slider keeps the focus, pushing the other")
            << "tbEnd"
            << "Home" << true << "all 1-1";
        // The click in the middle of the slider moves the value from 1 to 3 only, not to the place
        // clicked.
        QTest::newRow("a click on a slider gives the keyboard back to the input")
            << "tbStart"
            << "click" << false << "all 3-48";
        QTest::newRow("a value the program sets gives the keyboard back to the input")
            << "tbEnd"
            << "set 30" << false << "all 1-30";
    }
    void focusAfterAChange()
    {
        QFETCH(QString, control);
        QFETCH(QString, how);
        QFETCH(bool, kept);
        QFETCH(QString, settings);
        Windows w(StrokeTable());
        QVERIFY(w.Show());
        // Qt reports a focus widget only for an active window, so without this wait the focus
        // checks below would find none.
        w.Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.Main()));
        w.Type("ab");
        QWidget* target = w.Find(control);
        QVERIFY(target);
        // Puts the focus on the control first, so that keeping it and giving it back to the input
        // line can be told apart.
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);
        // Anything but a click or "set " is a key name that QKeySequence parses, such as Space or
        // Home. For "set 30", mid(4) leaves the 30. The cast holds because the only such row names
        // a slider.
        if (how == QLatin1String("click"))
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        else if (how.startsWith(QLatin1String("set ")))
            static_cast<QSlider*>(target)->setValue(how.mid(4).toInt());
        else
            QTest::keyClick(target, QKeySequence(how)[0].key());
        QCOMPARE(QApplication::focusWidget(), kept ? target : w.Input());
        // Read from the session, not from the controls, so the row fails if a control changed its
        // look but the search did not learn of it.
        const SearchSettings& searched = w.Main().Session().Settings();
        QCOMPARE(QStringLiteral("%1 %2-%3")
                     .arg(searched.HeadOrder ? QStringLiteral("head") : QStringLiteral("all"))
                     .arg(searched.Lo)
                     .arg(searched.Hi),
                 settings);
        QCOMPARE(w.Input()->text(), "AB");
    }

    void headOrderWithAnEmptyInput()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("ab\b\b");
        // Steps the page off 0, so that the check after the click shows the box resets it even
        // with no letters.
        w.Main().btnDisplayDownClick();
        // Levels 1 and 2 still hold the lists of the deleted letters. A search again with head
        // order would cut level 2 from four codes to two, so equal counts show that none was run.
        const int levelOne = w.Main().Lists().ChoiceLen[1];
        const int levelTwo = w.Main().Lists().ChoiceLen[2];
        auto* box = w.Find<QCheckBox>("cbHeadOrder");
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
        QCOMPARE(QApplication::focusWidget(), w.Input());
        QCOMPARE(w.Main().ChoiceIdx(), 0);
        QCOMPARE(w.Main().Lists().ChoiceLen[1], levelOne);
        QCOMPARE(w.Main().Lists().ChoiceLen[2], levelTwo);
        QTRY_VERIFY(!w.Timer("TimerExact")->isPending());
        QCOMPARE(w.Texts("txtSimiliar", 60), QStringList{"最少一碼"});
        QCOMPARE(w.Texts("txtExact", 30), QStringList{"最少兩碼"});
    }
};

// Makes the main function, with the QApplication that widgets need. The include after it brings in
// the moc output, needed here because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestControls)
#include "controls_test.moc"
