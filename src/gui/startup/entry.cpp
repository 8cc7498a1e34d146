// SPDX-License-Identifier: MIT
#include "gui/startup/entry.h"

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
#include "gui/startup/sessionbus.h"
#include "gui/widgets/afterfirstframe.h"
#include "gui/widgets/artwork.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <optional>

#ifndef PELVORO_DATADIR
#define PELVORO_DATADIR ""
#endif

namespace pelvoro
{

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
    InstallAccessibility();
    // Opened while the window's controls are made, for the accessibility bridge they start.
    const SessionBusConnect sessionBus;
    // The process's data, where the files are decided once, and the window over it; both on
    // the heap, as they hold the code table and the search lists.
    const std::unique_ptr<CharacterData> data = openWindowData(PELVORO_DATADIR);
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
    CJmainscreen->show();
    qCInfo(lcStartup, "the windows are shown");
    return QApplication::exec();
}

} // namespace pelvoro
