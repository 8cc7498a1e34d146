// SPDX-License-Identifier: MIT
#include "gui/startup/sessioninstance.h"

#include "core/base/shown.h"
#include "gui/startup/instanceprotocol.h"

#include <dbus/dbus.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <variant>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelvoro
{
namespace
{

// One reply to call: none when the caller asked for none.
void Answer(DBusConnection* bus, DBusMessage* call, DBusMessage* reply)
{
    if (!reply)
        return;
    if (!dbus_message_get_no_reply(call))
        dbus_connection_send(bus, reply, nullptr);
    dbus_message_unref(reply);
}

// The session bus's address as libdbus finds it, but for its start of a bus of its own when
// none is named (autolaunch: a fork of dbus-launch, for a bus of the X display rather than of
// the session), which is left to the toolkit's connection. Empty for none.
std::string SessionBusAddress()
{
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return {};
    const std::string path = std::string(runtime) + "/bus";
    struct stat st {
    };
    if (::stat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode))
        return {};
    char* escaped = dbus_address_escape_value(path.c_str());
    if (!escaped)
        return {};
    std::string address = std::string("unix:path=") + escaped;
    dbus_free(escaped);
    return address;
}

// A connection of its own to the session bus, registered on it; nullptr for none.
DBusConnection* ConnectToSessionBus()
{
    const std::string address = SessionBusAddress();
    if (address.empty())
        return nullptr;
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
    dbus_error_free(&error);
    if (!bus)
        return nullptr;
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    if (!dbus_bus_register(bus, &error)) {
        dbus_error_free(&error);
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
        return nullptr;
    }
    return bus;
}

DBusMessage* IntrospectionReply(DBusMessage* call)
{
    DBusMessage* reply = dbus_message_new_method_return(call);
    const char* xml = IntrospectionXml();
    if (reply && !dbus_message_append_args(reply, DBUS_TYPE_STRING, &xml, DBUS_TYPE_INVALID)) {
        dbus_message_unref(reply);
        return nullptr;
    }
    return reply;
}

} // namespace

SessionInstance::SessionInstance(std::optional<WindowRequest> request, RequestMailbox& mailbox)
    : mailbox_(mailbox)
{
    if (!request) {
        outcome_ = Outcome::Alone;
        return;
    }
    stop_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stop_ < 0) {
        outcome_ = Outcome::Alone;
        return;
    }
    thread_.emplace([this, request] { Run(request); });
}

SessionInstance::~SessionInstance()
{
    if (thread_) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stop_, &one, sizeof one);
        thread_->Wait();
    }
    if (stop_ >= 0)
        ::close(stop_);
}

SessionInstance::Outcome SessionInstance::Now() const
{
    const std::lock_guard<std::mutex> locked(lock_);
    return outcome_;
}

std::string SessionInstance::RefusedMessage() const
{
    const std::lock_guard<std::mutex> locked(lock_);
    return refused_;
}

SessionInstance::Outcome SessionInstance::AfterToolkit()
{
    std::unique_lock<std::mutex> locked(lock_);
    // The hand-over's own bound ends it; the margin is for a thread slow to be scheduled.
    changed_.wait_for(locked, HandOverBound * 2, [this] { return !handingOver_; });
    return outcome_;
}

SessionInstance::Outcome SessionInstance::BeforeShow()
{
    std::unique_lock<std::mutex> locked(lock_);
    changed_.wait_for(locked, ClaimBound,
                      [this] { return outcome_ != Outcome::Pending || handingOver_; });
    changed_.wait_for(locked, HandOverBound * 2, [this] { return !handingOver_; });
    committed_ = true;
    return outcome_ == Outcome::Pending ? Outcome::Alone : outcome_;
}

void SessionInstance::Finish(Outcome outcome, std::string message)
{
    {
        const std::lock_guard<std::mutex> locked(lock_);
        outcome_ = outcome;
        handingOver_ = false;
        refused_ = std::move(message);
    }
    changed_.notify_all();
}

