// SPDX-License-Identifier: MIT
#include "gui/startup/sessionbus.h"

#include <QDBusConnection>
#include <QGuiApplication>

namespace pelvoro
{

// Platforms other than xcb and those beginning with "wayland", such as offscreen, leave thread_
// empty, so no connection is begun.
SessionBusConnect::SessionBusConnect()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
        thread_.emplace([] { QDBusConnection::sessionBus(); });
}

} // namespace pelvoro
