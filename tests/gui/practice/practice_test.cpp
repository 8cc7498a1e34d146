// SPDX-License-Identifier: MIT
#include "core/practice/progressfile.h"
#include "gui/accessibility/accessibility.h"
#include "gui/accessibility/announcer.h"
#include "gui/practice/passagewindow.h"
#include "gui/practice/practicewindow.h"
#include "gui/practice/progresschart.h"
#include "gui/practice/worksheetdialog.h"
#include "gui/practicefixture.h"
#include "gui/windowfixture.h"
#include "support/imagecompare.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using pelvoro::CharacterSet;
using pelvoro::CodeVersion;
using pelvoro::test::Practice;

// Types into the practice window as a user would and checks the prompts, feedback, figures,
// announcements, focus and saved progress that follow. Most tests build a Practice fixture, start
// a text or a level on it, send keys in which a line feed stands for Enter, a blank asks for a
// hint and \b deletes, and then read the widgets by object name. The last two open the window
// through its owners instead. Tests ending in _data supply rows to the test of the same name.
// initTestCase() must run first, because it turns the user's data folder into a temporary one.
class TestPractice : public QObject
{
    Q_OBJECT

private slots:
    // The user's data folder of OpenPractice, a fresh one.
    void initTestCase()
    {
        // Without a valid folder the path below would be useless, so the run stops here before any
        // window can save.
        QVERIFY(dataHome_.isValid());
        // Qt's standard paths read this variable on Unix when they are asked for the data folder,
        // so it has to be set before a window is opened through OpenPractice().
        qputenv("XDG_DATA_HOME", dataHome_.path().toLocal8Bit());
        // The application name becomes a folder within the data path, which is why
        // openedFromAnOwnerOnce() looks for Pelvoro/practice.txt.
        QCoreApplication::setApplicationName(QStringLiteral("Pelvoro")); // as the program's
    }

    void roundByKeys_data();
    void roundByKeys();
    void wrongAnswerIsExplained_data();
    void wrongAnswerIsExplained();
    void hintRevealsOneRadicalAtATime();
    void typedLettersShowTheirRadicals();
    void levelsChooseTheCharacters_data();
    void levelsChooseTheCharacters();
    void seededOrderRepeats();
    void settingsChangeAnOpenWindow();
    void settingsKeepPractisingTheTextInTheBox();
    void looksAsItDidOnALargeScreen();
    void eachStepIsToldAndReadAsShown_data();
    void eachStepIsToldAndReadAsShown();
    void readAsAWindowWithTheCharacterToType();
    void worksheetControlsAreNamedAndReachable();
    void controlsAreNamed();
    void tabGoesThroughTheControls_data();
    void tabGoesThroughTheControls();
    void escapeCloses();
    void withoutTheDetailsFileItsFailureIsSaid();
    void openedFromAnOwnerOnce();
    void openedFromTheMainWindowWithItsDetails_data();
    void openedFromTheMainWindowWithItsDetails();

private:
    // Lives as long as the test object, so files written by one test stay there for those after
    // it.
    QTemporaryDir dataHome_;
};

