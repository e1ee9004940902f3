// Message boxes as the program shows them, in offscreen tests: real windows,
// each running the event loop until a key closes it, so that whatever runs
// while a box is up (a queued dialog, the focus the box takes) happens as at
// a desk. Every text is kept by the recording prompt as well; inputs and
// file dialogs are answered by it.
// Read next: tests/support/ModalSteps.h (which closes the boxes).
#pragma once

#include <optional>
#include <string>

#include "common/Prompt.h"
#include "common/RecordingPrompt.h"
#include "platform/ui/QtPrompt.h"

namespace veltrano::test {

class BoxesOnTheScreen final : public Prompt {
public:
    explicit BoxesOnTheScreen(RecordingPrompt& record) : record_(record), scoped_(*this) {}
    Answer Message(const MessageRequest& request) override {
        record_.Message(request);
        return shown_.Message(request);
    }
    InputAnswer Input(const std::string& text, const std::string& title, const std::string& defaultText) override {
        return record_.Input(text, title, defaultText);
    }
    InputAnswer SecretInput(const std::string& text, const std::string& title) override {
        return record_.SecretInput(text, title);
    }
    std::optional<std::string> OpenFile(const FileRequest& request) override { return record_.OpenFile(request); }
    std::optional<std::string> SaveFile(const FileRequest& request) override { return record_.SaveFile(request); }
    void Board(const std::string& title, const std::string& text) override { record_.Board(title, text); }

private:
    RecordingPrompt& record_;
    QtPrompt shown_;
    ScopedPrompt scoped_;
};

}  // namespace veltrano::test
