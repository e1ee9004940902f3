// A new company database file made from the empty company template: copied
// (never over an existing file), given mode 0600 and compacted. Shared by the
// main program's own company register and the new-company wizard.
// Read next: Schema.h (what the template holds), platform/db/FileDatabase.h.
#pragma once

#include <filesystem>

namespace veltrano::schema {

// Copies `templateFile` to `target` and compacts the copy. Raises
// veltrano::Error: 53 "File not found" (no template), 58 "File already
// exists" (the target exists; it is left as it was), 75 "Path/File access
// error" (a relative target, a failed copy) or the engine's failure of the
// compaction; a copy it made is removed before it raises.
void CopyCompanyTemplate(const std::filesystem::path& templateFile, const std::filesystem::path& target);

// Removes a database file with its journal files; never raises.
void RemoveDatabaseFile(const std::filesystem::path& file) noexcept;

}  // namespace veltrano::schema