void TestPractice::roundByKeys_data()
{
    QTest::addColumn<CodeVersion>("version");
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown"); // the character shown at first and after each step
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("missed");
    QTest::addColumn<int>("hinted");

    const auto cj3 = CodeVersion::Cangjie3;
    const auto cj5 = CodeVersion::Cangjie5;
    const auto big5 = CharacterSet::Big5;
    const auto hk = CharacterSet::Hkscs;
    // Three steps give four characters, one before the first step and one after each. Once 明 is
    // answered the text is used up, and 日 returns as the fourth.
    QTest::newRow("right answers go through a pasted text in its order, then known ones return")
        << cj3 << big5 << "日月明" << QStringList{"A\n", "B\n", "AB\n"} << "日月明日" << 3 << 0
        << 0;
    QTest::newRow("a pasted text comes once, in its order, then known ones return")
        << cj3 << big5 << "人日月作我明倉晶"
        << QStringList{"O\n", "A\n", "B\n", "OOS\n", "HQI\n", "AB\n", "OIAR\n", "AAA\n"}
        << "人日月作我明倉晶人" << 8 << 0 << 0;
    // B is wrong for 日, which therefore stays for the second place, and Enter moves on to 月. After
    // 月, 明 and 我 the missed 日 returns ahead of 人, which has not been asked yet. Four right answers
    // and one miss make five answers from six steps.
    QTest::newRow("a missed character stays until Enter and comes back three prompts later")
        << cj3 << big5 << "日月明我人" << QStringList{"B\n", "\n", "B\n", "AB\n", "HQI\n", "A\n"}
        << "日日月明我日人" << 4 << 1 << 0;
    // Two hints leave 我 in place, and the right code then counts under Hinted, not Right. 我
    // returns after 日, 月 and 明, the same distance as for a miss.
    QTest::newRow("a hinted answer counts as not known and comes back")
        << cj3 << big5 << "我日月明人" << QStringList{" ", " ", "HQI\n", "A\n", "B\n", "AB\n"}
        << "我我我日月明我" << 3 << 0 << 1;
    // The step has no line feed: the C that completes GRMBC submits the code, and 日 is shown at
    // once.
    QTest::newRow("a fifth letter checks without Enter")
        << cj3 << big5 << "頡日" << QStringList{"GRMBC"} << "頡日" << 1 << 0 << 0;
    // Of hz7qx the line keeps HQX. Backspace drops the X, and the i then completes HQI, the code
    // of 我.
    QTest::newRow("Z, digits and a sixth letter are refused, backspace takes the last")
        << cj3 << big5 << "我日" << QStringList{"hz7qx", "\b", "i\n"} << "我我我日" << 1 << 0 << 0;
    // The first step must leave no trace in the figures: a miss counted for the empty code would
    // make missed 1.
    QTest::newRow("Enter on an empty input checks nothing")
        << cj3 << big5 << "我日" << QStringList{"\n", "HQI\n"} << "我我日" << 1 << 0 << 0;
    QTest::newRow("Cangjie 3 takes either code of 作")
        << cj3 << big5 << "作日作" << QStringList{"OHS\n", "A\n"} << "作日作" << 2 << 0 << 0;
    // The same OHS that Cangjie 3 accepts is a miss here. With a single other character in the
    // text, 作 is back after one prompt, since there are no three to put between.
    QTest::newRow("Cangjie 5 takes only its own code of 作")
        << cj5 << big5 << "作日" << QStringList{"OHS\n", "\n", "A\n"} << "作作日作" << 1 << 1 << 0;
    QTest::newRow("Cangjie 5 takes the X code of 乂")
        << cj5 << big5 << "乂日" << QStringList{"XK\n"} << "乂日" << 1 << 0 << 0;
    QTest::newRow("a Hong Kong character is practised with the Hong Kong set")
        << cj3 << hk << "嘅我" << QStringList{"RHPU\n"} << "嘅我" << 1 << 0 << 0;
    // 嘅 is dropped when the text is taken in, so 我 is both the first prompt and, being the only
    // character left, the one after it.
    QTest::newRow("without the Hong Kong set it is left out of the text")
        << cj3 << big5 << "嘅我" << QStringList{"HQI\n"} << "我我" << 1 << 0 << 0;
}

void TestPractice::roundByKeys()
{
    QFETCH(CodeVersion, version);
    QFETCH(CharacterSet, set);
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(int, right);
    QFETCH(int, missed);
    QFETCH(int, hinted);

    Practice practice(version, set);
    // practiseText() returns false when it has nothing to ask, and then the steps below would be
    // typed at no prompt.
    QVERIFY(practice.window().practiseText(text));
    // Collecting starts before the first step, so the expected string is one character longer than
    // the list of steps. A prompt that stays put shows up as a repeated character.
    QString seen = practice.shown();
    for (const QString& step : steps) {
        practice.type(step);
        seen += practice.shown();
    }
    QCOMPARE(seen, shown);
    const pelvoro::RoundRecord& round = practice.window().round();
    QCOMPARE(round.Right, right);
    QCOMPARE(round.Hinted, hinted);
    // Misses have no figure of their own to compare; they are the answers that were neither right
    // nor hinted. In the row with the missed 日 that is 5 - 4 - 0 = 1.
    QCOMPARE(round.Answers - round.Right - round.Hinted, missed);
    QCOMPARE(round.Deck, std::string("text"));
    QCOMPARE(round.Version, version);
    QCOMPARE(round.Set, set);
}

