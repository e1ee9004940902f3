// Repair and compaction of a company database file (the file kind only),
// for the main window's Repair Database and Compact Database, and the purge
// of its work tables. Repair and compaction rebuild the file the safe way of
// the database layer (platform/db/FileDatabase.h): locked for this program
// alone, checked, copied into a fresh file beside it, the copy checked, the
// previous file kept as "<file>.bak" and the copy renamed over the file in
// one atomic step.
// Read next: MainWindow.h (the commands and their messages).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/db/FileDatabase.h"

namespace veltrano {

enum class Answer;

// The work tables a compaction may empty, in the order they are emptied.
inline constexpr const char* kWorkTables[] = {"BS_Main", "BS_PL", "BS_Trade", "InterestDetail", "Ledger",
                                              "LedgerOB", "TrialBalanceWork"};
// Empties each work table of the file. A failing statement is put to
// `onFailure` (number, description): Retry runs it again, Ignore goes on with
// the next table, Abort ends the purge.
void PurgeWorkTables(const std::filesystem::path& file,
                     const std::function<Answer(long number, const std::string& description)>& onFailure);

}  // namespace veltrano
