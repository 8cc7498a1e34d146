// SPDX-License-Identifier: MIT
// When the window reads the details file for its lists: with a remembered setting that needs it,
// right after the first frame, which it does not delay; with the defaults, not at all. A damaged
// file is reported once and finds nothing; without a file the setting boxes are disabled.
#include "core/base/shown.h"
#include "gui/mainwindow/windowsettings.h"
#include "gui/windowfixture.h"
#include "support/stderrcapture.h"

#include <QCheckBox>
#include <QTemporaryDir>

#include <memory>

using namespace pelvoro;
using namespace pelvoro::test;

Q_DECLARE_METATYPE(pelvoro::WindowSettings)

namespace
{

// Each code-list setting: whether the window's lookup keeps its list.
QStringList KeptLists(const TCJmainscreen& w)
{
    QStringList kept;
    for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5})
        for (const CharacterSet set : {CharacterSet::Big5, CharacterSet::Hkscs}) {
            const SearchSettings s{.Version = version, .Set = set};
            if (!s.TableCodes() && w.CodeLookup().Prepared(s))
                kept << QStringLiteral("%1 %2")
                            .arg(version == CodeVersion::Cangjie5 ? 5 : 3)
                            .arg(set == CharacterSet::Hkscs ? "hkscs" : "big5");
        }
    return kept;
}

// A window shows no result before the first letter.
void VerifyNoResults(Windows& w)
{
    QCOMPARE(w.Texts("txtSame", SameLabelCount), QStringList());
    QCOMPARE(w.Texts("txtSimiliar", SimiliarPageSize), QStringList{"最少一碼"});
    QCOMPARE(w.Texts("txtExact", ExactPageSize), QStringList{"最少兩碼"});
}

} // namespace

class TestDetailsLoad : public QObject
{
    Q_OBJECT

private slots:
    // The cases remember their settings in a configuration folder of their own.
    void initTestCase()
    {
        QVERIFY(config_.isValid());
        qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
    }

    void readAfterTheFirstFrame_data()
    {
        QTest::addColumn<WindowSettings>("remembered");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("same");
        QTest::newRow("the defaults read nothing") << WindowSettings{} << QStringList() << "ohs"
                                                   << "作";
        QTest::newRow("Cangjie 5 reads its list")
            << WindowSettings{CodeVersion::Cangjie5, CharacterSet::Big5} << QStringList{"5 big5"}
            << "oos"
            << "作";
        QTest::newRow("the Hong Kong characters read their list")
            << WindowSettings{CodeVersion::Cangjie3, CharacterSet::Hkscs} << QStringList{"3 hkscs"}
            << "raiu"
            << "嘅";
        QTest::newRow("Cangjie 5 with the Hong Kong characters reads its list")
            << WindowSettings{CodeVersion::Cangjie5, CharacterSet::Hkscs} << QStringList{"5 hkscs"}
            << "raiu"
            << "嘅";
    }
    void readAfterTheFirstFrame()
    {
        QFETCH(WindowSettings, remembered);
        QFETCH(QStringList, kept);
        QFETCH(QString, typed);
        QFETCH(QString, same);
        QVERIFY(saveWindowSettings(windowSettingsPath(), remembered));
        const auto w = Shipped(true);
        // Created, not yet on the screen: nothing read.
        QCOMPARE(KeptLists(w->Main()), QStringList());
        QVERIFY(w->Show());
        // Read after the frame, before any key.
        QCOMPARE(KeptLists(w->Main()), kept);
        VerifyNoResults(*w);
        w->Type(typed);
        QCOMPARE(w->Texts("txtSame", SameLabelCount).value(0), same);
    }

    // A switch to a setting that needs the details file reads it at once, before any letter.
    void aSwitchReadsTheListAtOnce()
    {
        QVERIFY(saveWindowSettings(windowSettingsPath(), {}));
        const auto w = Shipped(true);
        QVERIFY(w->Show());
        QCOMPARE(KeptLists(w->Main()), QStringList());
        w->Find<QCheckBox>(QStringLiteral("cbCharacterSet"))->click();
        QCOMPARE(KeptLists(w->Main()), QStringList{"3 hkscs"});
        VerifyNoResults(*w);
    }

