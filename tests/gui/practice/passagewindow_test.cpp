// SPDX-License-Identifier: MIT
#include "core/practice/progressfile.h"
#include "gui/accessibility/announcer.h"
#include "gui/practice/passagewindow.h"
#include "gui/practice/practicewindow.h"
#include "gui/practice/worksheetdialog.h"
#include "gui/widgets/fonts.h"
#include "support/detailsfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <span>

namespace pelvoro
{

// 日 and 曰 share A, 己 and 已 share SU, the first of each first in the file; 倉 stands alone;
// 嘅 is a Hong Kong character.
const std::string PassageDetails =
    test::Header + "日\tU+65E5\tA4E9\t0\tA\tA\t4\t\t\t\t1\n" +
    "曰\tU+66F0\tA4EA\t0\tA\tA\t4\t\t\t\t\n" + "己\tU+5DF1\tA477\t0\tSU\tSU\t3\t\t\t\t1\n" +
    "已\tU+5DF2\tA478\t0\tSU\tSU\t3\t\t\t\t\n" + test::Cang + "\n" + test::Ge + "\n";

// Opens a passage window from a practice window, types into it with simulated keys and checks what
// it shows, tells and saves. Around the tests, init() makes a temporary folder and a practice
// window with a fixed seed that keeps its progress there, and cleanup() takes both away again.
// open() goes the user's way, from the text box through the range box to the button, and hands
// back the passage window for keys() to type into. Results are read from the session and from
// labels found by object name, so renaming a widget breaks these tests.
class TestPassageWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aTextTypedAsTheInputMethodTakesIt();
    void escapeEndsItAndThenCloses();
    void textsWithNothingToTypeSaySo_data();
    void textsWithNothingToTypeSaySo();
    void aLevelGivesAShuffledPassage();
    void aWorksheetOfTheTextIsSaved();

private:
    PassageWindow* open(const QString& text);
    // Keys into the passage's line: letters and digits as they are, " " the blank.
    void keys(PassageWindow* passage, const QString& typed);
    QString text(PassageWindow* passage, const char* name)
    {
        return passage->findChild<QLabel*>(QLatin1String(name))->text();
    }

    // The practice options hold a pointer to this table, so it is filled once in initTestCase()
    // and has to stay in place while a window is open.
    DetailsTable details_;
    // Declared before practice_, so that even without cleanup() the window would be destroyed
    // before the folder it saves to.
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<PracticeWindow> practice_;
};

void TestPassageWindow::initTestCase()
{
    InstallFontSubstitutes();
    details_ = ParseDetails(PassageDetails);
}

void TestPassageWindow::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    PracticeOptions options;
    options.details = {&details_, {}, {}};
    options.progressFolder = folder_->path();
    options.seed = 3;
    practice_ = std::make_unique<PracticeWindow>(options);
    practice_->show();
}

void TestPassageWindow::cleanup()
{
    // The window goes first, because its progress is written to the folder that the next line
    // deletes.
    practice_.reset();
    folder_.reset();
}

PassageWindow* TestPassageWindow::open(const QString& text)
{
    // The text is set before the range is chosen, so that choosing "text" finds it in the box.
    practice_->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"))->setPlainText(text);
    auto* decks = practice_->findChild<QComboBox*>(QStringLiteral("deckBox"));
    decks->setCurrentIndex(decks->findData(QStringLiteral("text")));
    practice_->findChild<QPushButton*>(QStringLiteral("passageButton"))->click();
    auto* passage = practice_->findChild<PassageWindow*>();
    // The result is null both when the click opened no passage window and when the window was not
    // exposed in time.
    if (passage && !QTest::qWaitForWindowExposed(passage))
        return nullptr;
    return passage;
}

void TestPassageWindow::keys(PassageWindow* passage, const QString& typed)
{
    QWidget* line = passage->findChild<QWidget*>(QStringLiteral("passageLine"));
    // A QVERIFY that fails here returns from keys() alone; the calling test runs on with the
    // failure recorded. The second condition accepts a line that has the focus within its window
    // while the window itself is not active.
    QVERIFY(line->hasFocus() || passage->focusWidget() == line);
    for (const QChar c : typed) {
        if (c == QLatin1Char(' '))
            QTest::keyClick(line, Qt::Key_Space);
        else
            QTest::keyClicks(line, QString(c));
    }
}

