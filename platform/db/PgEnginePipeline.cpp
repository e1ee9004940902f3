// The server engine's pipeline: groups of statements sent in one round trip,
// each guarded group under a savepoint of its own.

#include "platform/db/PgEngineParts.h"

namespace veltrano::detail {

std::vector<PgEngine::Call> PgEngine::CallsOf(std::span<const detail::Statement> statements) {
    std::vector<Call> calls;
    calls.reserve(statements.size());
    for (const detail::Statement& s : statements) calls.push_back(Call{s.sql, &s.params});
    return calls;
}

bool PgEngine::RunPipelined(std::span<const Group> asked, PipelineResults& results, std::string_view finalCommand) {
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

}  // namespace veltrano::detail
