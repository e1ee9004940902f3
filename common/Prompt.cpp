/*
 * Routes messages, questions and after-save reports to one process-wide prompt, or to a fallback
 * that writes to stderr when none is installed. ShowMessage and both forms of Ask fill a
 * MessageRequest and hand it to whatever CurrentPrompt returns at that moment. FinishCommittedSave
 * builds on RunAfterCommit, which turns an exception from a step into a message, so a failed step
 * cannot undo or hide a finished save.
 */
#include "common/Prompt.h"

#include <iostream>

#include "common/Error.h"

namespace veltrano {

namespace {

Answer FirstButton(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Retry;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    }
    // Reached only for a value no case names.
    return Answer::Ok;
}

class StderrPrompt final : public Prompt {
public:
    Answer Message(const MessageRequest& request) override {
        std::cerr << request.title << ": " << request.text << '\n';
        // Nobody is asked here, so a YesNoCancel request without a default is answered Yes.
        return DefaultAnswer(request);
    }
    InputAnswer Input(const std::string&, const std::string&, const std::string&) override {
        return {true, {}};
    }
    std::optional<std::string> OpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileRequest&) override { return std::nullopt; }
    void Board(const std::string& title, const std::string& text) override {
        std::cerr << title << ":\n" << text << '\n';
    }
};

StderrPrompt gFallback;
Prompt* gInstalled = nullptr;

}  // namespace

InputAnswer Prompt::SecretInput(const std::string&, const std::string&) { return {true, {}}; }

Answer DefaultAnswer(const MessageRequest& request) {
    return request.defaultAnswer.value_or(FirstButton(request.buttons));
}

Prompt& CurrentPrompt() {
    return gInstalled ? *gInstalled : static_cast<Prompt&>(gFallback);
}

// The pointer is kept but never deleted here, so the prompt must outlive its installation. Passing
// the returned pointer back restores the earlier state; null brings back the stderr fallback.
Prompt* InstallPrompt(Prompt* prompt) {
    Prompt* previous = gInstalled;
    gInstalled = prompt;
    return previous;
}

void ShowMessage(const std::string& text, Icon icon, const std::string& title) {
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    CurrentPrompt().Message(request);
}

void ShowError(const std::string& text, const std::string& title) {
    ShowMessage(text, Icon::Critical, title);
}

Answer Ask(const std::string& text, Buttons buttons, Answer defaultAnswer, const std::string& title) {
    return Ask(text, buttons, defaultAnswer, Icon::Question, title);
}

Answer Ask(const std::string& text, Buttons buttons, Answer defaultAnswer, Icon icon, const std::string& title) {
    MessageRequest request;
    request.text = text;
    request.title = title;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultAnswer = defaultAnswer;
    return CurrentPrompt().Message(request);
}

// The saved message comes before the failure, so the user learns first that the work was kept. The
// inner catch matters because an exception leaving a noexcept function ends the program.
bool RunAfterCommit(const std::string& done, const std::string& what, const std::function<void()>& step,
                    const std::string& savedMessage) noexcept {
    try {
        step();
        return true;
    } catch (...) {
        try {
            const Error failure = CurrentFailure();
            if (!savedMessage.empty()) ShowMessage(savedMessage, Icon::Information);
            ShowMessage(done + ", but " + what + " failed: " + FailureText(failure), Icon::Exclamation);
        } catch (...) {
            // Showing the failure failed too: there is nobody left to tell.
        }
        return false;
    }
}

void FinishCommittedSave(const std::string& done, const std::string& savedMessage,
                         const std::function<bool()>& print, const std::function<void()>& clear,
                         const std::string& notice) noexcept {
    const std::string told = notice + savedMessage;
    RunAfterCommit(
        done, "its printing",
        [&] {
            // A missing print function, or one returning false, shows the notice and saved message
            // together. After a successful print only the notice appears, without its trailing
            // line breaks: "Low\r\n" becomes "Low".
            if (!(print && print()))
                ShowMessage(told, Icon::Information);
            else if (!notice.empty())
                ShowMessage(notice.substr(0, notice.find_last_not_of("\r\n") + 1), Icon::Information);
        },
        told);
    // Runs even when printing threw, since RunAfterCommit reports that and returns.
    if (clear) RunAfterCommit(done, "clearing the screen for the next document", clear);
}

}  // namespace veltrano
