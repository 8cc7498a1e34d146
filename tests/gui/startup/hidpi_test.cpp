// SPDX-License-Identifier: MIT
// The window at two device pixels per pixel: the layout of 96 dots per inch, scaled, with the
// logo drawn at the screen's resolution.
#include "gui/widgets/artwork.h"
#include "gui/windowfixture.h"

#include <QLabel>
#include <QScreen>

using namespace pelvoro;
using namespace pelvoro::test;

class TestHighDensity : public QObject
{
    Q_OBJECT

private slots:
    void logoAtDeviceResolution_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("devicePixels");
        // 580 x 689 kept in proportion within 56 x 66 pixels, at ratio device pixels each.
        QTest::newRow("96 dpi") << 1.0 << QSize(55, 66);
        QTest::newRow("ratio 1.5") << 1.5 << QSize(83, 99);
        QTest::newRow("ratio 2") << 2.0 << QSize(111, 132);
        QTest::newRow("ratio 3") << 3.0 << QSize(166, 198);
    }
    void logoAtDeviceResolution()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSize, devicePixels);
        const QPixmap logo = LogoPixmap(QSize(56, 66), ratio);
        QCOMPARE(logo.size(), devicePixels);
        QCOMPARE(logo.devicePixelRatio(), ratio);
        const QImage image = logo.toImage();
        // The white background is keyed out at this resolution too; the blue square is not.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(0, image.height() - 1)), 0);
        const QRgb blue = image.pixel(image.width() / 10, image.height() * 3 / 10);
        QCOMPARE(qAlpha(blue), 255);
        QVERIFY2(qBlue(blue) > 150 && qRed(blue) < 60, qPrintable(QString::number(blue, 16)));
    }

    void windowAtRatioTwo()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
        Windows w(SmallTable());
        QVERIFY(w.Show());
        // The 96-dpi layout in pixels, on a screen of 1024 x 768 of them.
        const QRect frame = w.Main().frameGeometry();
        QCOMPARE(frame.width(), 819);
        QCOMPARE(frame.left(), (1024 - 819) / 2);
        QCOMPARE(w.Find("paneExact")->geometry(), QRect(2, 81, 269, 299));
        const auto* logo = w.Find<QLabel>("imgLogo");
        QCOMPARE(logo->devicePixelRatio(), 2.0);
        QCOMPARE(logo->pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(logo->pixmap().size(), QSize(111, 132));
    }
};

QTEST_MAIN(TestHighDensity)
#include "hidpi_test.moc"
