// Which manufacturer's document a drawn lot counts under. A lot may be listed
// under several documents of its receipt line; a draw on it is recorded under
// one of them, the first in key order, so that the lot reads and counts once
// (the draw row keeps that id in StockOutItemLot.StockMfgDocId; rows stored
// before the column existed fall back to the same rule when read).
// The SQL form serves readers that need the rule inside one statement.
// Read next: daStockOutItemLot.h (the draw that stores it), daStockItemMfgDocLot.h.
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

class Connection;

// The first document (in key order) that lists the lot `stockLotId`; empty
// when no document lists it.
std::string FirstListingOfLot(Connection& db, std::string_view stockLotId);

// A scalar subquery giving the same for the lot id in `lotColumn` (code text,
// already quoted, such as "StockOutItemLot"."StockLotID"); Null for none.
std::string FirstListingSql(std::string_view lotColumn);

}  // namespace veltrano
