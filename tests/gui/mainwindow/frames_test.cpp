// SPDX-License-Identifier: MIT
// The window's frames, pixel for pixel, against the pictures in tests/gui/frames: as it opens,
// with results, on another page, without the credit, and the enlarged view; and the fixed
// layout the same in a right-to-left application (-reverse). The pictures are
// named for the case and the device-pixel ratio. To draw them anew after a change that is
// meant to change what the window shows, run the test with PELVORO_WRITE_FRAMES=1 and look
// at every picture it writes before committing it.
#include "gui/mainwindow/modecontrols.h"
#include "gui/mainwindow/windowsettings.h"
#include "gui/windowfixture.h"
#include "support/imagecompare.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <algorithm>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

const QString DataDir = QStringLiteral(PELVORO_DATA_DIR);
const QString FramesDir = QStringLiteral(PELVORO_FRAMES_DIR);

QString FramePath(const QString& name)
{
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return QStringLiteral("%1/%2@%3x.png").arg(FramesDir, name).arg(ratio);
}

// The setting boxes and the practice launcher are all the main window adds to the pictures
// of before.
QList<QRect> AddedControls(const TCJmainscreen& main)
{
    QList<QRect> rects;
    for (const QRect& r : ModeControls::rectangles())
        rects << r;
    if (const auto* practice = main.findChild<QWidget*>(QStringLiteral("btnPractice")))
        rects << QRect(practice->mapTo(&main, QPoint(0, 0)), practice->size());
    return rects;
}

// Compares a frame with the picture name outside masked, or with PELVORO_WRITE_FRAMES set
// writes the picture; what differs, or empty.
QString PictureDifference(const QString& name, QImage actual, const QList<QRect>& masked)
{
    actual = actual.convertToFormat(QImage::Format_ARGB32);
    const QString path = FramePath(name);
    if (qEnvironmentVariableIsSet("PELVORO_WRITE_FRAMES"))
        return actual.save(path) ? QString() : QStringLiteral("cannot write ") + path;
    QImage expected = QImage(path).convertToFormat(QImage::Format_ARGB32);
    if (expected.isNull())
        return QStringLiteral("no picture ") + path;
    expected.setDevicePixelRatio(actual.devicePixelRatio());
    const test::ImageDifference d = test::CompareImages(expected, actual, masked);
    if (d.same())
        return {};
    const QString saved = QDir::temp().filePath(QFileInfo(path).fileName());
    actual.save(saved);
    return QStringLiteral("%1: %2 (this frame: %3)").arg(path, d.describe(), saved);
}

// The settings file of a fresh configuration folder, for as long as it lives.
class KeptSettings
{
public:
    explicit KeptSettings(const WindowSettings& settings)
        : previous_(qgetenv("XDG_CONFIG_HOME")),
          hadPrevious_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit());
        written_ = folder_.isValid() && saveWindowSettings(windowSettingsPath(), settings);
    }
    ~KeptSettings()
    {
        if (hadPrevious_)
            qputenv("XDG_CONFIG_HOME", previous_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    bool written() const { return written_; }

private:
    QTemporaryDir folder_;
    QByteArray previous_;
    bool hadPrevious_;
    bool written_ = false;
};

} // namespace

