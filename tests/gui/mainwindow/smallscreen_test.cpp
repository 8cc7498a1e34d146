// SPDX-License-Identifier: MIT
// The main window on the screen it is started on, however small: the first frame within the
// screen's available area, every control within reach of the scroll bars, and the keyboard
// focus bringing what it moves to into sight. Run on screens of several sizes and scales (see
// the CMakeLists); on one that holds the layout no scroll bar shows.
#include "gui/mainwindow/mainlayout.h"
#include "gui/reachablefixture.h"
#include "gui/windowfixture.h"

#include <QScreen>
#include <QWheelEvent>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

// The screen's available area in the window's coordinates.
QRect ScreenInWindow(const QWidget& window)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    return available.translated(-window.mapToGlobal(QPoint(0, 0)));
}

QString Describe(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    return QStringLiteral("frame %1,%2 %3x%4, client %5x%6, on %7x%8")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(window.width())
        .arg(window.height())
        .arg(available.width())
        .arg(available.height());
}

// The shipped data, shown and active, with AB typed and both panes drawn.
bool ShowAndType(Windows& w)
{
    if (!w.Show())
        return false;
    w.Main().activateWindow();
    if (!QTest::qWaitForWindowActive(&w.Main()))
        return false;
    w.Type(QStringLiteral("ab"));
    w.Refresh();
    return true;
}

} // namespace

class TestSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void theFirstFrameFitsTheScreen()
    {
        Windows w(QStringLiteral(PELVORO_DATA_DIR));
        QVERIFY(ShowAndType(w));
        const QWidget& main = w.Main();
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = main.frameGeometry();
        const QSize natural(819, 409 + frame.height() - main.height());
        if (natural.width() <= available.width() && natural.height() <= available.height()) {
            // Nothing changes where the screen holds the window.
            QCOMPARE(frame.size(), natural);
            QVERIFY2(ShownBars(main).isEmpty(), qPrintable(Describe(main)));
            QCOMPARE(w.Find("layoutCanvas")->geometry(), main.rect());
            return;
        }
        QVERIFY2(available.contains(frame), qPrintable(Describe(main)));
        // The window scrolls only the ways the layout does not fit in what the bars leave; and
        // where the room allows it is taller by the bar of a layout that scrolls sideways, so
        // that it need not scroll down too.
        bool across = false;
        bool down = false;
        int barWidth = 0;
        int barHeight = 0;
        for (const QScrollBar* bar : ShownBars(main)) {
            if (bar->orientation() == Qt::Horizontal) {
                across = true;
                barHeight = bar->height();
            } else {
                down = true;
                barWidth = bar->width();
            }
        }
        QVERIFY2(across || down, qPrintable(Describe(main)));
        QCOMPARE(across, main.width() - barWidth < LayoutExtent.width());
        QCOMPARE(down, main.height() - barHeight < LayoutExtent.height());
        const int roomHeight = available.height() - (frame.height() - main.height());
        if (across && roomHeight >= LayoutExtent.height() + barHeight)
            QVERIFY2(!down, qPrintable(Describe(main)));
    }

    void everyControlCanBeBroughtIntoSight()
    {
        Windows w(QStringLiteral(PELVORO_DATA_DIR));
        QVERIFY(ShowAndType(w));
        const QStringList out = UnreachableControls(w.Main(), ScreenInWindow(w.Main()));
        QVERIFY2(out.isEmpty(), qPrintable(Describe(w.Main()) + QStringLiteral(": ") +
                                           out.join(QStringLiteral("; "))));
    }

    // Tab and Shift+Tab round the whole path, and the arrows over a whole page of near-code
    // results: wherever the focus goes, it is in sight.
    void theFocusIsAlwaysInSight_data() { AddFocusWalkRows(); }
    void theFocusIsAlwaysInSight()
    {
        QFETCH(bool, forward);
        Windows w(QStringLiteral(PELVORO_DATA_DIR));
        QVERIFY(ShowAndType(w));
        QTRY_COMPARE(QApplication::focusWidget(), w.Input());
        const QString out = FocusWalkOutOfSight(w.Main(), forward, ScreenInWindow(w.Main()));
        QVERIFY2(out.isEmpty(), qPrintable(out + QStringLiteral("; ") + Describe(w.Main())));
    }

    // A wheel that no control takes (over a result, it comes on to the area that holds the
    // layout) scrolls the view down where it scrolls down, else sideways; on a screen that
    // holds the layout it moves nothing.
    void aWheelScrollsTheView()
    {
        Windows w(QStringLiteral(PELVORO_DATA_DIR));
        QVERIFY(ShowAndType(w));
        const QList<QScrollBar*> bars = ShownBars(w.Main());
        const QScrollBar* scrolled = nullptr;
        for (const QScrollBar* bar : bars)
            if (!scrolled || bar->orientation() == Qt::Vertical)
                scrolled = bar;
        const QWidget* canvas = w.Find("layoutCanvas");
        const QPoint before = canvas->pos();
        QWidget* area = w.Find("layoutArea");
        const QPointF at(w.Label("txtSimiliar", 8)->mapTo(area, QPoint(5, 5)));
        QWheelEvent wheel(at, area->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area, &wheel);
        if (!scrolled) {
            QCOMPARE(canvas->pos(), before);
            return;
        }
        QVERIFY2(scrolled->value() > 0, qPrintable(Describe(w.Main())));
        QCOMPARE(scrolled->orientation() == Qt::Vertical ? -canvas->y() : -canvas->x(),
                 scrolled->value());
    }

    // The enlarged view stands over the ordered-code pane where the view is scrolled to.
    void theEnlargedViewFollowsTheScrolledPane()
    {
        Windows w(QStringLiteral(PELVORO_DATA_DIR));
        QVERIFY(ShowAndType(w));
        for (QScrollBar* bar : ShownBars(w.Main()))
            bar->setValue(bar->maximum() / 2);
        QTest::mouseClick(w.Label("txtSimiliar", 1), Qt::LeftButton);
        QVERIFY(w.Enlarged().isVisible());
        const QWidget* pane = w.Find("paneExact");
        const QRect shown = w.Enlarged().geometry();
        QCOMPARE(shown.size(), pane->size() + QSize(4, 0));
        if (w.Enlarged().isWindow())
            QCOMPARE(shown.topLeft(), QPoint(w.Main().frameGeometry().left() +
                                                 pane->mapTo(&w.Main(), QPoint(0, 0)).x(),
                                             pane->mapToGlobal(QPoint(0, 0)).y()));
        else
            QCOMPARE(shown.topLeft(), pane->mapTo(&w.Main(), QPoint(0, 0)));
    }
};

QTEST_MAIN(TestSmallScreen)
#include "smallscreen_test.moc"
