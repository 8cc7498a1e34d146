// SPDX-License-Identifier: MIT
// A request from another start under a real window manager (openbox on a private X server):
// the window comes to the front, the practice window with it only if it was in front of it,
// and the launcher's start is completed by the startup notification's message. Stacking and
// messages are read back from the X server.
#include "gui/practice/practicewindow.h"
#include "gui/startup/requestmailbox.h"
#include "gui/startup/startupnotification.h"
#include "gui/startup/windowrequests.h"
#include "gui/windowfixture.h"
#include "xcbfixture.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <string>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

// Bounded, and long enough for a machine loaded with other tests.
constexpr int Patience = 30000;

WindowRequest FromAnotherStart(std::string startupId = {})
{
    WindowRequest request;
    request.What = WindowRequest::Kind::Show;
    request.Activate = true;
    request.StartupId = std::move(startupId);
    return request;
}

// Where window stands in the window manager's stacking, bottom first; -1 when it is not listed.
int StackPlace(const QWidget& window)
{
    const auto stacking = Property(Root(), "_NET_CLIENT_LIST_STACKING");
    const auto at = std::find(stacking.begin(), stacking.end(), Id(window));
    return at == stacking.end() ? -1 : int(at - stacking.begin());
}

// Minimised, as the window manager has it.
bool Hidden(const QWidget& window)
{
    const auto states = Property(Id(window), "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), Atom("_NET_WM_STATE_HIDDEN")) != states.end();
}

bool Active(const QWidget& window)
{
    const auto active = Property(Root(), "_NET_ACTIVE_WINDOW");
    return !active.empty() && active.front() == Id(window);
}

// Shown and active, as the window manager and the toolkit both have it, and so once every
// event of the activation has come in.
bool ShownAndActive(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
    const auto active = [&window] { return Active(window) && window.isActiveWindow(); };
    if (!QTest::qWaitFor(active, Patience))
        return false;
    Settle();
    return active();
}

// Another program's window, in front of Pelvoro's.
struct OtherWindow {
    QWidget widget;
    OtherWindow() { widget.resize(900, 600); }
};

// The startup notification messages that reach the root window, read on a connection of the
// test's own as a launcher reads them.
class Launcher
{
public:
    Launcher() : connection_(xcb_connect(nullptr, nullptr))
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        begin_ = Atom("_NET_STARTUP_INFO_BEGIN");
        more_ = Atom("_NET_STARTUP_INFO");
        std::free(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    ~Launcher() { xcb_disconnect(connection_); }

    // The next whole message, or empty after the patience has run out.
    std::string Message()
    {
        std::string message;
        const bool whole = QTest::qWaitFor(
            [&] {
                while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                    const Reply<xcb_generic_event_t> owned(event, &std::free);
                    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                        continue;
                    const auto* piece = reinterpret_cast<xcb_client_message_event_t*>(event);
                    if (piece->type == begin_)
                        message.clear();
                    else if (piece->type != more_)
                        continue;
                    const char* data = reinterpret_cast<const char*>(piece->data.data8);
                    const std::string_view bytes(data, 20);
                    const std::size_t end = bytes.find('\0');
                    message += bytes.substr(0, end);
                    if (end != std::string_view::npos)
                        return true;
                }
                return false;
            },
            Patience);
        return whole ? message : std::string();
    }

private:
    xcb_connection_t* connection_;
    xcb_atom_t begin_ = XCB_ATOM_NONE;
    xcb_atom_t more_ = XCB_ATOM_NONE;
};

} // namespace

class TestWindowFront : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), "xcb");
        QVERIFY2(QTest::qWaitFor(
                     [] { return !Property(Root(), "_NET_SUPPORTING_WM_CHECK").empty(); }, 10000),
                 "no window manager runs on this display");
    }

    void theWindowComesToTheFront()
    {
        RequestMailbox mailbox;
        const auto w = Shipped(true);
        auto* requests = new WindowRequests(&w->Main(), mailbox);
        QVERIFY(ShownAndActive(w->Main()));
        OtherWindow other;
        QVERIFY(ShownAndActive(other.widget));
        QVERIFY(StackPlace(other.widget) > StackPlace(w->Main()));
        mailbox.Offer(FromAnotherStart(), ":1.5");
        requests->TakeWaiting();
        QVERIFY(QTest::qWaitFor([&] { return Active(w->Main()); }, Patience));
        QVERIFY(StackPlace(w->Main()) > StackPlace(other.widget));
    }

    // The practice window comes along only if it was the one in front: not when it was put
    // away (minimised) or the main window was used after it.
    void thePracticeWindowComesOnlyIfItWasInFront_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>("practiceComes");
        QTest::newRow("practised last: it comes, in front") << false << true;
        QTest::newRow("minimised: it stays away") << true << false;
    }
    void thePracticeWindowComesOnlyIfItWasInFront()
    {
        QFETCH(bool, minimised);
        QFETCH(bool, practiceComes);
        RequestMailbox mailbox;
        const auto w = Shipped(true);
        auto* requests = new WindowRequests(&w->Main(), mailbox);
        QVERIFY(ShownAndActive(w->Main()));
        w->Main().btnPracticeClick();
        auto* practice = w->Main().findChild<PracticeWindow*>();
        QVERIFY(practice);
        QVERIFY(QTest::qWaitFor([&] { return Active(*practice); }, Patience));
        if (minimised) {
            practice->showMinimized();
            QVERIFY(QTest::qWaitFor([&] { return Hidden(*practice); }, Patience));
            Settle();
        }
        OtherWindow other;
        QVERIFY(ShownAndActive(other.widget));
        mailbox.Offer(FromAnotherStart(), ":1.6");
        requests->TakeWaiting();
        QVERIFY(QTest::qWaitFor([&] { return Active(w->Main()); }, Patience));
        QVERIFY(StackPlace(w->Main()) > StackPlace(other.widget));
        if (practiceComes) {
            QVERIFY(QTest::qWaitFor([&] { return StackPlace(*practice) > StackPlace(w->Main()); },
                                    Patience));
        } else {
            Settle();
            QVERIFY(Hidden(*practice));
            QVERIFY(practice->isMinimized());
        }
    }

    void theLaunchersStartIsCompleted_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        QTest::newRow("an id as launchers make them")
            << "launcher-12-host-pelvoro-0_TIME4242"
            << "remove: ID=launcher-12-host-pelvoro-0_TIME4242";
        QTest::newRow("an id longer than one piece of the message")
            << QString(70, u'x') + "_TIME1"
            << "remove: ID=" + QString(70, u'x') + "_TIME1";
        QTest::newRow("an id with a blank, a quote and a backslash, quoted")
            << "a b\"c\\d"
            << "remove: ID=\"a b\\\"c\\\\d\"";
    }
    void theLaunchersStartIsCompleted()
    {
        QFETCH(QString, id);
        QFETCH(QString, message);
        QCOMPARE(QString::fromStdString(StartupRemoveMessage(id.toStdString())), message);
        RequestMailbox mailbox;
        const auto w = Shipped(true);
        auto* requests = new WindowRequests(&w->Main(), mailbox);
        QVERIFY(ShownAndActive(w->Main()));
        Launcher launcher;
        mailbox.Offer(FromAnotherStart(id.toStdString()), ":1.7");
        requests->TakeWaiting();
        QCOMPARE(QString::fromStdString(launcher.Message()), message);
    }
};

QTEST_MAIN(TestWindowFront)
#include "windowfront_test.moc"
