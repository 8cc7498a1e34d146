// SPDX-License-Identifier: MIT
// The practice window against what a hostile user or machine puts in place of its progress
// file: a FIFO, a link to a device, a full disk, a second window, counters at their limits,
// notices that must say what holds now.
#include "gui/accessibility/announcer.h"
#include "gui/practice/practicewindow.h"
#include "gui/practicefixture.h"
#include "support/smalltmpfs.h"
#include "support/tablefixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <filesystem>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using pelvoro::CharacterSet;
using pelvoro::CodeVersion;
using pelvoro::test::Practice;

namespace
{

// This only builds the path. Tests use it as well to put something other than a regular file in
// that place.
QString FileIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("practice.txt"));
}

// The field `after` places past the code point of c on its character line in the progress
// file, as text ("" when there is no such line): 3 is its right answers in either version
// of the file.
QByteArray FieldOf(const QString& folder, const char* codePoint, int after)
{
    for (const QByteArray& line : pelvoro::test::ReadFile(FileIn(folder)).split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The code point is searched for and the fields are counted from it. In "char U+65E5 2 40
        // 5 1 0" it is at 1, so after = 3 gives field 4, the 5. A field past the end of a short
        // line comes back empty from value() and doesn't stop the test.
        const qsizetype at = fields.indexOf(QByteArray(codePoint));
        if (fields.value(0) == "char" && at > 0)
            return fields.value(at + after);
    }
    return {};
}

// lstat doesn't follow a link, so a link is reported as a link and not as what it points to. The
// mask drops the permission bits, and 0 means that nothing could be looked up at the path.
mode_t KindOf(const QString& path)
{
    struct stat info {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

QString Notice(Practice& practice)
{
    return practice.find("notice")->text();
}

} // namespace

// Most slots put an obstacle where the progress file or its folder belongs, open a window on it
// and type a few answers. They then check three things: practice goes on, the obstacle or the last
// good file is left as it was, and the notice fits the present state. FieldOf reads the raw text
// of the file, so these checks don't lean on the program's own parser.
class TestProgressFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void fifoInTheFilesPlaceHangsNothing();
    void linkToADeviceIsNeverReplaced();
    void fullDiskKeepsTheLastGoodFile();
    void twoWindowsInTurnAddUp();
    void countersAtTheirLimitsStayReadable();
    void noticesSayWhatHoldsNow_data();
    void noticesSayWhatHoldsNow();
    void noticesAreText();
    void aNewNoticeIsTold();
};

void TestProgressFaults::fifoInTheFilesPlaceHangsNothing()
{
    pelvoro::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    // Opening a FIFO for reading normally blocks until somebody opens it for writing, and nobody
    // does here. A plain open in the window would hang the test at the next line.
    QVERIFY(::mkfifo(QFile::encodeName(FileIn(folder)).constData(), 0600) == 0);
    Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, folder);
    QVERIFY2(Notice(practice).contains(QStringLiteral("無法讀取練習紀錄")),
             qPrintable(Notice(practice)));
    QVERIFY(practice.window().practiseText(QStringLiteral("日")));
    practice.type(QStringLiteral("A\n"));
    // The text has a single character, so after a right answer the same one comes up again.
    QCOMPARE(practice.shown(), QStringLiteral("日"));
    // A save that renamed a new file into place would leave a regular file here.
    QCOMPARE(KindOf(FileIn(folder)), mode_t{S_IFIFO});
}

void TestProgressFaults::linkToADeviceIsNeverReplaced()
{
    pelvoro::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    // The device node is made inside the temporary folder, so the test never points the window at
    // one of the machine's own devices.
    const QString device = QDir(folder).filePath(QStringLiteral("fakezero"));
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 5)) != 0)
        QSKIP("mknod needs root");
    QVERIFY(QFile::link(device, FileIn(folder)));
    Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, folder);
    QVERIFY(practice.window().practiseText(QStringLiteral("日")));
    practice.type(QStringLiteral("A\n"));
    QCOMPARE(KindOf(device), mode_t{S_IFCHR});
    // Both ends are checked: the link must still be a link, and the node behind it must still be a
    // device.
    QCOMPARE(KindOf(FileIn(folder)), mode_t{S_IFLNK});
    QVERIFY2(Notice(practice).contains(QStringLiteral("無法讀取練習紀錄")),
             qPrintable(Notice(practice)));
}