void TestPractice::wrongAnswerIsExplained_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("marked");   // the letter marked as where it went astray
    QTest::addColumn<QStringList>("told"); // what the explanation must hold
    QTest::addColumn<QString>("keys");     // the keys of the right code, lit in order

    QTest::newRow("a wrong second letter is marked and both codes of 作 told")
        << "作"
        << "OIS"
        << "I" << QStringList{"OHS", "人竹尸", "OOS", "人人尸"} << "OHS";
    QTest::newRow("a wrong first letter is marked")
        << "倉"
        << "HIAR"
        << "H" << QStringList{"OIAR", "人戈日口"} << "OIAR";
    QTest::newRow("a code cut short marks the gap where a letter is missing")
        << "倉"
        << "OI"
        << "＿" << QStringList{"OIAR", "人戈日口"} << "OIAR";
}

void TestPractice::wrongAnswerIsExplained()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QString, marked);
    QFETCH(QStringList, told);
    QFETCH(QString, keys);

    Practice practice;
    // 日 is appended so that Enter has another character to go on to; with one character the move
    // could not be seen.
    QVERIFY(practice.window().practiseText(text + QStringLiteral("日")));
    practice.type(typed + QStringLiteral("\n"));
    const QString feedback = practice.find("feedback")->text();
    for (const QString& part : told)
        QVERIFY2(feedback.contains(part), qPrintable(feedback));
    // The feedback is rich text. Bold closing within an underline is what sets the marked letter
    // apart, so a change of that markup has to be made here too.
    QVERIFY2(feedback.contains(QStringLiteral("<b>%1</b></u>").arg(marked)), qPrintable(feedback));
    QCOMPARE(practice.keyboard()->shown(), keys);
    QVERIFY(practice.find<QPushButton>("nextButton")->isEnabled());
    QCOMPARE(practice.shown(), text);
    // The wrong code is cleared at once although the character stays, so the Enter below meets an
    // empty line and moves on instead of checking again.
    QVERIFY(practice.input()->text().isEmpty());
    practice.type(QStringLiteral("\n"));
    QCOMPARE(practice.shown(), QStringLiteral("日"));
    // Going on also puts out the keys of the last explanation, which would otherwise give a false
    // lead for 日.
    QCOMPARE(practice.keyboard()->shown(), QString());
}

void TestPractice::hintRevealsOneRadicalAtATime()
{
    Practice practice;
    QVERIFY(practice.window().practiseText(QStringLiteral("倉")));
    // Four letters are uncovered by four blanks. The fifth entry repeats the fourth, because a
    // further blank has nothing left to show and must not run past the end of the code.
    const QStringList radicals{"人", "人戈", "人戈日", "人戈日口", "人戈日口"};
    const QStringList keys{"O", "OI", "OIA", "OIAR", "OIAR"};
    for (int k = 0; k < radicals.size(); ++k) {
        practice.type(QStringLiteral(" "));
        const QString hint = practice.find("hintLabel")->text();
        QVERIFY2(hint.contains(radicals[k] + QLatin1Char(' ') + keys[k]), qPrintable(hint));
        QCOMPARE(practice.keyboard()->shown(), keys[k]);
    }
    // The hint does not fill the line, so the code still has to be typed in full. Right as it is,
    // the answer is booked as hinted and the character stays in box 0.
    practice.type(QStringLiteral("OIAR\n"));
    QCOMPARE(practice.window().progress().Cangjie3.Chars.at(U'倉').Hinted, 1);
    QCOMPARE(practice.window().progress().Cangjie3.Chars.at(U'倉').Box, 0);
}

void TestPractice::typedLettersShowTheirRadicals()
{
    Practice practice;
    QVERIFY(practice.window().practiseText(QStringLiteral("倉")));
    practice.type(QStringLiteral("oi"));
    // Lower case goes in and capitals stand in the line. The line, the radicals and the keyboard
    // are checked together because each keystroke has to reach them all, and the backspace below
    // likewise.
    QCOMPARE(practice.input()->text(), QStringLiteral("OI"));
    QCOMPARE(practice.find("typedRadicals")->text(), QStringLiteral("人戈"));
    QCOMPARE(practice.keyboard()->typed(), QStringLiteral("OI"));
    practice.type(QStringLiteral("\b"));
    QCOMPARE(practice.find("typedRadicals")->text(), QStringLiteral("人"));
    QCOMPARE(practice.keyboard()->typed(), QStringLiteral("O"));
}

