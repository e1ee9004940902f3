#include "platform/db/ProtectedDatabase.h"

#include <gtest/gtest.h>

#include "platform/db/DbErrors.h"
#include "tests/platform/db/EngineFixture.h"

namespace veltrano {
namespace {

using ProtectedDatabaseTest = EngineTest;

TEST_P(ProtectedDatabaseTest, OpensOnlyWithItsPassword) {
    StoreDatabasePassword(db, "s3cret'pw");
    db.Close();
    // The password is never kept in clear inside the database.
    Connection probe(cs_);
    EXPECT_EQ(probe.Scalar("SELECT PasswordHash FROM DbGuard").AsText().find("s3cret"), std::string::npos);
    probe.Close();

    Connection guarded(cs_);
    OpenProtected(guarded, "s3cret'pw");
    EXPECT_TRUE(guarded.IsOpen());
    guarded.Close();

    for (const char* wrong : {"S3CRET'PW", "", "s3cret"}) {
        SCOPED_TRACE(wrong);
        Connection c(cs_);
        try {
            OpenProtected(c, wrong);
            ADD_FAILURE() << "opened with a wrong password";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), kErrNotValidPassword);
            EXPECT_EQ(e.Description(), "Not a valid password.");
        }
        EXPECT_FALSE(c.IsOpen());
    }

    // A new password replaces the old one.
    Connection owner(cs_);
    OpenProtected(owner, "s3cret'pw");
    StoreDatabasePassword(owner, "next");
    owner.Close();
    Connection again(cs_);
    EXPECT_THROW(OpenProtected(again, "s3cret'pw"), Error);
    OpenProtected(again, "next");
}

TEST_P(ProtectedDatabaseTest, DatabaseWithoutStoredHashIsRefused) {
    db.Close();
    Connection c(cs_);
    try {
        OpenProtected(c, "anything");
        ADD_FAILURE() << "opened a database that holds no hash";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrNotValidPassword);
    }
    EXPECT_FALSE(c.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Engines, ProtectedDatabaseTest, testing::Values(DbKind::File, DbKind::Server), KindName);

}  // namespace
}  // namespace veltrano
