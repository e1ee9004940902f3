// The hourglass around long work. The pointer is pushed on construction and
// popped on destruction, so a failure that unwinds through the work never
// leaves the hourglass behind. Nests: each guard pops only its own push.
// Without a GUI application (batch tools, plain tests) it does nothing.
#pragma once

namespace veltrano {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Gives the pointer back early (before a message box, say); the destructor
    // then does nothing.
    void Release() noexcept;

private:
    bool active_ = false;
};

}  // namespace veltrano
