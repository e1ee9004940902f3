// One connection to a company or system database, on either engine: SQLite
// files (the file kind, code "ACC") or a PostgreSQL server through libpq (the
// server kind, code "SQL"). The kind is a property of the connection, read
// from the shape of its connection string; nothing tests a provider name.
//
// Connection strings are Key=Value pairs separated by ';', keys compared
// without case:
//   file:   "Provider=...;Data Source=/path/company.db"
//   server: "Provider=...;Host=/run/pg-or-host;Port=5432;Database=co2024;User ID=clerk"
// A string holding "Password"/"Pwd" is refused (kErrBadConnectionString). The
// server password comes from the user's PostgreSQL password file (libpq's own
// lookup) or from SetServerPassword, fed from a setting kept outside the
// databases; it is never logged or shown.
//
// Two faces share one connection:
// - the recordset face of the data-access library: Open/Close/State,
//   BeginTrans/CommitTrans/RollbackTrans with exactly one level (a second
//   BeginTrans does nothing; commit and rollback act only when a transaction
//   is open; the flag changes only after the engine call succeeded) and
//   Query, which returns a client-side recordset;
// - the editing face of the screens: OpenRecordset as snapshot or dynaset,
//   Execute with or without fail-on-error, and Begin/Commit/Rollback that
//   nest (an inner Begin is a savepoint). TransactionGuard.h wraps these.
// Both faces drive one transaction stack: BeginTrans does nothing when any
// level is open, CommitTrans/RollbackTrans end all levels at once.
//
// Statements use "?" for positional parameters; every value is bound, never
// written into the text. Identifiers come only from code (see Dialect.h). A
// text value holding a NUL character is refused on both engines
// (kErrTextHoldsNul) before the statement runs, so nothing is written; a text
// longer than its column's declared width is refused as kErrFieldTooSmall
// (3163) by both.
//
// A rollback that fails (the server connection lost, a savepoint gone) leaves
// the connection broken: the transaction stack is empty, and every later use
// raises kErrConnectionBroken until Close, after which Open starts afresh.
//
// On the server, a statement that fails inside a transaction does not poison
// it: each write inside a transaction runs under its own savepoint, so after a
// caught failure (a duplicate key, say) the transaction goes on as it does on
// the file kind.
//
// A connection belongs to one thread. Recordsets opened on it keep working
// after the Connection object is gone only for reading their loaded rows.
// Read next: Recordset.h, Dialect.h, ProtectedDatabase.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/Recordset.h"
#include "platform/db/UnansweredSaves.h"
#include "platform/db/Value.h"

namespace veltrano {

enum class DbKind { File, Server };

// "ACC" for the file kind, "SQL" for the server kind.
std::string_view KindCode(DbKind kind);
// The kind for "ACC"/"SQL" (any case); raises kErrBadConnectionString otherwise.
DbKind KindFromCode(std::string_view code);

enum class ExecuteOptions {
    // A failure raises veltrano::Error and the statement changes nothing.
    FailOnError,
    // A row-level refusal (duplicate key, required value, foreign key, check,
    // text too long for its column, locked) does not raise: the statement changes nothing and Execute returns 0.
    // Errors in the statement itself (syntax, unknown table) still raise.
    IgnoreRowErrors,
};

namespace detail {
struct Session;
}

class Connection {
public:
    Connection();
    explicit Connection(std::string connectionString);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;

    // Takes effect at the next Open; an open connection is not reopened.
    void SetConnectionString(std::string connectionString);
    const std::string& ConnectionString() const;
    // Password for the server kind when the password file does not hold it.
    // Kept in memory only.
    void SetServerPassword(std::string password);
    // What the next save on this connection is of ("Sales Invoice 17"), told
    // the clerk should its commit answer be lost and its outcome be learnt
    // only after the program is started again. Ends with that save.
    void NameNextSave(std::string name);
    // The saves whose commit answers earlier runs of the program lost on this
    // server database, each settled against the server now: stored, not
    // stored, or not yet known (then asked again next time). Opens the
    // connection; none on the file kind.
    std::vector<SettledSave> SettleUnansweredSaves();
    // The schemas a server session searches for what a statement names, a
    // comma list without spaces (the program's own text, never input), set
    // as each session of the connection starts, before it runs anything;
    // empty: the server's own. Takes effect at the next Open.
    void SetServerSearchPath(std::string schemas);
    // How long a statement waits for a lock another connection holds before it
    // fails with kErrLocked (3202); 10 seconds unless set. Applies at once when
    // open and to later opens.
    void SetBusyTimeout(int milliseconds);

    // The kind of the current connection string (the file kind when the string
    // has "Data Source", the server kind when it has "Host" or "Database").
    // Raises kErrBadConnectionString for a string of neither shape.
    DbKind Kind() const;
    // The Provider value of the connection string, as written.
    std::string Provider() const;

