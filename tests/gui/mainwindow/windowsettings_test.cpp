// SPDX-License-Identifier: MIT
// The settings kept from run to run: where they live, what a damaged or missing file gives,
// and a folder that cannot be written.
#include "gui/mainwindow/windowsettings.h"
#include "support/stderrcapture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace pelvoro;
using pelvoro::test::StderrCapture;

Q_DECLARE_METATYPE(pelvoro::WindowSettings)

namespace
{

const WindowSettings Defaults;
const WindowSettings Cangjie5{CodeVersion::Cangjie5, CharacterSet::Big5};
const WindowSettings Hkscs{CodeVersion::Cangjie3, CharacterSet::Hkscs};
const WindowSettings Both{CodeVersion::Cangjie5, CharacterSet::Hkscs};

char* Describe(const WindowSettings& s)
{
    return qstrdup(QStringLiteral("version %1, charset %2")
                       .arg(s.Version == CodeVersion::Cangjie5 ? 5 : 3)
                       .arg(s.Charset == CharacterSet::Hkscs ? "hkscs" : "big5")
                       .toUtf8()
                       .constData());
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

namespace pelvoro
{
// For QCOMPARE's message on a failure.
char* toString(const WindowSettings& s)
{
    return Describe(s);
}
} // namespace pelvoro

class TestWindowSettings : public QObject
{
    Q_OBJECT

private slots:
    // Every case has a configuration folder of its own.
    void init()
    {
        config_ = std::make_unique<QTemporaryDir>();
        QVERIFY(config_->isValid());
        qputenv("XDG_CONFIG_HOME", config_->path().toLocal8Bit());
    }
    void cleanup() { config_.reset(); }

    void pathIsInTheUsersConfigurationFolder()
    {
        QCOMPARE(windowSettingsPath(), config_->path() + "/brellwick/Pelvoro.conf");
    }

    void settingsSurviveARestart_data()
    {
        QTest::addColumn<WindowSettings>("settings");
        QTest::newRow("the defaults come back as the defaults") << Defaults;
        QTest::newRow("Cangjie 5 comes back alone") << Cangjie5;
        QTest::newRow("the Hong Kong characters come back alone") << Hkscs;
        QTest::newRow("Cangjie 5 with the Hong Kong characters comes back") << Both;
    }
    void settingsSurviveARestart()
    {
        QFETCH(WindowSettings, settings);
        const QString path = windowSettingsPath();
        QVERIFY(saveWindowSettings(path, settings));
        QVERIFY(QFile::exists(path));
        StderrCapture err;
        QCOMPARE(loadWindowSettings(path), settings);
        QCOMPARE(err.text(), QString());
    }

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
        QTest::newRow("an unknown version gives the defaults and a report")
            << QByteArray("[Search]\nversion=4\ncharset=hkscs\n") << Defaults << true;
        QTest::newRow("an unknown charset gives the defaults and a report")
            << QByteArray("[Search]\nversion=5\ncharset=gb\n") << Defaults << true;
        QTest::newRow("a value in another case is unknown")
            << QByteArray("[Search]\ncharset=HKSCS\n") << Defaults << true;
        QTest::newRow("an empty version is unknown")
            << QByteArray("[Search]\nversion=\n") << Defaults << true;
        QTest::newRow("an unclosed section gives the defaults and a report")
            << QByteArray("[Search\nversion=5\n") << Defaults << true;
        QTest::newRow("a line without an equals sign gives the defaults and a report")
            << QByteArray("[Search]\nversion 5\n") << Defaults << true;
        QTest::newRow("binary bytes give the defaults and a report")
            << QByteArray("\xff\xfe\x00\x01[", 5) << Defaults << true;
        QTest::newRow("control bytes in a value are reported on one line")
            << QByteArray("[Search]\nversion=\x1b[2J5\n") << Defaults << true;
        QTest::newRow("a line of garbage gives the defaults and a report")
            << QByteArray("[Search]\nversion=5\ngarbage\n") << Defaults << true;
        QTest::newRow("a file too large for settings gives the defaults and a report")
            << QByteArray("[Search]\nversion=5\n") + QByteArray(70000, '\n') << Defaults << true;
        QTest::newRow("a file as QSettings writes it is read")
            << QByteArray("[General]\n\n[Search]\ncharset=hkscs\nversion=5\n") << Both << false;
        QTest::newRow("comments and spaces around keys and values are allowed")
            << QByteArray("; kept by Pelvoro\n[Search]\n  version = 5 \n# no set\n") << Cangjie5
            << false;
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
        QVERIFY2(text.contains(path), qPrintable(text));
        for (const QChar c : text.chopped(1))
            QVERIFY2(c.isPrint(), qPrintable(text));
    }

    // Files the window cannot read give the defaults without a word: nothing was damaged.
    void unreadableOrMissingGiveTheDefaultsQuietly_data()
    {
        QTest::addColumn<QString>("kind");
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
            path = windowSettingsPath();
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        }
        StderrCapture err;
        QCOMPARE(loadWindowSettings(path), Defaults);
        QCOMPARE(err.text(), QString());
    }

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
        StderrCapture err;
        QVERIFY(!saveWindowSettings(path, Both));
        QCOMPARE(loadWindowSettings(path), Defaults);
        QCOMPARE(err.text(), QString());
    }

private:
    std::unique_ptr<QTemporaryDir> config_;
};

QTEST_GUILESS_MAIN(TestWindowSettings)
#include "windowsettings_test.moc"
