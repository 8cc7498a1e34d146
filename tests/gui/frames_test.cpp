// SPDX-License-Identifier: MIT
// The window's frames, pixel for pixel, against the pictures in tests/gui/frames: as it opens,
// with results, on another page, without the credit, and the enlarged view; and the fixed
// layout the same in a right-to-left application (-reverse). The pictures are
// named for the case and the device-pixel ratio. To draw them anew after a change that is
// meant to change what the window shows, run the test with PELVORO_WRITE_FRAMES=1 and look
// at every picture it writes before committing it.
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

// The controls that came after the pictures were taken: their own rectangles are left out of
// the comparison, and every other pixel must be as it was.
const char* const AddedControls[] = {"btnPractice"};

// The rectangles of the added controls in the grabbed widget's device pixels.
QList<QRect> AddedRectangles(const QWidget& grabbed)
{
    QList<QRect> rects;
    const qreal ratio = grabbed.devicePixelRatioF();
    for (const char* name : AddedControls)
        if (const auto* control = grabbed.findChild<QWidget*>(QLatin1String(name))) {
            const QRect r(control->mapTo(&grabbed, QPoint(0, 0)), control->size());
            rects.push_back(QRect((r.topLeft() * ratio), (r.size() * ratio)));
        }
    return rects;
}

// Where the two pictures first differ outside masked, and in how many pixels.
QString Difference(const QImage& actual, const QImage& expected, const QList<QRect>& masked)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) &&
                std::none_of(masked.begin(), masked.end(),
                             [&](const QRect& r) { return r.contains(x, y); })) {
                if (differing++ == 0)
                    first = {x, y};
            }
    if (differing == 0)
        return {};
    return QStringLiteral("%1 pixels differ, the first at %2, %3")
        .arg(differing)
        .arg(first.x())
        .arg(first.y());
}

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
        QList<QRect> added;
        if (enlarged) {
            QTest::mouseClick(w.Label("txtSame", 1), Qt::LeftButton);
            QVERIFY(w.Enlarged().isVisible());
            actual = w.Enlarged().grab().toImage();
        } else {
            actual = w.Main().grab().toImage();
            added = AddedRectangles(w.Main());
        }
        actual = actual.convertToFormat(QImage::Format_ARGB32);

        const QString path = FramePath(name);
        if (qEnvironmentVariableIsSet("PELVORO_WRITE_FRAMES")) {
            QVERIFY2(actual.save(path), qPrintable(path));
            return;
        }
        const QImage expected = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!expected.isNull(), qPrintable("no picture " + path));
        const QString difference = Difference(actual, expected, added);
        if (!difference.isEmpty()) {
            const QString saved = QDir::temp().filePath(QFileInfo(path).fileName());
            actual.save(saved);
            QFAIL(
                qPrintable(QStringLiteral("%1: %2 (this frame: %3)").arg(path, difference, saved)));
        }
    }
};

QTEST_MAIN(TestFrames)
#include "frames_test.moc"
