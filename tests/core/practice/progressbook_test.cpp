// SPDX-License-Identifier: MIT
#include "core/practice/progressbook.h"

#include "core/practice/progresssaver.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pelvoro
{
namespace
{

namespace fs = std::filesystem;

const auto CJ3 = CodeVersion::Cangjie3;

// Keeps what a book sends, as a saver would take it.
class KeptChanges : public ProgressSink
{
public:
    void Send(const ProgressChange& change) override { Changes.push_back(change); }
    std::vector<ProgressChange> Changes;
};

RoundRecord RoundOf(const std::string& id)
{
    RoundRecord round;
    round.Id = id;
    round.Deck = "text";
    return round;
}

// A report with what another window saved replaces the book's state, and the answers not yet
// saved are applied to it again.
TEST(ProgressBook, TakesAnotherWindowsSaveUnderItsOwnAnswers)
{
    KeptChanges sink;
    ProgressBook book({}, {}, &sink);
    for (int k = 0; k < 3; ++k)
        book.Record({0, CJ3, U'日', Outcome::Right, 10 + k, RoundOf("mine")});
    SaveReport report;
    report.SavedThrough = 1;
    report.State.emplace();
    report.State->Cangjie3.Prompts = 5;
    report.State->Cangjie3.Chars[U'日'] = {U'日', 1, 9, 4, 0, 0, 10};
    report.State->Cangjie3.Chars[U'月'] = {U'月', 1, 9, 1, 0, 0, 10};
    book.Take(report);
    EXPECT_EQ(book.Unsaved(), 2u);
    EXPECT_EQ(book.State().Cangjie3.Prompts, 7);
    EXPECT_EQ(book.State().Cangjie3.Chars.at(U'日').Right, 6);
    EXPECT_EQ(book.State().Cangjie3.Chars.count(U'月'), 1u);
    ASSERT_EQ(sink.Changes.size(), 3u);
    EXPECT_EQ(sink.Changes[2].Number, 3u);
}

ProgressChange Answer(std::uint64_t n)
{
    RoundRecord round;
    round.Id = "r";
    round.Answers = static_cast<std::int32_t>(n);
    round.Deck = "text";
    return {n, CJ3, U'日', Outcome::Right, 1766300000000, round};
}

// Answers sent while another window holds the lock are written together once it lets go.
TEST(ProgressSaver, WritesAnswersInQuickSuccessionOnce)
{
    const test::TempDir dir;
    const std::string lockPath = (dir.Path() / "practice.txt.lock").string();
    ProgressStore store(dir.Path().string(), std::chrono::minutes(5));
    store.Load();
    const int held = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ProgressSaver saver(std::move(store), {});
    for (std::uint64_t n = 1; n <= 5; ++n)
        saver.Send(Answer(n));
    ::close(held);
    saver.Flush();
    std::vector<SaveReport> reports = saver.TakeReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().SavedThrough, 5u);
    EXPECT_EQ(reports.back().Writes, 1u);
    EXPECT_EQ(ParseProgress(test::ReadWholeFile(dir.Path() / "practice.txt")).Cangjie3.Prompts, 5);
}

// The saver goes only once every answer sent is in the file.
TEST(ProgressSaver, SavesEveryAnswerBeforeItGoes)
{
    const test::TempDir dir;
    {
        ProgressStore store(dir.Path().string());
        store.Load();
        ProgressSaver saver(std::move(store), {});
        for (std::uint64_t n = 1; n <= 30; ++n)
            saver.Send(Answer(n));
    }
    const ProgressState saved = ParseProgress(test::ReadWholeFile(dir.Path() / "practice.txt"));
    EXPECT_EQ(saved.Cangjie3.Prompts, 30);
    EXPECT_EQ(saved.Cangjie3.Chars.at(U'日').Right, 30);
}

} // namespace
} // namespace pelvoro
