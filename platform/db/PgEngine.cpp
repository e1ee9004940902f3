// The server kind: PostgreSQL through libpq. Statements are prepared once per
// connection and run with text parameters of unknown type, so the server
// types each value from where it stands: text compared with a citext column
// compares without case, a number bound for a text column is stored as text.

#include <libpq-fe.h>
#include <poll.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <thread>
#include <type_traits>
#include <unordered_map>

#include "common/Error.h"
#include "common/AsciiText.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"
#include "platform/db/PgCommitMarks.h"
#include "platform/db/PgErrors.h"
#include "platform/db/PgPlaceholders.h"
#include "platform/db/ServerSession.h"
#include "platform/db/UnansweredSaves.h"

namespace veltrano::detail {

namespace {

// Type OIDs of the built-in types we read into typed values.
constexpr Oid kBoolOid = 16, kInt8Oid = 20, kInt2Oid = 21, kInt4Oid = 23, kOidOid = 26;
constexpr Oid kFloat4Oid = 700, kFloat8Oid = 701, kNumericOid = 1700;
constexpr Oid kDateOid = 1082, kTimestampOid = 1114, kTimestampTzOid = 1184;

// How long a commit whose answer was lost waits for the server to say
// whether it stored it: long enough for a restart.
constexpr std::chrono::seconds kCommitAnswerWait{5};
// How long the save after one whose answer is not yet known waits for that
// one's transaction to end, if it is still under way on the server.
constexpr int kPendingAnswerWaitMs = 1000;

struct ResultHolder {
    PGresult* r;
    ~ResultHolder() { PQclear(r); }
};

template <typename Sink>
void ReadValue(const PGresult* res, int row, int col, Oid type, Sink&& out) {
    if (PQgetisnull(res, row, col)) {
        out.Null();
        return;
    }
    const char* p = PQgetvalue(res, row, col);
    std::string_view text(p, static_cast<size_t>(PQgetlength(res, row, col)));
    switch (type) {
        case kBoolOid: out.Bool(text == "t"); return;
        case kInt8Oid:
        case kInt2Oid:
        case kInt4Oid:
        case kOidOid: {
            long long n = 0;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec == std::errc() && ptr == text.data() + text.size()) {
                out.Int(n);
                return;
            }
            break;
        }
        case kFloat4Oid:
        case kFloat8Oid:
        case kNumericOid: {
            double d = 0;
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
            if (ec == std::errc() && ptr == text.data() + text.size()) {
                out.Double(d);
                return;
            }
            break;
        }
        case kDateOid:
        case kTimestampOid:
        case kTimestampTzOid:
            if (auto d = SqlDate::ParseIso(text)) {
                out.Date(*d);
                return;
            }
            break;
        default: break;
    }
    out.Text(text.data(), text.size());
}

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


class PgEngine;

// The rows of a read handed over a batch at a time from a cursor the server
// keeps inside a read-only transaction of the read's own
// (OpenStreamedCursor). The engine reads whatever is still to come into the
// batches held here before it sends anything else, and ends the transaction
// when the rows run out, the read is dropped or that happens.
class StreamedCursor final : public Cursor {
public:
    StreamedCursor(PgEngine& engine, std::vector<ColumnInfo> columns, std::vector<Oid> types)
        : engine_(&engine), types_(std::move(types)) {
        columns_ = std::move(columns);
    }
    ~StreamedCursor() override;
    bool Next(Value* row) override;

private:
    friend class PgEngine;
    struct Batch {
        PGresult* r;
        int rows;
    };
    PgEngine* engine_;  // null once the server's side of the read has ended
    std::vector<Oid> types_;
    std::vector<Batch> batches_;  // the first is being read
    int at_ = 0;                  // the next row of the first batch
    int asked_ = 0;               // the rows the last fetch asked for
    std::exception_ptr fault_;    // the failure that ended the read early
};

class PgEngine final : public Engine {
public:
    explicit PgEngine(const ServerParams& p)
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

