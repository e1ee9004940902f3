/*
 * Compacts, repairs and purges a real company file in a temporary folder, and checks what is left
 * on disk. The tools take a path and not a connection, so the fixture closes its own before a test
 * begins, and the row counts open a fresh one. Refusals are told apart by the number of the error
 * thrown. Purging instead reports a failure to a callback, whose answer decides whether the
 * remaining tables are still emptied.
 */
#include "app/shell/CompanyFileTools.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/Error.h"
#include "common/Prompt.h"
#include "platform/db/Connection.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

class CompanyFileToolsTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/veltrano-compact-XXXXXX";
        // mkdtemp writes the folder's real name over the X's, so the pattern has to be a writable
        // array and is read after the call.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        file_ = folder_ / "co0708.db";
        Connection::CreateFileDatabase(file_.string());
        Connection db(Source(file_));
        db.Open();
        db.ExecuteScript("CREATE TABLE \"Item\" (\"Code\" TEXT PRIMARY KEY, \"Name\" TEXT)");
        for (const char* table : kWorkTables)
            db.ExecuteScript(std::string("CREATE TABLE \"") + table + "\" (\"x\" INTEGER)");
        for (int i = 0; i < 200; ++i) db.Execute("INSERT INTO \"Item\" VALUES (?, ?)", {std::to_string(i), std::string(300, 'n')});
        // Leaves codes 0 to 9 and frees the space of 190 long rows, which gives compacting
        // something to shrink. The cast matters because Code is text, and as text "2" sorts after
        // "10".
        db.Execute("DELETE FROM \"Item\" WHERE CAST(\"Code\" AS INTEGER) >= 10");
        for (const char* table : kWorkTables) db.Execute(std::string("INSERT INTO \"") + table + "\" VALUES (1)");
        db.Close();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing out of the teardown.
        std::filesystem::remove_all(folder_, ec);
    }

    static std::string Source(const std::filesystem::path& p) { return "Provider=Veltrano.File;Data Source=" + p.string(); }

    std::int64_t Count(const char* table) {
        Connection db(Source(file_));
        return db.Scalar(std::string("SELECT COUNT(*) FROM \"") + table + "\"").AsInt();
    }

    // Gives 0 when the body throws nothing, so an operation that wrongly succeeds fails the
    // comparison with the expected number.
    static long NumberOf(const std::function<void()>& body) {
        try {
            body();
        } catch (const Error& e) {
            return e.Number();
        }
        return 0;
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
};

TEST_F(CompanyFileToolsTest, CompactShrinksKeepsRowsAndKeepsTheOldFileAsBackup) {
    const auto before = std::filesystem::file_size(file_);
    CompactCompanyFile(file_);
    EXPECT_LT(std::filesystem::file_size(file_), before);
    EXPECT_EQ(Count("Item"), 10);
    EXPECT_TRUE(std::filesystem::exists(CompactBackupFile(file_)));
    EXPECT_FALSE(std::filesystem::exists(CompactWorkFile(file_)));
    Connection db(Source(file_));
    // An empty string means no problems were found.
    EXPECT_EQ(IntegrityProblems(db), "");
    // A second run replaces the backup instead of failing on it.
    db.Close();
    RepairCompanyFile(file_);
    EXPECT_EQ(Count("Item"), 10);
}

TEST_F(CompanyFileToolsTest, RefusalsLeaveTheFileUntouched) {
    // Taken before the refusals, to show that the stored content stays the same and not just the
    // row count.
    const std::string original = test::StoredPages(file_);
    {
        std::ofstream(CompactWorkFile(file_)) << "left over";
        EXPECT_EQ(NumberOf([&] { CompactCompanyFile(file_); }), kErrWorkFileExists);
        EXPECT_EQ(test::StoredPages(file_), original);
        // Left in place, this file would cause the same refusal again and hide the one tested
        // next.
        std::filesystem::remove(CompactWorkFile(file_));
    }
    {
        // Another program in the middle of a write holds the file.
        Connection other(Source(file_));
        other.Begin();
        other.Execute("INSERT INTO \"Item\" VALUES ('x', 'y')");
        EXPECT_EQ(NumberOf([&] { CompactCompanyFile(file_); }), kErrFileInUse);
        // Undoes the uncommitted row, so the count at the end is still 10.
        other.Rollback();
    }
    EXPECT_EQ(NumberOf([&] { CompactCompanyFile(folder_ / "missing.db"); }), kErrNotFileDatabase);
    EXPECT_FALSE(std::filesystem::exists(CompactBackupFile(file_)));
    EXPECT_EQ(Count("Item"), 10);
}

TEST_F(CompanyFileToolsTest, PurgeEmptiesWorkTablesAndAsksOnFailure) {
    {
        Connection db(Source(file_));
        // With this table gone the purge fails part way through its list.
        db.ExecuteScript("DROP TABLE \"BS_Trade\"");
    }
    struct Case {
        Answer answer;
        std::int64_t ledgerRowsAfter;  // Ledger comes after the failing table
    } cases[] = {{Answer::Ignore, 0}, {Answer::Abort, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        {
            Connection db(Source(file_));
            for (const char* table : {"BS_Main", "Ledger"}) db.Execute(std::string("INSERT INTO \"") + table + "\" VALUES (1)");
            // Brings Ledger to exactly one row in both rounds: the first starts with the fixture's
            // row and adds another, the second starts from the table the first round emptied.
            db.Execute("DELETE FROM \"Ledger\" WHERE rowid NOT IN (SELECT MIN(rowid) FROM \"Ledger\")");
        }
        std::vector<long> failures;
        PurgeWorkTables(file_, [&](long number, const std::string&) {
            failures.push_back(number);
            return c.answer;
        });
        EXPECT_EQ(failures.size(), 1u);
        // Holds for Abort too: tables emptied before the failure stay empty.
        EXPECT_EQ(Count("BS_Main"), 0);
        EXPECT_EQ(Count("Ledger"), c.ledgerRowsAfter);
    }
}

}  // namespace
}  // namespace veltrano::test
