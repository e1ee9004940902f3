/*
 * Maps a sales-tax code to SalesTaxMaster and sends its writes through the generic writers. Most
 * columns are bound straight to a member, but the posting account passes through a pair of
 * functions that translate between blank text and Null. Initial must provide the holder before a
 * write.
 */
#include "data/items/daSalesTax.h"

#include <utility>

#include "common/AsciiText.h"
#include "data/core/daWriter.h"

namespace veltrano {

namespace {

// An account code of blanks means "no account": Null, so a join on
// AccountMaster finds nothing rather than a blank code.
Value StoredAccountCode(const daSalesTax& t) {
    // Trimming only decides whether the code is blank; a code with content is stored with its
    // blanks intact. "   " becomes Null, " 41" stays " 41".
    return TrimBlanks(t.PostTxnAccCode).empty() ? Value() : Value(t.PostTxnAccCode);
}

// Turns the stored Null back into "", so members never need a separate "no account" state.
void ReadAccountCode(daSalesTax& t, const Value& v) { t.PostTxnAccCode = ReadTextOr(v, ""); }

}  // namespace

std::span<const daColumn<daSalesTax>> daSalesTax::Columns() {
    using C = daColumn<daSalesTax>;
    // PostTxnAccCode names both rules explicitly to reach the last argument, the function that
    // supplies the value to store.
    static const C columns[] = {
        {"TaxID", ColumnType::Text, &daSalesTax::TaxID, InsertRule::Value, UpdateRule::Key},
        {"SalesTax", ColumnType::Text, &daSalesTax::SalesTax},
        {"Rate", ColumnType::Double, &daSalesTax::Rate},
        {"Form", ColumnType::Text, &daSalesTax::Form},
        {"Status", ColumnType::Text, &daSalesTax::Status},
        {"TurnoverTax", ColumnType::Double, &daSalesTax::TurnOverTax},
        {"Surcharge", ColumnType::Double, &daSalesTax::Surcharge},
        {"CST", ColumnType::Integer, &daSalesTax::CST},
        {"SetOffFactor", ColumnType::Double, &daSalesTax::SetOffFactor},
        {"TaxType", ColumnType::Integer, &daSalesTax::TaxType},
        {"TaxClass", ColumnType::Text, &daSalesTax::TaxClass},
        {"PostTxn", ColumnType::Text, &daSalesTax::PostTxn},
        {"PostTxnAccCode", ColumnType::Text, &ReadAccountCode, InsertRule::Value, UpdateRule::Value, &StoredAccountCode},
    };
    return columns;
}

void daSalesTax::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daSalesTax::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daSalesTax. Function: DeleteRecodrs.");
}

bool daSalesTax::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daSalesTax . Function: UpdateRecodrs.");
}

bool daSalesTax::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daSalesTax. Function: InsertRecodrs.");
}

}  // namespace veltrano
