// SPDX-License-Identifier: MIT
#include "core/practice/progressstore.h"

#include "core/practice/progressbook.h"
#include "support/child.h"
#include "support/smalltmpfs.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace pelvoro
{
namespace
{

namespace fs = std::filesystem;
using test::TempDir;

ProgressState Saved(const fs::path& folder)
{
    return ParseProgress(test::ReadWholeFile(folder / "practice.txt"));
}

RoundRecord RoundOf(const std::string& id, std::int32_t answers)
{
    RoundRecord r;
    r.Id = id;
    r.Started = 1766300000000;
    r.Answers = answers;
    r.Deck = "text";
    return r;
}

// One window's answers, numbered as its book numbers them.
class Window
{
public:
    Window(const fs::path& folder, std::string id) : store_(folder.string()), id_(std::move(id))
    {
        store_.Load();
    }
    // Answers c and saves; the report of the save.
    SaveReport Answer(char32_t c, Outcome outcome, CodeVersion version = CodeVersion::Cangjie3)
    {
        ++answers_;
        store_.Add({answers_, version, c, outcome,
                    1766300000000 + static_cast<std::int64_t>(answers_),
                    RoundOf(id_, static_cast<std::int32_t>(answers_))});
        return store_.Save();
    }
    ProgressStore& Store() { return store_; }

private:
    ProgressStore store_;
    std::string id_;
    std::uint64_t answers_ = 0;
};

struct TwoWindowCase {
    const char* name;
    std::string turns; // one an answer: A or B the window, then R right, W wrong, H hinted
    CharProgress expected;
    std::int64_t prompts;
};

std::ostream& operator<<(std::ostream& os, const TwoWindowCase& c)
{
    return os << c.name << ": " << c.turns;
}

class TwoWindows : public testing::TestWithParam<TwoWindowCase>
{
};

// Each window saves after every answer; the file must count every answer of both, applied in
// the order they were saved.
TEST_P(TwoWindows, AddUpTheirAnswers)
{
    const TwoWindowCase& c = GetParam();
    const TempDir dir;
    Window a(dir.Path(), "a");
    Window b(dir.Path(), "b");
    for (std::size_t k = 0; k + 1 < c.turns.size(); k += 2) {
        const Outcome outcome = c.turns[k + 1] == 'R'   ? Outcome::Right
                                : c.turns[k + 1] == 'W' ? Outcome::Wrong
                                                        : Outcome::Hinted;
        const SaveReport report = (c.turns[k] == 'A' ? a : b).Answer(U'倉', outcome);
        ASSERT_EQ(report.File.Problem, FileProblem::None) << report.File.Error;
    }
    const ProgressState saved = Saved(dir.Path());
    CharProgress got = saved.Cangjie3.Chars.at(U'倉');
    got.Updated = 0;
    got.Due = 0;
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(saved.Cangjie3.Prompts, c.prompts);
    // Each window's round is kept, with all its answers.
    const bool both =
        c.turns.find('A') != std::string::npos && c.turns.find('B') != std::string::npos;
    ASSERT_EQ(saved.Rounds.size(), both ? 2u : 1u);
    EXPECT_EQ(saved.Rounds.front().Answers + (both ? saved.Rounds.back().Answers : 0), c.prompts);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TwoWindows,
    testing::Values(
        TwoWindowCase{"right_in_turn_counts_six", "ARBRARBRARBR", {U'倉', 6, 0, 6, 0, 0, 0}, 6},
        TwoWindowCase{"the_last_saved_wrong_answer_sets_the_box_back",
                      "ARARBRBW",
                      {U'倉', 0, 0, 3, 1, 0, 0},
                      4},
        TwoWindowCase{
            "misses_and_hints_of_both_add_up", "AWBWBHARARAH", {U'倉', 0, 0, 2, 2, 2, 0}, 6},
        TwoWindowCase{"one_window_alone", "BRBRBR", {U'倉', 3, 0, 3, 0, 0, 0}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// What another window saved comes back in the report, with this window's answers applied.
TEST(ProgressStore, ReportsWhatAnotherWindowSaved)
{
    const TempDir dir;
    Window a(dir.Path(), "a");
    Window b(dir.Path(), "b");
    EXPECT_FALSE(a.Answer(U'日', Outcome::Right).State) << "nobody else wrote the file";
    const SaveReport report = b.Answer(U'月', Outcome::Right);
    ASSERT_TRUE(report.State);
    EXPECT_EQ(report.State->Cangjie3.Chars.count(U'日'), 1u);
    EXPECT_EQ(report.State->Cangjie3.Chars.count(U'月'), 1u);
    EXPECT_EQ(report.SavedThrough, 1u);
    EXPECT_EQ(*report.State, Saved(dir.Path()));
}

// Two processes, each saving after every answer, as fast as they can, over one folder.
TEST(ProgressStore, TwoProcessesLoseNoAnswer)
{
    const TempDir dir;
    constexpr int Answers = 40;
    std::vector<pid_t> children;
    for (const char* id : {"a", "b"}) {
        const auto child = test::Spawn<1>([&](const std::array<int, 1>&) {
            Window window(dir.Path(), id);
            for (int k = 0; k < Answers; ++k)
                if (window.Answer(k % 2 == 0 ? U'倉' : U'頡', Outcome::Wrong).SavedThrough !=
                    static_cast<std::uint64_t>(k + 1))
                    ::_exit(1);
        });
        ::close(child.read[0]);
        children.push_back(child.pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        test::WaitForChild(pid, status);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const ProgressState saved = Saved(dir.Path());
    EXPECT_EQ(saved.Cangjie3.Prompts, 2 * Answers);
    EXPECT_EQ(saved.Cangjie3.Chars.at(U'倉').Missed, Answers);
    EXPECT_EQ(saved.Cangjie3.Chars.at(U'頡').Missed, Answers);
}

// Cangjie 3 and Cangjie 5 keep boxes of their own: 作 is OHS in one and OOS in the other.
TEST(ProgressStore, KeepsEachVersionsBoxes)
{
    const TempDir dir;
    Window a(dir.Path(), "a");
    a.Answer(U'作', Outcome::Right, CodeVersion::Cangjie3);
    a.Answer(U'作', Outcome::Right, CodeVersion::Cangjie3);
    a.Answer(U'作', Outcome::Wrong, CodeVersion::Cangjie5);
    const ProgressState saved = Saved(dir.Path());
    EXPECT_EQ(saved.Cangjie3.Chars.at(U'作').Box, 2);
    EXPECT_EQ(saved.Cangjie5.Chars.at(U'作').Box, 0);
    EXPECT_EQ(saved.Cangjie5.Chars.at(U'作').Missed, 1);
    EXPECT_EQ(saved.Cangjie3.Prompts, 2);
    EXPECT_EQ(saved.Cangjie5.Prompts, 1);
}

// A file of the version before is read as Cangjie 3's, and the first save writes it anew.
TEST(ProgressStore, RewritesVersion1)
{
    const TempDir dir;
    dir.Write("practice.txt", "pelvoro-practice 1\nprompts 7\nchar U+5009 1 12 1 0 0 5\n");
    Window a(dir.Path(), "a");
    a.Answer(U'倉', Outcome::Right);
    const std::string text = test::ReadWholeFile(dir.Path() / "practice.txt");
    EXPECT_EQ(text.substr(0, text.find("round")),
              "pelvoro-practice 2\nprompts 3 8\nprompts 5 0\nchar 3 U+5009 2 18 2 0 0 "
              "1766300000001\n");
}

// The file's state after a load and a save, for each kind of thing in the file's place.
struct PlaceCase {
    const char* name;
    // Makes the thing at path; false to skip (with why) where it cannot be made.
    bool (*make)(const fs::path& path, std::string& why);
    FileProblem problem;
};

std::ostream& operator<<(std::ostream& os, const PlaceCase& c)
{
    return os << c.name;
}

bool MakeFifo(const fs::path& path, std::string& why)
{
    why = "mkfifo";
    return ::mkfifo(path.c_str(), 0600) == 0;
}

bool MakeDevice(const fs::path& path, std::string& why)
{
    why = "mknod needs root";
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
}

bool LinkTo(bool (*make)(const fs::path&, std::string&), const fs::path& path, std::string& why)
{
    const fs::path target = path.parent_path() / "elsewhere";
    if (!make(target, why))
        return false;
    fs::create_symlink(target, path);
    return true;
}

bool MakeLinkToFifo(const fs::path& path, std::string& why)
{
    return LinkTo(MakeFifo, path, why);
}

bool MakeLinkToDevice(const fs::path& path, std::string& why)
{
    return LinkTo(MakeDevice, path, why);
}

bool MakeFolder(const fs::path& path, std::string&)
{
    return fs::create_directory(path);
}

class Places : public testing::TestWithParam<PlaceCase>
{
};

// Anything but a regular file (or a link to one) is neither waited on nor replaced: the load
// returns at once, and every save leaves the thing as it was.
TEST_P(Places, OtherThanARegularFileIsNeverReplaced)
{
    const TempDir dir;
    const fs::path path = dir.Path() / "practice.txt";
    std::string why;
    if (!GetParam().make(path, why))
        GTEST_SKIP() << why << ": " << std::strerror(errno);
    struct stat before {
    };
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    Window a(dir.Path(), "a");
    EXPECT_EQ(a.Store().File().Problem, GetParam().problem);
    const SaveReport report = a.Answer(U'倉', Outcome::Right);
    EXPECT_EQ(report.SavedThrough, 0u);
    EXPECT_EQ(report.File.Problem, GetParam().problem);
    struct stat after {
    };
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_TRUE(a.Store().HasUnsaved()) << "the answer waits for a save that can be made";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Places,
    testing::Values(PlaceCase{"a_fifo", MakeFifo, FileProblem::Unreadable},
                    PlaceCase{"a_link_to_a_fifo", MakeLinkToFifo, FileProblem::Unreadable},
                    PlaceCase{"a_device", MakeDevice, FileProblem::Unreadable},
                    PlaceCase{"a_link_to_a_device", MakeLinkToDevice, FileProblem::Unreadable},
                    PlaceCase{"a_folder", MakeFolder, FileProblem::Unreadable}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be read is kept; once it can be, the answers waiting are saved into it.
TEST(ProgressStore, SavesOnceTheFileCanBeReadAgain)
{
    const TempDir dir;
    const fs::path path = dir.Path() / "practice.txt";
    fs::create_directory(path);
    Window a(dir.Path(), "a");
    a.Answer(U'倉', Outcome::Right);
    EXPECT_EQ(a.Answer(U'倉', Outcome::Right).File.Problem, FileProblem::Unreadable);
    fs::remove(path);
    const SaveReport report = a.Answer(U'倉', Outcome::Right);
    EXPECT_EQ(report.File.Problem, FileProblem::None);
    EXPECT_EQ(report.SavedThrough, 3u);
    EXPECT_EQ(Saved(dir.Path()).Cangjie3.Chars.at(U'倉').Right, 3);
}

// The lock file lives only while a save holds it, also after a window was killed holding it.
TEST(ProgressStore, LeavesNoLockFileBehind)
{
    const TempDir dir;
    dir.Write("practice.txt.lock", "12345\nPelvoro\nhost\n"); // left by a window killed saving
    Window a(dir.Path(), "a");
    Window b(dir.Path(), "b");
    a.Answer(U'倉', Outcome::Right);
    b.Answer(U'倉', Outcome::Right);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"practice.txt"});
    EXPECT_EQ(Saved(dir.Path()).Cangjie3.Chars.at(U'倉').Right, 2);
}

// A link to a regular file (as dotfile managers make) is followed, and stays a link.
TEST(ProgressStore, SavesThroughALinkToARegularFile)
{
    const TempDir dir;
    fs::create_directory(dir.Path() / "dotfiles");
    const fs::path target = dir.Path() / "dotfiles" / "practice.txt";
    std::ofstream(target) << "pelvoro-practice 1\nprompts 1\nchar U+5009 1 6 1 0 0 5\n";
    fs::create_symlink(target, dir.Path() / "practice.txt");
    Window a(dir.Path(), "a");
    ASSERT_EQ(a.Answer(U'倉', Outcome::Right).File.Problem, FileProblem::None);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "practice.txt"));
    EXPECT_EQ(ParseProgress(test::ReadWholeFile(target)).Cangjie3.Chars.at(U'倉').Right, 2);
}

// A damaged file is renamed aside, and practice starts afresh; the rename stays said.
TEST(ProgressStore, SetsADamagedFileAside)
{
    const TempDir dir;
    dir.Write("practice.txt", "pelvoro-practice 2\nprompts 3 x\n");
    Window a(dir.Path(), "a");
    const ProgressFileState& file = a.Store().File();
    ASSERT_TRUE(file.SetAside);
    EXPECT_EQ(file.SetAside->rfind("practice.txt.damaged-", 0), 0u) << *file.SetAside;
    EXPECT_EQ(file.SetAsideDamage, (FileDamage{2, "a damaged prompt count"}));
    EXPECT_EQ(test::ReadWholeFile(dir.Path() / *file.SetAside),
              "pelvoro-practice 2\nprompts 3 x\n");
    const SaveReport report = a.Answer(U'倉', Outcome::Right);
    EXPECT_EQ(report.File.Problem, FileProblem::None);
    EXPECT_EQ(report.File.SetAside, file.SetAside);
    EXPECT_EQ(Saved(dir.Path()).Cangjie3.Chars.at(U'倉').Right, 1);
}

class SmallDisk : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!disk_.Mounted())
            GTEST_SKIP() << disk_.Why();
    }
    const TempDir dir_;
    test::SmallTmpfs disk_{dir_.Path()};
    const fs::path folder_ = dir_.Path() / "Pelvoro";
};

// A full disk leaves the last good file and says so; once there is room, every answer waiting
// is saved.
TEST_F(SmallDisk, FullLeavesTheLastGoodFile)
{
    fs::create_directory(folder_);
    // About 200 bytes, as a learner's first day leaves it.
    const std::string good =
        "pelvoro-practice 1\nprompts 5\nchar U+4E00 1 6 1 0 0 5\nchar U+4E01 1 7 1 0 0 5\n"
        "char U+4E03 1 8 1 0 0 5\nchar U+4E08 1 9 1 0 0 5\nchar U+4E09 1 10 1 0 0 5\n";
    std::ofstream(folder_ / "practice.txt") << good;
    Window a(folder_, "a");
    disk_.Fill();
    const SaveReport full = a.Answer(U'倉', Outcome::Right);
    EXPECT_EQ(full.SavedThrough, 0u);
    EXPECT_EQ(full.File.Problem, FileProblem::CannotSave);
    EXPECT_EQ(full.File.Path, folder_.string());
    EXPECT_NE(full.File.Error.find("No space left"), std::string::npos) << full.File.Error;
    EXPECT_EQ(test::ReadWholeFile(folder_ / "practice.txt"), good);
    a.Answer(U'倉', Outcome::Right);
    fs::remove(dir_.Path() / "filler");
    const SaveReport room = a.Answer(U'倉', Outcome::Right);
    EXPECT_EQ(room.File.Problem, FileProblem::None);
    const ProgressState saved = Saved(folder_);
    EXPECT_EQ(saved.Cangjie3.Chars.at(U'倉').Right, 3);
    EXPECT_EQ(saved.Cangjie3.Chars.size(), 6u) << "the characters of the good file stay";
}

// In a folder that cannot be written, a damaged file can be neither set aside nor replaced:
// that is what stays said, not that the answers cannot be saved.
TEST_F(SmallDisk, ReadOnlyKeepsADamagedFileAndSaysSo)
{
    fs::create_directory(folder_);
    std::ofstream(folder_ / "practice.txt") << "pelvoro-practice 2\ngarbage\n";
    if (!disk_.MakeReadOnly())
        GTEST_SKIP() << "the tmpfs cannot be made read-only: " << std::strerror(errno);
    Window a(folder_, "a");
    EXPECT_EQ(a.Store().File().Problem, FileProblem::DamagedKept);
    for (int k = 0; k < 2; ++k) {
        const SaveReport report = a.Answer(U'倉', Outcome::Right);
        EXPECT_EQ(report.File.Problem, FileProblem::DamagedKept);
        EXPECT_EQ(report.File.Damage.Line, 2);
        EXPECT_FALSE(report.File.SetAside);
    }
    EXPECT_EQ(test::ReadWholeFile(folder_ / "practice.txt"), "pelvoro-practice 2\ngarbage\n");
}

} // namespace
} // namespace pelvoro
