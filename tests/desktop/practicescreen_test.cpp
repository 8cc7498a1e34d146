// SPDX-License-Identifier: MIT
// The practice window under a real window manager (openbox on a private X server) on the
// screen it is given (PELVORO_SCREEN, QT_SCALE_FACTOR): on a screen too small for it, its frame
// stays within the available area and its content scrolls, with every control reachable by
// Tab and shown whole once it has the focus; on a screen that holds it, the window is its
// natural size with nothing to scroll. Positions are read back from the X server.
#include "gui/practicefixture.h"
#include "gui/widgets/scrollpage.h"
#include "xcbfixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

QString Describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestPracticeScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), "xcb");
        QVERIFY(Connection());
        QVERIFY2(WindowManagerRuns(), "no window manager runs on this display");
    }

    void fitsOrScrollsWithEveryControlReachable()
    {
        Practice practice;
        PracticeWindow& window = practice.window();
        QVERIFY(window.practiseText(QStringLiteral("日月")));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(QTest::qWaitFor([&window] { return !FrameExtents(window).isNull(); }, 30000));
        Settle();

        const qreal ratio = window.devicePixelRatioF();
        const QRect screen = window.screen()->availableGeometry();
        const QRect available(screen.topLeft() * ratio, screen.size() * ratio);
        const QRect frame = FrameOnScreen(window);
        const QString at =
            QStringLiteral("frame %1 on %2").arg(Describe(frame), Describe(available));
        QVERIFY2(available.contains(frame), qPrintable(at));

        auto* scroll = window.findChild<ScrollPage*>();
        QVERIFY(scroll);
        const QSize natural = scroll->naturalWindowSize();
        const QMargins extents = FrameExtents(window);
        const bool holds =
            natural.width() * ratio + extents.left() + extents.right() <= available.width() &&
            natural.height() * ratio + extents.top() + extents.bottom() <= available.height();
        if (holds) {
            // Nothing changes where the window fits.
            QCOMPARE(window.size(), natural);
            QVERIFY(!scroll->verticalScrollBar()->isVisible());
            QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        } else {
            // The content keeps its own size and scrolls.
            const QSize page = scroll->widget()->size();
            QVERIFY2(
                page.width() >= scroll->widget()->minimumSizeHint().width() &&
                    page.height() >= scroll->widget()->minimumSizeHint().height(),
                qPrintable(QStringLiteral("page %1 x %2").arg(page.width()).arg(page.height())));
            QVERIFY(scroll->verticalScrollBar()->isVisible() ||
                    scroll->horizontalScrollBar()->isVisible());
        }

        // A mistake, so that 下一個 takes the focus too; then once round every control.
        practice.type(QStringLiteral("B\n"));
        const QStringList chain{"hintButton", "nextButton",    "deckBox",         "textEdit",
                                "textButton", "passageButton", "worksheetButton", "practiceInput"};
        for (const QString& name : chain) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QCOMPARE(focus->objectName(), name);
            // Shown whole in the window once it has the focus.
            QTRY_COMPARE(focus->visibleRegion().boundingRect(), focus->rect());
            const QRect inWindow(focus->mapTo(&window, QPoint(0, 0)), focus->size());
            QVERIFY2(window.rect().contains(inWindow),
                     qPrintable(name + QStringLiteral(" at ") + Describe(inWindow)));
        }
        // What takes no focus is reached by scrolling: the end of the content can be shown.
        QWidget* notice = practice.find("notice");
        scroll->ensureWidgetVisible(notice, 0, 0);
        QTRY_COMPARE(notice->visibleRegion().boundingRect().height(), notice->height());
    }
};

QTEST_MAIN(TestPracticeScreen)
#include "practicescreen_test.moc"
