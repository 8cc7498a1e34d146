// SPDX-License-Identifier: MIT
// A seeded random walk of user actions against the real window: keys (letters, refused keys,
// text beyond ASCII), backspaces, caret moves, Delete, pastes, page clicks, slider moves,
// head-order toggles, label clicks and clicks on the enlarged character. A model runs the same
// steps through the core beside it; after every step the window must agree with the model.
#include "core/base/codeletters.h"
#include "core/search/pages.h"
#include "core/table/codepage.h"
#include "gui/windowfixture.h"
#include "support/searchreference.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>

using namespace pelvoro;
using namespace pelvoro::test;

namespace
{

// Every action is carried out twice: Walk sends a real Qt event to the window, then tells Model
// what that event should have done, and Walk::Agrees compares the two. Model does not draw at
// once: a change of input or a page click only marks a pane pending, and Fire later fills its
// slots, so the stale slots in between are checked as well. Walk reads the text, caret, selection
// or slider value before it sends an event, because the expected result is worked out from the old
// state. The model parses the same table bytes as the window but takes its lists from the
// reference search, so the search itself is tested too.
const QString AtLeastOne = QStringLiteral("最少一碼");
const QString AtLeastTwo = QStringLiteral("最少兩碼");
constexpr int CaretTop = 37;
constexpr int LaidOutCaretLeft = 175;

// Takes bytes in the table's code page, not UTF-8. Codes pass through it as well as characters,
// since code letters are plain ASCII.
QString Shown(std::string_view ansi)
{
    return QString::fromStdString(AnsiToUtf8(ansi));
}

// What the user should see and what the core should hold, worked out from the steps alone.
class Model
{
public:
    explicit Model(const std::string& tableBytes)
    {
        try {
            ParseCodeTable(*table_, tableBytes);
        } catch (const LoadError&) {
            // The window searches what was read before the failure; so does the model.
        }
        // The slots must be filled here because the walk compares them before its first step, when
        // no refresh is pending and Fire would draw nothing.
        for (int i = 1; i <= SimiliarPageSize; ++i)
            similiar_[static_cast<std::size_t>(i)] = {i == 1 ? AtLeastOne : QString(), {}, {}};
        for (int i = 1; i <= ExactPageSize; ++i)
            exact_[static_cast<std::size_t>(i)] = {i == 1 ? AtLeastTwo : QString(), {}, {}};
    }

