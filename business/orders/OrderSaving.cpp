/*
 * Holds the steps an order object runs around its own row writes. An Add first reads the company
 * parameters here, which also sets the global year code its numbering uses, then draws child ids
 * from a counter the caller keeps. An Edit or Delete first checks its key and steps the change
 * counter, and only then touches other rows. Refusals are thrown as Error, but FindOrderParameters
 * can also answer nullptr, which its caller must test.
 */
#include "business/orders/OrderSaving.h"

#include <vector>

#include "business/company/boPar.h"
#include "business/company/boPars.h"
#include "business/core/boObject.h"
#include "business/core/boStockState.h"
#include "business/parties/boParty.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/core/ChangeCounter.h"
#include "data/core/DocumentIds.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/core/daWriter.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace veltrano {

void RequireKey(std::string_view key, std::string_view what) {
    if (key.empty()) throw Error(kErrValueRequired, kBusinessSource, "The " + std::string(what) + " is empty.");
}

Date OrderDateOf(const std::string& text) {
    if (auto date = ParseDate(text, kDatePattern)) return *date;
    throw Error(kErrInvalidArgument, kBusinessSource, "Order date \"" + text + "\" is not a date (dd/MM/yyyy).");
}

std::shared_ptr<boPar> FindOrderParameters(const std::shared_ptr<daCommon>& holder) {
    boPars pars;
    pars.Initial(holder);
    if (!pars.ReadAll()) {
        // No row and a failed read both give false; only the first goes on.
        RequireChild(holder->Connection()->Scalar("SELECT COUNT(*) FROM \"Par\"").AsInt() == 0);
        return nullptr;
    }
    // ReadAll gave true, so there is at least one row for front(); further rows are not looked at.
    std::shared_ptr<boPar> par = pars.NewEnum().front();
    const Date from = ReadDate(Value(par->Financialyearfrom));
    const Date to = ReadDate(Value(par->Financialyearto));
    // Two digits of each year, packed as one number: 2009 and 2010 give 9 * 100 + 10 = 910, 1999
    // and 2000 give 9900. It can reach 9999 at most, which fits 16 bits.
    gFinancialYearCode = static_cast<std::int16_t>((from.Year() % 100) * 100 + to.Year() % 100);
    return par;
}

std::shared_ptr<boPar> ReadOrderParameters(const std::shared_ptr<daCommon>& holder) {
    std::shared_ptr<boPar> par = FindOrderParameters(holder);
    if (!par) throw Error(kErrNoCurrentRow, kBusinessSource, "The company parameters are missing.");
    return par;
}

std::string AbbreviationOf(boParty& party, Connection& db) {
    // With no code there is no row to look for, so the empty abbreviation goes back without a
    // query.
    if (!party.PartyAbbr.empty() || party.PartyCode.empty()) return party.PartyAbbr;
    Recordset rs = db.Query("SELECT \"PartyAbbr\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ?", {party.PartyCode});
    return rs.Eof() ? std::string() : rs.Field(0).TextOr("");
}

std::string OrderChildId(std::string_view orderId, std::string_view kind, std::int32_t& counter) {
    ++counter;
    return ChildId(orderId, counter, kind);
}

void RequireOrderCounter(Connection& db, const OrderTables& kind, const std::string& id, std::int64_t displayed) {
    if (!StepChangeCount(db, kind.table, {{kind.idColumn, id}}, displayed)) {
        throw Error(kErrNoCurrentRow, kBusinessSource, OrderGoneText(kind.title));
    }
}

void DeleteOrderChildren(daCommon& holder, std::string_view table, std::string_view keyColumn,
                         std::string_view orderColumn, const std::string& orderId) {
    const auto q = [](std::string_view name) { return Dialect::QuoteIdentifier(name); };
    // The keys are gathered before the first delete, so the recordset is closed by then and no row
    // vanishes under an open read.
    std::vector<std::string> keys;
    for (Recordset rs = holder.Connection()->Query("SELECT " + q(keyColumn) + " FROM " + q(table) + " WHERE " +
                                                       q(orderColumn) + " = ?",
                                                   {orderId});
         !rs.Eof(); rs.MoveNext()) {
        keys.push_back(rs.Field(0).AsText());
    }
    for (const auto& key : keys) {
        // Each key must remove exactly one row; 0 or 2 raises and leaves the remaining keys
        // untried.
        if (DeleteRows(holder, table, {{keyColumn, key}}) != 1) {
            throw Error(kErrNoCurrentRow, kBusinessSource, "No current record.");
        }
    }
}

}  // namespace veltrano
