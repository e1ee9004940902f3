/*
 * Runs statements, transactions and recordsets on a database engine through one Session, which the
 * Connection shares with its recordsets and with DeferredWrites. Calls pass a gate first: Usable
 * checks that the session can run something, Open also sends the writes held in pending, and
 * OpenToUndo drops those writes so that a rollback can go ahead. The depth field counts open
 * levels; it moves once the engine call has succeeded, or falls to zero when the transaction is
 * lost. Held-back writes belong to the innermost level, because starting a level sends them first.
 * Close drops the engine and its state but keeps the settings, so Open can start again.
 */
#include "platform/db/Connection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Session.h"

namespace veltrano {

using detail::Session;

namespace detail {

// These are the failures Execute turns into a result of 0 under IgnoreRowErrors. A lock that was
// not granted is among them, so that 0 does not prove that no row matched.
bool IsRowError(long number) {
    return number == kErrDuplicateKey || number == kErrValueRequired || number == kErrRelatedRecord ||
           number == kErrValidationRule || number == kErrFieldTooSmall || number == kErrLocked;
}

namespace {

// A text with a NUL in it would be cut there by the server's client library
// and kept whole by the file engine; neither is what the caller asked for.
void CheckValues(const Params& params) {
    for (const Value& v : params) {
        // TextPtr gives null for a value that is not text, and such a value passes unchecked.
        const std::string* text = v.TextPtr();
        if (text && text->find('\0') != std::string::npos)
            throw Error(kErrTextHoldsNul, kDbSource, kTextTextHoldsNul);
    }
}

}  // namespace

// The gate for ordinary work. At depth 0 the UndoneBy test is skipped, since no caller then counts
// on an open transaction.
Engine& Session::Usable() {
    Engine& e = Undoable();
    // Whatever ran now would run outside the transaction the caller thinks
    // open, and stay in the file whatever the caller does next.
    if (depth > 0)
        if (const Error* undone = e.UndoneBy()) throw *undone;
    return e;
}

// The weaker gate, which a rollback uses directly: it leaves out the UndoneBy test, so a
// transaction the engine has already undone can still be closed by its caller. An unfinished
// streamed read is completed first, because the connection is about to be used for something else.
Engine& Session::Undoable() {
    if (finishOpenRead) FinishOpenRead();
    if (!engine) throw Error(kErrClosed, kDbSource, "The connection is closed.");
    if (broken)
        throw Error(kErrConnectionBroken, kDbSource,
                    "The connection can no longer be used: a transaction could not be rolled back (" + brokenCause +
                        "). Close the connection and open it again.");
    return *engine;
}

void Session::FinishOpenRead() noexcept {
    std::function<void()> finish = std::move(finishOpenRead);
    // Cleared before the callback runs, so a callback that comes back through Undoable does not
    // start itself again. The explicit null is needed because a moved-from std::function has an
    // unspecified state.
    finishOpenRead = nullptr;
    openReadOwner = nullptr;
    try {
        if (finish) finish();
    } catch (...) {
        // The owner keeps its own fault, to raise where it reads next.
    }
}

Engine& Session::Open() {
    if (!pending.empty()) SendPending();
    return Usable();
}

Engine& Session::OpenToUndo() {
    // The held-back writes are part of what is being undone, so they are dropped unsent, even when
    // Undoable then throws.
    pending.clear();
    return Undoable();
}

void Session::SendPending() {
    std::vector<Statement> batch;
    // Emptying pending before the send means that a batch that fails is not sent a second time by
    // the next statement.
    batch.swap(pending);
    Usable().RunBatchGuarded(batch);
}

ResultSet Session::Write(std::string_view sql, const Params& params, bool wantRows) {
    Engine& e = Usable();
    CheckValues(params);
    // Outside a transaction, or on an engine where a failed statement leaves the transaction
    // usable, the statement needs no savepoint and runs directly.
    if (depth == 0 || !e.FailureAbortsTransaction()) return Open().Run(sql, params, wantRows);
    // On the server a failed statement spoils its whole transaction; the
    // savepoint confines a failure to this statement, as on the file kind.
    // The writes held back go with it.
    std::vector<Statement> before;
    before.swap(pending);
    return e.RunAfter(before, sql, params, true, wantRows);
}

void Session::WriteDeferrable(std::string_view sql, const Params& params) {
    // The state of the session and the values are checked now, even if the write is only queued,
    // so these faults raise at the call that caused them and not at a later statement.
    Engine& e = Usable();
    CheckValues(params);
    if (deferring == 0 || depth == 0 || !e.FailureAbortsTransaction()) {
        Write(sql, params, false);
        return;
    }
    // The SQL is copied into a std::string because the caller's string_view may be gone by the
    // time the batch is sent.
    pending.push_back(Statement{std::string(sql), params});
}

ResultSet Session::Read(std::string_view sql, const Params& params, bool wantOrigins) {
    Engine& e = Usable();
    CheckValues(params);
    // Held-back writes travel ahead of the read, so its rows reflect them. A failure among those
    // writes therefore surfaces from this read.
    std::vector<Statement> before;
    before.swap(pending);
    return e.RunAfter(before, sql, params, false, wantOrigins);
}

std::unique_ptr<Cursor> Session::OpenCursor(std::string_view sql, const Params& params, bool streamed) {
    Engine& e = Open();
    CheckValues(params);
    return streamed ? e.OpenStreamedCursor(sql, params) : e.OpenCursor(sql, params);
}

// Called when a rollback failed. The engine is kept, so IsOpen stays true and Undoable reports the
// cause until Close clears the flag. With depth at 0, CommitTrans and RollbackTrans do nothing.
void Session::MarkBroken(const std::string& cause) noexcept {
    broken = true;
    depth = 0;
    pending.clear();
    try {
        // Copying the text may run out of memory, and an exception leaving a noexcept function
        // would end the program; the cause is then left blank.
        brokenCause = cause;
    } catch (...) {
        brokenCause.clear();
    }
    try {
        if (engine && engine->InTransaction()) engine->RollbackCommand();
    } catch (...) {
        // A dead server connection cannot roll back; closing it ends the
        // transaction on the server.
    }
}

// Describes a table once and answers from the cache afterwards. The reference points into that
// cache: do not hold it across Refresh of the same table, a schema change, a script or Close.
const TableInfo& Session::Table(const std::string& tableId) {
    auto it = tables.find(tableId);
    if (it != tables.end()) return it->second;
    TableInfo info = Open().Describe(tableId);
    return tables.emplace(tableId, std::move(info)).first->second;
}

const TableInfo& Session::Refresh(const std::string& tableId) {
    tables.erase(tableId);
    return Table(tableId);
}

}  // namespace detail

namespace {

// The number is the depth the level will have. Begin at depth 1 makes vt_level2, and Commit or
// Rollback at depth 2 names the same savepoint; level 1 is the transaction itself and has none.
std::string SavepointName(int level) { return "vt_level" + std::to_string(level); }

// A statement that may change a table's columns or key: the write-back
// descriptions cached for the session are dropped after it.
bool ChangesSchema(std::string_view sql) {
    // Only blanks, tabs and line ends are skipped, so the keyword must be the first word: "
    // create table T" counts, while "INSERT INTO T" does not.
    size_t i = 0;
    while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '\n')) ++i;
    std::string_view rest = sql.substr(i);
    for (std::string_view word : {"CREATE", "ALTER", "DROP"})
        if (StartsWithNoCase(rest, word)) return true;
    return false;
}

}  // namespace