    // The change handling: the box's text, whatever produced it, cut to five code letters.
    void Change(const QString& text)
    {
        changed_ = true;
        pendingSimiliar_ = pendingExact_ = false;
        // Callers may hand over raw text, as Paste does with its whole clip; filtering and cutting
        // happen here. Pasting ABCDEFG after X therefore gives XABCD.
        s_ = CodeText(KeepCodeLetters(text.toStdString()));
        same_.clear();
        // The search as the rules give it, apart from the core's.
        const std::int32_t n =
            reference::SearchInput(*table_, lists_, s_.View(),
                                   SearchSettings{.HeadOrder = headOrder_, .Lo = lo_, .Hi = hi_});
        // The reference list holds indices into Raw, and its own positions count from 0, so the
        // first n of them become the characters in label order.
        for (std::int32_t i = 0; i < n; ++i)
            same_ << Shown(table_->Raw[lists_.same[static_cast<std::size_t>(i)]].Character.View());
        // Both panes go back to page 0 and wait for a refresh after any change, even one that
        // leaves the same text or none. The slots keep their old content until Fire.
        choiceIdx_ = exactIdx_ = 0;
        pendingSimiliar_ = pendingExact_ = true;
    }
    // The code of the first table entry that holds c, the way a typed character is stored:
    // converted to the table's code page, and only where it converts back.
    std::optional<QString> CodeOf(char32_t c) const
    {
        // A character that the code page lacks does not survive the round trip. Without the
        // comparison its converted bytes could match the entry of some other character.
        const std::string utf8 = QString::fromUcs4(&c, 1).toStdString();
        const std::string bytes = Utf8ToAnsi(utf8);
        if (AnsiToUtf8(bytes) != utf8)
            return std::nullopt;
        // Entries run from 1 to CJcount inclusive. When a character stands in several entries the
        // scan stops at the earliest one, so table order decides which code is given.
        for (std::int32_t i = 1; i <= table_->CJcount; ++i)
            if (table_->Raw[i].Character.View() == bytes)
                return QString::fromStdString(ShownCode(table_->Raw[i].Code));
        return std::nullopt;
    }
    void ToggleHeadOrder()
    {
        headOrder_ = !headOrder_;
        // The input is searched again under the new order, even when it is empty, so both page
        // numbers return to 0 and both panes become pending.
        Change(Input());
    }
    // The slider that moved wins and pushes the other along; then the input is replayed.
    void SetStrokes(int lo, int hi)
    {
        lo_ = lo;
        hi_ = hi;
        // The new bounds are stored before this return, so the next change uses them. With an
        // empty input nothing is replayed: page numbers and pending flags stay as they were.
        if (s_.Empty())
            return;
        // The copy is needed because the next line empties s_, and the prefixes are taken from the
        // old input. For a two-letter code the replay makes five changes: the empty text, then
        // each of the two prefixes twice. The lists are carried from one change to the next, so
        // the sequence can matter and not just the final text.
        const CodeText s = s_;
        Change({});
        ForEachPrefix(s, [&](const CodeText& prefix) {
            Change(Shown(prefix.View()));
            Change(Shown(prefix.View()));
        });
    }
    void StepSimiliar(int by)
    {
        // The number is not kept in range here. An up click on page 0 gives -1, a second one -2,
        // and the window must hold the same numbers until the refresh corrects them.
        choiceIdx_ += by;
        pendingSimiliar_ = true;
    }
    void StepExact(int by)
    {
        exactIdx_ += by;
        pendingExact_ = true;
    }
    // The refresh timers fire: each pending pane is redrawn on its corrected page.
    void Fire()
    {
        // A pane that is not pending keeps its slots and its page number, so a page click in one
        // pane leaves the other untouched.
        if (pendingSimiliar_)
            DrawSimiliar();
        if (pendingExact_)
            DrawExact();
        pendingSimiliar_ = pendingExact_ = false;
    }
    void ClickLabel(const QString& text)
    {
        // A click on a blank label opens the enlarged window too. The expected text is what
        // remains after conversion to the short string and back, not always the whole label,
        // because hints and ordered codes can be clicked as well.
        enlargedShown_ = true;
        enlargedText_ = QString::fromStdString(ToUtf8(ShortFromUtf8<2>(text.toStdString())));
    }
    void ClickEnlarged() { enlargedShown_ = false; }
    // Escape puts the enlarged character away, wherever the focus is.
    void Escape() { enlargedShown_ = false; }

    QString Input() const { return Shown(s_.View()); }
    bool Changed() const { return changed_; }
    std::int32_t Length() const { return s_.Length(); }
    int Lo() const { return lo_; }
    int Hi() const { return hi_; }
    bool HeadOrder() const { return headOrder_; }
    std::int32_t ChoiceIdx() const { return choiceIdx_; }
    std::int32_t ExactIdx() const { return exactIdx_; }
    bool PendingSimiliar() const { return pendingSimiliar_; }
    bool PendingExact() const { return pendingExact_; }
    const QStringList& Same() const { return same_; }
    const TCodeTable& Table() const { return *table_; }
    const reference::Lists& Lists() const { return lists_; }
    bool EnlargedShown() const { return enlargedShown_; }
    const QString& EnlargedText() const { return enlargedText_; }

