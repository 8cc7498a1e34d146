// SPDX-License-Identifier: MIT
#include "gui/startuplog.h"

namespace pelvoro
{

Q_LOGGING_CATEGORY(lcStartup, "pelvoro.startup", QtWarningMsg)

} // namespace pelvoro