class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    // A steady caret, so that every grab of one state is the same.
    void initTestCase() { QApplication::setCursorFlashTime(0); }

    void frame_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("nearPages");
        QTest::addColumn<bool>("creditGone");
        QTest::addColumn<bool>("enlarged");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("the window as it opens") << "opened"
                                                << "" << 0 << false << false << false;
        QTest::newRow("hqi typed, both panes drawn") << "typed"
                                                     << "hqi" << 0 << false << false << false;
        QTest::newRow("a typed, the near-code pane on its second page")
            << "paged"
            << "a" << 1 << false << false << false;
        QTest::newRow("oiar typed, the credit gone") << "nocredit"
                                                     << "oiar" << 0 << true << false << false;
        QTest::newRow("the enlarged view of the first same-code character")
            << "enlarged"
            << "hqi" << 0 << false << true << false;
        // -reverse: the layout is fixed, its sliders and check box not mirrored. (The program
        // sets the application's direction back too, for the text of the labels.)
        QTest::newRow("the window as it opens in a right-to-left application")
            << "opened"
            << "" << 0 << false << false << true;
    }
    void frame()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(int, nearPages);
        QFETCH(bool, creditGone);
        QFETCH(bool, enlarged);
        QFETCH(bool, rightToLeft);
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        const auto restore =
            qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        if (!QFile::exists(DataDir + "/" + DefaultTableName))
            QSKIP("the shipped table is not there");
        Windows w(DataDir);
        QVERIFY(!w.ErrorBox().seen);
        QVERIFY(w.Show());
        w.Type(typed);
        w.Refresh();
        for (int i = 0; i < nearPages; ++i)
            w.Main().btnDisplayDownClick();
        w.Refresh();
        if (creditGone)
            w.Main().timHideTimer();
        QImage actual;
        if (enlarged) {
            QTest::mouseClick(w.Label("txtSame", 1), Qt::LeftButton);
            QVERIFY(w.Enlarged().isVisible());
            actual = w.Enlarged().grab().toImage();
        } else {
            actual = w.Main().grab().toImage();
        }
        const QString d =
            PictureDifference(name, actual, enlarged ? QList<QRect>{} : AddedControls(w.Main()));
        QVERIFY2(d.isEmpty(), qPrintable(d));
    }

    // A setting kept from an earlier run: the window opens as it opens with the defaults, but
    // for its ticked boxes, and searches nothing until the first letter, which it answers in
    // the kept settings.
    void keptSettingsOpenAsTheDefaults_data()
    {
        QTest::addColumn<bool>("cangjie5");
        QTest::addColumn<bool>("hongKong");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("character"); // in the near-code list of the letter
        QTest::addColumn<QString>("code");      // with this code
        QTest::newRow("Cangjie 5 with Hong Kong characters kept opens as the default window")
            << true << true << "r"
            << "嘅"
            << "RAIU";
        QTest::newRow("Hong Kong characters kept opens as the default window")
            << false << true << "r"
            << "嘅"
            << "RAIU";
        QTest::newRow("Cangjie 5 kept opens as the default window") << true << false << "o"
                                                                    << "作"
                                                                    << "OOS";
    }
    void keptSettingsOpenAsTheDefaults()
    {
        QFETCH(bool, cangjie5);
        QFETCH(bool, hongKong);
        QFETCH(QString, letter);
        QFETCH(QString, character);
        QFETCH(QString, code);
        if (!QFile::exists(DataDir + "/" + DefaultTableName))
            QSKIP("the shipped table is not there");
        const KeptSettings kept({cangjie5 ? CodeVersion::Cangjie5 : CodeVersion::Cangjie3,
                                 hongKong ? CharacterSet::Hkscs : CharacterSet::Big5});
        QVERIFY(kept.written());
        Windows w(DataDir);
        QVERIFY(!w.ErrorBox().seen);
        QVERIFY(w.Show());
        const auto* modes = w.Main().findChild<ModeControls*>();
        QVERIFY(modes);
        QCOMPARE(modes->versionBox()->isChecked(), cangjie5);
        QCOMPARE(modes->charsetBox()->isChecked(), hongKong);
        const CodeLists& found = w.Main().Found();
        QVERIFY(found.Same.Empty() && found.Ordered.Empty() && found.Near.Empty());
        w.Refresh();
        const QString d = PictureDifference(QStringLiteral("opened"), w.Main().grab().toImage(),
                                            AddedControls(w.Main()));
        QVERIFY2(d.isEmpty(), qPrintable(d));
        // A ticked box draws its tick: it differs from itself unticked.
        for (QCheckBox* box : {modes->versionBox(), modes->charsetBox()}) {
            if (!box->isChecked())
                continue;
            const QImage ticked = box->grab().toImage();
            const QSignalBlocker quiet(box);
            box->setChecked(false);
            QVERIFY2(box->grab().toImage() != ticked, qPrintable(box->text()));
            box->setChecked(true);
        }

        w.Type(letter);
        bool listed = false;
        for (std::int32_t i = 0; i < found.Near.Size(); ++i) {
            const CodeHit hit = found.Near[i];
            if (QString::fromUtf8(hit.Character.View()) == character) {
                QCOMPARE(QString::fromLatin1(hit.Code.View()), code);
                listed = true;
            }
        }
        QVERIFY2(listed, qPrintable(character + QStringLiteral(" is not listed")));
    }
};

QTEST_MAIN(TestFrames)
#include "frames_test.moc"
