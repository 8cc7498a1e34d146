// SPDX-License-Identifier: MIT
#include "core/practice/practicesession.h"

#include "core/base/codeletters.h"
#include "core/practice/practicestats.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

namespace pelvoro
{
namespace
{

// Drives practice one key at a time. OfferDecks lists the decks, StartDeck turns the chosen one
// into a scheduler, a round and a first prompt, and the key methods change prompt_ and leave in
// step_ what they did. Check is where an answer counts: it updates round_, records it in the book
// and then, if right, asks the next character, while a wrong answer waits for GoOn. The scheduler
// reads the boxes the book holds, so recording has to come before AskNext. LevelKey gives the
// names by which deck_, the deck list and the rounds refer to a level.
std::string LevelKey(const PracticeLevel& level)
{
    switch (level.Kind) {
    case LevelKind::Grade:
        return "grade" + std::to_string(level.Grade);
    case LevelKind::Common:
        return "common";
    case LevelKind::Rest:
        break;
    }
    return "rest";
}

} // namespace

PracticeSession::PracticeSession(PracticeSetup setup, ProgressBook& book)
    : setup_(std::move(setup)), book_(book)
{
    OfferDecks();
    StartDeck({});
}

void PracticeSession::OfferDecks()
{
    levels_ = setup_.Details ? PracticeLevels(*setup_.Details, setup_.Version, setup_.Set)
                             : std::vector<PracticeLevel>{};
    decks_.clear();
    for (const PracticeLevel& level : levels_)
        decks_.push_back({LevelKey(level), level.Kind, level.Grade, level.Chars.size(), true});
    // These two are added even without details, so decks_ is not empty and front() has something
    // to give.
    decks_.push_back({"review", LevelKind::Grade, 0, 0, false});
    decks_.push_back({"text", LevelKind::Grade, 0, 0, false});
    // The chosen deck is kept if it still exists; a grade whose level has become empty gives way
    // to the first deck.
    const bool offered = std::any_of(decks_.begin(), decks_.end(),
                                     [this](const DeckChoice& d) { return d.Key == deck_; });
    if (!offered)
        deck_ = decks_.front().Key;
}

void PracticeSession::ChooseDeck(std::string_view key, std::string_view boxText)
{
    const auto it = std::find_if(decks_.begin(), decks_.end(),
                                 [key](const DeckChoice& d) { return d.Key == key; });
    deck_ = it != decks_.end() ? it->Key : decks_.front().Key;
    StartDeck(boxText);
}

void PracticeSession::StartDeck(std::string_view boxText)
{
    step_ = PracticeStep::Started;
    completed_.reset();
    deckNotice_ = NoticeKind::None;
    std::vector<char32_t> chars;
    DeckOrder order = DeckOrder::AsGiven;
    std::uint32_t seed = 0;
    const LeitnerState& leitner = book_.State().Of(setup_.Version);
    if (deck_ == "review") {
        if (setup_.Details)
            chars = ReviewDeck(leitner, *setup_.Details, setup_.Version, setup_.Set, ReviewSize);
        if (chars.empty())
            deckNotice_ = NoticeKind::NothingToReview;
    } else if (deck_ == "text") {
        // A text given to PractiseText goes before the box's text, also when the deck is chosen
        // again later.
        const std::string_view text = text_.empty() ? boxText : std::string_view(text_);
        if (setup_.Details)
            chars = TextDeck(text, *setup_.Details, setup_.Version, setup_.Set);
        if (chars.empty())
            deckNotice_ = NoticeKind::NoText;
        order = DeckOrder::Text;
    } else {
        for (const PracticeLevel& level : levels_)
            if (LevelKey(level) == deck_)
                chars = level.Chars;
        order = DeckOrder::Shuffled;
        seed = setup_.DeckSeed ? *setup_.DeckSeed : setup_.Random();
    }
    // An empty deck still gets a scheduler; AskNext then makes a prompt with Char 0, which takes
    // no letters.
    scheduler_.emplace(std::move(chars), order, seed);
    StartRound();
    AskNext();
}

bool PracticeSession::PractiseText(std::string_view text)
{
    // Tested before anything is replaced: on failure the deck, round and prompt in progress stay,
    // and only the step, the notice and the completed round change.
    if (!setup_.Details || TextDeck(text, *setup_.Details, setup_.Version, setup_.Set).empty()) {
        step_ = PracticeStep::None;
        completed_.reset();
        deckNotice_ = NoticeKind::TextWithoutChars;
        return false;
    }
    // The copy is made before text_ is replaced, so text may be a view of text_ itself.
    text_ = std::string(text);
    deck_ = "text";
    StartDeck({});
    return true;
}

void PracticeSession::SetSettings(CodeVersion version, CharacterSet set, std::string_view boxText)
{
    // Unchanged settings must not restart the deck, which would drop the round in progress and its
    // prompt.
    if (version == setup_.Version && set == setup_.Set)
        return;
    setup_.Version = version;
    setup_.Set = set;
    OfferDecks();
    StartDeck(boxText);
}

std::int64_t PracticeSession::WallNow() const
{
    // A clock set before 1970 would give times the file cannot hold.
    return std::max<std::int64_t>(setup_.Clock.WallMs(), 0);
}

void PracticeSession::StartRound()
{
    round_ = RoundRecord{};
    round_.Started = WallNow();
    // Room for eight hex digits and the closing zero: Started 5000 and the random number 48879
    // give the Id 5000-0000beef.
    std::array<char, 9> suffix{};
    std::snprintf(suffix.data(), suffix.size(), "%08x", static_cast<unsigned>(setup_.Random()));
    round_.Id = std::to_string(round_.Started) + "-" + suffix.data();
    round_.Version = setup_.Version;
    round_.Set = setup_.Set;
    round_.Deck = deck_;
    roundStarted_ = setup_.Clock.SteadyMs();
}

std::span<const CodeText> PracticeSession::CodesOfChar(char32_t c) const
{
    const CharDetails* record = c != 0 && setup_.Details ? setup_.Details->Find(c) : nullptr;
    return record ? CodesOf(*record, setup_.Version) : std::span<const CodeText>{};
}

void PracticeSession::AskNext()
{
    const char32_t c =
        scheduler_ ? scheduler_->Next(book_.State().Of(setup_.Version)).value_or(0) : 0;
    prompt_ = PracticePrompt{c, CodesOfChar(c), {}, 0, false};
}

void PracticeSession::StartStep()
{
    // The key methods run this first, so a key that does nothing leaves None, and completed_ lasts
    // until the next key.
    step_ = PracticeStep::None;
    completed_.reset();
}

void PracticeSession::TypeLetter(char letter)
{
    StartStep();
    const char code = ToCodeLetter(letter);
    if (code == '\0' || prompt_.Char == 0 || prompt_.Typed.size() >= MaxLetters)
        return;
    prompt_.Typed += code;
    step_ = PracticeStep::Typed;
    // At MaxLetters the code is checked without Enter, which a shorter one needs. CheckAnswer must
    // not get an empty list of codes.
    if (prompt_.Typed.size() == MaxLetters && !prompt_.Codes.empty())
        Check();
}

void PracticeSession::Backspace()
{
    StartStep();
    if (prompt_.Typed.empty())
        return;
    prompt_.Typed.pop_back();
    step_ = PracticeStep::Erased;
}

void PracticeSession::Enter()
{
    StartStep();
    if (prompt_.Waiting) {
        GoOn();
        return;
    }
    if (prompt_.Typed.empty() || prompt_.Codes.empty())
        return;
    Check();
}

void PracticeSession::Space()
{
    StartStep();
    if (prompt_.Waiting)
        GoOn();
    else
        Hint();
}

void PracticeSession::Hint()
{
    StartStep();
    if (prompt_.Waiting || prompt_.Codes.empty())
        return;
    // Hints counts letters of the first code: for a code of two letters it goes 1, 2 and stays 2,
    // and that last press leaves the step at None.
    const std::size_t hints = std::min(prompt_.Hints + 1, prompt_.Codes.front().View().size());
    if (hints != prompt_.Hints)
        step_ = PracticeStep::Hinted;
    prompt_.Hints = hints;
}

void PracticeSession::Check()
{
    const std::string typed = prompt_.Typed;
    const AnswerCheck check = CheckAnswer(typed, prompt_.Codes);
    // A wrong code is Wrong even after a hint; a right one after a hint counts as Hinted,
    // whichever of the codes was typed.
    const Outcome outcome = !check.Right        ? Outcome::Wrong
                            : prompt_.Hints > 0 ? Outcome::Hinted
                                                : Outcome::Right;
    const std::int64_t now = WallNow();
    CountAnswer(round_, outcome, typed, check,
                std::max<std::int64_t>(setup_.Clock.SteadyMs() - roundStarted_, 0));
    book_.Record({0, setup_.Version, prompt_.Char, outcome, now, round_});
    verdict_ = PracticeVerdict{++answers_, prompt_.Char, typed, check, prompt_.Codes, outcome};
    step_ = PracticeStep::Answered;
    // Copied now, because StartRound replaces round_.
    if (round_.Answers >= RoundLength)
        completed_ = round_;
    if (check.Right) {
        if (round_.Answers >= RoundLength)
            StartRound();
        AskNext();
    } else {
        // The same character stays until GoOn; a full round is also replaced there, so Figures
        // still shows it while waiting.
        prompt_.Waiting = true;
        prompt_.Typed.clear();
    }
}

void PracticeSession::GoOn()
{
    StartStep();
    if (!prompt_.Waiting)
        return;
    step_ = PracticeStep::WentOn;
    verdict_.reset();
    if (round_.Answers >= RoundLength)
        StartRound();
    AskNext();
}

std::span<const char32_t> PracticeSession::DeckCharacters() const
{
    // The span views the scheduler's own deck, so it is good only until the next StartDeck
    // replaces the scheduler.
    return scheduler_ ? std::span<const char32_t>(scheduler_->Deck()) : std::span<const char32_t>{};
}

RoundFigures PracticeSession::Figures() const
{
    RoundFigures figures;
    figures.Current = &round_;
    const std::vector<RoundRecord>& rounds = book_.State().Rounds;
    // Searched from the end of the list, passing over this round, which the book may already hold,
    // empty rounds and passages. Previous points into the book's list and is good only until that
    // list changes.
    for (auto it = rounds.rbegin(); it != rounds.rend(); ++it)
        if (it->Id != round_.Id && it->Answers > 0 && it->Deck != PassageDeck) {
            figures.Previous = &*it;
            break;
        }
    figures.Confused = MostConfused(rounds, 5);
    return figures;
}

PracticeNotice PracticeSession::Notice() const
{
    PracticeNotice notice{deckNotice_, {}, {}, 0, {}};
    const auto consider = [&notice](PracticeNotice other) {
        // The higher NoticeKind wins and a tie keeps the first, so of several troubles one is
        // shown; the values of the enum are their priority.
        if (other.Kind > notice.Kind)
            notice = std::move(other);
    };
    if (!setup_.Details)
        consider({NoticeKind::DetailsUnreadable, setup_.DetailsPath, {}, 0, setup_.DetailsError});
    const ProgressFileState& file = book_.File();
    if (file.SetAside)
        consider({NoticeKind::ProgressSetAside,
                  {},
                  *file.SetAside,
                  file.SetAsideDamage.Line,
                  file.SetAsideDamage.Message});
    switch (file.Problem) {
    case FileProblem::None:
        break;
    case FileProblem::CannotSave:
        consider({NoticeKind::CannotSave, file.Path, {}, 0, file.Error});
        break;
    case FileProblem::Unreadable:
        consider({NoticeKind::ProgressUnreadable, file.Path, {}, 0, file.Error});
        break;
    case FileProblem::DamagedKept:
        consider({NoticeKind::ProgressDamagedKept,
                  file.Path,
                  {},
                  file.Damage.Line,
                  file.Damage.Message});
        break;
    }
    return notice;
}

} // namespace pelvoro
