/*
 * Picks a page number from SQLite's dbstat table, then overwrites that page by a raw write beneath
 * SQLite. Both halves rely on the same page size, checked before a number is given out. A failed
 * stat, open or page write aborts the program, so a test does not go on with an undamaged file.
 */
#include "tests/support/SpoiledPages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/db/Connection.h"

namespace veltrano::test {

namespace {
constexpr long kPageSize = 4096;
}

long LeafPageOf(const std::filesystem::path& file, const std::string& table) {
    Connection db("Provider=Veltrano.File;Data Source=" + file.string());
    db.Open();
    if (db.Scalar("PRAGMA page_size").AsInt() != kPageSize) std::abort();
    Recordset leaves = db.OpenRecordset(
        "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY pageno", {table}, RecordsetType::Snapshot);
    std::vector<long> pages;
    for (; !leaves.Eof(); leaves.MoveNext()) pages.push_back(static_cast<long>(leaves.Field(0).AsInt()));
    db.Close();
    // A tree with several leaves has an interior page as its root, so no leaf here is the root.
    // Leaves 5, 9, 12 give index 3 / 2 = 1, page 9.
    if (pages.size() < 3) std::abort();
    return pages[pages.size() / 2];
}

void SpoilPage(const std::filesystem::path& file, long page, Spoiler by) {
    struct stat before;
    if (::stat(file.c_str(), &before) != 0) std::abort();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    const std::vector<char> junk(kPageSize, static_cast<char>(0xA5));
    // Pages count from 1: page 3 starts at byte 2 * 4096 = 8192.
    const bool written = ::pwrite(fd, junk.data(), junk.size(), (page - 1) * kPageSize) == kPageSize;
    ::close(fd);
    if (!written) std::abort();
    if (by == Spoiler::Disk) {
        const timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
        ::utimensat(AT_FDCWD, file.c_str(), times, 0);
    }
}

}  // namespace veltrano::test