    // A slot with three empty strings is a blank one. The hint for a too short input is kept in
    // the character field of slot 1, and ordered-code slots leave strokes empty.
    struct Slot {
        QString character, strokes, code;
    };
    const Slot& SimiliarSlot(int i) const { return similiar_[static_cast<std::size_t>(i)]; }
    const Slot& ExactSlot(int i) const { return exact_[static_cast<std::size_t>(i)]; }

private:
    void DrawSimiliar()
    {
        const std::int32_t k = s_.Length();
        // This return comes before the page number is corrected, so page clicks on an empty input
        // keep adding up in choiceIdx_ until the next change sets it to 0.
        if (k == 0) {
            for (int i = 1; i <= SimiliarPageSize; ++i)
                similiar_[static_cast<std::size_t>(i)] = {i == 1 ? AtLeastOne : QString(), {}, {}};
            return;
        }
        // Candidates are kept by code length, so an input of three letters reads level 3.
        const std::vector<reference::Candidate>& level = lists_.level[static_cast<std::size_t>(k)];
        const TPage page =
            ComputePage(static_cast<std::int32_t>(level.size()), SimiliarPageSize, choiceIdx_);
        // The corrected number is stored back, so the next page click counts from the page really
        // shown and not from a number outside the range.
        choiceIdx_ = page.Number;
        for (int i = 1; i <= SimiliarPageSize; ++i) {
            Slot slot;
            // SlotEntry gives 0 for a slot past the last entry, and the slot then stays blank.
            // Other results count from 1, hence the j - 1 below.
            if (const std::int32_t j = page.SlotEntry(i)) {
                const TCodeEntry& e = table_->Raw[level[static_cast<std::size_t>(j - 1)].idx];
                slot = {Shown(e.Character.View()), QString::number(e.Strokes),
                        QString::fromStdString(ShownCode(e.Code))};
            }
            // Blank slots are stored as well; otherwise a short last page would keep entries of
            // the fuller page before it.
            similiar_[static_cast<std::size_t>(i)] = slot;
        }
    }
    void DrawExact()
    {
        const std::int32_t k = s_.Length();
        // The ordered-code pane needs two letters, so an input of one letter still shows the hint
        // while the near-code pane already lists entries. As there, the page number is left
        // uncorrected.
        if (k < 2) {
            for (int i = 1; i <= ExactPageSize; ++i)
                exact_[static_cast<std::size_t>(i)] = {i == 1 ? AtLeastTwo : QString(), {}, {}};
            return;
        }
        const TPage page =
            ComputePage(static_cast<std::int32_t>(lists_.exact.size()), ExactPageSize, exactIdx_);
        exactIdx_ = page.Number;
        for (int i = 1; i <= ExactPageSize; ++i) {
            Slot slot;
            if (const std::int32_t j = page.SlotEntry(i)) {
                // Unlike a level, whose candidates carry the index in idx, the exact list holds
                // the Raw indices themselves.
                const TCodeEntry& e = table_->Raw[lists_.exact[static_cast<std::size_t>(j - 1)]];
                slot = {Shown(e.Character.View()), {}, QString::fromStdString(ShownCode(e.Code))};
            }
            exact_[static_cast<std::size_t>(i)] = slot;
        }
    }

