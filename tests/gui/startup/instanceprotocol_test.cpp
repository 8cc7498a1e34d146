// SPDX-License-Identifier: MIT
// What the window takes over the session bus: each call read into a request, or refused with
// the error a peer is answered with; the calls a later start sends, read back as the window
// reads them; and the mailbox that bounds what waits for the window.
#include "gui/startup/instanceprotocol.h"
#include "gui/startup/requestmailbox.h"

#include <QTest>

#include <dbus/dbus.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>

using namespace pelvoro;

// Builds D-Bus method calls in memory and checks how ReadRequest and NewRequestCall turn calls
// into window requests and back, without a connection to a bus. Rows of the first two tables carry
// a function that makes the message, not the message itself, so a row builds its call only when it
// runs and Read frees it afterwards. The helpers append arguments in signature order, because a
// message grows only at its end. The mailbox test stands apart and needs no messages. QtTest takes
// the function type as a column only once it is declared to the meta-type system.
Q_DECLARE_METATYPE(std::function<DBusMessage*()>)

namespace
{

using Kind = WindowRequest::Kind;
using Message = std::unique_ptr<DBusMessage, decltype(&dbus_message_unref)>;

// Returns a message the caller owns and must unreference. A null interface is allowed in a D-Bus
// method call, and the rows for calls of no interface use that.
DBusMessage* Call(const char* interface, const char* member)
{
    return dbus_message_new_method_call(BusName, ObjectPath, interface, member);
}

// Appends a platform data dictionary of string entries.
void AppendPlatformData(DBusMessageIter* args,
                        std::initializer_list<std::pair<const char*, std::string>> entries)
{
    // The array is opened and closed even when entries is empty, so the call still carries an
    // argument of type a{sv}. Leaving it out would change the call's signature, which is a case
    // tested on its own below.
    DBusMessageIter dict;
    dbus_message_iter_open_container(args, DBUS_TYPE_ARRAY, "{sv}", &dict);
    for (const auto& [key, value] : entries) {
        DBusMessageIter entry;
        DBusMessageIter variant;
        // libdbus takes the address of the value, which for a string is the address of a char
        // pointer, so the pointer needs a variable of its own.
        const char* text = value.c_str();
        // A dictionary entry takes no signature of its own here, while the variant has to name the
        // type it holds. Containers close from the inside out: variant, entry, then the array.
        dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &text);
        dbus_message_iter_close_container(&entry, &variant);
        dbus_message_iter_close_container(&dict, &entry);
    }
    dbus_message_iter_close_container(args, &dict);
}

// An integer where a platform data entry's string belongs.
void AppendIntegerToken(DBusMessageIter* args)
{
    DBusMessageIter dict;
    DBusMessageIter entry;
    DBusMessageIter variant;
    const char* key = "activation-token";
    const dbus_int32_t value = 7;
    dbus_message_iter_open_container(args, DBUS_TYPE_ARRAY, "{sv}", &dict);
    dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "i", &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_INT32, &value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&dict, &entry);
    dbus_message_iter_close_container(args, &dict);
}

// Makes a complete call with the signature sa{sv}: the text first, then the dictionary, which is
// empty unless data is given. The text goes through c_str(), so it would end at an embedded zero
// byte.
DBusMessage* LookUp(const std::string& text,
                    std::initializer_list<std::pair<const char*, std::string>> data = {})
{
    DBusMessage* call = Call(LookupInterface, "LookUp");
    DBusMessageIter args;
    dbus_message_iter_init_append(call, &args);
    const char* value = text.c_str();
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &value);
    AppendPlatformData(&args, data);
    return call;
}

// Makes a call with the signature sava{sv}: the action's name, an array of parameters and the
// platform data. Without a parameter the array is present but empty, so both forms have the same
// signature and differ only in the array's length.
DBusMessage* Action(const char* name, bool withParameter)
{
    DBusMessage* call = Call(ApplicationInterface, "ActivateAction");
    DBusMessageIter args;
    DBusMessageIter parameters;
    dbus_message_iter_init_append(call, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &name);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "v", &parameters);
    if (withParameter) {
        DBusMessageIter variant;
        const char* text = "倉";
        dbus_message_iter_open_container(&parameters, DBUS_TYPE_VARIANT, "s", &variant);
        dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &text);
        dbus_message_iter_close_container(&parameters, &variant);
    }
    dbus_message_iter_close_container(&args, &parameters);
    // The startup id is fixed, and the row for the selection's action expects this id_TIME42 back.
    AppendPlatformData(&args, {{"desktop-startup-id", "id_TIME42"}});
    return call;
}

