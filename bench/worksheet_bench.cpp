// SPDX-License-Identifier: MIT
// A worksheet of the first 1,000 characters of the shipped details file saved as a PDF, sheets
// and answer key, fonts embedded: from the characters to the file on disk.
#include "core/details/details.h"
#include "core/practice/worksheet.h"
#include "gui/practice/worksheetprinter.h"
#include "gui/widgets/fonts.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <vector>

namespace pelvoro
{
namespace
{

void BM_WorksheetPdf(benchmark::State& state)
{
    const DetailsTable details = LoadDetails(PELVORO_DATA_DIR "/characters.tsv");
    std::vector<char32_t> chars;
    for (const CharDetails& record : details.Records())
        if (chars.size() < static_cast<std::size_t>(state.range(0)) && !record.Cangjie3.empty())
            chars.push_back(record.CodePoint);
    const Worksheet sheet = WorksheetOfChars(chars, details, CodeVersion::Cangjie3, "bench");
    QTemporaryDir dir;
    WorksheetLook look;
    look.RadicalHints = true;
    for (auto _ : state) {
        const QString error =
            SaveWorksheetPdf(dir.filePath(QStringLiteral("sheet.pdf")), sheet, look);
        if (!error.isEmpty())
            state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_WorksheetPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
} // namespace pelvoro

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pelvoro::InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
