// The error object every library raises: a number, the source that first
// failed, and a description. The data-access library wraps each failure that
// passes through one of its members in a new error numbered 5555 whose
// description puts the member's location text in front of the inner one, so the
// caller reads the path outermost first and the engine's own words last.
// Read next: Prompt.h (how business objects show such an error).
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace veltrano {

class Error : public std::exception {
public:
    Error(long number, std::string source, std::string description)
        : number_(number), source_(std::move(source)), description_(std::move(description)) {}

    long Number() const noexcept { return number_; }
    const std::string& Source() const noexcept { return source_; }
    const std::string& Description() const noexcept { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    long number_;
    std::string source_;
    std::string description_;
};

// Numbers callers test for.
inline constexpr long kDataAccessError = 5555;
inline constexpr long kErrNoCurrentRow = 3021;
inline constexpr long kErrDuplicateKey = 3022;
inline constexpr long kErrValueRequired = 3058;
inline constexpr long kErrLocked = 3202;
// A failure that was not one of ours (a std::exception from the library or the
// runtime) travels under this number, with its what() as the description.
inline constexpr long kErrUnexpected = 5;
// "Invalid procedure call or argument": a value the routine cannot take.
inline constexpr long kErrInvalidArgument = 5;
inline constexpr const char* kUnexpectedSource = "Veltrano";

// "Data Acces:" + className + ". Function: " + member + "."
std::string FunctionLocation(std::string_view className, std::string_view member);
// "Data Acces:" + className + ". Property: " + property + "."
std::string PropertyLocation(std::string_view className, std::string_view property);

// The 5555 error a member raises for `inner`: the inner source kept, the
// location text, CR LF, then the inner description. Location texts are passed
// exactly as each member spells them (some carry extra blanks).
Error ChainError(std::string_view location, const Error& inner);

// Runs `body` and lets its result through; any failure inside leaves as the
// 5555 chain for `location`. Errors of ours keep their source; any other
// exception becomes kErrUnexpected first.
template <typename Body>
auto WithLocation(std::string_view location, Body&& body) -> decltype(body()) {
    try {
        return body();
    } catch (const Error& e) {
        throw ChainError(location, e);
    } catch (const std::exception& e) {
        throw ChainError(location, Error(kErrUnexpected, kUnexpectedSource, e.what()));
    }
}

}  // namespace veltrano
