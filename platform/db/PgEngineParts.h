// The server engine's class, shared by the files that define its parts:
// PgEngine.cpp (the connection, statements and transactions),
// PgEngineMarks.cpp (the saves' marks and the saves whose answer was lost),
// PgEnginePipeline.cpp (statements sent in one pipeline) and
// PgEngineStream.cpp (reads handed over a batch at a time). Only those
// files include it; everything else reaches the engine through Engine.h
// (OpenPgEngine).
#pragma once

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

// Type OIDs of the built-in types we read into typed values.
inline constexpr Oid kBoolOid = 16, kInt8Oid = 20, kInt2Oid = 21, kInt4Oid = 23, kOidOid = 26;
inline constexpr Oid kFloat4Oid = 700, kFloat8Oid = 701, kNumericOid = 1700;
inline constexpr Oid kDateOid = 1082, kTimestampOid = 1114, kTimestampTzOid = 1184;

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
    int fetches_ = 0;             // the fetches made
    std::exception_ptr fault_;    // the failure that ended the read early
};

class PgEngine final : public Engine {
public:
    explicit PgEngine(const ServerParams& p);

    // A session opened with the parameters kept, or the sign-in's failure.
    PGconn* Connect();

    struct SignInFacts {
        bool needsPassword;
        bool usedPassword;
        bool tlsMade;
    };

    // libpq gives a failed sign-in no SQLSTATE; what it knows of the attempt
    // tells the cases apart, and pings whether anything answered at all.
    long SignInFailure(const SignInFacts& facts, const std::vector<const char*>& keys,
                       const std::vector<const char*>& values);

    ~PgEngine() override;

    DbKind Kind() const override { return DbKind::Server; }
    bool FailureAbortsTransaction() const override { return true; }
    // A streamed read's own transaction is none of the caller's: it ends
    // before anything else is sent.
    bool InTransaction() const override;
    void SetBusyTimeout(int milliseconds) override;
    std::string PasswordVerifier(const std::string& role, const std::string& password) override;
    void Command(std::string_view sql) override;
    void CommandNow(std::string_view sql);

    // The save's mark, as a statement of its own with its values bound.
    void SendMark();

    // BEGIN and the savepoint commands are held back and go with whatever is
    // sent next: a save's BEGIN and its outer level cost no round trip of
    // their own, and a level begun and ended with nothing sent between costs
    // nothing. What a caller reads never depends on them having gone.
    // The save's mark goes in the round trip of its first write (after it:
    // a statement such as SET TRANSACTION must come first), or with the
    // commit of a save whose writes all go with it; a save that only reads
    // writes none, as a lost answer can cost it nothing.
    void BeginCommand() override;
    void SavepointCommand(const std::string& name) override;
    void ReleaseCommand(const std::string& name) override;
    // A level of a transaction the connection lost ends quietly: the server
    // has undone all of it, and until the outer rollback every statement and
    // the commit fail, so nothing after it can be saved as if it stood.
    void RollbackToCommand(const std::string& name) override;
    // The server discards the transaction of a session that ended, so
    // undoing one whose connection is gone asks nothing of it and cannot fail.
    void RollbackCommand() override;
    void CommitCommand() override;

    // A save that wrote without its mark standing (the write that carried
    // it failed and the save went on from a savepoint, or a rollback to a
    // savepoint undid it) writes it with the commit.
    void CommitNow();

    // The server answers COMMIT of a transaction spoilt by an earlier
    // failure with ROLLBACK and no error; that must not pass as a commit.
    static void CheckCommitted(PGresult* res);
    void CommitAfter(std::span<const detail::Statement> before) override;
    void CommitAfterNow(std::span<const detail::Statement> before);
    ResultSet Run(std::string_view sql, const Params& params, bool wantOrigins) override;
    ResultSet RunNow(std::string_view sql, const Params& params, bool wantOrigins);
    ResultSet RunGuarded(std::string_view sql, const Params& params, bool wantOrigins) override;
    ResultSet RunGuardedNow(std::string_view sql, const Params& params, bool wantOrigins);
    void RunBatchGuarded(std::span<const detail::Statement> statements) override;
    void RunBatchGuardedNow(std::span<const detail::Statement> statements);

    ResultSet RunAfter(std::span<const detail::Statement> before, std::string_view sql, const Params& params,
                       bool guarded, bool wantOrigins) override;

    ResultSet RunAfterNow(std::span<const detail::Statement> before, std::string_view sql, const Params& params,
                          bool guarded, bool wantOrigins);

    ResultSet Collect(const PGresult* res, bool wantOrigins);

    // Outside a transaction, the rows come a batch at a time from a cursor
    // of the server's, so the first are read before the last are found;
    // inside one (or with commands held back to go first) they are read
    // whole, as any other read. The first batch is small, for a first page;
    // the later ones grow, so a long read costs few round trips more.
    std::unique_ptr<Cursor> OpenStreamedCursor(std::string_view sql, const Params& params) override;
    TableInfo Describe(const std::string& tableId) override;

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

