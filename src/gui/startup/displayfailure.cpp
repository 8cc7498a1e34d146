// SPDX-License-Identifier: MIT
#include "gui/startup/displayfailure.h"

#include "core/base/shown.h"
#include "gui/startup/commandline.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace pelvoro
{
namespace
{

struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

// Recursive: a handler passed on to may itself log.
std::recursive_mutex heldLock;
std::vector<HeldMessage> held;
QtMessageHandler passOn = nullptr;
// The real standard error while the toolkit starts, -1 when it is not held.
int realStderr = -1;
// What was written to standard error meanwhile, from outside the toolkit's messages (a display
// library's own lines): kept in memory and written out once the toolkit has started.
int heldStderr = -1;
// The -display and -platform given on the command line, empty when none.
std::string givenDisplay;
std::string givenPlatform;

void HoldStderr()
{
    heldStderr = ::memfd_create("pelvoro-stderr", MFD_CLOEXEC);
    realStderr = heldStderr < 0 ? -1 : ::dup(STDERR_FILENO);
    if (realStderr < 0 || ::dup2(heldStderr, STDERR_FILENO) < 0) {
        if (realStderr >= 0)
            ::close(realStderr);
        if (heldStderr >= 0)
            ::close(heldStderr);
        realStderr = heldStderr = -1;
    }
}

// Back to the real standard error, with what was held written to it unless dropped.
void ReleaseStderr(bool drop)
{
    if (realStderr < 0)
        return;
    std::fflush(stderr);
    if (!drop) {
        char buffer[4096];
        off_t at = 0;
        for (ssize_t n; (n = ::pread(heldStderr, buffer, sizeof buffer, at)) > 0; at += n)
            if (::write(realStderr, buffer, static_cast<std::size_t>(n)) != n)
                break;
    }
    ::dup2(realStderr, STDERR_FILENO);
    ::close(realStderr);
    ::close(heldStderr);
    realStderr = heldStderr = -1;
}

void PassOn(const HeldMessage& m)
{
    const QMessageLogContext context(m.file.empty() ? nullptr : m.file.c_str(), m.line,
                                     m.function.empty() ? nullptr : m.function.c_str(),
                                     m.category.empty() ? nullptr : m.category.c_str());
    passOn(m.type, context, m.text);
}

std::string Setting(const char* name)
{
    const char* value = std::getenv(name);
    return std::string(name) + "=" + (value ? ShownQuote(value) : std::string("(unset)"));
}

// The toolkit's words when no platform plugin could be started, the same since Qt 5.
bool NoPlatform(const QString& text)
{
    return text.contains(QLatin1String("no Qt platform plugin could be initialized"));
}

// The installed platforms, as the toolkit lists them after its words.
std::string InstalledPlatforms(const QString& text)
{
    const QLatin1String before("Available platform plugins are: ");
    const qsizetype at = text.indexOf(before);
    if (at < 0)
        return {};
    QString list = text.mid(at + before.size()).trimmed();
    if (list.endsWith(QLatin1Char('.')))
        list.chop(1);
    return ShownText(list.toStdString());
}

// Whether none of the platforms asked for is installed. The toolkit reads -platform and
// QT_QPA_PLATFORM alike: names separated by ';', each tried in turn, with its own arguments
// after a ':'.
bool NoneInstalled(std::string_view asked, const std::string& installed)
{
    for (std::size_t at = 0; at <= asked.size();) {
        const std::size_t end = std::min(asked.find(';', at), asked.size());
        const std::string_view item = asked.substr(at, end - at);
        const std::string name(item.substr(0, item.find(':')));
        if ((", " + installed + ",").find(", " + name + ",") != std::string::npos)
            return false;
        at = end + 1;
    }
    return true;
}

std::string NoDisplayLine(const QString& text)
{
    const char* fromEnvironment = std::getenv("QT_QPA_PLATFORM");
    const std::string asked = !givenPlatform.empty() ? givenPlatform
                              : fromEnvironment      ? fromEnvironment
                                                     : "";
    // A platform that is not installed at all is named, with the ones that are, whether
    // -platform or the environment asked for it.
    const std::string installed = InstalledPlatforms(text);
    if (!asked.empty() && !installed.empty() && NoneInstalled(asked, installed))
        return "pelvoro: no platform plugin '" + ShownQuote(asked) +
               "' is installed (installed: " + installed + ")\n";
    std::string line = "pelvoro: cannot open a display (";
    line += givenDisplay.empty() ? Setting("DISPLAY") : "-display " + ShownQuote(givenDisplay);
    line += ", " + Setting("WAYLAND_DISPLAY");
    if (!givenPlatform.empty())
        line += ", -platform " + ShownQuote(givenPlatform);
    else if (fromEnvironment)
        line += ", " + Setting("QT_QPA_PLATFORM");
    return line + ")\n";
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::lock_guard lock(heldLock);
    if (type == QtFatalMsg && NoPlatform(text)) {
        const bool debugging = qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS");
        ReleaseStderr(!debugging);
        if (debugging) {
            for (const HeldMessage& m : held)
                PassOn(m);
        }
        std::fputs(NoDisplayLine(text).c_str(), stderr);
        std::fflush(stderr);
        // Not exit(): the toolkit is half started, and nothing of the program needs saving.
        ::_exit(NoDisplayStatus);
    }
    if (type == QtFatalMsg) {
        ReleaseStderr(false);
        // Any other fatal error is the toolkit's to report, after what it said before.
        for (const HeldMessage& m : held)
            PassOn(m);
        held.clear();
        passOn(type, context, text);
        return;
    }
    held.push_back({type, context.file ? context.file : "", context.line,
                    context.function ? context.function : "",
                    context.category ? context.category : "", text});
}

} // namespace

DisplayFailureReport::DisplayFailureReport(int argc, char* argv[])
{
    // The toolkit's own reading: "-display X" or "--display X"; its "-platform X" as well.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view arg = ToolkitOptionName(argv[i]);
        if (arg == "-display")
            givenDisplay = argv[i + 1];
        else if (arg == "-platform")
            givenPlatform = argv[i + 1];
    }
    previous_ = qInstallMessageHandler(Hold);
    passOn = previous_;
    HoldStderr();
}

DisplayFailureReport::~DisplayFailureReport()
{
    ReleaseStderr(false);
    qInstallMessageHandler(previous_);
    const std::lock_guard lock(heldLock);
    for (const HeldMessage& m : held)
        PassOn(m);
    held.clear();
}

} // namespace pelvoro
