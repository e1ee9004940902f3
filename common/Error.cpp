/*
 * Builds the chained errors that carry a location line per member passed through, and later takes
 * those lines off again to get the text a person sees. Chaining prepends and stripping reads from
 * the front, so both depend on the same prefix and line end. The cause number survives the
 * wrapping and decides which words are shown, while engine text goes to standard error.
 */
#include "common/Error.h"

#include <iostream>

namespace veltrano {

namespace {
std::string Location(std::string_view className, std::string_view kind, std::string_view member) {
    std::string text = "Data Acces:";
    text.append(className).append(". ").append(kind).append(": ").append(member).append(".");
    return text;
}
}  // namespace

std::string FunctionLocation(std::string_view className, std::string_view member) {
    return Location(className, "Function", member);
}

std::string PropertyLocation(std::string_view className, std::string_view property) {
    return Location(className, "Property", property);
}

Error ChainError(std::string_view location, const Error& inner) {
    if (IsRecordInUse(inner)) return inner;
    std::string description(location);
    description.append("\r\n").append(inner.Description());
    // The number becomes 5555 but the cause is handed on, so a 3022 wrapped several times still
    // answers IsDuplicateKey.
    return Error(kDataAccessError, inner.Source(), std::move(description), inner.CauseNumber(), inner.EngineText());
}

std::optional<std::string> ConflictText(const Error& e, std::string_view duplicateText) {
    if (!IsDuplicateKey(e) && !IsRecordInUse(e)) return std::nullopt;
    NoteEngineText(e);
    return IsDuplicateKey(e) ? std::string(duplicateText) : std::string(kTextRecordInUse);
}

void NoteEngineText(const Error& e) noexcept {
    if (e.EngineText().empty()) return;
    try {
        std::cerr << e.Source() << " " << e.CauseNumber() << ": " << e.EngineText() << std::endl;
    } catch (...) {
        // Nowhere left to write it; the person has been told already.
    }
}

std::size_t ChainLocationsLength(std::string_view text) noexcept {
    std::size_t length = 0;
    // Each location is one line of its own, the failure it wraps after it.
    for (;;) {
        const std::string_view rest = text.substr(length);
        if (!rest.starts_with("Data Acces:") && !rest.starts_with("Business Object:")) break;
        const std::size_t end = rest.find('\n');
        // A location with no line end after it has nothing wrapped behind it, so it is kept as the
        // text.
        if (end == std::string_view::npos) break;
        length += end + 1;
    }
    return length;
}

std::string FailureText(const Error& e) noexcept {
    try {
        std::string_view text = e.Description();
        text.remove_prefix(ChainLocationsLength(text));
        // Without separate engine text, the description of such a failure is itself the engine's
        // wording, so it is logged and replaced; with engine text, the description is shown.
        if (e.CauseNumber() == kErrEngine && e.EngineText().empty()) {
            std::cerr << e.Source() << " " << e.CauseNumber() << ": " << text << std::endl;
            return kTextDatabaseCannotDoIt;
        }
        NoteEngineText(e);
        return std::string(text);
    } catch (...) {
        return kTextDatabaseCannotDoIt;
    }
}

Error CurrentFailure() {
    try {
        // Rethrows the exception in flight to sort it by type; with none in flight this ends the
        // program. Error must be caught before std::exception, its base, or its number and source
        // would be lost.
        throw;
    } catch (const Error& e) {
        return e;
    } catch (const std::exception& e) {
        return Error(kErrUnexpected, kUnexpectedSource, e.what());
    } catch (...) {
        return Error(kErrUnexpected, kUnexpectedSource, "Unexpected error");
    }
}

}  // namespace veltrano
