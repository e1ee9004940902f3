// The recording prompt with hooks run as a screen asks: the moment between a
// screen's question and its save, where another desk can act. `onMessage`
// runs on every message before it is answered, `atQuestion` once at the next
// question, `beforeInput` before every input.
// Read next: common/RecordingPrompt.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "common/Prompt.h"
#include "common/RecordingPrompt.h"

namespace veltrano::test {

class HookedPrompt final : public Prompt {
public:
    explicit HookedPrompt(RecordingPrompt& inner) : inner_(inner) {}
    std::function<void(const MessageRequest&)> onMessage;
    std::function<void()> atQuestion;
    std::function<void()> beforeInput;

    Answer Message(const MessageRequest& request) override {
        if (onMessage) onMessage(request);
        if (request.icon == Icon::Question && atQuestion) std::exchange(atQuestion, nullptr)();
        return inner_.Message(request);
    }
    InputAnswer Input(const std::string& text, const std::string& title, const std::string& defaultText) override {
        if (beforeInput) beforeInput();
        return inner_.Input(text, title, defaultText);
    }
    std::optional<std::string> OpenFile(const FileRequest& request) override { return inner_.OpenFile(request); }
    std::optional<std::string> SaveFile(const FileRequest& request) override { return inner_.SaveFile(request); }
    void Board(const std::string& title, const std::string& text) override { inner_.Board(title, text); }

private:
    RecordingPrompt& inner_;
};

}  // namespace veltrano::test