std::string_view KindCode(DbKind kind) { return kind == DbKind::File ? "ACC" : "SQL"; }

DbKind KindFromCode(std::string_view code) {
    if (EqualsNoCase(code, "ACC")) return DbKind::File;
    if (EqualsNoCase(code, "SQL")) return DbKind::Server;
    throw Error(kErrBadConnectionString, kDbSource, "Unknown database kind.");
}

Connection::Connection() : session_(std::make_shared<Session>()) {}
Connection::Connection(std::string connectionString) : Connection() {
    session_->connectionString = std::move(connectionString);
}
// Recordsets may still share the session, so letting go of session_ alone could leave the engine
// open. Close ends it for all holders.
Connection::~Connection() { Close(); }
Connection::Connection(Connection&&) noexcept = default;
// The connection moved from is left with a null session_. IsOpen, Close and TransactionDepth test
// for that, but Open and the setters dereference it, so assign a new connection before using it
// again.
Connection& Connection::operator=(Connection&& other) noexcept {
    if (this != &other) {
        Close();
        session_ = std::move(other.session_);
    }
    return *this;
}

void Connection::SetConnectionString(std::string connectionString) {
    session_->connectionString = std::move(connectionString);
}
const std::string& Connection::ConnectionString() const { return session_->connectionString; }
void Connection::SetServerPassword(std::string password) { session_->serverPassword = std::move(password); }
void Connection::SetServerSearchPath(std::string schemas) { session_->serverSearchPath = std::move(schemas); }

