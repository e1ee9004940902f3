// The server kind: PostgreSQL through libpq. Statements are prepared once per
// connection and run with text parameters of unknown type, so the server
// types each value from where it stands: text compared with a citext column
// compares without case, a number bound for a text column is stored as text.

#include "platform/db/PgEngineParts.h"

namespace veltrano::detail {

namespace {

void IgnoreNotice(void*, const char*) {}

// The name the server shows for this program's sessions: the program and the
// computer it runs on, so that one told a database is in use learns which
// desk holds it. The server keeps 63 bytes of it; a name cut there loses at
// most the end of the computer's name, never a character's half.
std::string ApplicationName() {
    std::string name = "Veltrano";
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') name += std::string(" on ") + host;
    if (name.size() > 63) {
        size_t cut = 63;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return name;
}

}  // namespace

PgEngine::PgEngine(const ServerParams& p)
    : server_(ServerPlace(p.host, p.port, p.database)), rootCertificate_(p.session.rootCertificate), role_(p.user),
      host_(p.host), port_(p.port), database_(p.database), user_(p.user) {
    auto add = [&](const char* k, const std::string& v) {
        if (!v.empty()) {
            keys_.emplace_back(k);
            values_.push_back(v);
        }
    };
    add("host", p.host);
    add("port", p.port);
    add("dbname", p.database);
    add("user", p.user);
    add("password", p.password);
    add("client_encoding", "UTF8");
    add("application_name", ApplicationName());
    // A second program waits for a lock for a while instead of failing at
    // once, as on the file kind; a statement stuck behind a fault ends
    // and frees what it holds. Whole numbers made here, never caller text.
    // The schemas searched, when the caller names them, are set before
    // the session runs anything: they are the program's own words.
    // The server compiles no statement to machine code: a report's
    // statement runs in milliseconds and compiling it costs more, and
    // since it sets in where an estimate passes a threshold, it made a
    // report's time jump as the books grew.
    std::string options = "-c DateStyle=ISO,YMD -c jit=off -c lock_timeout=10000 -c statement_timeout=" +
                          std::to_string(std::max(0, p.session.statementTimeoutMs)) +
                          (p.searchPath.empty() ? "" : " -c search_path=" + p.searchPath);
    // Every session starts as the role it signs in as (never one a
    // database's or a role's own settings name), with the program's own
    // values of every other such setting that changes what its
    // statements do or whether it opens at all (quoting of literals,
    // comparisons with Null, transactions read-only, libraries loaded at
    // the start...): the administrator's in databases a desk may have
    // owned, and the desks' own, whose role a desk may alter (ALTER ROLE
    // ... SET) for every desk that signs in as it.
    options += " " + PinnedSessionOptions(p.user);
    add("options", options);
    add("connect_timeout", "10");
    const auto transport = ServerTransportParameters(p.host, p.session);
    overTcp_ = !transport.empty();
    for (const auto& [key, value] : transport) add(key.c_str(), value);
    conn_ = Connect();
}

PGconn* PgEngine::Connect() {
    std::vector<const char*> keys, values;
    for (size_t i = 0; i < keys_.size(); ++i) {
        keys.push_back(keys_[i].c_str());
        values.push_back(values_[i].c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        std::string message = conn ? PQerrorMessage(conn) : "out of memory";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        if (!conn) throw Error(kErrEngine, kPostgresSource, message);
        // What libpq knows of the attempt, read before the attempt's
        // socket is closed, which must happen before any ping: a server
        // that serves one client at a time would hold the ping up.
        const SignInFacts facts{PQconnectionNeedsPassword(conn) != 0, PQconnectionUsedPassword(conn) != 0,
                                PQsslInUse(conn) != 0};
        PQfinish(conn);
        const long number = SignInFailure(facts, keys, values);
        std::string text = number == kErrServerPasswordNeeded ? std::string(kTextServerPasswordNeeded)
                           : number == kErrServerUnreachable  ? ServerUnreachableText(server_)
                           : number == kErrServerInsecure     ? ServerInsecureText(server_, rootCertificate_, role_,
                                                                                                   facts.tlsMade)
                                                              : std::string(kTextServerLoginRefused);
        throw Error(number, kPostgresSource, text, number, message);
    }
    PQsetNoticeProcessor(conn, IgnoreNotice, nullptr);
    // The stock at cost groups every receipt line's value rows several
    // times a statement: at the server's usual 4 MB for a sort or a hash
    // those groupings go to disk once the books pass some tens of
    // thousands of documents, and the stock reports then cost more per
    // document the larger the books. 16 MB keeps them in memory on books
    // many times that size; a statement takes it only as its rows need.
    // It is a floor: more that the administrator gave the server, the
    // database or the role is kept. Should it fail, the session is sound
    // as it stands, only slower.
    // The reports' work tables are temporary tables, whose rows the
    // server keeps in buffers of their own, 8 MB unless set, which a long
    // ledger outgrows; taken only as rows come. They can be sized only
    // before the session first touches a temporary table, even one its
    // transaction then rolled back, and a size set inside a transaction
    // goes with its rollback: so here, once, before the session runs
    // anything, never later. The same 64 MB as the file engine's page
    // cache, a floor as above.
    PQclear(PQexec(conn, "SELECT set_config('work_mem', '16MB', false) "
                         "WHERE pg_size_bytes(current_setting('work_mem')) < pg_size_bytes('16MB');"
                         "SELECT set_config('temp_buffers', '64MB', false) "
                         "WHERE pg_size_bytes(current_setting('temp_buffers')) < pg_size_bytes('64MB')"));
    return conn;
}

long PgEngine::SignInFailure(const SignInFacts& facts, const std::vector<const char*>& keys,
                             const std::vector<const char*>& values) {
    if (facts.needsPassword) return kErrServerPasswordNeeded;
    if (facts.usedPassword) return kErrServerLoginRefused;
    const PGPing ping = PQpingParams(keys.data(), values.data(), 0);
    if (!overTcp_) return ping == PQPING_OK ? kErrServerLoginRefused : kErrServerUnreachable;
    // TLS was made and the sign-in stopped before any password went: the
    // server asked for one without channel binding, let the role in
    // without one, or has no line for it that uses SCRAM. Unless it takes
    // no connections at all just now.
    if (facts.tlsMade) return ping == PQPING_REJECT ? kErrServerUnreachable : kErrServerInsecure;
    if (ping == PQPING_OK) return kErrServerLoginRefused;
    // No TLS came about. Asked again without it, a server that answers is
    // there but offers no TLS this desk accepts. That ask carries no
    // password, and channel binding, impossible without TLS, stops any
    // password request it meets before a password is looked up.
    std::vector<const char*> plainKeys, plainValues;
    for (size_t i = 0; keys[i]; ++i) {
        const std::string_view key = keys[i];
        if (key == "password" || key == "sslmode" || key == "sslrootcert") continue;
        plainKeys.push_back(keys[i]);
        plainValues.push_back(values[i]);
    }
    plainKeys.push_back("sslmode");
    plainValues.push_back("disable");
    plainKeys.push_back(nullptr);
    plainValues.push_back(nullptr);
    return PQpingParams(plainKeys.data(), plainValues.data(), 0) == PQPING_OK ? kErrServerInsecure
                                                                             : kErrServerUnreachable;
}

PgEngine::~PgEngine() {
    ReadStreamThrough();
    PQfinish(conn_);
}

bool PgEngine::InTransaction() const {
    if (stream_) return false;
    return beginHeld_ || lostInTransaction_ ||
           (!needsReconnect_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE);
}

void PgEngine::SetBusyTimeout(int milliseconds) {
    ReadStreamThrough();
    // A whole number made here, never caller text.
    const std::string set = "SET lock_timeout = " + std::to_string(std::max(0, milliseconds));
    Command(set);
    sessionSet_ = set;
}

std::string PgEngine::PasswordVerifier(const std::string& role, const std::string& password) {
    ReadStreamThrough();
    // SCRAM whatever the server's password_encryption says: an md5 verifier
    // would itself log a role in over md5 authentication.
    char* verifier = PQencryptPasswordConn(conn_, password.c_str(), role.c_str(), "scram-sha-256");
    if (!verifier) {
        std::string message = PQerrorMessage(conn_);
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        throw Error(kErrEngine, kPostgresSource, message);
    }
    std::string out(verifier);
    PQfreemem(verifier);
    return out;
}

void PgEngine::Command(std::string_view sql) {
    ReadStreamThrough();
    NoteSchemaWork(sql);
    Sending(beginHeld_, [&] {
        CommandNow(sql);
        return true;
    });
}

void PgEngine::CommandNow(std::string_view sql) {
    if (!sql.empty() && InTransaction()) wrote_ = true;
    const bool marks = !sql.empty() && MarkDue(wrote_);
    std::string text = TakeHeld();
    text += sql;
    {
        ResultHolder res{PQexec(conn_, text.c_str())};
        Check(res.r);
    }
    // The mark goes after the text, on its own: a text of several
    // statements takes no bound values, and the token is never written
    // into one.
    if (marks) SendMark();
}

void PgEngine::SendMark() {
    const Params values = MarkValues();
    Prepared& statement = Statement(MarkStatement());
    Bound bound(statement, values);
    const int count = static_cast<int>(values.size());
    ResultHolder res{PQexecParams(conn_, statement.text.c_str(), count, nullptr, bound.values.data(), nullptr,
                                  nullptr, 0)};
    Check(res.r);
    if (MarkWent(res.r)) Marked();
}

void PgEngine::BeginCommand() {
    ReadStreamThrough();
    saving_ = true;
    wrote_ = false;
    ForgetMark();
    markDue_ = true;
    held_.assign(1, "BEGIN");
    beginHeld_ = true;
}

void PgEngine::SavepointCommand(const std::string& name) {
    ReadStreamThrough();
    held_.push_back("SAVEPOINT " + name);
    levels_.push_back(name);
}

void PgEngine::ReleaseCommand(const std::string& name) {
    ReadStreamThrough();
    EndLevel(name, false);
    if (!UnholdSavepoint(name)) held_.push_back("RELEASE SAVEPOINT " + name);
}

void PgEngine::RollbackToCommand(const std::string& name) {
    ReadStreamThrough();
    EndLevel(name, true);
    if (lostInTransaction_ || UnholdSavepoint(name)) return;
    try {
        Command("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name);
    } catch (const Error& e) {
        if (!Lost(e)) throw;
    }
}

void PgEngine::RollbackCommand() {
    ReadStreamThrough();
    const SaveEnds ends{saving_};
    saveName_.clear();
    const bool begun = !beginHeld_ && !lostInTransaction_;
    lostInTransaction_ = false;
    DropHeld();
    ForgetMark();
    if (!begun || needsReconnect_ || PQstatus(conn_) != CONNECTION_OK) return;
    try {
        CommandNow("ROLLBACK");
    } catch (const Error& e) {
        if (!Lost(e)) throw;
        needsReconnect_ = true;
    }
}

void PgEngine::CommitCommand() {
    ReadStreamThrough();
    const SaveEnds ends{saving_};
    // A transaction whose BEGIN never went has nothing to commit.
    if (beginHeld_) {
        DropHeld();
        ForgetMark();
        return;
    }
    Committing([&] { Ending([&] { CommitNow(); }); });
}

void PgEngine::CommitNow() {
    if (MarkDue(wrote_)) {
        // Bound, in the commit's own round trip when a pipeline may be
        // entered now, else just before it.
        PipelineResults results;
        if (RunPipelined({}, results, "COMMIT")) {
            CheckCommitted(results.r[results.finalAt]);
            return;
        }
        Command("");
        SendMark();
    }
    std::string text = TakeHeld();
    text += "COMMIT";
    ResultHolder res{PQexec(conn_, text.c_str())};
    Check(res.r);
    CheckCommitted(res.r);
}

void PgEngine::CheckCommitted(PGresult* res) {
    if (std::strcmp(PQcmdStatus(res), "ROLLBACK") == 0)
        throw Error(kErrEngine, kPostgresSource,
                    "The transaction was rolled back because a statement inside it failed.");
}

void PgEngine::CommitAfter(std::span<const detail::Statement> before) {
    ReadStreamThrough();
    const SaveEnds ends{saving_};
    if (before.empty()) {
        CommitCommand();
        return;
    }
    Committing([&] { Ending([&] { CommitAfterNow(before); }); });
}

void PgEngine::CommitAfterNow(std::span<const detail::Statement> before) {
    const std::vector<Call> calls = CallsOf(before);
    const Group group{calls, true};
    PipelineResults results;
    if (RunPipelined({&group, 1}, results, "COMMIT")) {
        CheckCommitted(results.r[results.finalAt]);
        return;
    }
    if (staleGroup) {
        Retry([&] {
            CommitAfter(before);
            return true;
        });
        return;
    }
    Engine::CommitAfter(before);
}

ResultSet PgEngine::Run(std::string_view sql, const Params& params, bool wantOrigins) {
    ReadStreamThrough();
    NoteSchemaWork(sql);
    return Sending(beginHeld_ || Reads(sql), [&] { return RunNow(sql, params, wantOrigins); });
}

ResultSet PgEngine::RunNow(std::string_view sql, const Params& params, bool wantOrigins) {
    if (!held_.empty() || (markDue_ && !Reads(sql))) {
        // The commands held back go first, in the same round trip; the
        // save's mark goes in it.
        const Call call{sql, &params};
        const Group group{{&call, 1}, false};
        PipelineResults results;
        if (RunPipelined({&group, 1}, results)) return Collect(results.r[results.callAt[0]], wantOrigins);
        Command("");  // no pipeline now: they go on their own
    }
    if (!Reads(sql) && InTransaction()) wrote_ = true;
    for (int attempt = 0;; ++attempt) {
        Prepared& statement = Statement(sql);
        Bound bound(statement, params);
        const int count = static_cast<int>(params.size());
        ResultHolder res{FirstUse(statement)
                             ? PQexecParams(conn_, statement.text.c_str(), count, nullptr, bound.values.data(),
                                            nullptr, nullptr, 0)
                             : PQexecPrepared(conn_, Prepare(statement).c_str(), count, bound.values.data(),
                                              nullptr, nullptr, 0)};
        // Outside a transaction nothing was spoilt: a statement whose
        // table changed shape since it was prepared is prepared again.
        if (attempt == 0 && StalePlan(res.r) && !InTransaction()) {
            Forget(sql);
            continue;
        }
        Check(res.r);
        return Collect(res.r, wantOrigins);
    }
}

ResultSet PgEngine::RunGuarded(std::string_view sql, const Params& params, bool wantOrigins) {
    ReadStreamThrough();
    NoteSchemaWork(sql);
    return Sending(beginHeld_ || Reads(sql), [&] { return RunGuardedNow(sql, params, wantOrigins); });
}

ResultSet PgEngine::RunGuardedNow(std::string_view sql, const Params& params, bool wantOrigins) {
    const Call call{sql, &params};
    const Group group{{&call, 1}, true};
    PipelineResults results;
    if (RunPipelined({&group, 1}, results)) return Collect(results.r[results.callAt[0]], wantOrigins);
    if (staleGroup) return Retry([&] { return RunGuarded(sql, params, wantOrigins); });
    return Engine::RunGuarded(sql, params, wantOrigins);
}

void PgEngine::RunBatchGuarded(std::span<const detail::Statement> statements) {
    ReadStreamThrough();
    if (statements.empty()) return;
    Sending(beginHeld_, [&] {
        RunBatchGuardedNow(statements);
        return true;
    });
}

void PgEngine::RunBatchGuardedNow(std::span<const detail::Statement> statements) {
    const std::vector<Call> calls = CallsOf(statements);
    const Group group{calls, true};
    PipelineResults results;
    if (RunPipelined({&group, 1}, results)) return;
    if (!staleGroup) {
        Engine::RunBatchGuarded(statements);
        return;
    }
    Retry([&] {
        RunBatchGuarded(statements);
        return true;
    });
}

ResultSet PgEngine::RunAfter(std::span<const detail::Statement> before, std::string_view sql,
                             const Params& params, bool guarded, bool wantOrigins) {
    ReadStreamThrough();
    if (before.empty()) return guarded ? RunGuarded(sql, params, wantOrigins) : Run(sql, params, wantOrigins);
    NoteSchemaWork(sql);
    return Sending(beginHeld_, [&] { return RunAfterNow(before, sql, params, guarded, wantOrigins); });
}

ResultSet PgEngine::RunAfterNow(std::span<const detail::Statement> before, std::string_view sql,
                                const Params& params, bool guarded, bool wantOrigins) {
    const std::vector<Call> calls = CallsOf(before);
    const Call call{sql, &params};
    const Group groups[] = {{calls, true}, {{&call, 1}, guarded}};
    PipelineResults results;
    if (RunPipelined(groups, results))
        return Collect(results.r[results.callAt.back()], wantOrigins);
    if (staleGroup == 0u) return Retry([&] { return RunAfter(before, sql, params, guarded, wantOrigins); });
    // The writes before went in; the statement's own group was undone.
    if (staleGroup) return Retry([&] { return RunGuarded(sql, params, wantOrigins); });
    return Engine::RunAfter(before, sql, params, guarded, wantOrigins);
}

ResultSet PgEngine::Collect(const PGresult* res, bool wantOrigins) {
    ResultSet result;
    const char* tuples = PQcmdTuples(const_cast<PGresult*>(res));
    if (tuples && *tuples) std::from_chars(tuples, tuples + std::strlen(tuples), result.affected);
    if (PQresultStatus(res) != PGRES_TUPLES_OK) return result;
    // A SELECT's "affected" count is the number of rows read, not changed.
    if (std::strncmp(PQcmdStatus(const_cast<PGresult*>(res)), "SELECT", 6) == 0) result.affected = 0;
    int ncol = PQnfields(res), nrow = PQntuples(res);
    std::vector<Oid> types(static_cast<size_t>(ncol));
    result.columns.resize(static_cast<size_t>(ncol));
    for (int c = 0; c < ncol; ++c) {
        ColumnInfo& info = result.columns[static_cast<size_t>(c)];
        info.name = PQfname(res, c);
        types[static_cast<size_t>(c)] = PQftype(res, c);
        if (wantOrigins) {
            Oid table = PQftable(res, c);
            int column = PQftablecol(res, c);
            if (table != InvalidOid && column > 0) {
                info.tableId = std::to_string(table);
                info.columnId = std::to_string(column);
            }
        }
    }
    result.rows.SetWidth(static_cast<size_t>(ncol));
    for (int r = 0; r < nrow; ++r) {
        Cell* row = result.rows.AppendRow();
        for (int c = 0; c < ncol; ++c)
            ReadValue(res, r, c, types[static_cast<size_t>(c)], CellSink{result.rows, row[c]});
    }
    return result;
}

std::unique_ptr<Cursor> PgEngine::OpenStreamedCursor(std::string_view sql, const Params& params) {
    ReadStreamThrough();
    NoteSchemaWork(sql);
    if (!Reads(sql)) return Engine::OpenCursor(sql, params);
    return Sending(true, [&]() -> std::unique_ptr<Cursor> {
        if (!held_.empty() || InTransaction()) return Engine::OpenCursor(sql, params);
        return OpenStreamNow(sql, params);
    });
}

TableInfo PgEngine::Describe(const std::string& tableId) {
    ReadStreamThrough();
    TableInfo info;
    ResultSet name = Run(
        "SELECT n.nspname, c.relname FROM pg_catalog.pg_class c "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = ?::oid",
        {Value(tableId)}, false);
    if (name.RowCount() == 0)
        throw Error(kErrEngine, kPostgresSource, "The table of the recordset no longer exists.");
    info.quotedName = Quote(name.At(0, 0).AsText()) + "." + Quote(name.At(0, 1).AsText());
    ResultSet key = Run(
        "SELECT a.attname FROM pg_catalog.pg_index i "
        "CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, ord) "
        "JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
        "WHERE i.indrelid = ?::oid AND i.indisprimary ORDER BY k.ord",
        {Value(tableId)}, false);
    for (size_t r = 0; r < key.RowCount(); ++r) info.key.push_back(key.At(r, 0).AsText());
    ResultSet columns = Run(
        "SELECT attnum, attname FROM pg_catalog.pg_attribute "
        "WHERE attrelid = ?::oid AND attnum > 0 AND NOT attisdropped",
        {Value(tableId)}, false);
    for (size_t r = 0; r < columns.RowCount(); ++r)
        info.columnNames.emplace_back(columns.At(r, 0).AsText(), columns.At(r, 1).AsText());
    return info;
}

std::string PgEngine::Quote(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        q += c;
        if (c == '"') q += '"';
    }
    return q + "\"";
}

void PgEngine::Check(const PGresult* res) {
    ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) return;
    throw Told(MapError(res, conn_, saving_, server_));
}

bool PgEngine::StalePlan(const PGresult* res) {
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return state && std::strcmp(state, "0A000") == 0 && PQresultStatus(res) == PGRES_FATAL_ERROR;
}

void PgEngine::Forget(std::string_view sql) {
    auto it = cache_.find(std::string(sql));
    if (it == cache_.end()) return;
    std::string name = it->second.name;
    cache_.erase(it);
    if (name.empty()) return;
    std::string deallocate = "DEALLOCATE " + name;  // our own generated name
    ResultHolder res{PQexec(conn_, deallocate.c_str())};
}

PgEngine::Prepared& PgEngine::Statement(std::string_view sql) {
    std::string key(sql);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    Prepared p;
    p.text = Translate(sql, p.count);
    return cache_.emplace(std::move(key), std::move(p)).first->second;
}

bool PgEngine::PlanDue(const Prepared& statement) const {
    const std::int64_t uses = statement.uses;
    const bool due = uses % kReplanEvery == 0 || (uses >= 16 && (uses & (uses - 1)) == 0);
    return due && PQtransactionStatus(conn_) != PQTRANS_INERROR;
}

const std::string& PgEngine::Prepare(Prepared& statement) {
    if (!statement.name.empty() && !PlanDue(statement)) return statement.name;
    if (!statement.name.empty()) {
        Command("DEALLOCATE " + statement.name);  // our own generated name
        statement.name.clear();
    }
    std::string name = "vt" + std::to_string(++counter_);
    ResultHolder res{PQprepare(conn_, name.c_str(), statement.text.c_str(), statement.count, nullptr)};
    Check(res.r);
    statement.name = std::move(name);
    return statement.name;
}

void PgEngine::EndLevel(const std::string& name, bool undone) {
    const auto found = std::find(levels_.rbegin(), levels_.rend(), name);
    if (found == levels_.rend()) return;
    const size_t at = levels_.size() - 1 - static_cast<size_t>(found - levels_.rbegin());
    levels_.resize(at);
    if (!marked_ || markLevel_ <= at) return;
    if (undone) {
        marked_ = false;
        markDue_ = true;
    } else {
        markLevel_ = at;
    }
}

void PgEngine::EnsureConnected() {
    if (lostInTransaction_) throw LostError();
    bool open = false;
    if (!needsReconnect_ && PQstatus(conn_) == CONNECTION_OK) {
        open = PQtransactionStatus(conn_) != PQTRANS_IDLE;
        Probe();
        if (PQstatus(conn_) == CONNECTION_OK) return;
        needsReconnect_ = true;
    }
    if (open) {
        LoseTransaction();
        throw LostError();
    }
    Reconnect();
}

void PgEngine::Probe() {
    const int fd = PQsocket(conn_);
    for (int i = 0; i < 4 && fd >= 0 && PQstatus(conn_) == CONNECTION_OK; ++i) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 0) <= 0) return;
        if (PQconsumeInput(conn_) == 0) return;
    }
}

