#include "data/lots/LotListing.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Value.h"

namespace veltrano {

std::string FirstListingSql(std::string_view lotColumn) {
    // MIN is the first in key order: the key compares the same way (without
    // case on both engines) as MIN does.
    return "(SELECT MIN(" + Dialect::QuoteIdentifier("StockMfgDocId") + ") FROM " +
           Dialect::QuoteIdentifier("StockItemMfgDocLot") + " WHERE " + Dialect::QuoteIdentifier("StockLotId") + " = " +
           std::string(lotColumn) + ")";
}

std::string FirstListingOfLot(Connection& db, std::string_view stockLotId) {
    const Value first = db.Scalar("SELECT " + FirstListingSql("?"), {std::string(stockLotId)});
    return first.IsNull() ? std::string() : first.AsText();
}

}  // namespace veltrano
