// The restore as the person goes through it, without any window: the order
// of its checks and questions lives here, the backup window only drives it.
//
// The backup folder is a place a desk may write, so the file chosen there is
// first copied once into the program's private folder (mode 0600, a name
// nobody knows beforehand) and everything after reads that copy alone: the
// check, the questions (what a system archive gives back, the next year's
// warning) and the load. A file swapped in the backup folder meanwhile
// changes nothing: what is restored is what was checked and agreed to. The
// copy is removed when the plan ends, whatever became of the restore.
//
// The steps: the window's choice (RestoreChoiceRefusal); the copy; the check
// (RestoreRefusal), which refuses a file for what it holds before anything is
// asked; the questions; the administrator's password where the database is
// his; the load (RestoreBackup).
// Read next: BackupRun.h (each step).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "backup/BackupRun.h"
#include "common/Prompt.h"

namespace veltrano {

// The question before a restore: the database, the archive and when it was
// written, and that what was entered after that is gone once it is back.
std::string RestoreQuestion(const std::string& label, const std::string& archive, const std::string& written);

// What stops a restore before its plan is made, checked in this order: no
// company chosen (`entry` null or without a database), Network chosen while
// the register names no network folder for it, no backup listed (`listed`
// is how many the list shows), the listed backups' `folder` gone. Empty when
// the plan may be made for the backup chosen in the list.
std::string RestoreChoiceRefusal(BackupRegister& reg, const DatabaseEntry* entry, bool network, std::size_t listed,
                                 const std::filesystem::path& folder);

// How a window runs the plan: `work` runs a step that may take long (on a
// thread of its own, the window still drawing) and returns once it is over,
// raising what the step raised; `beforeLoad` is called just before the load,
// where a window starts showing how far it has come.
struct RestoreDriver {
    std::function<void(const std::function<void()>& step)> work;
    std::function<void()> beforeLoad;
};

struct RestoreOutcome {
    bool restored = false;
    // What to show: the refusal, or the restore's own words; empty when the
    // person said No or cancelled.
    std::string message;
    // After a restore of a year with a next year: that year as the register
    // names it (NextYearLabel, empty where it has no name for it), and what
    // KeepNextYearAfterRestore advises.
    std::string nextYear;
    std::string advice;
};

class RestorePlan {
public:
    // `chosen`, written at `written` (as the list shows it), to be restored over `entry`.
    RestorePlan(BackupContext& context, DatabaseEntry entry, std::filesystem::path chosen, std::string written);

    // Every step, in order, asking through the installed prompt under
    // `title`. Raises what the load raises (the database then as it was).
    RestoreOutcome Run(const RestoreDriver& driver, const std::string& title);

private:
    BackupContext& context_;
    DatabaseEntry entry_;
    std::filesystem::path chosen_;
    std::string written_;
};

}  // namespace veltrano
