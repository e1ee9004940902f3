// A machine set up as scripts/run.sh sets it up, for the tests that drive the
// whole program: ADMIN's password from a file readable only by its owner, the
// company template, the wizard's templates and the reports; on the server kind
// the test cluster is the desk's server, under a product role of the case's
// own (`roleStem` names it). The configuration folder is the caller's.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/main/Installation.h"
#include "platform/config/IniFile.h"
#include "platform/config/ServerPasswordFile.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/TestDatabases.h"

namespace veltrano::test {

struct ProgramFiles {
    std::filesystem::path companyTemplate;
    std::filesystem::path wizardTemplates;
    std::filesystem::path reports;
};

inline void SetUpMachineAsRunDoes(const std::filesystem::path& folder, const std::string& adminPassword,
                                  const ProgramFiles& files, DbKind kind, const std::string& roleStem) {
    const std::filesystem::path passwordFile = folder / "admin-password";
    std::ofstream(passwordFile) << adminPassword << "\n";
    ::chmod(passwordFile.c_str(), 0600);
    InstallOptions options;
    options.adminPasswordFile = passwordFile;
    options.templateFrom = files.companyTemplate;
    options.templatesFrom = files.wizardTemplates;
    options.reportsFrom = files.reports;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(Install(options, out, err), 0) << err.str();
    ASSERT_TRUE(IsInstalled());
    if (kind == DbKind::Server) {
        auto& cluster = SharedPgCluster();
        WriteProfileString(IniFilePath(), "GLOBAL", "SERVER", cluster.SocketDir());
        WriteProfileString(IniFilePath(), "GLOBAL", "ServerPort", std::to_string(cluster.Port()));
        std::string role = cluster.UniqueName(roleStem);
        std::erase(role, '_');
        WriteProfileString(IniFilePath(), "GLOBAL", "ServerLogin", role);
        StoreServerPassword(ServerLogin{cluster.SocketDir(), std::to_string(cluster.Port()), {}, role},
                            RandomPassword());
    }
}

}  // namespace veltrano::test
