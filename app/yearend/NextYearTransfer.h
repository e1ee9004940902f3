// The frame every later run of the year-end screen shares (bank lines,
// balances, bills and advances, masters): it opens the next financial year
// that the New FY run made, makes sure it is this company's registered next
// year, and runs the caller's work on both years with one rule for both
// engines:
// - the next year is written in one transaction: a run that fails leaves it
//   as it was, and the list says so ("Nothing was written.");
// - the open year is read as one moment, whatever other clerks commit
//   meanwhile, so what is carried is one consistent picture of it;
// - the next year's code is read once, from its own Par row; a next year
//   without one (or whose read fails) stops the run before anything is
//   written, since code 0 would silently leave out its own cash settlements.
//
// The file kind attaches the next year's file to the open year's
// connection as "nextfy", held alone for the run, and one transaction there
// covers both files; the server kind reads the open year on the company
// connection (repeatable read) and writes the next year on a second
// connection from gNextFYDB, committing the next year first.
// Read next: NewYearFill.h (Side: a database as a run sees it),
// NextYearAdjustments.h (what the next year already settled of a bill).
#pragma once

#include <functional>
#include <string>

#include "app/yearend/NewYearFill.h"
#include "common/Date.h"
#include "platform/db/Connection.h"

namespace veltrano {
class ZRGBL;
}

namespace veltrano::yearend {

inline constexpr const char* kOpeningNextYear = "Opening Next FY Database Exclusively...";
inline constexpr const char* kNothingWritten = "Nothing was written.";

// What a run is told by the screen: where its lines go and how a question
// is put (Yes is true). Without `ask` every question is answered No.
struct TransferHooks {
    StatusLine status;
    std::function<bool(const std::string& question)> ask;
    // Tests only: called by the runs at named points inside the transaction.
    std::function<void(const std::string& step)> atStep;
};

// Where the next year lies and how to reach it.
struct TransferRequest {
    // The New FY tab's box: the next year's file (file kind). The server
    // kind takes gNextFYDB and ignores it.
    std::string target;
    // The company role's password for the server's second connection, when
    // the password file does not hold it.
    std::string serverPassword;
};

// What a run's work sees. `sides.source` is the open year (one snapshot),
// `sides.target` the next year inside the run's transaction. On the file
// kind both are the one company connection; on the server kind the open
// year's connection is in a transaction too, so a run may write it
// (committed after the next year).
struct TransferRun {
    ZRGBL& g;
    Sides sides;
    DbKind kind = DbKind::File;
    int currentYearCode = 0;
    int nextYearCode = 0;
    Date nextFrom;
    Date nextTo;
    std::string nextYearText;  // "2008-2009"
    const TransferHooks& hooks;

    void Status(const std::string& line) const;
    bool Ask(const std::string& question) const;
    void AtStep(const std::string& step) const;
    // The table's name on the open year's side and on the next year's.
    std::string Current(std::string_view table) const { return sides.source.Table(table); }
    std::string Next(std::string_view table) const { return sides.target.Table(table); }
};

struct TransferOutcome {
    bool ok = false;
    long number = 0;      // the failure's number (0 for a refusal)
    std::string message;  // what stopped it
};

using TransferWork = std::function<void(TransferRun&)>;

// Opens, checks and runs. `look`, when given, runs first with both years
// open and no transaction: it may only read, and it is where questions are
// asked (a question never holds the transaction open); `work` then runs in
// the transaction and must check again what the answers relied on. Writes
// kOpeningNextYear first; raises nothing: a refusal or failure comes back in
// the outcome after the line "Nothing was written.".
TransferOutcome RunTransfer(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks,
                            const TransferWork& work, const TransferWork& look = {});

// The refusal of a database that is not this company's registered next
// year.
std::string NotNextYearText(const std::string& name);

}  // namespace veltrano::yearend
