// SPDX-License-Identifier: MIT
#include "core/files/replacefile.h"

#include "core/files/filebytes.h"
#include "support/casename.h"
#include "support/smalltmpfs.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// Tests that ReplaceFile swaps in a file's new contents completely or leaves everything as it was.
// The tests build files, links, FIFOs and a device in a temporary folder, call ReplaceFile, and
// then look at the contents, the mode and the list of names, which would show a leftover temporary
// file. Links are followed to a regular file and stay links, while targets of other kinds are
// refused. The last test covers the matching rule for reading, RegularOnly.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The names in folder, for a check that a failed replace left no new file behind.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no set order, so they are sorted to make two lists
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const fs::path& path)
{
    struct stat info {
    };
    // lstat describes a link itself and not its target, so a link replaced by a regular file shows
    // up as a changed type.
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

TEST(ReplaceFile, NewFileHasTheBytesAndTheUmasksMode)
{
    const TempDir dir;
    // The mask applies to the whole process, so it is put back before the first ASSERT can leave
    // the test. With 022 a new file of mode 0666 becomes 0644.
    const mode_t mask = ::umask(022);
    const ReplaceOutcome outcome = ReplaceFile((dir.Path() / "new.txt").string(), "abc\n");
    ::umask(mask);
    ASSERT_TRUE(outcome) << outcome.Message;
    EXPECT_EQ(Read(dir.Path() / "new.txt"), "abc\n");
    EXPECT_EQ(ModeOf(dir.Path() / "new.txt") & 07777, 0644u);
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"new.txt"});
}

TEST(ReplaceFile, ExistingFileKeepsItsPermissions)
{
    const TempDir dir;
    const std::string path = dir.Write("old.txt", "old bytes");
    // 0640 is not what the usual mask of 022 would give a new file, so the check below can tell a
    // kept mode from a fresh one.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const ReplaceOutcome outcome = ReplaceFile(path, "new");
    ASSERT_TRUE(outcome) << outcome.Message;
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(ModeOf(path) & 07777, 0640u);
}

// Dotfile managers keep the real file elsewhere and a link in its place.
TEST(ReplaceFile, LinksToARegularFileAreFollowedAndStay)
{
    const TempDir dir;
    fs::create_directories(dir.Path() / "dotfiles" / "deep");
    const std::string real = dir.Write("dotfiles/deep/real.conf", "old");
    // The chain has two links, one absolute and one relative. The relative target counts from the
    // folder of hop, so resolving it against the folder of link.conf would miss the real file.
    fs::create_symlink("deep/real.conf", dir.Path() / "dotfiles" / "hop");
    fs::create_symlink(dir.Path() / "dotfiles" / "hop", dir.Path() / "link.conf");
    const ReplaceOutcome outcome = ReplaceFile((dir.Path() / "link.conf").string(), "new");
    ASSERT_TRUE(outcome) << outcome.Message;
    EXPECT_EQ(Read(real), "new");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.conf"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "dotfiles" / "hop"));
}

TEST(ReplaceFile, ALinkToANameNotYetTakenMakesThatFile)
{
    const TempDir dir;
    // The link's target does not exist yet. The new file must appear under the target's name, with
    // the link left in place.
    fs::create_symlink("later.conf", dir.Path() / "link.conf");
    ASSERT_TRUE(ReplaceFile((dir.Path() / "link.conf").string(), "made"));
    EXPECT_EQ(Read(dir.Path() / "later.conf"), "made");
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.conf"));
}

struct Refused {
    // A function rather than a finished path, because the temporary folder exists only once the
    // test is running.
    const char* name;
    // Makes what stands at the end of the path in folder, and returns what the path is.
    fs::path (*make)(const fs::path& folder);
    int error;
};

void PrintTo(const Refused& r, std::ostream* os)
{
    *os << r.name;
}

fs::path Fifo(const fs::path& folder)
{
    EXPECT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    return folder / "fifo";
}

fs::path LinkToFifo(const fs::path& folder)
{
    Fifo(folder);
    fs::create_symlink("fifo", folder / "link");
    return folder / "link";
}

fs::path LinkToFolder(const fs::path& folder)
{
    fs::create_directory(folder / "sub");
    fs::create_symlink("sub", folder / "link");
    return folder / "link";
}

