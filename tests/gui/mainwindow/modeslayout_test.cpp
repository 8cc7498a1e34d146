// SPDX-License-Identifier: MIT
// The setting boxes in the window's header row: placed in the free band between 頭順 and 近碼字,
// and with the default settings every pixel of the first frame outside their rectangles is the
// window's as it is without them.
#include "gui/mainwindow/modecontrols.h"
#include "gui/windowfixture.h"
#include "support/imagecompare.h"

#include <QCheckBox>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

QList<QRect> ModeRects()
{
    const auto rects = ModeControls::rectangles();
    return {rects.begin(), rects.end()};
}

// The first frame of a window started on the small table, with its setting boxes enabled or
// disabled, or with them hidden, as the window was before it had them.
QImage FirstFrame(bool withModes, bool available = true)
{
    Windows w(SmallTable());
    auto* modes = w.Main().findChild<ModeControls*>();
    if (!modes)
        return {};
    modes->setAvailable(available, QStringLiteral("characters.tsv"));
    if (!withModes) {
        modes->versionBox()->hide();
        modes->charsetBox()->hide();
    }
    if (!w.Show())
        return {};
    return w.Main().grab().toImage();
}

QImage Filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestModesLayout : public QObject
{
    Q_OBJECT

private slots:
    // A steady caret, so that two grabs can be compared.
    void initTestCase() { QApplication::setCursorFlashTime(0); }

    // The helper itself: what it must see and what it must leave out.
    void comparisonSeesEveryUnmaskedPixel_data()
    {
        QTest::addColumn<QPoint>("changed");
        QTest::addColumn<QList<QRect>>("masks");
        QTest::addColumn<int>("differing");
        const QList<QRect> one{{10, 10, 5, 5}};
        QTest::newRow("a changed pixel with no mask is seen")
            << QPoint(3, 4) << QList<QRect>{} << 1;
        QTest::newRow("a changed pixel inside a mask is left out") << QPoint(12, 12) << one << 0;
        QTest::newRow("a mask's top-left pixel is in the mask") << QPoint(10, 10) << one << 0;
        QTest::newRow("a mask's bottom-right pixel is in the mask") << QPoint(14, 14) << one << 0;
        QTest::newRow("the pixel right of a mask is outside it") << QPoint(15, 12) << one << 1;
        QTest::newRow("the pixel below a mask is outside it") << QPoint(12, 15) << one << 1;
        QTest::newRow("a pixel in the second of two masks is left out")
            << QPoint(30, 2) << QList<QRect>{{10, 10, 5, 5}, {28, 0, 4, 4}} << 0;
        QTest::newRow("no change is no difference") << QPoint(-1, -1) << QList<QRect>{} << 0;
    }
    void comparisonSeesEveryUnmaskedPixel()
    {
        QFETCH(QPoint, changed);
        QFETCH(QList<QRect>, masks);
        QFETCH(int, differing);
        const QImage expected = Filled({40, 20}, Qt::white);
        QImage actual = expected;
        if (changed.x() >= 0)
            actual.setPixelColor(changed, Qt::black);
        const ImageDifference d = CompareImages(expected, actual, masks);
        QVERIFY2(d.Pixels == differing, qPrintable(d.describe()));
        if (differing) {
            QCOMPARE(d.First, changed);
            QCOMPARE(d.Bounds, QRect(changed, QSize(1, 1)));
        }
    }

    void comparisonScalesMasksWithTheImage()
    {
        QImage expected = Filled({40, 20}, Qt::white);
        expected.setDevicePixelRatio(2);
        QImage actual = expected;
        // Logical (5, 5, 2, 2) covers device pixels 10..13.
        actual.setPixelColor(13, 13, Qt::black);
        QVERIFY(CompareImages(expected, actual, {{5, 5, 2, 2}}).same());
        actual.setPixelColor(14, 13, Qt::black);
        QCOMPARE(CompareImages(expected, actual, {{5, 5, 2, 2}}).First, QPoint(14, 13));
    }

    void imagesOfOtherSizesDiffer()
    {
        const ImageDifference d =
            CompareImages(Filled({4, 4}, Qt::white), Filled({4, 5}, Qt::white), {{0, 0, 9, 9}});
        QVERIFY(d.SizesDiffer);
        QVERIFY(!d.same());
    }

    // The rectangles take only the free band: inside the near-code title strip, clear of every
    // control of the layout.
    void boxesStandInTheFreeBandOfTheHeaderRow()
    {
        Windows w(SmallTable());
        const QRect strip = w.Find("titleDisplay")->geometry().adjusted(1, 1, -1, -1);
        const QList<QRect> rects = ModeRects();
        QVERIFY(!rects[0].intersects(rects[1]));
        for (const QRect& r : rects) {
            QVERIFY2(strip.contains(r), qPrintable(QStringLiteral("%1,%2").arg(r.x()).arg(r.y())));
            const QWidget* layout = w.Find("InputBox")->parentWidget();
            for (QWidget* child : layout->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!child->isVisibleTo(&w.Main()) || child->objectName().startsWith("title") ||
                    child->objectName() == "InputBox" || child == w.Find("cbCodeVersion") ||
                    child == w.Find("cbCharacterSet"))
                    continue;
                QVERIFY2(!child->geometry().intersects(r), qPrintable(child->objectName()));
            }
        }
    }

    void defaultFirstFrameIsUnchangedOutsideTheBoxes_data()
    {
        QTest::addColumn<bool>("available");
        QTest::newRow("with a details file") << true;
        QTest::newRow("without a details file, the boxes disabled") << false;
    }
    void defaultFirstFrameIsUnchangedOutsideTheBoxes()
    {
        QFETCH(bool, available);
        const QImage before = FirstFrame(false);
        const QImage after = FirstFrame(true, available);
        QVERIFY(!before.isNull() && !after.isNull());
        const ImageDifference masked = CompareImages(before, after, ModeRects());
        QVERIFY2(masked.same(), qPrintable(masked.describe()));
        // The boxes do draw, and only inside their rectangles: without the masks the
        // comparison sees them, within the union of the two.
        const ImageDifference unmasked = CompareImages(before, after);
        QVERIFY2(unmasked.Pixels > 0, "the boxes drew nothing");
        const QRect both = ModeControls::VersionRect | ModeControls::CharsetRect;
        const qreal ratio = before.devicePixelRatio();
        const QRect device(both.topLeft() * ratio, both.size() * ratio);
        QVERIFY2(device.contains(unmasked.Bounds), qPrintable(unmasked.describe()));
        // Each box draws something of its own: masking one alone leaves the other seen.
        for (const QRect& r : ModeRects())
            QVERIFY(!CompareImages(before, after, {r}).same());
    }
};

QTEST_MAIN(TestModesLayout)
#include "modeslayout_test.moc"
