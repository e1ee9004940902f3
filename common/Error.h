// The error object every library raises: a number, the source that first
// failed, and a description. The data-access library wraps each failure that
// passes through one of its members in a new error numbered 5555 whose
// description puts the member's location text in front of the inner one, so the
// caller reads the path outermost first and the failure that started it last.
// The chain keeps that first failure's number (CauseNumber), so a save can
// still tell a clash of a unique key (3022) from any other failure and show
// its own words for it.
//
// The engine's own words never reach a message box: the database layer gives
// the failures it maps (duplicate key, value required, related record,
// validation rule, locked) a text of ours and keeps the engine's text apart
// (EngineText) for support, written to standard error when the failure is
// shown (NoteEngineText).
// Read next: Prompt.h (how business objects show such an error).
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace veltrano {

class Error : public std::exception {
public:
    Error(long number, std::string source, std::string description)
        : number_(number), cause_(number), source_(std::move(source)), description_(std::move(description)) {}
    // A failure whose description is one of our texts standing in for
    // `engineText`, or a chain that keeps the number and engine text of the
    // failure it wraps.
    Error(long number, std::string source, std::string description, long causeNumber, std::string engineText)
        : number_(number),
          cause_(causeNumber),
          source_(std::move(source)),
          description_(std::move(description)),
          engineText_(std::move(engineText)) {}

    long Number() const noexcept { return number_; }
    // The number of the failure at the root of a 5555 chain; Number() for a
    // failure that wraps none.
    long CauseNumber() const noexcept { return cause_; }
    const std::string& Source() const noexcept { return source_; }
    const std::string& Description() const noexcept { return description_; }
    // The engine's own message for a failure the database layer mapped; empty
    // for every other failure. For support only, never for a message box.
    const std::string& EngineText() const noexcept { return engineText_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    long number_;
    long cause_;
    std::string source_;
    std::string description_;
    std::string engineText_;
};

// Numbers callers test for.
inline constexpr long kDataAccessError = 5555;
inline constexpr long kErrNoCurrentRow = 3021;
inline constexpr long kErrDuplicateKey = 3022;
inline constexpr long kErrValueRequired = 3058;
inline constexpr long kErrLocked = 3202;
// A failure that was not one of ours (a std::exception from the library or the
// runtime) travels under this number, with its what() as the description.
// Each number here means one thing, so a caller that tests for one never
// mistakes another failure for it; our own failures have numbers of their
// own below, and none of them is raised as this one.
inline constexpr long kErrUnexpected = 5;
// The document a change or delete was to save is no longer stored (another
// user deleted it after it was displayed): nothing was written.
inline constexpr long kErrDocumentNotPresent = 5001;
// "Invalid procedure call or argument": a value the routine cannot take (a
// text that is no date or number where one is required, a name or code it
// does not allow).
inline constexpr long kErrInvalidArgument = 5002;
// A fault of the program itself: a routine used in a way it does not allow
// (a write outside the transaction it requires, a grid formula it cannot
// read, a control, column, kind or menu item the code does not have, a key
// that matched more than one row). No user can mend it; it is reported and
// nothing of the step is kept.
inline constexpr long kErrProgramFault = 5003;
// A step of ours that cannot go on as the books, the files or the register
// stand (a file that cannot be written or renamed, a record the step needs
// that is not there, a check of its result that failed); the description
// names what and, where it can, what to do. Nothing of the step is kept.
inline constexpr long kErrCannotProceed = 5004;
inline constexpr const char* kUnexpectedSource = "Veltrano";
// "Overflow": a value that does not fit where it goes (a number out of its
// type's range, a series with no value left after its last one, a member a
// save would number past 999 of its kind, a document past its lines).
inline constexpr long kErrOverflow = 6;
// "Type mismatch": a value that cannot be read as the kind asked for (a
// field as another type, a stored serial the series did not make, whose
// successor cannot be known without risking an id already in use).
inline constexpr long kErrTypeMismatch = 13;
// A step the person chose not to take: every handler passes it over without
// a message.
inline constexpr long kErrPassedOver = 20;
// "Path/File access error": a file or folder that cannot be read, written,
// made or used as the folder it must be.
inline constexpr long kErrFileAccess = 75;
// "Object variable or With block variable not set": an object used before
// it was given what it works on (a writer or a business object without its
// holder).
inline constexpr long kErrObjectNotSet = 91;

// Our texts for the engine failures the database layer maps, in place of the
// engine's own words (the others: platform/db/DbErrors.h).
inline constexpr const char* kTextKeyInUse =
    "Another record already has this number or code, so the record was not saved.";
inline constexpr const char* kTextValueRequired = "A value that must be given is empty, so the record was not saved.";
// A lock, a deadlock or a conflicting concurrent update: another user holds
// what the statement needed. Nothing was written; the same action can simply
// be repeated.
inline constexpr const char* kTextRecordInUse = "This record is being used by another user. Try again.";

// Whether the failure, chained or not, began as a clash of a unique key.
inline bool IsDuplicateKey(const Error& e) noexcept { return e.CauseNumber() == kErrDuplicateKey; }
// Whether it began as a lock another user held (or a deadlock).
inline bool IsRecordInUse(const Error& e) noexcept { return e.CauseNumber() == kErrLocked; }

// What a save shows when another user's row stood in its way: `duplicateText`
// (the document's own words) for a clash of a unique key, kTextRecordInUse for
// a lock; nothing for any other failure. Notes the engine's text for support
// when it answers.
std::optional<std::string> ConflictText(const Error& e, std::string_view duplicateText);

// The number the database layer gives a statement the engine could not run
// for a reason it has no text of ours for (a table or field missing, a schema
// that is not the program's): the engine's words are the description then.
inline constexpr long kErrEngine = 3146;
// What a person is told for such a failure.
inline constexpr const char* kTextDatabaseCannotDoIt =
    "The database could not carry out this step: a table or field the program needs is missing or cannot be "
    "used. Restore the database from its last backup, or ask whoever looks after it.";

// What a person is shown for `e`: its description without the locations a
// data-access or business chain puts in front ("Data Acces:...",
// "Business Object:..."), so no routine's name reaches a message box; for a
// failure that began as the engine's own words (kErrEngine),
// kTextDatabaseCannotDoIt, those words written to standard error for
// support. Never throws.
std::string FailureText(const Error& e) noexcept;
// How much of `text` those locations take, from its start.
std::size_t ChainLocationsLength(std::string_view text) noexcept;

// Writes the engine's own text of `e`, when it has one, to standard error
// with its source and number, for whoever supports the installation. Never
// throws.
void NoteEngineText(const Error& e) noexcept;

// "Data Acces:" + className + ". Function: " + member + "."
std::string FunctionLocation(std::string_view className, std::string_view member);
// "Data Acces:" + className + ". Property: " + property + "."
std::string PropertyLocation(std::string_view className, std::string_view property);

// The 5555 error a member raises for `inner`: the inner source kept, the
// location text, CR LF, then the inner description; the inner cause number and
// engine text kept too. Location texts are passed exactly as each member
// spells them (some carry extra blanks). A lock (3202) is no fault of the
// member and is answered by trying again, so it passes unchained: it reaches
// every caller as 3202 with kTextRecordInUse.
Error ChainError(std::string_view location, const Error& inner);

// The exception being handled as an error of ours: an Error as it is, any
// other exception as kErrUnexpected with its what(), anything else as
// kErrUnexpected "Unexpected error". Call only inside a catch block.
Error CurrentFailure();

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
