// SPDX-License-Identifier: MIT
#include "gui/startup/instanceprotocol.h"

#include <cstring>
#include <optional>
#include <string_view>

namespace pelvoro
{
namespace
{

// Translates between a WindowRequest and the D-Bus call that carries it. NewRequestCall builds the
// call a later start sends; ReadRequest turns an incoming call back into a request, or into a
// named D-Bus error to answer with. ReadRequest compares the whole signature before it reads an
// argument, so the iterator helpers take the types they meet for granted. The platform data that
// ends each accepted call goes through ReadPlatformData. Nothing here sends a message or keeps
// state: sending and answering are left to the caller.
RequestRefused BadArguments(const std::string& message)
{
    return {DBUS_ERROR_INVALID_ARGS, message};
}

RequestRefused TooLong(const std::string& what)
{
    return {DBUS_ERROR_LIMITS_EXCEEDED, what + " is longer than the window takes"};
}

// A call that names no interface matches on its member alone, since D-Bus lets a caller leave the
// interface out.
bool Is(DBusMessage* call, const char* interface, const char* member)
{
    return dbus_message_is_method_call(call, interface, member);
}

// The string at iter, which must be one.
const char* StringAt(DBusMessageIter* iter)
{
    // The pointer leads into the message's own memory: it is not to be freed and holds only while
    // the message does, so callers copy what they keep.
    const char* value = nullptr;
    dbus_message_iter_get_basic(iter, &value);
    return value;
}

// Reads the platform data (a{sv}) at iter into request; a refusal when an entry is too long.
std::variant<WindowRequest, RequestRefused> ReadPlatformData(DBusMessageIter* iter,
                                                             WindowRequest request)
{
    DBusMessageIter entries;
    dbus_message_iter_recurse(iter, &entries);
    // An empty array has no entry to stop at, so the request then comes back as it was passed in.
    for (; dbus_message_iter_get_arg_type(&entries) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&entries)) {
        DBusMessageIter entry;
        dbus_message_iter_recurse(&entries, &entry);
        const std::string_view key = StringAt(&entry);
        dbus_message_iter_next(&entry);
        DBusMessageIter variant;
        dbus_message_iter_recurse(&entry, &variant);
        // Checked before StringAt, which would take the bytes of another type for a pointer to
        // text.
        if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_STRING)
            continue;
        // A key given twice is written twice, so the last value stands. Other keys are passed over
        // before their length is looked at.
        std::string* field = key == "activation-token"     ? &request.ActivationToken
                             : key == "desktop-startup-id" ? &request.StartupId
                                                           : nullptr;
        if (!field)
            continue;
        const char* value = StringAt(&variant);
        // A token of 4096 bytes is taken; one of 4097 refuses the whole call, not just this entry.
        if (std::strlen(value) > MaxTokenBytes)
            return TooLong(std::string(key));
        *field = value;
    }
    return request;
}

} // namespace

std::variant<WindowRequest, RequestRefused> ReadRequest(DBusMessage* call)
{
    const char* signature = dbus_message_get_signature(call);
    const auto expect = [signature](const char* wanted) -> std::optional<RequestRefused> {
        if (std::strcmp(signature, wanted) == 0)
            return std::nullopt;
        return BadArguments(std::string("the arguments are (") + signature + "), not (" + wanted +
                            ")");
    };
    WindowRequest request;
    // Set before the method is known, so each request read from the bus carries it, whichever call
    // brought it.
    request.Activate = true;
    DBusMessageIter args;
    // The result, false for a call without arguments, can be ignored: the signature is then empty
    // and expect refuses it before args is read.
    dbus_message_iter_init(call, &args);
    if (Is(call, ApplicationInterface, "Activate")) {
        if (auto refused = expect("a{sv}"))
            return *refused;
        return ReadPlatformData(&args, request);
    }
    if (Is(call, ApplicationInterface, "ActivateAction")) {
        if (auto refused = expect("sava{sv}"))
            return *refused;
        const std::string_view action = StringAt(&args);
        // The refusal repeats at most 100 bytes of the caller's name. The cut may split a
        // character, which SessionInstance mends with WellFormedText before the error is sent.
        if (action != SelectionAction)
            return BadArguments("the window has no action '" + std::string(action.substr(0, 100)) +
                                "'");
        dbus_message_iter_next(&args);
        // Counts the elements without entering the array, so args still stands on it and the next
        // step passes over it whole, to the platform data.
        if (dbus_message_iter_get_element_count(&args) != 0)
            return BadArguments(std::string(SelectionAction) + " takes no parameter");
        dbus_message_iter_next(&args);
        request.What = WindowRequest::Kind::Selection;
        return ReadPlatformData(&args, request);
    }
    if (Is(call, ApplicationInterface, "Open"))
        return RequestRefused{DBUS_ERROR_NOT_SUPPORTED, "the window opens no files"};
    if (Is(call, LookupInterface, "LookUp")) {
        if (auto refused = expect("sa{sv}"))
            return *refused;
        const char* value = StringAt(&args);
        // A D-Bus string holds no zero byte within, so strlen gives its full length; it is checked
        // before the text is copied.
        if (std::strlen(value) > MaxTextBytes)
            return TooLong("the text");
        request.What = WindowRequest::Kind::Text;
        request.Text = value;
        dbus_message_iter_next(&args);
        return ReadPlatformData(&args, request);
    }
    return RequestRefused{DBUS_ERROR_UNKNOWN_METHOD,
                          std::string("the window has no method ") +
                              (dbus_message_get_interface(call) ? dbus_message_get_interface(call)
                                                                : "(no interface)") +
                              "." + dbus_message_get_member(call)};
}

