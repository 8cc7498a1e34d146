// SPDX-License-Identifier: MIT
// The main window on the screen it is started on, however small: the first frame within the
// screen's available area, every control within reach of the scroll bars, and the keyboard
// focus bringing what it moves to into sight. Run on screens of several sizes and scales (see
// the CMakeLists); on one that holds the layout no scroll bar shows.
#include "gui/mainwindow/mainlayout.h"
#include "gui/reachablefixture.h"
#include "gui/windowfixture.h"

#include <QScreen>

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

// Where the focused control stands in what the user sees, or what is wrong.
QString FocusSeen(const QWidget& window)
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("no focus");
    const QRect place = InWindow(window, *focus);
    if (SeenPart(window, ScreenInWindow(window)).contains(place))
        return {};
    return QStringLiteral("%1 at %2,%3 %4x%5 is out of sight; %6")
        .arg(focus->objectName())
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .arg(Describe(window));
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
    void theFocusIsAlwaysInSight_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::newRow("Tab round the path, the arrows over the near-code page") << true;
        QTest::newRow("Shift+Tab round the path back") << false;
    }
    void theFocusIsAlwaysInSight()
    {
        QFETCH(bool, forward);
        Windows w(QStringLiteral(PELVORO_DATA_DIR));
        QVERIFY(ShowAndType(w));
        QTRY_COMPARE(QApplication::focusWidget(), w.Input());
        const QWidget* start = QApplication::focusWidget();
        QStringList visited;
        for (int step = 0; step < 20; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            const QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            visited << focus->objectName();
            QVERIFY2(FocusSeen(w.Main()).isEmpty(), qPrintable(FocusSeen(w.Main())));
            if (focus == start)
                break;
            if (forward && focus->objectName() == QLatin1String("txtSimiliar[1]")) {
                for (int i = 2; i <= 60; ++i) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
                    QVERIFY2(FocusSeen(w.Main()).isEmpty(), qPrintable(FocusSeen(w.Main())));
                }
                QCOMPARE(QApplication::focusWidget()->objectName(), "txtSimiliar[60]");
            }
        }
        QCOMPARE(QApplication::focusWidget(), start);
        // The path went through the results and the controls at the right.
        for (const char* name : {"txtSame[1]", "tbStart", "tbEnd", "cbHeadOrder"})
            QVERIFY2(visited.contains(QLatin1String(name)), qPrintable(visited.join(' ')));
    }
};

QTEST_MAIN(TestSmallScreen)
#include "smallscreen_test.moc"
