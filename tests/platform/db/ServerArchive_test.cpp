// What the server's tools are handed: every address part as one quoted value
// of one libpq connection string, the password only in the environment, and
// a failing tool reported with its own words and leaving no file behind.
#include "platform/db/ServerArchive.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/Error.h"
#include "platform/db/DbErrors.h"
#include "platform/db/FileDatabase.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

class ServerArchiveTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/veltrano-archive-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        address_.kind = DbKind::Server;
        address_.host = "/run/pg sock";
        address_.port = "5433";
        address_.user = "o'neil";
        address_.database = "-x db=y\\z";
        tools_.run = [this](const ToolCall& call) {
            calls_.push_back(call);
            return answer_;
        };
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    fs::path folder_;
    DatabaseAddress address_;
    ServerTools tools_;
    std::vector<ToolCall> calls_;
    ToolResult answer_{true, 0, ""};
};

TEST_F(ServerArchiveTest, AddressGoesAsOneQuotedConnectionStringAndThePasswordOnlyInTheEnvironment) {
    const std::string conninfo = "--dbname=dbname='-x db=y\\\\z' host='/run/pg sock' port='5433' user='o\\'neil'";
    const fs::path dump = folder_ / "a.dump";
    for (const std::string password : {"", "pw s3cret"}) {
        SCOPED_TRACE(password);
        tools_.password = password;
        calls_.clear();
        fs::remove(dump);
        DumpServerDatabase(tools_, address_, dump);
        RestoreServerDatabase(tools_, address_, dump);
        ASSERT_EQ(calls_.size(), 2u);
        EXPECT_EQ(calls_[0].program, "pg_dump");
        EXPECT_EQ(calls_[0].arguments,
                  (std::vector<std::string>{"--format=custom", "--no-password", "--file=" + dump.string(), conninfo}));
        EXPECT_EQ(calls_[1].program, "pg_restore");
        EXPECT_EQ(calls_[1].arguments,
                  (std::vector<std::string>{"--single-transaction", "--clean", "--if-exists", "--exit-on-error",
                                            "--no-password", conninfo, dump.string()}));
        const std::vector<std::string> environment =
            password.empty() ? std::vector<std::string>{} : std::vector<std::string>{"PGPASSWORD=" + password};
        for (const ToolCall& call : calls_) {
            EXPECT_EQ(call.environment, environment);
            for (const std::string& argument : call.arguments)
                EXPECT_TRUE(password.empty() || argument.find(password) == std::string::npos) << argument;
        }
        // The dump's file is this user's alone before the tool writes to it.
        struct stat st {};
        ASSERT_EQ(::stat(dump.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST_F(ServerArchiveTest, FailuresCarryTheToolsWordsAndLeaveNoDump) {
    const fs::path dump = folder_ / "b.dump";
    answer_ = {true, 1, "pg_dump: error: connection refused"};
    try {
        DumpServerDatabase(tools_, address_, dump);
        ADD_FAILURE() << "the dump was reported as made";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrCopyFailed);
        EXPECT_NE(e.Description().find("connection refused"), std::string::npos) << e.Description();
    }
    EXPECT_FALSE(fs::exists(dump));

    // A file already there is never written over.
    std::ofstream(dump) << "someone else's";
    answer_ = {true, 0, ""};
    try {
        DumpServerDatabase(tools_, address_, dump);
        ADD_FAILURE() << "a dump was written over an existing file";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrWorkFileExists);
    }
    EXPECT_EQ(calls_.size(), 1u) << "the tool was started over an existing file";

    // The check reads the table of contents, then the whole archive; the first failure is the answer.
    calls_.clear();
    EXPECT_EQ(ArchiveProblems(tools_, dump), "");
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[0].arguments, (std::vector<std::string>{"--list", "--file=/dev/null", dump.string()}));
    EXPECT_EQ(calls_[1].arguments, (std::vector<std::string>{"--file=/dev/null", dump.string()}));
    answer_ = {true, 1, "pg_restore: error: could not read input file"};
    EXPECT_EQ(ArchiveProblems(tools_, dump), "pg_restore: error: could not read input file");
    answer_ = {false, -1, ""};
    EXPECT_EQ(ArchiveProblems(tools_, dump), "The program 'pg_restore' could not be started.");
    EXPECT_EQ(ArchiveProblems(tools_, folder_ / "missing.dump"),
              "The file '" + (folder_ / "missing.dump").string() + "' does not exist.");
    EXPECT_THROW(RestoreServerDatabase(tools_, address_, dump), Error);
}

}  // namespace
}  // namespace veltrano