void PgEngine::Reconnect() {
    PGconn* fresh = nullptr;
    try {
        fresh = Connect();
    } catch (const Error& e) {
        if (!saving_) throw;
        throw Error(kErrConnectionLost, kPostgresSource, ConnectionLostText(server_), kErrConnectionLost,
                    e.EngineText().empty() ? e.Description() : e.EngineText());
    }
    PQfinish(conn_);
    conn_ = fresh;
    needsReconnect_ = false;
    // The server forgot the prepared statements with the old session.
    cache_.clear();
    if (!sessionSet_.empty()) {
        ResultHolder res{PQexec(conn_, sessionSet_.c_str())};
        Check(res.r);
    }
}

Error PgEngine::LostError() const {
    std::string message = PQerrorMessage(conn_);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return MapServerFailure(nullptr, true, true, message.empty() ? "connection lost" : message, nullptr, server_);
}

Error PgEngine::Told(Error e) const {
    const long number = e.Number();
    if (number != kErrServerUnreachable && number != kErrSessionEnded) return e;
    std::vector<const char*> keys, values;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == "connect_timeout") continue;
        keys.push_back(keys_[i].c_str());
        values.push_back(values_[i].c_str());
    }
    keys.push_back("connect_timeout");
    values.push_back("3");
    keys.push_back(nullptr);
    values.push_back(nullptr);
    const bool answers = PQpingParams(keys.data(), values.data(), 0) == PQPING_OK;
    if (answers == (number == kErrSessionEnded)) return e;
    const std::string engineText = e.EngineText();
    if (answers)
        return Error(kErrSessionEnded, kPostgresSource, SessionEndedText(server_), kErrSessionEnded, engineText);
    return Error(kErrServerUnreachable, kPostgresSource, ServerUnreachableText(server_), kErrServerUnreachable,
                 engineText);
}

