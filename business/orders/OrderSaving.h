// What the sales and purchase order objects share when they save: the refusal of a keyed
// write without its key, the order date read "dd/MM/yyyy", the company
// parameters an Add numbers by (setting the library's year code), the ids
// of an order's children, the change-counter check of Edit and Delete, the
// removal of every stored child row of an order by its own id. Its
// refusals are the order screens' (data/orders/OrderRefusals.h).
// Read next: boSO.h, boPO.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/orders/OrderRefusals.h"

namespace veltrano {

class Connection;
class Date;
class boPar;
class boParty;
class daCommon;

// Raises kErrValueRequired naming `what` when `key` is empty: an Edit or
// Delete without its key would address no row, or the wrong one.
void RequireKey(std::string_view key, std::string_view what);

// `text` read "dd/MM/yyyy"; raises for any other shape.
Date OrderDateOf(const std::string& text);

// The company parameters, or nullptr (gFinancialYearCode untouched) when
// the company has no Par row. Sets gFinancialYearCode from its year
// (2007-08 gives 708). A read that failed was shown by boPars and ends the
// running member through RequireChild.
std::shared_ptr<boPar> FindOrderParameters(const std::shared_ptr<daCommon>& holder);

// The same; raises when there is no Par row.
std::shared_ptr<boPar> ReadOrderParameters(const std::shared_ptr<daCommon>& holder);

// The party's abbreviation for the party styles: as held, else as stored.
std::string AbbreviationOf(boParty& party, Connection& db);

// The id of an order's next line ("01") or term ("02"): the order id, "-",
// the kind and the counter, raised by one first, as three digits at least.
std::string OrderChildId(std::string_view orderId, std::string_view kind, std::int32_t& counter);

// Steps the change counter of the order row `id` from `displayed`; raises
// OrderGoneText (kErrNoCurrentRow) when the row is gone, the change-counter
// text when it was saved meanwhile.
void RequireOrderCounter(Connection& db, const OrderTables& kind, const std::string& id, std::int64_t displayed);

// Deletes every row of `table` whose `orderColumn` is `orderId`, each by its
// key `keyColumn`, so that exactly the order's rows go.
void DeleteOrderChildren(daCommon& holder, std::string_view table, std::string_view keyColumn,
                         std::string_view orderColumn, const std::string& orderId);

}  // namespace veltrano
