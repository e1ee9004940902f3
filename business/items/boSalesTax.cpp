#include "business/items/boSalesTax.h"

#include "common/AsciiText.h"
#include "common/Error.h"
#include "data/core/daReadAll.h"
#include "data/items/TaxGroups.h"
#include "data/items/daSalesTax.h"

namespace veltrano {

void boSalesTax::SetCST(std::int32_t group) {
    cst_ = group;
    if (const TaxGroupInfo* info = FindTaxGroup(group)) groupName_ = std::string(info->shortName);
}

bool boSalesTax::Add() {
    return WriteRecord<daSalesTax>(RecordWrite::Insert, "Business Object: boSaleTax. Method: ADD", [&](daSalesTax& row) {
        row.TaxID = TaxID;
        if (TaxID.empty()) {
            if (groupName_.empty()) {
                throw Error(kErrNoTaxGroup, kBusinessSource, "A new tax code needs a tax group.");
            }
            daReadAll reader;
            reader.Initial(Holder());
            row.TaxID = reader.NewTaxCode(groupName_);
        }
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
        row.PostTxnAccCode = postTxnAcc_ ? std::string(TrimBlanks(postTxnAcc_->Account)) : std::string();
    });
}

}  // namespace veltrano
