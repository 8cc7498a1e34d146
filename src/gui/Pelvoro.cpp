// SPDX-License-Identifier: MIT
#include "gui/artwork.h"
#include "gui/fontconfigload.h"
#include "gui/uCJmainscreen.h"
#include "gui/ufShowSelectChar.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    pelvoro::FontConfigLoad fontConfig;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelvoro"));
    QApplication::setDesktopFileName(QStringLiteral("org.brellwick.Pelvoro"));

    fontConfig.Wait();
    // On the heap: the window holds the code table and the search lists.
    const auto CJmainscreen = std::make_unique<pelvoro::TCJmainscreen>();
    new pelvoro::TShowSelectChar(CJmainscreen.get());
    QApplication::setWindowIcon(pelvoro::AppIcon());
    CJmainscreen->show();
    return QApplication::exec();
}