void TestPractice::levelsChooseTheCharacters_data()
{
    QTest::addColumn<CharacterSet>("set");
    QTest::addColumn<QString>("deck");
    // The order is shuffled, so the string is used as a set. Its length also tells the test how
    // many answers to give.
    QTest::addColumn<QString>("chars"); // every character the level asks, in any order

    QTest::newRow("grade 1 asks its six characters") << CharacterSet::Big5 << "grade1"
                                                     << "人日月作我明";
    QTest::newRow("grade 4 asks 倉") << CharacterSet::Big5 << "grade4"
                                     << "倉";
    QTest::newRow("grade 6 asks 晶") << CharacterSet::Big5 << "grade6"
                                     << "晶";
    QTest::newRow("the common characters of no grade") << CharacterSet::Big5 << "common"
                                                       << "頡";
    QTest::newRow("the rest, Big5's level 2") << CharacterSet::Big5 << "rest"
                                              << "乂乜";
    // The same level as in the row before gains 嘅 through the wider character set alone.
    QTest::newRow("the rest with the Hong Kong characters") << CharacterSet::Hkscs << "rest"
                                                            << "乂乜嘅";
}

void TestPractice::levelsChooseTheCharacters()
{
    QFETCH(CharacterSet, set);
    QFETCH(QString, deck);
    QFETCH(QString, chars);

    Practice practice(CodeVersion::Cangjie3, set);
    practice.chooseDeck(deck);
    // The round is labelled with the key of the level, the same string that chooseDeck() was
    // given.
    QCOMPARE(practice.window().round().Deck, deck.toStdString());
    // Typing each shown character right: after as many answers as the level has, each has come.
    QString seen;
    // Counting QChars counts characters here, since those in the rows take one UTF-16 unit each. A
    // character beyond the basic plane would take two and make the loop run too long.
    for (qsizetype k = 0; k < chars.size(); ++k) {
        const QString c = practice.shown();
        // Every prompt must belong to the level and, by the next check, be new. With as many
        // prompts as the level has characters, the two together prove that none was left out.
        QVERIFY2(chars.contains(c), qPrintable(c));
        QVERIFY2(!seen.contains(c), qPrintable(seen + c));
        seen += c;
        // A five-letter code such as GRMBC for 頡 is submitted by its last letter, so Enter is
        // typed after shorter codes only.
        practice.type(pelvoro::test::FirstCode(c) +
                      (pelvoro::test::FirstCode(c).size() < 5 ? QStringLiteral("\n") : QString()));
    }
}

void TestPractice::seededOrderRepeats()
{
    // The first six characters of grade 1 typed right (the codes are its six, in any order).
    const auto order = [](std::uint32_t seed) {
        // Each call builds its own window, so nothing learnt in one run can affect the order in
        // the next. No level is chosen, so the one the window starts with is asked.
        Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, {}, seed);
        QString seen;
        for (int k = 0; k < 6; ++k) {
            seen += practice.shown();
            practice.type(pelvoro::test::FirstCode(practice.shown()) + QStringLiteral("\n"));
        }
        return seen;
    };
    QCOMPARE(order(7), order(7));
    // Six characters have 720 orders, so two seeds can in principle agree. A change to the shuffle
    // or to the level could make 7 and 8 coincide, and another seed would then be needed here.
    QVERIFY2(order(7) != order(8), qPrintable(order(7)));
}

void TestPractice::settingsChangeAnOpenWindow()
{
    Practice practice;
    QVERIFY(practice.window().practiseText(QStringLiteral("嘅作")));
    // Under Big5 the leading 嘅 is left out, so the round begins with 作.
    QCOMPARE(practice.shown(), QStringLiteral("作"));
    // The change takes the text in again from its start with the new set, so 嘅 is now the first
    // prompt. It also needs its Cangjie 5 code, RAIU, where Cangjie 3 has RHPU.
    practice.window().setSettings(CodeVersion::Cangjie5, CharacterSet::Hkscs);
    QCOMPARE(practice.shown(), QStringLiteral("嘅"));
    QCOMPARE(practice.window().round().Version, CodeVersion::Cangjie5);
    practice.type(QStringLiteral("RAIU\n"));
    QCOMPARE(practice.shown(), QStringLiteral("作"));
    practice.type(QStringLiteral("OHS\n"));
    QVERIFY2(practice.shown() == QStringLiteral("作"), "OHS is no Cangjie 5 code of 作");
}

