/*
 * Carries the despatch particulars of an outward stock document between the object and its stored
 * row. EachValue pairs every plain value with its column once, and both directions run through
 * that list with a different lambda: ReadValues copies column to property, CopyInto property to
 * column. The document id and the four parties stay outside the list. Add and Edit write the full
 * row, while Delete fills only the key.
 */
#include "business/stock/boStockOutward.h"

#include "business/parties/boParty.h"

namespace veltrano {

// Each getter creates a blank party when none is held, which lets CopyInto read PartyCode from all
// four without testing for null.
const std::shared_ptr<boParty>& boStockOutward::Bank() { return HeldObject(bank_); }
const std::shared_ptr<boParty>& boStockOutward::SalesManCode() { return HeldObject(salesMan_); }
const std::shared_ptr<boParty>& boStockOutward::BrokerCode() { return HeldObject(broker_); }
const std::shared_ptr<boParty>& boStockOutward::Transporter() { return HeldObject(transporter_); }

namespace {

// The value properties paired with their columns, in one list for both ways.
template <typename Part, typename Row, typename Pair>
void EachValue(Part& p, Row& r, Pair&& pair) {
    // The property always comes first and the column second; both lambdas rely on that order, and
    // a swapped pair would be copied the wrong way. A value added here is both saved and read,
    // while one left out is silently neither. Part and Row are template parameters so that the row
    // can be const when reading and writable when saving.
    pair(p.PaymentTerms, r.PaymentTerms);
    pair(p.PreTaxAmt1, r.PreTaxAmt1);
    pair(p.PreTaxDesc1, r.PreTaxDesc1);
    pair(p.DiscAmt3, r.DiscAmt3);
    pair(p.DiscAmt2, r.DiscAmt2);
    pair(p.DiscAmt1, r.DiscAmt1);
    pair(p.DiscPercent3, r.DiscPercent3);
    pair(p.DiscPercent2, r.DiscPercent2);
    pair(p.DiscPercent1, r.DiscPercent1);
    pair(p.ForwardChargesDesc, r.ForwardChargesDesc);
    pair(p.Remarks, r.Remarks);
    pair(p.Total, r.Total);
    pair(p.RoundOff, r.RoundOff);
    pair(p.OtherCharges, r.OtherCharges);
    pair(p.OtherChargesDesc, r.OtherChargesDesc);
    // The tax-on-tax style names differ between the two sides in letter case only, here and in the
    // next three pairs, so each side must keep its own spelling.
    pair(p.TotaxValue, r.totaxvalue);
    pair(p.TotaxPercent, r.totaxpercent);
    pair(p.SurchargeValue, r.surchargevalue);
    pair(p.SurchargePercent, r.surchargepercent);
    pair(p.STFormAttached, r.STFormAttached);
    pair(p.STFormdated, r.STFormdated);
    pair(p.STFormno, r.STFormno);
    pair(p.SalesTaxRate, r.SalesTaxRate);
    pair(p.SalesTax, r.SalesTax);
    pair(p.SalesTaxDesc, r.SalesTaxDesc);
    pair(p.SalesTaxId, r.SalesTaxId);
    pair(p.Octroi, r.Octroi);
    pair(p.OctroiPercent, r.OctroiPercent);
    pair(p.ForwardCharges, r.ForwardCharges);
    pair(p.FwdChrgPercent, r.FwdChrgPercent);
    pair(p.Discount, r.Discount);
    pair(p.DiscPercent, r.DiscPercent);
    pair(p.SubTotal, r.SubTotal);
    pair(p.Credit, r.Credit);
    // Dates pass through this list by plain assignment, with no conversion to text such as the
    // inward receipts make when read.
    pair(p.OrderDate, r.OrderDate);
    pair(p.OrderNo, r.OrderNo);
    pair(p.InwardStockID, r.InwardStockID);
    pair(p.NoOfPkgs, r.NoOfPkgs);
    pair(p.Delivery, r.Delivery);
    pair(p.HasComDtls, r.HasComDtls);
    pair(p.DODate, r.DODate);
    pair(p.DONo, r.DONo);
    pair(p.Freight, r.Freight);
    pair(p.LRDate, r.LRDate);
    pair(p.LRno, r.LRno);
}

}  // namespace

// Does not touch StockId, the transporter, the broker, the salesman or the bank. Whoever reads the
// row sets those separately; otherwise a following Edit would write blank party codes over the
// stored ones.
void boStockOutward::ReadValues(const daStockOutward& row) {
    EachValue(*this, row, [](auto& part, const auto& column) { part = column; });
}

// The parties are stored by code alone, so changes to a party's other details are not saved from
// here. The method cannot be const, since the getters may create the parties they return.
void boStockOutward::CopyInto(daStockOutward& row) {
    EachValue(*this, row, [](const auto& part, auto& column) { column = part; });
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

// Rewrites every listed column, not just the changed ones, so the object should hold the stored
// values, for instance from ReadValues, before single properties are altered.
bool boStockOutward::Edit() {
    return WriteRecord<daStockOutward>(RecordWrite::Update, "Business Object: boStockOutward. Method: Edit",
                                       [&](daStockOutward& row) { CopyInto(row); });
}

bool boStockOutward::Delete() {
    return WriteRecord<daStockOutward>(RecordWrite::Delete, "Business Object: boStockOutward. Method: Delete",
                                       [&](daStockOutward& row) { row.StockID = StockId; });
}

}  // namespace veltrano
