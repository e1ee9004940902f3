// Copies of a whole database that are known to be sound before anything
// relies on them, and the safe swap of a database file. Tools that change or
// rebuild a company's data (repair and compaction, the maintenance tools, the
// backup program) make such a copy first and refuse to go on without one.
//
// - File kind: VACUUM INTO a new file, which is then opened and put through
//   PRAGMA integrity_check.
// - Server kind: pg_dump in its custom format, started from an argument list
//   (never a shell) with the connection's host, port, database and user; the
//   dump is checked by reading its table of contents with pg_restore --list.
//   Without either tool there is no copy.
// Every file made here has mode 0600. A copy that fails is removed.
// Read next: Connection.h.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace veltrano {

class Connection;

// A copy could not be made or did not pass its check.
inline constexpr long kErrCopyFailed = 3043;

// Copies the file database open on `db` into `target` (which must not exist)
// with VACUUM INTO, in DELETE journal mode, mode 0600, and checks the copy.
// Raises kErrCopyFailed (the copy removed) when the check finds problems;
// the engine's failure otherwise. Not inside a transaction.
void CopyFileDatabaseChecked(Connection& db, const std::filesystem::path& target);

// Puts `replacement` in the place of `file` in one atomic rename, keeping the
// previous file as `backup` (an older backup is replaced). Raises, with
// `file` as it was, when the backup or the rename cannot be made.
void ReplaceFileKeepingBackup(const std::filesystem::path& replacement, const std::filesystem::path& file,
                              const std::filesystem::path& backup);

// A verified copy of the database open on `db` in `folder` (made, mode 0700,
// when missing), named `stem`, "-", the local date and time
// ("yyyyMMdd-HHmmss") and ".db" (file kind) or ".dump" (server kind).
// Returns its path. Raises kErrCopyFailed, leaving no file behind, when the
// copy cannot be made or does not pass its check.
std::filesystem::path MakeVerifiedCopy(Connection& db, const std::filesystem::path& folder, std::string_view stem);

}  // namespace veltrano
