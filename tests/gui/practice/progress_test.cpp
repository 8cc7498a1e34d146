// SPDX-License-Identifier: MIT
#include "core/practice/progressfile.h"
#include "core/practice/progressstore.h"
#include "gui/practice/practicewindow.h"
#include "gui/practice/progresschart.h"
#include "gui/practicefixture.h"
#include "support/child.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <memory>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using pelvoro::CharacterSet;
using pelvoro::CodeVersion;
using pelvoro::ProgressState;
using pelvoro::test::Practice;

namespace
{

// The progress file in folder, parsed; a failure to parse fails the test.
ProgressState Saved(const QString& folder)
{
    // The view only borrows the bytes, so they stay in a named local until the parser has
    // returned.
    const QByteArray bytes =
        pelvoro::test::ReadFile(QDir(folder).filePath(QStringLiteral("practice.txt")));
    return pelvoro::ParseProgress(std::string_view(bytes.constData(), bytes.size()));
}

// A history of three rounds (one without answers) and the character counts behind them.
QByteArray History()
{
    // The numbers are chosen for the tests below. r1 has 15 right of 20 in 60,000 ms, which is 75
    // % and 20 a minute; r2 has 10 of 10 in 20,000 ms, which is 100 % and 30 a minute. r3 has no
    // answers, so anything that divides by answers or time has to leave it out.
    return "pelvoro-practice 1\n"
           "prompts 30\n"
           "char U+65E5 2 40 5 1 0 1766300000000\n"
           "char U+6708 0 33 0 4 1 1766300100000\n"
           "round r1 1766300000000 60000 20 15 2 3 big5 grade1 HQ:2,AB:1\n"
           "round r2 1766300100000 20000 10 10 0 3 big5 grade1 AB:3,OC:2\n"
           "round r3 1766300200000 0 0 0 0 3 big5 grade1 -\n";
}

// A state large enough that a save takes a while: 10,000 rounds.
ProgressState BigState()
{
    ProgressState big;
    for (int k = 0; k < 10000; ++k) {
        pelvoro::RoundRecord r;
        // Ids run from r0 to r9999 without a repeat and the start times rise with them.
        // SaveForever and the kill test reuse r0 for their answers and count on it being in the
        // file already.
        r.Id = "r" + std::to_string(k);
        r.Started = 1766300000000 + k;
        r.Answers = 20;
        r.Deck = "grade1";
        big.Rounds.push_back(r);
    }
    return big;
}

// The child of the kill test, a process of its own: answers again and again into the big
// state in folder, a save after each, telling each finished save with a byte on its standard
// output, until it is killed.
int SaveForever(const char* folder)
{
    pelvoro::ProgressStore store(folder);
    store.Load();
    // Every answer carries round r0, which the file already holds, so the number of rounds stays
    // at 10,000 however many answers are saved. The parent checks just that.
    const pelvoro::RoundRecord round = BigState().Rounds.front();
    for (std::uint64_t n = 1;; ++n) {
        store.Add({n, CodeVersion::Cangjie3, U'倉', pelvoro::Outcome::Right, 1766300000000, round});
        // The byte goes out only after a save that covers answer n. The parent can therefore take
        // k bytes to mean at least k answers in the file, whatever moment the kill comes at.
        if (store.Save().SavedThrough == n)
            pelvoro::test::WriteAll(1, "s");
    }
}

} // namespace

// The slots share no members: each builds its own windows and folder, so they can run singly or in
// another order. Most write a progress file or type answers, then read practice.txt back from
// disk, which checks what was really saved and not just what the window holds. The kill test also
// needs the main below, because it starts this same program as its child.
class TestProgress : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots. From here on, QStandardPaths gives its test
    // locations, so a default path doesn't lead to the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void savedAndReloaded();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void unwritableFolderLetsPracticeGoOn();
    void twoWindowsLoseNoUpdate();
    void killDuringSaveLeavesTheLastGoodFile();
    void closingSavesEveryAnswer();
    void statisticsFromAHistory();
    void chartFromAHistory();
    void reviewTakesTheMostMissed();
};

void TestProgress::savedAndReloaded()
{
    Practice first;
    QVERIFY(first.window().practiseText(QStringLiteral("日月")));
    first.type(QStringLiteral("A\nA\n"));
    // The file is read as soon as type returns, so the test relies on the save being finished by
    // then.
    const ProgressState saved = Saved(first.folder());
    QCOMPARE(saved.Cangjie3.Chars.at(U'日').Right, 1);
    // A is the code of 日 but 月 is B, so the second A is a miss. Both answers belong to one round.
    QCOMPARE(saved.Cangjie3.Chars.at(U'月').Missed, 1);
    QCOMPARE(saved.Rounds.size(), std::size_t{1});
    QCOMPARE(saved.Rounds[0].Answers, 2);

    Practice second(CodeVersion::Cangjie3, CharacterSet::Big5, first.folder());
    const ProgressState& reloaded = second.window().progress();
    // Comparing the formatted text covers everything the file can hold in one check, without a
    // comparison for each field.
    QCOMPARE(pelvoro::FormatProgress(reloaded), pelvoro::FormatProgress(saved));
    QVERIFY(second.find("notice")->text().isEmpty());
}

