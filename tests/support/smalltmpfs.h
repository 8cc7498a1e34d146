// SPDX-License-Identifier: MIT
// A file system that fills up: a small tmpfs over a folder, in a mount namespace of the test
// process's own, so that nothing outside the process sees it.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sched.h>
#include <sys/mount.h>

namespace pelvoro::test
{

class SmallTmpfs
{
public:
    // Mounts a tmpfs of 64 KiB over folder, which must exist; Mounted() says whether that
    // worked (it needs root, or the capability to mount) and Why() why not.
    explicit SmallTmpfs(std::filesystem::path folder) : folder_(std::move(folder))
    {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") != 0) {
            why_ = std::string("a tmpfs cannot be mounted here: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallTmpfs()
    {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }

    // Fills the file system with a file named filler, but for a few bytes.
    void Fill() const
    {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::string block(512, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_;
};

} // namespace pelvoro::test
