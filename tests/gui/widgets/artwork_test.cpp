// SPDX-License-Identifier: MIT
// The pictures built into the window as ready pixels are exactly what the toolkit's reader
// gives for their PNGs, and the icon offers each of them.
#include "gui/widgets/artwork.h"
#include "gui/widgets/readypictures.h"

#include <QImageReader>
#include <QTest>

using namespace pelvoro;

Q_DECLARE_METATYPE(const pelvoro::ReadyPicture*)

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void readyPicturesAreTheirPngs_data()
    {
        QTest::addColumn<const ReadyPicture*>("ready");
        QTest::addColumn<QString>("png");
        const QString res = QStringLiteral(PELVORO_RES_DIR);
        QTest::newRow("small logo") << &ReadySmallLogo << res + "/logo-132.png";
        const int sizes[ReadyIconCount] = {16, 22, 24, 32, 48, 64};
        for (int i = 0; i < ReadyIconCount; ++i)
            QTest::addRow("icon %d", sizes[i])
                << &ReadyIcons[i]
                << res + QStringLiteral("/icons/hicolor/%1x%1/apps/pelvoro.png").arg(sizes[i]);
    }
    void readyPicturesAreTheirPngs()
    {
        QFETCH(const ReadyPicture*, ready);
        QFETCH(QString, png);
        const QImage decoded(png);
        QVERIFY2(!decoded.isNull(), qPrintable(png));
        // Format, size and every pixel.
        QCOMPARE(ImageOf(*ready), decoded);
    }

    void fullLogoSizeIsItsPng()
    {
        QCOMPARE(FullLogoSize, QImageReader(QStringLiteral(PELVORO_RES_DIR "/logo.png")).size());
    }

    void iconOffersEverySize()
    {
        const QList<QSize> sizes = AppIcon().availableSizes();
        QCOMPARE(sizes.size(), ReadyIconCount);
        for (const ReadyPicture& picture : ReadyIcons)
            QVERIFY(sizes.contains(QSize(picture.Width, picture.Height)));
    }
};

QTEST_MAIN(TestArtwork)
#include "artwork_test.moc"