void TestProgress::damagedFileIsSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("another program's file") << QByteArray("[General]\nx=1\n");
    QTest::newRow("a newer version") << QByteArray("pelvoro-practice 3\nprompts 3 0\n");
    // The header and the prompts line are good here and only the last line stops halfway. The test
    // still expects no characters at all, so a file is taken whole or set aside whole.
    QTest::newRow("a file cut off in a line")
        << QByteArray("pelvoro-practice 1\nprompts 3\nchar U+65");
    // The length is given because the first byte is zero; without it the array would end there and
    // be empty. Three escaped bytes and seven letters make 10.
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\x01pelvoro", 10);
}

void TestProgress::damagedFileIsSetAside()
{
    QFETCH(QByteArray, bytes);
    pelvoro::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    pelvoro::test::WriteFile(QDir(folder).filePath(QStringLiteral("practice.txt")), bytes);

    Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, folder);
    const QString notice = practice.find("notice")->text();
    QVERIFY2(notice.contains(QStringLiteral("已損壞")), qPrintable(notice));
    const QStringList aside =
        QDir(folder).entryList({QStringLiteral("practice.txt.damaged-*")}, QDir::Files);
    // A failed QCOMPARE returns from the test, so aside[0] below is only reached when there is one
    // entry.
    QCOMPARE(aside.size(), 1);
    QVERIFY2(notice.contains(aside[0]), qPrintable(notice));
    // Setting aside must keep the bytes exactly, so that nothing the user had is lost.
    QCOMPARE(pelvoro::test::ReadFile(QDir(folder).filePath(aside[0])), bytes);
    QVERIFY(practice.window().progress().Cangjie3.Chars.empty());

    QVERIFY(practice.window().practiseText(QStringLiteral("日")));
    practice.type(QStringLiteral("A\n"));
    QCOMPARE(Saved(folder).Cangjie3.Chars.at(U'日').Right, 1);
    // The notice outlasts a good save, since it names the file set aside and that still holds.
    QCOMPARE(practice.find("notice")->text(), notice);
}

void TestProgress::unwritableFolderLetsPracticeGoOn()
{
    // A folder under a regular file can be made by nobody, root included.
    pelvoro::test::TempDir dir;
    const QString blocker = QString::fromStdString((dir.Path() / "blocker").string());
    pelvoro::test::WriteFile(blocker, "a file, not a folder\n");
    const QString folder = blocker + QStringLiteral("/Pelvoro");

    Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, folder);
    QVERIFY(practice.window().practiseText(QStringLiteral("日月明")));
    practice.type(QStringLiteral("A\n"));
    const QString notice = practice.find("notice")->text();
    QVERIFY2(notice.contains(QStringLiteral("無法在")) && notice.contains(folder),
             qPrintable(notice));
    // The label is emptied by hand so that a second telling of the same failure would show up in
    // it.
    practice.find("notice")->clear();
    practice.type(QStringLiteral("B\nAB\n"));
    QVERIFY2(practice.find("notice")->text().isEmpty(), "the failure is told once");
    QCOMPARE(practice.shown(), QStringLiteral("日"));
    // None of the three answers has reached the disk, yet all are counted in memory, and the text
    // has come round to its first character again.
    QCOMPARE(practice.window().progress().Cangjie3.Prompts, 3);

    // Once the folder can be made, the next save keeps every answer.
    QVERIFY(QFile::remove(blocker));
    // This is the fourth answer and the second right one for 日. The save it sets off must also
    // carry the three that failed before, hence 4 prompts and 2 right for 日.
    practice.type(QStringLiteral("A\n"));
    const ProgressState saved = Saved(folder);
    QCOMPARE(saved.Cangjie3.Prompts, 4);
    QCOMPARE(saved.Cangjie3.Chars.at(U'日').Right, 2);
    QCOMPARE(saved.Cangjie3.Chars.at(U'月').Right, 1);
    QCOMPARE(saved.Cangjie3.Chars.at(U'明').Right, 1);
}

