// The file engine's plan of a statement as the engine itself reports it, one
// step a line with its indent taken off, for the tests that hold a query to
// reading by key: a plan that reads a table whole passes a figure test on a
// small fixture and fails a clerk's books.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace veltrano::test
