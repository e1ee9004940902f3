// Starts the server's dump and restore tools for the backup window: the same
// calls as the database layer's plain runner (platform/db/ServerArchive.h),
// through QProcess, so the window keeps drawing while a long dump or restore
// runs.
// Read next: BackupRun.h (what it runs).
#pragma once

#include "platform/db/ServerArchive.h"

namespace veltrano {

ToolResult RunProgram(const ToolCall& call);

}  // namespace veltrano
