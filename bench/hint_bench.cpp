// SPDX-License-Identifier: MIT
// The first hover over the enlarged character in a window just opened with the shipped files:
// from the hover to its hint shown and painted, the details file read in it, as nothing of it is
// read before. Each round opens a fresh window, types OIAR and enlarges 倉, untimed; the first
// round of the process, before anything else of it read the details file, is kept apart. Beside
// it the same with a details file that is the shipped one with CR LF line ends, which the window
// must parse. Goal: the first hover's hint within one frame, 16 ms.
#include "gui/mainwindow/uCJmainscreen.h"
#include "gui/mainwindow/ufShowSelectChar.h"
#include "gui/mainwindow/windowdata.h"
#include "gui/widgets/clicklabel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolTip>

#include <chrono>
#include <memory>

namespace pelvoro
{
namespace
{

// The data folder with the details file's line ends made CR LF: the same records, other bytes.
const QString& ChangedFolder()
{
    static QTemporaryDir dir;
    static const bool written = [] {
        QFile::copy(QStringLiteral(PELVORO_DATA_DIR "/SupportFile_CJ3.txt"),
                    dir.filePath(QStringLiteral("SupportFile_CJ3.txt")));
        QFile in(QStringLiteral(PELVORO_DATA_DIR "/characters.tsv"));
        QFile out(dir.filePath(QStringLiteral("characters.tsv")));
        return in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly) &&
               out.write(in.readAll().replace("\n", "\r\n")) > 0;
    }();
    static const QString path = written ? dir.path() : QString();
    return path;
}

// A main window and its enlarged window, opened in folder, with 倉 (OIAR) enlarged.
struct Opened {
    std::unique_ptr<CharacterData> data;
    std::unique_ptr<TCJmainscreen> main;
    TShowSelectChar* enlarged = nullptr;

    explicit Opened(const QString& folder)
    {
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder);
        data = OpenWindowData({});
        main = std::make_unique<TCJmainscreen>(*data);
        enlarged = new TShowSelectChar(main.get());
        QDir::setCurrent(previous);
        main->show();
        QCoreApplication::processEvents();
        main->findChild<QLineEdit*>(QStringLiteral("edtInput"))->setText(QStringLiteral("OIAR"));
        main->TimerSimiliarTimer();
        main->TimerExactTimer();
        main->txtClick(main->findChild<ClickLabel*>(QStringLiteral("txtSame[1]")));
        QCoreApplication::processEvents();
    }
};

// Hovers the enlarged character: the seconds until its hint is shown and painted, or a negative
// number when no hint with its code came.
double Hover(const Opened& w)
{
    auto* txt = w.enlarged->findChild<ClickLabel*>(QStringLiteral("txt"));
    const QPoint at(txt->width() / 2, txt->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, txt->mapToGlobal(at));
    const auto start = std::chrono::steady_clock::now();
    QApplication::sendEvent(txt, &help);
    QCoreApplication::processEvents();
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool shown = QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("OIAR"));
    QToolTip::hideText();
    return shown ? took : -1;
}

void BM_FirstHint(benchmark::State& state, bool shipped)
{
    const QString folder = shipped ? QStringLiteral(PELVORO_DATA_DIR) : ChangedFolder();
    if (folder.isEmpty()) {
        state.SkipWithError("cannot write the changed details file");
        return;
    }
    // The first round of the process, whichever case it falls to: nothing of the details file
    // or of a hint was read before it.
    static bool firstTaken = false;
    for (auto _ : state) {
        const Opened w(folder);
        const double took = Hover(w);
        if (took < 0) {
            state.SkipWithError("no hint with the code OIAR");
            return;
        }
        state.SetIterationTime(took);
        if (!firstTaken) {
            firstTaken = true;
            state.counters["first_in_process_ms"] = 1e3 * took;
        }
    }
    state.SetLabel(shipped ? "the shipped details file" : "a changed details file, parsed");
}
BENCHMARK_CAPTURE(BM_FirstHint, shipped, true)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstHint, changed, false)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pelvoro
