// SPDX-License-Identifier: MIT
#include "gui/startup/entry.h"

#include "core/base/shown.h"
#include "gui/accessibility/accessibility.h"
#include "gui/accessibility/accessiblenames.h"
#include "gui/mainwindow/startuplog.h"
#include "gui/mainwindow/uCJmainscreen.h"
#include "gui/mainwindow/ufShowSelectChar.h"
#include "gui/mainwindow/windowdata.h"
#include "gui/mainwindow/windowplace.h"
#include "gui/startup/commandline.h"
#include "gui/startup/displayfailure.h"
#include "gui/startup/fontconfigload.h"
#include "gui/startup/fontcoverage.h"
#include "gui/startup/launchrequest.h"
#include "gui/startup/requestmailbox.h"
#include "gui/startup/sessionbus.h"
#include "gui/startup/sessioninstance.h"
#include "gui/startup/windowrequests.h"
#include "gui/widgets/afterfirstframe.h"
#include "gui/widgets/artwork.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#ifndef PELVORO_DATADIR
#define PELVORO_DATADIR ""
#endif

namespace pelvoro
{
namespace
{

// The exit status of a start whose request the running window answered; nothing when this
// start opens its own window.
std::optional<int> HandedOver(SessionInstance& instance, SessionInstance::Outcome outcome)
{
    if (outcome == SessionInstance::Outcome::HandedOver)
        return 0;
    if (outcome != SessionInstance::Outcome::Refused)
        return std::nullopt;
    std::fprintf(stderr, "pelvoro: the running window refused the request: %s\n",
                 ShownText(instance.RefusedMessage()).c_str());
    return 1;
}

// Whether the toolkit is sure to find no display: then this start can only hand its request
// over, and waits for that before the toolkit fails.
bool NoDisplayNamed(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform" || arg == "-display" || arg == "--display")
            return false;
    }
    return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
           !std::getenv("QT_QPA_PLATFORM");
}

} // namespace

int RunPelvoro(int argc, char* argv[])
{
    if (const std::optional<int> status = HandleOwnOptions(argc, argv, PELVORO_DATADIR))
        return *status;

    // The window's own reading of -geometry: a place, never a size.
    const GeometryOption geometry = TakeGeometryOption(argc, argv);
    if (!geometry.Error.empty()) {
        std::fprintf(stderr, "pelvoro: %s (see pelvoro --help)\n", geometry.Error.c_str());
        return UsageStatus;
    }
    SetFirstFrameRequest(geometry.Place);

    // The running window of the session, if there is one, is asked on a thread of its own while
    // the toolkit starts: this start's request goes to it, and the window never waits for it.
    const std::optional<WindowRequest> launch = ReadLaunchRequest(argc, argv);
    RequestMailbox requests;
    SessionInstance instance(launch, requests);
    if (NoDisplayNamed(argc, argv))
        if (const std::optional<int> status = HandedOver(instance, instance.BeforeShow()))
            return *status;

    FontConfigLoad fontConfig;
    std::optional<DisplayFailureReport> noDisplay(std::in_place, argc, argv);
    QApplication app(argc, argv);
    noDisplay.reset();
    QApplication::setApplicationName(QStringLiteral("Pelvoro"));
    QApplication::setDesktopFileName(QStringLiteral("org.brellwick.Pelvoro"));
    // The layout is fixed, left to right: -reverse is taken and has no effect.
    QApplication::setLayoutDirection(Qt::LeftToRight);

    fontConfig.Wait();
    // Only now: the toolkit's clean-up on the way out may load the font configuration too.
    if (const std::optional<int> status = RefuseLeftOverArguments(argc, argv))
        return *status;
    if (const std::optional<int> status = HandedOver(instance, instance.AfterToolkit()))
        return *status;
    InstallAccessibility();
    // Opened while the window's controls are made, for the accessibility bridge they start.
    const SessionBusConnect sessionBus;
    // The process's data, where the files are decided once, and the window over it; both on
    // the heap, as they hold the code table and the search lists.
    const std::unique_ptr<CharacterData> data = OpenWindowData(PELVORO_DATADIR);
    const auto CJmainscreen = std::make_unique<TCJmainscreen>(*data);
    new TShowSelectChar(CJmainscreen.get());
    NameControls(CJmainscreen.get());
    QApplication::setWindowIcon(AppIcon());
    // Nothing of the first frame needs the answer: the check waits until the frame is sent.
    new AfterFirstFrame(CJmainscreen.get(), [] {
        if (!TableCharactersHaveAFont())
            std::fputs("pelvoro: no installed font has Chinese characters; install the packages "
                       "fonts-arphic-uming and fonts-arphic-ukai\n",
                       stderr);
        qCInfo(lcStartup, "the start-up work after the first frame is done");
    });
    new WindowRequests(CJmainscreen.get(), requests);
    if (const std::optional<int> status = HandedOver(instance, instance.BeforeShow()))
        return *status;
    CJmainscreen->show();
    qCInfo(lcStartup, "the windows are shown");
    // This start's own text or selection, taken once the window runs.
    if (launch && launch->What != WindowRequest::Kind::Show)
        requests.Offer(*launch, {});
    return QApplication::exec();
}

} // namespace pelvoro