void TestPractice::settingsKeepPractisingTheTextInTheBox()
{
    Practice practice;
    // The text gets in by way of the box and the range here, not through practiseText(), so the
    // change of settings has to find it in the box again.
    practice.find<QPlainTextEdit>("textEdit")->setPlainText(QStringLiteral("月"));
    practice.chooseDeck(QStringLiteral("text"));
    QCOMPARE(practice.shown(), QStringLiteral("月"));
    practice.window().setSettings(CodeVersion::Cangjie5, CharacterSet::Big5);
    QCOMPARE(practice.shown(), QStringLiteral("月"));
    QVERIFY2(practice.find("notice")->text().isEmpty(),
             qPrintable(practice.find("notice")->text()));
}

// The window on a screen that holds it, after a hint and two letters typed, pixel for pixel
// against tests/gui/frames/practice@1x.png (PELVORO_WRITE_FRAMES=1 draws it anew).
void TestPractice::looksAsItDidOnALargeScreen()
{
    // A caret that blinks would be drawn or not by the time of the picture.
    const int flash = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    // The guard runs on every way out, including the early return and a QVERIFY that fails, so the
    // caret setting does not leak into later tests.
    const auto restore = qScopeGuard([flash] { QApplication::setCursorFlashTime(flash); });
    Practice practice;
    QVERIFY(practice.window().practiseText(QStringLiteral("倉日月")));
    practice.window().show();
    // The window has to be on the screen before it is typed into and grabbed, so that its layout
    // is settled.
    QVERIFY(QTest::qWaitForWindowExposed(&practice.window()));
    practice.type(QStringLiteral(" OI"));
    // One fixed pixel format, whatever format the grab came in.
    const QImage actual = practice.window().grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QString path = QStringLiteral(PELVORO_FRAMES_DIR "/practice@1x.png");
    // Being set is enough, even to an empty value. The picture is then written over the expected
    // one and the test ends without comparing anything.
    if (qEnvironmentVariableIsSet("PELVORO_WRITE_FRAMES")) {
        QVERIFY(actual.save(path));
        return;
    }
    const QImage expected(path);
    // A missing or unreadable picture loads as a null image, and is reported by its path here
    // instead of as a difference in pixels.
    QVERIFY2(!expected.isNull(), qPrintable(path));
    const pelvoro::test::ImageDifference d = pelvoro::test::CompareImages(expected, actual);
    // The picture that differs is kept in the temporary folder, where it can be laid beside the
    // expected one.
    if (!d.same())
        actual.save(QDir::temp().filePath(QStringLiteral("practice@1x.png")));
    QVERIFY2(d.same(), qPrintable(QStringLiteral("%1 (%2 x %3, expected %4 x %5)")
                                      .arg(d.describe())
                                      .arg(actual.width())
                                      .arg(actual.height())
                                      .arg(expected.width())
                                      .arg(expected.height())));
}

void TestPractice::eachStepIsToldAndReadAsShown_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("told");    // what the announcer last told
    QTest::addColumn<QString>("prompt");  // what the big character reads as
    QTest::addColumn<QString>("typed");   // the typed radicals
    QTest::addColumn<QString>("hint");    // the hint line
    QTest::addColumn<QString>("verdict"); // the verdict line
    QTest::addColumn<QString>("round");   // the round's figures, the start of them

    // The range, here the pasted text, is told once with the first prompt; the big character reads
    // as the prompt alone. Lines with nothing to show still read as their captions, never as an
    // empty name.
    QTest::newRow("the text started tells its first prompt") << ""
                                                             << "貼上的文字：打出「作」的倉頡碼"
                                                             << "打出「作」的倉頡碼"
                                                             << "已打的字根"
                                                             << "提示"
                                                             << "結果"
                                                             << "這一輪：答了 0 個";
    QTest::newRow("letters typed are told and read with their radicals") << "oh"
                                                                         << "OH：人竹"
                                                                         << "打出「作」的倉頡碼"
                                                                         << "OH：人竹"
                                                                         << "提示"
                                                                         << "結果"
                                                                         << "這一輪：答了 0 個";
    QTest::newRow("a hint is told and read") << " "
                                             << "提示：人 O…"
                                             << "打出「作」的倉頡碼"
                                             << "已打的字根"
                                             << "提示：人 O…"
                                             << "結果"
                                             << "這一輪：答了 0 個";
    // The call to press Enter belongs to the announcement and is not part of the verdict line. I,
    // the second letter of OIS, fits neither OHS nor OOS, and no right answer out of one gives 0%.
    QTest::newRow("a mistake is told and read until Enter")
        << "OIS\n"
        << "答錯：你打的 OIS，第 2 個字母起不對；正確的是 OHS 人竹尸，OOS 人人尸。按 Enter 繼續"
        << "打出「作」的倉頡碼"
        << "已打的字根"
        << "提示"
        << "答錯：你打的 OIS，第 2 個字母起不對；正確的是 OHS 人竹尸，OOS 人人尸"
        << "這一輪：答了 1 個，準確率 0%";
    // The second line feed moves on, and the verdict falls back to its caption. The round keeps
    // the one answer, as going on is not an answer itself.
    QTest::newRow("going on clears the stale verdict and tells the next prompt")
        << "OIS\n\n"
        << "打出「日」的倉頡碼"
        << "打出「日」的倉頡碼"
        << "已打的字根"
        << "提示"
        << "結果"
        << "這一輪：答了 1 個";
    // Verdict and next prompt are told in one announcement, so that neither cuts off the other.
    // The verdict on 作 stays readable although 日 is already being asked.
    QTest::newRow("a right answer is told with the next prompt and read while it shows")
        << "OHS\n"
        << "答對：作 OHS 人竹尸。打出「日」的倉頡碼"
        << "打出「日」的倉頡碼"
        << "已打的字根"
        << "提示"
        << "答對：作 OHS 人竹尸"
        << "這一輪：答了 1 個，準確率 100%";
}

