// SPDX-License-Identifier: MIT
// The small pieces that stand in for controls Qt lacks: a one-shot refresh, a clickable
// self-sizing label, a drawn rectangle, the input box, and the font substitutes.
#include "gui/clicklabel.h"
#include "gui/codeedit.h"
#include "gui/drawnrect.h"
#include "gui/fonts.h"
#include "gui/oneshottimer.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QInputMethodQueryEvent>
#include <QSignalSpy>
#include <QTest>

using namespace pelvoro;

// Drives each small control directly or inside a plain parent widget and checks what can be read
// back: timer state and tick counts, label sizes, click signals, grabbed pixels, input-method
// answers and resolved font families. initTestCase runs once before the other slots, so the font
// substitutes are registered before a test asks for a font. A test with a _data partner runs once
// per row, and its QFETCH names and types must match the columns added there. Widgets and timers
// are built afresh in each run; the application-wide substitute table is what the tests share.
class TestLayers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    void scheduleKeepsAPendingTick()
    {
        // Ten seconds is far beyond the 30 ms wait, so the tick stays pending for the whole test.
        OneShotTimer timer(10000);
        QVERIFY(!timer.isPending());
        timer.schedule();
        QVERIFY(timer.isPending());
        const int first = timer.remainingTime();
        QTest::qWait(30);
        // About 9970 ms remain here; a call that keeps the pending tick leaves less than first,
        // while a restart would read about 10000.
        timer.schedule();
        // Restarting would put the tick a whole interval away again.
        QVERIFY2(timer.remainingTime() < first, qPrintable(QString::number(timer.remainingTime())));
    }

    void cancelDropsThePendingTick()
    {
        OneShotTimer timer(20);
        QSignalSpy ticks(&timer, &OneShotTimer::tick);
        timer.schedule();
        timer.cancel();
        QVERIFY(!timer.isPending());
        // Four intervals with the event loop running, so a tick that survived cancel would be
        // delivered and counted.
        QTest::qWait(80);
        QCOMPARE(ticks.count(), 0);
    }

    void ticksOnceThenIdles()
    {
        OneShotTimer timer(10);
        QSignalSpy ticks(&timer, &OneShotTimer::tick);
        timer.schedule();
        QTRY_COMPARE(ticks.count(), 1);
        QVERIFY(!timer.isPending());
        // Five more intervals: a repeating timer would push the count past 1.
        QTest::qWait(50);
        QCOMPARE(ticks.count(), 1);
        // A timer that has fired can be armed again; the spy's count is cumulative, hence 2.
        timer.schedule();
        QTRY_COMPARE(ticks.count(), 2);
    }

    void labelSizesToItsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("measured");
        // The measured column holds the string whose advance gives the expected width, so an empty
        // text must not collapse the label to zero width.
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
        // Set while auto-sizing is still off, so the label must then fit the shorter text rather
        // than keep room for this one.
        label.setText("something longer first");
        label.setAutoSize(true);
        label.setText(text);
        const QFontMetrics metrics(label.font());
        QCOMPARE(label.size(), QSize(metrics.horizontalAdvance(measured), metrics.height()));
    }

    void fixedLabelKeepsItsSize()
    {
        ClickLabel label;
        // Auto-sizing is never turned on here, so neither a longer text nor a larger font may
        // change the size.
        label.resize(61, 21);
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
        // The font comes after the text, so the font change itself has to resize the label.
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
        // x = 200 lies past the label's 50 pixels but inside the 300-pixel window.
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
        // The release goes to the label even when its position is outside, so the label must
        // compare the position with its own bounds.
        QTest::mouseRelease(label, button, {}, releaseAt);
        QCOMPARE(spy.count(), clicks);
    }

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
        // Covers x 10 to 29 and y 10 to 21 (10 + 20 - 1 and 10 + 12 - 1), which gives the four
        // corners checked below.
        rect->setGeometry(10, 10, 20, 12);
        const QImage image = parent.grab().toImage();
        for (const QPoint corner : {QPoint(10, 10), QPoint(29, 10), QPoint(10, 21), QPoint(29, 21)})
            QCOMPARE(image.pixelColor(corner), outline);
        QCOMPARE(image.pixelColor(20, 16), filled ? fill : behind);
        QCOMPARE(image.pixelColor(30, 16), behind); // nothing drawn outside the geometry
        QVERIFY(rect->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void inputBoxRefusesInputMethods()
    {
        CodeEdit edit;
        // The query an input method sends to the focus object before it composes anything.
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
        // Delivered synchronously, so the answers are in query on return.
        QCoreApplication::sendEvent(&edit, &query);
        QCOMPARE(query.value(Qt::ImEnabled).toBool(), false);
        const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
        QVERIFY(hints.testFlag(Qt::ImhLatinOnly));
        QVERIFY(hints.testFlag(Qt::ImhUppercaseOnly));
    }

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
        // QFontInfo reports the font actually matched, so this also fails when the substitute
        // family is not installed; font.family() only repeats the request.
        const QFontInfo info(font);
        QCOMPARE(info.family(), family);
        QCOMPARE(info.pixelSize(), 27);
        InstallFontSubstitutes(); // a second call adds no second substitute
        QCOMPARE(QFont::substitutes(face).size(), 1);
    }

    // The rows agree with points * 96 / 72 rounded to nearest: 20 gives 26.67, so 27, and 11 gives
    // 14.67, so 15. Truncation would fail both.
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

// Supplies a main with the QApplication that widgets need; the moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestLayers)
#include "layers_test.moc"
