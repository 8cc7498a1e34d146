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
#include <string>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace pelvoro
{
namespace
{

using test::TempDir;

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
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
    } else {
        path = dir.Write("file", c.bytes);
    }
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
        const std::string expected = reader == Reader::ReadPieces ? c.bytes : c.wholeGives;
        EXPECT_EQ(ReadWith(reader, path, c.maxBytes), expected)
            << c.name << ", reader " << static_cast<int>(reader);
        if (writer.joinable())
            writer.join();
    }
}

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
