// SPDX-License-Identifier: MIT
#include "gui/mainwindow/windowsettings.h"

#include "core/base/shown.h"
#include "core/files/filebytes.h"
#include "core/files/replacefile.h"

#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace pelvoro
{
namespace
{

// The values are those of pelvoro-lookup's --cangjie and --charset.

QString VersionText(CodeVersion version)
{
    return version == CodeVersion::Cangjie5 ? QStringLiteral("5") : QStringLiteral("3");
}

const QString PunctuationSuffix = QStringLiteral(",punctuation");

QString CharsetText(CharacterSet set, bool punctuation)
{
    const QString name = set == CharacterSet::Hkscs ? QStringLiteral("hkscs")
                         : set == CharacterSet::All ? QStringLiteral("all")
                                                    : QStringLiteral("big5");
    return punctuation ? name + PunctuationSuffix : name;
}

std::optional<CodeVersion> ParseVersion(const QString& text)
{
    if (text == VersionText(CodeVersion::Cangjie3))
        return CodeVersion::Cangjie3;
    if (text == VersionText(CodeVersion::Cangjie5))
        return CodeVersion::Cangjie5;
    return std::nullopt;
}

std::optional<std::pair<CharacterSet, bool>> ParseCharset(const QString& text)
{
    for (const CharacterSet set : {CharacterSet::Big5, CharacterSet::Hkscs, CharacterSet::All})
        for (const bool punctuation : {false, true})
            if (text == CharsetText(set, punctuation))
                return std::pair{set, punctuation};
    return std::nullopt;
}

std::string PathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Every text of the file a message quotes is cut as outside text is, and its path as paths are.
QString Quoted(const std::string& text)
{
    return QString::fromStdString(ShownQuote(text));
}

QString QuotedPath(const QString& path)
{
    return QString::fromStdString(ShownPath(PathBytes(path)));
}

ReadSettings Damaged(const QString& path, const QString& what)
{
    return {{}, QStringLiteral("%1: %2; using the default settings").arg(QuotedPath(path), what)};
}

// A settings file is a few lines; anything this long was not written by the window.
constexpr qint64 MaxFileSize = 64 * 1024;

const QString SearchSection = QStringLiteral("Search");
const QString VersionKey = QStringLiteral("version");
const QString CharsetKey = QStringLiteral("charset");

// One line of the file read as INI: a blank line or a comment (; or #), a [section], a
// key=value setting, or anything else, which is damage.
struct Line {
    enum class Kind { Other, Section, Setting, Damaged };
    QString text; // as it stands, without its line feed
    Kind kind = Kind::Other;
    QString section = {}; // the section it stands in; empty before the first
    QString key = {};
    QString value = {};
    bool in(const QString& name, const QString& k) const
    {
        return kind == Kind::Setting && section == name && key == k;
    }
};

std::vector<Line> ReadLines(const QString& text)
{
    QStringList pieces = text.split(QLatin1Char('\n'));
    // The piece after the last line feed is no line.
    if (pieces.last().isEmpty())
        pieces.removeLast();
    std::vector<Line> lines;
    QString section;
    for (const QString& piece : pieces) {
        Line line{.text = piece};
        const QString t = piece.trimmed();
        const qsizetype equals = t.indexOf(QLatin1Char('='));
        if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) {
            line.kind = Line::Kind::Other;
        } else if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            line.kind = Line::Kind::Section;
            section = t.sliced(1, t.size() - 2).trimmed();
        } else if (equals <= 0) {
            line.kind = Line::Kind::Damaged;
        } else {
            line.kind = Line::Kind::Setting;
            line.key = t.first(equals).trimmed();
            line.value = t.sliced(equals + 1).trimmed();
        }
        line.section = section;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<QString> DecodeUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// The keys of [Search] are read; other sections and keys are left for other versions of the
// program.
ReadSettings ParseSettings(const QString& path, const QByteArray& bytes)
{
    const std::optional<QString> text = DecodeUtf8(bytes);
    if (!text)
        return Damaged(path, QStringLiteral("not UTF-8 text"));
    WindowSettings settings;
    const std::vector<Line> lines = ReadLines(*text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        if (line.kind == Line::Kind::Damaged)
            return Damaged(path, QStringLiteral("line %1 is not a setting").arg(n + 1));
        if (line.in(SearchSection, VersionKey)) {
            const std::optional<CodeVersion> version = ParseVersion(line.value);
            if (!version)
                return Damaged(
                    path,
                    QStringLiteral("unknown version \"%1\"").arg(Quoted(line.value.toStdString())));
            settings.Version = *version;
        } else if (line.in(SearchSection, CharsetKey)) {
            const std::optional<std::pair<CharacterSet, bool>> set = ParseCharset(line.value);
            if (!set)
                return Damaged(
                    path,
                    QStringLiteral("unknown charset \"%1\"").arg(Quoted(line.value.toStdString())));
            settings.Charset = set->first;
            settings.Punctuation = set->second;
        }
    }
    return {settings, {}};
}

// What stands at the settings file's path, as a reader finds it.
struct FileRead {
    enum class Kind { Bytes, Missing, Folder, NotRegular, Unreadable, TooLarge };
    Kind kind;
    QByteArray bytes = {};
    std::string error = {}; // why it could not be read
};

FileRead ReadSettingsFile(const QString& path)
{
    const std::string name = PathBytes(path);
    // Looked at before it is opened: a FIFO is never opened, so never waited for.
    struct stat info {
    };
    if (::stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return {S_ISDIR(info.st_mode) ? FileRead::Kind::Folder : FileRead::Kind::NotRegular};
    try {
        const ReadOnlyFile file(name, FileKinds::RegularOnly);
        if (file.Size() > static_cast<std::size_t>(MaxFileSize))
            return {FileRead::Kind::TooLarge};
        const FileBuffer read = ReadWhole(
            file, MaxFileSize, [] { return LoadError(LoadErrorKind::TooManyLines, "too large"); });
        return {FileRead::Kind::Bytes,
                QByteArray(read.Bytes.get(), static_cast<qsizetype>(read.Size))};
    } catch (const LoadError& e) {
        if (e.Kind() == LoadErrorKind::NotFound)
            return {FileRead::Kind::Missing};
        return {FileRead::Kind::Unreadable, {}, e.what()};
    }
}

// The settings a save writes, and what to write for each.
struct Changes {
    bool Version = false;
    bool Charset = false;
};

// lines with key set to value in [Search]: where the key first stands there, else after the
// last setting of the last [Search] section, else in a [Search] section added at the end.
void SetKey(std::vector<Line>& lines, const QString& key, const QString& value)
{
    const QString lineEnd = !lines.empty() && lines.front().text.endsWith(QLatin1Char('\r'))
                                ? QStringLiteral("\r")
                                : QString();
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const Line& l) { return l.in(SearchSection, key); });
    if (at != lines.end()) {
        const bool cr = at->text.endsWith(QLatin1Char('\r'));
        at->text = key + QLatin1Char('=') + value + (cr ? QStringLiteral("\r") : QString());
        at->value = value;
        // A later one would count instead.
        lines.erase(std::remove_if(std::next(at), lines.end(),
                                   [&](const Line& l) { return l.in(SearchSection, key); }),
                    lines.end());
        return;
    }
    Line line{.text = key + QLatin1Char('=') + value + lineEnd,
              .kind = Line::Kind::Setting,
              .section = SearchSection,
              .key = key,
              .value = value};
    std::size_t after = lines.size();
    for (std::size_t n = lines.size(); n-- > 0;) {
        const Line& l = lines[n];
        if (l.section == SearchSection && l.kind != Line::Kind::Other) {
            after = n;
            break;
        }
    }
    if (after == lines.size()) {
        lines.push_back({.text = QStringLiteral("[Search]") + lineEnd,
                         .kind = Line::Kind::Section,
                         .section = SearchSection});
        lines.push_back(std::move(line));
        return;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after) + 1, std::move(line));
}