DBusMessage* NewRequestCall(const WindowRequest& request)
{
    const bool text = request.What == WindowRequest::Kind::Text;
    const bool selection = request.What == WindowRequest::Kind::Selection;
    DBusMessage* call = dbus_message_new_method_call(BusName, ObjectPath,
                                                     text ? LookupInterface : ApplicationInterface,
                                                     text        ? "LookUp"
                                                     : selection ? "ActivateAction"
                                                                 : "Activate");
    if (!call)
        return nullptr;
    // With no owner of the name, the bus then answers with an error, on which SessionInstance::Run
    // claims the name a second time.
    dbus_message_set_auto_start(call, FALSE);
    DBusMessageIter args;
    dbus_message_iter_init_append(call, &args);
    bool ok = true;
    if (text) {
        const char* value = request.Text.c_str();
        ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &value);
    } else if (selection) {
        const char* action = SelectionAction;
        DBusMessageIter parameter;
        // The parameter array is opened and closed empty: ReadRequest wants the signature sava{sv}
        // exactly, and no element in it.
        ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &action) &&
             dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "v", &parameter) &&
             dbus_message_iter_close_container(&args, &parameter);
    }
    DBusMessageIter data;
    // Written for each kind of request, even with no token to add, as the signature needs the
    // array. From here ok holds the first failure, and later steps are skipped.
    ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &data);
    const auto add = [&](const char* key, const std::string& value) {
        // An overlong token is dropped here, because ReadRequest would refuse the whole call for
        // it, the text included.
        if (!ok || value.empty() || value.size() > MaxTokenBytes)
            return;
        // The environment need not hold UTF-8, which the bus requires.
        if (!dbus_validate_utf8(value.c_str(), nullptr))
            return;
        DBusMessageIter entry;
        DBusMessageIter variant;
        const char* text = value.c_str();
        // Containers close in the reverse of their opening: the variant into the entry, then the
        // entry into the array.
        ok = dbus_message_iter_open_container(&data, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
             dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key) &&
             dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant) &&
             dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &text) &&
             dbus_message_iter_close_container(&entry, &variant) &&
             dbus_message_iter_close_container(&data, &entry);
    };
    add("activation-token", request.ActivationToken);
    add("desktop-startup-id", request.StartupId);
    ok = ok && dbus_message_iter_close_container(&args, &data);
    if (!ok) {
        // After a failed append the message is only fit to be released, so no half-built call
        // reaches the caller.
        dbus_message_unref(call);
        return nullptr;
    }
    return call;
}

const char* IntrospectionXml()
{
    // The argument types repeat the signatures ReadRequest expects, and must change with them.
    // Open is listed although it is answered with an error.
    return DBUS_INTROSPECT_1_0_XML_DOCTYPE_DECL_NODE
        "<node>\n"
        "  <interface name=\"org.freedesktop.Application\">\n"
        "    <method name=\"Activate\">\n"
        "      <arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>\n"
        "    </method>\n"
        "    <method name=\"Open\">\n"
        "      <arg type=\"as\" name=\"uris\" direction=\"in\"/>\n"
        "      <arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>\n"
        "    </method>\n"
        "    <method name=\"ActivateAction\">\n"
        "      <arg type=\"s\" name=\"action_name\" direction=\"in\"/>\n"
        "      <arg type=\"av\" name=\"parameter\" direction=\"in\"/>\n"
        "      <arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>\n"
        "    </method>\n"
        "  </interface>\n"
        "  <interface name=\"org.brellwick.Pelvoro\">\n"
        "    <method name=\"LookUp\">\n"
        "      <arg type=\"s\" name=\"text\" direction=\"in\"/>\n"
        "      <arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>\n"
        "    </method>\n"
        "  </interface>\n"
        "  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
        "    <method name=\"Introspect\">\n"
        "      <arg type=\"s\" name=\"xml_data\" direction=\"out\"/>\n"
        "    </method>\n"
        "  </interface>\n"
        "  <interface name=\"org.freedesktop.DBus.Peer\">\n"
        "    <method name=\"Ping\"/>\n"
        "    <method name=\"GetMachineId\">\n"
        "      <arg type=\"s\" name=\"machine_uuid\" direction=\"out\"/>\n"
        "    </method>\n"
        "  </interface>\n"
        "</node>\n";
}

} // namespace pelvoro