    // Opens with the current connection string; does nothing when open.
    // File databases must exist (CreateFileDatabase makes one). Raises the
    // engine's failure, and the connection stays closed; a server sign-in
    // that fails raises kErrServerUnreachable, kErrServerPasswordNeeded or
    // kErrServerLoginRefused (DbErrors.h) with libpq's words as EngineText.
    void Open();
    // Rolls back whatever transaction is open and closes; does nothing when
    // closed. Never raises.
    void Close() noexcept;
    bool IsOpen() const;
    // 0 closed, 1 open.
    int State() const { return IsOpen() ? 1 : 0; }

    // --- one-level transactions (recordset face) ---
    // Opens the connection first when closed.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return TransactionDepth() > 0; }

    // --- nesting transactions (editing face) ---
    // Begin opens the connection first when closed. Commit of an inner level
    // releases its savepoint; of the outer level commits. Rollback of an inner
    // level undoes back to its savepoint; of the outer level undoes everything.
    // Commit and Rollback without an open level raise kErrNoTransaction.
    void Begin();
    void Commit();
    void Rollback();
    int TransactionDepth() const;

    // --- statements ---
    // A client-side recordset of every row of `sql`, opened as a dynaset: it is
    // updatable when its columns come from one table whose primary key columns
    // are among them (the append pattern "SELECT * FROM T WHERE 1=0", AddNew,
    // Update). Opens the connection first when closed.
    Recordset Query(std::string_view sql, const Params& params = {});
    // As Query, choosing snapshot (read-only) or dynaset.
    Recordset OpenRecordset(std::string_view sql, const Params& params, RecordsetType type);
    // A forward-only recordset of `sql` for a reader that goes on with it
    // between other work (Recordset::FinishBeforeOtherUse): outside a
    // transaction the server hands its rows over a batch at a time as the
    // statement finds them, inside a read-only transaction of the read's
    // own, and reads the rest before the connection sends anything else;
    // the file kind reads as it always does.
    Recordset OpenStreamedRead(std::string_view sql, const Params& params);
    // Runs one statement; returns the rows it inserted, changed or deleted.
    std::int64_t Execute(std::string_view sql, const Params& params = {},
                         ExecuteOptions options = ExecuteOptions::FailOnError);
    // Runs a write whose count of rows nobody reads, as Execute does; or,
    // inside a transaction on the server while a DeferredWrites is open on
    // the connection, holds it back to go with the others (see there).
    void ExecuteDeferrable(std::string_view sql, const Params& params = {});
    // First column of the first row, Null when there is no row.
    Value Scalar(std::string_view sql, const Params& params = {});
    // Runs a script of statements separated by ';' without parameters (schema
    // scripts, CREATE DATABASE). Text from code only.
    void ExecuteScript(std::string_view sql);

    // The SCRAM-SHA-256 verifier of `password` for the server role `role`,
    // computed here by libpq, so the password itself never reaches the
    // server: what CREATE ROLE ... PASSWORD takes in its place (the server
    // stores a verifier as given). Opens the connection first when closed;
    // raises kErrInvalidOperation on the file kind.
    std::string ServerPasswordVerifier(const std::string& role, const std::string& password);

    // Creates an empty file database (mode 0600) at `path`, in WAL mode.
    // Raises when the file exists or cannot be created.
    static void CreateFileDatabase(const std::string& path);

    // For the layer's own parts (recordsets write back through it).
    const std::shared_ptr<detail::Session>& SessionHandle() const { return session_; }

private:
    Recordset OpenRecordset(std::string_view sql, const Params& params, RecordsetType type, bool streamed);

    std::shared_ptr<detail::Session> session_;
};

// Each statement on the server costs a round trip, and a save that writes
// dozens of rows spends most of its time waiting for them. While one of these
// is alive, the statements ExecuteDeferrable holds back inside a transaction
// (writes, and locks taken for what follows) go to the server with the next
// statement of any kind that runs on the connection, in one round trip,
// under a savepoint of their own; the transaction's commit carries them the
// same way, and a level begun or committed, or Send, sends them alone. A
// failure among them undoes all of them, leaves the transaction usable and
// raises from that next statement, the commit or Send, so a caller lets one
// run before leaving the code that handles the writes' failures. Rolling
// back the level they were written in drops them unsent.
// On the file kind, and outside a transaction, every write runs at once.
class DeferredWrites {
public:
    explicit DeferredWrites(Connection& db);
    ~DeferredWrites();
    DeferredWrites(const DeferredWrites&) = delete;
    DeferredWrites& operator=(const DeferredWrites&) = delete;
    // Sends what is held back now; raises the first failure among them.
    void Send();

private:
    std::shared_ptr<detail::Session> session_;
};

}  // namespace veltrano
