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
    bool Punctuation = false;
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
// version=3|5 and charset=big5|hkscs|all, with ",punctuation" after it for the punctuation
// marks and symbols.
QString windowSettingsPath();

// A missing or unreadable file gives the defaults without a problem: a first run, or a file the
// user keeps from the program, is nothing to report. Only a regular file is read: anything else
// in its place (a FIFO, a device, through a link or not) is a problem, and is never waited for.
ReadSettings readWindowSettings(const QString& path);

// readWindowSettings, with its problem (if any) written to stderr as one line.
WindowSettings loadWindowSettings(const QString& path);

// Writes every setting to path, making its folder if need be, as SettingsFile::save does a
// changed one. False when that fails: the file is then as it was.
bool saveWindowSettings(const QString& path, const WindowSettings& settings);

// The settings file as one window keeps it. A save rewrites only the settings this window changed
// since it read them (or wrote them last), so that what another window saved meanwhile stays,
// and keeps every other line of the file (other sections, other keys, comments) but damaged
// ones; a setting of the file whose value cannot be read is written over. The file is replaced
// whole or not at all (a full disk leaves it as it was), under a lock that keeps two windows
// from merging at once; a link to a regular file is followed, anything else at the path is never
// replaced, and a file that cannot be read is not replaced either. A save that fails is said
// once on stderr, until one succeeds again; the window goes on with the settings it has.
class SettingsFile
{
public:
    explicit SettingsFile(QString path);

    // loadWindowSettings, remembered as what this window last read.
    WindowSettings load();
    // False when the save failed.
    bool save(const WindowSettings& settings);

private:
    QString path_;
    // As this window last read or wrote them.
    WindowSettings known_;
    bool failureTold_ = false;
};

} // namespace pelvoro
