// SPDX-License-Identifier: MIT
// The enlarged view under a Wayland compositor, which places top-level windows itself: the view
// is a borderless child of the main window standing over the ordered-code pane, and shows,
// hides, updates and offers its copy menu as the top-level view does on X11.
#include "gui/clickcases.h"
#include "gui/widgets/fonts.h"
#include "gui/windowfixture.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

ClickLabel* EnlargedText(Windows& w)
{
    return w.Enlarged().findChild<ClickLabel*>("txt");
}

// The pane's place in the main window, and the view's: as wide as the pane and 4 pixels more.
const QRect Pane(2, 81, 269, 299);
const QRect View(2, 81, 273, 299);

bool ShowAndType(Windows& w, const QString& typed)
{
    if (!w.Show())
        return false;
    w.Type(typed);
    w.Refresh();
    return true;
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), "wayland");
        QVERIFY(!CanPlaceTopLevelWindows());
    }

    // The compositor places the window; its outer width, drawn frame included, is Qt's to set.
    void theWindowIsNarrowed()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        QTRY_COMPARE(w.Main().frameGeometry().width(), 819);
        QCOMPARE(w.Main().height(), 409);
        QTest::qWait(300);
        QCOMPARE(w.Main().frameGeometry().width(), 819);
    }

    void theViewIsAChildOfTheMainWindow()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        TShowSelectChar& enlarged = w.Enlarged();
        QVERIFY(!enlarged.isWindow());
        QCOMPARE(enlarged.parentWidget(), &w.Main());
        QVERIFY(!enlarged.isVisible()); // not shown with its parent
        QCOMPARE(w.Main().ShowSelectChar(), &enlarged);
        const ClickLabel* txt = EnlargedText(w);
        QCOMPARE(QFontInfo(txt->font()).family(), "AR PL UKai TW");
        QCOMPARE(txt->font().pixelSize(), 200);
        QCOMPARE(txt->alignment(), Qt::AlignCenter);
        QCOMPARE(w.Find("paneExact")->geometry(), Pane);
    }

    void aClickShowsTheViewOverThePane_data() { test::AddEnlargingClicks(); }
    void aClickShowsTheViewOverThePane()
    {
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        Windows w(SmallTable());
        QVERIFY(ShowAndType(w, typed));
        QTest::mouseClick(w.Label(label), Qt::LeftButton);
        TShowSelectChar& enlarged = w.Enlarged();
        QVERIFY(enlarged.isVisible());
        QCOMPARE(EnlargedText(w)->text(), shown);
        QCOMPARE(enlarged.geometry(), View);
        QCOMPARE(EnlargedText(w)->geometry(), enlarged.rect());
        // In front of the pane: its every corner is the view's.
        for (const QPoint corner :
             {Pane.topLeft(), Pane.topRight(), Pane.bottomLeft(), Pane.bottomRight()})
            QCOMPARE(w.Main().childAt(corner), EnlargedText(w));
    }

    void aClickOnTheViewHidesIt()
    {
        Windows w(SmallTable());
        QVERIFY(ShowAndType(w, "ab"));
        QTest::mouseClick(w.Label("txtSame", 1), Qt::LeftButton);
        QVERIFY(w.Enlarged().isVisible());
        QTest::mouseClick(EnlargedText(w), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(w.Enlarged().isHidden());
        QCOMPARE(EnlargedText(w)->text(), "明"); // kept until the next click in the main window
        // The pane is reachable again.
        const QWidget* pane = w.Main().findChild<QWidget*>(QStringLiteral("paneExact"));
        const QWidget* atCentre = w.Main().childAt(Pane.center());
        QVERIFY(atCentre == pane || pane->isAncestorOf(atCentre));
        QTest::mouseClick(w.Label("txtExact", 2), Qt::LeftButton);
        QVERIFY(w.Enlarged().isVisible());
        QCOMPARE(EnlargedText(w)->text(), "暝");
        QCOMPARE(w.Enlarged().geometry(), View);
    }

    void anActivationShowsTheHandedOverText()
    {
        Windows w(SmallTable());
        QVERIFY(ShowAndType(w, "ab"));
        QTest::mouseClick(w.Label("txtSame", 1), Qt::LeftButton);
        w.Enlarged().pubCaption = ShortFromUtf8<2>("暝");
        QVERIFY(EnlargedText(w)->text() != "暝");
        // A child hears of the activation of the window it stands in.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&w.Main(), &activate);
        QCOMPARE(EnlargedText(w)->text(), "暝");
    }

    void aRightClickOnTheViewOffersCopy()
    {
        Windows w(SmallTable());
        QVERIFY(ShowAndType(w, "a"));
        QTest::mouseClick(w.Label("txtSimiliar", 3), Qt::LeftButton);
        QVERIFY(w.Enlarged().isVisible());
        // As the compositor gives it: a press and release on the main window's surface.
        const QPoint at = EnlargedText(w)->mapTo(&w.Main(), QPoint(100, 100));
        QTest::mousePress(w.Main().windowHandle(), Qt::RightButton, {}, at);
        QTest::mouseRelease(w.Main().windowHandle(), Qt::RightButton, {}, at);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->parentWidget(), &w.Enlarged());
        QCOMPARE(menu->actions().size(), 3);
        QCOMPARE(menu->actions().first()->text(), "複製");
        QCOMPARE(menu->actions().at(1)->text(), "複製字碼");
        QVERIFY(menu->actions().at(1)->isVisible());
        QCOMPARE(menu->actions().last()->text(), "字元資料");
        menu->close();
        QVERIFY(w.Enlarged().isVisible()); // a right click does not hide the view
    }

    void closingTheMainWindowHidesTheView()
    {
        Windows w(SmallTable());
        QVERIFY(ShowAndType(w, "a"));
        QTest::mouseClick(w.Label("txtSimiliar", 1), Qt::LeftButton);
        QVERIFY(w.Enlarged().isVisible());
        w.Main().close();
        QVERIFY(w.Main().isHidden());
        QVERIFY(w.Enlarged().isHidden());
    }
};

QTEST_MAIN(TestWayland)
#include "wayland_test.moc"