    std::unique_ptr<TCodeTable> table_ = std::make_unique<TCodeTable>();
    reference::Lists lists_;
    CodeText s_;
    bool headOrder_ = false;
    int lo_ = MinStrokes;
    int hi_ = MaxStrokes;
    std::int32_t choiceIdx_ = 0;
    std::int32_t exactIdx_ = 0;
    bool pendingSimiliar_ = false;
    bool pendingExact_ = false;
    QStringList same_;
    // Both arrays have one element more than the page, so that slot numbers can start at 1 like
    // the label numbers; element 0 is unused.
    std::array<Slot, SimiliarPageSize + 1> similiar_;
    std::array<Slot, ExactPageSize + 1> exact_;
    bool enlargedShown_ = false;
    QString enlargedText_;
    bool changed_ = false;
};

std::string ReadFile(const char* path)
{
    // Binary mode keeps the bytes as stored, which the comparison at the end of the walk relies
    // on. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A table whose lists are long, with codes that share letters in every order, several entries
// to a code and a line that fails to load at the end: the window searches what came before.
std::string AwkwardTable()
{
    const std::string_view letters = "ABCDE";
    std::string bytes;
    int n = 0;
    for (const char a : letters)
        for (const char b : letters)
            for (const char c : letters) {
                // The loops make 125 lines, of which every seventh, starting with the first, has a
                // one-letter code. For n = 7 the letters are A, B, C but the code is only A, with
                // 8 strokes; n = 8 gives ABD with 9 strokes.
                const std::string code = n % 7 == 0 ? std::string{a} : std::string{a, b, c};
                bytes += Entry(n % 3 ? "日" : "明", n % 48 + 1, code);
                ++n;
            }
    // The loops above make codes of one or three letters only, so AB belongs to exactly these
    // eight entries, with 1 to 8 strokes.
    for (int i = 0; i < 8; ++i)
        bytes += Entry("晶", i + 1, "AB");
    // AAAAA adds a code of full length. In the last line the two places of the stroke text hold
    // 4B, which is no integer, so loading stops there with 125 + 8 + 1 = 134 entries.
    return bytes + Entry("月", 4, "AAAAA") + Utf8ToAnsi("朋") + "4B\r\n";
}

// Holds references to the window and the model, so both must outlive it. The steps keep the two
// level only when nothing else acts on either of them in between.
class Walk
{
public:
    Walk(Windows& w, Model& m, std::uint32_t seed) : w_(w), m_(m), random_(seed)
    {
        // Labels are looked up once and kept as pointers. The order of this list decides which
        // label a drawn number means, so changing it changes the walk of every seed.
        for (int i = 1; i <= ExactPageSize; ++i)
            clickable_ << w_.Label("txtExact", i) << w_.Label("tailExact", i);
        for (int i = 1; i <= SimiliarPageSize; ++i)
            clickable_ << w_.Label("txtSimiliar", i);
        for (int i = 1; i <= SameLabelCount; ++i)
            clickable_ << w_.Label("txtSame", i);
        start_ = w_.Find<QSlider>(QStringLiteral("tbStart"));
        end_ = w_.Find<QSlider>(QStringLiteral("tbEnd"));
        head_ = w_.Find<QCheckBox>(QStringLiteral("cbHeadOrder"));
        echo_ = w_.Label(QStringLiteral("edtInputChar"));
        enlargedText_ = w_.Enlarged().findChild<ClickLabel*>(QStringLiteral("txt"));
    }

    // One random action, done to the window and to the model.
    void Step()
    {
        // Each bound minus the one before is the share in percent: letters 28, refused keys 5,
        // backspaces 11, and so on. A roll of 99 waits in real time only once in four, about 7 or
        // 8 times in 3000 steps, which keeps the run short.
        const int roll = Uniform(0, 99);
        if (roll < 28)
            TypeLetter();
        else if (roll < 33)
            TypeRefused();
        else if (roll < 44)
            Backspace();
        else if (roll < 49)
            MoveCaret();
        else if (roll < 52)
            Delete();
        else if (roll < 57)
            Paste();
        else if (roll < 65)
            ClickPageButton();
        else if (roll < 71)
            MoveSlider();
        else if (roll < 75)
            ToggleHeadOrder();
        else if (roll < 81)
            ClickResultLabel();
        else if (roll < 84)
            ClickEnlarged();
        else if (roll < 99 || Uniform(0, 3) != 0)
            FireTimers();
        else
            WaitForTimers();
    }

    // Everything the window shows and holds that the model knows.
    bool Agrees(QString& why) const
    {
        const QLineEdit* input = w_.Input();
        const QString text = input->text();
        auto fail = [&](const QString& what) {
            // Both texts are put in by one arg call, so a %1 that was pasted and logged is not
            // taken for a placeholder. The variable part in what is joined on afterwards for the
            // same reason.
            why = what + QStringLiteral("; input '%1', last steps: %2").arg(text, log_.join(", "));
            return false;
        };
        // This looks at the window alone, before the model is asked. The size counts UTF-8 bytes,
        // and a byte of a character beyond ASCII is no code letter, so such text fails here.
        const std::string letters = text.toStdString();
        if (letters.size() > static_cast<std::size_t>(MaxCodeLength) ||
            !std::all_of(letters.begin(), letters.end(), IsCodeLetter))
            return fail(QStringLiteral("the input holds more than code letters"));
        if (text != m_.Input())
            return fail(QStringLiteral("the input is not '%1'").arg(m_.Input()));
        if (echo_->text() != text)
            return fail(QStringLiteral("the echo shows '%1'").arg(echo_->text()));
        // Until the first change the bar stands where the layout put it.
        const int caretLeft = m_.Changed() ? echo_->x() + echo_->width() : LaidOutCaretLeft;
        if (input->x() != caretLeft || input->y() != CaretTop)
            return fail(QStringLiteral("the caret bar stands at %1, %2, not %3, %4")
                            .arg(input->x())
                            .arg(input->y())
                            .arg(caretLeft)
                            .arg(CaretTop));
        // The last condition checks the model itself: its lower bound must never pass the upper
        // one.
        if (start_->value() != m_.Lo() || end_->value() != m_.Hi() || m_.Lo() > m_.Hi())
            return fail(QStringLiteral("the sliders stand at %1 and %2, not %3 and %4")
                            .arg(start_->value())
                            .arg(end_->value())
                            .arg(m_.Lo())
                            .arg(m_.Hi()));
        if (w_.Label(QStringLiteral("txtStart"))->text() != QString::number(m_.Lo()) ||
            w_.Label(QStringLiteral("txtEnd"))->text() != QString::number(m_.Hi()))
            return fail(QStringLiteral("the slider labels do not show the positions"));
        if (head_->isChecked() != m_.HeadOrder())
            return fail(QStringLiteral("the head-order box is not as clicked"));
        if (w_.Timer("TimerSimiliar")->isPending() != m_.PendingSimiliar() ||
            w_.Timer("TimerExact")->isPending() != m_.PendingExact())
            return fail(QStringLiteral("a refresh is pending when it should not be, or not"));
        if (w_.Main().ChoiceIdx() != m_.ChoiceIdx() || w_.Main().ExactIdx() != m_.ExactIdx())
            return fail(QStringLiteral("the page numbers are %1 and %2, not %3 and %4")
                            .arg(w_.Main().ChoiceIdx())
                            .arg(w_.Main().ExactIdx())
                            .arg(m_.ChoiceIdx())
                            .arg(m_.ExactIdx()));
        // SameLists puts its finding in why, and fail adds the input and the last steps. Passing
        // why to a function that also assigns it works because the new text is complete before the
        // assignment.
        if (!SameLists(why))
            return fail(why);
        for (int n = 1; n <= SameLabelCount; ++n) {
            // Labels beyond the end of the list must be empty, so leftovers of a longer list are
            // caught. Matches beyond SameLabelCount have no label and are not compared here.
            const QString expected = n <= m_.Same().size() ? m_.Same()[n - 1] : QString();
            if (w_.Label("txtSame", n)->text() != expected)
                return fail(QStringLiteral("txtSame[%1] shows '%2', not '%3'")
                                .arg(n)
                                .arg(w_.Label("txtSame", n)->text(), expected));
        }
        for (int i = 1; i <= SimiliarPageSize; ++i) {
            const Model::Slot& slot = m_.SimiliarSlot(i);
            if (w_.Label("txtSimiliar", i)->text() != slot.character ||
                w_.Label("nbrSimiliar", i)->text() != slot.strokes ||
                w_.Label("tailSimiliar", i)->text() != slot.code)
                return fail(QStringLiteral("near-code slot %1 shows '%2 %3 %4', not '%5 %6 %7'")
                                .arg(i)
                                .arg(w_.Label("txtSimiliar", i)->text(),
                                     w_.Label("nbrSimiliar", i)->text(),
                                     w_.Label("tailSimiliar", i)->text(), slot.character,
                                     slot.strokes, slot.code));
        }
        for (int i = 1; i <= ExactPageSize; ++i) {
            const Model::Slot& slot = m_.ExactSlot(i);
            if (w_.Label("txtExact", i)->text() != slot.character ||
                w_.Label("tailExact", i)->text() != slot.code)
                return fail(QStringLiteral("ordered-code slot %1 shows '%2 %3', not '%4 %5'")
                                .arg(i)
                                .arg(w_.Label("txtExact", i)->text(),
                                     w_.Label("tailExact", i)->text(), slot.character, slot.code));
        }
        if (w_.Enlarged().isVisible() != m_.EnlargedShown())
            return fail(QStringLiteral("the enlarged window is shown when it should not be, or "
                                       "not"));
        // The text counts only while the window is visible; a hidden one may keep the last
        // character.
        if (m_.EnlargedShown() && enlargedText_->text() != m_.EnlargedText())
            return fail(QStringLiteral("the enlarged window shows '%1', not '%2'")
                            .arg(enlargedText_->text(), m_.EnlargedText()));
        return true;
    }

private:
    // The engine gives the same numbers everywhere, but the distribution is left to the standard
    // library, so a seed repeats its walk only with the same library.
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    // The list must not be empty. The result refers into it, so callers that pass a temporary list
    // have to copy the value within the same statement, as they do.
    template <typename T> const T& Pick(const QList<T>& items)
    {
        return items[Uniform(0, static_cast<int>(items.size()) - 1)];
    }
    void Log(const QString& step)
    {
        log_ << step;
        if (log_.size() > 12)
            log_.removeFirst();
    }

    // The window's lists, every level with its Rest, Exact and Same, against the model's.
    bool SameLists(QString& why) const
    {
        const std::string difference = reference::Difference(w_.Main().Lists(), m_.Lists());
        if (!difference.empty())
            why = QStringLiteral("the window's lists are not the rules': %1")
                      .arg(QString::fromStdString(difference));
        return difference.empty();
    }

    // An edit of the box's own runs the change handling only when it changed the text.
    void Follow(const QString& before, const QString& edited)
    {
        // The comparison uses the unfiltered text. With ABCDE in the box, a pasted A gives ABCDEA,
        // which differs, so the change runs and resets the pages although the box ends up the
        // same.
        if (edited != before)
            m_.Change(edited);
    }

    void TypeLetter()
    {
        // The offset stops at 24, so the letters run from A to Y; Z is among the refused keys.
        const char letter = static_cast<char>((Uniform(0, 1) ? 'a' : 'A') + Uniform(0, 24));
        Log(QStringLiteral("type %1").arg(QLatin1Char(letter)));
        const QString before = w_.Input()->text();
        QTest::keyClick(w_.Input(), letter);
        // The change is reported even when the box is full: the sixth letter is cut off, but the
        // pages still go back to 0.
        m_.Change(before + QLatin1Char(ToCodeLetter(letter)));
    }
    void TypeRefused()
    {
        static const QStringList refused = {
            QStringLiteral("z"), QStringLiteral("Z"), QStringLiteral("7"),
            QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("日"),
            QStringLiteral("é"), QStringLiteral("😀"), QStringLiteral("ａ"),
        };
        // One time in four this is a special key, one in four a shortcut, and otherwise a text
        // from the list.
        const int kind = Uniform(0, 3);
        if (kind == 0) {
            const Qt::Key key = Pick(QList<Qt::Key>{Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,
                                                    Qt::Key_F1, Qt::Key_Up});
            Log(QKeySequence(key).toString());
            QTest::keyClick(w_.Input(), key);
            if (key == Qt::Key_Escape)
                m_.Escape();
            // Tab hands the focus on; the box takes it back as a click would.
            w_.Input()->setFocus();
        } else if (kind == 1) {
            // Ctrl+B, Ctrl+A and Alt+letter are commands, never letters, and change nothing.
            const auto [key, modifier] = Pick(
                QList<std::pair<Qt::Key, Qt::KeyboardModifier>>{{Qt::Key_B, Qt::ControlModifier},
                                                                {Qt::Key_A, Qt::ControlModifier},
                                                                {Qt::Key_B, Qt::AltModifier}});
            Log(QKeySequence(key | modifier).toString());
            QTest::keyClick(w_.Input(), key, modifier);
        } else {
            // As a keyboard layout or an input method sends them: one key event with the text.
            const QString text = Pick(refused);
            Log(QStringLiteral("keys '%1'").arg(text));
            // The event has an unknown key and only its text, so the window has to refuse it by
            // the text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
            QApplication::sendEvent(w_.Input(), &press);
            QApplication::sendEvent(w_.Input(), &release);
        }
    }
    void Backspace()
    {
        // All three forms are expected to take off just the last letter, wherever the caret or
        // selection stands: ABC with the caret after A becomes AB. On an empty input nothing is
        // reported to the model.
        const auto modifier = Pick(
            QList<Qt::KeyboardModifier>{Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier});
        Log(QKeySequence(Qt::Key_Backspace | modifier).toString());
        const QString before = w_.Input()->text();
        QTest::keyClick(w_.Input(), Qt::Key_Backspace, modifier);
        if (!before.isEmpty())
            m_.Change(before.chopped(1));
    }
    void MoveCaret()
    {
        const Qt::Key key =
            Pick(QList<Qt::Key>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End});
        const auto modifier = Uniform(0, 1) ? Qt::ShiftModifier : Qt::NoModifier;
        Log(QKeySequence(key | modifier).toString());
        // The model is not told, because neither the caret nor a selection is part of its state.
        // The step matters for a later Delete, which acts on both.
        QTest::keyClick(w_.Input(), key, modifier);
    }
    // The text the box should hold once the selection, or else the span at the caret, is
    // replaced by with.
    QString Edited(const QString& with, bool deleteAfterCaret) const
    {
        const QLineEdit* e = w_.Input();
        QString text = e->text();
        if (e->hasSelectedText())
            return text.replace(e->selectionStart(), e->selectedText().size(), with);
        const int caret = e->cursorPosition();
        // With the caret after A in ABC, Delete gives AC. At the end of the text there is nothing
        // to replace, so the text comes back unchanged and Follow reports no change.
        return text.replace(caret, deleteAfterCaret ? 1 : 0, with);
    }
    void Delete()
    {
        Log(QStringLiteral("delete at %1").arg(w_.Input()->cursorPosition()));
        const QString before = w_.Input()->text();
        // Has to be worked out before the key is sent, since it reads the caret and the selection
        // that the key changes.
        const QString edited = Edited({}, true);
        QTest::keyClick(w_.Input(), Qt::Key_Delete);
        Follow(before, edited);
    }
    void Paste()
    {
        static const QStringList pieces = {
            QStringLiteral("a"),    QStringLiteral("HQI"),  QStringLiteral("oiar"),
            QStringLiteral("Z"),    QStringLiteral("12"),   QStringLiteral(" "),
            QStringLiteral("\t"),   QStringLiteral("倉頡"), QStringLiteral("😀"),
            QStringLiteral("ｈｑ"), QStringLiteral("é"),    QStringLiteral("ABCDEFG"),
            QStringLiteral("y-x"),  QStringLiteral("%1%s"), QStringLiteral("\u0301"),
        };
        QString clip;
        // The number of pieces is drawn once, from 0 to 3, so the clipboard can be empty too; then
        // neither branch below finds an edit.
        for (int n = Uniform(0, 3); n > 0; --n)
            clip += Pick(pieces);
        const bool ctrlV = Uniform(0, 1) != 0;
        Log(QStringLiteral("paste '%1' by %2").arg(clip, ctrlV ? "Ctrl+V" : "Shift+Insert"));
        QGuiApplication::clipboard()->setText(clip);
        const QString before = w_.Input()->text();
        // Code letters go at the end, as typed ones do, wherever the caret and the selection
        // stand; else the first character of the table puts its code in the input, and any
        // other text leaves the input as it was.
        std::optional<QString> edited;
        if (!KeepCodeLetters(clip.toStdString()).empty()) {
            edited = before + clip;
        } else {
            // Going by code points keeps a surrogate pair together as one character. Blanks,
            // control and format characters are skipped, and a character without an entry is
            // passed over for the next one.
            for (const char32_t c : clip.toUcs4()) {
                const QChar::Category category = QChar::category(c);
                if (QChar::isSpace(c) || category == QChar::Other_Control ||
                    category == QChar::Other_Format)
                    continue;
                // The code found replaces the whole input and is not added to it. If it equals the
                // present input, Follow reports no change.
                if ((edited = m_.CodeOf(c)))
                    break;
            }
        }
        if (ctrlV)
            QTest::keyClick(w_.Input(), Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(w_.Input(), Qt::Key_Insert, Qt::ShiftModifier);
        if (edited)
            Follow(before, *edited);
    }
    void ClickPageButton()
    {
        const int which = Uniform(0, 3);
        const char* names[] = {"btnDisplayUp", "btnDisplayDown", "btnExactUp", "btnExactDown"};
        Log(QLatin1String(names[which]));
        QTest::mouseClick(w_.Label(QLatin1String(names[which])), Qt::LeftButton);
        if (which < 2)
            m_.StepSimiliar(which == 0 ? -1 : 1);
        else
            m_.StepExact(which == 2 ? -1 : 1);
    }
    void MoveSlider()
    {
        const bool start = Uniform(0, 1);
        QSlider* slider = start ? start_ : end_;
        const int before = slider->value();
        if (Uniform(0, 1)) {
            // One jump in four goes anywhere in the range; the others stay within six of the
            // present position.
            const int to = Uniform(0, 3) == 0 ? Uniform(MinStrokes, MaxStrokes)
                                              : std::clamp(before + Uniform(-6, 6), 1, 48);
            Log(QStringLiteral("%1 to %2").arg(slider->objectName()).arg(to));
            slider->setValue(to);
        } else {
            const Qt::Key key = Pick(QList<Qt::Key>{Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                                                    Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End});
            Log(slider->objectName() + QLatin1Char(' ') + QKeySequence(key).toString());
            QTest::keyClick(slider, key);
        }
        const int now = slider->value();
        // A slider that did not move, as with Home at its lower end, starts no replay, so the
        // model must keep its pages and pending flags.
        if (now == before)
            return;
        // The moved slider keeps its place and pushes the other one along.
        const int lo = start ? now : std::min(m_.Lo(), now);
        const int hi = start ? std::max(m_.Hi(), now) : now;
        m_.SetStrokes(lo, hi);
    }
    void ToggleHeadOrder()
    {
        Log(QStringLiteral("head order"));
        QStyleOptionButton option;
        option.initFrom(head_);
        // A click without a position lands in the middle of the widget, which can lie outside the
        // part that reacts when the widget is wider than its text. The style is asked where the
        // indicator is, and its centre is clicked.
        const QRect box =
            head_->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, head_);
        QTest::mouseClick(head_, Qt::LeftButton, {}, box.center());
        m_.ToggleHeadOrder();
    }
    void ClickResultLabel()
    {
        ClickLabel* label = Pick(clickable_);
        Log(QStringLiteral("click %1 '%2'").arg(label->objectName(), label->text()));
        const QString text = label->text();
        QTest::mouseClick(label, Qt::LeftButton);
        m_.ClickLabel(text);
    }
    void ClickEnlarged()
    {
        // With the window hidden the step does nothing and is not logged, although its roll is
        // used up.
        if (!w_.Enlarged().isVisible())
            return;
        Log(QStringLiteral("click enlarged"));
        QTest::mouseClick(enlargedText_, Qt::LeftButton);
        m_.ClickEnlarged();
    }
    void FireTimers()
    {
        Log(QStringLiteral("timers"));
        // A tick is what the timer sends; only a pending timer sends one.
        for (const char* name : {"TimerSimiliar", "TimerExact"})
            if (OneShotTimer* timer = w_.Timer(name); timer->isPending())
                emit timer->tick();
        // Fire skips a pane that is not pending just as the loop above skips its timer, so both
        // sides agree when only one refresh is due.
        m_.Fire();
    }
    void WaitForTimers()
    {
        Log(QStringLiteral("wait"));
        // Runs the event loop so that the timers tick by themselves. The model fires both panes
        // afterwards, so the interval of TimerSimiliar has to fit into this wait as well.
        QTest::qWait(w_.Timer("TimerExact")->interval() + 100);
        m_.Fire();
    }

    Windows& w_;
    Model& m_;
    std::mt19937 random_;
    QList<ClickLabel*> clickable_;
    QSlider* start_ = nullptr;
    QSlider* end_ = nullptr;
    QCheckBox* head_ = nullptr;
    ClickLabel* echo_ = nullptr;
    ClickLabel* enlargedText_ = nullptr;
    QStringList log_;
};

} // namespace

