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
    WindowRequest request;
    bool selection = false;
    bool words = false;
    std::string text;
    const auto addWord = [&](std::string_view word) {
        if (words)
            text += ' ';
        text += word;
        words = true;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--") {
            for (++i; i < argc; ++i)
                addWord(argv[i]);
            break;
        }
        if (!arg.starts_with('-') || arg == "-") {
            addWord(arg);
            continue;
        }
        if (arg.starts_with("--"))
            arg.remove_prefix(1);
        if (arg == "-selection") {
            selection = true;
            continue;
        }
        if (IsToolkitValueOption(arg)) {
            ++i;
            continue;
        }
        if (!IsToolkitFlagOption(arg))
            return std::nullopt;
    }
    if (selection && words)
        return std::nullopt;
    if (selection) {
        request.What = WindowRequest::Kind::Selection;
    } else if (words) {
        request.What = WindowRequest::Kind::Text;
        request.Text = HandedText(text);
    }
    request.ActivationToken = Environment("XDG_ACTIVATION_TOKEN");
    request.StartupId = Environment("DESKTOP_STARTUP_ID");
    return request;
}

} // namespace pelvoro
