// SPDX-License-Identifier: MIT
// The window's three lists in every combination of the two setting boxes, the head-order box
// and the stroke sliders, held to the core's answer for the same input, which is what
// pelvoro-lookup --cangjie V --charset S prints: the lists the window holds for every one- and
// two-letter input and a few hundred longer ones; every page of both panes, slot by slot, for
// a sample of them; and the lists again after a box or a slider is changed with letters typed.
#include "gui/accessibility/announcer.h"
#include "gui/mainwindow/modecontrols.h"
#include "gui/windowfixture.h"
#include "support/sanitizers.h"
#include "support/shippedfiles.h"

#include <QCheckBox>
#include <QClipboard>
#include <QSlider>
#include <QTextDocumentFragment>

#include <algorithm>
#include <functional>

using namespace pelvoro;
using namespace pelvoro::test;

Q_DECLARE_METATYPE(pelvoro::SearchSettings)

namespace
{

// Every one- and two-letter input, then the prefixes of three to five letters of every 40th
// Cangjie 5 code of the details file, Hong Kong characters' included, so that most of them
// have same-code characters in the Cangjie 5 settings.
std::vector<std::string> Inputs()
{
    std::vector<std::string> inputs = CodeInputs(0, 0);
    const auto records = Shipped().details.Records();
    constexpr std::size_t Step = 40;
    for (std::size_t n = 0; n < records.size(); n += Step) {
        if (records[n].Cangjie5.empty())
            continue;
        const std::string_view code = records[n].Cangjie5.front().View();
        const std::size_t length = std::min(code.size(), 3 + n / Step % 3);
        if (length >= 3)
            inputs.emplace_back(code.substr(0, length));
    }
    return inputs;
}

// Every nth of inputs, for the checks that read the panes' labels.
std::vector<std::string> EveryNth(const std::vector<std::string>& inputs, std::size_t n)
{
    std::vector<std::string> some;
    for (std::size_t i = 0; i < inputs.size(); i += n)
        some.push_back(inputs[i]);
    return some;
}

// The core's answer, from a lookup of its own over the shipped files, asked many times as
// pelvoro-lookup asks it for many inputs.
class CoreAnswer
{
public:
    CoreAnswer() { shipped_.lookup->ExpectMany(); }
    CodeLists Code(const std::string& input, const SearchSettings& settings)
    {
        return shipped_.lookup->Ask(Query::OfCode(CodeText(input)), settings).Lists;
    }

private:
    ShippedLookup shipped_;
};

QString HitText(const CodeHit& hit)
{
    return QStringLiteral("%1 %2 (%3 strokes, #%4)")
        .arg(QString::fromUtf8(hit.Character.View()), QString::fromLatin1(hit.Code.View()))
        .arg(hit.Strokes)
        .arg(hit.Index);
}

// Where the window's list first parts from the core's; empty where they agree.
QString ListDifference(const char* name, const HitList& shown, const HitList& core)
{
    for (std::int32_t i = 0; i < std::min(shown.Size(), core.Size()); ++i)
        if (!(shown[i] == core[i]))
            return QStringLiteral("%1 entry %2 is %3, the core's %4")
                .arg(QLatin1String(name))
                .arg(i + 1)
                .arg(HitText(shown[i]), HitText(core[i]));
    if (shown.Size() != core.Size())
        return QStringLiteral("%1 has %2 entries, the core's %3")
            .arg(QLatin1String(name))
            .arg(shown.Size())
            .arg(core.Size());
    return {};
}

QString ListsDifference(const CodeLists& shown, const CodeLists& core)
{
    for (const QString& d : {ListDifference("same-code", shown.Same, core.Same),
                             ListDifference("ordered-code", shown.Ordered, core.Ordered),
                             ListDifference("near-code", shown.Near, core.Near)})
        if (!d.isEmpty())
            return d;
    return {};
}

// The same-code labels and the hint that counts and lists them all when five labels are too
// few, against the core's same-code list.
QString SameLabelsDifference(Windows& w, const HitList& same)
{
    for (std::int32_t n = 1; n <= SameLabelCount; ++n) {
        const QString shown = w.Label("txtSame", n)->text();
        const QString core =
            n <= same.Size() ? QString::fromUtf8(same[n - 1].Character.View()) : QString();
        if (shown != core)
            return QStringLiteral("same-code label %1 shows \"%2\", the core's \"%3\"")
                .arg(n)
                .arg(shown, core);
    }
    QString all;
    if (same.Size() > SameLabelCount) {
        all = QStringLiteral("同碼字共 %1 個：").arg(same.Size());
        for (std::int32_t n = 0; n < same.Size(); ++n)
            all += QString::fromUtf8(same[n].Character.View());
    }
    const QString tip = w.Label("txtSame", 1)->toolTip();
    const QString hint = tip.isEmpty() ? tip : QTextDocumentFragment::fromHtml(tip).toPlainText();
    if (hint != all)
        return QStringLiteral("the same-code hint is \"%1\", the core's \"%2\"").arg(hint, all);
    return {};
}

// The labels of one pane, and what turns its pages.
struct Pane {
    const char* Character;
    const char* Strokes; // null for the ordered-code pane, which shows none
    const char* Code;
    std::int32_t Size;
    const char* Down;
    std::int32_t (TCJmainscreen::*Page)() const;
    void (TCJmainscreen::*Refresh)();
};
const Pane ExactPane{"txtExact",
                     nullptr,
                     "tailExact",
                     ExactPageSize,
                     "btnExactDown",
                     &TCJmainscreen::ExactIdx,
                     &TCJmainscreen::TimerExactTimer};
const Pane NearPane{"txtSimiliar",
                    "nbrSimiliar",
                    "tailSimiliar",
                    SimiliarPageSize,
                    "btnDisplayDown",
                    &TCJmainscreen::ChoiceIdx,
                    &TCJmainscreen::TimerSimiliarTimer};

QString SlotText(const QString& character, const QString& strokes, const QString& code)
{
    if (character.isEmpty() && strokes.isEmpty() && code.isEmpty())
        return {};
    return QStringList{character, strokes, code}.join(QLatin1Char('|'));
}

QStringList ShownPage(Windows& w, const Pane& pane)
{
    QStringList cells;
    for (int i = 1; i <= pane.Size; ++i)
        cells << SlotText(w.Label(pane.Character, i)->text(),
                          pane.Strokes ? w.Label(pane.Strokes, i)->text() : QString(),
                          w.Label(pane.Code, i)->text());
    return cells;
}

// The slots of every page of list, the last one filled up with empty slots; one empty page for
// an empty list.
QStringList CorePages(const HitList& list, const Pane& pane)
{
    QStringList cells;
    for (std::int32_t j = 0; j < list.Size(); ++j) {
        const CodeHit hit = list[j];
        cells << SlotText(QString::fromUtf8(hit.Character.View()),
                          pane.Strokes ? QString::fromStdString(StrokeText(hit.Strokes))
                                       : QString(),
                          QString::fromLatin1(hit.Code.View()));
    }
    const qsizetype pages = std::max<qsizetype>(1, (cells.size() + pane.Size - 1) / pane.Size);
    cells.resize(pages * pane.Size);
    return cells;
}

QStringList Placeholder(const Pane& pane, const QString& text)
{
    QStringList cells(pane.Size);
    cells[0] = SlotText(text, {}, {});
    return cells;
}

// Every page of the pane, read through its labels as its 下一頁 turns them, from the first to
// the one where a further click shows the same page again; with turn false, the first alone.
QStringList ShownPages(Windows& w, const Pane& pane, bool turn = true)
{
    TCJmainscreen& main = w.Main();
    (main.*pane.Refresh)();
    QStringList cells = ShownPage(w, pane);
    for (std::int32_t turns = 0; turn && turns < MaxEntries; ++turns) {
        const std::int32_t before = (main.*pane.Page)();
        QTest::mouseClick(w.Label(pane.Down), Qt::LeftButton);
        (main.*pane.Refresh)();
        const QStringList page = ShownPage(w, pane);
        if ((main.*pane.Page)() == before) {
            if (page != cells.sliced(cells.size() - pane.Size))
                cells << QStringLiteral("(the last page again, otherwise)") << page;
            break;
        }
        cells << page;
    }
    return cells;
}

QString PagesDifference(const char* name, const QStringList& shown, const QStringList& core)
{
    for (qsizetype i = 0; i < std::min(shown.size(), core.size()); ++i)
        if (shown[i] != core[i])
            return QStringLiteral("%1 slot %2 shows \"%3\", the core's \"%4\"")
                .arg(QLatin1String(name))
                .arg(i + 1)
                .arg(shown[i], core[i]);
    if (shown.size() != core.size())
        return QStringLiteral("%1 shows %2 slots, the core's %3")
            .arg(QLatin1String(name))
            .arg(shown.size())
            .arg(core.size());
    return {};
}

// What the window tells assistive technology of the counts, for the core's lists of input.
QString CoreCounts(const std::string& input, const CodeLists& core)
{
    const auto count = [](const char* list, std::int32_t n) {
        return QStringLiteral("%1 %2 個").arg(QString::fromUtf8(list)).arg(n);
    };
    const QString ordered =
        input.size() < 2 ? QStringLiteral("順碼字 最少兩碼") : count("順碼字", core.Ordered.Size());
    return count("同碼字", core.Same.Size()) + QStringLiteral("，") + ordered +
           QStringLiteral("，") + count("近碼字", core.Near.Size());
}

QString Describe(const SearchSettings& s)
{
    return QStringLiteral("Cangjie %1, %2, head order %3, strokes %4 to %5")
        .arg(s.Version == CodeVersion::Cangjie5 ? 5 : 3)
        .arg(s.Set == CharacterSet::Hkscs ? QStringLiteral("Hong Kong characters")
                                          : QStringLiteral("Big5"))
        .arg(s.HeadOrder ? QStringLiteral("on") : QStringLiteral("off"))
        .arg(s.Lo)
        .arg(s.Hi);
}

// Clicks box where its ticked state is not yet want.
bool ClickTo(QCheckBox* box, bool want)
{
    if (box->isChecked() != want)
        QTest::mouseClick(box, Qt::LeftButton);
    return box->isChecked() == want;
}

// Sets the boxes and sliders as a user would, by clicks and slider moves.
bool SetUp(Windows& w, const SearchSettings& s)
{
    auto* modes = w.Main().findChild<ModeControls*>();
    auto* start = w.Find<QSlider>(QStringLiteral("tbStart"));
    auto* end = w.Find<QSlider>(QStringLiteral("tbEnd"));
    if (!modes || !start || !end || !modes->isAvailable())
        return false;
    const bool boxes = ClickTo(modes->versionBox(), s.Version == CodeVersion::Cangjie5) &&
                       ClickTo(modes->charsetBox(), s.Set == CharacterSet::Hkscs) &&
                       ClickTo(w.Find<QCheckBox>(QStringLiteral("cbHeadOrder")), s.HeadOrder);
    // The upper end first, so that neither pushes the other.
    end->setValue(s.Hi);
    start->setValue(s.Lo);
    return boxes && w.Label("txtStart")->text() == QString::number(s.Lo) &&
           w.Label("txtEnd")->text() == QString::number(s.Hi);
}

// Types input after the letters it shares with what the input line holds, as a user would:
// backspace over the rest, then the new letters.
void Retype(Windows& w, const std::string& input)
{
    const QString now = w.Input()->text();
    const QString want = QString::fromStdString(input);
    qsizetype kept = 0;
    while (kept < now.size() && kept < want.size() && now[kept] == want[kept])
        ++kept;
    for (qsizetype n = now.size(); n > kept; --n)
        QTest::keyClick(w.Input(), Qt::Key_Backspace);
    QTest::keyClicks(w.Input(), want.sliced(kept));
}

void AddSettingsRows()
{
    QTest::addColumn<SearchSettings>("settings");
    QTest::addColumn<int>("part"); // which fourth of the inputs the sanitizer builds check
    int part = 0;
    for (const CodeVersion version : {CodeVersion::Cangjie3, CodeVersion::Cangjie5})
        for (const CharacterSet set : {CharacterSet::Big5, CharacterSet::Hkscs})
            for (const bool headOrder : {false, true})
                for (const auto& [lo, hi] : {std::pair{1, 48}, std::pair{5, 12}}) {
                    const SearchSettings s{version, set, headOrder, lo, hi};
                    const QString name = Describe(s) + QStringLiteral(": the window lists what "
                                                                      "the core lists");
                    QTest::newRow(qPrintable(name)) << s << part++;
                }
}

// At most this many differences are told of one case.
constexpr qsizetype MaxTold = 8;

QString Told(const QStringList& differences)
{
    return QStringLiteral("%1 inputs differ; the first: %2")
        .arg(differences.size())
        .arg(differences.first(std::min(differences.size(), MaxTold)).join(QStringLiteral("; ")));
}

} // namespace

