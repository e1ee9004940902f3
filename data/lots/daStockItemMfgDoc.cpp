/*
 * Ties a manufacturer's document to its StockItemMfgDoc row and writes it through the shared
 * writers. Insert and update do not send the object itself but the copy that AsStored() makes with
 * its three duty amounts rounded, while delete passes the object as it is. The holder given to
 * Initial stays with the object and goes to the writers as a separate argument.
 */
#include "data/lots/daStockItemMfgDoc.h"

#include <string_view>

#include "data/core/daWriter.h"

#include "common/Numbers.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStockItemMfgDoc. Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStockItemMfgDoc. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStockItemMfgDoc. Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStockItemMfgDoc>> daStockItemMfgDoc::Columns() {
    using C = daColumn<daStockItemMfgDoc>;
    // StockMfgDocId is the one Key. StockItemId carries no Never rule here, unlike in
    // daStockItemLot, so an update rewrites it with whatever the member holds. The four rates are
    // declared Single although their members are double; amounts and quantities are Double.
    static const C columns[] = {
        {"StockMfgDocId", ColumnType::Text, &daStockItemMfgDoc::StockMfgDocId, InsertRule::Value, UpdateRule::Key},
        {"StockItemId", ColumnType::Text, &daStockItemMfgDoc::StockItemId},
        {"RG23DNo", ColumnType::Text, &daStockItemMfgDoc::RG23DNo},
        {"MfgrCode", ColumnType::Text, &daStockItemMfgDoc::MfgrCode},
        {"MfgrExInvNo", ColumnType::Text, &daStockItemMfgDoc::MfgrExInvNo},
        // A date kept as text: Null when empty, a text that is no date fails.
        {"MfgrExInvDate", ColumnType::Date, &daStockItemMfgDoc::MfgrExInvDate},
        {"MfgrExInvQty", ColumnType::Double, &daStockItemMfgDoc::MfgrExInvQty},
        {"UnitAssVal", ColumnType::Double, &daStockItemMfgDoc::UnitAssVal},
        {"ExDutyPercent", ColumnType::Single, &daStockItemMfgDoc::ExDutyPercent},
        {"ExDutyAmt", ColumnType::Double, &daStockItemMfgDoc::ExDutyAmt},
        {"ExDutyEduCess", ColumnType::Single, &daStockItemMfgDoc::ExDutyEduCess},
        {"ExDutyEduCessAmt", ColumnType::Double, &daStockItemMfgDoc::ExDutyEduCessAmt},
        {"SuppQty", ColumnType::Double, &daStockItemMfgDoc::SuppQty},
        {"SuppRG23DNo", ColumnType::Text, &daStockItemMfgDoc::SuppRG23DNo},
        {"SuppQtyBF", ColumnType::Double, &daStockItemMfgDoc::SuppQtyBF},
        {"AddlDuty1UnitVal", ColumnType::Double, &daStockItemMfgDoc::AddlDuty1UnitVal},
        {"AddlDuty1Percent", ColumnType::Single, &daStockItemMfgDoc::AddlDuty1Percent},
        {"PFCharges", ColumnType::Double, &daStockItemMfgDoc::PFCharges},
        {"SHEduCessPercent", ColumnType::Single, &daStockItemMfgDoc::SHEduCessPercent},
        {"SHEduCessAmt", ColumnType::Double, &daStockItemMfgDoc::SHEduCessAmt},
    };
    return columns;
}

void daStockItemMfgDoc::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

// Works on a copy, so the caller's object keeps its unrounded amounts after a write. With three
// decimals 0.0625 is stored as 0.063 and -0.0625 as -0.063. Other numbers, such as UnitAssVal,
// pass through unrounded.
daStockItemMfgDoc daStockItemMfgDoc::AsStored() const {
    daStockItemMfgDoc row = *this;
    // The copy is plain row data and takes no share in the holder; it could not write by itself
    // until Initial is called on it.
    row.common_.reset();
    row.ExDutyAmt = RoundHalfAway(ExDutyAmt, 3);
    row.ExDutyEduCessAmt = RoundHalfAway(ExDutyEduCessAmt, 3);
    row.SHEduCessAmt = RoundHalfAway(SHEduCessAmt, 3);
    return row;
}

bool daStockItemMfgDoc::InsertRecords() {
    // The holder comes from this object, because the copy's own is empty.
    return veltrano::InsertRecords(common_.get(), AsStored(), kInsertLocation);
}

bool daStockItemMfgDoc::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), AsStored(), kUpdateLocation);
}

// No rounding is needed here, since the row is found by its key and no amount is stored.
bool daStockItemMfgDoc::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