// Activate has the platform data as its one argument, so an empty list still gives a well-formed
// call.
DBusMessage* Activate(std::initializer_list<std::pair<const char*, std::string>> data)
{
    DBusMessage* call = Call(ApplicationInterface, "Activate");
    DBusMessageIter args;
    dbus_message_iter_init_append(call, &args);
    AppendPlatformData(&args, data);
    return call;
}

// Takes over the caller's reference to the message and drops it on return, after ReadRequest has
// made its result. The message must not be used again after this.
std::variant<WindowRequest, RequestRefused> Read(DBusMessage* call)
{
    const Message owned(call, &dbus_message_unref);
    return ReadRequest(call);
}

// Activate is not set here and keeps the value WindowRequest gives it. What is the only field
// without a default, so a mailbox test can name just a kind and a text.
WindowRequest Request(Kind what, std::string text = {}, std::string token = {},
                      std::string startupId = {})
{
    WindowRequest request;
    request.What = what;
    request.Text = std::move(text);
    request.ActivationToken = std::move(token);
    request.StartupId = std::move(startupId);
    return request;
}

} // namespace

// The tests go from reading calls, through refusing them, to the round trip of calls made by
// NewRequestCall, and end with the mailbox. They share no members, so they may run alone or in any
// order.
class TestInstanceProtocol : public QObject
{
    Q_OBJECT

private slots:
    void callsTheWindowTakes_data()
    {
        // The kind travels as an int and is compared as an int, so the enumeration needs no
        // declaration to the meta-type system.
        QTest::addColumn<std::function<DBusMessage*()>>("call");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("startupId");
        using Make = std::function<DBusMessage*()>;
        QTest::newRow("Activate with the launcher's token and startup id") << Make([] {
            return Activate({{"activation-token", "tok"}, {"desktop-startup-id", "id"}});
        }) << int(Kind::Show) << ""
                                                                           << "tok"
                                                                           << "id";
        // Both tokens are optional: with an empty dictionary they are read as empty strings and
        // the call is still accepted.
        QTest::newRow("Activate without platform data")
            << Make([] { return Activate({}); }) << int(Kind::Show) << ""
            << ""
            << "";
        // The unknown entry comes first, so the reader has to go on past it to find the token "t".
        QTest::newRow("Activate passes over entries it does not know") << Make([] {
            return Activate({{"cwd", "/tmp"}, {"activation-token", "t"}});
        }) << int(Kind::Show) << ""
                                                                       << "t"
                                                                       << "";
        // A wrongly typed entry does not spoil the call. It is accepted with an empty token,
        // unlike a token that is too long, which is refused.
        QTest::newRow("a token of another type is passed over") << Make([] {
            DBusMessage* call = Call(ApplicationInterface, "Activate");
            DBusMessageIter args;
            dbus_message_iter_init_append(call, &args);
            AppendIntegerToken(&args);
            return call;
        }) << int(Kind::Show) << ""
                                                                << ""
                                                                << "";
        // The action's name alone decides the kind, and the text stays empty.
        QTest::newRow("the selection's action")
            << Make([] { return Action(SelectionAction, false); }) << int(Kind::Selection) << ""
            << ""
            << "id_TIME42";
        QTest::newRow("LookUp with a text") << Make([] {
            return LookUp("倉頡", {{"activation-token", "x"}});
        }) << int(Kind::Text) << "倉頡"
                                            << "x"
                                            << "";
        // An empty text is still a Text request. It does not turn into a Show request.
        QTest::newRow("LookUp with an empty text")
            << Make([] { return LookUp(""); }) << int(Kind::Text) << ""
            << ""
            << "";
        // The limit is inclusive: exactly MaxTextBytes bytes are taken, and one byte more is
        // refused in the table of refusals.
        QTest::newRow("LookUp with a text as long as the window takes")
            << Make([] { return LookUp(std::string(MaxTextBytes, 'a')); }) << int(Kind::Text)
            << QString(qsizetype(MaxTextBytes), u'a') << ""
            << "";
    }
    void callsTheWindowTakes()
    {
        QFETCH(std::function<DBusMessage*()>, call);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, token);
        QFETCH(QString, startupId);
        const auto read = Read(call());
        // The get_if guards the get behind it, which would throw for an accepted call if the
        // failure text were evaluated then. For a refused call the refusal's own message explains
        // the failure.
        QVERIFY2(std::holds_alternative<WindowRequest>(read),
                 std::get_if<RequestRefused>(&read) ? std::get<RequestRefused>(read).Message.c_str()
                                                    : "");
        const WindowRequest& request = std::get<WindowRequest>(read);
        QCOMPARE(int(request.What), kind);
        QCOMPARE(QString::fromStdString(request.Text), text);
        QCOMPARE(QString::fromStdString(request.ActivationToken), token);
        QCOMPARE(QString::fromStdString(request.StartupId), startupId);
        // A request read from the bus asks for the window to be activated. One read from the
        // command line does not, as the launch request tests check.
        QVERIFY(request.Activate);
    }

    // The error name tells the caller what kind of mistake it made: wrong arguments, a limit
    // passed, a known method that is not supported, or a method that does not exist.
    void callsTheWindowRefuses_data()
    {
        QTest::addColumn<std::function<DBusMessage*()>>("call");
        QTest::addColumn<QString>("error");
        using Make = std::function<DBusMessage*()>;
        QTest::newRow("LookUp with an integer for its text") << Make([] {
            DBusMessage* call = Call(LookupInterface, "LookUp");
            const dbus_int32_t five = 5;
            dbus_message_append_args(call, DBUS_TYPE_INT32, &five, DBUS_TYPE_INVALID);
            return call;
        }) << DBUS_ERROR_INVALID_ARGS;
        // A valid text is not enough, since the dictionary is a required argument even when it has
        // nothing to say.
        QTest::newRow("LookUp without its platform data") << Make([] {
            DBusMessage* call = Call(LookupInterface, "LookUp");
            const char* text = "倉";
            dbus_message_append_args(call, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
            return call;
        }) << DBUS_ERROR_INVALID_ARGS;
        // The dictionary is appended properly here, so the type of the first argument is the only
        // thing wrong with the call.
        QTest::newRow("LookUp with a byte array for its text") << Make([] {
            DBusMessage* call = Call(LookupInterface, "LookUp");
            const unsigned char bytes[] = {0xff, 0x00, 0xfe};
            const unsigned char* data = bytes;
            dbus_message_append_args(call, DBUS_TYPE_ARRAY, DBUS_TYPE_BYTE, &data, 3,
                                     DBUS_TYPE_INVALID);
            DBusMessageIter args;
            // A new append iterator starts after the arguments already in the message, so the
            // dictionary follows the byte array.
            dbus_message_iter_init_append(call, &args);
            AppendPlatformData(&args, {});
            return call;
        }) << DBUS_ERROR_INVALID_ARGS;
        QTest::newRow("a text one byte longer than the window takes")
            << Make([] { return LookUp(std::string(MaxTextBytes + 1, 'a')); })
            << DBUS_ERROR_LIMITS_EXCEEDED;
        // Twenty million bytes still fit in a D-Bus message, which may hold 128 MiB, so the
        // message can be built and the refusal has to come from ReadRequest.
        QTest::newRow("a huge text") << Make([] { return LookUp(std::string(20'000'000, 'x')); })
                                     << DBUS_ERROR_LIMITS_EXCEEDED;
        // Platform data is bounded as well as the text, so a short call cannot bring in a huge
        // token.
        QTest::newRow("a huge activation token") << Make([] {
            return Activate({{"activation-token", std::string(100'000, 't')}});
        }) << DBUS_ERROR_LIMITS_EXCEEDED;
        // The method ActivateAction exists and only its argument is wrong, hence invalid arguments
        // and not an unknown method.
        QTest::newRow("an action the window does not have")
            << Make([] { return Action("quit", false); }) << DBUS_ERROR_INVALID_ARGS;
        // The action's name is right, but it takes no parameter, so a non-empty parameter array is
        // an error and is not ignored.
        QTest::newRow("the selection's action with a parameter")
            << Make([] { return Action(SelectionAction, true); }) << DBUS_ERROR_INVALID_ARGS;
        QTest::newRow("Activate with a string for its platform data") << Make([] {
            DBusMessage* call = Call(ApplicationInterface, "Activate");
            const char* text = "x";
            dbus_message_append_args(call, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
            return call;
        }) << DBUS_ERROR_INVALID_ARGS;
        // The arguments are well formed, so the refusal concerns the method itself. Open is known
        // and listed in the introspection data, which is why the answer is "not supported" and not
        // "unknown method".
        QTest::newRow("Open: the window opens no files") << Make([] {
            DBusMessage* call = Call(ApplicationInterface, "Open");
            DBusMessageIter args;
            DBusMessageIter uris;
            const char* uri = "file:///etc/passwd";
            dbus_message_iter_init_append(call, &args);
            dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &uris);
            dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &uri);
            dbus_message_iter_close_container(&args, &uris);
            AppendPlatformData(&args, {});
            return call;
        }) << DBUS_ERROR_NOT_SUPPORTED;
        QTest::newRow("a method the window does not have")
            << Make([] { return Call(LookupInterface, "Quit"); }) << DBUS_ERROR_UNKNOWN_METHOD;
        QTest::newRow("an unknown method of no interface")
            << Make([] { return Call(nullptr, "Quit"); }) << DBUS_ERROR_UNKNOWN_METHOD;
        // The call has no arguments. That it fails with invalid arguments shows the method was
        // found by its name; had it not been found, the error would be the unknown method of the
        // row above.
        QTest::newRow("LookUp of no interface is LookUp, as D-Bus finds a method by its name")
            << Make([] { return Call(nullptr, "LookUp"); }) << DBUS_ERROR_INVALID_ARGS;
    }
    void callsTheWindowRefuses()
    {
        QFETCH(std::function<DBusMessage*()>, call);
        QFETCH(QString, error);
        const auto read = Read(call());
        QVERIFY(std::holds_alternative<RequestRefused>(read));
        const RequestRefused& refused = std::get<RequestRefused>(read);
        QCOMPARE(QString::fromStdString(refused.Name), error);
        QVERIFY(!refused.Message.empty());
        // D-Bus strings must be valid UTF-8, so an error text that is not could not be sent back
        // in a reply.
        QVERIFY(dbus_validate_utf8(refused.Message.c_str(), nullptr));
    }

    // What a later start sends is what the window reads, over the wire's own encoding.
    void handedRequestsReadBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("startupId");
        QTest::newRow("only the window") << int(Kind::Show) << ""
                                         << ""
                                         << "";
        QTest::newRow("a text with the launcher's token") << int(Kind::Text) << "倉 頡"
                                                          << "wayland-token"
                                                          << "";
        QTest::newRow("the selection with an X11 startup id") << int(Kind::Selection) << ""
                                                              << ""
                                                              << "pelvoro-1_TIME1234";
    }
    // Goes from a request to a call, to bytes, to a second message and back to a request, then
    // compares the four fields with what went in.
    void handedRequestsReadBack()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, token);
        QFETCH(QString, startupId);
        const Message call(NewRequestCall(Request(Kind(kind), text.toStdString(),
                                                  token.toStdString(), startupId.toStdString())),
                           &dbus_message_unref);
        QVERIFY(call);
        // With auto-start off, the bus does not launch a service to answer the call when no window
        // owns the name.
        QVERIFY(!dbus_message_get_auto_start(call.get()));
        QCOMPARE(dbus_message_get_destination(call.get()), BusName);
        // Through the wire format and back, as the bus carries it.
        char* bytes = nullptr;
        int length = 0;
        // A serial is normally given on sending, and this message is never sent. Zero is not a
        // valid serial, so without this the demarshalling would reject the bytes.
        dbus_message_set_serial(call.get(), 1);
        QVERIFY(dbus_message_marshal(call.get(), &bytes, &length));
        DBusError error;
        dbus_error_init(&error);
        // Demarshalling makes a message with its own copy of the data, so the marshalled bytes can
        // be freed at once. They come from libdbus's allocator and go back through dbus_free.
        const Message received(dbus_message_demarshal(bytes, length, &error), &dbus_message_unref);
        dbus_free(bytes);
        QVERIFY(received);
        const auto read = ReadRequest(received.get());
        QVERIFY(std::holds_alternative<WindowRequest>(read));
        const WindowRequest& request = std::get<WindowRequest>(read);
        QCOMPARE(int(request.What), kind);
        QCOMPARE(QString::fromStdString(request.Text), text);
        QCOMPARE(QString::fromStdString(request.ActivationToken), token);
        QCOMPARE(QString::fromStdString(request.StartupId), startupId);
    }

    // The environment's token need not be UTF-8, which the bus would refuse: it is left out.
    void aTokenThatIsNotUtf8IsLeftOut()
    {
        // The byte 0xff occurs nowhere in valid UTF-8. The text and the startup id must still
        // arrive, so one bad token costs neither the call nor its other entries.
        const Message call(NewRequestCall(Request(Kind::Text, "倉", "bad\xff", "good")),
                           &dbus_message_unref);
        QVERIFY(call);
        const auto read = ReadRequest(call.get());
        QVERIFY(std::holds_alternative<WindowRequest>(read));
        QCOMPARE(std::get<WindowRequest>(read).ActivationToken, "");
        QCOMPARE(std::get<WindowRequest>(read).StartupId, "good");
    }

    // The names are searched for with their quotation marks, so "Activate" is not satisfied by the
    // longer "ActivateAction".
    void theIntrospectionDataIsWellFormed()
    {
        const std::string xml = IntrospectionXml();
        for (const char* member : {"\"Activate\"", "\"Open\"", "\"ActivateAction\"", "\"LookUp\""})
            QVERIFY2(xml.find(member) != std::string::npos, member);
        QVERIFY(xml.find("</node>") != std::string::npos);
    }

    // Two bounds are checked: one waiting request for each caller, and MaxWaiting requests in all.
    // An offer that hits either bound is answered Busy, is not queued and does not call the wake.
    void theMailboxBoundsWhatWaits()
    {
        RequestMailbox mailbox;
        int wakes = 0;
        mailbox.SetWake([&wakes] { ++wakes; });
        using Offered = RequestMailbox::Offered;
        QCOMPARE(mailbox.Offer(Request(Kind::Text, "1"), ":1.1"), Offered::Accepted);
        // A caller faster than the window: its next call waits for its last one to be taken.
        QCOMPARE(mailbox.Offer(Request(Kind::Text, "storm"), ":1.1"), Offered::Busy);
        QCOMPARE(mailbox.Offer(Request(Kind::Text, "2"), ":1.2"), Offered::Accepted);
        // Each offer comes from a caller of its own, such as :2.3, so the bound on one caller is
        // not met while the mailbox fills up to MaxWaiting.
        for (std::size_t i = 3; i <= RequestMailbox::MaxWaiting; ++i)
            QCOMPARE(
                mailbox.Offer(Request(Kind::Text, std::to_string(i)), ":2." + std::to_string(i)),
                Offered::Accepted);
        // This caller has nothing waiting, so Busy can only come from the total.
        QCOMPARE(mailbox.Offer(Request(Kind::Text, "full"), ":3.1"), Offered::Busy);
        // One wake for each accepted offer: "1", "2" and those from 3 to MaxWaiting. The two Busy
        // offers added none.
        QCOMPARE(wakes, int(RequestMailbox::MaxWaiting));
        // In the order they came; the first caller may call again once its call is taken.
        QCOMPARE(mailbox.Take()->Text, "1");
        // Taking "1" has freed a place and also ended the wait of caller :1.1, and this offer
        // needs both. It is the last one counted, which brings the wakes to MaxWaiting + 1.
        QCOMPARE(mailbox.Offer(Request(Kind::Text, "again"), ":1.1"), Offered::Accepted);
        QCOMPARE(mailbox.Take()->Text, "2");
        for (std::size_t i = 3; i <= RequestMailbox::MaxWaiting; ++i)
            QCOMPARE(mailbox.Take()->Text, std::to_string(i));
        // The second request of the first caller went to the end of the queue and did not get back
        // its old place at the front.
        QCOMPARE(mailbox.Take()->Text, "again");
        QVERIFY(!mailbox.Take());
        // Once the wake is reset it is no longer called.
        mailbox.SetWake({});
        // The request is accepted with an empty caller and without a wake, so the count below
        // stays where it was.
        QCOMPARE(mailbox.Offer(Request(Kind::Show), {}), Offered::Accepted);
        QCOMPARE(wakes, int(RequestMailbox::MaxWaiting) + 1);
    }
};

// Messages are built and read in memory and the mailbox is a plain object, so no application
// object, display or session bus is needed.
QTEST_APPLESS_MAIN(TestInstanceProtocol)
#include "instanceprotocol_test.moc"