void TestPractice::eachStepIsToldAndReadAsShown()
{
    QFETCH(QString, keys);
    QFETCH(QString, told);
    QFETCH(QString, prompt);
    QFETCH(QString, typed);
    QFETCH(QString, hint);
    QFETCH(QString, verdict);
    QFETCH(QString, round);

    Practice practice;
    QVERIFY(practice.window().practiseText(QStringLiteral("作日")));
    practice.type(keys);
    auto* announcer = practice.window().findChild<pelvoro::Announcer*>();
    QVERIFY(announcer);
    // The announcement may come after the keys have been handled, so it is waited for. The
    // accessible names that follow are expected to be up to date by then.
    QTRY_COMPARE(announcer->announced(), told);
    QCOMPARE(practice.find("charLabel")->accessibleName(), prompt);
    QCOMPARE(practice.find("typedRadicals")->accessibleName(), typed);
    QCOMPARE(practice.find("hintLabel")->accessibleName(), hint);
    QCOMPARE(practice.find("feedback")->accessibleName(), verdict);
    const QString figures = practice.find("roundLabel")->accessibleName();
    // The rows give just the beginning of the figures, so whatever comes after it is left open.
    QVERIFY2(figures.startsWith(round), qPrintable(figures));
    // The verdict is already the name of the label; a description as well would give a screen
    // reader more to read out.
    QVERIFY2(practice.find("feedback")->accessibleDescription().isEmpty(),
             qPrintable(practice.find("feedback")->accessibleDescription()));
}

void TestPractice::readAsAWindowWithTheCharacterToType()
{
    // Comes before the window is made and queried, because Qt keeps the interface it creates for
    // an object at the first query, and anything installed later would not reach that object.
    pelvoro::InstallAccessibility();
    Practice practice;
    QVERIFY(practice.window().practiseText(QStringLiteral("倉")));
    practice.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&practice.window()));
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&practice.window());
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Pelvoro 練習"));

    // The code box is labelled by the character to type.
    QAccessibleInterface* input = QAccessible::queryAccessibleInterface(practice.input());
    const auto labels = input->relations(QAccessible::Label);
    // Exactly one label: a second one, such as a fixed caption, would be read along with the
    // prompt.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("打出「倉」的倉頡碼"));

    // The range box has its choice as its value and as text, as a screen reader reads it.
    auto* box = practice.find<QComboBox>("deckBox");
    QAccessibleInterface* range = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(range->role(), QAccessible::ComboBox);
    QCOMPARE(range->text(QAccessible::Value), QStringLiteral("貼上的文字"));
    QAccessibleTextInterface* text = range->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("貼上的文字"));
    box->setCurrentIndex(0);
    // The interface was fetched before the choice changed and has to give the new one, so it must
    // read from the box and not from a stored text. An end of -1 has to stand for the whole text,
    // as characterCount() does above.
    QCOMPARE(text->text(0, -1), box->currentText());
    QVERIFY2(box->currentText().startsWith(QStringLiteral("小一")), qPrintable(box->currentText()));
    // The choice is told with the new prompt.
    auto* announcer = practice.window().findChild<pelvoro::Announcer*>();
    QTRY_VERIFY2(announcer->announced().startsWith(box->currentText() + QStringLiteral("：打出「")),
                 qPrintable(announcer->announced()));

    // The passage window has to be a top-level window to a screen reader too, although it is
    // opened from the practice window.
    pelvoro::PassageWindow* passage = practice.window().openPassage();
    QVERIFY(passage);
    QAccessibleInterface* passageWindow = QAccessible::queryAccessibleInterface(passage);
    QCOMPARE(passageWindow->role(), QAccessible::Window);
    passage->close();
}

