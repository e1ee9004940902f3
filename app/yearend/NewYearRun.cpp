#include "app/yearend/NewYearRun.h"

#include <exception>
#include <iostream>
#include <memory>
#include <system_error>
#include <utility>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/yearend/AdvancesCarry.h"
#include "app/yearend/NewYearFill.h"
#include "app/yearend/NewYearProof.h"
#include "app/yearend/NextYearAdjustments.h"
#include "business/security/AdministratorRights.h"
#include "business/security/boMstComp.h"
#include "business/security/YearRights.h"
#include "business/session/boComp2FY.h"
#include "business/session/boMstFY.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "data/core/daCommon.h"
#include "data/schema/CompanyFile.h"
#include "data/schema/Schema.h"
#include "data/system/CompanyAddress.h"
#include "data/system/ServerAdministration.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/FileDatabase.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano::yearend {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSource = "Veltrano";
constexpr const char* kAttached = "\"nextfy\".";

// The new year did not pass its proof.
struct CheckFailed {
    std::vector<std::string> lines;
};

// What the run made, taken away in reverse when it does not reach its end.
class Undo {
public:
    Undo() = default;
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;
    ~Undo() { Run(); }
    void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
    void Keep() { steps_.clear(); }
    void Run() noexcept {
        while (!steps_.empty()) {
            auto step = std::move(steps_.back());
            steps_.pop_back();
            try {
                step();
            } catch (...) {
                // The steps before it still run: each undoes its own piece.
            }
        }
    }

private:
    std::vector<std::function<void()>> steps_;
};

void Hook(const RunHooks& hooks, RunStep step, Connection& target, const std::string& prefix) {
    if (hooks.atStep) hooks.atStep(step, target, prefix);
}

fs::path Resolved(const fs::path& path) {
    std::error_code ec;
    fs::path out = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? path.lexically_normal() : out;
}

std::string ServerString(const DatabaseAddress& company, const std::string& database) {
    std::string text = "Provider=PostgreSQL;Host=" + company.host;
    if (!company.port.empty()) text += ";Port=" + company.port;
    return text + ";Database=" + database + ";User ID=" + company.user;
}

// The screen asked the administrator's password, when one was needed,
// before the run; here a failed sign-in only gets its clear message.
Connection OpenAdmin(const NewYearRequest& request) {
    std::string password = request.adminPassword;
    return OpenServerAdministration(request.adminConnectionString, password, {}, !request.givenDatabase);
}

Connection OpenServerDatabase(const ZRGBL& g, const NewYearRequest& request, const std::string& database) {
    Connection db(ServerString(AddressOf(g.gConnectionString), database));
    if (!request.companyPassword.empty()) db.SetServerPassword(request.companyPassword);
    db.Open();
    return db;
}

std::int64_t OwnEntries(Connection& db, int yearCode) {
    return db
        .Scalar("SELECT COUNT(*) FROM " + Dialect::QuoteIdentifier(Dialect(db).PostingTable()) + " WHERE " +
                    Dialect::QuoteIdentifier("Year") + " = ?",
                {yearCode})
        .AsInt();
}

// The target's own state: in use, or holding entries of the new year.
std::string TargetRefusal(const ZRGBL& g, const NewYearRequest& request, const NextYearAddress& at) {
    const int code = YearCode(request.year.from, request.year.to);
    if (at.kind == DbKind::File) {
        std::error_code ec;
        if (!fs::exists(at.file, ec)) return {};
        try {
            auto db = OpenFileAlone(at.file);
            const std::int64_t entries = OwnEntries(*db, code);
            db->Close();
            return entries > 0 ? kHoldsOwnEntries : std::string();
        } catch (const Error& e) {
            if (e.Number() == kErrFileInUse) return "The database " + at.file.string() + " is in use.";
            return "The file " + at.file.string() + " is not a company database: " + e.Description();
        }
    }
    Connection admin = OpenAdmin(request);
    if (!ServerDatabaseExists(admin, at.database)) {
        return request.givenDatabase ? "The database " + at.database + " is not on the server." : std::string();
    }
    const long users = OtherClientSessions(admin, at.database);
    admin.Close();
    if (users > 0) return "The database " + at.database + " is in use.";
    try {
        Connection db = OpenServerDatabase(g, request, at.database);
        const std::int64_t entries = OwnEntries(db, code);
        db.Close();
        return entries > 0 ? kHoldsOwnEntries : std::string();
    } catch (const Error& e) {
        return "The database " + at.database + " is not a company database: " + e.Description();
    }
}

