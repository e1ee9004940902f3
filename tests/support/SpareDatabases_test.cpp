// The keeper of ready database copies: what a test gets from it must be what
// copying the template itself would give, a database of its own under the
// asked name, and a name given back may be asked for again at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/db/Connection.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/SpareDatabases.h"

namespace veltrano::test {
namespace {

// The ctest cluster's keeper, or, in a program run by hand, one of this
// program's own beside its cluster for the test's length.
class SpareKeeperTest : public testing::Test {
protected:
    void SetUp() override {
        socket_ = SpareKeeperSocket(cluster_.SocketDir());
        std::error_code ec;
        if (std::filesystem::exists(socket_, ec)) return;
        own_ = std::make_unique<std::jthread>([this] {
            try {
                RunSpareKeeper(cluster_.SocketDir(), cluster_.Port());
            } catch (...) {
                // The claims below then fail the test.
            }
        });
        for (int waited = 0; waited < 500 && !std::filesystem::exists(socket_, ec); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    void TearDown() override {
        if (own_) StopSpareKeeper(cluster_.SocketDir());
    }

    // Claims a copy as `name`, waiting for the keeper to have one ready (it
    // makes them one at a time).
    bool Claim(DbContent content, const std::string& name) {
        for (int tries = 0; tries < 200; ++tries) {
            if (ClaimSpareDatabase(socket_, content, name)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    static long long Count(const std::string& connectionString, const std::string& sql) {
        Connection db(connectionString);
        return db.Scalar(sql).AsInt();
    }

    PgTestCluster& cluster_ = SharedPgCluster();
    std::string socket_;
    std::unique_ptr<std::jthread> own_;
};

TEST_F(SpareKeeperTest, EachClaimIsAFreshCopyOfItsTemplateUnderTheAskedName) {
    const std::string first = cluster_.UniqueName("spare");
    const std::string second = cluster_.UniqueName("spare");
    ASSERT_TRUE(Claim(DbContent::Company, first));
    ASSERT_TRUE(Claim(DbContent::Company, second));
    const std::string firstDb = cluster_.ConnectionString(first);
    const std::string secondDb = cluster_.ConnectionString(second);

    const std::string tables = "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'";
    EXPECT_GT(Count(firstDb, tables), 50);
    EXPECT_EQ(Count(firstDb, tables), Count(secondDb, tables));
    Connection(firstDb).Execute("CREATE TABLE mark_of_first (n integer)");
    EXPECT_EQ(Count(secondDb, "SELECT COUNT(*) FROM pg_class WHERE relname = 'mark_of_first'"), 0);

    // Each content gets its own template.
    const std::string system = cluster_.UniqueName("spare");
    ASSERT_TRUE(Claim(DbContent::System, system));
    const std::string hasTable = "SELECT COUNT(*) FROM pg_class WHERE lower(relname) = ";
    EXPECT_EQ(Count(cluster_.ConnectionString(system), hasTable + "'mstuser'"), 1);
    EXPECT_EQ(Count(cluster_.ConnectionString(system), hasTable + "'accountmaster'"), 0);
    EXPECT_EQ(Count(firstDb, hasTable + "'accountmaster'"), 1);

    for (const auto& name : {first, second, system}) HandOverDrop(socket_, name);
}

TEST_F(SpareKeeperTest, ANameGivenBackIsFreshWhenAskedForAgain) {
    const std::string name = cluster_.UniqueName("spare");
    ASSERT_TRUE(Claim(DbContent::Empty, name));
    {
        Connection db(cluster_.ConnectionString(name));
        db.Execute("CREATE TABLE left_behind (n integer)");
    }
    // Still connected when handed back: the drop ends the session.
    Connection open(cluster_.ConnectionString(name));
    open.Open();
    ASSERT_TRUE(HandOverDrop(socket_, name));
    ASSERT_TRUE(Claim(DbContent::Empty, name));
    EXPECT_EQ(Count(cluster_.ConnectionString(name), "SELECT COUNT(*) FROM pg_class WHERE relname = 'left_behind'"),
              0);
    HandOverDrop(socket_, name);
}

TEST_F(SpareKeeperTest, ANameInUseIsRefusedAndTheCopyKept) {
    const std::string name = cluster_.UniqueName("spare");
    ASSERT_TRUE(Claim(DbContent::Empty, name));
    EXPECT_FALSE(ClaimSpareDatabase(socket_, DbContent::Empty, name));
    // Names other than plain identifiers are refused before any statement.
    EXPECT_FALSE(ClaimSpareDatabase(socket_, DbContent::Empty, "x\"; DROP DATABASE postgres; --"));
    EXPECT_EQ(Count(cluster_.ConnectionString(), "SELECT COUNT(*) FROM pg_database WHERE datname = 'postgres'"), 1);
    HandOverDrop(socket_, name);
}

// A claim made while more drops wait than the keeper lets pile up is answered
// only once they are down to that, so a run never holds a database for each
// test it ran.
TEST_F(SpareKeeperTest, AClaimIsAnsweredOnlyOnceTheDropsHandedBackBeforeItAreFew) {
    const std::string prefix = "backlog" + std::to_string(getpid()) + "_";
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) {
        names.push_back(cluster_.UniqueName("backlog"));
        cluster_.CreateDatabase(names.back());
    }
    for (const auto& name : names) ASSERT_TRUE(HandOverDrop(socket_, name));
    const std::string claimed = cluster_.UniqueName("spare");
    const bool gotCopy = ClaimSpareDatabase(socket_, DbContent::Empty, claimed);
    EXPECT_LE(Count(cluster_.ConnectionString(),
                    "SELECT COUNT(*) FROM pg_database WHERE datname LIKE '" + prefix + "%'"),
              static_cast<long long>(kMostDropsWaiting) + kKeeperSessions);
    if (gotCopy) HandOverDrop(socket_, claimed);
}

}  // namespace
}  // namespace veltrano::test