class TestModes : public QObject
{
    Q_OBJECT

private slots:
    // A steady caret, and one list of inputs for every case.
    void initTestCase()
    {
        QApplication::setCursorFlashTime(0);
        inputs_ = Inputs();
        QVERIFY(inputs_.size() > 900);
    }

    // The lists the window holds, and its same-code labels, for every input typed with the
    // settings set beforehand.
    void listsAreTheCoreLists_data() { AddSettingsRows(); }
    void listsAreTheCoreLists()
    {
        QFETCH(SearchSettings, settings);
        QFETCH(int, part);
        Windows w(QStringLiteral(PELVORO_DATA_DIR));
        QVERIFY(!w.ErrorBox().seen);
        QVERIFY(w.Show());
        QVERIFY(SetUp(w, settings));
        CoreAnswer core;
        QStringList differences;
        for (const std::string& input : SampledInputs(inputs_, static_cast<std::size_t>(part))) {
            Retype(w, input);
            const CodeLists expected = core.Code(input, settings);
            QString d = ListsDifference(w.Main().Found(), expected);
            if (d.isEmpty())
                d = SameLabelsDifference(w, expected.Same);
            if (!d.isEmpty())
                differences << QString::fromStdString(input) + QStringLiteral(": ") + d;
        }
        QVERIFY2(differences.isEmpty(), qPrintable(Told(differences)));
    }

