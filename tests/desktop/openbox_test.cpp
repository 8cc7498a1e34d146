// SPDX-License-Identifier: MIT
// The main window and the enlarged view under a real window manager (openbox on a private X
// server): centred once the frame is known, its edges on a screen smaller than it, maximised,
// restored and resized as the window manager does it, and the view over the ordered-code pane
// whatever the title bar's height. Positions and states are read back from the X server, not from
// Qt's copies of them.
#include "gui/mainwindow/firstframeplacement.h"
#include "gui/reachablefixture.h"
#include "gui/windowfixture.h"
#include "xcbfixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

bool HasState(const QWidget& w, const char* state)
{
    const auto states = Property(Id(w), "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), Atom(state)) != states.end();
}

bool Maximised(const QWidget& w)
{
    return HasState(w, "_NET_WM_STATE_MAXIMIZED_VERT") &&
           HasState(w, "_NET_WM_STATE_MAXIMIZED_HORZ");
}

// A request to the window manager about a client window, as a pager or a title-bar button
// makes it (source indication 2: the user).
void SendToWindowManager(const QWidget& w, const char* type, std::array<std::uint32_t, 5> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = Id(w);
    event.type = Atom(type);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(Connection(), 0, Root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(Connection());
}

void SetMaximised(const QWidget& w, bool on)
{
    SendToWindowManager(w, "_NET_WM_STATE",
                        {on ? 1u : 0u, Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                         Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2, 0});
}

// What a drag on the frame's bottom-right corner asks for: a new client size, the frame's
// top-left kept.
void UserResize(const QWidget& w, QSize size)
{
    // Gravity 1 (north-west: x and y are the frame's); x, y, width and height given (bits 8
    // to 11); from the user (bit 13).
    const std::uint32_t flags = 1u | (0xfu << 8) | (2u << 12);
    const QPoint frame = FrameOnScreen(w).topLeft();
    SendToWindowManager(w, "_NET_MOVERESIZE_WINDOW",
                        {flags, std::uint32_t(frame.x()), std::uint32_t(frame.y()),
                         std::uint32_t(size.width()), std::uint32_t(size.height())});
}

// The screen's available area in the window's pixels, from where the X server has the client
// area, rounded inwards.
QRect ScreenInWindow(const QWidget& w)
{
    const qreal ratio = w.devicePixelRatioF();
    const QRect client = ClientOnScreen(w);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto in = [ratio](int device, int origin, bool up) {
        const qreal at = (device - origin) / ratio;
        return int(up ? std::ceil(at) : std::floor(at));
    };
    const QPoint topLeft(in(int(screen.left() * ratio), client.left(), true),
                         in(int(screen.top() * ratio), client.top(), true));
    const QPoint end(in(int((screen.right() + 1) * ratio), client.left(), false),
                     in(int((screen.bottom() + 1) * ratio), client.top(), false));
    return {topLeft, end - QPoint(1, 1)};
}

// Shown over the shipped data, managed, active, with AB typed and both panes drawn.
bool ShowActiveAndType(Windows& w)
{
    if (!w.Show() || !QTest::qWaitFor([&w] { return !FrameExtents(w.Main()).isNull(); }, 30000))
        return false;
    Settle();
    w.Main().activateWindow();
    if (!QTest::qWaitForWindowActive(&w.Main(), 30000))
        return false;
    w.Type(QStringLiteral("ab"));
    w.Refresh();
    return true;
}

// Where the set-up puts the window once the frame is known.
QRect Centred(const QWidget& w)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QMargins m = FrameExtents(w);
    const QSize outer(819, w.height() + m.top() + m.bottom());
    return {CentredPlace(outer, screen->geometry(), screen->availableGeometry()), outer};
}

// Shown and managed: the frame is known and the window stands where the set-up puts it, and
// stays there once every event of the show has come in.
bool ShowManaged(Windows& w)
{
    if (!w.Show())
        return false;
    const auto placed = [&w] {
        return !FrameExtents(w.Main()).isNull() && FrameOnScreen(w.Main()) == Centred(w.Main()) &&
               w.Main().frameGeometry() == FrameOnScreen(w.Main());
    };
    // Bounded, and long enough for a machine loaded with other tests.
    if (!QTest::qWaitFor(placed, 30000))
        return false;
    Settle();
    return placed();
}

} // namespace

