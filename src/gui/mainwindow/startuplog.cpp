// SPDX-License-Identifier: MIT
#include "gui/mainwindow/startuplog.h"

namespace pelvoro
{

Q_LOGGING_CATEGORY(lcStartup, "pelvoro.startup", QtWarningMsg)

} // namespace pelvoro
