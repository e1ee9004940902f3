// A desk of a server installation, for tests of the programs that open the
// installation's system database: a role of its own with a password, owning
// a system database that the schema built as that role (as set-up makes it),
// and this desk's KV2003.INI naming it (GLOBAL SERVER, ServerPort,
// ServerLogin, SystemDatabase) with the role's password kept in the
// installation's server.pgpass. The test's configuration folder (ScopedHome)
// must outlive it. On a cluster with password logins (PgTestCluster::
// Logins::Password) nothing signs the role in but that file.
// Read next: data/system/SystemDatabaseOpen.h, PgTestCluster.h.
#pragma once

#include <string>

#include "common/Error.h"
#include "data/system/ServerAdministration.h"
#include "data/schema/Schema.h"
#include "data/system/ServerLogin.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/IniFile.h"
#include "platform/config/ServerPasswordFile.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/Dialect.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano::test {

class ServerInstallationDesk {
public:
    ServerInstallationDesk(PgTestCluster& cluster, const std::string& prefix)
        : cluster_(cluster), role_(cluster.UniqueName(prefix + "_role")), database_(cluster.UniqueName(prefix)),
          password_(RandomPassword()) {
        {
            Connection admin(cluster.ConnectionString());
            admin.Open();
            CreateLoginRole(admin, role_, password_);
            admin.Execute("CREATE DATABASE " + Dialect::QuoteIdentifier(database_) + " OWNER " +
                          Dialect::QuoteIdentifier(role_));
        }
        const std::string ini = IniFilePath();
        WriteProfileString(ini, "GLOBAL", "SERVER", cluster.SocketDir());
        WriteProfileString(ini, "GLOBAL", "ServerPort", std::to_string(cluster.Port()));
        WriteProfileString(ini, "GLOBAL", "ServerLogin", role_);
        WriteProfileString(ini, "GLOBAL", kSystemDatabaseSetting, database_);
        connectionString_ = InstallationSystemDatabase();
        StoreServerPassword(ServerLoginOf(connectionString_), password_);
        Connection system(connectionString_);
        system.SetServerPassword(password_);
        schema::CreateSystemDatabase(system, schema::DefaultSystemDatabasePassword());
    }
    ~ServerInstallationDesk() {
        try {
            Connection admin(cluster_.ConnectionString());
            admin.Open();
            admin.Execute("DROP DATABASE IF EXISTS " + Dialect::QuoteIdentifier(database_) + " WITH (FORCE)");
            admin.Execute("DROP ROLE IF EXISTS " + Dialect::QuoteIdentifier(role_));
        } catch (const Error&) {
            // the cluster goes with the test program
        }
    }
    ServerInstallationDesk(const ServerInstallationDesk&) = delete;
    ServerInstallationDesk& operator=(const ServerInstallationDesk&) = delete;

    // The system database's connection string, as every program of the desk has it.
    const std::string& ConnectionString() const { return connectionString_; }
    const std::string& Database() const { return database_; }
    const std::string& Role() const { return role_; }
    const std::string& Password() const { return password_; }

private:
    PgTestCluster& cluster_;
    std::string role_;
    std::string database_;
    std::string password_;
    std::string connectionString_;
};

}  // namespace veltrano::test
