// Readers of what hangs below stock lines: the lots and manufacturer's
// documents of a receipt line, the lot quantities under a document, and what
// an issue line draws from receipt lines, lots and documents. Each filter
// argument is tested one of three ways (always applied, applied when not
// empty, applied when not blank); values keep their blanks.
//
// Two readers go beyond their table: GetStockOutItemLot adds the document a
// draw counts under (LotListing.h; a lot under none reads an empty id), and
// GetStockOutItemMfgDoc adds the supplier and challan of the receipt's stock
// document, found by the first nine characters of the receipt line id.
// Query text spells tables and columns as the schema does (the server matches
// quoted names exactly).
#include "data/core/daReadAll.h"

#include <string>

#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/lots/LotListing.h"
#include "data/lots/daStockItemLot.h"
#include "data/lots/daStockItemMfgDoc.h"
#include "data/lots/daStockItemMfgDocLot.h"
#include "data/lots/daStockOut2In.h"
#include "data/lots/daStockOutItemLot.h"
#include "data/lots/daStockOutItemMfgDoc.h"

namespace veltrano {

namespace {

const ReadColumn<daStockItemLot> kStockItemLotColumns[] = {
    {"StockLotId", &daStockItemLot::StockLotId},
    {"StockItemId", &daStockItemLot::StockItemId},
    {"LotNo", &daStockItemLot::LotNo},
    {"Quantity", &daStockItemLot::Quantity, ColumnType::Double},
};

const ReadColumn<daStockItemMfgDoc> kStockItemMfgDocColumns[] = {
    {"StockMfgDocId", &daStockItemMfgDoc::StockMfgDocId},
    {"StockItemId", &daStockItemMfgDoc::StockItemId},
    {"RG23DNo", &daStockItemMfgDoc::RG23DNo},
    {"MfgrCode", &daStockItemMfgDoc::MfgrCode},
    {"MfgrExInvNo", &daStockItemMfgDoc::MfgrExInvNo},
    // The document's writer stores an empty date as Null: it reads empty.
    {"MfgrExInvDate", &daStockItemMfgDoc::MfgrExInvDate, ColumnType::Text, TextGuard()},
    {"MfgrExInvQty", &daStockItemMfgDoc::MfgrExInvQty, ColumnType::Double},
    {"SuppQty", &daStockItemMfgDoc::SuppQty, ColumnType::Double},
    {"UnitAssVal", &daStockItemMfgDoc::UnitAssVal, ColumnType::Double},
    {"ExDutyPercent", &daStockItemMfgDoc::ExDutyPercent, ColumnType::Single, ZeroGuard()},
    {"ExDutyEduCess", &daStockItemMfgDoc::ExDutyEduCess, ColumnType::Single, ZeroGuard()},
    {"SuppRG23DNo", &daStockItemMfgDoc::SuppRG23DNo, ColumnType::Text, TextGuard()},
    {"SuppQtyBF", &daStockItemMfgDoc::SuppQtyBF, ColumnType::Double, ZeroGuard()},
    {"AddlDuty1UnitVal", &daStockItemMfgDoc::AddlDuty1UnitVal, ColumnType::Double, ZeroGuard()},
    {"AddlDuty1Percent", &daStockItemMfgDoc::AddlDuty1Percent, ColumnType::Single, ZeroGuard()},
    {"PFCharges", &daStockItemMfgDoc::PFCharges, ColumnType::Double, ZeroGuard()},
    {"SHEduCessPercent", &daStockItemMfgDoc::SHEduCessPercent, ColumnType::Single, ZeroGuard()},
    {"SHEduCessAmt", &daStockItemMfgDoc::SHEduCessAmt, ColumnType::Double, ZeroGuard()},
    {"ExDutyAmt", &daStockItemMfgDoc::ExDutyAmt, ColumnType::Double, ZeroGuard()},
    {"ExDutyEduCessAmt", &daStockItemMfgDoc::ExDutyEduCessAmt, ColumnType::Double, ZeroGuard()},
};

const ReadColumn<daStockItemMfgDocLot> kStockItemMfgDocLotColumns[] = {
    {"StockMfgDocId", &daStockItemMfgDocLot::StockMfgDocId},
    {"StockLotId", &daStockItemMfgDocLot::StockLotId},
    {"Quantity", &daStockItemMfgDocLot::Quantity, ColumnType::Double},
};

const ReadColumn<daStockOut2In> kStockOut2InColumns[] = {
    {"StockItemOutId", &daStockOut2In::StockItemOutId},
    {"StockItemInId", &daStockOut2In::StockItemInId},
    {"Quantity", &daStockOut2In::Quantity, ColumnType::Double},
};

// The columns of the join below, by the names it gives them.
const ReadColumn<daStockOutItemLot> kStockOutItemLotColumns[] = {
    {"StockItemOutId", &daStockOutItemLot::StockItemOutId},
    {"StockLotID", &daStockOutItemLot::StockLotId},
    {"StockItemInId", &daStockOutItemLot::StockItemInId},
    {"Quantity", &daStockOutItemLot::Quantity, ColumnType::Double},
    {"StockMfgDocId", &daStockOutItemLot::StockMfgDocId, ColumnType::Text, TextGuard()},
};

// A receipt stored without a challan date holds Null there; it reads as the
// empty text, so that such a receipt does not make every despatch drawing
// from it fail to load.
const ReadColumn<daStockOutItemMfgDoc> kStockOutItemMfgDocColumns[] = {
    {"StockItemOutId", &daStockOutItemMfgDoc::StockItemOutId},
    {"StockMfgDocId", &daStockOutItemMfgDoc::StockMfgDocId},
    {"StockItemInId", &daStockOutItemMfgDoc::StockItemInId},
    {"Quantity", &daStockOutItemMfgDoc::Quantity, ColumnType::Double},
    {"SupplierCode", &daStockOutItemMfgDoc::SupplierCode, ColumnType::Text, TextGuard()},
    {"ChallanNo", &daStockOutItemMfgDoc::SupplierDocNo, ColumnType::Text, TextGuard()},
    {"ChallanDate", &daStockOutItemMfgDoc::SupplierDocDate, ColumnType::Text, TextGuard()},
};

// "table"."column", both from code.
std::string Qualified(std::string_view table, std::string_view column) {
    return daQuery::Quote(table) + "." + daQuery::Quote(column);
}

// <table>.<column> = ?, applied only when `apply`.
void EqualsIf(daQuery& query, bool apply, std::string_view table, std::string_view column, std::string_view value) {
    if (apply) query.Where(Qualified(table, column) + " = ?", {Value(value)});
}

}  // namespace

KeyedCollection<daStockItemLot> daReadAll::GetStockItemLot(Text StockItemId, Text LotNo, Text LotId) {
    return WithLocation("Data Acces:daReadAll . Function: GetStockItemLot.", [&] {
        auto query = daQuery::AllOf("StockItemLot")
                         .EqualsIf(!IsEmpty(StockItemId), "StockItemId", StockItemId)
                         .EqualsIf(!IsBlank(LotNo), "LotNo", LotNo)
                         .EqualsIf(!IsBlank(LotId), "StockLotId", LotId);
        query.OrderBy(daQuery::Quote("StockLotId"));
        return ReadRows<daStockItemLot>(Holder(), query, kStockItemLotColumns,
                                        [](const daStockItemLot& o) { return o.StockLotId; });
    });
}

KeyedCollection<daStockItemMfgDoc> daReadAll::GetStockItemMfgDoc(Text StockItemId, Text StockMfgDocId, Text RGNo) {
    return WithLocation("Data Acces:daReadAll . Function: GetStockItemMfgDoc.", [&] {
        auto query = daQuery::AllOf("StockItemMfgDoc")
                         .Equals("StockItemId", StockItemId)
                         .EqualsIf(!IsBlank(StockMfgDocId), "StockMfgDocId", StockMfgDocId)
                         .EqualsIf(!IsBlank(RGNo), "RG23DNo", RGNo)
                         .OrderBy(daQuery::Quote("StockMfgDocId") + ", " + daQuery::Quote("StockItemId"));
        return ReadRows<daStockItemMfgDoc>(Holder(), query, kStockItemMfgDocColumns,
                                           [](const daStockItemMfgDoc& o) { return o.StockMfgDocId; });
    });
}

KeyedCollection<daStockItemMfgDocLot> daReadAll::GetStockItemMfgDocLot(Text StockMfgDocId, Text StockLotId) {
    return WithLocation("Data Acces:daReadAll . Function: GetStockItemMfgDocLot.", [&] {
        auto query = daQuery::AllOf("StockItemMfgDocLot")
                         .Equals("StockMfgDocId", StockMfgDocId)
                         .EqualsIf(!IsBlank(StockLotId), "StockLotId", StockLotId);
        return ReadRows<daStockItemMfgDocLot>(Holder(), query, kStockItemMfgDocLotColumns,
                                              [](const daStockItemMfgDocLot& o) { return o.StockLotId; });
    });
}

KeyedCollection<daStockOut2In> daReadAll::GetStockOut2In(Text StockItemOutId, Text StockItemInId) {
    return WithLocation("Data Acces:daReadAll . Function: GetStockOut2In.", [&] {
        auto query = daQuery::AllOf("StockOut2In")
                         .Equals("StockItemOutId", StockItemOutId)
                         .EqualsIf(!IsBlank(StockItemInId), "StockItemInId", StockItemInId)
                         .OrderBy(daQuery::Quote("StockItemOutId") + ", " + daQuery::Quote("StockItemInId"));
        return ReadRows<daStockOut2In>(Holder(), query, kStockOut2InColumns, [](const daStockOut2In& o) {
            return CompositeKey({o.StockItemOutId, o.StockItemInId});
        });
    });
}

// The document a draw counts under is the one the draw stored, else (rows
// stored before it was recorded) the lot's first listing: one row per draw,
// also for a lot listed under two documents.
KeyedCollection<daStockOutItemLot> daReadAll::GetStockOutItemLot(Text StockItemOutId, Text StockItemInId,
                                                                 Text StockLotId) {
    return WithLocation("Data Acces:daReadAll . Function: GetStockOutItemLot.", [&] {
        constexpr std::string_view kDraw = "StockOutItemLot";
        daQuery query("SELECT " + Qualified(kDraw, "StockItemOutId") + ", " + Qualified(kDraw, "StockLotID") + ", " +
                      Qualified(kDraw, "StockItemInId") + ", " + Qualified(kDraw, "Quantity") + ", " +
                      "COALESCE(" + Qualified(kDraw, "StockMfgDocId") + ", " +
                      FirstListingSql(Qualified(kDraw, "StockLotID")) + ") AS " + daQuery::Quote("StockMfgDocId") +
                      " FROM " + daQuery::Quote(kDraw));
        EqualsIf(query, !IsEmpty(StockItemOutId), kDraw, "StockItemOutId", StockItemOutId);
        EqualsIf(query, !IsEmpty(StockItemInId), kDraw, "StockItemInId", StockItemInId);
        EqualsIf(query, !IsEmpty(StockLotId), kDraw, "StockLotID", StockLotId);
        query.OrderBy(Qualified(kDraw, "StockItemOutId") + ", " + Qualified(kDraw, "StockLotID"));
        return ReadRows<daStockOutItemLot>(Holder(), query, kStockOutItemLotColumns, [](const daStockOutItemLot& o) {
            return CompositeKey({o.StockItemOutId, o.StockLotId});
        });
    });
}

KeyedCollection<daStockOutItemMfgDoc> daReadAll::GetStockOutItemMfgDoc(Text StockItemOutId, Text StockItemInId,
                                                                       Text StockMfgDocId) {
    return WithLocation("Data Acces:daReadAll . Function: GetStockOutItemMfgDoc.", [&] {
        constexpr std::string_view kDraw = "StockOutItemMfgDoc", kStock = "Stock", kInward = "StockInward";
        // The receipt line names its stock document (ids differ in length,
        // so not by a fixed count of characters). Outer joins: a receipt
        // without inward particulars, challan or consignor still gives its
        // draw, with those read as empty.
        constexpr std::string_view kLine = "StockItem";
        daQuery query("SELECT " + daQuery::Quote(kDraw) + ".*, " + Qualified(kStock, "StockID") + ", " +
                      Qualified(kStock, "Consignor") + " AS " + daQuery::Quote("SupplierCode") + ", " +
                      Qualified(kInward, "ChallanNo") + ", " + Qualified(kInward, "ChallanDate") + " FROM ((" +
                      daQuery::Quote(kDraw) + " LEFT JOIN " + daQuery::Quote(kLine) + " ON " +
                      Qualified(kLine, "StockItemId") + " = " + Qualified(kDraw, "StockItemInId") + ") LEFT JOIN " +
                      daQuery::Quote(kStock) + " ON " + Qualified(kStock, "StockID") + " = " +
                      Qualified(kLine, "StockId") + ") LEFT JOIN " + daQuery::Quote(kInward) + " ON " +
                      Qualified(kInward, "StockID") + " = " + Qualified(kStock, "StockID"));
        EqualsIf(query, !IsEmpty(StockItemOutId), kDraw, "StockItemOutId", StockItemOutId);
        EqualsIf(query, !IsEmpty(StockItemInId), kDraw, "StockItemInId", StockItemInId);
        EqualsIf(query, !IsEmpty(StockMfgDocId), kDraw, "StockMfgDocId", StockMfgDocId);
        query.OrderBy(Qualified(kDraw, "StockItemOutId") + ", " + Qualified(kDraw, "StockMfgDocId"));
        return ReadRows<daStockOutItemMfgDoc>(Holder(), query, kStockOutItemMfgDocColumns,
                                              [](const daStockOutItemMfgDoc& o) {
                                                  return CompositeKey({o.StockItemOutId, o.StockMfgDocId});
                                              });
    });
}

}  // namespace veltrano
