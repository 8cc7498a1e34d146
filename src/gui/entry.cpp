// SPDX-License-Identifier: MIT
#include "gui/entry.h"

#include "gui/artwork.h"
#include "gui/fontconfigload.h"
#include "gui/uCJmainscreen.h"
#include "gui/ufShowSelectChar.h"

#include <QApplication>

#include <memory>

namespace pelvoro
{

int RunPelvoro(int argc, char* argv[])
{
    FontConfigLoad fontConfig;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelvoro"));
    QApplication::setDesktopFileName(QStringLiteral("org.brellwick.Pelvoro"));

    fontConfig.Wait();
    // On the heap: the window holds the code table and the search lists.
    const auto CJmainscreen = std::make_unique<TCJmainscreen>();
    new TShowSelectChar(CJmainscreen.get());
    QApplication::setWindowIcon(AppIcon());
    CJmainscreen->show();
    return QApplication::exec();
}

} // namespace pelvoro
