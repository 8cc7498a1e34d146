// SPDX-License-Identifier: MIT
#pragma once
// A learner typing into a practice session over the small details file, with clocks the test
// sets: for the tests of the session and of what it says.

#include "core/base/utf8.h"
#include "core/practice/practicesession.h"
#include "core/practice/progressbook.h"
#include "support/practicefixture.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelvoro
{
namespace
{

const DetailsTable& Details()
{
    static const DetailsTable table = ParseDetails(test::PracticeDetails());
    return table;
}

// Keeps what a book sends, as a saver would take it.
class KeptChanges : public ProgressSink
{
public:
    void Send(const ProgressChange& change) override { Changes.push_back(change); }
    std::vector<ProgressChange> Changes;
};

// A session over the small details file, with clocks the test sets.
struct Learner {
    explicit Learner(CodeVersion version = CodeVersion::Cangjie3,
                     CharacterSet set = CharacterSet::Big5,
                     const DetailsTable* details = &Details(), ProgressState progress = {},
                     ProgressFileState file = {})
        : book(std::move(progress), std::move(file), &sink),
          session(Setup(version, set, details), book)
    {
    }

    PracticeSetup Setup(CodeVersion version, CharacterSet set, const DetailsTable* details)
    {
        PracticeSetup setup;
        setup.Details = details;
        setup.DetailsPath = "/data/characters.tsv";
        setup.DetailsError = "The specified file was not found";
        setup.Version = version;
        setup.Set = set;
        setup.Clock = {[this] { return wall; }, [this] { return steady; }};
        setup.Random = [this] { return ++random; };
        setup.DeckSeed = 7;
        return setup;
    }

    // Keys as a learner types them: letters, "\n" Enter, "\b" Backspace, " " the blank. Each
    // key takes a second on both clocks.
    void Type(std::string_view keys)
    {
        for (const char c : keys) {
            wall += 1000;
            steady += 1000;
            if (c == '\n')
                session.Enter();
            else if (c == '\b')
                session.Backspace();
            else if (c == ' ')
                session.Space();
            else
                session.TypeLetter(c);
        }
    }
    std::string Shown() const
    {
        const char32_t c = session.Prompt().Char;
        return c == 0 ? "-" : EncodeUtf8(c);
    }

    std::int64_t wall = 1766300000000;
    std::int64_t steady = 5000;
    std::uint32_t random = 0;
    KeptChanges sink;
    ProgressBook book;
    PracticeSession session;
};

} // namespace
} // namespace pelvoro
