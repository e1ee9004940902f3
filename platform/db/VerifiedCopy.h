// Copies of a whole database that are known to be sound before anything
// relies on them. Tools that change or rebuild a company's data (the
// maintenance tools) make such a copy first and refuse to go on without one.
//
// - File kind: VACUUM INTO a new file, which is then read back through its
//   integrity check (FileDatabase.h).
// - Server kind: the server's dump in its custom format, read back whole
//   (ServerArchive.h); the connection's in-memory password reaches the tool
//   through its environment, never its arguments. Without the tools there is
//   no copy.
// Every file made here has mode 0600. A copy that fails is removed.
// Read next: FileDatabase.h, ServerArchive.h.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/db/DbErrors.h"  // kErrCopyFailed

namespace veltrano {

class Connection;

// A verified copy of the database open on `db` in `folder` (made, mode 0700,
// when missing), named `stem`, "-", the local date and time
// ("yyyyMMdd-HHmmss") and ".db" (file kind) or ".dump" (server kind).
// Returns its path. Raises kErrCopyFailed, leaving no file behind, when the
// copy cannot be made or does not pass its check. Not inside a transaction.
std::filesystem::path MakeVerifiedCopy(Connection& db, const std::filesystem::path& folder, std::string_view stem);

}  // namespace veltrano