bool SameDay(const SqlDate& a, const SqlDate& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }

// Another registered company-year's database is never taken; this
// company's own next year (the same days) may be made again.
std::string RegisteredRefusal(const ZRGBL& g, const NewYearRequest& request, const NextYearAddress& at) {
    Connection& system = *g.gSystemDb;
    const std::string company =
        system
            .Scalar("SELECT " + Dialect::QuoteIdentifier("CompanyId") + " FROM " + Dialect::QuoteIdentifier("Comp2FY") +
                        " WHERE " + Dialect::QuoteIdentifier("Comp2FYId") + " = ?",
                    {g.gComp2FYId})
            .TextOr("");
    Recordset rs = system.Query(
        "SELECT c." + Dialect::QuoteIdentifier("ConnectionString") + ", c." + Dialect::QuoteIdentifier("CompanyId") +
        ", f." + Dialect::QuoteIdentifier("FYFromDate") + ", f." + Dialect::QuoteIdentifier("FYToDate") + " FROM " +
        Dialect::QuoteIdentifier("Comp2FY") + " c LEFT JOIN " + Dialect::QuoteIdentifier("MstFY") + " f ON f." +
        Dialect::QuoteIdentifier("FYId") + " = c." + Dialect::QuoteIdentifier("FYId"));
    const SqlDate from = SqlDate::Ymd(request.year.from.Year(), request.year.from.Month(), request.year.from.Day());
    const SqlDate to = SqlDate::Ymd(request.year.to.Year(), request.year.to.Month(), request.year.to.Day());
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!SamePlace(at, rs.Field(0).TextOr(""))) continue;
        const bool sameDays = !rs.Field(2).IsNull() && !rs.Field(3).IsNull() && SameDay(rs.Field(2).AsDate(), from) &&
                              SameDay(rs.Field(3).AsDate(), to);
        if (rs.Field(1).TextOr("") != company || !sameDays) {
            return "The database " + TargetTextOf(rs.Field(0).TextOr("")) +
                   " belongs to another registered company year.";
        }
    }
    return {};
}

// ---------------------------------------------------------------- building

// Fills and proves the new year inside the writer's open transaction; the
// caller commits.
void FillAndProve(const Sides& sides, const NewYearRequest& request, const RunHooks& hooks,
                  const StatusLine& status) {
    const Date& from = request.year.from;
    const Date& to = request.year.to;
    FillNewYear(sides, from, to, status, hooks.progress);
    Hook(hooks, RunStep::Filled, *sides.target.db, sides.target.prefix);
    status("Transfer Balance Stock");
    PruneSettledStock(sides.target, status);
    Hook(hooks, RunStep::StockPruned, *sides.target.db, sides.target.prefix);
    status("Check new database");
    Hook(hooks, RunStep::Proving, *sides.target.db, sides.target.prefix);
    std::vector<std::string> failures = ProveNewYear(sides, from, to);
    if (!failures.empty()) throw CheckFailed{std::move(failures)};
    // The open notes and on-account money are carried as the AR/AP run
    // carries them, so the new year's receivables and payables are whole
    // from the first day and a later run of that tab finds them in place.
    // Its lines stay off this list: on an empty year it has nothing to
    // report but its start and end.
    TransferAdvances(CarryRun{sides.source, sides.target, ReadYearOfDatabase(sides.source).code,
                              YearCode(from, to), {}, {}});
}

// A database the administrator made was there before the run, so a run
// that fails after filling it cannot drop it; its fill stays uncommitted
// until the registration is written and commits just before it.
struct HeldFill {
    std::unique_ptr<Connection> target;
    std::unique_ptr<TransactionGuard> fill;
    void Commit() {
        fill->Commit();
        fill.reset();
        target->Close();
    }
};

void RemoveFileQuietly(const fs::path& file) noexcept { schema::RemoveDatabaseFile(file); }

