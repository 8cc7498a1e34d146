// SPDX-License-Identifier: MIT
#include "gui/mainwindow/windowsettings.h"

#include "core/base/shown.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace pelvoro
{
namespace
{

// The values are those of pelvoro-lookup's --cangjie and --charset.

QString VersionText(CodeVersion version)
{
    return version == CodeVersion::Cangjie5 ? QStringLiteral("5") : QStringLiteral("3");
}

QString CharsetText(CharacterSet set)
{
    return set == CharacterSet::Hkscs ? QStringLiteral("hkscs") : QStringLiteral("big5");
}

std::optional<CodeVersion> ParseVersion(const QString& text)
{
    if (text == VersionText(CodeVersion::Cangjie3))
        return CodeVersion::Cangjie3;
    if (text == VersionText(CodeVersion::Cangjie5))
        return CodeVersion::Cangjie5;
    return std::nullopt;
}

std::optional<CharacterSet> ParseCharset(const QString& text)
{
    if (text == CharsetText(CharacterSet::Big5))
        return CharacterSet::Big5;
    if (text == CharsetText(CharacterSet::Hkscs))
        return CharacterSet::Hkscs;
    return std::nullopt;
}

ReadSettings Damaged(const QString& path, const QString& what)
{
    return {{}, QStringLiteral("%1: %2; using the default settings").arg(path, what)};
}

// A settings file is a few lines; anything this long was not written by the window.
constexpr qint64 MaxFileSize = 64 * 1024;

// The file's lines as INI: blank lines, comments (; or #), [section] and key=value. The keys
// of [Search] are read; other sections and keys are left for other versions of the program.
ReadSettings ParseSettings(const QString& path, const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return Damaged(path, QStringLiteral("not UTF-8 text"));
    WindowSettings settings;
    QString section;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.sliced(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return Damaged(path, QStringLiteral("line %1 is not a setting").arg(n + 1));
        if (section != QLatin1String("Search"))
            continue;
        const QString key = line.first(equals).trimmed();
        const QString value = line.sliced(equals + 1).trimmed();
        if (key == QLatin1String("version")) {
            const std::optional<CodeVersion> version = ParseVersion(value);
            if (!version)
                return Damaged(path, QStringLiteral("unknown version \"%1\"").arg(value));
            settings.Version = *version;
        } else if (key == QLatin1String("charset")) {
            const std::optional<CharacterSet> set = ParseCharset(value);
            if (!set)
                return Damaged(path, QStringLiteral("unknown charset \"%1\"").arg(value));
            settings.Charset = *set;
        }
    }
    return {settings, {}};
}

} // namespace

QString windowSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/brellwick/Pelvoro.conf");
}

// Read by hand rather than through QSettings, which takes a broken file (a line of garbage,
// binary bytes) for an empty one without a word, and will not write over a file it finds
// malformed.
ReadSettings readWindowSettings(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() > MaxFileSize)
        return Damaged(path, QStringLiteral("too large for a settings file"));
    const QByteArray bytes = file.read(MaxFileSize + 1);
    // A folder opens but cannot be read: unreadable, not damaged.
    if (file.error() != QFileDevice::NoError)
        return {};
    return ParseSettings(path, bytes);
}

WindowSettings loadWindowSettings(const QString& path)
{
    ReadSettings read = readWindowSettings(path);
    if (!read.Problem.isEmpty())
        std::fprintf(stderr, "Pelvoro: %s\n", ShownText(read.Problem.toStdString()).c_str());
    return read.Settings;
}

bool saveWindowSettings(const QString& path, const WindowSettings& settings)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // Written whole and renamed into place, so that a run cut short leaves the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString text = QStringLiteral("[Search]\nversion=%1\ncharset=%2\n")
                             .arg(VersionText(settings.Version), CharsetText(settings.Charset));
    file.write(text.toUtf8());
    return file.commit();
}

} // namespace pelvoro