// Needed so that a test data column can hold a std::string.
Q_DECLARE_METATYPE(std::string)

class TestGuiWalk : public QObject
{
    Q_OBJECT

private slots:
    void walk_data()
    {
        QTest::addColumn<std::string>("table");
        QTest::addColumn<std::uint32_t>("seed");
        QTest::addColumn<int>("steps");
        const std::string shipped = ReadFile(PELVORO_TABLE);
        QTest::newRow("shipped table, seed 1") << shipped << 1u << 3000;
        QTest::newRow("shipped table, seed 2") << shipped << 2u << 3000;
        QTest::newRow("awkward table with a bad last line") << AwkwardTable() << 3u << 3000;
        QTest::newRow("empty table") << std::string() << 4u << 1000;
    }
    void walk()
    {
        QFETCH(std::string, table);
        QFETCH(std::uint32_t, seed);
        QFETCH(int, steps);
        TempDir folder;
        // The file must exist before the window is made, because the window is given only the
        // folder and finds the table there by its default name.
        const std::string path = folder.Write(DefaultTableName, table);
        Windows w(QString::fromStdString(folder.Path().string()));
        QVERIFY(w.Show());
        Model model(table);
        // The window reads the file while the model parses the bytes. If their entry counts
        // differed, every later comparison would fail without showing the cause.
        QCOMPARE(w.Main().Table().CJcount, model.Table().CJcount);
        Walk walk(w, model, seed);
        QString why;
        // The first comparison covers the state before any action: the hints, the empty input and
        // the caret bar at its laid-out place.
        QVERIFY2(walk.Agrees(why), qPrintable(why));
        for (int i = 1; i <= steps; ++i) {
            walk.Step();
            // Checking after each step makes the message name the first step that went wrong; the
            // macro leaves the test there, so later steps do not run on a diverged state.
            QVERIFY2(walk.Agrees(why), qPrintable(QStringLiteral("step %1: %2").arg(i).arg(why)));
        }
        // The window writes nothing: the folder holds the table as it was, and only that.
        QCOMPARE(QDir(QString::fromStdString(folder.Path().string()))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QLatin1String(DefaultTableName)});
        QVERIFY(ReadFile(path.c_str()) == table);
    }
};

QTEST_MAIN(TestGuiWalk)
#include "guiwalk_test.moc"
