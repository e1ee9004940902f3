// A page of a database file spoilt the ways a file is damaged: by a disk
// that fails or a crash in the middle of a write (the file's modification
// time as it was), or by another program writing into it (the time moved).
// Tests of what finds the damage use it on files no connection has open.
// Read next: platform/db/CleanClose.h (what an opening reads of a file).
#pragma once

#include <filesystem>
#include <string>

namespace veltrano::test {

// The number of a leaf page of `table` in the file database `file` that is
// not the table's root (the middle one of its leaves), read through a
// connection of its own, closed again.
long LeafPageOf(const std::filesystem::path& file, const std::string& table);

enum class Spoiler { Disk, OtherProgram };

// Overwrites page `page` (of 4096 bytes) of the closed file `file` with
// bytes that make no page. Spoiler::Disk puts the file's modification time
// back as it was.
void SpoilPage(const std::filesystem::path& file, long page, Spoiler by);

}  // namespace veltrano::test
