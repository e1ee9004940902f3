// The file engine's plan of a statement as the engine itself reports it, one
// step a line with its indent taken off, for the tests that hold a query to
// reading by key: a plan that reads a table whole passes a figure test on a
// small fixture and fails a clerk's books. And the rows the server planned
// a statement for beside those it read: a plan made for a few rows (a loop
// of lookups, a sort in memory) passes on a fixture and turns slow on large
// books.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/Numbers.h"
#include "platform/db/Connection.h"

namespace veltrano::test {

inline std::vector<std::string> FilePlanSteps(Connection& db, std::string_view sql, const Params& params = {}) {
    std::vector<std::string> steps;
    for (Recordset rs = db.OpenRecordset("EXPLAIN QUERY PLAN " + std::string(sql), params, RecordsetType::ForwardOnly);
         !rs.Eof(); rs.MoveNext()) {
        const std::string step = rs.Field(3).AsText();
        steps.push_back(step.substr(std::min(step.find_first_not_of(' '), step.size())));
    }
    return steps;
}

// The same steps, one a line, for a failure's message.
inline std::string FilePlanText(Connection& db, std::string_view sql, const Params& params = {}) {
    std::string text;
    for (const std::string& step : FilePlanSteps(db, sql, params)) text += step + "\n";
    return text;
}

// The server's plan of a statement, one step a line, without its costs.
// With `asLargeBooks` the server may not read a table whole, as it will not
// on a clerk's books: on a fixture's few rows a whole read is cheapest, and
// the plan shown would be one the books never get.
inline std::vector<std::string> ServerPlanSteps(Connection& db, std::string_view sql, const Params& params = {},
                                                bool asLargeBooks = false) {
    if (asLargeBooks) db.Execute("SET enable_seqscan = off");
    std::vector<std::string> steps;
    try {
        for (Recordset rs = db.OpenRecordset("EXPLAIN (COSTS OFF) " + std::string(sql), params,
                                             RecordsetType::ForwardOnly);
             !rs.Eof(); rs.MoveNext())
            steps.push_back(rs.Field(0).AsText());
    } catch (...) {
        if (asLargeBooks) db.Execute("RESET enable_seqscan");
        throw;
    }
    if (asLargeBooks) db.Execute("RESET enable_seqscan");
    return steps;
}

struct PlannedRows {
    double planned = -1, read = -1;  // -1: the plan gave none
    std::string top;                 // the plan's first line, for a failure's message
};

// The server's estimate of the rows the statement returns and the rows it
// returned, from the first line of its analysed plan:
// "... (cost=a..b rows=E width=w) (actual time=t..u rows=A loops=1)".
inline PlannedRows ServerPlannedRows(Connection& db, std::string_view sql, const Params& params = {}) {
    PlannedRows out;
    Recordset plan = db.OpenRecordset("EXPLAIN ANALYZE " + std::string(sql), params, RecordsetType::ForwardOnly);
    if (plan.Eof()) return out;
    out.top = plan.Field(0).AsText();
    const size_t planned = out.top.find(" rows="), read = out.top.find(" rows=", planned + 1);
    if (read == std::string::npos) return out;
    out.planned = Val(out.top.substr(planned + 6));
    out.read = Val(out.top.substr(read + 6));
    return out;
}

}  // namespace veltrano::test
