// SPDX-License-Identifier: MIT
// The window's frames, pixel for pixel, against the pictures in tests/gui/frames: as it opens,
// with results, on another page, without the credit, and the enlarged view; and the fixed
// layout the same in a right-to-left application (-reverse). The pictures are
// named for the case and the device-pixel ratio. To draw them anew after a change that is
// meant to change what the window shows, run the test with PELVORO_WRITE_FRAMES=1 and look
// at every picture it writes before committing it.
#include "gui/modecontrols.h"
#include "support/imagecompare.h"
#include "windowfixture.h"

#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>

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

// Where the two pictures first differ, and in how many pixels.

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
        actual = actual.convertToFormat(QImage::Format_ARGB32);

        const QString path = FramePath(name);
        if (qEnvironmentVariableIsSet("PELVORO_WRITE_FRAMES")) {
            QVERIFY2(actual.save(path), qPrintable(path));
            return;
        }
        QImage expected = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!expected.isNull(), qPrintable("no picture " + path));
        expected.setDevicePixelRatio(actual.devicePixelRatio());
        // The setting boxes and the practice launcher are all the main window adds to the
        // pictures of before.
        QList<QRect> masked;
        if (!enlarged) {
            for (const QRect& r : ModeControls::rectangles())
                masked << r;
            const auto* practice = w.Main().findChild<QWidget*>(QStringLiteral("btnPractice"));
            QVERIFY(practice);
            masked << QRect(practice->mapTo(&w.Main(), QPoint(0, 0)), practice->size());
        }
        const test::ImageDifference d = test::CompareImages(expected, actual, masked);
        if (!d.same()) {
            const QString difference = d.describe();
            const QString saved = QDir::temp().filePath(QFileInfo(path).fileName());
            actual.save(saved);
            QFAIL(
                qPrintable(QStringLiteral("%1: %2 (this frame: %3)").arg(path, difference, saved)));
        }
    }
};

QTEST_MAIN(TestFrames)
#include "frames_test.moc"