    // Every page of both panes, turned by their 下一頁 labels, slot by slot, and the counts the
    // window announces, for a sample of the inputs.
    void pagesShowTheCoreLists_data() { AddSettingsRows(); }
    void pagesShowTheCoreLists()
    {
        QFETCH(SearchSettings, settings);
        QFETCH(int, part);
        Windows w(QStringLiteral(PELVORO_DATA_DIR));
        QVERIFY(w.Show());
        QVERIFY(SetUp(w, settings));
        const auto* announcer = w.Main().findChild<Announcer*>();
        QVERIFY(announcer);
        CoreAnswer core;
        QStringList differences;
        const auto sample = SampledInputs(EveryNth(inputs_, 7), static_cast<std::size_t>(part));
        for (const std::string& input : sample) {
            Retype(w, input);
            QCoreApplication::processEvents(); // the announcement comes in the next turn
            const CodeLists expected = core.Code(input, settings);
            const QStringList orderedPages =
                input.size() < 2 ? Placeholder(ExactPane, QStringLiteral("最少兩碼"))
                                 : CorePages(expected.Ordered, ExactPane);
            // Too short an input leaves the ordered-code page number as the clicks make it.
            QString d = PagesDifference("ordered-code pane",
                                        ShownPages(w, ExactPane, input.size() >= 2), orderedPages);
            if (d.isEmpty())
                d = PagesDifference("near-code pane", ShownPages(w, NearPane),
                                    CorePages(expected.Near, NearPane));
            if (d.isEmpty() && announcer->announced() != CoreCounts(input, expected))
                d = QStringLiteral("the window tells \"%1\", the core's counts are \"%2\"")
                        .arg(announcer->announced(), CoreCounts(input, expected));
            if (!d.isEmpty())
                differences << QString::fromStdString(input) + QStringLiteral(": ") + d;
        }
        QVERIFY2(differences.isEmpty(), qPrintable(Told(differences)));
    }