struct SessionInstance::Connection {
    static DBusHandlerResult OnCall(DBusConnection* bus, DBusMessage* call, void* data)
    {
        if (dbus_message_get_type(call) != DBUS_MESSAGE_TYPE_METHOD_CALL)
            return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
        auto& mailbox = static_cast<SessionInstance*>(data)->mailbox_;
        if (dbus_message_is_method_call(call, DBUS_INTERFACE_INTROSPECTABLE, "Introspect")) {
            Answer(bus, call, IntrospectionReply(call));
            return DBUS_HANDLER_RESULT_HANDLED;
        }
        auto read = ReadRequest(call);
        DBusMessage* reply = nullptr;
        if (const auto* refused = std::get_if<RequestRefused>(&read)) {
            reply = dbus_message_new_error(call, refused->Name.c_str(),
                                           WellFormedText(refused->Message).c_str());
        } else {
            const char* sender = dbus_message_get_sender(call);
            if (mailbox.Offer(std::get<WindowRequest>(std::move(read)), sender ? sender : "?") ==
                RequestMailbox::Offered::Busy)
                reply = dbus_message_new_error(
                    call, DBUS_ERROR_LIMITS_EXCEEDED,
                    "the window has not yet taken this caller's last request, or is busy");
            else
                reply = dbus_message_new_method_return(call);
        }
        Answer(bus, call, reply);
        return DBUS_HANDLER_RESULT_HANDLED;
    }

    // Answers calls until stop is signalled or the bus goes away.
    static void Serve(DBusConnection* bus, int stop)
    {
        int fd = -1;
        if (!dbus_connection_get_unix_fd(bus, &fd))
            return;
        pollfd watched[2] = {{fd, POLLIN, 0}, {stop, POLLIN, 0}};
        for (;;) {
            while (dbus_connection_dispatch(bus) == DBUS_DISPATCH_DATA_REMAINS) {
            }
            dbus_connection_flush(bus);
            if (::poll(watched, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (watched[1].revents != 0 || !dbus_connection_read_write(bus, 0))
                return;
        }
    }
};

void SessionInstance::Run(std::optional<WindowRequest> request)
{
    DBusConnection* bus = ConnectToSessionBus();
    if (!bus) {
        Finish(Outcome::Alone);
        return;
    }
    DBusError error;
    dbus_error_init(&error);
    const DBusObjectPathVTable calls{nullptr, &Connection::OnCall, nullptr, nullptr, nullptr,
                                     nullptr};
    std::optional<Outcome> outcome;
    std::string refused;
    if (!dbus_connection_register_object_path(bus, ObjectPath, &calls, this))
        outcome = Outcome::Alone;
    // A second claim when the owner went away between the claim and the hand-over.
    for (int claim = 0; claim < 2 && !outcome; ++claim) {
        const int answer = dbus_bus_request_name(bus, BusName, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error);
        dbus_error_free(&error);
        if (answer == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            Finish(Outcome::Owner);
            Connection::Serve(bus, stop_);
            break;
        }
        if (answer != DBUS_REQUEST_NAME_REPLY_EXISTS)
            break;
        {
            const std::lock_guard<std::mutex> locked(lock_);
            if (committed_)
                break;
            handingOver_ = true;
        }
        DBusMessage* call = NewRequestCall(*request);
        if (!call)
            break;
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(
            bus, call, static_cast<int>(HandOverBound.count()), &error);
        dbus_message_unref(call);
        if (reply) {
            dbus_message_unref(reply);
            // The start is done: the toolkit, still starting on the window's thread for a
            // window that is not to be, is not waited for, nor taken down piece by piece. Nothing
            // was written, and nothing is kept.
            const std::lock_guard<std::mutex> locked(lock_);
            if (!committed_)
                ::_exit(0);
            outcome = Outcome::HandedOver;
        } else if (!dbus_error_has_name(&error, DBUS_ERROR_NAME_HAS_NO_OWNER) &&
                   !dbus_error_has_name(&error, DBUS_ERROR_SERVICE_UNKNOWN)) {
            // No answer in time, or the bus gone: alone. Any other error is the window's own.
            const bool unanswered = dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY) ||
                                    dbus_error_has_name(&error, DBUS_ERROR_TIMEOUT) ||
                                    dbus_error_has_name(&error, DBUS_ERROR_DISCONNECTED);
            if (!unanswered) {
                outcome = Outcome::Refused;
                refused = error.message ? error.message : "";
            }
            dbus_error_free(&error);
            break;
        }
        dbus_error_free(&error);
    }
    if (Now() != Outcome::Owner)
        Finish(outcome.value_or(Outcome::Alone), refused);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
}

} // namespace pelvoro