    // A session opened with the parameters kept, or the sign-in's failure.
    PGconn* Connect() {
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

    struct SignInFacts {
        bool needsPassword;
        bool usedPassword;
        bool tlsMade;
    };

    // libpq gives a failed sign-in no SQLSTATE; what it knows of the attempt
    // tells the cases apart, and pings whether anything answered at all.
    long SignInFailure(const SignInFacts& facts, const std::vector<const char*>& keys,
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

    ~PgEngine() override {
        ReadStreamThrough();
        PQfinish(conn_);
    }

    DbKind Kind() const override { return DbKind::Server; }
    bool FailureAbortsTransaction() const override { return true; }
    // A streamed read's own transaction is none of the caller's: it ends
    // before anything else is sent.
    bool InTransaction() const override {
        if (stream_) return false;
        return beginHeld_ || lostInTransaction_ ||
               (!needsReconnect_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE);
    }
    void SetBusyTimeout(int milliseconds) override {
        ReadStreamThrough();
        // A whole number made here, never caller text.
        const std::string set = "SET lock_timeout = " + std::to_string(std::max(0, milliseconds));
        Command(set);
        sessionSet_ = set;
    }

    std::string PasswordVerifier(const std::string& role, const std::string& password) override {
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

    void Command(std::string_view sql) override {
        ReadStreamThrough();
        NoteSchemaWork(sql);
        Sending(beginHeld_, [&] {
            CommandNow(sql);
            return true;
        });
    }

    void CommandNow(std::string_view sql) {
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

    // The save's mark, as a statement of its own with its values bound.
    void SendMark() {
        const Params values = MarkValues();
        Prepared& statement = Statement(MarkStatement());
        Bound bound(statement, values);
        const int count = static_cast<int>(values.size());
        ResultHolder res{PQexecParams(conn_, statement.text.c_str(), count, nullptr, bound.values.data(), nullptr,
                                      nullptr, 0)};
        Check(res.r);
        if (MarkWent(res.r)) Marked();
    }

    // BEGIN and the savepoint commands are held back and go with whatever is
    // sent next: a save's BEGIN and its outer level cost no round trip of
    // their own, and a level begun and ended with nothing sent between costs
    // nothing. What a caller reads never depends on them having gone.
    // The save's mark goes in the round trip of its first write (after it:
    // a statement such as SET TRANSACTION must come first), or with the
    // commit of a save whose writes all go with it; a save that only reads
    // writes none, as a lost answer can cost it nothing.
    void BeginCommand() override {
        ReadStreamThrough();
        saving_ = true;
        wrote_ = false;
        ForgetMark();
        markDue_ = true;
        held_.assign(1, "BEGIN");
        beginHeld_ = true;
    }
    void SavepointCommand(const std::string& name) override {
        ReadStreamThrough();
        held_.push_back("SAVEPOINT " + name);
        levels_.push_back(name);
    }
    void ReleaseCommand(const std::string& name) override {
        ReadStreamThrough();
        EndLevel(name, false);
        if (!UnholdSavepoint(name)) held_.push_back("RELEASE SAVEPOINT " + name);
    }
    // A level of a transaction the connection lost ends quietly: the server
    // has undone all of it, and until the outer rollback every statement and
    // the commit fail, so nothing after it can be saved as if it stood.
    void RollbackToCommand(const std::string& name) override {
        ReadStreamThrough();
        EndLevel(name, true);
        if (lostInTransaction_ || UnholdSavepoint(name)) return;
        try {
            Command("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name);
        } catch (const Error& e) {
            if (!Lost(e)) throw;
        }
    }
    // The server discards the transaction of a session that ended, so
    // undoing one whose connection is gone asks nothing of it and cannot fail.
    void RollbackCommand() override {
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

    void CommitCommand() override {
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

    // A save that wrote without its mark standing (the write that carried
    // it failed and the save went on from a savepoint, or a rollback to a
    // savepoint undid it) writes it with the commit.
    void CommitNow() {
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

    // The server answers COMMIT of a transaction spoilt by an earlier
    // failure with ROLLBACK and no error; that must not pass as a commit.
    static void CheckCommitted(PGresult* res) {
        if (std::strcmp(PQcmdStatus(res), "ROLLBACK") == 0)
            throw Error(kErrEngine, kPostgresSource,
                        "The transaction was rolled back because a statement inside it failed.");
    }

    void CommitAfter(std::span<const detail::Statement> before) override {
        ReadStreamThrough();
        const SaveEnds ends{saving_};
        if (before.empty()) {
            CommitCommand();
            return;
        }
        Committing([&] { Ending([&] { CommitAfterNow(before); }); });
    }

    void CommitAfterNow(std::span<const detail::Statement> before) {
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

    ResultSet Run(std::string_view sql, const Params& params, bool wantOrigins) override {
        ReadStreamThrough();
        NoteSchemaWork(sql);
        return Sending(beginHeld_ || Reads(sql), [&] { return RunNow(sql, params, wantOrigins); });
    }

    ResultSet RunNow(std::string_view sql, const Params& params, bool wantOrigins) {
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

    ResultSet RunGuarded(std::string_view sql, const Params& params, bool wantOrigins) override {
        ReadStreamThrough();
        NoteSchemaWork(sql);
        return Sending(beginHeld_ || Reads(sql), [&] { return RunGuardedNow(sql, params, wantOrigins); });
    }

    ResultSet RunGuardedNow(std::string_view sql, const Params& params, bool wantOrigins) {
        const Call call{sql, &params};
        const Group group{{&call, 1}, true};
        PipelineResults results;
        if (RunPipelined({&group, 1}, results)) return Collect(results.r[results.callAt[0]], wantOrigins);
        if (staleGroup) return Retry([&] { return RunGuarded(sql, params, wantOrigins); });
        return Engine::RunGuarded(sql, params, wantOrigins);
    }

    void RunBatchGuarded(std::span<const detail::Statement> statements) override {
        ReadStreamThrough();
        if (statements.empty()) return;
        Sending(beginHeld_, [&] {
            RunBatchGuardedNow(statements);
            return true;
        });
    }

    void RunBatchGuardedNow(std::span<const detail::Statement> statements) {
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

    ResultSet RunAfter(std::span<const detail::Statement> before, std::string_view sql, const Params& params,
                       bool guarded, bool wantOrigins) override {
        ReadStreamThrough();
        if (before.empty()) return guarded ? RunGuarded(sql, params, wantOrigins) : Run(sql, params, wantOrigins);
        NoteSchemaWork(sql);
        return Sending(beginHeld_, [&] { return RunAfterNow(before, sql, params, guarded, wantOrigins); });
    }

    ResultSet RunAfterNow(std::span<const detail::Statement> before, std::string_view sql, const Params& params,
                          bool guarded, bool wantOrigins) {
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

    ResultSet Collect(const PGresult* res, bool wantOrigins) {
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

    // Outside a transaction, the rows come a batch at a time from a cursor
    // of the server's, so the first are read before the last are found;
    // inside one (or with commands held back to go first) they are read
    // whole, as any other read. The first batch is small, for a first page;
    // the later ones grow, so a long read costs few round trips more.
    std::unique_ptr<Cursor> OpenStreamedCursor(std::string_view sql, const Params& params) override {
        ReadStreamThrough();
        NoteSchemaWork(sql);
        if (!Reads(sql)) return Engine::OpenCursor(sql, params);
        return Sending(true, [&]() -> std::unique_ptr<Cursor> {
            if (!held_.empty() || InTransaction()) return Engine::OpenCursor(sql, params);
            return OpenStreamNow(sql, params);
        });
    }

    TableInfo Describe(const std::string& tableId) override {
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

private:
    // A statement as the server reads it ("$1" for "?"), and once it has run
    // a second time, the name it is prepared under.
    struct Prepared {
        std::string text;
        int count = 0;
        std::string name;  // empty until prepared
        std::int64_t uses = 0;
    };

    // Parameter texts for libpq; text values are passed without a copy, as C
    // strings: the session refused any text with a NUL in it before it came
    // here, so none is cut short.
    struct Bound {
        std::vector<std::string> texts;
        std::vector<const char*> values;

        Bound(const Prepared& prepared, const Params& params) : texts(params.size()), values(params.size(), nullptr) {
            if (prepared.count != static_cast<int>(params.size()))
                throw Error(kErrEngine, kPostgresSource,
                            "The statement has " + std::to_string(prepared.count) + " parameters but " +
                                std::to_string(params.size()) + " values were given.");
            for (size_t i = 0; i < params.size(); ++i) {
                const Value& v = params[i];
                switch (v.GetType()) {
                    case Value::Type::Null: continue;
                    case Value::Type::Text: values[i] = v.TextPtr()->c_str(); continue;
                    case Value::Type::Boolean: texts[i] = v.AsBool() ? "true" : "false"; break;
                    case Value::Type::Date: texts[i] = v.AsDate().Iso(); break;
                    default: texts[i] = v.AsText(); break;
                }
                values[i] = texts[i].c_str();
            }
        }
    };

    static std::string Quote(const std::string& name) {
        std::string q = "\"";
        for (char c : name) {
            q += c;
            if (c == '"') q += '"';
        }
        return q + "\"";
    }

    void Check(const PGresult* res) {
        ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) return;
        throw Told(MapError(res, conn_, saving_, server_));
    }

    // "cached plan must not change result type": the statement was prepared
    // before its table changed shape.
    static bool StalePlan(const PGresult* res) {
        const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        return state && std::strcmp(state, "0A000") == 0 && PQresultStatus(res) == PGRES_FATAL_ERROR;
    }

    void Forget(std::string_view sql) {
        auto it = cache_.find(std::string(sql));
        if (it == cache_.end()) return;
        std::string name = it->second.name;
        cache_.erase(it);
        if (name.empty()) return;
        std::string deallocate = "DEALLOCATE " + name;  // our own generated name
        ResultHolder res{PQexec(conn_, deallocate.c_str())};
    }

    Prepared& Statement(std::string_view sql) {
        std::string key(sql);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        Prepared p;
        p.text = Translate(sql, p.count);
        return cache_.emplace(std::move(key), std::move(p)).first->second;
    }

    // A statement's first run goes as it is, parsed and run in one round
    // trip: most statements of a screen action run once. One that comes again
    // is prepared then, and runs by name from there on.
    static bool FirstUse(Prepared& statement) { return statement.uses++ == 0 && statement.name.empty(); }

    // The server keeps one plan for a prepared statement once it has run a
    // few times, made for the tables as large as they were then. A plan made
    // while a table was nearly empty (a new company's first saves) reads the
    // whole table at every run, longer with every row the saves add, until
    // the server next analyses the table, which under a run of saves may be
    // a minute or more. Prepared afresh at its 16th, 32nd and 64th run and
    // every 128th from there, a statement's plan never lags far behind the
    // tables it reads, for one prepare and a few plans per 128 runs. Not in
    // a spoilt transaction, where the server would refuse the prepare as it
    // will the statement.
    static constexpr std::int64_t kReplanEvery = 128;
    bool PlanDue(const Prepared& statement) const {
        const std::int64_t uses = statement.uses;
        const bool due = uses % kReplanEvery == 0 || (uses >= 16 && (uses & (uses - 1)) == 0);
        return due && PQtransactionStatus(conn_) != PQTRANS_INERROR;
    }

    const std::string& Prepare(Prepared& statement) {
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

    struct Call {
        std::string_view sql;
        const Params* params;
    };

    // Statements sent one after another; a guarded group runs under a
    // savepoint of its own, so that a failure undoes the group and leaves
    // the transaction usable.
    struct Group {
        std::span<const Call> calls;
        bool guarded;
    };

    static std::vector<Call> CallsOf(std::span<const detail::Statement> statements) {
        std::vector<Call> calls;
        calls.reserve(statements.size());
        for (const detail::Statement& s : statements) calls.push_back(Call{s.sql, &s.params});
        return calls;
    }

    struct PipelineResults {
        std::vector<PGresult*> r;
        // Where each call's own result is in r, in the order of the calls,
        // and that of the command sent after them.
        std::vector<size_t> callAt;
        size_t finalAt = 0;
        PipelineResults() = default;
        PipelineResults(const PipelineResults&) = delete;
        PipelineResults& operator=(const PipelineResults&) = delete;
        ~PipelineResults() { Clear(); }
        void Clear() {
            for (PGresult* x : r) PQclear(x);
            r.clear();
            callAt.clear();
        }
    };

    // The group of the commands held back, sent before the first group, and
    // that of the command sent after the last.
    static constexpr size_t kHeldGroup = std::numeric_limits<size_t>::max();
    static constexpr size_t kFinalGroup = kHeldGroup - 1;

    // A statement prepared inside a pipeline, under a name of its own, in
    // place of `old` (its earlier name, or empty).
    struct Preparing {
        Prepared* statement;
        std::string old;
        size_t deallocateAt = std::numeric_limits<size_t>::max();  // in the messages sent
        size_t prepareAt = 0;
    };

    // The groups go to the server in one pipeline, one round trip however
    // many statements there are, each guarded group between SAVEPOINT and
    // RELEASE. `results` gets one result per message sent, in order: the
    // savepoint, the group's statements and the release for a guarded group,
    // the statements alone for another; `results.callAt` says which are the
    // statements'. A statement that comes again is prepared in the same
    // pipeline, just before its first run there (and its earlier plan let
    // go), instead of in a round trip of its own. The server skips everything
    // after a failure; only the failure costs a second round trip, to roll
    // back to the failing group's savepoint, so that none of that group's
    // statements has taken effect (the groups before it have). A plan gone
    // stale (its table changed shape) is prepared afresh and the run from
    // the failing group sent once more: RunPipelined then returns false with
    // `staleGroup` set to that group, the groups before it having taken
    // effect. False with `staleGroup` unset, and nothing sent, when the
    // connection cannot enter a pipeline now. The commands held back go
    // first, as a group of their own (kHeldGroup) that no savepoint guards;
    // the save's mark, when it is due, goes after the groups as one more
    // that none guards (its result is not in `results.callAt`); and
    // `finalCommand`, if any, goes last.
    bool RunPipelined(std::span<const Group> asked, PipelineResults& results, std::string_view finalCommand = {}) {
        staleGroup.reset();
        bool writes = false;
        for (const Group& g : asked)
            for (const Call& call : g.calls) writes = writes || !Reads(call.sql);
        const bool marks = MarkDue(writes || (!finalCommand.empty() && wrote_));
        Params markValues;
        Call markCall{};
        std::vector<Group> withMark;
        std::span<const Group> groups = asked;
        if (marks) {
            markValues = MarkValues();
            markCall = Call{MarkStatement(), &markValues};
            withMark.assign(asked.begin(), asked.end());
            withMark.push_back(Group{{&markCall, 1}, false});
            groups = withMark;
        }
        enum class Kind { Command, Call, Deallocate, Prepare };
        struct Sent {
            Kind kind;
            const Call* call;  // the call, for a statement
            size_t group;
        };
        std::vector<Sent> sent;
        std::vector<Bound> bound;
        std::vector<std::string> names;          // empty: sent as text
        std::vector<size_t> preparedFirst;       // per call: its entry in `preparing`, or none
        std::vector<Preparing> preparing;
        constexpr size_t kNone = std::numeric_limits<size_t>::max();
        size_t count = 0;
        for (const Group& g : groups) count += g.calls.size();
        bound.reserve(count);
        names.reserve(count);
        preparedFirst.assign(count, kNone);
        for (const Group& g : groups)
            for (const Call& call : g.calls) {
                Prepared& statement = Statement(call.sql);
                bound.emplace_back(statement, *call.params);
                const bool first = FirstUse(statement);
                const auto pending = std::find_if(preparing.begin(), preparing.end(),
                                                  [&](const Preparing& p) { return p.statement == &statement; });
                // Prepared at most once a pipeline: a later run here uses
                // the name given at its first.
                if (!first && pending == preparing.end() && (statement.name.empty() || PlanDue(statement))) {
                    preparedFirst[names.size()] = preparing.size();
                    preparing.push_back({&statement, statement.name});
                    statement.name = "vt" + std::to_string(++counter_);
                }
                names.push_back(first ? std::string() : statement.name);
            }
        if (PQenterPipelineMode(conn_) != 1) {
            for (const Preparing& p : preparing) p.statement->name = p.old;
            return false;
        }
        if (writes && InTransaction()) wrote_ = true;
        bool ok = true;
        auto command = [&](const std::string& text, Kind kind, size_t group) {
            ok = ok && PQsendQueryParams(conn_, text.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
            sent.push_back({kind, nullptr, group});
        };
        const std::string savepoint = "SAVEPOINT vt_stmt", release = "RELEASE SAVEPOINT vt_stmt";
        for (const std::string& held : held_) command(held, Kind::Command, kHeldGroup);
        DropHeld();
        size_t next = 0;
        for (size_t g = 0; g < groups.size(); ++g) {
            if (groups[g].guarded) command(savepoint, Kind::Command, g);
            for (const Call& call : groups[g].calls) {
                const size_t i = next++;
                const Prepared& statement = Statement(call.sql);
                const int n = static_cast<int>(call.params->size());
                if (preparedFirst[i] != kNone) {
                    Preparing& p = preparing[preparedFirst[i]];
                    if (!p.old.empty()) {
                        p.deallocateAt = sent.size();
                        command("DEALLOCATE " + p.old, Kind::Deallocate, g);  // our own generated name
                    }
                    p.prepareAt = sent.size();
                    ok = ok && PQsendPrepare(conn_, names[i].c_str(), statement.text.c_str(), statement.count,
                                             nullptr) == 1;
                    sent.push_back({Kind::Prepare, nullptr, g});
                }
                ok = ok && (!names[i].empty() ? PQsendQueryPrepared(conn_, names[i].c_str(), n, bound[i].values.data(),
                                                                    nullptr, nullptr, 0)
                                              : PQsendQueryParams(conn_, statement.text.c_str(), n, nullptr,
                                                                  bound[i].values.data(), nullptr, nullptr, 0)) == 1;
                results.callAt.push_back(sent.size());
                sent.push_back({Kind::Call, &call, g});
            }
            if (groups[g].guarded) command(release, Kind::Command, g);
        }
        size_t markAt = kNone;
        if (marks) {
            markAt = results.callAt.back();
            results.callAt.pop_back();
            // Sent with the commit, the mark tells a lost answer even if its
            // own answer is lost with it.
            if (!finalCommand.empty()) markWithCommit_ = true;
        }
        if (!finalCommand.empty()) {
            results.finalAt = sent.size();
            command(std::string(finalCommand), Kind::Command, kFinalGroup);
        }
        ok = PQpipelineSync(conn_) == 1 && ok;
        // Results in order, then the sync.
        for (size_t query = 0; query < sent.size() && ok; ++query) {
            PGresult* first = PQgetResult(conn_);
            if (!first) break;
            results.r.push_back(first);
            while (PGresult* extra = PQgetResult(conn_)) PQclear(extra);
        }
        // Up to the sync; a broken connection ends the wait.
        for (int idle = 0; idle < 16;) {
            PGresult* r = PQgetResult(conn_);
            if (!r) {
                if (PQstatus(conn_) == CONNECTION_BAD) break;
                ++idle;
                continue;
            }
            bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (sync) break;
        }
        PQexitPipelineMode(conn_);
        if (markAt < results.r.size() && MarkWent(results.r[markAt])) Marked();
        // A statement keeps the name the server now knows it by: the new one
        // once prepared, none once its old plan was let go, else the old.
        auto done = [&](size_t at) {
            return at < results.r.size() && PQresultStatus(results.r[at]) == PGRES_COMMAND_OK;
        };
        for (const Preparing& p : preparing)
            if (!done(p.prepareAt)) p.statement->name = done(p.deallocateAt) || p.old.empty() ? std::string() : p.old;
        const PGresult* failed = nullptr;
        size_t failedAt = results.r.size();
        for (size_t i = 0; i < results.r.size(); ++i) {
            ExecStatusType status = PQresultStatus(results.r[i]);
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
                failed = results.r[i];
                failedAt = i;
                break;
            }
        }
        if (ok && !failed && results.r.size() == sent.size()) return true;
        Error error = Told(MapError(failed, conn_, saving_, server_));
        // Where the run stopped; a failure the server never answered counts
        // against the group of the first message unanswered.
        const size_t group = sent[std::min(failedAt, sent.size() - 1)].group;
        // A plain statement, or a command held back or sent last, failed:
        // the transaction is spoilt, or ended.
        if (group == kHeldGroup || group == kFinalGroup || !groups[group].guarded) throw error;
        bool rolledBack = false;
        try {
            Command("ROLLBACK TO SAVEPOINT vt_stmt; RELEASE SAVEPOINT vt_stmt");
            rolledBack = true;
        } catch (const Error&) {
            // The savepoint may never have been made; the first failure counts.
        }
        const bool stale = failed && StalePlan(failed) && sent[failedAt].kind == Kind::Call;
        if (stale && rolledBack && !retrying_) {
            Forget(sent[failedAt].call->sql);
            results.Clear();
            staleGroup = group;
            return false;
        }
        throw error;
    }

    // Runs `again` once, for a pipeline whose group `staleGroup` was undone
    // for a stale plan and is to be sent afresh.
    template <typename Again>
    std::invoke_result_t<Again&> Retry(Again&& again) {
        retrying_ = true;
        try {
            auto result = again();
            retrying_ = false;
            return result;
        } catch (...) {
            retrying_ = false;
            throw;
        }
    }

    // Every statement and command goes to the server through here. A
    // connection found broken before anything is sent is opened again, if
    // no transaction of the server's was open on it; one that breaks under
    // `send` is opened again and `send` run once more when nothing of it can
    // have lasted: no transaction of the server's was open, and either the
    // transaction it was to begin went down with the session or it only
    // reads (`retryable`). A write outside a transaction may have committed
    // before its answer was lost, so it is not sent twice. Inside a
    // transaction nothing is sent again: the transaction is lost, and every
    // use but its rollback fails until then. Calls made while one is under
    // way pass straight through, so that only the outermost decides.
    template <typename Send>
    std::invoke_result_t<Send&> Sending(bool retryable, Send&& send) {
        if (sending_ > 0) return send();
        ++sending_;
        const Nested nested{sending_};
        if (pendingMark_ && beginHeld_) {
            // The earlier save may have been stored: a server not reached
            // now leaves it as unknown as it was, never "nothing saved".
            try {
                EnsureConnected();
            } catch (const Error& e) {
                if (!Lost(e)) throw;
                needsReconnect_ = true;
                throw PendingUnknown(e.EngineText().empty() ? e.Description() : e.EngineText());
            }
            SettlePending();
        } else {
            EnsureConnected();
        }
        const bool began = beginHeld_;
        const bool serverOpen = PQtransactionStatus(conn_) != PQTRANS_IDLE;
        const std::vector<std::string> held = held_;
        try {
            return send();
        } catch (const Error& e) {
            if (!Lost(e)) throw;
            needsReconnect_ = true;
            if (serverOpen || !retryable) {
                if (began || serverOpen) LoseTransaction();
                throw;
            }
        }
        held_ = held;
        beginHeld_ = began;
        try {
            Reconnect();
            return send();
        } catch (const Error& e) {
            if (Lost(e)) {
                needsReconnect_ = true;
                if (began) LoseTransaction();
            }
            throw;
        }
    }

    // A commit, never sent twice; a connection lost under it ends its
    // transaction whatever became of it, so nothing is left to roll back.
    template <typename End>
    void Ending(End&& end) {
        const bool outermost = sending_ == 0;
        try {
            Sending(false, [&] {
                end();
                return true;
            });
        } catch (const Error& e) {
            if (outermost && Lost(e)) {
                lostInTransaction_ = false;
                needsReconnect_ = true;
                DropHeld();
            }
            throw;
        }
    }

    // A commit whose answer the connection lost may have been stored: the
    // server is asked, on a new session, for the save's mark. A save found
    // stored counts as committed; one found not stored fails as a lost save.
    // When the server cannot say within kCommitAnswerWait the save fails as
    // unknown, and the next save asks again before it sends anything, so
    // that OK pressed again cannot store the document twice. A save that
    // wrote no mark (a database without marks) can only be told as unknown,
    // and leaves nothing for the next save to ask.
    template <typename Commit>
    void Committing(Commit&& commit) {
        if (committing_) {
            commit();
            return;
        }
        committing_ = true;
        markWithCommit_ = false;
        struct NameEnds {
            std::string& name;
            ~NameEnds() { name.clear(); }
        } nameEnds{saveName_};
        // Kept beyond the program until the answer is known; a save without
        // a token writes no mark and can leave nothing to settle.
        if (!token_.empty()) unanswered_.Keep(Unanswered(token_));
        try {
            commit();
            committing_ = false;
            unanswered_.Forget();
            // The mark stays until the next save takes it out.
            if (marked_ || markWithCommit_) lastMark_ = token_;
            ForgetMark();
        } catch (const Error& e) {
            committing_ = false;
            // Known unless the answer is lost and the mark told nothing yet.
            struct Known {
                detail::UnansweredSaveFile& file;
                bool unknown = false;
                ~Known() {
                    if (!unknown) file.Forget();
                }
            } known{unanswered_};
            const bool told = marked_ || markWithCommit_;
            markWithCommit_ = false;
            // A commit refused, or writes sent with it that failed, leave
            // the transaction as it was, and its mark with it.
            if (!Lost(e)) throw;
            // Whatever the answer, the transaction has ended: nothing is left
            // to roll back.
            const std::string token = token_;
            ForgetMark();
            if (!told) {
                // A save that wrote nothing lost nothing with the answer.
                if (!wrote_) throw;
                throw Error(kErrCommitUnknown, kPostgresSource, CommitUnknownText(server_), kErrCommitUnknown,
                            "no answer to the commit, and the database keeps no marks of saves");
            }
            known.unknown = true;
            const bool stored = StoredAfterAll(token);
            known.unknown = false;
            if (stored) return;
            throw;
        }
    }

    void NameSave(const std::string& name) override { saveName_ = name; }

    std::vector<SettledSave> SettleUnansweredSaves() override {
        ReadStreamThrough();
        std::vector<SettledSave> settled;
        for (UnansweredSave& save : detail::UnheldSavesOf(host_, port_, database_, user_)) {
            std::optional<bool> stored;
            if (!InTransaction()) {
                try {
                    EnsureConnected();
                } catch (const Error&) {
                    needsReconnect_ = true;
                }
                stored = StoredByMark(save.token, kPendingAnswerWaitMs);
            }
            if (stored) detail::RemoveUnansweredSave(save.token);
            settled.push_back({std::move(save), !stored ? SaveFate::NotYetKnown
                                                : *stored ? SaveFate::Stored
                                                          : SaveFate::NotStored});
        }
        return settled;
    }

    // The save of the mark `token`, as kept beyond the program.
    UnansweredSave Unanswered(const std::string& token) const {
        char sent[32] = "";
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local)) std::strftime(sent, sizeof sent, "%Y-%m-%d %H:%M:%S", &local);
        return {token, host_, port_, database_, user_, saveName_, sent};
    }

    // Whether the save that wrote the mark `token` was stored, asked until
    // the server answers or kCommitAnswerWait has passed; then it fails as
    // unknown, the mark kept for the next save to ask.
    bool StoredAfterAll(const std::string& token) {
        const auto until = std::chrono::steady_clock::now() + kCommitAnswerWait;
        for (;;) {
            std::optional<bool> stored;
            try {
                if (needsReconnect_ || PQstatus(conn_) != CONNECTION_OK) Reconnect();
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
                stored = StoredByMark(token, static_cast<int>(std::max<std::int64_t>(100, left.count())));
            } catch (const Error&) {
                // Not yet reached: asked again until the time is up.
                needsReconnect_ = true;
            }
            if (stored) return *stored;
            if (std::chrono::steady_clock::now() >= until) {
                pendingMark_ = token;
                throw Error(kErrCommitUnknown, kPostgresSource, CommitUnknownText(server_), kErrCommitUnknown,
                            "no answer to the commit, nor yet to the look-up of its mark");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    // What became of the save that wrote the mark `token`: stored, not stored
    // (and then never to be), or, with none, not yet known. The look-up puts
    // in a mark of the same token, marked NotStored, and reads back the one
    // that stands. A save stored holds its mark, and the look-up's is
    // refused beside it; a save undone left none, and the look-up's stands
    // in its place from then on, so that the save, were it still under way
    // in a session the server has not yet ended, could never be stored after
    // this answer. A save still under way holds the look-up up until it ends
    // or `waitMs` runs out. Never raises: a failure of the look-up, whatever
    // it is, is an answer not yet had (a connection found gone is opened
    // again at the next ask).
    std::optional<bool> StoredByMark(const std::string& token, int waitMs) noexcept {
        try {
            if (needsReconnect_ || PQstatus(conn_) != CONNECTION_OK || PQtransactionStatus(conn_) != PQTRANS_IDLE)
                return std::nullopt;
            AskMarksKept();
            // The token is bound, never written into the text: a look-up
            // whose answer is lost leaves its text for the role's other
            // sessions to read. Whole numbers only in the text.
            const char* values[] = {token.c_str()};
            const std::string begin =
                "BEGIN; SET LOCAL lock_timeout = " + std::to_string(std::max(1, waitMs));
            std::optional<bool> notStored;
            bool failed = false, lost = false;
            // One statement's answer: a failure of libpq's own (no SQLSTATE)
            // is the socket's.
            auto answered = [&](PGresult* r) {
                const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
                if (status == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0))
                    notStored = std::strcmp(PQgetvalue(r, 0, 0), "t") == 0;
                else if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
                    failed = true;
                    lost = lost || !r || !PQresultErrorField(r, PG_DIAG_SQLSTATE);
                } else if (status == PGRES_COMMAND_OK && std::strcmp(PQcmdStatus(r), "ROLLBACK") == 0)
                    failed = true;
                PQclear(r);
                return !failed;
            };
            auto withToken = [&](const char* sql) {
                return answered(PQexecParams(conn_, sql, 1, nullptr, values, nullptr, nullptr, 0));
            };
            if (answered(PQexec(conn_, begin.c_str()))) {
                const bool settled = marks_ == Marks::Called
                                         ? withToken(kCallSettleSql)
                                         : withToken(KeptSettleSql().c_str()) && withToken(KeptSettledSql().c_str());
                if (settled) answered(PQexec(conn_, "COMMIT"));
            }
            if (lost || PQstatus(conn_) != CONNECTION_OK) {
                needsReconnect_ = true;
                return std::nullopt;
            }
            // A failure left the look-up's transaction open and spoilt.
            if (PQtransactionStatus(conn_) != PQTRANS_IDLE) PQclear(PQexec(conn_, "ROLLBACK"));
            if (failed || !notStored) return std::nullopt;
            // A stored save's mark is taken out by the connection's next
            // save, as that of a save answered at once; taken out here, a
            // look-up whose own answer is lost would find it gone.
            if (!*notStored) lastMark_ = token;
            return !*notStored;
        } catch (...) {
            return std::nullopt;
        }
    }

    // Before the first statement of the save after one whose outcome was
    // unknown: a save that was stored after all refuses this one (which is
    // most likely that document again); one found not stored lets it go
    // ahead; one still unknown fails as before, and is asked again at the
    // next save.
    void SettlePending() {
        const std::optional<bool> stored = StoredByMark(*pendingMark_, kPendingAnswerWaitMs);
        if (!stored) throw PendingUnknown("the look-up of the earlier save's mark had no answer");
        pendingMark_.reset();
        unanswered_.Forget();
        if (*stored) throw Error(kErrSavedAfterAll, kPostgresSource, SavedAfterAllText(server_));
    }

    Error PendingUnknown(std::string why) const {
        return Error(kErrCommitUnknown, kPostgresSource, CommitUnknownText(server_), kErrCommitUnknown,
                     std::move(why));
    }

    // Whether a mark is to go with what is sent now: the save's first write
    // (`writes`), in a database that keeps marks. The first time it is asked
    // on a connection whether the database does, at the cost of one round
    // trip; a database without them is asked again after a statement that
    // may have made the table or granted its use.
    bool MarkDue(bool writes) {
        if (!markDue_ || !writes) return false;
        // A transaction spoilt by a failure takes nothing before its
        // rollback to a savepoint: the mark waits for the next write.
        if (PQtransactionStatus(conn_) == PQTRANS_INERROR) return false;
        AskMarksKept();
        if (marks_ == Marks::None) {
            markDue_ = false;
            return false;
        }
        if (token_.empty()) token_ = NewMarkToken();
        return true;
    }

    // How the database keeps marks, asked once a connection.
    void AskMarksKept() {
        if (marks_ != Marks::Unknown) return;
        ResultHolder res{PQexec(conn_, kMarksKeptQuery)};
        Check(res.r);
        const std::string_view kept =
            PQntuples(res.r) == 1 && !PQgetisnull(res.r, 0, 0) ? PQgetvalue(res.r, 0, 0) : "0";
        marks_ = kept == "2" ? Marks::Called : kept == "1" ? Marks::Kept : Marks::None;
    }

    void NoteSchemaWork(std::string_view sql) {
        if (marks_ == Marks::None && (ContainsNoCase(sql, "CREATE") || ContainsNoCase(sql, "GRANT")))
            marks_ = Marks::Unknown;
    }

    // The mark's statement and its values: at the connection's first mark,
    // the one that clears the old marks.
    std::string_view MarkStatement() const {
        if (marks_ == Marks::Called) return pruned_ ? kCallMarkSql : kCallFirstMarkSql;
        return pruned_ ? KeptMarkSql() : KeptFirstMarkSql();
    }
    Params MarkValues() const {
        if (!pruned_) return {Value(token_)};
        return {lastMark_.empty() ? Value() : Value(lastMark_), Value(token_)};
    }
    // The answer of a mark written: a command's, or the function's row.
    static bool MarkWent(const PGresult* r) {
        const ExecStatusType status = PQresultStatus(r);
        return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    }

    // The mark went in, inside the levels open now.
    void Marked() {
        markDue_ = false;
        marked_ = true;
        markLevel_ = levels_.size();
        pruned_ = true;
    }

    // The save ended, or a new one begins: nothing of a mark is due or stands.
    void ForgetMark() {
        markDue_ = false;
        marked_ = false;
        markWithCommit_ = false;
        token_.clear();
        levels_.clear();
    }

    // The level `name` ended, kept (its writes now the level's below) or
    // undone (a mark written inside it with them: it is due again).
    void EndLevel(const std::string& name, bool undone) {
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

    void EnsureConnected() {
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

    // A session the server ended while this side was idle has its last words
    // and its end waiting on the socket; reading them now tells libpq it is
    // gone, before a statement is sent into it.
    void Probe() {
        const int fd = PQsocket(conn_);
        for (int i = 0; i < 4 && fd >= 0 && PQstatus(conn_) == CONNECTION_OK; ++i) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 0) <= 0) return;
            if (PQconsumeInput(conn_) == 0) return;
        }
    }

    void Reconnect() {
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

    Error LostError() const {
        std::string message = PQerrorMessage(conn_);
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        return MapServerFailure(nullptr, true, true, message.empty() ? "connection lost" : message, nullptr, server_);
    }

    // A session lost outside a save is told by whether the server answers
    // now: one that does ended the session (its administrator, a restart, a
    // moment's break of the network), and the clerk is not sent to check a
    // server that runs; one that does not is out of reach. The server's own
    // word is no help here: libpq keeps its text but not its SQLSTATE once
    // the connection closed behind it. A short wait, on the failure's path
    // only.
    Error Told(Error e) const {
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

    static bool Lost(const Error& e) {
        return e.Number() == kErrConnectionLost || e.Number() == kErrServerUnreachable ||
               e.Number() == kErrSessionEnded;
    }

    void LoseTransaction() {
        lostInTransaction_ = true;
        DropHeld();
    }

    // A statement that only reads, which may be sent again outside a
    // transaction. The schema has no functions of its own that write.
    static bool Reads(std::string_view sql) {
        size_t i = 0;
        while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\n' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '(')) ++i;
        static constexpr std::string_view kSelect = "select";
        if (sql.size() - i < kSelect.size()) return false;
        for (size_t k = 0; k < kSelect.size(); ++k)
            if ((sql[i + k] | 0x20) != kSelect[k]) return false;
        i += kSelect.size();
        return i == sql.size() || !(IsAsciiAlnum(sql[i]) || sql[i] == '_');
    }

    static constexpr int kFirstBatch = 256;
    static constexpr int kLargestBatch = 8192;

    std::unique_ptr<Cursor> OpenStreamNow(std::string_view sql, const Params& params) {
        Prepared& statement = Statement(sql);
        Bound bound(statement, params);
        {
            // The read should follow an index that holds its rows in its
            // order, so that the first come before the last are found. But
            // a table written just before it is read (a ledger's lines) has
            // figures that still say it is nearly empty, and its joins are
            // guessed a few rows; the planner then sorts what it takes for
            // a few rows, or leads with another table whose order is not
            // the read's, either way finding every row before the first.
            // For this read alone a whole sort and a nested loop (whose
            // order is its outer table's) are priced out: it takes the
            // index where one gives the order, and where none does it sorts
            // and joins as ever, at the price it would have anyway.
            ResultHolder begun{
                PQexec(conn_, "BEGIN READ ONLY; SET LOCAL enable_sort = off; SET LOCAL enable_nestloop = off")};
            Check(begun.r);
        }
        try {
            // Our own fixed name: one streamed read at a time.
            const std::string declare = "DECLARE vt_read NO SCROLL CURSOR FOR " + statement.text;
            ResultHolder declared{PQexecParams(conn_, declare.c_str(), static_cast<int>(params.size()), nullptr,
                                               bound.values.data(), nullptr, nullptr, 0)};
            Check(declared.r);
            PGresult* first = Fetch(kFirstBatch);
            std::vector<ColumnInfo> columns(static_cast<size_t>(PQnfields(first)));
            std::vector<Oid> types(columns.size());
            for (size_t c = 0; c < columns.size(); ++c) {
                columns[c].name = PQfname(first, static_cast<int>(c));
                types[c] = PQftype(first, static_cast<int>(c));
            }
            auto cursor = std::make_unique<StreamedCursor>(*this, std::move(columns), std::move(types));
            cursor->asked_ = kFirstBatch;
            cursor->batches_.push_back({first, PQntuples(first)});
            stream_ = cursor.get();
            if (PQntuples(first) < kFirstBatch) EndStream();
            return cursor;
        } catch (...) {
            AbandonStream();
            throw;
        }
    }

    // The next `rows` rows of the streamed read; raises its failure.
    PGresult* Fetch(int rows) {
        const std::string fetch = "FETCH " + std::to_string(rows) + " FROM vt_read";
        PGresult* r = PQexec(conn_, fetch.c_str());
        if (r && PQresultStatus(r) == PGRES_TUPLES_OK) return r;
        ResultHolder failed{r};
        Check(failed.r);
        throw Error(kErrEngine, kPostgresSource, "The rows of the read did not come.");
    }

    // Fetches the streamed read's next batch into it; false when the read
    // has ended. A failure ends the read, which raises it from then on.
    bool FetchMore(StreamedCursor& cursor) {
        if (stream_ != &cursor) return false;
        try {
            cursor.asked_ = std::min(cursor.asked_ * 4, kLargestBatch);
            PGresult* r = Fetch(cursor.asked_);
            cursor.batches_.push_back({r, PQntuples(r)});
            if (PQntuples(r) < cursor.asked_) EndStream();
            return true;
        } catch (...) {
            cursor.fault_ = std::current_exception();
            AbandonStream();
            throw;
        }
    }

    // Reads the rest of the streamed read, if any, into its cursor and ends
    // it: nothing else is sent while a read is under way on the connection.
    // A failure stays with the cursor, to raise where it reads next.
    void ReadStreamThrough() noexcept {
        if (!stream_) return;
        StreamedCursor& cursor = *stream_;
        try {
            PGresult* r = PQexec(conn_, "FETCH ALL FROM vt_read");
            if (!r || PQresultStatus(r) != PGRES_TUPLES_OK) {
                ResultHolder failed{r};
                Check(failed.r);
            }
            cursor.batches_.push_back({r, PQntuples(r)});
            EndStream();
        } catch (...) {
            cursor.fault_ = std::current_exception();
            AbandonStream();
        }
    }

    // The read's rows are all here: its transaction ends.
    void EndStream() {
        stream_->engine_ = nullptr;
        stream_ = nullptr;
        ResultHolder ended{PQexec(conn_, "COMMIT")};
        if (!ended.r || PQresultStatus(ended.r) != PGRES_COMMAND_OK) AbandonStream();
    }

    // The read ends without its rows: its transaction is undone, or the
    // session opened again before the next statement when the server is
    // gone. Never raises.
    void AbandonStream() noexcept {
        if (stream_) {
            stream_->engine_ = nullptr;
            stream_ = nullptr;
        }
        if (PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE) {
            PQclear(PQexec(conn_, "ROLLBACK"));
        }
        if (PQstatus(conn_) != CONNECTION_OK || PQtransactionStatus(conn_) != PQTRANS_IDLE) needsReconnect_ = true;
    }

    // The cursor goes before its rows ran out.
    void DropStream(StreamedCursor& cursor) noexcept {
        if (stream_ == &cursor) AbandonStream();
    }

    friend class StreamedCursor;

    struct Nested {
        int& depth;
        ~Nested() { --depth; }
    };

    // The commands held back as one text to go in front of another, each
    // ended by "; "; nothing is held back afterwards.
    std::string TakeHeld() {
        std::string text;
        for (const std::string& command : held_) text += command + "; ";
        DropHeld();
        return text;
    }
    void DropHeld() {
        held_.clear();
        beginHeld_ = false;
    }
    // Drops the savepoint `name` if it is the last command held back, unsent:
    // a level with nothing sent in it ends without a word to the server.
    bool UnholdSavepoint(const std::string& name) {
        if (held_.empty() || held_.back() != "SAVEPOINT " + name) return false;
        held_.pop_back();
        return true;
    }

    // Whether a transaction was begun and has not yet ended: a connection
    // lost then lost a save, one lost outside any is a server gone away.
    // Ended once the commit or rollback has been tried, whatever its outcome.
    struct SaveEnds {
        bool& saving;
        ~SaveEnds() { saving = false; }
    };
    const std::string server_;
    // Named in the refusal of a server whose certificate it does not vouch for.
    const std::string rootCertificate_;
    // The role the session signs in as, named when its password is kept back.
    const std::string role_;
    // Reached over TCP, so the sign-in must be protected (ServerSession.h).
    bool overTcp_ = false;
    // The connect parameters, kept to open the session again.
    std::vector<std::string> keys_, values_;
    // The last session setting sent after connecting, sent again on a new one.
    std::string sessionSet_;
    // The session ended and is to be opened again before the next statement.
    bool needsReconnect_ = false;
    // It ended while a transaction was open: until that is rolled back,
    // every statement and its commit fail.
    bool lostInTransaction_ = false;
    int sending_ = 0;
    bool saving_ = false;
    // Whether the database keeps marks of saves (asked once a connection).
    enum class Marks { Unknown, Called, Kept, None };
    Marks marks_ = Marks::Unknown;
    // The open save's mark: its token (made when first needed), whether it
    // is still to be written, whether it was written and stands, inside how
    // many of the levels open then, and whether it went with the commit
    // being sent. The save wrote, whether or not its mark went.
    std::string token_;
    bool markDue_ = false;
    bool marked_ = false;
    size_t markLevel_ = 0;
    bool markWithCommit_ = false;
    bool wrote_ = false;
    // The savepoint levels open, by name, the innermost last.
    std::vector<std::string> levels_;
    // The mark of the connection's last save whose commit was answered,
    // which the next mark takes out; whether this connection's first mark,
    // which clears the old ones, has gone; the mark of a save whose commit
    // answer was lost and whose outcome is still unknown.
    std::string lastMark_;
    bool pruned_ = false;
    std::optional<std::string> pendingMark_;
    // The server, database and role signed in as, which name the saves kept
    // beyond the program; what the save being made is of; the file of the
    // save whose answer is awaited or unknown.
    const std::string host_, port_, database_, user_;
    std::string saveName_;
    detail::UnansweredSaveFile unanswered_;
    bool committing_ = false;
    PGconn* conn_ = nullptr;
    // The commands held back, in order; whether the first is the
    // transaction's BEGIN.
    std::vector<std::string> held_;
    bool beginHeld_ = false;
    std::unordered_map<std::string, Prepared> cache_;
    int counter_ = 0;
    bool retrying_ = false;
    std::optional<size_t> staleGroup;
    // The streamed read under way on the connection, if any.
    StreamedCursor* stream_ = nullptr;
};

StreamedCursor::~StreamedCursor() {
    if (engine_) engine_->DropStream(*this);
    for (const Batch& b : batches_) PQclear(b.r);
}

bool StreamedCursor::Next(Value* row) {
    while (!batches_.empty() && at_ >= batches_.front().rows) {
        PQclear(batches_.front().r);
        batches_.erase(batches_.begin());
        at_ = 0;
    }
    if (batches_.empty()) {
        if (fault_) std::rethrow_exception(fault_);
        if (!engine_ || !engine_->FetchMore(*this)) return false;
        return Next(row);
    }
    const PGresult* r = batches_.front().r;
    for (size_t c = 0; c < columns_.size(); ++c)
        ReadValue(r, at_, static_cast<int>(c), types_[c], ValueSink{row[c]});
    ++at_;
    return true;
}

}  // namespace

std::unique_ptr<Engine> OpenPgEngine(const ServerParams& params) { return std::make_unique<PgEngine>(params); }

}  // namespace veltrano::detail
