// SPDX-License-Identifier: MIT
// The enlarged character window: what a click shows, where the window goes, how it is hidden,
// and the close of the main window.
#include "gui/clickcases.h"
#include "gui/widgets/fonts.h"
#include "gui/windowfixture.h"

#include <QFontInfo>
#include <QSignalSpy>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

ClickLabel* EnlargedText(Windows& w)
{
    return w.Enlarged().findChild<ClickLabel*>("txt");
}

// Over the ordered-code pane, placed from the main window at the time of the click: the left
// from the frame's left edge, the top the pane's own top on the screen (the client area's top
// + 81). The top once allowed a fixed 30 pixels for the title bar, which put the window below
// the pane under any title bar of another height; the pane's place on the screen holds for all.
QRect ExpectedPlace(Windows& w)
{
    const QPoint frame = w.Main().frameGeometry().topLeft();
    const QPoint client = w.Main().geometry().topLeft();
    return {frame.x() + 2, client.y() + 81, 269 + 4, 299};
}

} // namespace

class TestEnlarged : public QObject
{
    Q_OBJECT

private slots:
    void theWindow()
    {
        Windows w(SmallTable());
        TShowSelectChar& enlarged = w.Enlarged();
        QVERIFY(enlarged.isHidden());
        QCOMPARE(enlarged.parentWidget(), &w.Main());
        QVERIFY(enlarged.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(enlarged.windowType(), Qt::Tool);
        QVERIFY(!enlarged.isModal());
        QCOMPARE(w.Main().ShowSelectChar(), &enlarged);
        const ClickLabel* txt = EnlargedText(w);
        QCOMPARE(QFontInfo(txt->font()).family(), "AR PL UKai TW");
        QCOMPARE(txt->font().pixelSize(), 200);
        QCOMPARE(txt->alignment(), Qt::AlignCenter);
    }

    void clickShows_data()
    {
        test::AddEnlargingClicks();
        QTest::newRow("the placeholder 最少兩碼 shows 最") << "a"
                                                           << "txtExact[1]"
                                                           << "最";
        QTest::newRow("a label with no text shows nothing") << "ab"
                                                            << "txtExact[3]"
                                                            << "";
    }
    void clickShows()
    {
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type(typed);
        w.Refresh();
        QTest::mouseClick(w.Label(label), Qt::LeftButton);
        TShowSelectChar& enlarged = w.Enlarged();
        // Seen without waiting for an activation, which a bare X server never sends.
        QVERIFY(enlarged.isVisible());
        QCOMPARE(EnlargedText(w)->text(), shown);
        QCOMPARE(enlarged.geometry(), ExpectedPlace(w));
        QCOMPARE(EnlargedText(w)->geometry(), enlarged.rect());
    }

    void clicksWithoutAnEnlargedView_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a stroke count of the near-code pane") << "nbrSimiliar[1]";
        QTest::newRow("a code of the near-code pane") << "tailSimiliar[1]";
        QTest::newRow("the logo") << "imgLogo";
        QTest::newRow("the near-code pane outside every label") << "paneSimiliar";
        QTest::newRow("a page button") << "btnExactDown";
    }
    void clicksWithoutAnEnlargedView()
    {
        QFETCH(QString, name);
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("a");
        w.Refresh();
        QWidget* target = w.Find(name);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {},
                          QPoint(target->width() - 2, target->height() - 2));
        QVERIFY(w.Enlarged().isHidden());
    }

    void aSecondClickReplacesAndPlacesAgain()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("a");
        w.Refresh();
        QTest::mouseClick(w.Label("txtSimiliar", 1), Qt::LeftButton);
        const QRect first = w.Enlarged().geometry();
        QCOMPARE(first, ExpectedPlace(w));

        w.Main().move(w.Main().pos() + QPoint(40, 25));
        QTRY_COMPARE(ExpectedPlace(w), first.translated(40, 25));
        QCOMPARE(w.Enlarged().geometry(), first); // a shown window does not follow
        QTest::mouseClick(w.Label("txtSimiliar", 2), Qt::LeftButton);
        QVERIFY(w.Enlarged().isVisible());
        QCOMPARE(EnlargedText(w)->text(), "明");
        QCOMPARE(w.Enlarged().geometry(), ExpectedPlace(w));
    }

    void aClickOnTheEnlargedCharacterHidesIt()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("ab");
        QTest::mouseClick(w.Label("txtSame", 1), Qt::LeftButton);
        QVERIFY(w.Enlarged().isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&w.Enlarged()));
        QTest::mouseClick(EnlargedText(w), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.Enlarged().isHidden());
        QCOMPARE(EnlargedText(w)->text(), "明"); // kept until the next click in the main window
        QTest::mouseClick(w.Label("txtSame", 1), Qt::LeftButton);
        QVERIFY(w.Enlarged().isVisible());
    }

    void anActivationShowsTheHandedOverText()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("ab");
        QTest::mouseClick(w.Label("txtSame", 1), Qt::LeftButton);
        w.Enlarged().pubCaption = ShortFromUtf8<2>("暝");
        QVERIFY(EnlargedText(w)->text() != "暝");
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&w.Enlarged(), &activate);
        QCOMPARE(EnlargedText(w)->text(), "暝");
    }

    void closingTheMainWindowHidesBothAndEnds()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        w.Type("a");
        w.Refresh();
        QTest::mouseClick(w.Label("txtSimiliar", 1), Qt::LeftButton);
        QVERIFY(w.Enlarged().isVisible());
        // Closed from inside the event loop, which must end with it; the guard only keeps a
        // loop that does not end from hanging the test.
        QSignalSpy lastWindow(qApp, &QGuiApplication::lastWindowClosed);
        QTimer::singleShot(0, &w.Main(), [&] { w.Main().close(); });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(w.Main().isHidden());
        QVERIFY(w.Enlarged().isHidden());
        QCOMPARE(lastWindow.count(), 1);
    }
};

QTEST_MAIN(TestEnlarged)
#include "enlarged_test.moc"
