/*
 * Checks that the administrator login accepts one stored user only while name, password, level and
 * status all fit. Two users are stored alike, then single conditions are broken in turn and each
 * attempt must fail.
 */
#include "business/security/AdministratorLogin.h"

#include <gtest/gtest.h>

#include "common/Password.h"
#include "tests/business/security/SecurityFixture.h"

namespace veltrano::test {
namespace {

using AdministratorLoginTest = SecurityTest;

TEST_P(AdministratorLoginTest, OnlyTheActiveAdministratorGetsIn) {
    // Both users share this hash, level and status, so CLERK can only be turned away for its name.
    const std::string hash = HashPassword("s3cret");
    for (const char* user : {"ADMIN", "CLERK"}) {
        Insert(*System(), "MstUser",
               {{"sUserID", user}, {"sUserName", user}, {"sPassword", hash}, {"Level", 99}, {"Status", "A"}});
    }
    Connection& system = *System()->Connection();
    EXPECT_TRUE(AdministratorLogin(system, "admin", "s3cret"));
    struct Case {
        const char* user;
        const char* password;
    };
    for (const Case& c : {Case{"ADMIN", "wrong"}, Case{"CLERK", "s3cret"}, Case{"NOBODY", "s3cret"}}) {
        SCOPED_TRACE(c.user);
        EXPECT_FALSE(AdministratorLogin(system, c.user, c.password));
    }
    System()->Connection()->Execute("UPDATE \"MstUser\" SET \"Level\" = 1 WHERE \"sUserID\" = 'ADMIN'");
    EXPECT_FALSE(AdministratorLogin(system, "ADMIN", "s3cret")) << "ADMIN below level 99";
    // The level goes back to 99 so that the inactive status alone explains the refusal.
    System()->Connection()->Execute("UPDATE \"MstUser\" SET \"Level\" = 99, \"Status\" = 'I' WHERE \"sUserID\" = 'ADMIN'");
    EXPECT_FALSE(AdministratorLogin(system, "ADMIN", "s3cret")) << "ADMIN inactive";
}

DA_ON_BOTH_ENGINES(AdministratorLoginTest);

}  // namespace
}  // namespace veltrano::test
