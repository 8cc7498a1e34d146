// SPDX-License-Identifier: MIT
// The practice window on the shipped details file, with a history of 10,000 rounds (and 3,000
// characters practised) in a folder of its own, on the offscreen platform: from Enter on a
// right code to the next character painted (the save of the answer runs on the saver's thread),
// opening the window until it is painted, and one save of the whole history (lock, check,
// answer applied, format, ReplaceFile), as the saver's thread does it.
#include "core/details/details.h"
#include "core/practice/passage.h"
#include "core/practice/progressfile.h"
#include "core/practice/progressstore.h"
#include "core/practice/worksheet.h"
#include "gui/practice/passagewindow.h"
#include "gui/practice/practicewindow.h"
#include "gui/practice/worksheetprinter.h"
#include "gui/widgets/fonts.h"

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

// A namespace-scope constant, so it is ready before main runs; the benchmarks below load the
// details table from it.
const std::string DetailsFile = PELVORO_DATA_DIR "/characters.tsv";
// Empty until main points it at a temporary folder. WriteHistory, Options and the worksheet
// benchmark read it when they run, and BM_SaveHistory swaps it for the length of its run, so code
// that needs the folder must read it then and not at static initialisation.
QString folder;

// Builds the history from arithmetic on k alone, so that it is the same in each run with the same
// details file. The characters are taken from every fourth record, up to index 2999 * 4 = 11996,
// so the table must hold at least 11997 records.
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
        // Rounds start 60000 ms apart, which makes the Ids distinct: k = 0 gives
        // 1766000000000-0000abcd and k = 1 gives 1766000060000-0000abcd.
        r.Id = std::to_string(1766000000000 + k * 60000LL) + "-0000abcd";
        r.Started = 1766000000000 + k * 60000LL;
        // With k below 10000 this runs from 50000 to 59999 ms, so a round ends before the next one
        // starts.
        r.DurationMs = 50000 + k % 20000;
        r.Answers = 20;
        // Runs from 14 to 19, so it stays below the 20 answers of the round.
        r.Right = 14 + k % 6;
        r.Hinted = 1;
        r.Deck = "grade1";
        r.Confusions = {{'A', 'B', 1 + k % 3}, {'H', 'Q', 1}};
        state.Rounds.push_back(std::move(r));
    }
    return state;
}

// Opening with WriteOnly truncates the file, so answers saved by an earlier benchmark in the same
// folder are gone and the next one starts from the plain history.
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
    // Only the address is kept here, so the table must outlive the window that is given these
    // options; the callers declare the table before the window for that reason.
    options.details.table = &details;
    options.progressFolder = folder;
    options.seed = 1;
    return options;
}

// sendEvent delivers the press before it returns and does not take ownership, so the event can
// live on the stack. Paints that the key asks for still wait for processEvents.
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
        // Other events go on to the widget untouched.
        if (event->type() != QEvent::Paint)
            return false;
        // Calling event() directly does not pass through the event filters, so this does not
        // recurse. The time is taken after it returns, when the painting is done, and returning
        // true then keeps Qt from painting the widget a second time.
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
    // This reaches just the widgets that exist now, and findChildren leaves out the window itself,
    // which therefore gets the filter separately below.
    for (QWidget* w : window.findChildren<QWidget*>())
        w->installEventFilter(&paints);
    window.installEventFilter(&paints);
    for (auto _ : state) {
        const std::string_view code = details.Find(window.current())->Cangjie3[0].View();
        // A five-letter code checks on its fifth letter: type four and let Enter check.
        for (std::size_t k = 0; k < code.size() && k < 4; ++k)
            Key(input, Qt::Key_A + (code[k] - 'A'), QString(QLatin1Char(code[k])));
        const char32_t before = window.current();
        // Drains the paints caused by the typed letters, so that they do not count towards the
        // time from Enter.
        QCoreApplication::processEvents();
        const auto enter = std::chrono::steady_clock::now();
        Key(input, Qt::Key_Return);
        QCoreApplication::processEvents();
        // A code of five letters was entered with four of them, so there the character may stay
        // without that being an error.
        if (window.current() == before && code.size() < 5)
            state.SkipWithError("the character did not change");
        // Measured to the end of the last paint, not to the return of processEvents, so event work
        // after that paint is left out.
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
        // repaint() draws at once instead of queueing a paint request, which keeps the drawing
        // inside the timed part.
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
    // WriteHistory writes to the shared folder, so it is redirected for this run and put back at
    // the end; otherwise the later benchmarks would work in the memory folder.
    const QString saved = folder;
    folder = *into;
    WriteHistory();
    ProgressStore store(QFile::encodeName(folder).toStdString());
    const ProgressState progress = store.Load();
    const RoundRecord round = progress.Rounds.back();
    std::uint64_t answers = 0;
    for (auto _ : state) {
        store.Add({++answers, CodeVersion::Cangjie3, U'日', Outcome::Right, 1766300000000, round});
        // Answers are numbered 1, 2, 3 and so on, so a save that took in the answer just added
        // must report exactly that number.
        if (store.Save().SavedThrough != answers)
            state.SkipWithError("the save failed");
    }
    folder = saved;
}
QString memoryFolder;
// The folders are passed by address because registration happens before main has filled them in; a
// copy taken here would be empty.
BENCHMARK_CAPTURE(BM_SaveHistory, to_disk, &folder)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveHistory, to_memory, &memoryFolder)->Unit(benchmark::kMillisecond);

