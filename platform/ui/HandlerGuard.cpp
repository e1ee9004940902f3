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
    MessageRequest request;
    request.text = FailureText(error);  // notes the engine's words itself
    request.title = "Error Number = " + SignedNumberText(error.Number());
    request.icon = Icon::Critical;
    CurrentPrompt().Message(request);
}

void ShowErrorNumberBox(const Error& error) {
    (void)FailureText(error);  // the engine's words are noted, never shown
    MessageRequest request;
    request.text = "Error Number = " + SignedNumberText(error.Number());
    request.icon = Icon::Critical;
    CurrentPrompt().Message(request);
}

void ReportCurrentExceptionNumber() noexcept {
    try {
        ShowErrorNumberBox(CurrentFailure());
    } catch (...) {
        // As in ReportCurrentException: the handler must still return.
    }
}

void ReportCurrentException() noexcept {
    try {
        ShowHandlerError(CurrentFailure());
    } catch (...) {
        // Showing the failure failed too (a prompt that threw, or no memory):
        // there is nobody left to tell, and the handler must still return.
    }
}

}  // namespace veltrano