void BuildFile(ZRGBL& g, const NewYearRequest& request, const NextYearAddress& at, const RunHooks& hooks,
               const StatusLine& status, Undo& undo) {
    Connection& company = CompanyDbOf(g);
    const fs::path part = fs::path(at.file.string() + ".part");
    status("Copy current database to new database");
    // Only this run makes the work file: one left behind is a failed run's.
    RemoveFileQuietly(part);
    schema::CopyCompanyTemplate(request.emptyTemplate, part);
    undo.Add([part] { RemoveFileQuietly(part); });

    status("Open new database");
    ZRTRANS::WithNextYearAttached(company, part, [&] {
        Sides sides{{&company, "\"main\"."}, {&company, kAttached}};
        TransactionGuard fill(company);
        FillAndProve(sides, request, hooks, status);
        fill.Commit();
    });
    {
        Connection check("Provider=Veltrano.File;Data Source=" + part.string());
        check.Open();
        const std::string problems = IntegrityProblems(check);
        check.Close();
        if (!problems.empty()) {
            throw Error(kErrFileDamaged, kSource, "The new year's database is damaged: " + problems);
        }
    }
    // The work file's last close wrote its log into it and left the log
    // empty beside it, with its shared-memory index: neither follows the
    // file to its new name, so both go now rather than stay as strays beside
    // the new year. A log with anything in it holds what the file lacks.
    status("Clear temp files");
    std::error_code ec;
    const fs::path log = part.string() + "-wal";
    if (fs::exists(log, ec) && fs::file_size(log, ec) != 0)
        throw Error(kErrCannotProceed, kSource, "The new year's database was not written out completely.");
    for (const char* side : {"-wal", "-shm"}) fs::remove(part.string() + side, ec);
    // The work file takes the new year's name in one rename.
    if (fs::exists(at.file, ec)) {
        const fs::path bak = fs::path(at.file.string() + ".bak");
        RemoveFileQuietly(bak);
        fs::rename(at.file, bak);
        const fs::path file = at.file;
        undo.Add([file, bak] { fs::rename(bak, file); });
    }
    fs::rename(part, at.file);
    const fs::path file = at.file;
    undo.Add([file] { RemoveFileQuietly(file); });
}

void DropDatabaseQuietly(const NewYearRequest& request, const std::string& name) noexcept {
    try {
        Connection admin = OpenAdmin(request);
        DropServerDatabase(admin, name);
        admin.Close();
    } catch (...) {
        // Nothing more can be done from here; the name stays taken.
    }
}

