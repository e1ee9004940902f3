// The window's runner and the database layer's plain runner keep one
// contract: arguments arrive as given, an added variable replaces one of the
// same name in the environment, the exit code and the error output come back,
// and a program that is not there is reported as not started.
#include "backup/ProgramRunner.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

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
         {"VELTRANO_RUNNER_KEPT"}});
    for (const char* name : {"VELTRANO_RUNNER_PROBE", "VELTRANO_RUNNER_KEPT", "VELTRANO_RUNNER_KEPT_NOT"}) unsetenv(name);
    EXPECT_TRUE(done.started);
    EXPECT_EQ(done.exitCode, 3);
    EXPECT_EQ(done.errors, "a b;$x|added=value|'q'|unset|seen");

    const ToolResult missing = GetParam().run({"veltrano-no-such-program", {}, {}, {}});
    EXPECT_FALSE(missing.started);
}

INSTANTIATE_TEST_SUITE_P(Both, ProgramRunnerTest,
                         testing::Values(Runner{"Window", RunProgram}, Runner{"Plain", RunToolAndWait}),
                         [](const testing::TestParamInfo<Runner>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrano::test
