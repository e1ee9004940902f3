#include "app/yearend/NextYearTransfer.h"

#include <functional>
#include <memory>
#include <string>

#include "app/core/CompanyUpgrade.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/yearend/NewYearRun.h"
#include "app/yearend/NextYearAdjustments.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "data/system/CompanyAddress.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/Dialect.h"
#include "platform/db/FileDatabase.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano::yearend {

namespace {

constexpr const char* kSource = "Veltrano";

// A refusal: the run stops before it writes, with a message and number 0.
struct Refusal {
    std::string message;
};

// The next year must be registered for this company at that place, and
// begin after the open year: a box naming another company's file, or the
// open year itself, is never written. The late copies ask the register the
// same question.
void RequireRegisteredNextYear(const ZRGBL& g, const NextYearAddress& at, const YearOfDatabase& year,
                               const std::string& name) {
    if (!ZRTRANS::IsRegisteredNextYear(g, at.connectionString) || !(g.gFYTo.DateOnly() < year.from.DateOnly()))
        throw Refusal{NotNextYearText(name)};
}

TransferRun MakeRun(ZRGBL& g, const TransferHooks& hooks, Sides sides, DbKind kind, const YearOfDatabase& year) {
    TransferRun run{g, sides, kind, g.gYearCode, year.code, year.from, year.to, YearsText(year.from, year.to), hooks};
    return run;
}

void RunOnFile(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks, const TransferWork& work,
               const TransferWork& look) {
    Connection& company = CompanyDbOf(g);
    if (TrimBlanks(request.target).empty()) throw Refusal{"Choose the next year's database on the New FY tab."};
    const NextYearAddress at = AddressOfTarget(g, request.target);
    const std::string name = at.file.string();
    if (SamePlace(at, g.gConnectionString)) throw Refusal{NotNextYearText(name)};
    // Nobody may have it open; then the company connection holds it alone
    // until the run lets it go.
    OpenFileAlone(at.file)->Close();
    ZRTRANS::WithNextYearAttached(company, at.file, [&] {
        company.Execute("PRAGMA \"nextfy\".locking_mode=EXCLUSIVE");
        const Sides sides{{&company, "\"main\"."}, {&company, "\"nextfy\"."}};
        const YearOfDatabase year = ReadYearOfDatabase(sides.target);
        RequireRegisteredNextYear(g, at, year, name);
        TransferRun run = MakeRun(g, hooks, sides, DbKind::File, year);
        if (look) look(run);
        // One transaction over both files: each commits with the other.
        TransactionGuard guard(company);
        work(run);
        guard.Commit();
    });
}

// The next year's changes are committed, the open year's could not be:
// everything the run wrote in the next year is recomputed by the next run.
struct HalfWritten {
    long number;
    std::string message;
};

void RunOnServer(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks, const TransferWork& work,
                 const TransferWork& look) {
    Connection& company = CompanyDbOf(g);
    const std::string nextFyDb(TrimBlanks(g.gNextFYDB));
    if (nextFyDb.empty()) throw Refusal{"No next financial year is recorded for this company."};
    NextYearAddress at;
    at.kind = DbKind::Server;
    at.database = AddressOf(nextFyDb).database;
    at.connectionString = nextFyDb;
    if (SamePlace(at, g.gConnectionString)) throw Refusal{NotNextYearText(at.database)};
    // The company's record of its next year is the desks' to write: it
    // names the database, this desk's configuration the server.
    Connection next(CompanyConnectionString(nextFyDb));
    if (!request.serverPassword.empty()) next.SetServerPassword(request.serverPassword);
    next.Open();
    BringCompanyUpToDate(g, next);
    const Sides sides{{&company, ""}, {&next, ""}};
    const YearOfDatabase year = ReadYearOfDatabase(sides.target);
    RequireRegisteredNextYear(g, at, year, at.database);
    TransferRun run = MakeRun(g, hooks, sides, DbKind::Server, year);

    if (look) look(run);
    TransactionGuard current(company);
    // Every read of the open year sees one moment, whatever other clerks
    // commit meanwhile.
    company.ExecuteScript("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
    {
        TransactionGuard guard(next);
        work(run);
        guard.Commit();
    }
    try {
        current.Commit();
    } catch (const Error& e) {
        throw HalfWritten{e.Number(), RunFailureText(e)};
    }
    next.Close();
}

// The documents the desks' saves could not copy into the next year go
// there first, as they stand now, each told on the run's list.
void CarryOwedDocuments(const ZRGBL& g, const std::function<void(const std::string&)>& status) {
    const ZRTRANS::OwedCarry owed = ZRTRANS::CarryOwedToNextYear(g);
    for (const std::string& name : owed.carried) status("Carried into the next year: " + name);
    for (const std::string& name : owed.stillOwed) status("Still owed to the next year: " + name);
}

}  // namespace

void TransferRun::Status(const std::string& line) const {
    if (hooks.status) hooks.status(line);
}

bool TransferRun::Ask(const std::string& question) const { return hooks.ask && hooks.ask(question); }

void TransferRun::AtStep(const std::string& step) const {
    if (hooks.atStep) hooks.atStep(step);
}

std::string NotNextYearText(const std::string& name) {
    return name + " is not the next financial year of this company.";
}

TransferOutcome RunTransfer(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks,
                            const TransferWork& work, const TransferWork& look) {
    const auto status = [&hooks](const std::string& line) {
        if (hooks.status) hooks.status(line);
    };
    TransferOutcome out;
    status(kOpeningNextYear);
    try {
        Connection& company = CompanyDbOf(g);
        if (company.InTransaction()) {
            throw Error(kErrProgramFault, kSource, "The next year is written outside any open transaction.");
        }
        CarryOwedDocuments(g, status);
        if (company.Kind() == DbKind::File) {
            RunOnFile(g, request, hooks, work, look);
        } else {
            RunOnServer(g, request, hooks, work, look);
        }
        out.ok = true;
        return out;
    } catch (const HalfWritten& half) {
        out.number = half.number;
        out.message = half.message;
        status("The next financial year was written, the open year was not: run again.");
        return out;
    } catch (const Refusal& refusal) {
        out.message = refusal.message;
        status(refusal.message);
    } catch (const Error& e) {
        out.number = e.Number();
        out.message = RunFailureText(e);
    } catch (const std::exception& e) {
        out.number = kErrUnexpected;
        out.message = RunFailureText(e);
    }
    status(kNothingWritten);
    return out;
}

}  // namespace veltrano::yearend
