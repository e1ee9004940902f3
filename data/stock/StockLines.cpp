/*
 * Numbers the children of a stock document and removes a stored line with its dependants. The two
 * numbering functions work as a pair: one reads the highest serial in use from the database, the
 * other raises the caller's counter in memory, so the counter has to start from that reading when
 * the document already has children. The removal works from the outermost rows inwards and moves
 * the stored figures along the way. It opens no transaction, so a failure half way is undone only
 * by the caller's rollback.
 */
#include "data/core/DocumentIds.h"
#include "data/stock/StockLines.h"

#include <vector>

#include "common/Error.h"
#include "common/Numbers.h"
#include "data/core/daCommon.h"
#include "data/core/daWriter.h"
#include "data/stock/StockFigures.h"
#include "platform/db/Dialect.h"

namespace veltrano {

std::string NextChildId(std::string_view stockId, std::string_view kind, std::int32_t& counter,
                        std::string_view what) {
    // Tested before the counter is raised: 998 still gives serial 999, while a call at 999 throws
    // and leaves the counter as it was.
    if (counter >= 999) {
        throw Error(kErrOverflow, "Veltrano",
                    "A stock document can hold at most 999 " + std::string(what) + "; save the rest as another document.");
    }
    ++counter;
    return ChildId(stockId, counter, kind);
}

// Gaps are not looked for: with 001 and 007 stored the result is 7 and the next child gets 008. A
// kind other than "02" or "03" is searched among the lines.
std::int32_t LargestChildSerial(daCommon& holder, std::string_view stockId, std::string_view kind) {
    const std::string stem = std::string(stockId) + "-" + std::string(kind);
    struct Source {
        const char* table;
        const char* column;
    };
    // Lots are kept in one table, documents in one; lines in theirs.
    const Source source = kind == "02"   ? Source{"StockItemLot", "StockLotId"}
                          : kind == "03" ? Source{"StockItemMfgDoc", "StockMfgDocId"}
                                         : Source{"StockItem", "StockItemId"};
    Connection& db = *holder.Connection();
    // A key range instead of a pattern: ':' follows '9' in ASCII, so for the stem "000000012-02"
    // the ids from "000000012-02000" up to "000000012-02:" take in every three-digit serial.
    const std::string sql = "SELECT " + Dialect::QuoteIdentifier(source.column) + " FROM " +
                            Dialect::QuoteIdentifier(source.table) + " WHERE " +
                            Dialect::QuoteIdentifier(source.column) + " >= ? AND " +
                            Dialect::QuoteIdentifier(source.column) + " < ?";
    std::int32_t largest = 0;
    for (Recordset rs = db.Query(sql, {stem + "000", stem + ":"}); !rs.Eof(); rs.MoveNext()) {
        const std::string id = rs.Field(0).AsText();
        // The range also admits longer ids, such as the stem followed by "0015", which are no
        // serials of this form.
        if (id.size() != stem.size() + 3) continue;
        const auto serial = ParseWholeNumber(id.substr(stem.size()));
        if (serial && *serial > largest) largest = static_cast<std::int32_t>(*serial);
    }
    return largest;
}

void RemoveStockLine(daCommon& holder, std::string_view lineId) {
    Connection& db = *holder.Connection();
    const std::string id(lineId);
    const std::string docsOfLine = "SELECT " + Dialect::QuoteIdentifier("StockMfgDocId") + " FROM " +
                                   Dialect::QuoteIdentifier("StockItemMfgDoc") + " WHERE " +
                                   Dialect::QuoteIdentifier("StockItemId") + " = ?";
    // Lots listed under the line's documents may carry another line key; they
    // are the line's stock all the same.
    db.Execute("DELETE FROM " + Dialect::QuoteIdentifier("StockItemLot") + " WHERE " +
                   Dialect::QuoteIdentifier("StockLotId") + " IN (SELECT " + Dialect::QuoteIdentifier("StockLotId") +
                   " FROM " + Dialect::QuoteIdentifier("StockItemMfgDocLot") + " WHERE " +
                   Dialect::QuoteIdentifier("StockMfgDocId") + " IN (" + docsOfLine + "))",
               {id});
    // These rows lead from the documents to the lots, so they go after the lots found through them
    // and before the documents that docsOfLine reads.
    db.Execute("DELETE FROM " + Dialect::QuoteIdentifier("StockItemMfgDocLot") + " WHERE " +
                   Dialect::QuoteIdentifier("StockMfgDocId") + " IN (" + docsOfLine + ")",
               {id});
    DeleteRows(holder, "StockItemMfgDoc", {{"StockItemId", id}});
    DeleteRows(holder, "StockItemLot", {{"StockItemId", id}});
    // The receipt lines it drew on hold that again once its draws are gone.
    std::vector<std::string> drawnOn;
    // Read before StockOut2In is cleared below, as those rows are what names the receipt lines.
    for (Recordset rs = db.Query("SELECT " + Dialect::QuoteIdentifier("StockItemInId") + " FROM " +
                                     Dialect::QuoteIdentifier("StockOut2In") + " WHERE " +
                                     Dialect::QuoteIdentifier("StockItemOutId") + " = ?",
                                 {id});
         !rs.Eof(); rs.MoveNext())
        drawnOn.push_back(rs.Field(0).AsText());
    DeleteRows(holder, "StockOutItemLot", {{"StockItemOutId", id}});
    DeleteRows(holder, "StockOutItemMfgDoc", {{"StockItemOutId", id}});
    DeleteRows(holder, "StockOut2In", {{"StockItemOutId", id}});
    // Has to follow the three deletes, since the figures are set from the draws still stored: a
    // receipt of 100 with draws of 30 here and 20 elsewhere goes from 50 left to 80.
    MoveStockFigures(db, drawnOn);
    DeleteRows(holder, "StockItemPOItem", {{"StockItemId", id}});
    DeleteRows(holder, "StockItemSOItem", {{"StockItemId", id}});
    DeleteRows(holder, "StockItemValue", {{"StockItemId", id}, {"InvItemID", id}});
    const std::string line[] = {id};
    // Needs the line still stored, as its own figure says what to take off the balance.
    RetireStockFigures(db, line);
    // The line itself by its key: a line that is not stored fails the removal
    // instead of reporting a delete that removed nothing.
    const ColumnValue key[] = {{"StockItemId", id}};
    DeleteRecordsWhere(&holder, "StockItem", key, "Data Acces:daStockItem . Function: DeleteRecodrs.");
}

}  // namespace veltrano