void Connection::NameNextSave(std::string name) {
    // A closed connection ignores the name. Usable is called rather than Open, so naming a save
    // does not send held-back writes.
    if (IsOpen()) session_->Usable().NameSave(name);
}

std::vector<SettledSave> Connection::SettleUnansweredSaves() {
    if (!IsOpen()) Open();
    return session_->Open().SettleUnansweredSaves();
}

std::string Connection::ServerPasswordVerifier(const std::string& role, const std::string& password) {
    if (!IsOpen()) Open();
    return session_->Open().PasswordVerifier(role, password);
}

void Connection::SetBusyTimeout(int milliseconds) {
    session_->busyTimeoutMs = milliseconds;
    if (session_->engine) session_->engine->SetBusyTimeout(milliseconds);
}

DbKind Connection::Kind() const {
    // An open engine decides, because the connection string may have been replaced since it was
    // opened.
    if (session_->engine) return session_->engine->Kind();
    return AddressOf(session_->connectionString).kind;
}

std::string Connection::Provider() const {
    return detail::ConnectionString::Parse(session_->connectionString).Get("Provider").value_or("");
}

void Connection::Open() {
    if (session_->engine) return;
    const DatabaseAddress address = AddressOf(session_->connectionString);
    if (address.kind == DbKind::File) {
        if (address.file.empty())
            throw Error(kErrBadConnectionString, kDbSource, "Invalid connection string: empty Data Source.");
        session_->engine = detail::OpenSqliteEngine(address.file);
    } else {
        detail::ServerParams p;
        p.host = address.host;
        p.port = address.port;
        p.database = address.database;
        p.user = ServerSignInRole(address.host, address.port, address.user, session_->serverPassword);
        p.password = session_->serverPassword;
        p.searchPath = session_->serverSearchPath;
        p.session = CurrentServerSessionSettings();
        session_->engine = detail::OpenPgEngine(p);
    }
    session_->depth = 0;
    session_->tables.clear();
    if (session_->busyTimeoutMs != detail::kDefaultBusyTimeoutMs) {
        try {
            session_->engine->SetBusyTimeout(session_->busyTimeoutMs);
        } catch (...) {
            // The engine is already set here, so it must be closed again for a failed Open to
            // leave the connection closed.
            Close();
            throw;
        }
    }
}

void Connection::Close() noexcept {
    if (!session_ || !session_->engine) return;
    // Must come before the engine is reset: the owner of a streamed read may still fetch its
    // remaining rows through it.
    session_->FinishOpenRead();
    // Closing ends an open transaction without committing it (each engine
    // rolls back when its handle closes).
    session_->engine.reset();
    session_->depth = 0;
    session_->pending.clear();
    session_->tables.clear();
    session_->broken = false;
    session_->brokenCause.clear();
}

bool Connection::IsOpen() const { return session_ && session_->engine != nullptr; }

void Connection::BeginTrans() {
    if (!IsOpen()) Open();
    // Runs before the depth test, so a broken connection raises and held-back writes are sent even
    // when a transaction is already open.
    detail::Engine& engine = session_->Open();
    if (session_->depth > 0) return;
    engine.BeginCommand();
    session_->depth = 1;
}

