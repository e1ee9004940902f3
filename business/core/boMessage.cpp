/*
 * Builds the text of a failure box, counts the box and sends it to the installed prompt. The
 * overload for an Error only prepares the description and then calls the other ShowError, so
 * counting and display happen in one place.
 */
#include "business/core/boMessage.h"

#include "common/Error.h"
#include "common/Prompt.h"

namespace veltrano {

namespace {

constexpr std::size_t kLabelWidth = 15;

// Kept per thread, so a before-and-after comparison is not disturbed by failures shown on another
// thread.
thread_local std::uint64_t shownFailures = 0;

void AppendLine(std::string& text, std::string_view label, std::string_view value) {
    text += label;
    // A label may not exceed kLabelWidth, because the unsigned subtraction would wrap to a huge
    // count. "Source : " has 9 characters and gets 6 blanks.
    text.append(kLabelWidth - label.size(), ' ');
    text += value;
    text += "\r\n";
}

}  // namespace

std::uint64_t ShownFailureCount() noexcept { return shownFailures; }

std::string ErrorMessageText(long errNumber, std::string_view errDescription, std::string_view errSource,
                             const std::optional<std::string>& moduleName) {
    std::string text;
    AppendLine(text, "Number : ", std::to_string(errNumber));
    AppendLine(text, "Message : ", errDescription);
    AppendLine(text, "Source : ", errSource);
    if (moduleName) AppendLine(text, "Module : ", *moduleName);
    return text;
}

void boMessage::ShowError(long errNumber, const std::string& errDescription, const std::string& errSource,
                          const std::optional<std::string>& moduleName) {
    MessageRequest request;
    request.text = ErrorMessageText(errNumber, errDescription, errSource, moduleName);
    request.title = title_;
    request.icon = Icon::Critical;
    request.buttons = Buttons::Ok;
    // Counted before the prompt runs, so the failure is included even while its box is still open.
    ++shownFailures;
    CurrentPrompt().Message(request);
}

// The chain's locations stay in front, as this box has always shown them;
// the failure after them is in our words, never the engine's.
void boMessage::ShowError(const Error& failure, const std::optional<std::string>& moduleName) {
    const std::string& description = failure.Description();
    ShowError(failure.Number(), description.substr(0, ChainLocationsLength(description)) + FailureText(failure),
              failure.Source(), moduleName);
}

}  // namespace veltrano