void TestProgressFaults::fullDiskKeepsTheLastGoodFile()
{
    const pelvoro::test::TempDir dir;
    // The disk is declared after the folder it is mounted on, so it is destroyed first.
    const pelvoro::test::SmallTmpfs disk(dir.Path());
    if (!disk.Mounted())
        QSKIP("a tmpfs cannot be mounted here");
    const QString folder = QString::fromStdString((dir.Path() / "Pelvoro").string());
    const QByteArray good = "pelvoro-practice 1\nprompts 5\nchar U+4E00 1 6 1 0 0 5\n"
                            "char U+4E01 1 7 1 0 0 5\nchar U+4E03 1 8 1 0 0 5\n"
                            "char U+4E08 1 9 1 0 0 5\nchar U+4E09 1 10 1 0 0 5\n";
    pelvoro::test::WriteFile(FileIn(folder), good);
    Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, folder);
    // The disk is filled only after the window has read the good file, so the load succeeds and
    // the save is what fails.
    disk.Fill();
    QVERIFY(practice.window().practiseText(QStringLiteral("日月")));
    practice.type(QStringLiteral("A\n"));
    QCOMPARE(pelvoro::test::ReadFile(FileIn(folder)), good);
    QVERIFY2(Notice(practice).contains(QStringLiteral("無法在")), qPrintable(Notice(practice)));
    // Once there is room, the next answer's save writes both.
    QVERIFY(QFile::remove(QString::fromStdString((dir.Path() / "filler").string())));
    practice.type(QStringLiteral("B\n"));
    // 日 was answered while the disk was full and 月 after it had room, so both being there shows
    // that the failed answer was kept for the next save. U+4E09 comes from the old file and must
    // survive with its count unchanged.
    QCOMPARE(FieldOf(folder, "U+65E5", 3), QByteArray("1"));
    QCOMPARE(FieldOf(folder, "U+6708", 3), QByteArray("1"));
    QCOMPARE(FieldOf(folder, "U+4E09", 3), QByteArray("1"));
    // The failure no longer holds once a save succeeds, so its notice has to go.
    QVERIFY2(Notice(practice).isEmpty(), qPrintable(Notice(practice)));
}

void TestProgressFaults::twoWindowsInTurnAddUp()
{
    Practice one;
    Practice two(CodeVersion::Cangjie3, CharacterSet::Big5, one.folder());
    QVERIFY(one.window().practiseText(QStringLiteral("倉")));
    QVERIFY(two.window().practiseText(QStringLiteral("倉")));
    // The windows take turns on one character, three right answers each. A window that wrote its
    // own count over the file's would lose the other's answers; adding to what the file holds
    // gives 6.
    for (int k = 0; k < 3; ++k) {
        one.type(QStringLiteral("OIAR\n"));
        two.type(QStringLiteral("OIAR\n"));
    }
    QCOMPARE(FieldOf(one.folder(), "U+5009", 3), QByteArray("6"));
}

void TestProgressFaults::countersAtTheirLimitsStayReadable()
{
    pelvoro::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    // The counts are the largest values of signed 32-bit and 64-bit integers, so one more would
    // not fit.
    pelvoro::test::WriteFile(FileIn(folder),
                             "pelvoro-practice 1\nprompts 9223372036854775807\n"
                             "char U+5009 3 9223372036854775807 2147483647 2147483647 2147483647 "
                             "1766300000000\n");
    {
        // The inner block destroys the first window before the second opens, so the second reads
        // what the first one left.
        Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, folder);
        QVERIFY(practice.window().practiseText(QStringLiteral("倉")));
        // The keys begin with a right answer and then a wrong one, so counts that are already full
        // are asked to grow.
        practice.type(QStringLiteral("OIAR\nHIAR\n\n OIAR\n"));
    }
    Practice again(CodeVersion::Cangjie3, CharacterSet::Big5, folder);
    // An empty notice means that the file was read without complaint. The counts must have stopped
    // at their limit, as the next check shows.
    QVERIFY2(Notice(again).isEmpty(), qPrintable(Notice(again)));
    for (const int field : {3, 4, 5})
        QCOMPARE(FieldOf(folder, "U+5009", field), QByteArray("2147483647"));
    QVERIFY(pelvoro::test::ReadFile(FileIn(folder)).contains("9223372036854775807"));
}

