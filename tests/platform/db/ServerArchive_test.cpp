// What the server's tools are handed: every address part as one quoted value
// of one libpq connection string, the password only in a password file of
// their own that is gone when they end, work files only in the private
// folder, and a failing tool reported with its own words and leaving no file
// behind.
#include "platform/db/ServerArchive.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/Error.h"
#include "platform/config/PrivateFile.h"
#include "platform/db/ServerSession.h"
#include "platform/db/DbErrors.h"
#include "platform/db/FileDatabase.h"
#include "tests/support/ScopedHome.h"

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
            // The password file as the tool finds it.
            for (const std::string& variable : call.environment) {
                if (variable.rfind("PGPASSFILE=", 0) != 0) continue;
                const fs::path file = variable.substr(11);
                struct stat st {};
                passwordFiles_.push_back({file, ::stat(file.c_str(), &st) == 0 ? st.st_mode & 0777 : 0,
                                          ReadWholeFile(file).value_or("")});
            }
            return answer_;
        };
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    struct PasswordFile {
        fs::path file;
        unsigned mode;
        std::string content;
    };

    test::ScopedHome home_;  // the private folder
    fs::path folder_;
    DatabaseAddress address_;
    ServerTools tools_;
    std::vector<ToolCall> calls_;
    std::vector<PasswordFile> passwordFiles_;
    ToolResult answer_{true, 0, ""};
};