// The file as a save leaves it: its lines but the damaged ones, with the settings asked for,
// and any setting of [Search] whose value the window cannot read, written from settings.
QByteArray MergedFile(const std::optional<QString>& text, const WindowSettings& settings,
                      Changes changes)
{
    std::vector<Line> lines = text ? ReadLines(*text) : std::vector<Line>();
    std::erase_if(lines, [](const Line& l) { return l.kind == Line::Kind::Damaged; });
    for (const Line& l : lines) {
        changes.Version |= l.in(SearchSection, VersionKey) && !ParseVersion(l.value);
        changes.Charset |= l.in(SearchSection, CharsetKey) && !ParseCharset(l.value);
    }
    if (changes.Version)
        SetKey(lines, VersionKey, VersionText(settings.Version));
    if (changes.Charset)
        SetKey(lines, CharsetKey, CharsetText(settings.Charset, settings.Punctuation));
    QString merged;
    for (const Line& l : lines)
        merged += l.text + QLatin1Char('\n');
    return merged.toUtf8();
}

// Another window holds the lock only while it saves; a lock older than StaleLockMs was left by a
// process killed while it saved. Without the lock (a folder that takes no lock file, a holder
// that never lets go) the save goes on: the lock only keeps two saves from merging at once.
constexpr int StaleLockMs = 3000;
constexpr int LockWaitMs = 4000;

