// SPDX-License-Identifier: MIT
#include "core/files/filebytes.h"

#include "support/casename.h"
#include "support/tablefixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace pelvoro
{
namespace
{

using test::TempDir;

// Tests the ways of reading a file into memory or in pieces, on regular files and on pipes.
// ReadWith turns the result of a reader, bytes or error, into one string, so that a single
// comparison covers both. Each pipe has a thread writing to it, since opening one end of a FIFO
// normally waits for the other. A second group of tests gives ReadWholeUnlessKnown bytes that
// equal or nearly equal the known ones, and takes ReadWhole's result as the standard for all that
// differ.
LoadError TooLarge()
{
    return LoadError(LoadErrorKind::TooManyLines, "too large");
}

enum class Reader { ReadWhole, MapOrReadWhole, ReadPieces };

// What a reader gives of the file at path: its bytes, or the message of its error.
std::string ReadWith(Reader reader, const std::string& path, std::size_t maxBytes)
{
    try {
        const ReadOnlyFile file(path);
        switch (reader) {
        case Reader::ReadWhole:
            return std::string(ReadWhole(file, maxBytes, TooLarge).View());
        case Reader::MapOrReadWhole:
            return std::string(MapOrReadWhole(file, maxBytes, TooLarge).View());
        case Reader::ReadPieces: {
            std::string bytes;
            // Small and odd on purpose for a test of joining: 100,000 bytes are not a multiple of
            // 7, so the last piece cannot fill the buffer.
            char buffer[7];
            ReadPieces(file, buffer, [&](std::string_view piece) {
                bytes += piece;
                return true;
            });
            return bytes;
        }
        }
    } catch (const LoadError& e) {
        return std::string("error: ") + e.what();
    }
    return {};
}

// Bytes that no reader could take for another file's: every byte value, more than one piece.
std::string AllBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    // Since 7 is odd, each run of 256 bytes holds every byte value once. Adding i / 256 shifts the
    // next run by one: byte 0 is 0 and byte 256 is 1, so swapped or repeated neighbouring blocks
    // are noticed.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 256);
    return bytes;
}

struct Case {
    const char* name;
    std::string bytes;
    bool throughPipe; // else a regular file
    std::size_t maxBytes;
    std::string wholeGives; // what ReadWhole and MapOrReadWhole give
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class FileBytesTest : public testing::TestWithParam<Case>
{
};

TEST_P(FileBytesTest, EveryReaderGivesTheFileOrItsLimit)
{
    const Case& c = GetParam();
    // A reader that stops early must end the writer's write, not the test.
    std::signal(SIGPIPE, SIG_IGN);
    TempDir dir;
    std::string path;
    std::thread writer;
    if (c.throughPipe) {
        path = (dir.Path() / "fifo").string();
        // This ASSERT may return from the test, which is fine only while no thread is running.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
    } else {
        path = dir.Write("file", c.bytes);
    }
    // Reading uses up what is in a pipe, so each reader gets a writer thread of its own.
    for (const Reader reader : {Reader::ReadWhole, Reader::MapOrReadWhole, Reader::ReadPieces}) {
        if (c.throughPipe)
            writer = std::thread([&] {
                // The reader may stop early; a broken pipe ends the write.
                std::FILE* out = std::fopen(path.c_str(), "wb");
                if (out != nullptr) {
                    std::fwrite(c.bytes.data(), 1, c.bytes.size(), out);
                    std::fclose(out);
                }
            });
        // ReadPieces takes no limit, so it is expected to give all the bytes even where the other
        // two report an error.
        const std::string expected = reader == Reader::ReadPieces ? c.bytes : c.wholeGives;
        EXPECT_EQ(ReadWith(reader, path, c.maxBytes), expected)
            << c.name << ", reader " << static_cast<int>(reader);
        // A std::thread must be joined before it is assigned again or destroyed, or the program
        // terminates.
        if (writer.joinable())
            writer.join();
    }
}

// More than a Linux pipe holds by default, 64 KiB, so the writer has to wait for the reader
// partway. It must stay above knownCases, whose rows are built from it.
const std::string Bytes = AllBytes(100'000);

INSTANTIATE_TEST_SUITE_P(
    Files, FileBytesTest,
    testing::Values(Case{"a regular file is read whole", Bytes, false, Bytes.size(), Bytes},
                    Case{"a pipe is read whole", Bytes, true, Bytes.size(), Bytes},
                    Case{"an empty file gives no bytes", "", false, 10, ""},
                    Case{"an empty pipe gives no bytes", "", true, 10, ""},
                    Case{"a file one byte over the limit is too large", Bytes, false,
                         Bytes.size() - 1, "error: too large"},
                    Case{"a pipe one byte over the limit is too large", Bytes, true,
                         Bytes.size() - 1, "error: too large"}),
    test::SentenceName<Case>);

// ReadWholeUnlessKnown against known bytes of several pieces: exactly those bytes, from a file
// or a pipe, are known and kept nowhere; any others are what ReadWhole gives, error included.
struct KnownCase {
    const char* name;
    std::string bytes;
    bool known;
    std::size_t maxBytes = Bytes.size();
};

std::ostream& operator<<(std::ostream& os, const KnownCase& c)
{
    return os << c.name;
}

std::string ChangedAt(std::size_t at)
{
    std::string bytes = Bytes;
    // Flipping the lowest bit gives a different byte whatever was there.
    bytes[at] = static_cast<char>(bytes[at] ^ 1);
    return bytes;
}

// The changes sit on both sides of the 16 KiB mark and at both ends, where a comparison made piece
// by piece is likeliest to slip. Known bytes over the limit do not count as known: they must fail
// as ReadWhole does.
const KnownCase knownCases[] = {
    {"the known bytes", Bytes, true},
    {"a byte changed at the start", ChangedAt(0), false},
    {"a byte changed at the end of the first piece", ChangedAt(16 * 1024 - 1), false},
    {"a byte changed at the start of the second piece", ChangedAt(16 * 1024), false},
    {"the last byte changed", ChangedAt(Bytes.size() - 1), false},
    {"the last byte cut", Bytes.substr(0, Bytes.size() - 1), false},
    {"one piece of them", Bytes.substr(0, 16 * 1024), false},
    {"a byte more", Bytes + "x", false},
    {"the known bytes twice", Bytes + Bytes, false, 2 * Bytes.size()},
    {"none", "", false},
    {"the known bytes over the limit", Bytes, false, Bytes.size() - 1},
    {"a byte more over the limit", Bytes + "x", false},
};

class KnownFiles : public testing::TestWithParam<KnownCase>
{
};

TEST_P(KnownFiles, AreKeptNowhereAndOthersReadWhole)
{
    const KnownCase& c = GetParam();
    std::signal(SIGPIPE, SIG_IGN);
    TempDir dir;
    const std::string file = dir.Write("file", c.bytes);
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // Read from the regular file even for the pipe's round, so both must agree with it in bytes or
    // in error text.
    const std::string whole = ReadWith(Reader::ReadWhole, file, c.maxBytes);
    for (const std::string& path : {file, fifo}) {
        std::thread writer;
        if (path == fifo)
            writer = std::thread([&] {
                std::FILE* out = std::fopen(fifo.c_str(), "wb");
                if (out != nullptr) {
                    std::fwrite(c.bytes.data(), 1, c.bytes.size(), out);
                    std::fclose(out);
                }
            });
        std::string got;
        try {
            const ReadOnlyFile opened(path);
            const std::optional<FileBuffer> read =
                ReadWholeUnlessKnown(opened, Bytes, c.maxBytes, TooLarge);
            // An empty optional means the file held exactly the known bytes. The marker cannot be
            // confused with any of the test contents.
            got = read ? std::string(read->View()) : "(known)";
        } catch (const LoadError& e) {
            got = std::string("error: ") + e.what();
        }
        EXPECT_EQ(got, c.known ? "(known)" : whole) << (path == fifo ? "pipe" : "file");
        if (writer.joinable())
            writer.join();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, KnownFiles, testing::ValuesIn(knownCases),
                         test::SentenceName<KnownCase>);

TEST(ReadOnlyFile, FailuresToOpenOrReadAreTheLoadersErrors)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "folder");
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {(dir.Path() / "missing").string(), "error: The specified file was not found"},
        {dir.Write("file", "x") + "/x", "error: The specified file was not found"},
        {(dir.Path() / "folder").string(), std::string("error: ") + std::strerror(EISDIR)},
    };
    for (const auto& c : cases)
        for (const Reader reader : {Reader::ReadWhole, Reader::MapOrReadWhole, Reader::ReadPieces})
            EXPECT_EQ(ReadWith(reader, c.path, 1 << 20), c.message)
                << c.path << ", reader " << static_cast<int>(reader);
}

} // namespace
} // namespace pelvoro
