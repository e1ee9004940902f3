// The security manager's message boxes all carry its own title, including
// those of the objects it uses (the business objects' error boxes, the user
// rules): while one of these is in scope, every message, input box and board
// goes to the previously installed prompt under kSecurityTitle.
// Read next: common/Prompt.h.
#pragma once

#include "common/Prompt.h"
#include "security/RightsRules.h"

namespace veltrano {

class SecurityPrompt final : public Prompt {
public:
    SecurityPrompt() : previous_(InstallPrompt(this)) {}
    ~SecurityPrompt() override { InstallPrompt(previous_); }
    SecurityPrompt(const SecurityPrompt&) = delete;
    SecurityPrompt& operator=(const SecurityPrompt&) = delete;

    Answer Message(const MessageRequest& request) override {
        MessageRequest titled = request;
        titled.title = kSecurityTitle;
        return Inner().Message(titled);
    }
    InputAnswer Input(const std::string& text, const std::string&, const std::string& defaultText) override {
        return Inner().Input(text, kSecurityTitle, defaultText);
    }
    InputAnswer SecretInput(const std::string& text, const std::string&) override {
        return Inner().SecretInput(text, kSecurityTitle);
    }
    std::optional<std::string> OpenFile(const FileRequest& request) override { return Inner().OpenFile(request); }
    std::optional<std::string> SaveFile(const FileRequest& request) override { return Inner().SaveFile(request); }
    void Board(const std::string&, const std::string& text) override { Inner().Board(kSecurityTitle, text); }

private:
    // The fallback prompt when none was installed before.
    Prompt& Inner() {
        if (previous_) return *previous_;
        InstallPrompt(nullptr);
        Prompt& fallback = CurrentPrompt();
        InstallPrompt(this);
        return fallback;
    }

    Prompt* previous_;
};

}  // namespace veltrano
