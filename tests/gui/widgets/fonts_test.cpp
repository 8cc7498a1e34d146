// SPDX-License-Identifier: MIT
// The faces the window names and their installed substitutes, and font sizes in points as pixels.
#include "gui/widgets/fonts.h"

#include <QFontInfo>
#include <QTest>

using namespace pelvoro;

class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void fontSubstitutes_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("family");
        QTest::newRow("標楷體 is the regular-script face") << KaiFace << "AR PL UKai TW";
        QTest::newRow("方正楷體 is the regular-script face") << FangzhengKaiFace << "AR PL UKai TW";
        QTest::newRow("新細明體 is the Ming face") << MingFace << "AR PL UMing TW";
        QTest::newRow("Arial") << ArialFace << "Liberation Sans";
        QTest::newRow("MS Sans Serif") << SansSerifFace << "Liberation Sans";
    }

    void fontSubstitutes()
    {
        QFETCH(QString, face);
        QFETCH(QString, family);
        const QFont font = FaceFont(face, 27);
        // None of the named faces is installed here: the font asks for the substitute itself.
        QCOMPARE(font.family(), family);
        const QFontInfo info(font);
        QCOMPARE(info.family(), family);
        QCOMPARE(info.pixelSize(), 27);
        InstallFontSubstitutes(); // a second call adds no second substitute
        QCOMPARE(QFont::substitutes(face).size(), 1);
    }

    void pointsToPixels_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("20 pt") << 20 << 27;
        QTest::newRow("12 pt") << 12 << 16;
        QTest::newRow("11 pt") << 11 << 15;
        QTest::newRow("9 pt") << 9 << 12;
        QTest::newRow("24 pt") << 24 << 32;
    }

    void pointsToPixels()
    {
        QFETCH(int, points);
        QFETCH(int, pixels);
        QCOMPARE(PointsToPixels(points), pixels);
    }
};

QTEST_MAIN(TestFonts)
#include "fonts_test.moc"