bool PgEngine::Lost(const Error& e) {
    return e.Number() == kErrConnectionLost || e.Number() == kErrServerUnreachable ||
           e.Number() == kErrSessionEnded;
}

void PgEngine::LoseTransaction() {
    lostInTransaction_ = true;
    DropHeld();
}

bool PgEngine::Reads(std::string_view sql) {
    size_t i = 0;
    while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\n' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '(')) ++i;
    static constexpr std::string_view kSelect = "select";
    if (sql.size() - i < kSelect.size()) return false;
    for (size_t k = 0; k < kSelect.size(); ++k)
        if ((sql[i + k] | 0x20) != kSelect[k]) return false;
    i += kSelect.size();
    return i == sql.size() || !(IsAsciiAlnum(sql[i]) || sql[i] == '_');
}

std::string PgEngine::TakeHeld() {
    std::string text;
    for (const std::string& command : held_) text += command + "; ";
    DropHeld();
    return text;
}

void PgEngine::DropHeld() {
    held_.clear();
    beginHeld_ = false;
}

bool PgEngine::UnholdSavepoint(const std::string& name) {
    if (held_.empty() || held_.back() != "SAVEPOINT " + name) return false;
    held_.pop_back();
    return true;
}

std::unique_ptr<Engine> OpenPgEngine(const ServerParams& params) { return std::make_unique<PgEngine>(params); }

}  // namespace veltrano::detail