// For a given database, hands back its fill uncommitted (see HeldFill).
HeldFill BuildServer(ZRGBL& g, const NewYearRequest& request, const NextYearAddress& at, const RunHooks& hooks,
                     const StatusLine& status, Undo& undo, const std::string& comp2FYId) {
    Connection& company = CompanyDbOf(g);
    const std::string work = request.givenDatabase ? at.database : at.database + "_part";
    status("Copy current database to new database");
    status("Create new database");
    if (!request.givenDatabase) {
        Connection admin = OpenAdmin(request);
        // Only this run makes the work database: one left is a failed run's.
        DropServerDatabase(admin, work);
        const std::string desks = ProductRole();
        CreateAdministeredDatabase(admin, work, desks);
        admin.Close();
        undo.Add([request, work] { DropDatabaseQuietly(request, work); });
        // Its tables are the administrator's, the desks' role fills them.
        Connection owner = OpenAsAdministrator(request.adminConnectionString, request.adminPassword, work);
        schema::CreateCompanyDatabase(owner);
        GrantCompanyUse(owner, desks);
        KeepCompanyYear(owner, comp2FYId);
        owner.Close();
    }
    HeldFill held;
    held.target = std::make_unique<Connection>(OpenServerDatabase(g, request, work));
    Connection& target = *held.target;
    held.fill = std::make_unique<TransactionGuard>(target);
    company.Begin();
    try {
        // Every read of the open year sees one moment, whatever other
        // clerks commit meanwhile.
        company.ExecuteScript("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
        Sides sides{{&company, ""}, {&target, ""}};
        FillAndProve(sides, request, hooks, status);
    } catch (...) {
        company.Rollback();
        throw;
    }
    company.Rollback();  // it only read
    if (request.givenDatabase) return held;
    held.Commit();

    Connection admin = OpenAdmin(request);
    // The server may still be ending the session just closed; a rename
    // needs the work database free, and nobody else has any business in it.
    admin.Query("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ? AND pid <> pg_backend_pid()",
                {work});
    if (ServerDatabaseExists(admin, at.database)) {
        const std::string bak = at.database + "_bak";
        DropServerDatabase(admin, bak);
        admin.Execute("ALTER DATABASE " + Dialect::QuoteIdentifier(at.database) + " RENAME TO " +
                      Dialect::QuoteIdentifier(bak));
        undo.Add([request, at, bak] {
            Connection back = OpenAdmin(request);
            back.Execute("ALTER DATABASE " + Dialect::QuoteIdentifier(bak) + " RENAME TO " +
                         Dialect::QuoteIdentifier(at.database));
        });
    }
    admin.Execute("ALTER DATABASE " + Dialect::QuoteIdentifier(work) + " RENAME TO " +
                  Dialect::QuoteIdentifier(at.database));
    admin.Close();
    const std::string name = at.database;
    undo.Add([request, name] { DropDatabaseQuietly(request, name); });
    return {};
}

// ---------------------------------------------------------------- registering

void RequireWritten(bool written, const char* what) {
    if (!written) throw Error(kErrCannotProceed, kSource, what);
}

// The register's mark of a year whose database is still being made.
constexpr const char* kPendingYear = "P";

// What the first registration changed, for taking it away again.
struct Pending {
    std::string comp2FYId;
    std::string fromComp2FYId;  // the open year, whose admissions the new one takes
    std::string companyId;
    std::string fyId;
    bool newYear = false;   // the MstFY row is this run's
    bool newRow = false;    // the Comp2FY row is this run's
    // An existing row (the year made again) as it stood.
    std::string oldConnectionString;
    std::string oldDbType;
    std::string oldStatus;
};

// Registers the new year before anything is built, as a year not yet
// usable (Status "P", which no year list shows), and commits it. A
// database under the new year's name thus always has a register row, and
// a run that stops for good (the machine going down) leaves only a pending
// row that the next run takes over. The year is listed only when
// CompleteRegistration sets it active, after its database is in place.
Pending RegisterPending(ZRGBL& g, const NewYearRequest& request, const NextYearAddress& at, const RunHooks& hooks) {
    auto system = std::make_shared<daCommon>();
    system->SetConnection(g.gSystemDb);
    Connection& db = *g.gSystemDb;
    TransactionGuard registration(db);
    Pending out;
    out.fromComp2FYId = g.gComp2FYId;
    out.companyId =
        db.Scalar("SELECT " + Dialect::QuoteIdentifier("CompanyId") + " FROM " + Dialect::QuoteIdentifier("Comp2FY") +
                      " WHERE " + Dialect::QuoteIdentifier("Comp2FYId") + " = ?",
                  {g.gComp2FYId})
            .TextOr("");
    if (out.companyId.empty()) throw Error(kErrCannotProceed, kSource, "The open company year is not registered.");

    auto year = std::make_shared<boMstFY>();
    year->Initial(system);
    year->FYName = YearsText(request.year.from, request.year.to);
    year->FYFromDate = request.year.from;
    year->FYToDate = request.year.to;
    year->Prefix = "F" + FormatDate(request.year.from, "yyyy") + FormatDate(request.year.to, "yy");
    year->Status = "A";
    const std::string yearsBefore = "SELECT COUNT(*) FROM " + Dialect::QuoteIdentifier("MstFY");
    const std::int64_t before = db.Scalar(yearsBefore).AsInt();
    RequireWritten(year->Add(), "Error in adding records into MSTFY.");
    out.fyId = year->FYId;
    out.newYear = db.Scalar(yearsBefore).AsInt() > before;
    Hook(hooks, RunStep::Registering, db, "");

    auto company = std::make_shared<boMstComp>();
    company->CompanyId = out.companyId;
    boComp2FY companyYear;
    companyYear.Initial(system);
    companyYear.SetCompanyId(company);
    companyYear.SetFYId(year);
    companyYear.ConnectionString = at.connectionString;
    companyYear.DBType = std::string(KindCode(at.kind));
    companyYear.Status = kPendingYear;
    // A year made again keeps its one register row.
    Recordset existing =
        db.Query("SELECT " + Dialect::QuoteIdentifier("Comp2FYId") + ", " +
                     Dialect::QuoteIdentifier("ConnectionString") + ", " + Dialect::QuoteIdentifier("DBType") + ", " +
                     Dialect::QuoteIdentifier("Status") + " FROM " + Dialect::QuoteIdentifier("Comp2FY") + " WHERE " +
                     Dialect::QuoteIdentifier("CompanyId") + " = ? AND " + Dialect::QuoteIdentifier("FYId") + " = ?",
                 {out.companyId, out.fyId});
    if (existing.Eof()) {
        companyYear.Prefix = "CF";
        out.newRow = true;
        RequireWritten(companyYear.Add(), "Error in adding records into Company2FY.");
    } else {
        companyYear.Comp2FYId = existing.Field(0).TextOr("");
        out.oldConnectionString = existing.Field(1).TextOr("");
        out.oldDbType = existing.Field(2).TextOr("");
        out.oldStatus = existing.Field(3).TextOr("");
        RequireWritten(companyYear.Edit(), "Error in updating records of Company2FY.");
    }
    out.comp2FYId = companyYear.Comp2FYId;
    registration.Commit();
    return out;
}

// Puts the register back as it was before RegisterPending.
void RemovePending(ZRGBL& g, const Pending& pending) {
    Connection& db = *g.gSystemDb;
    TransactionGuard removal(db);
    if (pending.newRow) {
        db.Execute("DELETE FROM " + Dialect::QuoteIdentifier("Comp2FY") + " WHERE " +
                       Dialect::QuoteIdentifier("Comp2FYId") + " = ?",
                   {pending.comp2FYId});
    } else {
        db.Execute("UPDATE " + Dialect::QuoteIdentifier("Comp2FY") + " SET " +
                       Dialect::QuoteIdentifier("ConnectionString") + " = ?, " + Dialect::QuoteIdentifier("DBType") +
                       " = ?, " + Dialect::QuoteIdentifier("Status") + " = ? WHERE " +
                       Dialect::QuoteIdentifier("Comp2FYId") + " = ?",
                   {pending.oldConnectionString, pending.oldDbType, pending.oldStatus, pending.comp2FYId});
    }
    if (pending.newYear) {
        db.Execute("DELETE FROM " + Dialect::QuoteIdentifier("MstFY") + " WHERE " + Dialect::QuoteIdentifier("FYId") +
                       " = ? AND NOT EXISTS (SELECT 1 FROM " + Dialect::QuoteIdentifier("Comp2FY") + " WHERE " +
                       Dialect::QuoteIdentifier("FYId") + " = ?)",
                   {pending.fyId, pending.fyId});
    }
    removal.Commit();
}

// With the new year's database in place: the year becomes usable, the
// administrator gets his rights in it, every group admitted to the open
// year is admitted to it too, and the open year records its
// successor, all committing together (the record of the open year is put
// back by the undo when the system's commit fails after it).
void CompleteRegistration(ZRGBL& g, const NextYearAddress& at, const RunHooks& hooks, const Pending& pending,
                          Undo& undo, HeldFill& held) {
    auto system = std::make_shared<daCommon>();
    system->SetConnection(g.gSystemDb);
    Connection& company = CompanyDbOf(g);
    TransactionGuard registration(*g.gSystemDb);
    const std::int64_t made = g.gSystemDb->Execute("UPDATE " + Dialect::QuoteIdentifier("Comp2FY") + " SET " +
                                                       Dialect::QuoteIdentifier("Status") + " = 'A' WHERE " +
                                                       Dialect::QuoteIdentifier("Comp2FYId") + " = ? AND " +
                                                       Dialect::QuoteIdentifier("Status") + " = ?",
                                                   {pending.comp2FYId, kPendingYear});
    RequireWritten(made == 1, "Error in updating records of Company2FY.");
    // The administrator keeps his rights in the year he makes.
    RequireWritten(GrantAdministratorRights(system, pending.companyId, pending.comp2FYId),
                   "Error in adding the administrator's rights.");
    // Whoever could work in the open year can work in the next one.
    CarryYearAdmissions(*g.gSystemDb, pending.fromComp2FYId, pending.comp2FYId);
    const std::string before = g.gNextFYDB;
    {
        TransactionGuard record(company);
        Hook(hooks, RunStep::Recording, company, "");
        company.Execute(
            "UPDATE " + Dialect::QuoteIdentifier("Par") + " SET " + Dialect::QuoteIdentifier("NextFYDB") + " = ?",
            {at.connectionString});
        record.Commit();
    }
    undo.Add([&company, before] {
        company.Execute(
            "UPDATE " + Dialect::QuoteIdentifier("Par") + " SET " + Dialect::QuoteIdentifier("NextFYDB") + " = ?",
            {before});
    });
    if (held.fill) held.Commit();
    registration.Commit();
}

// A database the administrator gave for the new year keeps the company-year
// its row now names, where his session may write it. One the desks' role
// owns is written by the first backup it runs; one neither may write keeps
// none, and the year is made all the same.
void KeepGivenYear(const NewYearRequest& request, const NextYearAddress& at, const std::string& comp2FYId) {
    try {
        Connection owner = OpenAsAdministrator(request.adminConnectionString, request.adminPassword, at.database);
        KeepCompanyYear(owner, comp2FYId);
    } catch (const Error&) {
        // Not his to write: left as it was.
    }
}

// Runs `work` where the registration's business objects may show a box;
// whatever it raises comes back here.
void OnScreen(const RunHooks& hooks, const std::function<void()>& work) {
    std::exception_ptr failed;
    auto guarded = [&] {
        try {
            work();
        } catch (...) {
            failed = std::current_exception();
        }
    };
    if (hooks.onScreenThread) {
        hooks.onScreenThread(guarded);
    } else {
        guarded();
    }
    if (failed) std::rethrow_exception(failed);
}

}  // namespace

