// The first-run set-up on a private machine in a temporary folder: which
// password files it takes, and that only a set-up whose every step succeeded
// makes the machine count as set up, whatever an earlier run left behind.
#include "app/main/Installation.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/ProgramInfo.h"
#include "data/schema/Schema.h"
#include "data/system/SystemDatabase.h"
#include "platform/config/IniFile.h"
#include "platform/db/Connection.h"
#include "platform/db/ProtectedDatabase.h"
#include "platform/db/Recordset.h"
#include "tests/app/shell/LoginFixture.h"

namespace veltrano::test {
namespace {

namespace fs = std::filesystem;

class InstallationTest : public ::testing::Test {
protected:
    // The ADMIN password file with `mode`; the set-up finds it through the
    // environment, as an unattended install does.
    fs::path PasswordFile(mode_t mode, const std::string& content = "S3cret-7\n") {
        const fs::path file = folder.Path() / "admin-password";
        std::ofstream(file) << content;
        ::chmod(file.c_str(), mode);
        return file;
    }

    int RunInstall() {
        out.str({});
        err.str({});
        return Install(InstallOptions{}, out, err);
    }

    fs::path Database() const { return folder.Path() / "data" / "veltrano" / kSystemDatabaseRelative; }

    // ADMIN can log in: the database opens with the system password and
    // holds ADMIN's hash of the file's password.
    bool AdminVerifies(const std::string& password) {
        Connection db(SystemDatabaseConnectionString(ReadIniValue("PATHS", "VOSSYS")));
        OpenProtected(db, SystemDatabasePassword());
        Recordset rs = db.OpenRecordset("SELECT \"sPassword\" FROM \"MstUser\" WHERE \"sUserID\" = ?", {"ADMIN"},
                                        RecordsetType::Snapshot);
        const bool verifies = !rs.Eof() && VerifyPassword(rs["sPassword"].TextOr(""), password);
        rs.Close();
        db.Close();
        return verifies;
    }

    TempFolder folder;
    ScopedEnv home{"VELTRANO_HOME", (folder.Path() / "config").string()};
    ScopedEnv data{"XDG_DATA_HOME", (folder.Path() / "data").string()};
    ScopedEnv passwordFile{kAdminPasswordFileVariable, (folder.Path() / "admin-password").string()};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(InstallationTest, APasswordFileOthersMayReadOrWriteIsRefused) {
    for (mode_t mode : {0644, 0640, 0604, 0620, 0602, 0666}) {
        SCOPED_TRACE(mode);
        const fs::path file = PasswordFile(mode);
        EXPECT_EQ(RunInstall(), 1);
        EXPECT_EQ(err.str(), "Set-up failed: The password file " + file.string() +
                                 " must be readable by you only (chmod 600).\n");
        EXPECT_FALSE(IsInstalled());
        EXPECT_FALSE(fs::exists(Database()));
    }
    PasswordFile(0400);
    EXPECT_EQ(RunInstall(), 0) << err.str();
    EXPECT_TRUE(IsInstalled());
    EXPECT_TRUE(AdminVerifies("S3cret-7"));
}

// The companies ADMIN makes give their rights to the groups holding him, so
// the set-up puts him into one: an active group with him an active member.
TEST_F(InstallationTest, TheAdministratorStartsInAGroupOfHisOwn) {
    PasswordFile(0600);
    ASSERT_EQ(RunInstall(), 0) << err.str();
    Connection db(SystemDatabaseConnectionString(ReadIniValue("PATHS", "VOSSYS")));
    OpenProtected(db, SystemDatabasePassword());
    std::vector<std::string> groups;
    for (Recordset rs = db.Query("SELECT g.\"GroupName\" FROM \"Group2User\" m JOIN \"MstGroup\" g"
                                 " ON g.\"GroupID\" = m.\"GroupID\" WHERE m.\"sUserID\" = 'ADMIN'"
                                 " AND m.\"Status\" = 'A' AND g.\"Status\" = 'A'",
                                 {});
         !rs.Eof(); rs.MoveNext()) {
        groups.push_back(rs.Field(0).AsText());
    }
    db.Close();
    EXPECT_EQ(groups, std::vector<std::string>{"Administrators"});
}

// What a run that was stopped half-way (killed, power gone) leaves: the INI
// file without VOSSYS, a database still being built. None of it counts as
// set up, and the next run completes the set-up around it.
TEST_F(InstallationTest, ASetUpCutShortIsCompletedByTheNextRun) {
    PasswordFile(0600);
    fs::create_directories(folder.Path() / "config");
    const fs::path ini = folder.Path() / "config" / kIniFileName;
    WriteProfileString(ini, "GLOBAL", "SERVER", "localhost");
    WriteProfileString(ini, "PATHS", "REPORT", "/nowhere/Reports");
    // Set by the administrator before the set-up: kept, and the database is made with it.
    WriteProfileString(ini, "GLOBAL", schema::kSystemDatabasePasswordSetting, "house-secret");
    fs::create_directories(Database().parent_path());
    std::ofstream(Database().string() + ".setup") << "half a database";
    EXPECT_FALSE(IsInstalled());

    EXPECT_EQ(RunInstall(), 0) << err.str();
    EXPECT_TRUE(IsInstalled());
    EXPECT_EQ(ReadIniValue("PATHS", "VOSSYS"), Database().string());
    EXPECT_NE(ReadIniValue("PATHS", "REPORT"), "/nowhere/Reports");
    EXPECT_EQ(ReadIniValue("GLOBAL", schema::kSystemDatabasePasswordSetting), "house-secret");
    EXPECT_TRUE(AdminVerifies("S3cret-7"));
    EXPECT_FALSE(fs::exists(Database().string() + ".setup"));

    EXPECT_EQ(RunInstall(), 0);
    EXPECT_NE(out.str().find("Already set up"), std::string::npos);
}

// The last step fails (the INI file cannot be written): the database made
// before is taken away again, the machine is not set up, and once the cause
// is gone a second run sets it up.
TEST_F(InstallationTest, AFailedStepLeavesTheMachineNotSetUpForTheNextRun) {
    PasswordFile(0600);
    const fs::path ini = folder.Path() / "config" / kIniFileName;
    fs::create_directories(ini);  // a folder where the file should be
    EXPECT_EQ(RunInstall(), 1);
    EXPECT_NE(err.str().find("Set-up failed"), std::string::npos);
    EXPECT_FALSE(IsInstalled());
    EXPECT_FALSE(fs::exists(Database()));
    EXPECT_FALSE(fs::exists(Database().string() + ".setup"));

    fs::remove(ini);
    EXPECT_EQ(RunInstall(), 0) << err.str();
    EXPECT_TRUE(IsInstalled());
    EXPECT_TRUE(AdminVerifies("S3cret-7"));
}

}  // namespace
}  // namespace veltrano::test
