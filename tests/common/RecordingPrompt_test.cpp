/*
 * Drives dialogs without a user: answers are queued beforehand, the code under test asks its
 * questions, and the recorded entries are read back. ScopedPrompt makes a RecordingPrompt the
 * current one, which is how Ask, ShowError, ShowMessage and FinishCommittedSave reach it; the
 * input tests call the prompt directly. Because the current prompt is shared by the whole program,
 * each test has to put the previous one back.
 */
#include "common/RecordingPrompt.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Error.h"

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

    // Questions and errors both count as messages. The check is fatal because the lines below
    // index the third entry.
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 3u);
    EXPECT_EQ(prompt.Entries()[2].icon, Icon::Critical);
    EXPECT_EQ(prompt.Entries()[2].title, kProductTitle);
    EXPECT_EQ(prompt.LastMessage(), "It failed");
}

// Callers must look at cancelled, not at the text: a queued empty string is an answer, while a
// cancel, or a queue that has run out, is not.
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
    // The plain answer queued first is still waiting, so the secret requests did not draw on it.
    EXPECT_EQ(prompt.Input("Reason", "", "").text, "plain");
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::SecretInput), 3u);
    EXPECT_EQ(prompt.Entries()[0].text, "Password of qv");
    // The question is recorded but the typed answer is not, whichever entry it might have slipped
    // into.
    for (const auto& entry : prompt.Entries()) EXPECT_EQ(entry.text.find("hidden"), std::string::npos);

    // A prompt that cannot hide what is typed answers Cancel.
    Prompt* before = InstallPrompt(nullptr);
    // With nullptr installed, CurrentPrompt still gives a usable prompt, and it answers a secret
    // request with Cancel.
    EXPECT_TRUE(CurrentPrompt().SecretInput("Password", "").cancelled);
    // Without this the tests that run later in the same program would start with no prompt
    // installed.
    InstallPrompt(before);
}

TEST(RecordingPrompt, ScopedPromptRestoresThePreviousOne) {
    RecordingPrompt outer, inner;
    // Declared after the prompts, so it is destroyed first and the current prompt never refers to
    // a dead object.
    ScopedPrompt a(outer);
    {
        ScopedPrompt b(inner);
        ShowMessage("inner");
    }
    ShowMessage("outer");
    EXPECT_EQ(inner.LastMessage(), "inner");
    EXPECT_EQ(outer.LastMessage(), "outer");
}

// The end of a committed save: the print stands for the saved message, a
// failing step is told after the saved message, and the clearing runs
// whatever became of the print.
TEST(RecordingPrompt, ACommittedSaveEndsWithItsMessageAndTellsWhatFailedAfterIt) {
    const std::string saved = "Order # 7 successfully created";
    const std::string done = "Order # 7 was saved";
    struct Case {
        const char* name;
        // An empty function means there is nothing to print. Returning true suppresses the saved
        // message; returning false, or throwing, leaves it to be shown.
        std::function<bool()> print;
        bool clearFails;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"printed", [] { return true; }, false, {}},
        {"no print", nullptr, false, {saved}},
        {"print not chosen", [] { return false; }, false, {saved}},
        {"print fails", [] () -> bool { throw Error(5555, "Report", "No printer."); }, false,
         {saved, done + ", but its printing failed: No printer."}},
        {"print fails outside our errors", [] () -> bool { throw std::runtime_error("bad page"); }, false,
         {saved, done + ", but its printing failed: bad page"}},
        {"clearing fails", nullptr, true,
         {saved, done + ", but clearing the screen for the next document failed: Locked."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrompt prompt;
        ScopedPrompt scope(prompt);
        bool cleared = false;
        // Exceptions from either callback must end up as messages; one that escaped would fail the
        // test.
        FinishCommittedSave(done, saved, c.print, [&] {
            cleared = true;
            if (c.clearFails) throw Error(3202, "Veltrano", "Locked.");
        });
        std::vector<std::string> messages;
        for (const auto& e : prompt.Entries()) messages.push_back(e.text);
        // Whole lists are compared, so the order counts and an extra message fails too; after a
        // successful print the list must be empty.
        EXPECT_EQ(messages, c.messages);
        EXPECT_TRUE(cleared);
    }
}

}  // namespace
}  // namespace veltrano