    static std::string Quote(const std::string& name);
    void Check(const PGresult* res);

    // "cached plan must not change result type": the statement was prepared
    // before its table changed shape.
    static bool StalePlan(const PGresult* res);
    void Forget(std::string_view sql);
    Prepared& Statement(std::string_view sql);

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
    bool PlanDue(const Prepared& statement) const;
    const std::string& Prepare(Prepared& statement);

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

    static std::vector<Call> CallsOf(std::span<const detail::Statement> statements);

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
    bool RunPipelined(std::span<const Group> asked, PipelineResults& results, std::string_view finalCommand = {});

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

    std::vector<SettledSave> SettleUnansweredSaves() override;

    // The save of the mark `token`, as kept beyond the program.
    UnansweredSave Unanswered(const std::string& token) const;

    // Whether the save that wrote the mark `token` was stored, asked until
    // the server answers or kCommitAnswerWait has passed; then it fails as
    // unknown, the mark kept for the next save to ask.
    bool StoredAfterAll(const std::string& token);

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
    std::optional<bool> StoredByMark(const std::string& token, int waitMs) noexcept;

    // Before the first statement of the save after one whose outcome was
    // unknown: a save that was stored after all refuses this one (which is
    // most likely that document again); one found not stored lets it go
    // ahead; one still unknown fails as before, and is asked again at the
    // next save.
    void SettlePending();
    Error PendingUnknown(std::string why) const;

    // Whether a mark is to go with what is sent now: the save's first write
    // (`writes`), in a database that keeps marks. The first time it is asked
    // on a connection whether the database does, at the cost of one round
    // trip; a database without them is asked again after a statement that
    // may have made the table or granted its use.
    bool MarkDue(bool writes);

    // How the database keeps marks, asked once a connection.
    void AskMarksKept();
    void NoteSchemaWork(std::string_view sql);

    // The mark's statement and its values: at the connection's first mark,
    // the one that clears the old marks.
    std::string_view MarkStatement() const;
    Params MarkValues() const;
    // The answer of a mark written: a command's, or the function's row.
    static bool MarkWent(const PGresult* r);

    // The mark went in, inside the levels open now.
    void Marked();

    // The save ended, or a new one begins: nothing of a mark is due or stands.
    void ForgetMark();

    // The level `name` ended, kept (its writes now the level's below) or
    // undone (a mark written inside it with them: it is due again).
    void EndLevel(const std::string& name, bool undone);
    void EnsureConnected();

    // A session the server ended while this side was idle has its last words
    // and its end waiting on the socket; reading them now tells libpq it is
    // gone, before a statement is sent into it.
    void Probe();
    void Reconnect();
    Error LostError() const;

    // A session lost outside a save is told by whether the server answers
    // now: one that does ended the session (its administrator, a restart, a
    // moment's break of the network), and the clerk is not sent to check a
    // server that runs; one that does not is out of reach. The server's own
    // word is no help here: libpq keeps its text but not its SQLSTATE once
    // the connection closed behind it. A short wait, on the failure's path
    // only.
    Error Told(Error e) const;
    static bool Lost(const Error& e);
    void LoseTransaction();

    // A statement that only reads, which may be sent again outside a
    // transaction. The schema has no functions of its own that write.
    static bool Reads(std::string_view sql);

    static constexpr int kFirstBatch = 256;
    static constexpr int kLargestBatch = 8192;

    std::unique_ptr<Cursor> OpenStreamNow(std::string_view sql, const Params& params);

    // The next `rows` rows of the streamed read; raises its failure.
    PGresult* Fetch(int rows);

    // Fetches the streamed read's next batch into it; false when the read
    // has ended. A failure ends the read, which raises it from then on.
    bool FetchMore(StreamedCursor& cursor);

    // Reads the rest of the streamed read, if any, into its cursor and ends
    // it: nothing else is sent while a read is under way on the connection.
    // A failure stays with the cursor, to raise where it reads next.
    void ReadStreamThrough() noexcept;

    // The read's rows are all here: its transaction ends.
    void EndStream();

    // The read ends without its rows: its transaction is undone, or the
    // session opened again before the next statement when the server is
    // gone. Never raises.
    void AbandonStream() noexcept;

    // The cursor goes before its rows ran out.
    void DropStream(StreamedCursor& cursor) noexcept;

    friend class StreamedCursor;

    struct Nested {
        int& depth;
        ~Nested() { --depth; }
    };

    // The commands held back as one text to go in front of another, each
    // ended by "; "; nothing is held back afterwards.
    std::string TakeHeld();
    void DropHeld();
    // Drops the savepoint `name` if it is the last command held back, unsent:
    // a level with nothing sent in it ends without a word to the server.
    bool UnholdSavepoint(const std::string& name);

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

}  // namespace veltrano::detail
