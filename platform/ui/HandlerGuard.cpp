#include "platform/ui/HandlerGuard.h"

#include <exception>

#include "common/Error.h"
#include "common/Prompt.h"

namespace veltrano {

std::string SignedNumberText(long number) {
    std::string text = std::to_string(number);
    return number < 0 ? text : " " + text;
}

void ShowHandlerError(const Error& error) {
    NoteEngineText(error);
    MessageRequest request;
    request.text = error.Description();
    request.title = "Error Number = " + SignedNumberText(error.Number());
    request.icon = Icon::Critical;
    CurrentPrompt().Message(request);
}

Error CurrentFailure() {
    try {
        throw;
    } catch (const Error& e) {
        return e;
    } catch (const std::exception& e) {
        return Error(kErrUnexpected, kUnexpectedSource, e.what());
    } catch (...) {
        return Error(kErrUnexpected, kUnexpectedSource, "Unexpected error");
    }
}

bool RunAfterCommit(const std::string& done, const std::string& what, const std::function<void()>& step,
                    const std::string& savedMessage) noexcept {
    try {
        step();
        return true;
    } catch (...) {
        try {
            const Error failure = CurrentFailure();
            NoteEngineText(failure);
            if (!savedMessage.empty()) ShowMessage(savedMessage, Icon::Information);
            ShowMessage(done + ", but " + what + " failed: " + failure.Description(), Icon::Exclamation);
        } catch (...) {
            // As in ReportCurrentException: nobody is left to tell.
        }
        return false;
    }
}

void ReportCurrentException() noexcept {
    try {
        try {
            throw;
        } catch (const Error& e) {
            ShowHandlerError(e);
        } catch (const std::exception& e) {
            ShowHandlerError(Error(kErrUnexpected, kUnexpectedSource, e.what()));
        } catch (...) {
            ShowHandlerError(Error(kErrUnexpected, kUnexpectedSource, "Unexpected error"));
        }
    } catch (...) {
        // Showing the failure failed too (a prompt that threw, or no memory):
        // there is nobody left to tell, and the handler must still return.
    }
}

}  // namespace veltrano
