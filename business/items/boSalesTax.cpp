/*
 * Writes one sales-tax head as a row and makes its code when none is given. Add and Edit share
 * Fill for the columns other than the code, while Delete needs only the code. MadeCode raises its
 * refusal as an error, and its callers turn it into a result. SetCST has to run before a code can
 * be made.
 */
#include "business/items/boSalesTax.h"

#include "common/AsciiText.h"
#include "common/Error.h"
#include "data/core/daReadAll.h"
#include "data/items/TaxGroups.h"
#include "data/items/daSalesTax.h"

namespace veltrano {

// Number and short name change together. A new object already reports group 0 but has no name, so
// group 0 must also be set through here before Add can make a code.
void boSalesTax::SetCST(std::int32_t group) {
    cst_ = group;
    const TaxGroupInfo* info = FindTaxGroup(group);
    groupName_ = info ? std::string(info->shortName) : std::string();
}

std::string boSalesTax::MadeCode() {
    if (groupName_.empty()) throw Error(kErrNoTaxGroup, kBusinessSource, "A new tax code needs a tax group.");
    daReadAll reader;
    // The reader gets this object's holder, so the serial is read in the same transaction as the
    // insert that will use it.
    reader.Initial(Holder());
    return reader.NewTaxCode(groupName_);
}

std::string boSalesTax::NewTaxCode() {
    std::string code;
    Guarded("Business Object: boSalesTax. Method: NewTaxCode", [&] { code = MadeCode(); });
    return code;
}

void boSalesTax::Fill(daSalesTax& row) const {
    row.SalesTax = SalesTax;
    row.Rate = Rate;
    row.Form = Form;
    row.Status = Status;
    row.TurnOverTax = TurnOverTax;
    row.Surcharge = Surcharge;
    row.CST = cst_;
    row.SetOffFactor = SetOffFactor;
    row.TaxType = TaxType;
    row.TaxClass = TaxClass;
    row.PostTxn = std::string(TrimBlanks(PostTxn));
    // With no account held, the code is stored as an empty text here without creating an account
    // object.
    row.PostTxnAccCode = postTxnAcc_ ? std::string(TrimBlanks(postTxnAcc_->Account)) : std::string();
}

bool boSalesTax::Add() {
    return WriteRecord<daSalesTax>(RecordWrite::Insert, "Business Object: boSaleTax. Method: ADD", [&](daSalesTax& row) {
        row.TaxID = TaxID.empty() ? MadeCode() : TaxID;
        Fill(row);
    });
}

bool boSalesTax::Edit() {
    return WriteRecord<daSalesTax>(RecordWrite::Update, "Business Object: boSalesTax. Method: Edit",
                                   [&](daSalesTax& row) {
                                       row.TaxID = TaxID;
                                       Fill(row);
                                   });
}

bool boSalesTax::Delete() {
    return WriteRecord<daSalesTax>(RecordWrite::Delete, "Business Object: boSalesTax. Method: Delete",
                                   [&](daSalesTax& row) { row.TaxID = TaxID; });
}

}  // namespace veltrano
