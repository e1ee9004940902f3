// What the main program knows about itself: its version (shown by the banner
// and the about box and checked against the system database at login), its
// installation folder and the product's web address. The system database's
// password and connection string live below, in data/system/SystemDatabase.h.
// Read next: frmWelcome.h (the login that uses all of them).
#pragma once

#include <string>

namespace veltrano {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;
inline constexpr const char* kProductWebAddress = "https://veltrano.example.org/";

// "1.0.0": major, minor and revision as plain decimal numbers.
std::string ProgramVersionText();

// The folder the running program file lives in, without a trailing "/".
std::string ProgramFolder();

// The user manual Help > View Help opens: the one in the data folder (the
// root path, where the set-up puts it), else the one the build left beside
// the program.
inline constexpr const char* kUserManualName = "USER MANUAL.PDF";
// The first of those two that exists; empty when neither does.
std::string UserManualPath(const std::string& rootPath, const std::string& programFolder);

}  // namespace veltrano
