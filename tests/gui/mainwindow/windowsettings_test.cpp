// SPDX-License-Identifier: MIT
// The settings kept from run to run: where they live, what a damaged or missing file gives, what
// a save keeps of the file and of another window's saves, and what it never replaces.
#include "core/base/shown.h"
#include "gui/mainwindow/windowsettings.h"
#include "support/smalltmpfs.h"
#include "support/stderrcapture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace pelvoro;
using pelvoro::test::StderrCapture;

// Lets the data tables hold WindowSettings in a column and QFETCH take it back out. The macro
// specialises a Qt template, so it stands outside any namespace and names the type in full.
Q_DECLARE_METATYPE(pelvoro::WindowSettings)

namespace
{

// The tests pin down what a default is: version=5 alone must load as Cangjie5, so the default
// charset is Big5, and charset=hkscs alone must load as Hkscs, so the default version is 3.
const WindowSettings Defaults;
const WindowSettings Cangjie5{CodeVersion::Cangjie5, CharacterSet::Big5};
const WindowSettings Hkscs{CodeVersion::Cangjie3, CharacterSet::Hkscs};
// Cangjie5 and Hkscs each differ from the defaults in one member; this one carries both
// differences, and so is what a merge of the two must give.
const WindowSettings Both{CodeVersion::Cangjie5, CharacterSet::Hkscs};
const WindowSettings All{CodeVersion::Cangjie3, CharacterSet::All};
const WindowSettings Largest{CodeVersion::Cangjie5, CharacterSet::All, true};
const WindowSettings Punctuation{CodeVersion::Cangjie3, CharacterSet::Big5, true};

// The result is a heap copy the caller owns, as QtTest frees such strings with delete[]. A pointer
// into the UTF-8 bytes would not do, as that temporary dies at the end of the statement.
char* Describe(const WindowSettings& s)
{
    return qstrdup(QStringLiteral("version %1, charset %2")
                       .arg(s.Version == CodeVersion::Cangjie5 ? 5 : 3)
                       .arg(s.Charset == CharacterSet::Hkscs ? "hkscs" : "big5")
                       .toUtf8()
                       .constData());
}

// The QFile closes, and so flushes, before the caller goes on: the code under test finds the bytes
// on disk. An existing file is truncated first.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    // The result is not looked at, as a folder that could not be made lets the open below fail.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives a marker text instead of nothing, so that it is not taken for
// an empty file in a comparison.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The path as a message names it: whole, file name included, as a temporary folder's path is
// short enough.
QString Quoted(const QString& path)
{
    Q_ASSERT(path.size() <= 120);
    return path;
}

// One line on stderr, naming the file and saying what.
void VerifyOneLineSaying(const QString& text, const QString& path, const QString& what)
{
    // A newline at the end and a count of one rule out silence, an unfinished line and a second
    // message at once. A failure here returns from this helper alone; the calling test runs on,
    // but is recorded as failed.
    QVERIFY2(text.endsWith('\n') && text.count('\n') == 1, qPrintable(text));
    QVERIFY2(text.startsWith(QStringLiteral("pelvoro: ") + Quoted(path) + ": "), qPrintable(text));
    QVERIFY2(text.contains(what), qPrintable(text));
}

// A step of two windows sharing one settings file.
struct Step {
    // 'A' picks the first window; the test that runs the steps takes any other letter as the
    // second.
    char window;             // 'A' or 'B'
    // A whole state, not a change: Hkscs here also says version 3, which counts as a change only
    // if this window had another version before.
    WindowSettings settings; // what it shows after the user's tick, then saves
};

} // namespace

// Needs the complete Step above and the global scope, so the unnamed namespace is closed before
// it.
Q_DECLARE_METATYPE(QList<Step>)

namespace
{

} // namespace

