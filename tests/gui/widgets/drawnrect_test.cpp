// SPDX-License-Identifier: MIT
// The drawn rectangle: its outline, its fill or none, nothing outside, no mouse input.
#include "gui/widgets/drawnrect.h"

#include <QImage>
#include <QTest>

using namespace pelvoro;

// Lays a DrawnRect over a green parent, grabs the parent as an image and reads single pixels, once
// with a fill and once without. Outline, fill and background have three different colours, so a
// pixel shows which of them was drawn there.
class TestDrawnRect : public QObject
{
    Q_OBJECT

private slots:
    void drawnRect_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::newRow("outline and fill") << true;
        QTest::newRow("outline only: the parent shows inside") << false;
    }

    void drawnRect()
    {
        QFETCH(bool, filled);
        const QColor outline(255, 0, 0);
        const QColor fill(255, 251, 240);
        const QColor behind(0, 128, 0);
        QWidget parent;
        parent.resize(60, 40);
        QPalette p = parent.palette();
        p.setColor(QPalette::Window, behind);
        parent.setPalette(p);
        parent.setAutoFillBackground(true);
        auto* rect = new DrawnRect(outline, filled ? std::optional(fill) : std::nullopt, &parent);
        rect->setGeometry(10, 10, 20, 12);
        const QImage image = parent.grab().toImage();
        // The outermost pixels still inside: x runs from 10 to 10 + 20 - 1 = 29, y from 10 to 10 +
        // 12 - 1 = 21.
        for (const QPoint corner : {QPoint(10, 10), QPoint(29, 10), QPoint(10, 21), QPoint(29, 21)})
            QCOMPARE(image.pixelColor(corner), outline);
        QCOMPARE(image.pixelColor(20, 16), filled ? fill : behind);
        QCOMPARE(image.pixelColor(30, 16), behind); // nothing drawn outside the geometry
        // With this attribute Qt passes mouse events on to whatever lies beneath the rectangle.
        QVERIFY(rect->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
};

QTEST_MAIN(TestDrawnRect)
#include "drawnrect_test.moc"
