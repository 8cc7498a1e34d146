// SPDX-License-Identifier: MIT
// The practice window for docs/screenshot-practice.png (scripts/screenshot-practice.sh): a
// pasted text, a history of a few rounds for the chart and a wrong code typed, so that the
// explanation in radicals and the lit keys of the right code show.
//   practice-shot DETAILS PROGRESS_FOLDER OUT.png
#include "core/details/details.h"
#include "core/practice/progressfile.h"
#include "gui/practice/practicewindow.h"
#include "gui/widgets/fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdio>

namespace
{

void Key(QWidget* to, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
}

void Type(QWidget* to, const QString& letters)
{
    for (const QChar c : letters)
        Key(to, Qt::Key_A + (c.unicode() - u'A'), QString(c));
}

// Eight rounds getting better, with a few confusions.
void WriteHistory(const QString& folder)
{
    pelvoro::ProgressState state;
    for (int k = 0; k < 8; ++k) {
        pelvoro::RoundRecord r;
        r.Started = 1766300000000 + k * 600000LL;
        r.Id = std::to_string(r.Started) + "-shot";
        r.Answers = 20;
        r.Right = 9 + k;
        r.Hinted = 2;
        r.DurationMs = 90000 - k * 6000;
        r.Deck = "grade1";
        r.Confusions = {{'H', 'Q', 1 + k % 2}, {'A', 'B', 1}};
        state.Rounds.push_back(r);
    }
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("practice.txt")));
    const std::string text = pelvoro::FormatProgress(state);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.data(), static_cast<qint64>(text.size()));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: practice-shot DETAILS PROGRESS_FOLDER OUT.png\n");
        return 2;
    }
    QApplication app(argc, argv);
    pelvoro::InstallFontSubstitutes();
    WriteHistory(QString::fromLocal8Bit(argv[2]));
    const pelvoro::DetailsTable details = pelvoro::LoadDetails(argv[1]);
    pelvoro::PracticeOptions options;
    options.details.table = &details;
    options.progressFolder = QString::fromLocal8Bit(argv[2]);
    options.seed = 3;
    pelvoro::PracticeWindow window(options);
    window.resize(window.sizeHint());
    window.show();
    QCoreApplication::processEvents();
    auto* input = window.findChild<QLineEdit*>(QStringLiteral("practiceInput"));
    // 倉 is a grade 4 character: its code is OIAR; type OIR, with a wrong third letter.
    window.practiseText(QStringLiteral("倉日月"));
    Type(input, QStringLiteral("OIR"));
    Key(input, Qt::Key_Return);
    QCoreApplication::processEvents();
    return window.grab().save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
