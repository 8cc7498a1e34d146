// SPDX-License-Identifier: MIT
#pragma once

#include "core/details/details.h"
#include "core/practice/answercheck.h"
#include "core/practice/leitner.h"
#include "core/practice/practicedeck.h"
#include "core/practice/progressbook.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelvoro
{

/// Where practice takes the time from: milliseconds since 1970 for what is saved, and a clock
/// that never goes back for how long a round takes.
struct PracticeClock {
    std::function<std::int64_t()> WallMs;
    std::function<std::int64_t()> SteadyMs;
};

/// How a practice session is set up.
struct PracticeSetup {
    /// The details file's records; nullptr when it could not be read (DetailsPath and
    /// DetailsError then say why, for the notice).
    const DetailsTable* Details = nullptr;
    std::string DetailsPath;
    std::string DetailsError;
    CodeVersion Version = CodeVersion::Cangjie3;
    CharacterSet Set = CharacterSet::Big5;
    PracticeClock Clock;
    /// Random numbers: the rounds' ids, and the order of each level's new characters unless
    /// DeckSeed fixes it.
    std::function<std::uint32_t()> Random;
    /// Every level's new characters in the order this seed shuffles them into.
    std::optional<std::uint32_t> DeckSeed;
};

/// One entry of the choice of what to practise.
struct DeckChoice {
    std::string Key;                   ///< grade1 to grade6, common, rest, review or text
    LevelKind Kind = LevelKind::Grade; ///< of a level (not review or text)
    int Grade = 0;                     ///< of a grade level
    std::size_t Size = 0;              ///< a level's characters; 0 for review and text
    bool IsLevel = false;
};

/// The character asked, and what has been typed and hinted for it.
struct PracticePrompt {
    char32_t Char = 0;               ///< 0 when there is nothing to practise
    std::span<const CodeText> Codes; ///< its codes in the version practised
    std::string Typed;               ///< the letters typed, A to Y, at most five
    std::size_t Hints = 0;           ///< letters of the first code shown as a hint
    bool Waiting = false;            ///< a mistake is shown until the learner goes on
};

/// What an answer was found to be.
struct PracticeVerdict {
    std::uint64_t Number = 0; ///< counts the answers of the session, from 1
    char32_t Char = 0;
    std::string Typed;
    AnswerCheck Check;               ///< Right, the nearest right code, where it went astray
    std::span<const CodeText> Codes; ///< every right code
    Outcome Answer = Outcome::Right;
};

/// What the last call of a session changed, for what a listener is told of it.
enum class PracticeStep {
    None,     ///< nothing: a key refused, or nothing yet
    Started,  ///< a deck, a text or the settings started afresh: a new first prompt
    Typed,    ///< a letter typed
    Erased,   ///< a letter taken back
    Hinted,   ///< one more letter of the hint shown
    Answered, ///< an answer checked: Verdict says how, and after a right one the next prompt
    WentOn,   ///< gone on from a mistake to the next prompt
};

/// What the notice line says: the most serious of what holds now, in this order from the least.
enum class NoticeKind {
    None,
    NothingToReview,   ///< review chosen, and no character was missed yet
    NoText,            ///< the pasted text chosen, and nothing pasted holds a character to practise
    TextWithoutChars,  ///< the text given to practise holds none of the set
    DetailsUnreadable, ///< Path, Detail: nothing to practise
    ProgressSetAside,  ///< Name: the damaged file's new name; Line, Detail: its damage
    CannotSave,        ///< Path: the folder; Detail: the system's message
    ProgressUnreadable, ///< Path, Detail: the file is kept and never replaced
    ProgressDamagedKept ///< Path; Line, Detail: the damage; the file is kept and never replaced
};

struct PracticeNotice {
    NoticeKind Kind = NoticeKind::None;
    std::string Path;
    std::string Name;
    std::int32_t Line = 0;
    std::string Detail;
    bool operator==(const PracticeNotice&) const = default;
};

/// The figures of the round being practised and of the one before it, and the letters
/// confused most over every round.
struct RoundFigures {
    const RoundRecord* Current = nullptr;
    const RoundRecord* Previous = nullptr; ///< the last other round with answers, or nullptr
    std::vector<Confusion> Confused;
};

/// Practice of codes: a character is asked, its code typed letter by letter and checked, a
/// mistake explained and waited on, missed characters brought back, every answer recorded in a
/// ProgressBook in rounds of RoundLength. Holds no window: the window forwards its keys and
/// draws what Prompt, Verdict, Figures and Notice return.
class PracticeSession
{
public:
    static constexpr std::int32_t RoundLength = 20;
    static constexpr std::size_t ReviewSize = 50;
    static constexpr std::size_t MaxLetters = 5;

    /// Starts the first deck offered. book must outlive the session.
    PracticeSession(PracticeSetup setup, ProgressBook& book);

    /// What can be practised, in the order offered: the levels, then review, then text.
    const std::vector<DeckChoice>& Decks() const { return decks_; }
    const std::string& DeckKey() const { return deck_; }
    /// Starts the deck of key afresh (an unknown key: the first). For the text deck, the text
    /// last practised, or boxText when none was.
    void ChooseDeck(std::string_view key, std::string_view boxText = {});
    /// Practises the characters of text (UTF-8); false when it holds none of the set, and the
    /// deck practised stays.
    bool PractiseText(std::string_view text);
    /// Changes the code version and character set (the main window's settings): the decks are
    /// offered again and the one chosen started afresh (boxText as for ChooseDeck).
    void SetSettings(CodeVersion version, CharacterSet set, std::string_view boxText = {});
    CodeVersion Version() const { return setup_.Version; }
    CharacterSet Set() const { return setup_.Set; }

    /// A code letter typed (a to y are raised; anything else is refused). A fifth letter checks.
    void TypeLetter(char letter);
    /// Takes the last letter back.
    void Backspace();
    /// Checks the letters typed; after a mistake, goes on.
    void Enter();
    /// The blank: a hint, or after a mistake, going on.
    void Space();
    /// Shows one more letter of the first code (none after a mistake); an answer after a hint
    /// counts as not known yet.
    void Hint();
    /// Goes on to the next character after a mistake.
    void GoOn();

    /// The characters of the deck practised, in the deck's order (a level's, the text's, the
    /// review's): what a worksheet or a passage of the deck holds.
    std::span<const char32_t> DeckCharacters() const;
    /// The text the text deck practises; empty before one was given.
    const std::string& PractisedText() const { return text_; }

    const PracticePrompt& Prompt() const { return prompt_; }
    /// The last answer's verdict; none before the first, and none once the learner went on
    /// from a mistake.
    const std::optional<PracticeVerdict>& Verdict() const { return verdict_; }
    const RoundRecord& Round() const { return round_; }
    /// What the last call changed.
    PracticeStep LastStep() const { return step_; }
    /// The round that the last call's answer completed (RoundLength answers); nullptr when it
    /// completed none.
    const RoundRecord* Completed() const { return completed_ ? &*completed_ : nullptr; }
    RoundFigures Figures() const;
    PracticeNotice Notice() const;
    const ProgressState& Progress() const { return book_.State(); }

private:
    void OfferDecks();
    void StartDeck(std::string_view boxText);
    void StartRound();
    void AskNext();
    void Check();
    // Every call that takes a key starts with nothing changed.
    void StartStep();
    std::int64_t WallNow() const;
    std::span<const CodeText> CodesOfChar(char32_t c) const;

    PracticeSetup setup_;
    ProgressBook& book_;
    std::vector<PracticeLevel> levels_;
    std::vector<DeckChoice> decks_;
    std::string deck_;
    std::string text_; // the text practised, once one was
    std::optional<PracticeScheduler> scheduler_;
    RoundRecord round_;
    std::int64_t roundStarted_ = 0; // the steady clock at the round's start
    PracticePrompt prompt_;
    std::optional<PracticeVerdict> verdict_;
    std::uint64_t answers_ = 0;
    PracticeStep step_ = PracticeStep::Started;
    std::optional<RoundRecord> completed_;
    NoticeKind deckNotice_ = NoticeKind::None; // what the deck chosen or text given left
};

} // namespace pelvoro
