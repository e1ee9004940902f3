// No exception may leave a screen's event handler: Qt's event loop is not
// exception safe, and a failure in one click must not end the program. Every
// handler runs through RunGuarded (or is connected through Guard), which shows
// the failure in a message box and carries on.
// Read next: WaitCursor.h (the hourglass that unwinds with the failure) and
// ScreenFrame.h (which guards its own handlers).
#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

namespace veltrano {

class Error;

// A number as the screens print it in titles: one leading blank in the sign
// position when it is not negative (" 5555", "-2").
std::string SignedNumberText(long number);

// The standard error box of the screens: critical icon, the failure's text
// for a person (FailureText: no engine words, no routine names) as the text and "Error Number = " followed by the signed number as the title.
void ShowHandlerError(const Error& error);

// Shows the exception being handled. Call only inside a catch block. An error
// of ours shows as it is; any other exception travels as kErrUnexpected with
// its what(); anything else as kErrUnexpected "Unexpected error". Never throws.
void ReportCurrentException() noexcept;

// The bare box of a few handlers: critical icon, "Error Number = " and the
// signed number as the text, the program's own title, no description.
void ShowErrorNumberBox(const Error& error);
// The same for the exception being handled. Call only inside a catch block.
void ReportCurrentExceptionNumber() noexcept;

// Runs `body`; returns false when it failed (the failure has been shown).
template <typename Body>
bool RunGuarded(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// Runs `body`; a failure shows the bare number box instead.
template <typename Body>
bool RunGuardedNumberBox(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        ReportCurrentExceptionNumber();
        return false;
    }
}

// A callable for QObject::connect that runs `f` guarded. It accepts only the
// arguments `f` takes, so Qt drops the signal's extra arguments (clicked(bool)
// into a handler without parameters).
template <typename F>
class GuardedHandler {
public:
    explicit GuardedHandler(F f) : f_(std::move(f)) {}

    template <typename... Args>
        requires std::invocable<F&, Args...>
    void operator()(Args&&... args) {
        RunGuarded([&] { f_(std::forward<Args>(args)...); });
    }

private:
    F f_;
};

template <typename F>
GuardedHandler<std::decay_t<F>> Guard(F&& f) {
    return GuardedHandler<std::decay_t<F>>(std::forward<F>(f));
}

}  // namespace veltrano