void TestProgress::twoWindowsLoseNoUpdate()
{
    Practice one;
    // The second window opens before either has saved, so it can learn of the first one's answers
    // only by merging them in when it saves.
    Practice two(CodeVersion::Cangjie3, CharacterSet::Big5, one.folder());
    QVERIFY(one.window().practiseText(QStringLiteral("日月")));
    QVERIFY(two.window().practiseText(QStringLiteral("我日")));
    // The order of these four answers matters: each window's second save finds an answer in the
    // file that it didn't write itself, and must keep it.
    one.type(QStringLiteral("A\n"));   // 日 right in the first
    two.type(QStringLiteral("HQI\n")); // 我 right in the second
    one.type(QStringLiteral("B\n"));   // 月 right
    QTest::qWait(2);                   // the second's answer to 日 is the later one
    two.type(QStringLiteral("B\n"));   // 日 wrong in the second

    const ProgressState saved = Saved(one.folder());
    QCOMPARE(saved.Cangjie3.Chars.at(U'我').Right, 1);
    QCOMPARE(saved.Cangjie3.Chars.at(U'月').Right, 1);
    // The second window answered 日 after it had merged in the first one's answer.
    QCOMPARE(saved.Cangjie3.Chars.at(U'日').Right, 1);
    QCOMPARE(saved.Cangjie3.Chars.at(U'日').Missed, 1);
    QCOMPARE(saved.Cangjie3.Chars.at(U'日').Box, 0);
    QCOMPARE(saved.Rounds.size(), std::size_t{2});
    // Each window gave two answers in a round of its own. The sum is checked because the order of
    // the two rounds in the file isn't what this test is about.
    QCOMPARE(saved.Rounds[0].Answers + saved.Rounds[1].Answers, 4);
    // Each window now holds what the other saved.
    QCOMPARE(two.window().progress().Cangjie3.Chars.count(U'月'), std::size_t{1});
}

void TestProgress::killDuringSaveLeavesTheLastGoodFile()
{
    pelvoro::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    const std::size_t rounds = BigState().Rounds.size();
    pelvoro::test::WriteFile(QDir(folder).filePath(QStringLiteral("practice.txt")),
                             QByteArray::fromStdString(pelvoro::FormatProgress(BigState())));
    // The child is this same program, started with the option that main looks for.
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    // Each case lets the child finish a different number of saves before the kill.
    for (const int finished : {1, 3, 6}) {
        // The lambda runs in the child. It puts the write end of the pipe in place of standard
        // output, where SaveForever writes its bytes, and then replaces the process.
        const auto child = pelvoro::test::Spawn<1>([&](const std::array<int, 1>& write) {
            ::dup2(write[0], 1);
            pelvoro::test::ExecProgram(self, {"--save-forever", folder.toStdString()}, {});
        });
        int told = 0;
        char c;
        // If the child dies early, read returns 0 at the end of the pipe and the loop stops; the
        // comparison of told with finished then fails the test.
        while (told < finished && ::read(child.read[0], &c, 1) == 1)
            ++told;
        ::kill(child.pid, SIGKILL);
        int status = 0;
        // The child is waited for before the file is read, so nothing can still be writing to it.
        pelvoro::test::WaitForChild(child.pid, status);
        ::close(child.read[0]);
        QCOMPARE(told, finished);
        const ProgressState saved = Saved(folder);
        // This is a lower bound: the child may finish another save before the kill lands, and the
        // later cases start from the file the earlier ones left.
        QVERIFY2(saved.Cangjie3.Prompts >= finished,
                 qPrintable(QString::number(saved.Cangjie3.Prompts)));
        QCOMPARE(saved.Rounds.size(), rounds);
    }
    // The dead child's lock does not stop the next save.
    pelvoro::ProgressStore store(folder.toStdString());
    store.Load();
    // Answers are numbered afresh in each store, so this one is 1 again although the child used
    // that number too.
    store.Add({1, CodeVersion::Cangjie3, U'倉', pelvoro::Outcome::Right, 1, BigState().Rounds[0]});
    QCOMPARE(store.Save().SavedThrough, std::uint64_t{1});
}

void TestProgress::closingSavesEveryAnswer()
{
    Practice practice;
    QVERIFY(practice.window().practiseText(QStringLiteral("日月明我人")));
    // Another window holds the lock while these are answered, so that they wait to be saved.
    QDir().mkpath(practice.folder());
    const QByteArray lock =
        QFile::encodeName(practice.folder() + QStringLiteral("/practice.txt.lock"));
    const int held = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(held >= 0);
    // A flock belongs to the open file description and not to the process, so this descriptor can
    // shut out the window even though both are in one process.
    QCOMPARE(::flock(held, LOCK_EX), 0);
    // These are the right codes of the five characters in order. They are typed while the lock is
    // held, which is let go just before the window closes, so the close has answers left to write.
    practice.typeOnly(QStringLiteral("A\nB\nAB\nHQI\nO\n"));
    ::close(held);
    practice.window().close();
    const ProgressState saved = Saved(practice.folder());
    QCOMPARE(saved.Cangjie3.Prompts, 5);
    for (const char32_t c : std::u32string(U"日月明我人"))
        QCOMPARE(saved.Cangjie3.Chars.at(c).Right, 1);
}

