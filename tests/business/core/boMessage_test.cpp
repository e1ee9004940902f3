/*
 * Checks the exact text of the error box from two sides: one test sends an error through ShowError
 * and reads the box back from a recording prompt, the other calls ErrorMessageText directly. The
 * ScopedPrompt has to be in place before ShowError runs, because the box is then read from the
 * recorder's entries. Whole strings are compared, so label padding and every CRLF count.
 */
#include "business/core/boMessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/RecordingPrompt.h"

namespace veltrano {
namespace {

TEST(boMessage, TwoLineDescriptionIsShownByteForByte) {
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    boMessage message;
    message.ShowError(5555, "Data Acces:daFY. Function: UpdateRecodrs.\r\nNo current record.", "Veltrano.Db",
                      std::string("Business Object: boMstFY. Method: EDIT"));

    ASSERT_EQ(prompt.Entries().size(), 1u);
    const auto& box = prompt.Entries()[0];
    // The line break inside the description passes through as it is, so its second line starts
    // without a label or padding.
    EXPECT_EQ(box.text,
              "Number :       5555\r\n"
              "Message :      Data Acces:daFY. Function: UpdateRecodrs.\r\n"
              "No current record.\r\n"
              "Source :       Veltrano.Db\r\n"
              "Module :       Business Object: boMstFY. Method: EDIT\r\n");
    EXPECT_EQ(box.title, "VELTRANO\u2122");
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(box.buttons, Buttons::Ok);
}

TEST(boMessage, ModuleLineAppearsOnlyWhenGiven) {
    struct Case {
        const char* name;
        long number;
        // No value leaves the Module line out; an empty string keeps the label with nothing after
        // it.
        std::optional<std::string> module;
        std::string expected;
    };
    const Case cases[] = {
        {"absent", 3022, std::nullopt, "Number :       3022\r\nMessage :      dup\r\nSource :       db\r\n"},
        {"empty", 3022, std::string(), "Number :       3022\r\nMessage :      dup\r\nSource :       db\r\nModule :       \r\n"},
        {"negative number", -2147217900L, std::string("m"),
         "Number :       -2147217900\r\nMessage :      dup\r\nSource :       db\r\nModule :       m\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorMessageText(c.number, "dup", "db", c.module), c.expected);
    }
}

}  // namespace
}  // namespace veltrano
