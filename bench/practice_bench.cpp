// SPDX-License-Identifier: MIT
// The practice window on the shipped details file, with a history of 10,000 rounds (and 3,000
// characters practised) in a folder of its own, on the offscreen platform: from Enter on a
// right code to the next character painted (the save of the answer runs on the saver's thread),
// opening the window until it is painted, and one save of the whole history (lock, check,
// answer applied, format, ReplaceFile), as the saver's thread does it.
#include "core/details/details.h"
#include "core/practice/progressfile.h"
#include "core/practice/progressstore.h"
#include "gui/practice/practicewindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>

namespace pelvoro
{
namespace
{

const std::string DetailsFile = PELVORO_DATA_DIR "/characters.tsv";
QString folder;

ProgressState History(const DetailsTable& details)
{
    ProgressState state;
    state.Cangjie3.Prompts = 200000;
    const auto records = details.Records();
    for (std::size_t k = 0; k < 3000; ++k) {
        const char32_t c = records[k * 4].CodePoint;
        state.Cangjie3.Chars[c] = {c,
                                   static_cast<std::int32_t>(k % 7),
                                   200000 + static_cast<std::int64_t>(k),
                                   3,
                                   1,
                                   1,
                                   1766300000000 + static_cast<std::int64_t>(k)};
    }
    for (int k = 0; k < 10000; ++k) {
        RoundRecord r;
        r.Id = std::to_string(1766000000000 + k * 60000LL) + "-0000abcd";
        r.Started = 1766000000000 + k * 60000LL;
        r.DurationMs = 50000 + k % 20000;
        r.Answers = 20;
        r.Right = 14 + k % 6;
        r.Hinted = 1;
        r.Deck = "grade1";
        r.Confusions = {{'A', 'B', 1 + k % 3}, {'H', 'Q', 1}};
        state.Rounds.push_back(std::move(r));
    }
    return state;
}

void WriteHistory()
{
    const std::string text = FormatProgress(History(LoadDetails(DetailsFile)));
    QFile file(QDir(folder).filePath(QStringLiteral("practice.txt")));
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), static_cast<qint64>(text.size()));
}

PracticeOptions Options(const DetailsTable& details)
{
    PracticeOptions options;
    options.details.table = &details;
    options.progressFolder = folder;
    options.seed = 1;
    return options;
}

void Key(QWidget* to, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
}

// Paints each widget itself to note when the last paint of a frame ended.
class PaintEnd : public QObject
{
public:
    std::chrono::steady_clock::time_point last;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        static_cast<QObject*>(watched)->event(event); // QObject::event is public
        last = std::chrono::steady_clock::now();
        return true;
    }
};

void BM_EnterToNextCharacterDrawn(benchmark::State& state)
{
    WriteHistory();
    const DetailsTable details = LoadDetails(DetailsFile);
    PracticeWindow window(Options(details));
    window.show();
    QCoreApplication::processEvents();
    auto* input = window.findChild<QLineEdit*>(QStringLiteral("practiceInput"));
    PaintEnd paints;
    for (QWidget* w : window.findChildren<QWidget*>())
        w->installEventFilter(&paints);
    window.installEventFilter(&paints);
    for (auto _ : state) {
        const std::string_view code = details.Find(window.current())->Cangjie3[0].View();
        // A five-letter code checks on its fifth letter: type four and let Enter check.
        for (std::size_t k = 0; k < code.size() && k < 4; ++k)
            Key(input, Qt::Key_A + (code[k] - 'A'), QString(QLatin1Char(code[k])));
        const char32_t before = window.current();
        QCoreApplication::processEvents();
        const auto enter = std::chrono::steady_clock::now();
        Key(input, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (window.current() == before && code.size() < 5)
            state.SkipWithError("the character did not change");
        state.SetIterationTime(std::chrono::duration<double>(paints.last - enter).count());
    }
}
BENCHMARK(BM_EnterToNextCharacterDrawn)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenPractice(benchmark::State& state)
{
    WriteHistory();
    for (auto _ : state) {
        // The details file is read at the first opening, as the main window reads it then
        // when nothing read it before.
        const DetailsTable details = LoadDetails(DetailsFile);
        auto window = std::make_unique<PracticeWindow>(Options(details));
        window->show();
        window->repaint();
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPractice)->Unit(benchmark::kMillisecond);

// One save of the history into folder: the data folder's disk, or memory (/dev/shm), which
// leaves out the disk's flush.
void BM_SaveHistory(benchmark::State& state, const QString* into)
{
    const QString saved = folder;
    folder = *into;
    WriteHistory();
    ProgressStore store(QFile::encodeName(folder).toStdString());
    const ProgressState progress = store.Load();
    const RoundRecord round = progress.Rounds.back();
    std::uint64_t answers = 0;
    for (auto _ : state) {
        store.Add({++answers, CodeVersion::Cangjie3, U'日', Outcome::Right, 1766300000000, round});
        if (store.Save().SavedThrough != answers)
            state.SkipWithError("the save failed");
    }
    folder = saved;
}
QString memoryFolder;
BENCHMARK_CAPTURE(BM_SaveHistory, to_disk, &folder)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveHistory, to_memory, &memoryFolder)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pelvoro

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    pelvoro::folder = dir.path();
    QTemporaryDir memory(QStringLiteral("/dev/shm/pelvoro-bench-XXXXXX"));
    pelvoro::memoryFolder = memory.isValid() ? memory.path() : dir.path();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
