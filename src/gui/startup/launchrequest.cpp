// SPDX-License-Identifier: MIT
#include "gui/startup/launchrequest.h"

#include "core/base/shown.h"
#include "gui/startup/commandline.h"
#include "gui/startup/instanceprotocol.h"

#include <cstdlib>
#include <string_view>

namespace pelvoro
{
namespace
{

// Well-formed UTF-8 (a byte that begins no character becomes U+FFFD, as the toolkit decodes a
// pasted text), cut at a character's end to what the bus takes.
std::string HandedText(std::string_view text)
{
    std::string taken = WellFormedText(text);
    if (taken.size() <= MaxTextBytes)
        return taken;
    std::size_t end = MaxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(taken[end]) & 0xC0) == 0x80)
        --end;
    taken.resize(end);
    return taken;
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::optional<WindowRequest> ReadLaunchRequest(int argc, char* argv[])
{
    const OwnArguments own = ReadOwnArguments(argc, argv, [](std::string_view option) {
        if (IsToolkitValueOption(option))
            return std::optional<int>(1);
        return IsToolkitFlagOption(option) ? std::optional<int>(0) : std::nullopt;
    });
    if (own.Refused != 0 || (own.Selection && own.HasText))
        return std::nullopt;
    WindowRequest request;
    if (own.Selection) {
        request.What = WindowRequest::Kind::Selection;
    } else if (own.HasText) {
        request.What = WindowRequest::Kind::Text;
        request.Text = HandedText(own.Text);
    }
    request.ActivationToken = Environment("XDG_ACTIVATION_TOKEN");
    request.StartupId = Environment("DESKTOP_STARTUP_ID");
    return request;
}

} // namespace pelvoro