void TestProgressFaults::noticesSayWhatHoldsNow_data()
{
    QTest::addColumn<QString>("place"); // what stands in the file's place at first
    QTest::addColumn<QString>("text");  // pasted first, then 日 is practised
    QTest::addColumn<QString>("first"); // what the notice must hold at first

    // An empty place puts nothing in the way, so the only thing to tell in this row is the refused
    // text.
    QTest::newRow("a text without a character to practise, then a good one")
        << ""
        << "abc"
        << "這段文字裏沒有可以練習的字。";
    // A folder with the name of the file exists but can't be read as a file.
    QTest::newRow("a file that cannot be read, then one that can") << "folder"
                                                                   << "日"
                                                                   << "無法讀取練習紀錄";
}

void TestProgressFaults::noticesSayWhatHoldsNow()
{
    QFETCH(QString, place);
    QFETCH(QString, text);
    QFETCH(QString, first);

    pelvoro::test::TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    if (place == QStringLiteral("folder"))
        QVERIFY(QDir().mkpath(FileIn(folder)));
    Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, folder);
    // The result is not checked because the first row's text is meant to be refused.
    practice.window().practiseText(text);
    QVERIFY2(Notice(practice).contains(first), qPrintable(Notice(practice)));
    // This clears the way in the second row. In the first there is no folder to remove, and the
    // other half of the condition accepts that.
    QVERIFY(QDir(FileIn(folder)).removeRecursively() || !QFileInfo(FileIn(folder)).isDir());
    QVERIFY(practice.window().practiseText(QStringLiteral("日")));
    practice.type(QStringLiteral("A\n"));
    QVERIFY2(Notice(practice).isEmpty(), qPrintable(Notice(practice)));
    QCOMPARE(FieldOf(folder, "U+65E5", 3), QByteArray("1"));
}

void TestProgressFaults::noticesAreText()
{
    // A folder under a regular file can be made by nobody, root included.
    pelvoro::test::TempDir dir;
    const QString blocker = QString::fromStdString((dir.Path() / "blocker").string());
    pelvoro::test::WriteFile(blocker, "a file, not a folder\n");
    // The name holds a tag and an entity, which a label showing rich text would turn into bold
    // type and a plain ampersand. The slash in the closing tag also makes this path two levels
    // deep.
    const QString folder = blocker + QStringLiteral("/<b>Pelvoro</b>&amp;");
    Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, folder);
    QVERIFY(practice.window().practiseText(QStringLiteral("日")));
    practice.type(QStringLiteral("A\n"));
    QLabel* notice = practice.find("notice");
    QVERIFY2(notice->text().contains(folder), qPrintable(notice->text()));
    // The text alone can't prove this, since text() returns the same string in either format. A
    // QLabel left at its default would guess the format from the content.
    QCOMPARE(notice->textFormat(), Qt::PlainText);
}

void TestProgressFaults::aNewNoticeIsTold()
{
    pelvoro::test::TempDir dir;
    const QString blocker = QString::fromStdString((dir.Path() / "blocker").string());
    pelvoro::test::WriteFile(blocker, "a file, not a folder\n");
    Practice practice(CodeVersion::Cangjie3, CharacterSet::Big5, blocker + QStringLiteral("/data"));
    QVERIFY(practice.window().practiseText(QStringLiteral("日")));
    auto* announcer = practice.window().findChild<pelvoro::Announcer*>();
    QVERIFY(announcer);
    // The announcement may come later than the call, so the check is repeated until it holds.
    // Waiting for this one first keeps it from being mixed up with the notice that follows.
    QTRY_COMPARE(announcer->announced(), QStringLiteral("貼上的文字：打出「日」的倉頡碼"));
    practice.type(QStringLiteral("A\n"));
    // The failed save comes after the answer: its notice is told once it is shown.
    QTRY_VERIFY2(announcer->announced().startsWith(
                     QStringLiteral("無法在 %1/data 儲存練習紀錄").arg(blocker)),
                 qPrintable(announcer->announced()));
    // A text refused again says so again.
    QVERIFY(!practice.window().practiseText(QStringLiteral("abc")));
    // The last announcement was the failed save, so this one can only come from the refusal just
    // above.
    QTRY_COMPARE(announcer->announced(), QStringLiteral("這段文字裏沒有可以練習的字。"));
}

// The stock main is enough here, as no test in this program starts it again as a child.
QTEST_MAIN(TestProgressFaults)
#include "progressfaults_test.moc"
