// The open items a receivables or payables view (AccRcbl, AccPybl) lists
// twice: a bill or note under one number and year more than once, or a
// voucher's money both as its own line and as the advance made of it.
// Several lines of one voucher are several items, and a sales invoice and a
// purchase bill of one number are two. Each as "number of year".
#pragma once

#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace veltrano::test {

inline std::vector<std::string> ItemsListedTwice(Connection& db, const std::string& view) {
    const std::string number = view == "AccPybl" ? "\"PNumber\"" : "\"InvoiceNo\"";
    const std::string money = "CASE WHEN \"RowKind\" IN ('N', 'J', 'A') THEN 'M' ELSE \"RowKind\" END";
    std::vector<std::string> out;
    for (Recordset rs = db.Query("SELECT " + number + ", \"Year\" FROM \"" + view + "\" GROUP BY " + number +
                                 ", \"Year\", " + money + " HAVING COUNT(DISTINCT \"RowKind\") > 1 OR (" + "MIN(" +
                                 money + ") <> 'M' AND COUNT(*) > 1)");
         !rs.Eof(); rs.MoveNext())
        out.push_back(rs.Field(0).TextOr("") + " of " + rs.Field(1).TextOr(""));
    return out;
}

}  // namespace veltrano::test