void Connection::CommitTrans() {
    if (!IsOpen() || session_->depth == 0) return;
    // Usable leaves pending alone, so the held-back writes can go together with the commit below.
    // If the commit fails while the engine is still in its transaction, depth is kept and the
    // caller can roll back.
    detail::Engine& engine = session_->Usable();
    try {
        // The writes held back go with the commit.
        std::vector<detail::Statement> before;
        before.swap(session_->pending);
        engine.CommitAfter(before);
    } catch (const Error&) {
        // An engine that ended the transaction anyway (the server after a
        // failed statement) leaves nothing to roll back.
        if (!engine.InTransaction()) session_->depth = 0;
        throw;
    }
    session_->depth = 0;
}

void Connection::RollbackTrans() {
    // Nothing is open on a broken connection: there is nothing to undo.
    if (!IsOpen() || session_->depth == 0) return;
    detail::Engine& engine = session_->OpenToUndo();
    try {
        engine.RollbackCommand();
    } catch (const Error& e) {
        // A server connection that died under the rollback took the
        // transaction with it: nothing is left to undo, and the next use
        // opens the session again.
        const bool lost = e.Number() == kErrConnectionLost || e.Number() == kErrServerUnreachable ||
                          e.Number() == kErrSessionEnded;
        // Both conditions are needed: the error must mean a lost session and the engine must
        // report no open transaction. Any other failure leaves the outcome in doubt and marks the
        // connection broken.
        if (lost && !engine.InTransaction()) {
            session_->depth = 0;
            session_->pending.clear();
            return;
        }
        session_->MarkBroken(e.Description());
        throw;
    }
    session_->depth = 0;
}

void Connection::Begin() {
    if (!IsOpen()) Open();
    // Sends the outer level's held-back writes before the savepoint is made. Sent after it, they
    // would be undone by a rollback of the inner level.
    detail::Engine& engine = session_->Open();
    if (session_->depth == 0) {
        engine.BeginCommand();
    } else {
        engine.SavepointCommand(SavepointName(session_->depth + 1));
    }
    ++session_->depth;
}

void Connection::Commit() {
    if (IsOpen()) session_->Open();  // a broken connection says so rather than "no transaction"
    if (!IsOpen() || session_->depth == 0)
        throw Error(kErrNoTransaction, kDbSource,
                    "You tried to commit or rollback a transaction without first beginning a transaction.");
    if (session_->depth == 1) {
        CommitTrans();
        return;
    }
    // Releasing only hands the writes to the enclosing level; they are stored for good when level
    // 1 commits. If this throws, depth is unchanged and the level can still be rolled back.
    session_->engine->ReleaseCommand(SavepointName(session_->depth));
    --session_->depth;
}

void Connection::Rollback() {
    // Drops only writes of the current level, since Begin had already sent the earlier ones.
    if (IsOpen()) session_->OpenToUndo();
    if (!IsOpen() || session_->depth == 0)
        throw Error(kErrNoTransaction, kDbSource,
                    "You tried to commit or rollback a transaction without first beginning a transaction.");
    if (session_->depth == 1) {
        RollbackTrans();
        return;
    }
    // A savepoint that cannot be rolled back leaves the outer levels holding
    // writes that were meant to be undone: nothing of the transaction can be
    // trusted any more.
    std::string name = SavepointName(session_->depth);
    try {
        session_->engine->RollbackToCommand(name);
    } catch (const Error& e) {
        session_->MarkBroken(e.Description());
        throw;
    }
    --session_->depth;
}

int Connection::TransactionDepth() const { return session_ ? session_->depth : 0; }

Recordset Connection::Query(std::string_view sql, const Params& params) {
    return OpenRecordset(sql, params, RecordsetType::Dynaset);
}

Recordset Connection::OpenRecordset(std::string_view sql, const Params& params, RecordsetType type) {
    return OpenRecordset(sql, params, type, false);
}

Recordset Connection::OpenStreamedRead(std::string_view sql, const Params& params) {
    return OpenRecordset(sql, params, RecordsetType::ForwardOnly, true);
}