    // With letters typed, each box in turn and then the sliders are changed: the lists, and
    // the first page of each pane, are at once the core's for the new settings.
    void changesWithLettersTypedGiveTheCoreLists_data()
    {
        QTest::addColumn<bool>("headOrder");
        QTest::addColumn<int>("part");
        QTest::newRow("head order off: every box and slider change lists what the core lists")
            << false << 0;
        QTest::newRow("head order on: every box and slider change lists what the core lists")
            << true << 1;
    }
    void changesWithLettersTypedGiveTheCoreLists()
    {
        QFETCH(bool, headOrder);
        QFETCH(int, part);
        Windows w(QStringLiteral(PELVORO_DATA_DIR));
        QVERIFY(w.Show());
        SearchSettings s{.HeadOrder = headOrder};
        QVERIFY(SetUp(w, s));
        auto* modes = w.Main().findChild<ModeControls*>();
        auto* start = w.Find<QSlider>(QStringLiteral("tbStart"));
        auto* end = w.Find<QSlider>(QStringLiteral("tbEnd"));
        // Through the four combinations and back, one box at a time, then the range narrowed
        // from below and from above and widened again.
        const std::vector<std::function<void()>> changes{
            [&] { QTest::mouseClick(modes->versionBox(), Qt::LeftButton); },
            [&] { QTest::mouseClick(modes->charsetBox(), Qt::LeftButton); },
            [&] { QTest::mouseClick(modes->versionBox(), Qt::LeftButton); },
            [&] { start->setValue(5); },
            [&] { end->setValue(12); },
            [&] { QTest::mouseClick(modes->charsetBox(), Qt::LeftButton); },
            [&] { QTest::mouseClick(modes->versionBox(), Qt::LeftButton); },
            [&] { start->setValue(1); },
            [&] { end->setValue(48); },
            [&] { QTest::mouseClick(modes->versionBox(), Qt::LeftButton); },
        };
        CoreAnswer core;
        QStringList differences;
        const auto sample = SampledInputs(EveryNth(inputs_, 11), static_cast<std::size_t>(part));
        for (const std::string& input : sample) {
            Retype(w, input);
            for (std::size_t n = 0; n < changes.size(); ++n) {
                changes[n]();
                s.Version = modes->codeVersion();
                s.Set = modes->characterSet();
                s.Lo = start->value();
                s.Hi = end->value();
                const CodeLists expected = core.Code(input, s);
                QString d = ListsDifference(w.Main().Found(), expected);
                if (d.isEmpty())
                    d = SameLabelsDifference(w, expected.Same);
                if (d.isEmpty() && input.size() >= 2) {
                    w.Main().TimerExactTimer();
                    d = PagesDifference(
                        "ordered-code pane", ShownPage(w, ExactPane),
                        CorePages(expected.Ordered, ExactPane).first(ExactPageSize));
                }
                if (d.isEmpty()) {
                    w.Main().TimerSimiliarTimer();
                    d = PagesDifference("near-code pane", ShownPage(w, NearPane),
                                        CorePages(expected.Near, NearPane).first(SimiliarPageSize));
                }
                if (!d.isEmpty())
                    differences << QStringLiteral("%1 after change %2 (%3): %4")
                                       .arg(QString::fromStdString(input))
                                       .arg(n + 1)
                                       .arg(Describe(s), d);
            }
            QVERIFY(s == SearchSettings{.HeadOrder = headOrder});
        }
        QVERIFY2(differences.isEmpty(), qPrintable(Told(differences)));
    }

