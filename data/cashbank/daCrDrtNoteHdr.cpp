/*
 * Maps the header of a debit or credit note to its table columns and forwards insert, update and
 * delete to the generic writers. Initial supplies the holder they run on, and the key is the
 * note's number and year. Lines and postings are not reached from here.
 */
#include "data/cashbank/daCrDrtNoteHdr.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

// The class word differs from the class name, and differs again in Delete.
constexpr std::string_view kInsertLocation = "Data Acces:daCrDrNoteHdr. Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daCrDrNoteHdr. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daCrSrNoteHdr. Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daCrDrtNoteHdr>> daCrDrtNoteHdr::Columns() {
    using C = daColumn<daCrDrtNoteHdr>;
    using N = daCrDrtNoteHdr;
    // SalesTax takes the rate and SalesTaxRate the amount: 4 percent on 1000 is stored as SalesTax
    // 4 and SalesTaxRate 40. Uncrossing the pairs here would put new notes at odds with the stored
    // ones. The two percent columns are Single while their properties are double, so 12.5 is kept
    // exactly but 2.3 can come back slightly different.
    static const C columns[] = {
        {"VoucherNo", ColumnType::Text, &N::voucherno, InsertRule::Value, UpdateRule::Key},
        {"Year", ColumnType::Integer, &N::Year, InsertRule::Value, UpdateRule::Key},
        {"VoucherDate", ColumnType::Date, &N::voucherdate},
        {"AccountCode", ColumnType::Text, &N::accountcode},
        {"againstcode", ColumnType::Text, &N::againstcode},
        {"SalesTaxID", ColumnType::Text, &N::SalesTaxId},
        {"SalesTaxDesc", ColumnType::Text, &N::SalesTaxDesc},
        {"SalesTax", ColumnType::Double, &N::SalesTax},
        {"SalesTaxRate", ColumnType::Double, &N::SalesTaxRate},
        {"Total", ColumnType::Double, &N::Total},
        {"CrDr", ColumnType::Boolean, &N::crdr},
        {"Inward", ColumnType::Boolean, &N::Inward},
        {"RefNo", ColumnType::Text, &N::RefNo},
        {"RefDate", ColumnType::Date, &N::RefDate},
        {"Narration", ColumnType::Text, &N::Narration},
        {"SurchargePercent", ColumnType::Single, &N::surchargepercent},
        {"SurchargeValue", ColumnType::Double, &N::surchargevalue},
        {"TotaxPercent", ColumnType::Single, &N::totaxpercent},
        {"TotaxValue", ColumnType::Double, &N::totaxvalue},
        {"AdjustableAmt", ColumnType::Double, &N::Adjustableamt},
        {"AdjustedAmt", ColumnType::Double, &N::Adjustedamt},
        {"TaxAccount", ColumnType::Text, &N::TaxAccount},
    };
    // Every call returns a view of the same static array, which outlives the call.
    return columns;
}

// Until this has run common_ is null, and the writers then raise their error for a missing holder.
void daCrDrtNoteHdr::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daCrDrtNoteHdr::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daCrDrtNoteHdr::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

// The note is found by voucherno and Year as they stand in the object at the time of the call.
bool daCrDrtNoteHdr::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
