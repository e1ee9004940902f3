/*
 * Exercises the backup program's login against user rows written straight into the system
 * database's MstUser table. The steps build on each other: the refusals after the first round
 * depend on rows that earlier statements inserted or changed, so their order matters.
 */
#include "backup/BackupLogin.h"

#include <gtest/gtest.h>

#include "common/Password.h"
#include "tests/backup/BackupFixture.h"

namespace veltrano::test {
namespace {

using BackupLoginTest = BackupTest;

TEST_P(BackupLoginTest, OnlyTheActiveAdministratorGetsIn) {
    const std::string hash = HashPassword("s3cret");
    const Params admin{std::string("ADMIN"), hash, 99, std::string("A")};
    Sys("INSERT INTO \"MstUser\" (\"sUserID\", \"sPassword\", \"Level\", \"Status\") VALUES (?, ?, ?, ?)", admin);
    Sys("INSERT INTO \"MstUser\" (\"sUserID\", \"sPassword\", \"Level\", \"Status\") VALUES ('CLERK', ?, 1, 'A')",
        {hash});
    // The name is typed in lower case while the row holds ADMIN, so the match must ignore case.
    EXPECT_TRUE(AdministratorLogin(*system, "admin", "s3cret"));
    struct Case {
        const char* user;
        const char* password;
    };
    // CLERK has the same password hash as ADMIN, so his refusal cannot come from the password.
    for (const Case& c : {Case{"ADMIN", "wrong"}, Case{"CLERK", "s3cret"}, Case{"NOBODY", "s3cret"}}) {
        SCOPED_TRACE(c.user);
        EXPECT_FALSE(AdministratorLogin(*system, c.user, c.password));
    }
    Sys("UPDATE \"MstUser\" SET \"Level\" = 99 WHERE \"sUserID\" = 'CLERK'");
    EXPECT_FALSE(AdministratorLogin(*system, "CLERK", "s3cret")) << "a level-99 clerk is not the administrator";
    Sys("UPDATE \"MstUser\" SET \"Status\" = 'I' WHERE \"sUserID\" = 'ADMIN'");
    EXPECT_FALSE(AdministratorLogin(*system, "ADMIN", "s3cret"));
}

// The system database is a file in every installation; the company engine plays no part.
INSTANTIATE_TEST_SUITE_P(SystemFile, BackupLoginTest, testing::Values(DbKind::File), BackupKindName);

}  // namespace
}  // namespace veltrano::test
