// A prompt for tests whose clerks run on threads of their own: every text
// shown is recorded under one lock, and every question takes the answer a
// person pressing Enter (or Escape, for inputs and files) would give.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Prompt.h"

namespace veltrano::test {

class SharedPrompt final : public Prompt {
public:
    Answer Message(const MessageRequest& request) override {
        Record(request.text);
        return DefaultAnswer(request);
    }
    InputAnswer Input(const std::string& text, const std::string&, const std::string&) override {
        Record(text);
        return InputAnswer{true, {}};
    }
    std::optional<std::string> OpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileRequest&) override { return std::nullopt; }
    void Board(const std::string&, const std::string& text) override { Record(text); }

    // Every text recorded that does not hold `usual` (a save's report of
    // success, say), joined by "|".
    std::string OthersThan(std::string_view usual) {
        std::lock_guard lock(mutex_);
        std::string out;
        for (const auto& t : texts_)
            if (t.find(usual) == std::string::npos) out += t + "|";
        return out;
    }

private:
    void Record(const std::string& text) {
        std::lock_guard lock(mutex_);
        texts_.push_back(text);
    }

    std::mutex mutex_;
    std::vector<std::string> texts_;
};

}  // namespace veltrano::test
