// The server engine's marks of saves: the row each save writes in its own
// transaction, by which a save whose commit answer was lost is known to have
// been stored or not, and the saves left unanswered by an earlier session.

#include "platform/db/PgEngineParts.h"

namespace veltrano::detail {

namespace {

// How long a commit whose answer was lost waits for the server to say
// whether it stored it: long enough for a restart.
constexpr std::chrono::seconds kCommitAnswerWait{5};
// How long the save after one whose answer is not yet known waits for that
// one's transaction to end, if it is still under way on the server.
constexpr int kPendingAnswerWaitMs = 1000;

}  // namespace

std::vector<SettledSave> PgEngine::SettleUnansweredSaves() {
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

UnansweredSave PgEngine::Unanswered(const std::string& token) const {
    char sent[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(sent, sizeof sent, "%Y-%m-%d %H:%M:%S", &local);
    return {token, host_, port_, database_, user_, saveName_, sent};
}

bool PgEngine::StoredAfterAll(const std::string& token) {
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

std::optional<bool> PgEngine::StoredByMark(const std::string& token, int waitMs) noexcept {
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

void PgEngine::SettlePending() {
    const std::optional<bool> stored = StoredByMark(*pendingMark_, kPendingAnswerWaitMs);
    if (!stored) throw PendingUnknown("the look-up of the earlier save's mark had no answer");
    pendingMark_.reset();
    unanswered_.Forget();
    if (*stored) throw Error(kErrSavedAfterAll, kPostgresSource, SavedAfterAllText(server_));
}

Error PgEngine::PendingUnknown(std::string why) const {
    return Error(kErrCommitUnknown, kPostgresSource, CommitUnknownText(server_), kErrCommitUnknown,
                 std::move(why));
}

bool PgEngine::MarkDue(bool writes) {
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

void PgEngine::AskMarksKept() {
    if (marks_ != Marks::Unknown) return;
    ResultHolder res{PQexec(conn_, kMarksKeptQuery)};
    Check(res.r);
    const std::string_view kept =
        PQntuples(res.r) == 1 && !PQgetisnull(res.r, 0, 0) ? PQgetvalue(res.r, 0, 0) : "0";
    marks_ = kept == "2" ? Marks::Called : kept == "1" ? Marks::Kept : Marks::None;
}

void PgEngine::NoteSchemaWork(std::string_view sql) {
    if (marks_ == Marks::None && (ContainsNoCase(sql, "CREATE") || ContainsNoCase(sql, "GRANT")))
        marks_ = Marks::Unknown;
}

std::string_view PgEngine::MarkStatement() const {
    if (marks_ == Marks::Called) return pruned_ ? kCallMarkSql : kCallFirstMarkSql;
    return pruned_ ? KeptMarkSql() : KeptFirstMarkSql();
}

Params PgEngine::MarkValues() const {
    if (!pruned_) return {Value(token_)};
    return {lastMark_.empty() ? Value() : Value(lastMark_), Value(token_)};
}

bool PgEngine::MarkWent(const PGresult* r) {
    const ExecStatusType status = PQresultStatus(r);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

void PgEngine::Marked() {
    markDue_ = false;
    marked_ = true;
    markLevel_ = levels_.size();
    pruned_ = true;
}

void PgEngine::ForgetMark() {
    markDue_ = false;
    marked_ = false;
    markWithCommit_ = false;
    token_.clear();
    levels_.clear();
}

}  // namespace veltrano::detail