YearDates ProposeNextYear(const Date& currentTo) {
    return {currentTo.DateOnly().AddDays(1), currentTo.DateOnly().AddMonths(12)};
}

std::string YearsText(const Date& from, const Date& to) { return FormatDate(from, "yyyy") + "-" + FormatDate(to, "yyyy"); }

std::string TransferCaption(const YearDates& current, const YearDates& next) {
    return "Data Transfer from " + YearsText(current.from, current.to) + " to " + YearsText(next.from, next.to);
}

int YearCode(const Date& from, const Date& to) { return (from.Year() % 100) * 100 + to.Year() % 100; }

NextYearAddress AddressOfTarget(const ZRGBL& g, std::string_view target) {
    NextYearAddress at;
    const std::string text(TrimBlanks(target));
    at.kind = AddressOf(g.gConnectionString).kind;
    if (at.kind == DbKind::File) {
        at.file = Resolved(fs::path(text));
        at.connectionString = "Provider=Veltrano.File;Data Source=" + at.file.string();
        return at;
    }
    std::string name = text.substr(text.find_last_of("/\\") == std::string::npos ? 0 : text.find_last_of("/\\") + 1);
    if (name.size() > 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".mdf")) {
        name.resize(name.size() - 4);
    }
    at.database = std::string(TrimBlanks(name));
    at.connectionString = RegisteredServerCompany(at.database);
    return at;
}

