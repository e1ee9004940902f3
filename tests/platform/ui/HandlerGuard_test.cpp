/*
 * Checks that a handler's exception ends in a message box and goes no further. RunGuarded runs a
 * body at once and returns false after a failure, while Guard wraps a handler for connecting to a
 * signal. ScopedPrompt puts a RecordingPrompt in place of the real one, so the tests can read what
 * would have been shown.
 */
#include "platform/ui/HandlerGuard.h"

#include <stdexcept>

#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/Error.h"
#include "common/RecordingPrompt.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {
namespace {

TEST(HandlerGuardTest, EveryKindOfFailureIsShownNotThrown) {
    struct Case {
        const char* name;
        void (*body)();
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"our error", [] { throw Error(kErrDuplicateKey, "daParty", "duplicate"); },
         "Error Number =  3022", "duplicate"},
        {"negative number", [] { throw Error(-2, "x", "odd"); }, "Error Number = -2", "odd"},
        {"std exception", [] { throw std::out_of_range("index 7"); }, "Error Number =  5",
         "index 7"},
        {"anything else", [] { throw 42; }, "Error Number =  5", "Unexpected error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrompt prompt;
        ScopedPrompt scoped(prompt);
        EXPECT_FALSE(RunGuarded(c.body));
        // Stops the test here if nothing was recorded, because the lines below read entry 0.
        ASSERT_EQ(prompt.Entries().size(), 1u);
        EXPECT_EQ(prompt.Entries()[0].title, c.title);
        EXPECT_EQ(prompt.Entries()[0].text, c.text);
        EXPECT_EQ(prompt.Entries()[0].icon, Icon::Critical);
    }
}

TEST(HandlerGuardTest, GuardDropsSignalArgumentsTheHandlerDoesNotTake) {
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    QPushButton button;
    int clicks = 0;
    // Starts as true because a button that is not checkable sends false; only a handler that ran
    // and got the argument can change it.
    bool checkedSeen = true;
    QObject::connect(&button, &QPushButton::clicked, Guard([&] { ++clicks; }));
    QObject::connect(&button, &QPushButton::clicked, Guard([&](bool checked) { checkedSeen = checked; }));
    QObject::connect(&button, &QPushButton::clicked,
                     Guard([] { throw Error(kErrLocked, "x", "Record locked"); }));
    button.click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(checkedSeen);
    EXPECT_EQ(prompt.LastMessage(), "Record locked");
}

TEST(HandlerGuardTest, HourglassUnwindsWithFailure) {
    RecordingPrompt prompt;
    ScopedPrompt scoped(prompt);
    RunGuarded([] {
        WaitCursor outer;
        WaitCursor inner;
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        // Override cursors form a stack. Two are set, Release() takes off one, and the hourglass
        // stays until the exception destroys outer, which leaves none.
        inner.Release();
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        throw std::runtime_error("save failed");
    });
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(prompt.LastMessage(), "save failed");
}

}  // namespace
}  // namespace veltrano