TEST_F(ServerArchiveTest, AddressGoesAsOneQuotedConnectionStringAndThePasswordOnlyThroughADescriptorOfTheTools) {
    // The session pinned to the role signing in, quoted as every value is.
    std::string pinned;
    for (char c : PinnedSessionOptions("o'neil")) {
        if (c == '\'' || c == '\\') pinned += '\\';
        pinned += c;
    }
    const std::string conninfo =
        "--dbname=dbname='-x db=y\\\\z' host='/run/pg sock' port='5433' user='o\\'neil' options='" + pinned + "'";
    const fs::path dump = folder_ / "a.dump";
    for (const std::string password : {"", "pw:s3cret"}) {
        SCOPED_TRACE(password);
        tools_.password = password;
        calls_.clear();
        passwordFiles_.clear();
        fs::remove(dump);
        DumpServerDatabase(tools_, address_, dump);
        RestoreServerDatabase(tools_, address_, dump);
        ASSERT_EQ(calls_.size(), 2u);
        EXPECT_EQ(calls_[0].program, "pg_dump");
        EXPECT_EQ(calls_[0].arguments,
                  (std::vector<std::string>{"-B", "--format=custom", "--no-password", "--file=" + dump.string(),
                                            conninfo}));
        EXPECT_EQ(calls_[1].program, "pg_restore");
        EXPECT_EQ(calls_[1].arguments,
                  (std::vector<std::string>{"--single-transaction", "--clean", "--if-exists", "--exit-on-error",
                                            "--no-password", conninfo, dump.string()}));
        // A password goes to each tool through a descriptor of its own (a
        // memory file, named to it as /dev/fd/N), owner-only, escaped as
        // libpq reads it, closed once the tool ended; no folder holds it. Our
        // own PGPASSWORD, which libpq would read first, is kept from them.
        ASSERT_EQ(passwordFiles_.size(), password.empty() ? 0u : 2u);
        for (std::size_t k = 0; k < calls_.size(); ++k) {
            const ToolCall& call = calls_[k];
            if (password.empty()) {
                EXPECT_TRUE(call.environment.empty());
                EXPECT_TRUE(call.unset.empty());
                continue;
            }
            ASSERT_EQ(call.inherited.size(), 1u);
            EXPECT_EQ(call.environment,
                      std::vector<std::string>{"PGPASSFILE=/dev/fd/" + std::to_string(call.inherited[0])});
            EXPECT_EQ(call.unset, std::vector<std::string>{"PGPASSWORD"});
            EXPECT_EQ(passwordFiles_[k].mode, 0600u);
            EXPECT_EQ(passwordFiles_[k].content, "*:*:*:*:pw\\:s3cret\n");
            EXPECT_EQ(::fcntl(call.inherited[0], F_GETFD), -1) << "the descriptor is closed";
            for (const std::string& argument : call.arguments)
                EXPECT_EQ(argument.find(password), std::string::npos) << argument;
        }
        EXPECT_TRUE(fs::is_empty(home_.Folder())) << "the private folder holds nothing of it";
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

    // A failed tool's password file goes as well.
    tools_.password = "pw";
    answer_ = {true, 1, "pg_dump: error: connection refused"};
    EXPECT_THROW(DumpServerDatabase(tools_, address_, folder_ / "c.dump"), Error);
    ASSERT_EQ(passwordFiles_.size(), 1u);
    EXPECT_FALSE(fs::exists(passwordFiles_[0].file));
}

// What the restore tool lists about an archive is written to a file of the
// private folder under a name of its own for each reading, never to a name
// of the shared temporary folder, and the file is gone afterwards.
TEST_F(ServerArchiveTest, TheToolsListingGoesThroughAPrivateFileOfItsOwn) {
    std::vector<fs::path> listings;
    tools_.run = [&](const ToolCall& call) {
        for (const std::string& argument : call.arguments) {
            if (argument.rfind("--file=", 0) != 0) continue;
            listings.emplace_back(argument.substr(7));
            struct stat st {};
            EXPECT_EQ(::lstat(listings.back().c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            std::ofstream(listings.back()) << (listings.size() == 1 ? ";     dbname: books\n"
                                                                    : "COMMENT ON DATABASE books IS 'mark';\n");
        }
        return ToolResult{true, 0, ""};
    };
    const ArchiveOrigin origin = ReadArchiveOrigin(tools_, folder_ / "any.dump");
    EXPECT_EQ(origin.database, "books");
    EXPECT_EQ(origin.mark, "mark");
    ASSERT_EQ(listings.size(), 2u);
    EXPECT_NE(listings[0], listings[1]);
    for (const fs::path& listing : listings) {
        EXPECT_EQ(listing.parent_path(), home_.Folder());
        EXPECT_FALSE(fs::exists(listing));
    }
}

// The restore tool's text of an archive's data is read, never run: the rows
// of the tables of "public" and where its sequences stood, each field with
// its escapes undone; large objects are passed over, and any other
// statement there refuses the archive.
TEST_F(ServerArchiveTest, AnArchivesDataIsReadAsRowsAndSequencesAndNothingElse) {
    std::string script;
    tools_.run = [&](const ToolCall& call) {
        for (const std::string& argument : call.arguments)
            if (argument.rfind("--file=", 0) == 0) std::ofstream(argument.substr(7)) << script;
        return ToolResult{true, 0, ""};
    };
    const std::string head = "--\n-- PostgreSQL database dump\n--\n\\restrict k3Y\nSET statement_timeout = 0;\n"
                             "SELECT pg_catalog.set_config('search_path', '', false);\n\n";
    script = head +
             "COPY public.\"JournalHeader\" (\"VoucherNo\", \"Year\", \"Other \"\"Name\", plain_col) FROM stdin;\n"
             "JV1\t2007\t\\N\ta\\tb\\\\c\\nd\\101\\x42\n"
             "JV2\t2008\t\t\n"
             "\\.\n\n"
             "SELECT pg_catalog.setval('public.\"EventLog_EventId_seq\"', 42, true);\n"
             "SELECT pg_catalog.setval('public.\"it''s\"', -3, false);\n"
             "SELECT pg_catalog.setval('public.top', 9223372036854775807, true);\n"
             // A desk's large object, as an earlier build's backup carried
             // it: passed over, nothing of it restored.
             "SELECT pg_catalog.lo_create('16401');\nALTER LARGE OBJECT 16401 OWNER TO desk;\n"
             "BEGIN;\nSELECT pg_catalog.lo_open('16401', 131072);\nSELECT pg_catalog.lowrite(0, '\\x68');\n"
             "SELECT pg_catalog.lo_close(0);\nCOMMIT;\n";
    const ArchiveData data = ReadArchiveData(tools_, folder_ / "any.dump");
    ASSERT_EQ(data.tables.size(), 1u);
    EXPECT_EQ(data.tables[0].table, "JournalHeader");
    EXPECT_EQ(data.tables[0].columns, (std::vector<std::string>{"VoucherNo", "Year", "Other \"Name", "plain_col"}));
    ASSERT_EQ(data.tables[0].rows.size(), 2u);
    const auto first = CopyFields(data.tables[0].rows[0]);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].value_or("?"), "JV1");
    EXPECT_FALSE(first[2].has_value()) << "\\N is Null";
    EXPECT_EQ(first[3].value_or("?"), "a\tb\\c\ndAB");
    const auto second = CopyFields(data.tables[0].rows[1]);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[2].value_or("?"), "") << "an empty text is no Null";
    ASSERT_EQ(data.sequences.size(), 3u);
    EXPECT_EQ(data.sequences[0].sequence, "EventLog_EventId_seq");
    EXPECT_EQ(data.sequences[0].value, 42);
    EXPECT_TRUE(data.sequences[0].called);
    EXPECT_EQ(data.sequences[1].sequence, "it's");
    EXPECT_EQ(data.sequences[1].value, -3);
    EXPECT_FALSE(data.sequences[1].called);
    EXPECT_EQ(data.sequences[2].value, 9223372036854775807LL) << "the largest a sequence holds";

    for (const char* other : {
             "COPY evil.\"JournalHeader\" (\"VoucherNo\") FROM stdin;\nJV1\n\\.\n",
             "COPY public.\"JournalHeader\" (\"VoucherNo\") FROM stdin;\nJV1\n",
             "SELECT pg_catalog.setval('evil.s', 1, true);\n",
             "SELECT pg_catalog.setval('public.s', 1, true); DROP TABLE x;\n",
             "CREATE FUNCTION public.f() RETURNS int LANGUAGE sql AS 'SELECT 1';\n",
         }) {
        SCOPED_TRACE(other);
        script = head + other;
        EXPECT_THROW(ReadArchiveData(tools_, folder_ / "any.dump"), Error);
    }
}