namespace pelvoro
{
// For QCOMPARE's message on a failure.
char* toString(const WindowSettings& s)
{
    // Found through the namespace of its argument, so it must stay in the one WindowSettings
    // belongs to. The string goes on to QtTest, which frees it.
    return Describe(s);
}
} // namespace pelvoro

// The free functions load and save a path with no memory of earlier calls. A SettingsFile also
// remembers what its window last loaded or saved, and whether a failed save was already reported;
// tests of merging and of repeated failures therefore use one object throughout.
class TestWindowSettings : public QObject
{
    Q_OBJECT

private slots:
    // Every case has a configuration folder of its own.
    void init()
    {
        // Runs before each row of a data table too, so no row finds the file an earlier one left.
        config_ = std::make_unique<QTemporaryDir>();
        QVERIFY(config_->isValid());
        // windowSettingsPath() follows this variable at the time of the call, so a test asks for
        // the path only after it is set, and asks again if it changes it.
        qputenv("XDG_CONFIG_HOME", config_->path().toLocal8Bit());
    }
    // Removes the folder with all it holds, after a failed or skipped test as well. The test's own
    // locals, such as a mounted disk, are destroyed before this runs.
    void cleanup() { config_.reset(); }

    void pathIsInTheUsersConfigurationFolder()
    {
        // Spelled out in full, so that a changed folder or file name, which would leave the
        // settings users already have unread, fails here.
        QCOMPARE(windowSettingsPath(), config_->path() + "/brellwick/Pelvoro.conf");
    }

    void settingsSurviveARestart_data()
    {
        QTest::addColumn<WindowSettings>("settings");
        QTest::newRow("the defaults come back as the defaults") << Defaults;
        QTest::newRow("Cangjie 5 comes back alone") << Cangjie5;
        QTest::newRow("the Hong Kong characters come back alone") << Hkscs;
        QTest::newRow("Cangjie 5 with the Hong Kong characters comes back") << Both;
        QTest::newRow("every Chinese character comes back") << All;
        QTest::newRow("the punctuation with Big5 comes back") << Punctuation;
        QTest::newRow("Cangjie 5 with every character and the punctuation comes back") << Largest;
    }
    void settingsSurviveARestart()
    {
        QFETCH(WindowSettings, settings);
        const QString path = windowSettingsPath();
        QVERIFY(saveWindowSettings(path, settings));
        // Holds for the row of the defaults too: saveWindowSettings writes the file even when
        // nothing differs from a default, unlike SettingsFile::save, which leaves the file alone
        // when its window changed nothing.
        QVERIFY(QFile::exists(path));
        // Opened after the save, so that the silence checked below is that of the load.
        StderrCapture err;
        QCOMPARE(loadWindowSettings(path), settings);
        QCOMPARE(err.text(), QString());
    }

    // The second save goes back to the default charset, so the charset=hkscs of the first must be
    // overwritten. A save that skipped values equal to the defaults would load here as Both.
    void aLaterSaveReplacesAnEarlierOne()
    {
        const QString path = windowSettingsPath();
        QVERIFY(saveWindowSettings(path, Both));
        QVERIFY(saveWindowSettings(path, Cangjie5));
        QCOMPARE(loadWindowSettings(path), Cangjie5);
    }

