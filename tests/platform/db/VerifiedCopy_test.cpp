// Verified copies on both engines: the copy is made under the folder with mode
// 0600 and reads back; a copy that cannot be made (no folder, no tool) raises
// kErrCopyFailed and leaves nothing behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/db/Dialect.h"
#include "platform/db/FileDatabase.h"
#include "platform/db/VerifiedCopy.h"
#include "tests/platform/db/EngineFixture.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

class VerifiedCopyTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        char pattern[] = "/tmp/veltrano-copies-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        copies_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(copies_, ec);
        EngineTest::TearDown();
    }
    fs::path copies_;
};

TEST_P(VerifiedCopyTest, TheCopyIsPrivateAndReadsBack) {
    AddParty("P1", "Acme");
    const fs::path copy = MakeVerifiedCopy(db, copies_ / "made here", "co0708");
    EXPECT_EQ(copy.parent_path(), copies_ / "made here");
    EXPECT_EQ(copy.filename().string().rfind("co0708-", 0), 0u);
    EXPECT_EQ(copy.extension(), GetParam() == DbKind::File ? ".db" : ".dump");
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    if (GetParam() == DbKind::File) {
        Connection read("Provider=Veltrano.File;Data Source=" + copy.string());
        read.Open();
        EXPECT_EQ(read.Scalar("SELECT Name FROM Party WHERE Code = 'P1'").AsText(), "Acme");
        EXPECT_EQ(IntegrityProblems(read), "");
    } else {
        EXPECT_GT(fs::file_size(copy), 0u);
    }
    // A second copy in the same second gets a name of its own.
    EXPECT_NE(MakeVerifiedCopy(db, copies_ / "made here", "co0708"), copy);
}

TEST_P(VerifiedCopyTest, NoCopyLeavesNothingBehind) {
    {
        std::ofstream blocker(copies_ / "a file");
    }
    std::string source;
    EXPECT_EQ(ErrorNumber([&] { MakeVerifiedCopy(db, copies_ / "a file" / "below", "co"); }, &source),
              kErrCopyFailed);

    if (GetParam() == DbKind::Server) {
        // Without the dump tool there is no copy.
        const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", copies_.c_str(), 1);
        const long number = ErrorNumber([&] { MakeVerifiedCopy(db, copies_ / "server", "co"); });
        setenv("PATH", path.c_str(), 1);
        EXPECT_EQ(number, kErrCopyFailed);
        EXPECT_TRUE(fs::is_empty(copies_ / "server"));
    }
}

// The database name reaches the dump tool as data: one with a space, a quote
// and "=" is neither an option nor further connection settings.
TEST(VerifiedServerCopy, AnAwkwardDatabaseNameIsCopied) {
    test::PgTestCluster& cluster = test::SharedPgCluster();
    const std::string name = cluster.UniqueName("copy") + " o'k=x";
    Connection admin(cluster.ConnectionString());
    admin.Open();
    admin.Execute("CREATE DATABASE " + Dialect::QuoteIdentifier(name));
    char pattern[] = "/tmp/veltrano-copies-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path copies = pattern;
    std::string failure;
    try {
        Connection db(cluster.ConnectionString(name));
        db.Open();
        db.Execute("CREATE TABLE t (n integer)");
        EXPECT_GT(fs::file_size(MakeVerifiedCopy(db, copies, "co")), 0u);
    } catch (const Error& e) {
        failure = e.Description();
    }
    admin.Execute("DROP DATABASE " + Dialect::QuoteIdentifier(name) + " WITH (FORCE)");
    std::error_code ec;
    fs::remove_all(copies, ec);
    EXPECT_EQ(failure, "");
}

INSTANTIATE_TEST_SUITE_P(Engines, VerifiedCopyTest, testing::Values(DbKind::File, DbKind::Server), KindName);

}  // namespace
}  // namespace veltrano