void TestPractice::worksheetControlsAreNamedAndReachable()
{
    Practice practice;
    QVERIFY(practice.window().practiseText(QStringLiteral("倉日")));
    pelvoro::WorksheetDialog dialog(practice.window().worksheet(), &practice.window());
    dialog.show();
    // The window has to be active, not just exposed, because QApplication::focusWidget() gives
    // null while no window of the program is active.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QStringList reached;
    // Four Tabs for four controls: if one were met twice, another would be missing from the list.
    // The names are sorted before the comparison, so the order of the Tabs is left open.
    for (int k = 0; k < 4; ++k) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(!QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name).isEmpty(),
                 qPrintable(focus->objectName()));
        reached << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    reached.sort();
    QCOMPARE(reached,
             (QStringList{"worksheetClose", "worksheetHints", "worksheetPrint", "worksheetSave"}));
}

void TestPractice::controlsAreNamed()
{
    Practice practice;
    for (QWidget* w : practice.window().findChildren<QWidget*>()) {
        // What remains are the widgets that can take the focus and the labels, which a screen
        // reader may visit even though they take no focus.
        if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QLabel*>(w))
            continue;
        if (qobject_cast<QLabel*>(w) && w->objectName().isEmpty())
            continue; // the captions of controls, read with them as their buddies
        // Widgets that Qt makes for its own use inside a control have names beginning with qt_,
        // and the control around them carries the name.
        if (w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QVERIFY2(!w->accessibleName().isEmpty(),
                 qPrintable(w->metaObject()->className() + QStringLiteral(" ") + w->objectName()));
    }
}

void TestPractice::tabGoesThroughTheControls_data()
{
    QTest::addColumn<bool>("afterMistake"); // 下一個 takes the focus only after a mistake
    QTest::addColumn<QStringList>("focus"); // the focused control after each Tab

    // The list ends with practiceInput, where the test starts, so it describes one full turn:
    // seven Tabs here and eight once 下一個 is enabled.
    QTest::newRow("while a character is asked, 下一個 is passed over")
        << false << QStringList{"hintButton",    "deckBox",         "textEdit",     "textButton",
                                "passageButton", "worksheetButton", "practiceInput"};
    QTest::newRow("after a mistake, 下一個 comes after 提示")
        << true << QStringList{"hintButton", "nextButton",    "deckBox",         "textEdit",
                               "textButton", "passageButton", "worksheetButton", "practiceInput"};
}

void TestPractice::tabGoesThroughTheControls()
{
    QFETCH(bool, afterMistake);
    QFETCH(QStringList, focus);

    Practice practice;
    practice.window().show();
    QVERIFY(QTest::qWaitForWindowActive(&practice.window()));
    QVERIFY(practice.window().practiseText(QStringLiteral("日月")));
    // Starting a text puts the focus in the code line, and the lists in the rows count from there.
    QCOMPARE(QApplication::focusWidget(), practice.input());
    // B is wrong for 日, which leaves the window waiting for Enter with 下一個 enabled.
    if (afterMistake)
        practice.type(QStringLiteral("B\n"));
    for (const QString& name : focus) {
        // One of the stops is the text box. A plain text edit takes Tab as a character unless told
        // otherwise, so this also proves that the focus can leave it by keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

void TestPractice::escapeCloses()
{
    Practice practice;
    practice.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&practice.window()));
    QTest::keyClick(practice.input(), Qt::Key_Escape);
    QVERIFY(!practice.window().isVisible());
}

