/*
 * Checks three functions that guard a form: one decides whether closing needs a question, one asks
 * it, and one runs the action behind OK. The first is a plain function of setting, mode and
 * fallback, so a table is enough. The other two talk to the user, so a RecordingPrompt is
 * installed through ScopedPrompt, answers are queued before the call, and the recorded entries are
 * read afterwards. Call order matters: an answer queued after the call would come too late.
 */
#include "common/FormMode.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/Error.h"
#include "common/RecordingPrompt.h"

namespace veltrano {
namespace {

// "N" does not ask, "U" asks in New and Modify, and "D" asks in Delete; the rows for these pass
// askOtherwise as true, so a false result shows that the setting overrules it. Any other text
// falls back to askOtherwise: "u" in Inquiry asks only because the fallback is true, while "U"
// there does not.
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
    // Declared after prompt so that it is destroyed first and never outlives the object it refers
    // to.
    ScopedPrompt scoped(prompt);
    prompt.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(ConfirmDiscardChanges("Ledger Account", FormMode::Modify, "U"));
    prompt.QueueAnswer(Answer::No);
    EXPECT_FALSE(ConfirmDiscardChanges("Ledger Account", FormMode::Modify, "U"));
    // Enter on the question gives its default, which must keep the screen.
    EXPECT_FALSE(ConfirmDiscardChanges("Ledger Account", FormMode::New, "D"));

    // One entry for each of the three calls above, including the one with no queued answer. This
    // is an ASSERT because front() on an empty list is undefined.
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 3u);
    const auto& entry = prompt.Entries().front();
    EXPECT_EQ(entry.text,
              "You may have unsaved data on the form 'Ledger Account'. "
              "Do you wish to discard unsaved data?");
    EXPECT_EQ(entry.buttons, Buttons::YesNo);
    EXPECT_EQ(entry.defaultAnswer, Answer::No);
    EXPECT_EQ(entry.icon, Icon::Question);

    // Empties the record so that the check below covers the Delete call alone. "U" does not ask in
    // Delete, so the call returns true without a prompt.
    prompt.Clear();
    EXPECT_TRUE(ConfirmDiscardChanges("Ledger Account", FormMode::Delete, "U"));
    EXPECT_TRUE(prompt.Entries().empty());
}

// Each row fixes the result, the actions run and the last message together. In Delete the reason
// is asked for first, then remove runs, then clear; a cancelled or blank reason stops before
// remove, so ran stays empty.
TEST(FormModeTest, OkRunsTheSaveOfTheModeAndADeleteOnlyWithAReason) {
    struct Case {
        const char* name;
        FormMode mode;
        const char* reason;  // nullptr: Cancel; unused outside Delete
        const char* fails;   // "", "error" (the system's), "other" or "clear"
        bool result;
        const char* ran;     // the actions, in order
        const char* message; // the last message shown, "" for none
    };
    const Case cases[] = {
        {"add", FormMode::New, "", "", true, "add", ""},
        {"modify", FormMode::Modify, "", "", true, "modify", ""},
        {"delete", FormMode::Delete, "old stock", "", true, "remove(old stock) clear", ""},
        {"cancelled", FormMode::Delete, nullptr, "", false, "", ""},
        {"blank", FormMode::Delete, "   ", "", false, "", "Please Specify Reason to Delete the Record"},
        {"inquiry", FormMode::Inquiry, "", "", false, "", ""},
        {"add fails", FormMode::New, "", "error", false, "add", "Disk full"},
        {"delete fails", FormMode::Delete, "x", "other", false, "remove(x)", "bad row"},
        // The delete committed: a screen that cannot clear is no failed delete.
        {"clearing after a delete fails", FormMode::Delete, "x", "clear", true, "remove(x) clear",
         "The document was deleted, but clearing the screen failed: Disk full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrompt prompt;
        ScopedPrompt scoped(prompt);
        // Only Delete asks for input, so only its rows queue any. A null reason queues Cancel,
        // while the blank one is queued as typed and has to be refused by OkByMode.
        if (c.mode == FormMode::Delete) {
            if (c.reason) prompt.QueueInput(c.reason);
            else prompt.QueueInputCancel();
        }
        std::string ran;
        auto step = [&](const std::string& what) {
            // Recorded before the throws, so a failing action still shows: "add fails" expects
            // "add" in ran. As step otherwise returns true, the false result of that row comes
            // from the exception, which OkByMode must turn into a message.
            ran += (ran.empty() ? "" : " ") + what;
            if (std::string(c.fails) == "error") throw Error(61, "Veltrano", "Disk full");
            if (std::string(c.fails) == "other") throw std::runtime_error("bad row");
            return true;
        };
        const OkActions actions{[&] { return step("add"); }, [&] { return step("modify"); },
                                [&](const std::string& reason) { return step("remove(" + reason + ")"); },
                                [&] {
                                    // The leading blank is fixed because clear is expected only
                                    // after remove; if it ran alone, ran would be " clear" and
                                    // match no row.
                                    ran += " clear";
                                    if (std::string(c.fails) == "clear") throw Error(61, "Veltrano", "Disk full");
                                }};
        EXPECT_EQ(OkByMode(c.mode, actions), c.result);
        EXPECT_EQ(ran, c.ran);
        // Input requests do not count as messages: the cancelled row records one and still expects
        // "".
        EXPECT_EQ(prompt.LastMessage(), c.message);
        if (c.mode == FormMode::Delete) {
            ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Input), 1u);
            // The input request must be the first entry, ahead of any message, as in the blank
            // row, where the refusal follows it.
            EXPECT_EQ(prompt.Entries().front().text,
                      "You are About to Delete Record !!!\r\n Please Give Reason For Deletion!");
        }
    }
}

}  // namespace
}  // namespace veltrano