std::string TargetTextOf(std::string_view nextFyDb) {
    const std::string text(TrimBlanks(nextFyDb));
    if (text.empty()) return {};
    try {
        const DatabaseAddress at = AddressOf(text);
        return at.kind == DbKind::File ? at.file : at.database;
    } catch (const Error&) {
        return text;
    }
}

bool SamePlace(const NextYearAddress& a, std::string_view connectionString) {
    try {
        const DatabaseAddress b = AddressOf(connectionString);
        if (a.kind != b.kind) return false;
        if (a.kind == DbKind::File) return Resolved(a.file) == Resolved(b.file);
        return EqualsNoCase(a.database, b.database);
    } catch (const Error&) {
        // A bare path, as older registrations hold.
        return a.kind == DbKind::File && Resolved(a.file) == Resolved(fs::path(std::string(TrimBlanks(connectionString))));
    }
}

std::string RefusalOf(const ZRGBL& g, const NewYearRequest& request) {
    const YearDates& y = request.year;
    if (y.to < y.from) return "The new year's first day falls after its last day.";
    if (!(g.gFYTo.DateOnly() < y.from.DateOnly())) {
        return "The new year must begin after the open year's last day, " + FormatDate(g.gFYTo, "dd/MM/yyyy") + ".";
    }
    if (YearCode(y.from, y.to) == g.gYearCode) return "The new year's code is the open year's.";
    // What the books lack comes first: no other choice on the screen mends it.
    if (std::string missing = NetProfitAccountMissing(Side{&CompanyDbOf(g), ""}); !missing.empty()) return missing;
    if (TrimBlanks(request.target).empty()) return "Choose the next year's database.";
    const NextYearAddress at = AddressOfTarget(g, request.target);
    if (at.kind == DbKind::Server) {
        bool plain = !at.database.empty();
        for (char c : at.database) plain = plain && (IsAsciiAlnum(c) || c == '_');
        if (!plain) return "The next year's database name may hold letters, digits and '_' only.";
    }
    if (SamePlace(at, g.gConnectionString)) return "The open year's own database cannot be the next year's.";
    std::string refusal = RegisteredRefusal(g, request, at);
    if (refusal.empty()) refusal = TargetRefusal(g, request, at);
    return refusal;
}

