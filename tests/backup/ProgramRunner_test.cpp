// The window's runner and the database layer's plain runner keep one
// contract: arguments arrive as given, an added variable replaces one of the
// same name in the environment, the exit code and the error output come back,
// and a program that is not there is reported as not started.
#include "backup/ProgramRunner.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseAddress.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {
namespace {

struct Runner {
    const char* name;
    ToolResult (*run)(const ToolCall&);
};

class ProgramRunnerTest : public testing::TestWithParam<Runner> {};

TEST_P(ProgramRunnerTest, PassesArgumentsAndEnvironmentAndReportsTheOutcome) {
    setenv("VELTRANO_RUNNER_PROBE", "from the process", 1);
    // A variable kept from the program, and one whose name only begins like it.
    setenv("VELTRANO_RUNNER_KEPT", "secret", 1);
    setenv("VELTRANO_RUNNER_KEPT_NOT", "seen", 1);
    const ToolResult done = GetParam().run(
        {"sh",
         {"-c",
          "printf '%s|%s|%s|%s|%s' \"$1\" \"$VELTRANO_RUNNER_PROBE\" \"$2\" \"${VELTRANO_RUNNER_KEPT-unset}\""
          " \"$VELTRANO_RUNNER_KEPT_NOT\" >&2; exit 3",
          "probe", "a b;$x", "'q'"},
         {"VELTRANO_RUNNER_PROBE=added=value"},
         {"VELTRANO_RUNNER_KEPT"},
         {}});
    for (const char* name : {"VELTRANO_RUNNER_PROBE", "VELTRANO_RUNNER_KEPT", "VELTRANO_RUNNER_KEPT_NOT"}) unsetenv(name);
    EXPECT_TRUE(done.started);
    EXPECT_EQ(done.exitCode, 3);
    EXPECT_EQ(done.errors, "a b;$x|added=value|'q'|unset|seen");

    const ToolResult missing = GetParam().run({"veltrano-no-such-program", {}, {}, {}, {}});
    EXPECT_FALSE(missing.started);
}

// A descriptor handed over is the program's, under its own number; the
// process's others (all close-on-exec) are not.
TEST_P(ProgramRunnerTest, HandsTheProgramTheDescriptorsItIsGivenAndNoOther) {
    const int given = ::memfd_create("veltrano-runner-probe", MFD_CLOEXEC);
    const int kept = ::memfd_create("veltrano-runner-kept", MFD_CLOEXEC);
    ASSERT_GE(given, 0);
    ASSERT_GE(kept, 0);
    ASSERT_EQ(::write(given, "handed", 6), 6);
    const std::string g = std::to_string(given), k = std::to_string(kept);
    const ToolResult done = GetParam().run({"sh",
                                            {"-c", "cat /dev/fd/" + g + " >&2; [ -e /dev/fd/" + k + " ] && echo ' kept' >&2; exit 0"},
                                            {},
                                            {},
                                            {given}});
    ::close(given);
    ::close(kept);
    EXPECT_EQ(done.exitCode, 0);
    EXPECT_EQ(done.errors, "handed");
}

// On a server that asks for passwords, the dump signs in with the one the
// tools are given, handed through a descriptor (nothing on disk), and is
// refused with another.
TEST_P(ProgramRunnerTest, TheServersToolsSignInWithThePasswordTheyAreHanded) {
    static PgTestCluster cluster(PgTestCluster::Statistics::Frozen, PgTestCluster::Logins::Password);
    const std::string role = cluster.UniqueName("vtrunner"), password = RandomPassword();
    {
        Connection super(cluster.ConnectionString());
        super.Open();
        // The verifier only, as set-up sends it (it holds no quote).
        const std::string verifier = super.ServerPasswordVerifier(role, password);
        super.Execute("CREATE ROLE \"" + role + "\" LOGIN PASSWORD " + ("'" + verifier + "'"));
    }
    ScopedHome home;
    DatabaseAddress address;
    address.kind = DbKind::Server;
    address.host = cluster.SocketDir();
    address.port = std::to_string(cluster.Port());
    address.database = "postgres";
    address.user = role;
    ServerTools tools;
    tools.run = GetParam().run;
    tools.password = password;
    const std::filesystem::path target = home.Folder() / "schema.dump";
    EXPECT_NO_THROW(DumpServerSchema(tools, address, target));
    EXPECT_TRUE(std::filesystem::exists(target));
    std::filesystem::remove(target);
    tools.password = RandomPassword();
    EXPECT_THROW(DumpServerSchema(tools, address, target), Error);
    for (const auto& item : std::filesystem::directory_iterator(home.Folder()))
        ADD_FAILURE() << item.path() << " was left in the configuration folder";
}

INSTANTIATE_TEST_SUITE_P(Both, ProgramRunnerTest,
                         testing::Values(Runner{"Window", RunProgram}, Runner{"Plain", RunToolAndWait}),
                         [](const testing::TestParamInfo<Runner>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrano::test
