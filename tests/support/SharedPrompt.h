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
    // A text shown and the title of its window.
    struct Entry {
        std::string text;
        std::string title;
    };

    Answer Message(const MessageRequest& request) override {
        Record(request.text, request.title);
        return DefaultAnswer(request);
    }
    InputAnswer Input(const std::string& text, const std::string& title, const std::string&) override {
        Record(text, title);
        return InputAnswer{true, {}};
    }
    std::optional<std::string> OpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileRequest&) override { return std::nullopt; }
    void Board(const std::string& title, const std::string& text) override { Record(text, title); }

    // Every text recorded that does not hold `usual` (a save's report of
    // success, say), joined by "|".
    std::string OthersThan(std::string_view usual) {
        std::lock_guard lock(mutex_);
        std::string out;
        for (const auto& e : entries_)
            if (e.text.find(usual) == std::string::npos) out += e.text + "|";
        return out;
    }

    // Everything shown so far, in order.
    std::vector<Entry> Entries() {
        std::lock_guard lock(mutex_);
        return entries_;
    }

private:
    void Record(const std::string& text, const std::string& title) {
        std::lock_guard lock(mutex_);
        entries_.push_back({text, title});
    }

    std::mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace veltrano::test
