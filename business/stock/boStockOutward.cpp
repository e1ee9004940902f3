#include "business/stock/boStockOutward.h"

#include "business/parties/boParty.h"

namespace veltrano {

const std::shared_ptr<boParty>& boStockOutward::Bank() { return HeldObject(bank_); }
const std::shared_ptr<boParty>& boStockOutward::SalesManCode() { return HeldObject(salesMan_); }
const std::shared_ptr<boParty>& boStockOutward::BrokerCode() { return HeldObject(broker_); }
const std::shared_ptr<boParty>& boStockOutward::Transporter() { return HeldObject(transporter_); }

void boStockOutward::CopyInto(daStockOutward& row) {
    // The copy brings the value's empty holder along; the row writes on ours.
    row = Particulars;
    row.Initial(Holder());
    row.StockID = StockId;
    row.Transporter = Transporter()->PartyCode;
    row.BrokerCode = BrokerCode()->PartyCode;
    row.SalesManCode = SalesManCode()->PartyCode;
    row.Bank = Bank()->PartyCode;
}

bool boStockOutward::Add() {
    return WriteRecord<daStockOutward>(RecordWrite::Insert, "Business Object: boStockOutward. Method: ADD",
                                       [&](daStockOutward& row) { CopyInto(row); });
}

bool boStockOutward::Edit() {
    return WriteRecord<daStockOutward>(RecordWrite::Update, "Business Object: boStockOutward. Method: Edit",
                                       [&](daStockOutward& row) { CopyInto(row); });
}

bool boStockOutward::Delete() {
    return WriteRecord<daStockOutward>(RecordWrite::Delete, "Business Object: boStockOutward. Method: Delete",
                                       [&](daStockOutward& row) { row.StockID = StockId; });
}

}  // namespace veltrano