// The first count characters of the details file with a Cangjie 3 code, in a random order.
std::string PassageText(const DetailsTable& details, std::size_t count)
{
    std::vector<char32_t> chars;
    for (const CharDetails& record : details.Records())
        if (!record.Cangjie3.empty() && !record.Hkscs)
            chars.push_back(record.CodePoint);
    return ShuffledPassage(chars, 1, count);
}

PassageSetup Passage(const DetailsTable& details, std::size_t count)
{
    PassageSetup setup;
    setup.Text = PassageText(details, count);
    setup.Title = QStringLiteral("bench");
    setup.Details = &details;
    // Both clock functions and the random source return constants, so nothing the passage takes
    // from them varies between runs.
    setup.Clock = {[] { return std::int64_t{1766300000000}; }, [] { return std::int64_t{0}; }};
    setup.Random = [] { return 7u; };
    return setup;
}

void BM_PassageCommitToNextDrawn(benchmark::State& state)
{
    const DetailsTable details = LoadDetails(DetailsFile);
    ProgressBook book({}, {}, nullptr);
    std::unique_ptr<PassageWindow> passage;
    PaintEnd paints;
    const auto open = [&] {
        // The new window is built before the assignment destroys the old one. Its widgets are new
        // too, so the paint filter has to be installed again each time.
        passage = std::make_unique<PassageWindow>(Passage(details, 500), book, nullptr);
        passage->show();
        QCoreApplication::processEvents();
        for (QWidget* w : passage->findChildren<QWidget*>())
            w->installEventFilter(&paints);
        passage->installEventFilter(&paints);
    };
    open();
    for (auto _ : state) {
        // A passage has an end, so a finished one is replaced by a fresh one before the next
        // character is typed.
        if (passage->session().Done()) {
            state.PauseTiming();
            open();
            state.ResumeTiming();
        }
        // Taken after the possible reopening, since a reference from before it would point into
        // the destroyed window.
        const PassageSession& s = passage->session();
        const std::string_view code = s.Chars()[s.Current()].Codes.front().View();
        QWidget* line = passage->findChild<QWidget*>(QStringLiteral("passageLine"));
        for (const char letter : code)
            Key(line, Qt::Key_A + (letter - 'A'), QString(QLatin1Char(letter)));
        QCoreApplication::processEvents();
        const std::size_t before = s.Current();
        const auto commit = std::chrono::steady_clock::now();
        // The letters of the code are already typed and painted, so the time covers just the space
        // that commits them and the drawing that follows.
        Key(line, Qt::Key_Space, QStringLiteral(" "));
        QCoreApplication::processEvents();
        if (s.Current() == before)
            state.SkipWithError("nothing was committed");
        state.SetIterationTime(std::chrono::duration<double>(paints.last - commit).count());
    }
}
BENCHMARK(BM_PassageCommitToNextDrawn)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenPassage(benchmark::State& state)
{
    // Loaded once outside the loop, so unlike in BM_OpenPractice the reading of the details file
    // is not part of the figure.
    const DetailsTable details = LoadDetails(DetailsFile);
    ProgressBook book({}, {}, nullptr);
    for (auto _ : state) {
        auto passage = std::make_unique<PassageWindow>(
            Passage(details, static_cast<std::size_t>(state.range(0))), book, nullptr);
        passage->show();
        passage->repaint();
        state.PauseTiming();
        passage.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPassage)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_WorksheetPdf(benchmark::State& state)
{
    const DetailsTable details = LoadDetails(DetailsFile);
    std::vector<char32_t> chars;
    // Stops adding at the requested count, so with 1000 the sheet holds the first 1000 records
    // that have a Cangjie 3 code, fewer if the file has fewer.
    for (const CharDetails& record : details.Records())
        if (chars.size() < static_cast<std::size_t>(state.range(0)) && !record.Cangjie3.empty())
            chars.push_back(record.CodePoint);
    const Worksheet sheet = WorksheetOfChars(chars, details, CodeVersion::Cangjie3, "bench");
    WorksheetLook look;
    look.RadicalHints = true;
    for (auto _ : state) {
        // Each round writes to the same path, so the figure covers both laying out the sheet and
        // writing the file.
        const QString error =
            SaveWorksheetPdf(QDir(folder).filePath(QStringLiteral("sheet.pdf")), sheet, look);
        if (!error.isEmpty())
            state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_WorksheetPdf)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pelvoro

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform when constructed. A platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pelvoro::InstallFontSubstitutes();
    // Lives until main returns, after the benchmarks have run; its destructor then removes the
    // folder with what they wrote.
    QTemporaryDir dir;
    pelvoro::folder = dir.path();
    QTemporaryDir memory(QStringLiteral("/dev/shm/pelvoro-bench-XXXXXX"));
    // Where /dev/shm cannot be used, the to_memory case falls back to the ordinary temporary
    // folder and then measures the same as to_disk.
    pelvoro::memoryFolder = memory.isValid() ? memory.path() : dir.path();
    // QApplication has by now taken its own options out of argc and argv, so what the benchmark
    // library does not recognise either is an error.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
