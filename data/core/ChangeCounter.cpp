/*
 * Lets a save go through only if the row still carries the counter value that was displayed. Check
 * and step are one UPDATE, so no other save can slip in between them. The read and the step share
 * one helper for the key condition, which adds markers and parameters in the same order.
 */
#include "data/core/ChangeCounter.h"

#include <string>

#include "common/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

std::string Where(const std::vector<ColumnValue>& key, Params& params) {
    // With an empty key the read would have no condition and would return the counter of whichever
    // row came first.
    if (key.empty()) throw Error(kErrProgramFault, kUnexpectedSource, "A change counter needs the row's key");
    std::string sql;
    for (const auto& [column, value] : key) {
        sql += sql.empty() ? " WHERE " : " AND ";
        sql += Dialect::QuoteIdentifier(column) + " = ?";
        params.push_back(value);
    }
    return sql;
}

}  // namespace

std::optional<std::int64_t> ReadChangeCount(Connection& db, std::string_view table,
                                            const std::vector<ColumnValue>& key) {
    Params params;
    const std::string where = Where(key, params);
    Recordset rs = db.OpenRecordset("SELECT " + Dialect::QuoteIdentifier(kChangeCountColumn) + " FROM " +
                                        daQuery::Quote(table) + where,
                                    params, RecordsetType::Snapshot);
    if (rs.Eof()) return std::nullopt;
    return rs.Field(0).IntOr(0);
}

bool StepChangeCount(Connection& db, std::string_view table, const std::vector<ColumnValue>& key,
                     std::int64_t displayed, const std::vector<ColumnValue>& alsoSet) {
    RequireTransaction(db, "StepChangeCount");
    const std::string counter = Dialect::QuoteIdentifier(kChangeCountColumn);
    Params params;
    std::string set = counter + " = " + counter + " + 1";
    for (const auto& [column, value] : alsoSet) {
        set += ", " + Dialect::QuoteIdentifier(column) + " = ?";
        params.push_back(value);
    }
    // Values must follow the order of their markers: alsoSet, key, displayed. Setting Total to 50
    // on the row with VoucherNo "J7" and Year 3, displayed with counter 4, gives 50, "J7", 3, 4
    // and leaves the counter at 5.
    std::string where = Where(key, params);
    params.push_back(displayed);
    where += " AND " + counter + " = ?";
    try {
        ExecuteOneRow(db, "UPDATE " + daQuery::Quote(table) + " SET " + set + where, params);
        return true;
    } catch (const Error& e) {
        // Only "no row matched" is handled here; any other error goes on to the caller.
        if (e.Number() != kErrNoCurrentRow) throw;
    }
    // No match has two causes, and a second read tells them apart: the row is gone (false), or it
    // is there with a counter that has moved, say 5 where 4 was displayed (raise).
    if (!ReadChangeCount(db, table, key)) return false;
    throw Error(kErrChangedSinceDisplay, "Veltrano", kTextChangedSinceDisplay);
}

}  // namespace veltrano