void TestProgress::statisticsFromAHistory()
{
    pelvoro::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    pelvoro::test::WriteFile(QDir(folder).filePath(QStringLiteral("practice.txt")), History());
    Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, folder);
    // The confusions are added up over the rounds: AB is 1 in r1 and 3 in r2, which makes 4. HQ
    // and OC have 2 each, and the text puts HQ first.
    const QString confused = practice.find("confusedLabel")->text();
    QVERIFY2(confused.contains(QStringLiteral("A 日 打成 B 月（4 次）、H 竹 打成 Q 手（2 次）、"
                                              "O 人 打成 C 金（2 次）")),
             qPrintable(confused));
    const QString rounds = practice.find("roundLabel")->text();
    // The last round shown is r2, since r3 is later but has no answers. Its 10 answers in 20
    // seconds make 30.0 a minute.
    QVERIFY2(rounds.contains(QStringLiteral("上一輪：答了 10 個，準確率 100%，每分鐘 30.0 字")),
             qPrintable(rounds));
    QVERIFY2(rounds.contains(QStringLiteral("這一輪：答了 0 個")), qPrintable(rounds));
}

void TestProgress::chartFromAHistory()
{
    pelvoro::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    pelvoro::test::WriteFile(QDir(folder).filePath(QStringLiteral("practice.txt")), History());
    Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, folder);
    auto* chart = practice.find<pelvoro::ProgressChart>("progressChart");
    // The chart is sized by hand because the positions below depend on its size.
    chart->resize(chart->sizeHint());
    // The round without answers is left out: two points, 75 % and 100 %, and two bars, 20 and
    // 30 a minute, the faster one full height.
    const QList<QPointF> points = chart->accuracyPoints();
    const QList<QPointF> tops = chart->speedTops();
    QCOMPARE(points.size(), 2);
    QCOMPARE(tops.size(), 2);
    QCOMPARE(chart->fastest(), 30.0);
    // 75 % lies a quarter of the plot's height below 100 %.
    const double height = (points[0].y() - points[1].y()) * 4;
    const double bottom = points[1].y() + height;
    QVERIFY(height > 50);
    QCOMPARE(tops[1].y(), points[1].y()); // 30 a minute reaches the top as 100 % does
    // The bar for 20 a minute is 20/30, or two thirds, of the full height. Both sides are rounded
    // to whole pixels to absorb floating-point differences.
    QCOMPARE(qRound(tops[0].y()), qRound(bottom - height * 2 / 3));
    QVERIFY(points[0].x() < points[1].x());

    const QImage image = chart->grab().toImage();
    for (const QPointF& p : points)
        QCOMPARE(image.pixelColor(p.toPoint()), pelvoro::ProgressChart::accuracyColour());
    // This is the middle of the first bar, a third of the way up the plot. The accuracy point
    // above it lies at three quarters, clear of the bar, so its colour can't be met here.
    const QPointF inBar(tops[0].x(), (tops[0].y() + bottom) / 2);
    QCOMPARE(image.pixelColor(inBar.toPoint()), pelvoro::ProgressChart::speedColour());
    QVERIFY(chart->accessibleDescription().contains(QStringLiteral("準確率 100%")));
}

void TestProgress::reviewTakesTheMostMissed()
{
    pelvoro::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    pelvoro::test::WriteFile(QDir(folder).filePath(QStringLiteral("practice.txt")), History());
    Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, folder);
    practice.chooseDeck(QStringLiteral("review"));
    // 月 missed five times (one of them hinted), 日 once.
    QCOMPARE(practice.shown(), QStringLiteral("月"));
    // A right answer to the most missed character moves the deck on to the next one.
    practice.type(QStringLiteral("B\n"));
    QCOMPARE(practice.shown(), QStringLiteral("日"));
}

int main(int argc, char** argv)
{
    // The child's option is handled before Qt Test sees the arguments, as it would not know it. A
    // QCoreApplication is enough because the child shows no window.
    if (argc == 3 && std::string_view(argv[1]) == "--save-forever") {
        QCoreApplication app(argc, argv);
        return SaveForever(argv[2]);
    }
    QApplication app(argc, argv);
    TestProgress test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "progress_test.moc"