// The data is read a line at a time: a field of 200 MB is refused once the
// row passes the limit, and the reading holds a small part of it. The peak
// memory is that of a child process doing the reading (with the stand-in
// restore tool it starts), as the system counts it.
TEST_F(ServerArchiveTest, AHugeFieldIsRefusedWithMemoryFarBelowItsSize) {
    const fs::path tool = folder_ / "fake-restore";
    std::ofstream(tool) << "#!/bin/sh\n"
                           "for a; do case \"$a\" in --file=*) out=\"${a#--file=}\";; esac; done\n"
                           "{ printf 'COPY public.\"JournalHeader\" (\"VoucherNo\", \"Narration\") FROM stdin;\\n';"
                           " printf 'JV1\\t'; head -c 209715200 /dev/zero | tr '\\0' x; printf '\\n\\\\.\\n'; }"
                           " > \"$out\"\n";
    fs::permissions(tool, fs::perms::owner_all);
    ServerTools tools;
    tools.restoreProgram = tool.string();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 3;
        try {
            StreamArchiveData(tools, folder_ / "any.dump", {});
            code = 1;
        } catch (const Error& e) {
            code = e.Number() == kErrFileDamaged &&
                           e.Description().find("holds a row of the table public.JournalHeader longer than 16 MB") !=
                               std::string::npos
                       ? 0
                       : 2;
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    struct rusage usage {};
    ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: read whole, 2: refused for another reason";
    EXPECT_LT(usage.ru_maxrss, 100L * 1024) << "peak resident size in kB, for a field of 200 MB";

}

// The real start of a tool: a stand-in dump program that writes down the
// environment it got, with the mode and line of the password file named to
// it (the descriptor it inherited), finds no PGPASSWORD even when ours has
// one; no folder ever holds the password, whether it succeeded or failed.
TEST_F(ServerArchiveTest, AStartedToolGetsItsPasswordThroughAnInheritedDescriptorAndNoPasswordVariable) {
    const fs::path tool = folder_ / "fake-dump";
    const fs::path seen = folder_ / "seen.txt";
    std::ofstream(tool) << "#!/bin/sh\n"
                           "{ env; echo \"mode=$(stat -L -c %a \"$PGPASSFILE\")\"; echo \"line=$(cat \"$PGPASSFILE\")\"; }"
                           " > \"$FAKE_SEEN\"\n"
                           "exit \"$FAKE_EXIT\"\n";
    fs::permissions(tool, fs::perms::owner_all);
    struct Variables {
        Variables(const fs::path& seen) {
            ::setenv("PGPASSWORD", "ours", 1);
            ::setenv("FAKE_SEEN", seen.c_str(), 1);
        }
        ~Variables() {
            for (const char* name : {"PGPASSWORD", "FAKE_SEEN", "FAKE_EXIT"}) ::unsetenv(name);
        }
    } variables(seen);
    ServerTools tools;
    tools.dumpProgram = tool.string();
    tools.password = "pw s3cret";
    for (const char* exit : {"0", "1"}) {
        SCOPED_TRACE(exit);
        ::setenv("FAKE_EXIT", exit, 1);
        const fs::path dump = folder_ / (std::string("d") + exit + ".dump");
        if (std::string(exit) == "0")
            DumpServerDatabase(tools, address_, dump);
        else
            EXPECT_THROW(DumpServerDatabase(tools, address_, dump), Error);
        const std::string text = ReadWholeFile(seen).value_or("");
        EXPECT_EQ(text.find("PGPASSWORD"), std::string::npos) << text;
        EXPECT_EQ(text.substr(0, text.find("\nmode=")).find("s3cret"), std::string::npos) << text;
        EXPECT_NE(text.find("\nmode=600\nline=*:*:*:*:pw s3cret\n"), std::string::npos) << text;
        const std::size_t at = text.find("PGPASSFILE=");
        ASSERT_NE(at, std::string::npos) << text;
        const fs::path file = text.substr(at + 11, text.find('\n', at) - at - 11);
        EXPECT_EQ(file.parent_path(), "/dev/fd");
        EXPECT_TRUE(fs::is_empty(home_.Folder())) << "the private folder holds nothing of it";
    }
}

}  // namespace
}  // namespace veltrano
