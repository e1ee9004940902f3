#include "data/stock/StockNumbering.h"

#include "common/NumberStyles.h"
#include "common/Numbering.h"
#include "data/core/StoredSerials.h"
#include "platform/db/Dialect.h"

namespace veltrano {

std::string NextStockDocNo(Connection& db, const StockSeries& series, std::string_view docType, int month) {
    const StyledParts parts = PartsOfStyle(series.numberStyle, series.yearCode, month);
    const NumberStyle shape{AdjustPrefixForType(parts.prefix, docType), SerialWidthOf(series.numberFormat),
                            parts.suffix};
    std::string table = "Stock", column = "DocNo";
    StoredFilter filter;
    if (docType == "35") {
        // Challans cum invoices count with the sales invoices of the year.
        // The kinds are tested one by one: as a list of more than two the
        // file engine built a sorted copy of it for each place the draw's
        // statement tests it, three a draw, which cost more than the index
        // seeks; the rows tested are the few at the top of the index.
        table = "InvoiceHeader";
        column = "InvoiceNo";
        const std::string kind = Dialect::QuoteIdentifier("InvoiceType");
        filter.condition = Dialect::QuoteIdentifier("Year") + " = ? AND (" + kind + " = '43' OR " + kind + " = '44' OR " +
                           kind + " = '45' OR " + kind + " = '46'" + (series.comInvNoDiff4ExInv ? " OR " + kind + " = '42')" : ")");
        filter.values.push_back(Value(static_cast<long long>(series.yearCode)));
    } else if (docType == "14" || docType == "37") {
        filter.condition = Dialect::QuoteIdentifier("DocType") + " IN ('14', '37')";
    } else {
        filter.condition = Dialect::QuoteIdentifier("DocType") + " = ?";
        filter.values.push_back(std::string(docType));
    }
    return NextStoredCode(db, table, column, shape, filter);
}

}  // namespace veltrano
