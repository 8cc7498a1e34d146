// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

namespace pelvoro
{

// The steps of the start-up (which table is read, when the windows are shown), silent unless
// asked for: QT_LOGGING_RULES="pelvoro.startup.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

} // namespace pelvoro
