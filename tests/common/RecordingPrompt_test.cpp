#include "common/RecordingPrompt.h"

#include <gtest/gtest.h>

namespace veltrano {
namespace {

TEST(RecordingPrompt, QueuedAnswersThenDefaultsAndEverythingRecorded) {
    RecordingPrompt prompt;
    ScopedPrompt scope(prompt);
    prompt.QueueAnswer(Answer::No);

    EXPECT_EQ(Ask("Discard?", Buttons::YesNo, Answer::No), Answer::No);
    // Queue empty: Enter gives the default button.
    EXPECT_EQ(Ask("Discard?", Buttons::YesNoCancel, Answer::Cancel), Answer::Cancel);
    ShowError("It failed");

    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 3u);
    EXPECT_EQ(prompt.Entries()[2].icon, Icon::Critical);
    EXPECT_EQ(prompt.Entries()[2].title, kProductTitle);
    EXPECT_EQ(prompt.LastMessage(), "It failed");
}

TEST(RecordingPrompt, InputTellsCancelFromEmpty) {
    RecordingPrompt prompt;
    prompt.QueueInput("");
    prompt.QueueInputCancel();
    auto empty = prompt.Input("Reason", "Delete", "");
    auto cancelled = prompt.Input("Reason", "Delete", "");
    auto unqueued = prompt.Input("Reason", "Delete", "");
    EXPECT_FALSE(empty.cancelled);
    EXPECT_EQ(empty.text, "");
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(unqueued.cancelled);
}

TEST(RecordingPrompt, ASecretHasItsOwnQueueAndIsNeverRecorded) {
    RecordingPrompt prompt;
    prompt.QueueInput("plain");
    prompt.QueueSecret("hidden");
    prompt.QueueSecretCancel();
    const InputAnswer secret = prompt.SecretInput("Password of qv", "Wizard");
    EXPECT_FALSE(secret.cancelled);
    EXPECT_EQ(secret.text, "hidden");
    EXPECT_TRUE(prompt.SecretInput("Again", "Wizard").cancelled);
    EXPECT_TRUE(prompt.SecretInput("Unqueued", "Wizard").cancelled);
    EXPECT_EQ(prompt.Input("Reason", "", "").text, "plain");
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 3u);
    EXPECT_EQ(prompt.Entries()[0].text, "Password of qv");
    for (const auto& entry : prompt.Entries()) EXPECT_EQ(entry.text.find("hidden"), std::string::npos);

    // A prompt that cannot hide what is typed answers Cancel.
    Prompt* before = InstallPrompt(nullptr);
    EXPECT_TRUE(CurrentPrompt().SecretInput("Password", "").cancelled);
    InstallPrompt(before);
}

TEST(RecordingPrompt, ScopedPromptRestoresThePreviousOne) {
    RecordingPrompt outer, inner;
    ScopedPrompt a(outer);
    {
        ScopedPrompt b(inner);
        ShowMessage("inner");
    }
    ShowMessage("outer");
    EXPECT_EQ(inner.LastMessage(), "inner");
    EXPECT_EQ(outer.LastMessage(), "outer");
}

}  // namespace
}  // namespace veltrano