    // A file as the user or an older run may leave it, and what the window reads from it.
    void fileContents_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<WindowSettings>("expected");
        // Whether the load says something on stderr. Both quiet and reported rows can expect the
        // defaults, so the settings alone would not tell them apart.
        QTest::addColumn<bool>("reported");
        QTest::newRow("an empty file gives the defaults quietly")
            << QByteArray() << Defaults << false;
        QTest::newRow("a file of other sections gives the defaults quietly")
            << QByteArray("[Window]\nx=3\n") << Defaults << false;
        QTest::newRow("the version alone sets the version")
            << QByteArray("[Search]\nversion=5\n") << Cangjie5 << false;
        QTest::newRow("the charset alone sets the charset")
            << QByteArray("[Search]\ncharset=hkscs\n") << Hkscs << false;
        QTest::newRow("both keys with CRLF line ends are read")
            << QByteArray("[Search]\r\nversion=5\r\ncharset=hkscs\r\n") << Both << false;
        QTest::newRow("charset all is every Chinese character")
            << QByteArray("[Search]\ncharset=all\n") << All << false;
        QTest::newRow("a set with the punctuation after it is read")
            << QByteArray("[Search]\nversion=5\ncharset=all,punctuation\n") << Largest << false;
        // The order within the value is fixed: the set comes first, and punctuation may follow it
        // after a comma.
        QTest::newRow("the punctuation before the set is unknown")
            << QByteArray("[Search]\ncharset=punctuation,all\n") << Defaults << true;
        // One bad value discards the good ones with it: charset=hkscs is valid here, yet the
        // result is the defaults and not Hkscs.
        QTest::newRow("an unknown version gives the defaults and a report")
            << QByteArray("[Search]\nversion=4\ncharset=hkscs\n") << Defaults << true;
        QTest::newRow("an unknown charset gives the defaults and a report")
            << QByteArray("[Search]\nversion=5\ncharset=gb\n") << Defaults << true;
        QTest::newRow("a value in another case is unknown")
            << QByteArray("[Search]\ncharset=HKSCS\n") << Defaults << true;
        // A key with nothing after the equals sign is a damaged value and is reported, while a key
        // that is absent quietly takes its default.
        QTest::newRow("an empty version is unknown")
            << QByteArray("[Search]\nversion=\n") << Defaults << true;
        QTest::newRow("an unclosed section gives the defaults and a report")
            << QByteArray("[Search\nversion=5\n") << Defaults << true;
        QTest::newRow("a line without an equals sign gives the defaults and a report")
            << QByteArray("[Search]\nversion 5\n") << Defaults << true;
        // The length is given because the data holds a zero byte, where a QByteArray made from the
        // bare literal would end after two bytes.
        QTest::newRow("binary bytes give the defaults and a report")
            << QByteArray("\xff\xfe\x00\x01[", 5) << Defaults << true;
        QTest::newRow("control bytes in a value are reported on one line")
            << QByteArray("[Search]\nversion=\x1b[2J5\n") << Defaults << true;
        QTest::newRow("a line of garbage gives the defaults and a report")
            << QByteArray("[Search]\nversion=5\ngarbage\n") << Defaults << true;
        // Blank lines are allowed, so size alone makes this file fail: 19 bytes of settings and
        // 70000 newlines come to 70019. The file of 60018 bytes in aLongValueIsCutInTheMessage is
        // still parsed, so the limit lies between the two.
        QTest::newRow("a file too large for settings gives the defaults and a report")
            << QByteArray("[Search]\nversion=5\n") + QByteArray(70000, '\n') << Defaults << true;
        QTest::newRow("a file as QSettings writes it is read")
            << QByteArray("[General]\n\n[Search]\ncharset=hkscs\nversion=5\n") << Both << false;
        QTest::newRow("comments and spaces around keys and values are allowed")
            << QByteArray("; kept by Pelvoro\n[Search]\n  version = 5 \n# no set\n") << Cangjie5
            << false;
        // The 9 would be an unknown version in [Search]; in another section it is neither used nor
        // judged.
        QTest::newRow("keys of other sections are left alone")
            << QByteArray("[Other]\nversion=9\n[Search]\ncharset=hkscs\n") << Hkscs << false;
    }
    void fileContents()
    {
        QFETCH(QByteArray, contents);
        QFETCH(WindowSettings, expected);
        QFETCH(bool, reported);
        const QString path = windowSettingsPath();
        QVERIFY(WriteFile(path, contents));
        StderrCapture err;
        QCOMPARE(loadWindowSettings(path), expected);
        const QString text = err.text();
        if (!reported) {
            QCOMPARE(text, QString());
            return;
        }
        // One line, naming the file, with no byte that could rewrite the terminal.
        QVERIFY2(text.endsWith('\n') && text.count('\n') == 1, qPrintable(text));
        QVERIFY2(text.contains(Quoted(path)), qPrintable(text));
        // The closing newline is itself not printable, so it is cut off before the check. The
        // escape character from the row with control bytes would be caught here if the message
        // passed it on as it is.
        for (const QChar c : text.chopped(1))
            QVERIFY2(c.isPrint(), qPrintable(text));
    }

    // Files the window cannot read give the defaults without a word: nothing was damaged.
    void unreadableOrMissingGiveTheDefaultsQuietly_data()
    {
        QTest::addColumn<QString>("kind");
        // Needs no preparation below, as init() leaves the folder empty.
        QTest::newRow("no file at all") << "missing";
        QTest::newRow("no configuration folder at all") << "no folder";
        // A folder where the file should be cannot be read, even by root.
        QTest::newRow("a folder in the file's place") << "folder";
    }
    void unreadableOrMissingGiveTheDefaultsQuietly()
    {
        QFETCH(QString, kind);
        QString path = windowSettingsPath();
        if (kind == "no folder") {
            qputenv("XDG_CONFIG_HOME", (config_->path() + "/absent").toLocal8Bit());
            // Asked for again, as the path from before the change still points into the existing
            // folder.
            path = windowSettingsPath();
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        }
        // A folder in the file's place is passed over in silence, whereas a FIFO or a device there
        // is reported as not being a regular file.
        StderrCapture err;
        QCOMPARE(loadWindowSettings(path), Defaults);
        QCOMPARE(err.text(), QString());
    }

    // The unclosed header is dropped by the save, which leaves version=9 in no section at all. The
    // load must then take the new [Search] section and not stumble over the old line.
    void aDamagedFileIsReplacedByTheNextSave()
    {
        const QString path = windowSettingsPath();
        QVERIFY(WriteFile(path, "[Search\nversion=9\n"));
        QVERIFY(saveWindowSettings(path, Hkscs));
        StderrCapture err;
        QCOMPARE(loadWindowSettings(path), Hkscs);
        QCOMPARE(err.text(), QString());
    }

    // Root ignores permission bits, so the folder is made unwritable by putting it below a
    // regular file, where no folder can ever be made.
    void aFolderThatCannotBeWrittenFailsTheSaveOnly()
    {
        const QString file = config_->path() + "/plain";
        QVERIFY(WriteFile(file, "not a folder"));
        qputenv("XDG_CONFIG_HOME", (file + "/config").toLocal8Bit());
        const QString path = windowSettingsPath();
        // Covers the failed save as well as the load: saveWindowSettings tells of a failure only
        // by its result, and the message on stderr comes from SettingsFile::save.
        StderrCapture err;
        QVERIFY(!saveWindowSettings(path, Both));
        QCOMPARE(loadWindowSettings(path), Defaults);
        QCOMPARE(err.text(), QString());
    }

    // What a save keeps of a file that holds more than the window's settings: every line it
    // does not own, where it stood.
    void aSaveKeepsWhatItDoesNotOwn_data()
    {
        // Both is saved over each of these files, so version=5 and charset=hkscs are what must
        // appear in the result.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("an empty file gets the section alone")
            << QByteArray() << QByteArray("[Search]\nversion=5\ncharset=hkscs\n");
        QTest::newRow("a section before [Search] stays before it")
            << QByteArray("[Window]\nx=3\n\n[Search]\nversion=3\ncharset=big5\n")
            << QByteArray("[Window]\nx=3\n\n[Search]\nversion=5\ncharset=hkscs\n");
        // The charset the file lacks goes in after the last key of the section, ahead of the blank
        // line, so that the gap before the next section stays.
        QTest::newRow("a section after [Search] stays after it")
            << QByteArray("[Search]\nversion=3\n\n[Later]\ny=1\n")
            << QByteArray("[Search]\nversion=5\ncharset=hkscs\n\n[Later]\ny=1\n");
        QTest::newRow("unknown keys of [Search] stay in their place")
            << QByteArray("[Search]\nzoom=2\nversion=3\nfont=ming\n")
            << QByteArray("[Search]\nzoom=2\nversion=5\nfont=ming\ncharset=hkscs\n");
        // A line the save owns is written anew without its spaces, while the comment next to it is
        // kept as it was.
        QTest::newRow("comments and blank lines stay")
            << QByteArray("; mine\n\n[Search]\n# note\n  version = 3 \n")
            << QByteArray("; mine\n\n[Search]\n# note\nversion=5\ncharset=hkscs\n");
        // The last line has no newline, so one is added first; otherwise the header would run on
        // from a=b.
        QTest::newRow("a file without [Search] gets it at its end")
            << QByteArray("[Other]\na=b")
            << QByteArray("[Other]\na=b\n[Search]\nversion=5\ncharset=hkscs\n");
        QTest::newRow("CRLF lines stay CRLF")
            << QByteArray("[Search]\r\nversion=3\r\ncharset=big5\r\n[X]\r\nk=v\r\n")
            << QByteArray("[Search]\r\nversion=5\r\ncharset=hkscs\r\n[X]\r\nk=v\r\n");
        // The second version line is removed and not merely left, so that the two cannot disagree
        // after the save.
        QTest::newRow("a key given twice is written once, where it first stood")
            << QByteArray("[Search]\nversion=3\nzoom=1\nversion=3\n")
            << QByteArray("[Search]\nversion=5\nzoom=1\ncharset=hkscs\n");
        QTest::newRow("keys of the same name in other sections stay")
            << QByteArray("[Other]\nversion=9\n[Search]\ncharset=big5\n")
            << QByteArray("[Other]\nversion=9\n[Search]\ncharset=hkscs\nversion=5\n");
        // The charset stands in neither section and joins the version in the second, so one
        // section ends up with both keys.
        QTest::newRow("the keys of a second [Search] section are the ones written")
            << QByteArray("[Search]\nzoom=1\n[Other]\na=b\n[Search]\nversion=3\n")
            << QByteArray("[Search]\nzoom=1\n[Other]\na=b\n[Search]\nversion=5\ncharset=hkscs\n");
        // With its header dropped, version=3 belongs to no section and is kept as a line the save
        // does not own. The settings then go into a new section at the end.
        QTest::newRow("a damaged line is dropped, so that the file reads again")
            << QByteArray("[Search\nversion=3\ngarbage\n[Keep]\nk=v\n")
            << QByteArray("version=3\n[Keep]\nk=v\n[Search]\nversion=5\ncharset=hkscs\n");
        QTest::newRow("a file that is not text is replaced")
            << QByteArray("\xff\xfe\x00\x01[", 5)
            << QByteArray("[Search]\nversion=5\ncharset=hkscs\n");
    }
    void aSaveKeepsWhatItDoesNotOwn()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        const QString path = windowSettingsPath();
        QVERIFY(WriteFile(path, before));
        QVERIFY(saveWindowSettings(path, Both));
        QCOMPARE(ReadFile(path), after);
        // The exact bytes are checked above; this checks that they also load without a report,
        // even where the file was damaged before.
        StderrCapture err;
        QCOMPARE(loadWindowSettings(path), Both);
        QCOMPARE(err.text(), QString());
    }

    // Two windows of one user, each reading the file when it opened: a save writes only what
    // its own window changed, so that neither loses the other's.
    void twoWindowsKeepEachOthersChanges_data()
    {
        QTest::addColumn<WindowSettings>("before");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<WindowSettings>("after");
        // B still shows version 3 from when it opened, but only its charset changed. Its save
        // writes hkscs and leaves A's version=5, which gives Both.
        QTest::newRow("Cangjie 5 in A, then the Hong Kong characters in B, keeps both")
            << Defaults << QList<Step>{{'A', Cangjie5}, {'B', Hkscs}} << Both;
        QTest::newRow("A's later change of its own setting keeps B's")
            << Defaults << QList<Step>{{'A', Cangjie5}, {'B', Hkscs}, {'A', Defaults}} << Hkscs;
        // B's return to version 3 is measured against its own last save, which was 5. Measured
        // against what it loaded, 3, it would count as no change and the file would stay at 5.
        QTest::newRow("the same setting changed in both is the last change")
            << Defaults << QList<Step>{{'A', Cangjie5}, {'B', Cangjie5}, {'B', Defaults}}
            << Defaults;
        // A goes from Both to Cangjie5, which clears the charset; B goes from Both to Hkscs, which
        // clears the version.
        QTest::newRow("each clearing one setting clears both")
            << Both << QList<Step>{{'A', Cangjie5}, {'B', Hkscs}} << Defaults;
        QTest::newRow("a change and its undoing in one window leaves the other's")
            << Defaults
            << QList<Step>{{'B', Hkscs}, {'A', Cangjie5}, {'A', Defaults}, {'A', Cangjie5}} << Both;
    }
    void twoWindowsKeepEachOthersChanges()
    {
        QFETCH(WindowSettings, before);
        QFETCH(QList<Step>, steps);
        QFETCH(WindowSettings, after);
        const QString path = windowSettingsPath();
        QVERIFY(WriteFile(path, "; two windows\n[Search]\nversion=3\nzoom=2\n"));
        QVERIFY(saveWindowSettings(path, before));
        // Both load before the first step, so each starts from the same state and learns nothing
        // of the other's later saves.
        SettingsFile a(path);
        SettingsFile b(path);
        QCOMPARE(a.load(), before);
        QCOMPARE(b.load(), before);
        for (const Step& step : steps)
            QVERIFY((step.window == 'A' ? a : b).save(step.settings));
        QCOMPARE(loadWindowSettings(path), after);
        QVERIFY2(ReadFile(path).startsWith("; two windows\n[Search]\n"),
                 ReadFile(path).constData());
        QVERIFY2(ReadFile(path).contains("\nzoom=2\n"), ReadFile(path).constData());
    }

    // A window that changed nothing writes nothing, whatever another window wrote.
    void aSaveOfNothingChangedLeavesTheFile()
    {
        const QString path = windowSettingsPath();
        QVERIFY(WriteFile(path, "[Search]\nversion=3\n"));
        SettingsFile a(path);
        QCOMPARE(a.load(), Defaults);
        const QByteArray other = "; another window's\n[Search]\nversion=5\ncharset=hkscs\n";
        QVERIFY(WriteFile(path, other));
        // The result is true although nothing is written. Saving the whole state here would put
        // version 3 and big5 over the other window's 5 and hkscs.
        QVERIFY(a.save(Defaults));
        QCOMPARE(ReadFile(path), other);
    }

    // A damaged value is the window's to write: the next start reads the file again.
    void aDamagedValueIsWrittenWithTheChange()
    {
        const QString path = windowSettingsPath();
        QVERIFY(WriteFile(path, "[Search]\nversion=4\nzoom=1\n"));
        SettingsFile a(path);
        StderrCapture loadErr;
        QCOMPARE(a.load(), Defaults);
        QVERIFY(!loadErr.text().isEmpty());
        // Seen from the window only the charset changed, from big5 to hkscs, but version=3 must be
        // written too: a version=4 left in place would make the next load discard the new charset
        // with it.
        QVERIFY(a.save(Hkscs));
        QCOMPARE(ReadFile(path), QByteArray("[Search]\nversion=3\nzoom=1\ncharset=hkscs\n"));
        StderrCapture err;
        QCOMPARE(loadWindowSettings(path), Hkscs);
        QCOMPARE(err.text(), QString());
    }

    // A full disk leaves the last good file, and the failure is said once.
    void aFullDiskLeavesTheLastGoodFile()
    {
        // Set up before the file is written, so that the file lies on the small disk that Fill()
        // uses up later.
        const test::SmallTmpfs disk(config_->path().toStdString());
        if (!disk.Mounted())
            QSKIP(disk.Why().c_str());
        const QString path = windowSettingsPath();
        const QByteArray good = "[Search]\nversion=5\n\n[Other]\n" + QByteArray(200, 'o') + "=1\n";
        QVERIFY(WriteFile(path, good));
        SettingsFile kept(path);
        QCOMPARE(kept.load(), Cangjie5);
        disk.Fill();
        StderrCapture err;
        QVERIFY(!kept.save(Both));
        QVERIFY(!kept.save(Hkscs));
        VerifyOneLineSaying(err.text(), path, QString::fromUtf8(std::strerror(ENOSPC)));
        // The failed saves must not have truncated the file or written part of it, so its bytes
        // are compared and not just the settings in it.
        QCOMPARE(ReadFile(path), good);
        // Hidden entries are listed too, so a half-written temporary file left beside the settings
        // would show.
        QCOMPARE(QDir(QFileInfo(path).path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Pelvoro.conf"});
    }

    // A save that fails is said once, until one succeeds again.
    void aFailedSaveIsSaidOnceUntilOneSucceeds()
    {
        const QString folder = config_->path() + "/brellwick";
        // A folder with the file's own name makes saves fail even for root, whom permission bits
        // would not stop.
        QVERIFY(QDir().mkpath(folder + "/Pelvoro.conf"));
        const QString path = windowSettingsPath();
        SettingsFile kept(path);
        QCOMPARE(kept.load(), Defaults);
        {
            StderrCapture err;
            QVERIFY(!kept.save(Cangjie5));
            QVERIFY(!kept.save(Both));
            VerifyOneLineSaying(err.text(), path, QStringLiteral("not a regular file"));
        }
        // rmdir takes only an empty folder, so this also shows that the failed saves put nothing
        // inside.
        QVERIFY(QDir(folder).rmdir("Pelvoro.conf"));
        {
            StderrCapture err;
            // The same settings as in the failed save before it. That failure must not count as
            // saved, or this call would find nothing changed and write no file for the load below.
            QVERIFY(kept.save(Both));
            QCOMPARE(err.text(), QString());
        }
        QCOMPARE(loadWindowSettings(path), Both);
        // The good file is moved aside and a new folder takes its place, so that saving fails
        // again after a success. The message must then come a second time.
        QVERIFY(QDir().mkpath(folder + "/Pelvoro.conf.new"));
        QVERIFY(QFile::rename(path, folder + "/kept"));
        QVERIFY(QFile::rename(folder + "/Pelvoro.conf.new", path));
        StderrCapture err;
        QVERIFY(!kept.save(Defaults));
        VerifyOneLineSaying(err.text(), path, QStringLiteral("not a regular file"));
    }

    // Dotfile managers keep the file elsewhere and a link in its place: the link stays.
    void aLinkToARegularFileIsFollowed()
    {
        const QString path = windowSettingsPath();
        const QString real = config_->path() + "/dotfiles/Pelvoro.conf";
        QVERIFY(WriteFile(real, "[Search]\nversion=3\n"));
        // WriteFile made the folder of the real file only; the one for the link has to exist
        // before the link can be made.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(QFile::link(real, path));
        SettingsFile kept(path);
        QCOMPARE(kept.load(), Defaults);
        QVERIFY(kept.save(Hkscs));
        // A new file renamed over the path itself would have replaced the link, and the file it
        // points to would have kept its old contents.
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(ReadFile(real), QByteArray("[Search]\nversion=3\ncharset=hkscs\n"));
    }

    // Run as root, a link to /dev/zero once had the device replaced by a regular file; a node
    // made for the test stands in for it. The device is neither read nor replaced.
    void aLinkToADeviceIsNeitherReadNorReplaced()
    {
        const QString device = config_->path() + "/fakezero";
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 5)) != 0)
            QSKIP("mknod needs root");
        const QString path = windowSettingsPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(QFile::link(device, path));
        SettingsFile kept(path);
        {
            StderrCapture err;
            QCOMPARE(kept.load(), Defaults);
            VerifyOneLineSaying(err.text(), path, QStringLiteral("not a regular file"));
        }
        // A second capture, as the failed save must be reported although the load has already said
        // the same: the report of a load does not use up that of a save.
        StderrCapture err;
        QVERIFY(!kept.save(Both));
        VerifyOneLineSaying(err.text(), path, QStringLiteral("not a regular file"));
        struct stat info {
        };
        // lstat looks at the entry itself, so a regular file or a link put where the device was
        // would be seen.
        QCOMPARE(::lstat(QFile::encodeName(device).constData(), &info), 0);
        QVERIFY(S_ISCHR(info.st_mode));
        QVERIFY(QFileInfo(path).isSymLink());
    }

    // A FIFO in the file's place is never opened to wait for a writer. Should the read wait
    // all the same, the test opens the FIFO's other end after a long bound, so that it ends.
    void aFifoIsNotWaitedFor()
    {
        const QString path = windowSettingsPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        const QByteArray fifo = QFile::encodeName(path);
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        StderrCapture err;
        std::atomic<bool> done = false;
        WindowSettings read;
        // The read has a thread of its own because opening a FIFO for reading normally blocks
        // until a writer comes, which would hang the whole test.
        std::thread reader([&] {
            read = loadWindowSettings(path);
            done = true;
        });
        const bool returned = QTest::qWaitFor([&] { return done.load(); }, 60000);
        if (!returned) {
            // Opening and closing the write end lets a waiting reader go on to the end of its
            // input. Without O_NONBLOCK this open could itself wait if no reader were there.
            const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
            ::close(writer);
        }
        // Must come before the checks, which return on failure: a std::thread destroyed while
        // still joinable ends the program. After the join the result can also be read without a
        // race.
        reader.join();
        QVERIFY2(returned, "the read waited for a writer");
        QCOMPARE(read, Defaults);
        VerifyOneLineSaying(err.text(), path, QStringLiteral("not a regular file"));
        // This object never loads, so its save must cope with the FIFO itself, again without
        // waiting.
        SettingsFile kept(path);
        StderrCapture saveErr;
        QVERIFY(!kept.save(Both));
        VerifyOneLineSaying(saveErr.text(), path, QStringLiteral("not a regular file"));
    }

    // Text from the file is quoted as every message quotes outside text: cut after 40
    // characters.
    void aLongValueIsCutInTheMessage()
    {
        const QString path = windowSettingsPath();
        // The file comes to 60018 bytes, which is below the size limit, so the message is about
        // the value and not about the file.
        QVERIFY(WriteFile(path, "[Search]\nversion=" + QByteArray(60000, '5') + "\n"));
        StderrCapture err;
        QCOMPARE(loadWindowSettings(path), Defaults);
        const QString text = err.text();
        VerifyOneLineSaying(text, path,
                            QStringLiteral("unknown version \"%1…\"").arg(QString(40, '5')));
        // Bounds the line as a whole, so that the long value cannot turn up uncut somewhere after
        // the quoted part.
        QVERIFY2(text.size() < 200, qPrintable(text));
    }

private:
    // Holds a folder from init() to cleanup() and is null otherwise, so tests can use it without a
    // check.
    std::unique_ptr<QTemporaryDir> config_;
};

// Runs on a QCoreApplication, so no display is needed, while the event loop that qWaitFor turns is
// still there.
QTEST_GUILESS_MAIN(TestWindowSettings)
#include "windowsettings_test.moc"
