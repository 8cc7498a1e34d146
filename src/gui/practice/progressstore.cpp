// SPDX-License-Identifier: MIT
#include "gui/practice/progressstore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>
#include <utility>

#include <sys/stat.h>

namespace pelvoro
{
namespace
{

const QString FileName = QStringLiteral("practice.txt");
// Another window holds the lock only while it saves, a few milliseconds. A lock older than
// StaleLockMs is taken to be left by a process killed while it saved (one killed between
// making the lock file and writing its process id into it leaves a lock no check of the
// process can clear); waiting longer than that lets a save get past such a lock.
constexpr int StaleLockMs = 3000;
constexpr int LockWaitMs = 4000;

} // namespace

ProgressStore::ProgressStore(QString folder)
    : folder_(folder.isEmpty() ? defaultFolder() : std::move(folder))
{
}

QString ProgressStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString ProgressStore::filePath() const
{
    return QDir(folder_).filePath(FileName);
}

ProgressState ProgressStore::load()
{
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    lock.setStaleLockTime(StaleLockMs);
    // Without the lock (a folder that cannot be written) the file is still read; setting a
    // damaged one aside then fails too, and the next save reports the folder.
    const bool locked = QDir().mkpath(folder_) && lock.tryLock(LockWaitMs);
    std::optional<ProgressState> state = readLocked();
    if (state && locked)
        known_ = stamp();
    if (locked)
        lock.unlock();
    return state.value_or(ProgressState{});
}

std::optional<ProgressState> ProgressStore::readLocked()
{
    QFile file(filePath());
    if (!file.exists())
        return ProgressState{};
    if (!file.open(QIODevice::ReadOnly)) {
        notice_ = QStringLiteral("無法讀取練習紀錄 %1：%2；它不會被覆蓋。")
                      .arg(filePath(), file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    try {
        return ParseProgress(std::string_view(bytes.constData(), bytes.size()));
    } catch (const ProgressError& e) {
        if (setAside(QStringLiteral("第 %1 行：%2").arg(e.Line()).arg(QString::fromUtf8(e.what()))))
            return ProgressState{};
        return std::nullopt;
    }
}

bool ProgressStore::setAside(const QString& why)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = filePath() + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = filePath() + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    if (QFile::rename(filePath(), aside)) {
        notice_ = QStringLiteral("練習紀錄已損壞（%1），已改名為 %2 保留；練習重新開始。")
                      .arg(why, QFileInfo(aside).fileName());
        return true;
    }
    notice_ = QStringLiteral("練習紀錄已損壞（%1），又無法改名保留；練習重新開始，"
                             "舊檔 %2 不會被覆蓋。")
                  .arg(why, filePath());
    return false;
}

bool ProgressStore::save(ProgressState& progress)
{
    QLockFile lock(filePath() + QStringLiteral(".lock"));
    lock.setStaleLockTime(StaleLockMs);
    bool saved = QDir().mkpath(folder_) && lock.tryLock(LockWaitMs);
    if (saved && known_ != stamp()) {
        // Another window saved since: take in what it knows.
        const std::optional<ProgressState> onDisk = readLocked();
        saved = onDisk.has_value();
        if (saved)
            progress = MergeProgress(progress, *onDisk);
    }
    if (saved) {
        const std::string text = writer_.Format(progress);
        QSaveFile file(filePath());
        saved = file.open(QIODevice::WriteOnly) &&
                file.write(text.data(), static_cast<qint64>(text.size())) ==
                    static_cast<qint64>(text.size()) &&
                file.commit();
        known_ = saved ? std::optional(stamp()) : std::nullopt;
    }
    if (saved) {
        unwritableTold_ = false;
    } else if (!unwritableTold_ && notice_.isEmpty()) {
        notice_ = QStringLiteral("無法在 %1 儲存練習紀錄；可以繼續練習，能儲存時進度會一併存下。")
                      .arg(folder_);
        unwritableTold_ = true;
    }
    return saved;
}

ProgressStore::FileStamp ProgressStore::stamp() const
{
    struct stat st {
    };
    if (::stat(QFile::encodeName(filePath()).constData(), &st) != 0)
        return {};
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
            static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

QString ProgressStore::takeNotice()
{
    return std::exchange(notice_, QString());
}

} // namespace pelvoro