void TestPractice::withoutTheDetailsFileItsFailureIsSaid()
{
    // The last argument makes a practice without details. The window still opens, and has to say
    // why there is nothing to ask.
    Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, {}, 7, false);
    const QString failure =
        QStringLiteral("無法讀取字檔 /nowhere/characters.tsv：The specified file was not found；"
                       "沒有字可以練習。");
    QCOMPARE(practice.find("notice")->text(), failure);
    // The dash takes the place of a character, so the prompt is not left blank.
    QCOMPARE(practice.shown(), QStringLiteral("—"));
    practice.chooseDeck(QStringLiteral("text"));
    QVERIFY(!practice.window().practiseText(QStringLiteral("日")));
    practice.chooseDeck(QStringLiteral("review"));
    // Without the details the review has nothing to ask either, yet the notice must go on naming
    // the unreadable file as the cause.
    QCOMPARE(practice.find("notice")->text(), failure);
}

void TestPractice::openedFromAnOwnerOnce()
{
    // The details carry a pointer to this table. It is declared before the owner, so it is
    // destroyed after it and outlives the windows the owner holds.
    const pelvoro::DetailsTable table = pelvoro::ParseDetails(pelvoro::test::PracticeDetails());
    const pelvoro::DetailsForPractice details{&table, {}, {}};
    QWidget owner;
    pelvoro::PracticeWindow* first =
        pelvoro::OpenPractice(&owner, CodeVersion::Cangjie3, CharacterSet::Big5, details);
    QVERIFY(first->isVisible());
    QVERIFY(first->isWindow());
    // The second opening asks for other settings on purpose: the window that is already there has
    // to come back with the new settings taken over, not a second window beside it.
    pelvoro::PracticeWindow* again =
        pelvoro::OpenPractice(&owner, CodeVersion::Cangjie5, CharacterSet::Hkscs, details);
    QCOMPARE(again, first);
    QCOMPARE(first->codeVersion(), CodeVersion::Cangjie5);
    QCOMPARE(first->characterSet(), CharacterSet::Hkscs);
    // Its progress goes to the user's data folder.
    QVERIFY(first->practiseText(QStringLiteral("日")));
    QTest::keyClicks(first->findChild<QLineEdit*>(QStringLiteral("practiceInput")),
                     QStringLiteral("A"));
    // A is a single letter, so it needs Return to be submitted; before that there is no answer to
    // save.
    QTest::keyClick(first->findChild<QLineEdit*>(QStringLiteral("practiceInput")), Qt::Key_Return);
    // Saving may still be under way when the key has been handled, so the file is looked for after
    // the wait.
    first->waitForSaves();
    QVERIFY(QFile::exists(dataHome_.filePath(QStringLiteral("Pelvoro/practice.txt"))));
}

void TestPractice::openedFromTheMainWindowWithItsDetails_data()
{
    QTest::addColumn<bool>("details"); // whether the main window's folder has characters.tsv
    QTest::newRow("with the details file, its characters are practised") << true;
    QTest::newRow("without it, the main window's failure is said") << false;
}

void TestPractice::openedFromTheMainWindowWithItsDetails()
{
    QFETCH(bool, details);
    pelvoro::test::TempDir folder;
    // The code table is written in both rows, so that characters.tsv is the one thing that differs
    // between them.
    folder.Write(pelvoro::DefaultTableName, pelvoro::test::SmallTable());
    if (details)
        folder.Write("characters.tsv", pelvoro::test::PracticeDetails());
    pelvoro::test::Windows windows(QString::fromStdString(folder.Path().string()),
                                   folder.Path().string());
    // Calls the handler of the button directly, so the main window need not be shown or clicked.
    windows.Main().btnPracticeClick();
    auto* practice = windows.Main().findChild<pelvoro::PracticeWindow*>();
    QVERIFY(practice);
    // Read before a text is started, so it is the notice from the opening of the window.
    const QString notice = practice->findChild<QLabel*>(QStringLiteral("notice"))->text();
    // Whether the text can be started has to match whether the details were there: true with
    // characters.tsv, false without it.
    QCOMPARE(practice->practiseText(QStringLiteral("倉")), details);
    if (details) {
        QCOMPARE(practice->current(), U'倉');
        QVERIFY2(notice.isEmpty(), qPrintable(notice));
    } else {
        const QString path = QString::fromStdString((folder.Path() / "characters.tsv").string());
        // The match ends at the colon. The reason that follows comes from the attempt to read the
        // file and is left open.
        QVERIFY2(notice.startsWith(QStringLiteral("無法讀取字檔 %1：").arg(path)),
                 qPrintable(notice));
    }
    practice->close();
}

// Makes a main() that runs the slots under a QApplication. The moc output is included below
// because the class is declared in this source file.
QTEST_MAIN(TestPractice)
#include "practice_test.moc"