    // A damaged details file is reported once, on one line naming it, and the settings that
    // need it find nothing; the window goes on.
    void damagedDetailsFindNothing()
    {
        QVERIFY(
            saveWindowSettings(windowSettingsPath(), {CodeVersion::Cangjie5, CharacterSet::Hkscs}));
        TempDir folder;
        folder.Write(DefaultTableName, ShippedTable());
        const std::string details =
            folder.Write(DefaultDetailsName, std::string(DetailsHeader) + "\n日\tU+65E5\n");
        Windows w(QString::fromStdString(folder.Path().string()));
        StderrCapture err;
        QVERIFY(w.Show());
        w.Type("a");
        w.Refresh();
        w.Type("b");
        w.Refresh();
        const QString report = err.text();
        QCOMPARE(report.count('\n'), 1);
        QVERIFY2(report.startsWith("pelvoro: " + QString::fromStdString(ShownPath(details)) +
                                   ": line 2: "),
                 qPrintable(report));
        QCOMPARE(w.Texts("txtSame", SameLabelCount), QStringList());
        QCOMPARE(w.Texts("txtSimiliar", SimiliarPageSize), QStringList());
        QCOMPARE(KeptLists(w.Main()), QStringList());
        // The table's own codes need no details file.
        SetModes(w, CodeVersion::Cangjie3, CharacterSet::Big5);
        QCOMPARE(w.Texts("txtSame", SameLabelCount), QStringList{"明"});
    }

    // Without a details file the boxes are disabled and name the file, whatever was remembered.
    void withoutDetailsTheBoxesAreDisabled()
    {
        QVERIFY(
            saveWindowSettings(windowSettingsPath(), {CodeVersion::Cangjie5, CharacterSet::Hkscs}));
        Windows w(ShippedTable());
        QVERIFY(w.Show());
        for (const char* name : {"cbCodeVersion", "cbCharacterSet"}) {
            auto* box = w.Find<QCheckBox>(QLatin1String(name));
            QVERIFY(!box->isEnabled());
            QVERIFY(!box->isChecked());
            QVERIFY2(box->toolTip().contains(QLatin1String(DefaultDetailsName)),
                     qPrintable(box->toolTip()));
        }
        QCOMPARE(KeptLists(w.Main()), QStringList());
        w.Type("ohs");
        QCOMPARE(w.Texts("txtSame", SameLabelCount).value(0), "作");
    }

    // A switched setting is written for the next run once the window is idle, or when it is
    // closed first.
    void aSwitchIsKeptForTheNextRun_data()
    {
        QTest::addColumn<bool>("closeAtOnce");
        QTest::newRow("written once the window is idle") << false;
        QTest::newRow("written when the window closes at once") << true;
    }
    void aSwitchIsKeptForTheNextRun()
    {
        QFETCH(bool, closeAtOnce);
        QVERIFY(saveWindowSettings(windowSettingsPath(), {}));
        const auto w = Shipped(true);
        QVERIFY(w->Show());
        w->Find<QCheckBox>(QStringLiteral("cbCodeVersion"))->click();
        w->Find<QCheckBox>(QStringLiteral("cbCharacterSet"))->click();
        if (closeAtOnce)
            w->Main().close();
        else
            QTRY_COMPARE(loadWindowSettings(windowSettingsPath()).Version, CodeVersion::Cangjie5);
        const WindowSettings kept = loadWindowSettings(windowSettingsPath());
        QCOMPARE(kept.Version, CodeVersion::Cangjie5);
        QCOMPARE(kept.Charset, CharacterSet::Hkscs);
    }

    // Two windows of one user, both open since the start: 倉頡五代 ticked in one and 香港字 in
    // the other are both there at the next start.
    void twoWindowsKeepEachOthersSwitches()
    {
        QVERIFY(saveWindowSettings(windowSettingsPath(), {}));
        const auto a = Shipped(true);
        const auto b = Shipped(true);
        QVERIFY(a->Show());
        QVERIFY(b->Show());
        a->Find<QCheckBox>(QStringLiteral("cbCodeVersion"))->click();
        QTRY_COMPARE(loadWindowSettings(windowSettingsPath()).Version, CodeVersion::Cangjie5);
        b->Find<QCheckBox>(QStringLiteral("cbCharacterSet"))->click();
        QTRY_COMPARE(loadWindowSettings(windowSettingsPath()).Charset, CharacterSet::Hkscs);
        a->Main().close();
        b->Main().close();
        const WindowSettings kept = loadWindowSettings(windowSettingsPath());
        QCOMPARE(kept.Version, CodeVersion::Cangjie5);
        QCOMPARE(kept.Charset, CharacterSet::Hkscs);
    }

private:
    QTemporaryDir config_;
};

QTEST_MAIN(TestDetailsLoad)
#include "detailsload_test.moc"