Recordset Connection::OpenRecordset(std::string_view sql, const Params& params, RecordsetType type, bool streamed) {
    if (!IsOpen()) Open();
    auto data = std::make_unique<detail::RecordsetData>();
    data->session = session_;
    data->type = type;
    if (type == RecordsetType::ForwardOnly) {
        data->cursor = session_->OpenCursor(sql, params, streamed);
        data->columns = data->cursor->Columns();
        data->IndexFields();
        // The first row is fetched at once, so atEnd is right before the caller moves. An empty
        // result gives up its cursor and counts 0 rows fetched, otherwise 1.
        data->atEnd = !data->cursor->Next(data->current.data());
        if (data->atEnd) data->cursor.reset();
        data->fetched = data->atEnd ? 0 : 1;
        return Recordset(std::move(data));
    }
    detail::ResultSet result = session_->Read(sql, params, type == RecordsetType::Dynaset);
    // Counted before the rows are moved out of result.
    const size_t count = result.RowCount();
    data->columns = std::move(result.columns);
    data->rows = std::move(result.rows);
    data->deleted.assign(count, 0);
    data->live = static_cast<std::int64_t>(count);
    data->IndexFields();
    data->pos = 0;
    if (type == RecordsetType::Dynaset) {
        // Updatable only when every column that comes from a table comes
        // from the same one.
        for (const auto& c : data->columns) {
            // A column with no table behind it, such as a computed one, does not stop the
            // recordset from being updatable.
            if (c.tableId.empty()) continue;
            if (data->tableId.empty()) {
                data->tableId = c.tableId;
            } else if (data->tableId != c.tableId) {
                data->tableId.clear();
                // Stopping here matters: with columns from A, B and A, going on would find tableId
                // empty at the third column and set it to A again, hiding the mix.
                break;
            }
        }
    }
    return Recordset(std::move(data));
}

std::int64_t Connection::Execute(std::string_view sql, const Params& params, ExecuteOptions options) {
    if (!IsOpen()) Open();
    // Sends the held-back writes outside the try block, so a row error in one of them raises even
    // under IgnoreRowErrors, which covers only this statement.
    session_->Open();
    if (ChangesSchema(sql)) session_->tables.clear();
    try {
        return session_->Write(sql, params, false).affected;
    } catch (const Error& e) {
        if (options == ExecuteOptions::IgnoreRowErrors && detail::IsRowError(e.Number())) return 0;
        throw;
    }
}

void Connection::ExecuteDeferrable(std::string_view sql, const Params& params) {
    if (!IsOpen()) Open();
    session_->WriteDeferrable(sql, params);
}

// A count rather than a flag, so several of these may be alive at once and writes are held back
// until the last one ends.
DeferredWrites::DeferredWrites(Connection& db) : session_(db.SessionHandle()) { ++session_->deferring; }

// Nothing is sent here: writes still held back stay in pending and go with the next statement or
// the commit. Call Send first if their failures must be caught in this scope.
DeferredWrites::~DeferredWrites() { --session_->deferring; }

void DeferredWrites::Send() {
    if (session_->engine && !session_->pending.empty()) session_->SendPending();
}

Value Connection::Scalar(std::string_view sql, const Params& params) {
    if (!IsOpen()) Open();
    detail::ResultSet result = session_->Read(sql, params, false);
    if (result.RowCount() == 0 || result.rows.Width() == 0) return Value();
    return result.rows.Get(0, 0);
}

void Connection::ExecuteScript(std::string_view sql) {
    if (!IsOpen()) Open();
    detail::Engine& engine = session_->Open();
    // The script is not searched for schema statements, so the cached descriptions are dropped
    // whatever it holds.
    session_->tables.clear();
    engine.Command(sql);
}

void Connection::CreateFileDatabase(const std::string& path) {
    // O_EXCL makes the call fail if the path exists, so an existing database is not touched and
    // the unlink below removes only a file created here. The fchmod sets the mode again because
    // the umask may have taken bits from the one given to open.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Error(kErrEngine, kSqliteSource, "Cannot create the database file: " + std::string(std::strerror(errno)));
    ::fchmod(fd, 0600);
    ::close(fd);
    try {
        detail::OpenSqliteEngine(path);  // sets WAL mode, which the file keeps
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
}

}  // namespace veltrano
