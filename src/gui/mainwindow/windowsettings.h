// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"

#include <QString>

namespace pelvoro
{

// The window's settings that are kept from run to run.
struct WindowSettings {
    CodeVersion Version = CodeVersion::Cangjie3;
    CharacterSet Charset = CharacterSet::Big5;
    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

// What reading the settings file gave: the settings, and for a damaged file the defaults and
// one line saying what is wrong (empty otherwise).
struct ReadSettings {
    WindowSettings Settings;
    QString Problem;
};

// The settings file in the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), where
// QSettings puts the file of the organisation and program of the desktop file
// org.brellwick.Pelvoro: brellwick/Pelvoro.conf, an INI file with a section [Search] holding
// version=3|5 and charset=big5|hkscs.
QString windowSettingsPath();

// A missing or unreadable file gives the defaults without a problem: a first run, or a file the
// user keeps from the program, is nothing to report.
ReadSettings readWindowSettings(const QString& path);

// readWindowSettings, with its problem (if any) written to stderr as one line.
WindowSettings loadWindowSettings(const QString& path);

// Writes settings to path, making its folder if need be. False when that fails (a folder that
// cannot be written): the window goes on with the settings it has.
bool saveWindowSettings(const QString& path, const WindowSettings& settings);

} // namespace pelvoro