class TestOpenbox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), "xcb");
        QVERIFY(Connection());
        QVERIFY2(WindowManagerRuns(), "no window manager runs on this display");
    }

    void centredOnceTheFrameIsKnown()
    {
        Windows w(SmallTable());
        QVERIFY(ShowManaged(w));
        const QRect frame = FrameOnScreen(w.Main());
        QCOMPARE(frame.width(), 819);
        QCOMPARE(w.Main().height(), 409);
        Settle();
        QCOMPARE(FrameOnScreen(w.Main()), frame);
        QVERIFY(!Maximised(w.Main()));
    }

    // However small the screen, the frame's left and top edges, with the title bar and its
    // buttons, are on it once the window manager's frame is known; a frame that fits stays
    // whole on the screen. In the X server's pixels, whatever the scale.
    void edgesOnTheScreen()
    {
        Windows w(SmallTable());
        QVERIFY(w.Show());
        QVERIFY(QTest::qWaitFor([&w] { return !FrameExtents(w.Main()).isNull(); }));
        Settle();
        const QRect frame = FrameOnScreen(w.Main());
        const qreal ratio = w.Main().devicePixelRatioF();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect available(screen.topLeft() * ratio, screen.size() * ratio);
        const QString at = QStringLiteral("frame %1, %2, %3 x %4 on %5 x %6")
                               .arg(frame.x())
                               .arg(frame.y())
                               .arg(frame.width())
                               .arg(frame.height())
                               .arg(available.width())
                               .arg(available.height());
        QVERIFY2(frame.left() >= available.left() && frame.top() >= available.top(),
                 qPrintable(at));
        if (frame.width() <= available.width())
            QVERIFY2(frame.right() <= available.right(), qPrintable(at));
        if (frame.height() <= available.height())
            QVERIFY2(frame.bottom() <= available.bottom(), qPrintable(at));
    }

    // Every named control can be scrolled into the part of the window the user sees on the X
    // server's screen (on a screen that holds the layout, with no scrolling at all).
    void everyControlWithinReach()
    {
        Windows w(QStringLiteral(PELVORO_DATA_DIR));
        QVERIFY(ShowActiveAndType(w));
        const QRect screen = ScreenInWindow(w.Main());
        const QStringList out = UnreachableControls(w.Main(), screen);
        QVERIFY2(out.isEmpty(), qPrintable(QStringLiteral("screen %1,%2 %3x%4 in the window: ")
                                               .arg(screen.x())
                                               .arg(screen.y())
                                               .arg(screen.width())
                                               .arg(screen.height()) +
                                           out.join(QStringLiteral("; "))));
    }

    // Wherever the keys move the focus, the focused control is in sight on the screen.
    void theFocusIsAlwaysInSight_data() { AddFocusWalkRows(); }
    void theFocusIsAlwaysInSight()
    {
        QFETCH(bool, forward);
        Windows w(QStringLiteral(PELVORO_DATA_DIR));
        QVERIFY(ShowActiveAndType(w));
        QTRY_COMPARE(QApplication::focusWidget(), w.Input());
        const QString out = FocusWalkOutOfSight(w.Main(), forward, ScreenInWindow(w.Main()));
        QVERIFY2(out.isEmpty(), qPrintable(out));
    }

    void maximiseAndRestore_data()
    {
        QTest::addColumn<bool>("byWindowManager");
        QTest::newRow("by the window manager, as its title bar or a pager asks") << true;
        QTest::newRow("by the window itself") << false;
    }
    void maximiseAndRestore()
    {
        QFETCH(bool, byWindowManager);
        Windows w(SmallTable());
        QVERIFY(ShowManaged(w));
        const QRect before = FrameOnScreen(w.Main());
        const QWidget* pane = w.Find("paneExact");
        const QRect paneBefore = pane->geometry();

        byWindowManager ? SetMaximised(w.Main(), true) : w.Main().showMaximized();
        const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
        QTRY_VERIFY(Maximised(w.Main()));
        QTRY_COMPARE(FrameOnScreen(w.Main()).width(), screenWidth);
        Settle();
        // Still maximised: the window does not narrow itself again when the frame changes.
        QVERIFY(Maximised(w.Main()));
        QVERIFY(w.Main().isMaximized());
        QCOMPARE(FrameOnScreen(w.Main()).width(), screenWidth);
        QVERIFY(FrameOnScreen(w.Main()).height() > before.height());
        QCOMPARE(pane->geometry(), paneBefore); // the fixed layout keeps its place
        QCOMPARE(w.Find("Panel1")->geometry(),
                 QRect(0, w.Main().height() - 25, w.Main().width(), 25));

        byWindowManager ? SetMaximised(w.Main(), false) : w.Main().showNormal();
        QTRY_VERIFY(!Maximised(w.Main()));
        QTRY_COMPARE(FrameOnScreen(w.Main()), before);
        Settle();
        QVERIFY(!Maximised(w.Main()));
        QVERIFY(!w.Main().isMaximized());
        QCOMPARE(FrameOnScreen(w.Main()), before);
        QCOMPARE(w.Main().frameGeometry(), before);
    }

    void aResizeByTheUserKeepsItsSize_data()
    {
        QTest::addColumn<bool>("byWindowManager");
        QTest::newRow("a drag on the frame") << true;
        QTest::newRow("a resize by the program") << false;
    }
    void aResizeByTheUserKeepsItsSize()
    {
        QFETCH(bool, byWindowManager);
        Windows w(SmallTable());
        QVERIFY(ShowManaged(w));
        const QPoint topLeft = ClientOnScreen(w.Main()).topLeft();
        const QSize size(500, 250);
        byWindowManager ? UserResize(w.Main(), size) : w.Main().resize(size);
        QTRY_COMPARE(ClientOnScreen(w.Main()).size(), size);
        Settle();
        QCOMPARE(ClientOnScreen(w.Main()), QRect(topLeft, size));
        QCOMPARE(w.Main().size(), size);
        QCOMPARE(w.Find("paneExact")->geometry(), QRect(2, 81, 269, 299));
    }

    // The view's top is the pane's top on the screen, with this window manager's title bar,
    // which is not the 30 pixels a fixed allowance would assume.
    void theEnlargedViewStandsOverThePane()
    {
        Windows w(SmallTable());
        QVERIFY(ShowManaged(w));
        const QMargins frame = FrameExtents(w.Main());
        QVERIFY2(frame.top() != 30, "a title bar of 30 pixels cannot tell a fixed allowance apart");
        w.Type("a");
        w.Refresh();
        QTest::mouseClick(w.Label("txtSimiliar", 1), Qt::LeftButton);
        QVERIFY(w.Enlarged().isWindow());
        QVERIFY(QTest::qWaitForWindowExposed(&w.Enlarged(), 30000));

        const QRect client = ClientOnScreen(w.Main());
        const QRect pane(client.topLeft() + QPoint(2, 81), QSize(269, 299));
        const QRect expected(client.left() - frame.left() + 2, pane.top(), 273, 299);
        QTRY_COMPARE(ClientOnScreen(w.Enlarged()), expected);
        // Borderless: nothing of the window manager around it.
        QVERIFY(FrameExtents(w.Enlarged()).isNull());

        // Moved, the main window takes the next view with it.
        w.Main().move(w.Main().frameGeometry().topLeft() + QPoint(-40, 30));
        QTRY_COMPARE(ClientOnScreen(w.Main()).topLeft(), client.topLeft() + QPoint(-40, 30));
        QTest::mouseClick(w.Label("txtSimiliar", 2), Qt::LeftButton);
        QTRY_COMPARE(ClientOnScreen(w.Enlarged()), expected.translated(-40, 30));
    }
};

QTEST_MAIN(TestOpenbox)
#include "openbox_test.moc"