fs::path LinkLoop(const fs::path& folder)
{
    // Each link names the other, so following them never reaches a file. The row for this case
    // expects EINVAL, not the ENOTSUP of the other refusals.
    fs::create_symlink("b", folder / "a");
    fs::create_symlink("a", folder / "b");
    return folder / "a";
}

class ReplaceFileRefuses : public testing::TestWithParam<Refused>
{
};

TEST_P(ReplaceFileRefuses, AndLeavesEverythingAsItWas)
{
    const TempDir dir;
    const fs::path path = GetParam().make(dir.Path());
    const std::vector<std::string> before = Names(dir.Path());
    // S_IFMT keeps just the file type, so this compares whether the path is still a FIFO or still
    // a link.
    const mode_t kindBefore = ModeOf(path) & S_IFMT;
    const ReplaceOutcome outcome = ReplaceFile(path.string(), "bytes");
    EXPECT_EQ(outcome.Error, GetParam().error) << outcome.Message;
    EXPECT_EQ(Names(dir.Path()), before);
    EXPECT_EQ(ModeOf(path) & S_IFMT, kindBefore);
}

INSTANTIATE_TEST_SUITE_P(Paths, ReplaceFileRefuses,
                         testing::Values(Refused{"a FIFO", Fifo, ENOTSUP},
                                         Refused{"a link to a FIFO", LinkToFifo, ENOTSUP},
                                         Refused{"a link to a folder", LinkToFolder, ENOTSUP},
                                         Refused{"a loop of links", LinkLoop, EINVAL}),
                         test::SentenceName<Refused>);

// Run as root, a link to /dev/zero once had the device replaced by a regular file: a node made
// for the test stands in for it.
TEST(ReplaceFile, ALinkToADeviceLeavesTheDevice)
{
    const TempDir dir;
    const fs::path device = dir.Path() / "fakezero";
    // Making a device node normally needs root, so without that right the test is skipped and not
    // failed.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0)
        GTEST_SKIP() << "mknod needs root: " << std::strerror(errno);
    fs::create_symlink(device, dir.Path() / "Pelvoro.conf");
    const ReplaceOutcome outcome =
        ReplaceFile((dir.Path() / "Pelvoro.conf").string(), "[Search]\n");
    EXPECT_EQ(outcome.Error, ENOTSUP);
    EXPECT_TRUE(S_ISCHR(ModeOf(device)));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "Pelvoro.conf"));
}

// A small tmpfs of the test's own, filled up.
class FullDisk : public testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so it never tries to fill a disk
        // that was not mounted.
        if (!disk_.Mounted())
            GTEST_SKIP() << disk_.Why();
    }
    // Must be declared before disk_, which is built from its path. Members are destroyed in
    // reverse order, so disk_ also goes first.
    TempDir dir_;
    test::SmallTmpfs disk_{dir_.Path()};
};

TEST_F(FullDisk, LeavesTheLastGoodFile)
{
    const std::string old(200, 'o');
    const std::string path = dir_.Write("practice.txt", old);
    // The old file has to be written before the disk is filled. The replacement then finds no room
    // for its 8192 bytes, and the old 200 must survive with no partial file beside them.
    disk_.Fill();
    const ReplaceOutcome outcome = ReplaceFile(path, std::string(8192, 'n'));
    EXPECT_EQ(outcome.Error, ENOSPC) << outcome.Message;
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(Names(dir_.Path()), (std::vector<std::string>{"filler", "practice.txt"}));
}

TEST(RegularOnly, RefusesAFifoWithoutWaitingForAWriter)
{
    const TempDir dir;
    const fs::path fifo = Fifo(dir.Path());
    // A plain open of a FIFO for reading waits until someone writes, so a reader that did not
    // guard against this would hang here. The device and the folder must be refused with the same
    // message.
    for (const fs::path& path : {fifo, fs::path("/dev/zero"), dir.Path()}) {
        try {
            const ReadOnlyFile file(path.string(), FileKinds::RegularOnly);
            ADD_FAILURE() << path << " was opened";
        } catch (const LoadError& e) {
            EXPECT_STREQ(e.what(), "Not a regular file") << path;
        }
    }
    const std::string regular = dir.Write("regular.txt", "bytes");
    const ReadOnlyFile file(regular, FileKinds::RegularOnly);
    EXPECT_EQ(ReadWhole(file, 100, [] { return LoadError(LoadErrorKind::Io, "big"); }).View(),
              "bytes");
}

} // namespace
} // namespace pelvoro
