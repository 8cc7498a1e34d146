// SPDX-License-Identifier: MIT
// The window's page redraws on the shipped table, on the offscreen platform, beside the naive
// floor they are judged against: 180 plain QLabels rewritten with setText and adjustSize. Each
// case alternates between two pages, so that every call rewrites the labels as a real redraw
// does. Only the calls are timed; the paints they ask for are done, untimed, between calls.
#include "core/table/codepage.h"
#include "gui/mainwindow/uCJmainscreen.h"
#include "gui/mainwindow/windowdata.h"
#include "gui/widgets/oneshottimer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace pelvoro
{
namespace
{

TCJmainscreen* window = nullptr;

// Types s into the input line, as the user does, and drops the refreshes this schedules: the
// benchmark draws the panes itself.
void Type(const char* s)
{
    auto* input = window->findChild<QLineEdit*>(QStringLiteral("edtInput"));
    input->setText(QString());
    for (const char* c = s; *c != '\0'; ++c)
        input->setText(input->text() + QLatin1Char(*c));
    for (const char* name : {"TimerSimiliar", "TimerExact"})
        window->findChild<OneShotTimer*>(QString::fromLatin1(name))->cancel();
    QCoreApplication::processEvents();
}

// Runs draw(step) with step 0, 1, 0, 1, ...; between calls the window paints, untimed.
template <typename Draw> void Alternate(benchmark::State& state, Draw draw)
{
    int step = 0;
    draw(1);
    for (auto _ : state) {
        step ^= 1;
        draw(step);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// Near-code pane: input, then the length and page of each of the two redraws.
struct SimiliarCase {
    const char* input;
    std::array<std::int32_t, 2> length;
    std::array<std::int32_t, 2> page;
};

void BM_DisplaySimiliar(benchmark::State& state, SimiliarCase c)
{
    Type(c.input);
    Alternate(state, [&](int step) {
        std::int32_t page = c.page[step];
        window->DisplaySimiliar(c.length[step], page);
    });
}
BENCHMARK_CAPTURE(BM_DisplaySimiliar, one_letter_M_pages_0_1, SimiliarCase{"M", {1, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DisplaySimiliar, one_letter_M_pages_30_31, SimiliarCase{"M", {1, 1}, {30, 31}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DisplaySimiliar, two_letters_MR_page_0_and_M_page_0,
                  SimiliarCase{"MR", {2, 1}, {0, 0}})
    ->Unit(benchmark::kMicrosecond);

void BM_DisplayExact(benchmark::State& state, const char* input)
{
    Type(input);
    Alternate(state, [&](int step) {
        std::int32_t page = step;
        window->DisplayExact(2, page);
    });
}
BENCHMARK_CAPTURE(BM_DisplayExact, two_letters_MR_pages_0_1, "MR")->Unit(benchmark::kMicrosecond);

// The floor: a pane of 180 QLabels in the window's faces and places, given the texts of the
// near-code pane for M, pages 0 and 1, already converted.
struct NaivePane {
    std::unique_ptr<QWidget> pane = std::make_unique<QWidget>();
    std::vector<QLabel*> labels;
    std::array<std::vector<QString>, 2> texts;

    NaivePane()
    {
        pane->resize(539, 299);
        QFont ming(QStringLiteral("AR PL UMing TW"));
        ming.setPixelSize(27);
        QFont sans12(QStringLiteral("Liberation Sans"));
        sans12.setPixelSize(12);
        QFont sans15(QStringLiteral("Liberation Sans"));
        sans15.setPixelSize(15);
        for (int i = 0; i < SimiliarPageSize; ++i) {
            const int left = 90 * (i % 6);
            const int top = 30 * (i / 6);
            for (const auto& [font, dx, dy] :
                 {std::tuple{ming, 0, 0}, {sans12, 28, 0}, {sans15, 28, 12}}) {
                auto* label = new QLabel(pane.get());
                label->setFont(font);
                label->move(left + dx, top + dy);
                label->adjustSize();
                labels.push_back(label);
            }
        }
        Type("M");
        const TSearchLists& lists = window->Lists();
        for (int page = 0; page < 2; ++page)
            for (int i = 1; i <= SimiliarPageSize; ++i) {
                const TCodeEntry& e =
                    window->Table().Raw[lists.Choice[1][page * SimiliarPageSize + i].Idx];
                texts[page].push_back(QString::fromStdString(ToUtf8(e.Character)));
                texts[page].push_back(QString::number(e.Strokes));
                texts[page].push_back(QString::fromStdString(ToUtf8(e.Code)));
            }
        pane->show();
    }
};

void BM_NaivePane(benchmark::State& state)
{
    const bool adjust = state.range(0) != 0;
    NaivePane naive;
    Alternate(state, [&](int step) {
        for (std::size_t n = 0; n < naive.labels.size(); ++n) {
            naive.labels[n]->setText(naive.texts[step][n]);
            if (adjust)
                naive.labels[n]->adjustSize();
        }
    });
    state.SetLabel(adjust ? "180 x (setText + adjustSize)" : "180 x setText");
}
BENCHMARK(BM_NaivePane)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A keystroke in the window, as the user types it: the L-th letter of a table code after the
// first L - 1, through the change handling (the search, the same-code labels, the
// announcement), the refreshes it schedules dropped. Inputs: the codes of every 7th entry long
// enough; the figure is the mean of the thread's own time over them.
void BM_TypeInWindow(benchmark::State& state)
{
    const auto L = static_cast<std::size_t>(state.range(0));
    std::vector<QString> inputs;
    const TCodeTable& table = window->Table();
    for (std::int32_t i = 1; i <= table.CJcount; i += 7)
        if (table.Raw[i].Code.View().size() >= L)
            inputs.push_back(QString::fromLatin1(table.Raw[i].Code.View().substr(0, L)));
    auto* input = window->findChild<QLineEdit*>(QStringLiteral("edtInput"));
    std::size_t next = 0;
    for (auto _ : state) {
        const QString& s = inputs[next];
        next = (next + 1) % inputs.size();
        state.PauseTiming();
        Type(s.left(static_cast<qsizetype>(L - 1)).toLatin1().constData());
        state.ResumeTiming();
        input->setText(s);
        state.PauseTiming();
        for (const char* name : {"TimerSimiliar", "TimerExact"})
            window->findChild<OneShotTimer*>(QString::fromLatin1(name))->cancel();
        state.ResumeTiming();
    }
    state.counters["inputs"] = static_cast<double>(inputs.size());
}
BENCHMARK(BM_TypeInWindow)->DenseRange(1, 5)->Iterations(1500)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pelvoro

int main(int argc, char** argv)
{
    // The window loads SupportFile_CJ3.txt from the current folder.
    if (::chdir(PELVORO_DATA_DIR) != 0) {
        std::perror(PELVORO_DATA_DIR);
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window keeps a switched setting in the user's configuration: here, a folder of its own.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    const auto data = pelvoro::OpenWindowData({});
    auto window = std::make_unique<pelvoro::TCJmainscreen>(*data);
    window->show();
    QCoreApplication::processEvents();
    pelvoro::window = window.get();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