// Writes changes of settings into the file at path. Empty when done, else why not.
std::string WriteSettings(const QString& path, const WindowSettings& settings, Changes changes)
{
    if (!changes.Version && !changes.Charset)
        return {};
    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(PathBytes(path)).parent_path(), made);
    if (made)
        return made.message();
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(StaleLockMs);
    lock.tryLock(LockWaitMs);
    const FileRead now = ReadSettingsFile(path);
    std::optional<QString> text;
    switch (now.kind) {
    case FileRead::Kind::Folder:
    case FileRead::Kind::NotRegular:
        return "not a regular file";
    case FileRead::Kind::Unreadable:
        // What cannot be read cannot be merged, and is not replaced.
        return now.error;
    case FileRead::Kind::Bytes:
        // A file that is not text is replaced whole, as the window read it as the defaults.
        text = DecodeUtf8(now.bytes);
        break;
    case FileRead::Kind::Missing:
    case FileRead::Kind::TooLarge:
        break;
    }
    const ReplaceOutcome replaced =
        ReplaceFile(PathBytes(path), MergedFile(text, settings, changes).toStdString());
    if (replaced)
        return {};
    return replaced.Error == ENOTSUP ? std::string("not a regular file")
                                     : std::string(std::strerror(replaced.Error));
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
    const FileRead read = ReadSettingsFile(path);
    switch (read.kind) {
    case FileRead::Kind::Bytes:
        return ParseSettings(path, read.bytes);
    case FileRead::Kind::NotRegular:
        return Damaged(path, QStringLiteral("not a regular file"));
    case FileRead::Kind::TooLarge:
        return Damaged(path, QStringLiteral("too large for a settings file"));
    case FileRead::Kind::Missing:
    case FileRead::Kind::Folder:
    case FileRead::Kind::Unreadable:
        break;
    }
    return {};
}

WindowSettings loadWindowSettings(const QString& path)
{
    ReadSettings read = readWindowSettings(path);
    if (!read.Problem.isEmpty())
        std::fprintf(stderr, "pelvoro: %s\n", read.Problem.toUtf8().constData());
    return read.Settings;
}

bool saveWindowSettings(const QString& path, const WindowSettings& settings)
{
    return WriteSettings(path, settings, {true, true}).empty();
}

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

WindowSettings SettingsFile::load()
{
    known_ = loadWindowSettings(path_);
    return known_;
}

bool SettingsFile::save(const WindowSettings& settings)
{
    const std::string failure = WriteSettings(
        path_, settings,
        {settings.Version != known_.Version,
         settings.Charset != known_.Charset || settings.Punctuation != known_.Punctuation});
    if (failure.empty()) {
        known_ = settings;
        failureTold_ = false;
        return true;
    }
    if (!failureTold_)
        std::fprintf(stderr,
                     "pelvoro: %s: cannot save the settings (%s); they hold until the window "
                     "is closed\n",
                     ShownPath(PathBytes(path_)).c_str(), ShownText(failure).c_str());
    failureTold_ = true;
    return false;
}

} // namespace pelvoro
