// SPDX-License-Identifier: MIT
#pragma once

#include "support/tablefixture.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include <sched.h>
#include <sys/mount.h>

namespace pelvoro::test
{

// A small tmpfs of a test's own on a fresh folder, in a mount namespace of the process's, so
// that a full disk or a read-only one can be made without touching the machine's. Needs the
// right to mount (root, as in CI): where it cannot, Mounted() is false and Why() says why.
class SmallTmpfs
{
public:
    explicit SmallTmpfs(const char* size = "size=64k")
    {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir_.Path().c_str(), "tmpfs", 0, size) != 0) {
            why_ = std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallTmpfs()
    {
        if (mounted_)
            ::umount2(dir_.Path().c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const TempDir& Dir() const { return dir_; }

    // Fills the file system but for a few bytes, with a file named filler.
    void Fill() const
    {
        std::ofstream filler(dir_.Path() / "filler", std::ios::binary);
        const std::string block(512, 'x');
        while (filler.write(block.data(), block.size()))
            filler.flush();
    }
    // Makes the file system read-only; false where it cannot be.
    bool MakeReadOnly() const
    {
        return ::mount(nullptr, dir_.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    TempDir dir_;
    bool mounted_ = false;
    std::string why_;
};

} // namespace pelvoro::test