    // The keyboard path's copy of a same-code character's code (Ctrl+Shift+C) gives the code
    // the search found, which in these settings need not be the table's, or in the table.
    void sameCodeCopiedByKeyIsTheCodeFound_data()
    {
        QTest::addColumn<bool>("cangjie5");
        QTest::addColumn<bool>("hongKong");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Cangjie 5 with Hong Kong characters: 嘅, not in the table, copies RAIU")
            << true << true << "raiu";
        QTest::newRow("Hong Kong characters: 嘅 copies RAIU") << false << true << "raiu";
        QTest::newRow("Cangjie 5: 作 copies OOS, not the table's OHS") << true << false << "oos";
        QTest::newRow("the defaults: 倉 copies OIAR") << false << false << "oiar";
    }
    void sameCodeCopiedByKeyIsTheCodeFound()
    {
        QFETCH(bool, cangjie5);
        QFETCH(bool, hongKong);
        QFETCH(QString, typed);
        Windows w(QStringLiteral(PELVORO_DATA_DIR));
        QVERIFY(w.Show());
        QVERIFY(SetUp(w, {.Version = cangjie5 ? CodeVersion::Cangjie5 : CodeVersion::Cangjie3,
                          .Set = hongKong ? CharacterSet::Hkscs : CharacterSet::Big5}));
        w.Main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.Main()));
        w.Input()->setFocus();
        w.Type(typed);
        QVERIFY(!w.Label("txtSame", 1)->text().isEmpty());
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(w.Input(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.Label("txtSame", 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), typed.toUpper());
    }

private:
    std::vector<std::string> inputs_;
};

QTEST_MAIN(TestModes)
#include "modes_test.moc"
