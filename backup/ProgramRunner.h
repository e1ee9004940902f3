// Starts an external program (the server's dump and restore tools) with an
// argument list through QProcess, never a shell, and waits for it while the
// window keeps drawing.
// Read next: BackupRun.h (what it runs).
#pragma once

#include <string>
#include <vector>

#include "backup/BackupRun.h"

namespace veltrano {

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace veltrano
