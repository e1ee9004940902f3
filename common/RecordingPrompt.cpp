/*
 * Each question is written to one shared list before its queue is looked at, so the entry exists
 * whether or not an answer was waiting. Answers then leave their queue from the front, in the
 * order they were queued. Messages, inputs and secrets have a queue each, while open and save
 * dialogs draw on the same one. A board is recorded and takes no answer.
 */
#include "common/RecordingPrompt.h"

#include <algorithm>

namespace veltrano {

std::size_t RecordingPrompt::Count(Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [kind](const Entry& e) { return e.kind == kind; }));
}

std::string RecordingPrompt::LastMessage() const {
    // Walks from the newest entry back, so inputs, file dialogs and boards recorded after the
    // message are passed over.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->kind == Kind::Message) return it->text;
    }
    return {};
}

// Drops answers still waiting as well as the record, so the answers for the next run must be
// queued after this call.
void RecordingPrompt::Clear() {
    answers_.clear();
    inputs_.clear();
    secrets_.clear();
    files_.clear();
    entries_.clear();
}

Answer RecordingPrompt::Message(const MessageRequest& request) {
    entries_.push_back({Kind::Message, request.text, request.title, request.icon, request.buttons,
                        request.defaultAnswer});
    // A queued answer is handed back as it stands, not matched against the request's buttons, so
    // the queue has to follow the order of the questions.
    if (answers_.empty()) return DefaultAnswer(request);
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

InputAnswer RecordingPrompt::Input(const std::string& text, const std::string& title,
                                   const std::string&) {
    entries_.push_back({Kind::Input, text, title, Icon::None, Buttons::OkCancel, std::nullopt});
    // The pair means cancelled with no text, which a caller can tell from a queued empty text,
    // where the flag is false.
    if (inputs_.empty()) return {true, {}};
    InputAnswer answer = inputs_.front();
    inputs_.pop_front();
    return answer;
}

InputAnswer RecordingPrompt::SecretInput(const std::string& text, const std::string& title) {
    entries_.push_back({Kind::SecretInput, text, title, Icon::None, Buttons::OkCancel, std::nullopt});
    if (secrets_.empty()) return {true, {}};
    InputAnswer answer = secrets_.front();
    secrets_.pop_front();
    return answer;
}

std::optional<std::string> RecordingPrompt::NextFile(Kind kind, const FileRequest& request) {
    entries_.push_back({kind, request.title, request.title, Icon::None, Buttons::OkCancel, std::nullopt});
    lastFileRequest_ = request;
    // An empty queue and a queued nullopt look the same to the caller: both are a cancelled
    // dialog.
    if (files_.empty()) return std::nullopt;
    auto answer = files_.front();
    files_.pop_front();
    return answer;
}

std::optional<std::string> RecordingPrompt::OpenFile(const FileRequest& request) {
    return NextFile(Kind::OpenFile, request);
}

std::optional<std::string> RecordingPrompt::SaveFile(const FileRequest& request) {
    return NextFile(Kind::SaveFile, request);
}

void RecordingPrompt::Board(const std::string& title, const std::string& text) {
    entries_.push_back({Kind::Board, text, title, Icon::None, Buttons::Ok, std::nullopt});
}

}  // namespace veltrano