RunOutcome RunNewYear(ZRGBL& g, const NewYearRequest& request, const RunHooks& hooks) {
    RunOutcome out;
    const StatusLine status = [&hooks](const std::string& line) {
        if (hooks.status) hooks.status(line);
    };
    Undo undo;
    try {
        out.message = RefusalOf(g, request);
        if (!out.message.empty()) return out;
        Connection& company = CompanyDbOf(g);
        if (company.InTransaction()) {
            throw Error(kErrProgramFault, kSource, "The new year is made outside any open transaction.");
        }
        const NextYearAddress at = AddressOfTarget(g, request.target);
        status("Register New Database");
        Pending pending;
        OnScreen(hooks, [&] { pending = RegisterPending(g, request, at, hooks); });
        undo.Add([&g, pending] { RemovePending(g, pending); });

        HeldFill held;
        if (at.kind == DbKind::File) {
            BuildFile(g, request, at, hooks, status, undo);
        } else {
            held = BuildServer(g, request, at, hooks, status, undo, pending.comp2FYId);
        }
        Hook(hooks, RunStep::Placed, *g.gSystemDb, "");

        status("Add the new year to the list of companies");
        OnScreen(hooks, [&] { CompleteRegistration(g, at, hooks, pending, undo, held); });
        if (at.kind == DbKind::Server && request.givenDatabase) KeepGivenYear(request, at, pending.comp2FYId);
        undo.Keep();
        g.gNextFYDB = at.connectionString;
        out.nextFyDb = at.connectionString;
        status("The new year is in the list of companies");
        status("New Financial Year Created");
        out.ok = true;
        return out;
    } catch (const CheckFailed& failed) {
        for (const std::string& line : failed.lines) status(line);
        out.checkFailures = failed.lines;
        out.number = kErrCannotProceed;
        out.message = "The new year did not pass its checks; nothing was made.";
    } catch (const Error& e) {
        out.number = e.Number();
        out.message = RunFailureText(e);
    } catch (const std::exception& e) {
        out.number = kErrUnexpected;
        out.message = RunFailureText(e);
    }
    undo.Run();
    return out;
}

namespace {

constexpr const char* kTextUnreadable =
    "A figure in the books could not be read as the year-end needs it (a number, a date or a yes or no field "
    "holds something else, or is missing). The books were not changed. Run this again; if it stops again, ask "
    "whoever looks after the books.";

// Failures of the data layer's reading whose texts are its own short words
// ("Type mismatch", "Invalid use of Null", "Item not found in this
// collection."), not a sentence a clerk can act on.
bool IsReadingFault(const Error& e) {
    if (e.Source() != kDbSource) return false;
    switch (e.CauseNumber()) {
        case kErrTypeMismatch:
        case kErrInvalidUseOfNull:
        case kErrItemNotFound:
        case kErrInvalidOperation:
        case kErrUpdateWithoutEdit:
        case kErrNoTransaction:
        case kErrRecordDeleted: return true;
        default: return false;
    }
}

}  // namespace

std::string RunFailureText(const Error& failure) {
    if (IsReadingFault(failure)) {
        std::cerr << failure.Source() << " " << failure.CauseNumber() << ": " << failure.Description() << std::endl;
        return kTextUnreadable;
    }
    return FailureText(failure);
}

std::string RunFailureText(const std::exception& failure) {
    std::cerr << "year-end: " << failure.what() << std::endl;
    return "The year-end stopped on a fault of the program. The books were not changed; run this again, and if it "
           "stops again, ask whoever looks after the books.";
}

}  // namespace veltrano::yearend
