// SPDX-License-Identifier: MIT
// Where the first frame goes: centred on the screen, and inside the screen's available area
// as far as it goes, its left and top edges on it when the window is larger.
#include "gui/firstframeplacement.h"

#include <QTest>

using namespace pelvoro;

// Checks CentredPlace as plain arithmetic on sizes and rectangles; no window is made. Each row of
// centredPlace_data gives a frame, a screen and its available area, and centredPlace compares the
// point that comes back.
class TestFirstFramePlacement : public QObject
{
    Q_OBJECT

private slots:
    void centredPlace_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("at");
        const QRect xga(0, 0, 1024, 768);
        // Across, (1024 - 819) / 2 is 102.5 and becomes 102; down, (768 - 436) / 2 is 166, less 2
        // is 164.
        QTest::newRow("1024 x 768: centred, 2 pixels above the middle")
            << QSize(819, 436) << xga << xga << QPoint(102, 164);
        QTest::newRow("an odd leftover is truncated")
            << QSize(820, 437) << xga << xga << QPoint(102, 163);
        QTest::newRow("800 x 600, narrower than the window: the left edge on the screen")
            << QSize(819, 436) << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QPoint(0, 80);
        QTest::newRow("640 x 480: the left edge on the screen, the top centred")
            << QSize(819, 436) << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480) << QPoint(0, 20);
        QTest::newRow("taller than the screen: the top edge on it")
            << QSize(819, 600) << QRect(0, 0, 1024, 500) << QRect(0, 0, 1024, 500)
            << QPoint(102, 0);
        QTest::newRow("a panel along the top: the top edge under it")
            << QSize(819, 740) << xga << QRect(0, 30, 1024, 738) << QPoint(102, 30);
        // Centred, the top would be at 34 - 2 = 32 and the bottom at 732, past the available 700,
        // so the frame moves up to 0.
        QTest::newRow("a panel along the bottom: the window above it")
            << QSize(819, 700) << xga << QRect(0, 0, 1024, 700) << QPoint(102, 0);
        QTest::newRow("a panel on the left of a narrow screen: the left edge beside it")
            << QSize(819, 436) << QRect(0, 0, 800, 600) << QRect(48, 0, 752, 600) << QPoint(48, 80);
        // Centring goes by the whole screen: within the available 950 pixels the left edge would
        // be 65. At 102 the frame ends at 921, so nothing has to move it.
        QTest::newRow("a window that fits beside a panel on the right stays centred")
            << QSize(819, 436) << xga << QRect(0, 0, 950, 768) << QPoint(102, 164);
    }
    void centredPlace()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, screen);
        QFETCH(QRect, available);
        QFETCH(QPoint, at);
        QCOMPARE(CentredPlace(frame, screen, available), at);
    }
};

QTEST_MAIN(TestFirstFramePlacement)
#include "firstframeplacement_test.moc"
