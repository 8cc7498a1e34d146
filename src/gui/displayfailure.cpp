// SPDX-License-Identifier: MIT
#include "gui/displayfailure.h"

#include "gui/printable.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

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
    return std::string(name) + "=" + (value ? Printable(value) : std::string("(unset)"));
}

// The toolkit's words when no platform plugin could be started, the same since Qt 5.
bool NoPlatform(const QString& text)
{
    return text.contains(QLatin1String("no Qt platform plugin could be initialized"));
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::lock_guard lock(heldLock);
    if (type == QtFatalMsg && NoPlatform(text)) {
        if (qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS")) {
            for (const HeldMessage& m : held)
                PassOn(m);
        }
        std::string line = "pelvoro: cannot open a display (" + Setting("DISPLAY") + ", " +
                           Setting("WAYLAND_DISPLAY");
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            line += ", " + Setting("QT_QPA_PLATFORM");
        line += ")\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        // Not exit(): the toolkit is half started, and nothing of the program needs saving.
        ::_exit(NoDisplayStatus);
    }
    if (type == QtFatalMsg) {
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

DisplayFailureReport::DisplayFailureReport()
{
    previous_ = qInstallMessageHandler(Hold);
    passOn = previous_;
}

DisplayFailureReport::~DisplayFailureReport()
{
    qInstallMessageHandler(previous_);
    const std::lock_guard lock(heldLock);
    for (const HeldMessage& m : held)
        PassOn(m);
    held.clear();
}

} // namespace pelvoro