void TestPassageWindow::aTextTypedAsTheInputMethodTakesIt()
{
    PassageWindow* passage = open(QStringLiteral("曰日，已己倉"));
    QVERIFY(passage);
    // Six characters less the comma, which is passed over and counted in Skipped below.
    QCOMPARE(passage->session().ToType(), 5u);
    keys(passage, QStringLiteral("a"));
    // 日 comes before 曰 although the passage asks for 曰: candidates follow the order of the
    // details, not that of the text.
    QCOMPARE(text(passage, "passageCandidates"), QStringLiteral("1 日　2 曰"));
    QCOMPARE(text(passage, "passageCode"), QStringLiteral("A　日"));
    keys(passage, QStringLiteral("2"));       // 曰, the second on A
    keys(passage, QStringLiteral("a "));      // 日 by the blank
    keys(passage, QStringLiteral("su "));     // 己 where 已 was to come: wrong, and on it goes
    keys(passage, QStringLiteral("su "));     // 己
    // The blank after OIA commits nothing and leaves the letters standing, so the r that follows
    // completes OIAR and the last blank commits 倉.
    keys(passage, QStringLiteral("oiaz r ")); // z is no code letter, OIA no code; 倉
    const PassageSession& s = passage->session();
    QVERIFY(s.Done());
    const PassageFigures f = s.Figures();
    // Five commits: 曰, 日, 己 and 倉 were right, and the 己 typed for 已 was wrong.
    QCOMPARE(f.Typed, 5);
    QCOMPARE(f.Right, 4);
    QCOMPARE(f.Wrong, 1);
    QCOMPARE(f.Skipped, 1);
    const QString results = text(passage, "passageResults");
    QVERIFY2(results.contains(QStringLiteral("打錯的字：已（打成己，SU）")), qPrintable(results));
    QVERIFY2(results.startsWith(QStringLiteral("打完了")), qPrintable(results));
    auto* announcer = passage->findChild<Announcer*>();
    // Told as one utterance.
    QTRY_COMPARE(announcer->announced(),
                 QString(results).replace(QLatin1Char('\n'), QLatin1Char(' ')));

    // Each commit feeds its character's box and the passage is one round of its own.
    practice_->waitForSaves();
    QFile file(QDir(folder_->path()).filePath(QStringLiteral("practice.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const ProgressState saved = ParseProgress(file.readAll().toStdString());
    QCOMPARE(saved.Rounds.size(), std::size_t{1});
    const RoundRecord& round = saved.Rounds.front();
    QCOMPARE(QString::fromStdString(round.Deck), QStringLiteral("passage"));
    QCOMPARE(round.Answers, 5);
    QCOMPARE(round.Right, 4);
    const auto& chars = saved.Cangjie3.Chars;
    QCOMPARE(chars.at(U'曰').Right, 1);
    // The miss is booked on 已, the character asked for, not on 己, which was typed in its place. 己
    // keeps the right answer from its own turn.
    QCOMPARE(chars.at(U'已').Missed, 1);
    QCOMPARE(chars.at(U'己').Right, 1);
    QCOMPARE(chars.at(U'倉').Right, 1);
    QCOMPARE(saved.Cangjie3.Prompts, 5);
    // The practice window's figures leave passages out: its round before is none.
    QVERIFY(!practice_->session().Figures().Previous);
}

void TestPassageWindow::escapeEndsItAndThenCloses()
{
    PassageWindow* passage = open(QStringLiteral("倉日已"));
    keys(passage, QStringLiteral("oiar "));
    // One of three characters has been typed, so Escape breaks the passage off: the session is
    // done with Typed at 1, and the results open with other words than those of a finished
    // passage.
    QTest::keyClick(passage->findChild<QWidget*>(QStringLiteral("passageLine")), Qt::Key_Escape);
    QVERIFY(passage->session().Done());
    QVERIFY(text(passage, "passageResults").startsWith(QStringLiteral("中途結束")));
    QCOMPARE(passage->session().Figures().Typed, 1);
    // A QPointer turns null when its object is destroyed, so the wait below shows that the second
    // Escape deletes the window and does not merely hide it. That key goes to whichever widget has
    // the focus by then.
    QPointer<PassageWindow> alive(passage);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!alive);
    QVERIFY(practice_->isVisible());
}

void TestPassageWindow::textsWithNothingToTypeSaySo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    QTest::newRow("only punctuation")
        << QStringLiteral("，。！？") << QStringLiteral("沒有可以打的字");
    QTest::newRow("no Chinese at all")
        << QStringLiteral("hello") << QStringLiteral("沒有可以打的字");
    // 倉 is left to type here, so the session starts unfinished and the test has to end it with
    // Escape to get its results.
    QTest::newRow("a Hong Kong character with 香港字 off is named")
        << QStringLiteral("嘅倉") << QStringLiteral("略過的香港字（勾選「香港字」即可打）：嘅");
}

void TestPassageWindow::textsWithNothingToTypeSaySo()
{
    QFETCH(QString, text);
    QFETCH(QString, said);
    PassageWindow* passage = open(text);
    QVERIFY(passage);
    if (!passage->session().Done())
        QTest::keyClick(passage->findChild<QWidget*>(QStringLiteral("passageLine")),
                        Qt::Key_Escape);
    const QString shown = passage->findChild<Announcer*>()->announced() + QLatin1Char('\n') +
                          this->text(passage, "passageResults");
    // Either the announcer or the results label may carry the words, and the wait allows for an
    // announcement that comes later. The this-> is needed because the fetched text hides the
    // member function of the same name.
    QTRY_VERIFY2(passage->findChild<Announcer*>()->announced().contains(said) ||
                     this->text(passage, "passageResults").contains(said),
                 qPrintable(shown));
}

void TestPassageWindow::aLevelGivesAShuffledPassage()
{
    auto* decks = practice_->findChild<QComboBox*>(QStringLiteral("deckBox"));
    decks->setCurrentIndex(0);
    practice_->findChild<QPushButton*>(QStringLiteral("passageButton"))->click();
    auto* passage = practice_->findChild<PassageWindow*>();
    QVERIFY(passage);
    const std::span<const char32_t> level = practice_->session().DeckCharacters();
    // A level shorter than PassageLength gives a passage of its full size, and a longer one is cut
    // to that length.
    QCOMPARE(passage->session().ToType(), std::min(level.size(), PracticeWindow::PassageLength));
    for (const PassageChar& c : passage->session().Chars())
        QVERIFY(std::find(level.begin(), level.end(), c.CodePoint) != level.end());
}

void TestPassageWindow::aWorksheetOfTheTextIsSaved()
{
    practice_->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"))
        ->setPlainText(QStringLiteral("倉，日嘅"));
    auto* decks = practice_->findChild<QComboBox*>(QStringLiteral("deckBox"));
    decks->setCurrentIndex(decks->findData(QStringLiteral("text")));
    WorksheetDialog dialog(practice_->worksheet(), practice_.get());
    // 倉 and 日 get a place on the sheet. The comma and 嘅 do not, and the summary has to name 嘅 with
    // its reason.
    QCOMPARE(dialog.sheet().Items.size(), std::size_t{2});
    const QString summary = dialog.findChild<QLabel*>(QStringLiteral("worksheetSummary"))->text();
    QVERIFY2(summary.contains(QStringLiteral("「嘅」（香港字")), qPrintable(summary));
    const QString path = QDir(folder_->path()).filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(dialog.savePdf(path));
    // A loose lower bound that tells a written document from an empty file without fixing its
    // exact size.
    QVERIFY(QFileInfo(path).size() > 1000);
    QVERIFY(dialog.outcome().contains(path));
    // A folder in the file's place: said, and nothing of practice lost.
    QVERIFY(!dialog.savePdf(folder_->path()));
    QVERIFY(dialog.outcome().startsWith(QStringLiteral("無法儲存")));
}

} // namespace pelvoro

// Supplies main() with a QApplication. The moc include has to follow, since the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(pelvoro::TestPassageWindow)
#include "passagewindow_test.moc"
