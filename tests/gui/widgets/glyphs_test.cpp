// SPDX-License-Identifier: MIT
// Characters without a glyph in any installed face, drawn and named by their code point.
#include "gui/widgets/clicklabel.h"
#include "gui/widgets/glyphs.h"

#include <QImage>
#include <QTest>

using namespace pelvoro;

class TestGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void drawnInstead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("a table character is drawn as it is") << QStringLiteral("倉") << QString();
        // fonts-hanazono, which the scripts install, has every extension of the data.
        QTest::newRow("an Extension B character with a face is drawn as it is")
            << QString::fromUcs4(U"\U00020BB7") << QString();
        QTest::newRow("an unassigned code point no face has is its code point")
            << QString::fromUcs4(U"\U0003FFFD") << QStringLiteral("U+3FFFD");
        QTest::newRow("a private use character no face has is its code point")
            << QString::fromUcs4(U"\U000F0000") << QStringLiteral("U+F0000");
        QTest::newRow("two characters are drawn as they are")
            << QString::fromUcs4(U"\U0003FFFD\U0003FFFD") << QString();
        QTest::newRow("a lone surrogate is drawn as it is") << QString(QChar(0xD800)) << QString();
        QTest::newRow("nothing is nothing") << QString() << QString();
    }
    void drawnInstead()
    {
        QFETCH(QString, text);
        QFETCH(QString, drawn);
        QCOMPARE(DrawnInstead(text), drawn);
    }

    // The label keeps its text (copied, read out) and draws the code point in the label's
    // width; a new text draws itself again.
    void aLabelDrawsTheCodePointAndKeepsItsText()
    {
        ClickLabel label;
        label.resize(30, 30);
        QFont font = label.font();
        font.setPixelSize(24);
        label.setFont(font);
        const QString missing = QString::fromUcs4(U"\U0003FFFD");
        label.setText(missing);
        const QImage plain = label.grab().toImage();
        label.setDrawnText(DrawnInstead(missing));
        QCOMPARE(label.text(), missing);
        const QImage drawn = label.grab().toImage();
        QVERIFY(drawn != plain);
        label.setText(QStringLiteral("倉"));
        label.setText(missing);
        QCOMPARE(label.grab().toImage(), plain);
    }
};

QTEST_MAIN(TestGlyphs)
#include "glyphs_test.moc"
