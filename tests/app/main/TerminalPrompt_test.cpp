// The set-up's questions in the terminal: a default taken on an empty line,
// and nothing read when standard input is no terminal, so an unattended
// set-up never waits.
#include "app/main/TerminalPrompt.h"

#include <sstream>

#include <gtest/gtest.h>

namespace veltrano::test {
namespace {

TEST(TerminalPromptTest, AQuestionShowsItsDefaultAndAnEmptyLineTakesIt) {
    std::istringstream in("\nother\n");
    std::ostringstream out;
    TerminalPrompt prompt(in, out, true);
    EXPECT_EQ(prompt.Input("Port", "t", "5432").text, "5432");
    EXPECT_EQ(out.str(), "Port [5432]: ");
    const InputAnswer typed = prompt.Input("Role", "t", "qv");
    EXPECT_FALSE(typed.cancelled);
    EXPECT_EQ(typed.text, "other");
    EXPECT_TRUE(prompt.Input("Role", "t", "qv").cancelled);  // end of input
}

TEST(TerminalPromptTest, WithoutATerminalNothingIsReadAndAPasswordIsNotGiven) {
    std::istringstream in("typed\n");
    std::ostringstream out;
    TerminalPrompt prompt(in, out, false);
    const InputAnswer answer = prompt.Input("Choose", "t", "1");
    EXPECT_FALSE(answer.cancelled);
    EXPECT_EQ(answer.text, "1");
    EXPECT_TRUE(prompt.SecretInput("Password:", "t").cancelled);
    EXPECT_EQ(out.str(), "");
    std::string left;
    std::getline(in, left);
    EXPECT_EQ(left, "typed");
}

}  // namespace
}  // namespace veltrano::test
