#include "common/FormMode.h"

#include <gtest/gtest.h>

#include "common/RecordingPrompt.h"

namespace veltrano {
namespace {

TEST(FormModeTest, CloseQuestionFollowsSettingAndMode) {
    struct Case {
        const char* setting;
        FormMode mode;
        bool askOtherwise;
        bool asks;
    };
    const Case cases[] = {
        {"N", FormMode::New, true, false},
        {"N", FormMode::Modify, true, false},
        {"U", FormMode::New, true, true},
        {"U", FormMode::Modify, true, true},
        {"U", FormMode::Delete, true, false},
        {"U", FormMode::Inquiry, true, false},
        {"D", FormMode::Delete, true, true},
        {"D", FormMode::Inquiry, true, false},
        {"", FormMode::Inquiry, true, true},
        {"", FormMode::Modify, false, false},
        {"u", FormMode::Inquiry, true, true},  // settings compare exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("setting '") + c.setting + "' mode " +
                     std::to_string(static_cast<int>(c.mode)));
        EXPECT_EQ(ShouldAskBeforeClose(c.setting, c.mode, c.askOtherwise), c.asks);
    }
}

TEST(FormModeTest, ConfirmAsksNoByDefaultAndOnlyYesCloses) {
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    prompt.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(ConfirmDiscardChanges("Ledger Account", FormMode::Modify, "U"));
    prompt.QueueAnswer(Answer::No);
    EXPECT_FALSE(ConfirmDiscardChanges("Ledger Account", FormMode::Modify, "U"));
    // Enter on the question gives its default, which must keep the screen.
    EXPECT_FALSE(ConfirmDiscardChanges("Ledger Account", FormMode::New, "D"));

    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 3u);
    const auto& entry = prompt.Entries().front();
    EXPECT_EQ(entry.text,
              "You may have unsaved data on the form 'Ledger Account'. "
              "Do you wish to discard unsaved data?");
    EXPECT_EQ(entry.buttons, Buttons::YesNo);
    EXPECT_EQ(entry.defaultAnswer, Answer::No);
    EXPECT_EQ(entry.icon, Icon::Question);

    prompt.Clear();
    EXPECT_TRUE(ConfirmDiscardChanges("Ledger Account", FormMode::Delete, "U"));
    EXPECT_TRUE(prompt.Entries().empty());
}

}  // namespace
}  // namespace veltrano
