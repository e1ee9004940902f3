// A machine set up in temporary folders: a configuration folder of its own
// ($VELTRANO_HOME) with KV2003.INI naming a fresh system database (a file, or
// a database of the test cluster where SystemKind says the server), and
// users ASHA (active, level 1, password "pass1") and OLDY (inactive,
// password "pass2"). The environment is restored afterwards.
// Read next: frmWelcome_test.cpp, frmChangePassword_test.cpp.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/core/ZRGBL.h"
#include "app/shell/ProgramInfo.h"
#include "common/Password.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/IniFile.h"
#include "platform/db/Connection.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/ScopedHome.h"
#include "tests/support/TestDatabases.h"

namespace veltrano::test {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "veltrano-login-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path db = folder.Path() / "Database" / "system.sdb";
        std::filesystem::create_directories(db.parent_path());
        if (SystemKind() == DbKind::File) {
            CreateFileTestDatabase(db.string(), DbContent::System);
            system = std::make_shared<Connection>(SystemDatabaseConnectionString(db.string()));
        } else {
            // A server installation as set-up leaves it: the INI names the
            // server and the shared system database; the cluster's own
            // superuser stands in for the product role.
            PgTestCluster& cluster = SharedPgCluster();
            serverSystem_ = cluster.UniqueName("loginsys");
            system = std::make_shared<Connection>(cluster.CreateDatabase(serverSystem_, DbContent::System));
            WriteProfileString(IniFilePath(), "GLOBAL", "SERVER", cluster.SocketDir());
            WriteProfileString(IniFilePath(), "GLOBAL", "ServerPort", std::to_string(cluster.Port()));
            WriteProfileString(IniFilePath(), "GLOBAL", "ServerLogin", cluster.SuperUser());
            WriteProfileString(IniFilePath(), "GLOBAL", kSystemDatabaseSetting, serverSystem_);
        }
        AddUser("ASHA", "pass1", 1, "A");
        AddUser("OLDY", "pass2", 1, "I");
        // Every desk names the data folder's system database file.
        WriteProfileString(IniFilePath(), "PATHS", "VOSSYS", db.string());
    }

    void TearDown() override {
        if (g.gSystemDb) g.gSystemDb->Close();
        system->Close();
        if (!serverSystem_.empty()) SharedPgCluster().DropDatabase(serverSystem_);
    }

    // Where the installation keeps its system database: the file of a desk
    // alone unless a case says the server.
    virtual DbKind SystemKind() const { return DbKind::File; }

    void AddUser(const std::string& id, const std::string& password, int level, const std::string& status) {
        system->Execute(
            "INSERT INTO \"MstUser\" (\"sUserID\", \"sPassword\", \"Level\", \"Status\") VALUES (?, ?, ?, ?)",
            {id, HashPassword(password), level, status});
    }

    std::string StoredHash(const std::string& id) {
        return system->Scalar("SELECT \"sPassword\" FROM \"MstUser\" WHERE \"sUserID\" = ?", {id}).TextOr("");
    }

    TempFolder folder;
    ScopedHome home;
    std::shared_ptr<Connection> system;
    ZRGBL g;
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};

private:
    std::string serverSystem_;
};

}  // namespace veltrano::test
