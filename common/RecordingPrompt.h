// A Prompt for tests and scripted runs: every question is recorded, and answers
// come from queues filled beforehand. A question whose queue is empty gets the
// answer a person pressing Enter (or Escape, for inputs and files) would give.
#pragma once

#include "common/Prompt.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace veltrano {

class RecordingPrompt final : public Prompt {
public:
    enum class Kind { Message, Input, SecretInput, OpenFile, SaveFile, Board };

    struct Entry {
        Kind kind;
        std::string text;   // message or input text, board text, file dialog title
        std::string title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        std::optional<Answer> defaultAnswer;
    };

    void QueueAnswer(Answer answer) { answers_.push_back(answer); }
    void QueueInput(std::string text) { inputs_.push_back(InputAnswer{false, std::move(text)}); }
    void QueueInputCancel() { inputs_.push_back(InputAnswer{true, {}}); }
    // Answers of the hidden input box, a queue of their own; the entry keeps
    // the question, never the answer.
    void QueueSecret(std::string text) { secrets_.push_back(InputAnswer{false, std::move(text)}); }
    void QueueSecretCancel() { secrets_.push_back(InputAnswer{true, {}}); }
    void QueueFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }

    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Count(Kind kind) const;
    // The last message text, or empty.
    std::string LastMessage() const;
    // What the last open or save dialog was asked with (empty before one).
    const FileRequest& LastFileRequest() const { return lastFileRequest_; }
    void Clear();

    Answer Message(const MessageRequest& request) override;
    InputAnswer Input(const std::string& text, const std::string& title,
                      const std::string& defaultText) override;
    InputAnswer SecretInput(const std::string& text, const std::string& title) override;
    std::optional<std::string> OpenFile(const FileRequest& request) override;
    std::optional<std::string> SaveFile(const FileRequest& request) override;
    void Board(const std::string& title, const std::string& text) override;

private:
    std::optional<std::string> NextFile(Kind kind, const FileRequest& request);

    std::deque<Answer> answers_;
    std::deque<InputAnswer> inputs_;
    std::deque<InputAnswer> secrets_;
    std::deque<std::optional<std::string>> files_;
    std::vector<Entry> entries_;
    FileRequest lastFileRequest_;
};

// Installs a prompt for the life of a scope and restores the previous one.
class ScopedPrompt {
public:
    explicit ScopedPrompt(Prompt& prompt) : previous_(InstallPrompt(&prompt)) {}
    ~ScopedPrompt() { InstallPrompt(previous_); }
    ScopedPrompt(const ScopedPrompt&) = delete;
    ScopedPrompt& operator=(const ScopedPrompt&) = delete;

private:
    Prompt* previous_;
};

}  // namespace veltrano
