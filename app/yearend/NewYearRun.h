// The New FY run of the year-end screen, without windows: it makes the next
// financial year's company database from the open year and registers it.
//
// A year can be lost here, so the run is all or nothing on both engines. It
// builds the new year under a work name (the file "<target>.part", the
// server database "<name>_part") from an empty company database, fills it
// in one transaction while reading the open year as one snapshot, proves
// the result against that snapshot before committing, and only then puts it
// under its name. The year is registered before anything is built, marked
// as pending (no year list shows it), and set active together with the
// open year's Par.NextFYDB once its database is in place: a database under
// the new name always has its register row, and the year is offered only
// when its database is complete. Whatever fails, everything it made is
// undone in reverse and the open year is unchanged. A next year it replaces
// stays beside it as "<target>.bak" ("<name>_bak").
//
// The other tabs of the screen work later on the database made here; they
// find it through NextYearAddress and gNextFYDB.
// Read next: NewYearFill.h (the table rules), NewYearProof.h (the checks),
// app/core/ZRTRANS_NextYear.h (the copy of single documents into the next
// year, which reaches it the same way).
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/Date.h"
#include "common/Error.h"
#include "platform/db/Connection.h"

namespace veltrano {
class ZRGBL;
}

namespace veltrano::yearend {

// The question asked before the run, in one box.
inline constexpr const char* kNewYearQuestion =
    "This function will help you to Start New Financial Year.\n"
    "Run this option only after you have VERIFIED Current Financial Year's Transactions.\n"
    "Do you want to continue?";
inline constexpr const char* kHoldsOwnEntries =
    "The next financial year's database already holds its own entries. Use the other tabs to carry changes into it.";

// The next year proposed from the open one: the day after its end, and
// twelve calendar months after its end (clamped to the month's end).
struct YearDates {
    Date from;
    Date to;
};
YearDates ProposeNextYear(const Date& currentTo);
// "2007-2008".
std::string YearsText(const Date& from, const Date& to);
// "Data Transfer from 2007-2008 to 2008-2009".
std::string TransferCaption(const YearDates& current, const YearDates& next);
// 2008-09 gives 809.
int YearCode(const Date& from, const Date& to);

// What the run is asked to make.
struct NewYearRequest {
    YearDates year;
    // The box's text: the new file's path, or for a server company a name
    // ("ABC0809", "ABC0809.mdf" or a path ending so) naming the database.
    std::string target;
    // File kind: the empty company database the new year starts from.
    std::filesystem::path emptyTemplate;
    // Server kind: where the administrator creates databases (issue 18's
    // prompt), and the password of the company's own role.
    std::string adminConnectionString;
    std::string adminPassword;
    std::string companyPassword;
    // The administrator made the (empty) target himself (setting
    // FYTRANSFER/MFYTRANSFER "Y"): it is filled in place and never dropped,
    // and its fill commits together with the registration, so a run that
    // fails leaves it as it was.
    bool givenDatabase = false;
};

// Where a next year lies, from the box's text on the open company's engine.
struct NextYearAddress {
    DbKind kind = DbKind::File;
    std::filesystem::path file;  // file kind, absolute
    std::string database;        // server kind
    // What Par.NextFYDB, gNextFYDB and Comp2FY hold (no password).
    std::string connectionString;
};
NextYearAddress AddressOfTarget(const ZRGBL& g, std::string_view target);
// The box's text for a recorded next year: its file, or its database's name.
std::string TargetTextOf(std::string_view nextFyDb);
// Whether a recorded connection string (or an older registration's bare
// path) names the database at `a`.
bool SamePlace(const NextYearAddress& a, std::string_view connectionString);

// The places in the run a test may act on (a failure raised there, or a
// change to the new year before it is proved).
// Registering comes first (the pending registration), Placed when the new
// database stands under its name, Recording inside the final registration.
enum class RunStep { Registering, Filled, StockPruned, Proving, Placed, Recording };

struct RunHooks {
    std::function<void(const std::string&)> status;    // one line of the status list
    // The running progress line: each stock document as it is judged
    // ("<number> <date> ... Skip!" or " ... Delete!"), empty at the end.
    std::function<void(const std::string&)> progress;
    // Runs the registration, whose business objects may show a box, where
    // boxes may be shown (the screen's thread while the run works on
    // another); without it, in place.
    std::function<void(const std::function<void()>&)> onScreenThread;
    // Tests only. `target` is the connection the new year is written on and
    // `prefix` how its tables are named there ("\"nextfy\"." or "").
    std::function<void(RunStep, Connection& target, const std::string& prefix)> atStep;
};

struct RunOutcome {
    bool ok = false;
    long number = 0;              // the failure's number (0 for a refusal)
    std::string message;          // what stopped it
    std::vector<std::string> checkFailures;  // "Check failed: " lines
    std::string nextFyDb;         // after success: the new Par.NextFYDB
};

// The reason the request cannot run, checked before anything is written;
// empty when it may.
std::string RefusalOf(const ZRGBL& g, const NewYearRequest& request);

// What the clerk is told of a failure of a year-end run: the failure's
// own words where they are ours; for a value the run could not read as it
// needs (a number, a date, a yes or no), a field it could not find, or an
// engine's own words, a text of ours that says the books were not changed
// and what to do, the original written to standard error for support.
std::string RunFailureText(const Error& failure);
// The same for a failure that is no Error of ours.
std::string RunFailureText(const std::exception& failure);

// The whole run. Raises nothing: a refusal or failure comes back in the
// outcome, with everything it made taken away again. On success gNextFYDB
// and the open year's Par.NextFYDB name the new year.
RunOutcome RunNewYear(ZRGBL& g, const NewYearRequest& request, const RunHooks& hooks = {});

}  // namespace veltrano::yearend
