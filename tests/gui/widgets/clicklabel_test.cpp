// SPDX-License-Identifier: MIT
// The clickable label: sized to its text or fixed, following its font, and what counts as a click.
#include "gui/widgets/clicklabel.h"
#include "gui/widgets/fonts.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

using namespace pelvoro;

// Puts a ClickLabel through its sizing and its clicks, with each _data slot supplying the rows for
// the slot named like it. Expected sizes are measured with QFontMetrics when the test runs, so no
// pixel width of a face is written down here. The click test sends mouse events to a label in a
// shown window and counts the clicked signals with a spy.
class TestClickLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }
    void labelSizesToItsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("measured");
        // The label is expected to be as wide as one space, not zero wide.
        QTest::newRow("an empty label keeps the size of a blank") << QString() << " ";
        QTest::newRow("letters") << "HQI"
                                 << "HQI";
        QTest::newRow("a placeholder of four characters") << "最少一碼"
                                                          << "最少一碼";
    }

    void labelSizesToItsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, measured);
        ClickLabel label;
        label.setFont(FaceFont(ArialFace, 32));
        // The longer text comes first so that the label has to shrink again; one that only grew
        // would fail.
        label.setText("something longer first");
        label.setAutoSize(true);
        label.setText(text);
        const QFontMetrics metrics(label.font());
        QCOMPARE(label.size(), QSize(metrics.horizontalAdvance(measured), metrics.height()));
    }

    void fixedLabelKeepsItsSize()
    {
        ClickLabel label;
        label.resize(61, 21);
        // Auto size is left off here, so neither a new text nor a larger font may move the size
        // from 61 by 21.
        label.setText("上一頁上一頁上一頁");
        QCOMPARE(label.size(), QSize(61, 21));
        label.setFont(FaceFont(MingFace, 40));
        QCOMPARE(label.size(), QSize(61, 21));
    }

    void labelFollowsItsFont()
    {
        ClickLabel label;
        label.setAutoSize(true);
        label.setText("ABC");
        // The font changes after the text, so the height can only match if the font change resizes
        // the label by itself.
        label.setFont(FaceFont(ArialFace, 40));
        QCOMPARE(label.height(), QFontMetrics(FaceFont(ArialFace, 40)).height());
    }

    void labelClicks_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("clicks");
        QTest::newRow("left press and release on the label") << Qt::LeftButton << QPoint(5, 5) << 1;
        QTest::newRow("right button") << Qt::RightButton << QPoint(5, 5) << 0;
        // x = 200 is past the label's width of 50 but still inside the window's 300.
        QTest::newRow("released outside the label") << Qt::LeftButton << QPoint(200, 5) << 0;
    }

    void labelClicks()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, clicks);
        QWidget window;
        window.resize(300, 100);
        auto* label = new ClickLabel(&window);
        label->setGeometry(0, 0, 50, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy spy(label, &ClickLabel::clicked);
        QTest::mousePress(label, button, {}, QPoint(5, 5));
        // Positions are in the label's coordinates, and the release goes to the label even when
        // its point lies outside.
        QTest::mouseRelease(label, button, {}, releaseAt);
        QCOMPARE(spy.count(), clicks);
    }
};

QTEST_MAIN(TestClickLabel)
#include "clicklabel_test.moc"
