// A report's own statement read alone, as its run reads the rows: the
// measure a report's whole run is set against.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/db/Connection.h"

namespace veltrano::bench {

// Reads `sql` whole as a run reads its rows (forward only, each field
// copied), in seconds.
inline double ReadStatementSeconds(Connection& db, const std::string& sql, const Params& params) {
    const auto started = std::chrono::steady_clock::now();
    // A statement in the report's order is read as the run reads it, as the
    // server hands it over.
    Recordset rs = sql.find(" ORDER BY ") != std::string::npos ? db.OpenStreamedRead(sql, params)
                                                                : db.OpenRecordset(sql, params, RecordsetType::ForwardOnly);
    std::vector<std::vector<Value>> rows;
    for (const int n = rs.FieldCount(); !rs.Eof(); rs.MoveNext()) {
        std::vector<Value>& row = rows.emplace_back();
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(rs.Field(i));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace veltrano::bench
