// The server a test's desk names in its KV2003.INI. The program takes only
// a server company's database name from the register (and from a company's
// record of its next year); the server, the port and the role come from the
// desk's own configuration. A test that registers databases of a cluster
// names that cluster here, with its superuser as the desks' role, so the
// program reaches them where the test made them. The configuration folder
// (VELTRANO_HOME, ScopedHome) must be the test's own.
// Read next: data/system/CompanyAddress.h.
#pragma once

#include <filesystem>
#include <string>

#include "platform/config/IniFile.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano::test {

inline void NameDesksServer(const PgTestCluster& cluster) {
    const std::filesystem::path ini = IniFilePath();
    std::filesystem::create_directories(ini.parent_path());
    WriteProfileString(ini, "GLOBAL", "SERVER", cluster.SocketDir());
    WriteProfileString(ini, "GLOBAL", "ServerPort", std::to_string(cluster.Port()));
    WriteProfileString(ini, "GLOBAL", "ServerLogin", cluster.SuperUser());
}

}  // namespace veltrano::test
