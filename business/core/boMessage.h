// The error display of the business objects: one critical message box that
// lists the number, description and source of a failure and, when given, the
// module text naming the class and member that failed. Every business object
// owns one and shows its failures through it; the box goes through the
// prompt the program installed (common/Prompt.h), so this library never
// opens a window itself.
// Read next: boObject.h (the frame that calls it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

class Error;

// The message text: "Number : ", "Message : ", "Source : " and, when
// `moduleName` is given (even empty), "Module : ", each label padded with
// blanks to 15 characters and each line ended with CR LF. A description that
// holds line breaks simply goes on over the following lines.
std::string ErrorMessageText(long errNumber, std::string_view errDescription, std::string_view errSource,
                             const std::optional<std::string>& moduleName = std::nullopt);

// How many failures this thread's business objects have shown so far. A
// caller whose nested reads show their own failures and go on (a file
// writer) compares the count before and after to learn that one failed.
std::uint64_t ShownFailureCount() noexcept;

class boMessage {
public:
    // Shows the message box (critical icon, OK only, the product title) and
    // returns when it was closed. Raises nothing of its own.
    void ShowError(long errNumber, const std::string& errDescription, const std::string& errSource,
                   const std::optional<std::string>& moduleName = std::nullopt);
    // The same for an error object.
    void ShowError(const Error& failure, const std::optional<std::string>& moduleName = std::nullopt);

    const std::string& Title() const { return title_; }

private:
    std::string title_ = "VELTRANO\u2122";
};

}  // namespace veltrano
