// SPDX-License-Identifier: MIT
// Pelvoro as it starts (the toolkit, both windows, the table load, the 245 labels), quitting once
// the main window has drawn its first frame: the start-up that scripts/bench-startup.sh times.
// Run it in a folder that holds SupportFile_CJ3.txt, as the program itself.
#include "firstframe.h"

#include <QCoreApplication>

int PelvoroMain(int argc, char* argv[]);

namespace
{

void QuitAfterTheMainWindowsFirstFrame()
{
    new pelvoro::bench::QuitAfterFirstPaint(QStringLiteral("CJmainscreen"));
}

} // namespace

// Runs inside the QApplication constructor, before the program creates its windows.
Q_COREAPP_STARTUP_FUNCTION(QuitAfterTheMainWindowsFirstFrame)

int main(int argc, char* argv[])
{
    return PelvoroMain(argc, argv);
}
