// The purchase bill readers: headers (PurchaseHeader) and lines
// (PurchaseDetail). The header reader filters on the bill number when it is
// not empty (a number of blanks is a value), the year when it is not 0 and
// the invoice type when it is not blank; the line reader on the number when
// it is not blank and on the year always, 0 included.
//
// Null reads as one blank in eight text columns of the header (InvoiceType,
// InvoiceNo, InvoiceDate, InvRDate, InvoiceTime, Remarks, ForwardChargesDesc,
// TaxAccount) and as the empty text in the other guarded ones: the bill
// collections copy these texts as read, so the difference is kept.
//
// Keys never let two distinct rows meet: a header is keyed by its number and
// year, a line by its number and EntryNo, each pair joined with
// kKeySeparator and not trimmed (joined bare, P1 of year 12 and P11 of year
// 2 would meet; trimmed, " P/7" would meet "P/7"). Callers walk the
// collections in order and never look an item up by its key.
#include "data/core/daReadAll.h"

#include <string>

#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/purchase/daPurchaseDetail.h"
#include "data/purchase/daPurchaseHeader.h"

namespace veltrano {

namespace {

using H = daPurchaseHeader;
using D = daPurchaseDetail;
using T = ColumnType;

NullGuard BlankGuard() { return OnNull(Value(" ")); }

const ReadColumn<daPurchaseHeader> kHeaderColumns[] = {
    {"PNumber", &H::PNumber},
    {"Year", &H::Year, T::Double},
    {"PInvID", &H::PInvID},
    {"InvoiceType", &H::InvoiceType, T::Text, BlankGuard()},
    {"PNumberDate", &H::PNumberDate},
    {"PartyCode", &H::PartyCode},
    {"PurchaseAccount", &H::PurchaseAccount},
    {"InvoiceNo", &H::InvoiceNo, T::Text, BlankGuard()},
    {"InvoiceDate", &H::InvoiceDate, T::Text, BlankGuard()},
    {"InvRDate", &H::InvRDate, T::Text, BlankGuard()},
    {"InvoiceTime", &H::InvoiceTime, T::Text, BlankGuard()},
    {"Credit", &H::Credit, T::Double, ZeroGuard()},
    {"SubTotal", &H::SubTotal, T::Double, ZeroGuard()},
    {"DiscPercent", &H::DiscPercent, T::Single, ZeroGuard()},
    {"Discount", &H::Discount, T::Double, ZeroGuard()},
    {"FwdChrgPercent", &H::FwdChrgPercent, T::Single, ZeroGuard()},
    {"ForwardCharges", &H::ForwardCharges, T::Double, ZeroGuard()},
    {"Excise", &H::Excise, T::Double, ZeroGuard()},
    {"OctroiPercent", &H::OctroiPercent, T::Single, ZeroGuard()},
    {"Octroi", &H::Octroi, T::Double, ZeroGuard()},
    {"SalesTaxId", &H::SalesTaxId, T::Text, TextGuard()},
    {"SalesTaxDesc", &H::SalesTaxDesc, T::Text, TextGuard()},
    {"SalesTax", &H::SalesTax, T::Double, ZeroGuard()},
    {"SalesTaxRate", &H::SalesTaxRate, T::Double, ZeroGuard()},
    {"STFormno", &H::STFormno, T::Text, TextGuard()},
    {"STFormdated", &H::STFormdated, T::Text, TextGuard()},
    {"STSurchargePercent", &H::STSurchargePercent, T::Single, ZeroGuard()},
    {"STSurcharge", &H::STSurcharge, T::Double, ZeroGuard()},
    {"TurnOverTaxPercent", &H::TurnOverTaxPercent, T::Single, ZeroGuard()},
    {"TurnOverTax", &H::TurnOverTax, T::Double, ZeroGuard()},
    {"MiscDesc", &H::MiscDesc, T::Text, TextGuard()},
    {"Misc", &H::Misc, T::Double, ZeroGuard()},
    {"RoundOff", &H::RoundOff, T::Single, ZeroGuard()},
    {"Total", &H::Total, T::Double, ZeroGuard()},
    {"AmtToPay", &H::AmtToPay, T::Double, ZeroGuard()},
    {"AmountPaid", &H::AmountPaid, T::Double, ZeroGuard()},
    {"Remarks", &H::Remarks, T::Text, BlankGuard()},
    {"EduCess", &H::EduCess, T::Double, ZeroGuard()},
    {"ForwardChargesDesc", &H::ForwardChargesDesc, T::Text, BlankGuard()},
    {"DiscPercent1", &H::DiscPercent1, T::Single, ZeroGuard()},
    {"DiscPercent2", &H::DiscPercent2, T::Single, ZeroGuard()},
    {"DiscPercent3", &H::DiscPercent3, T::Single, ZeroGuard()},
    {"DiscAmt1", &H::DiscAmt1, T::Double, ZeroGuard()},
    {"DiscAmt2", &H::DiscAmt2, T::Double, ZeroGuard()},
    {"DiscAmt3", &H::DiscAmt3, T::Double, ZeroGuard()},
    {"TaxAccount", &H::TaxAccount, T::Text, BlankGuard()},
};

const ReadColumn<daPurchaseDetail> kDetailColumns[] = {
    {"PNumber", &D::PNumber},
    {"Quantity", &D::Quantity, T::Double, ZeroGuard()},
    {"Rate", &D::Rate, T::Double, ZeroGuard()},
    {"Year", &D::Year, T::Double, ZeroGuard()},
    {"PInvItemID", &D::PInvItemID},
    {"StockItemID", &D::StockItemId},
    {"EntryNo", &D::EntryNo, T::Integer, ZeroGuard()},
    {"PerUnitOfMeasure", &D::PerUnitOfMeasure, T::Double, ZeroGuard()},
    {"DiscPercent", &D::DiscPercent, T::Single, ZeroGuard()},
};

}  // namespace

KeyedCollection<daPurchaseHeader> daReadAll::GetPurchaseHeaders(Text varPNumber, std::int32_t varYear,
                                                                Text varInvoiceType) {
    return WithLocation("Data Acces:daReadAll . Function: GetPurchaseHeaders.", [&] {
        auto query = daQuery::AllOf(daPurchaseHeader::kTable);
        query.EqualsIf(!IsEmpty(varPNumber), "PNumber", varPNumber)
            .EqualsIf(varYear != 0, "Year", varYear)
            .EqualsIf(!IsBlank(varInvoiceType), "InvoiceType", varInvoiceType);
        // The year in its shortest decimal form: a whole year has no point.
        return ReadRows<daPurchaseHeader>(Holder(), query, kHeaderColumns, [](const daPurchaseHeader& h) {
            return CompositeKey({h.PNumber, ReadText(Value(h.Year))});
        });
    });
}

KeyedCollection<daPurchaseDetail> daReadAll::GetPurchaseDetails(Text varPNumber, std::int32_t varYear) {
    return WithLocation("Data Acces:daReadAll. Function: GetPurchaseDetails.", [&] {
        auto query = daQuery::AllOf(daPurchaseDetail::kTable);
        query.EqualsIf(!IsBlank(varPNumber), "PNumber", varPNumber).Equals("Year", varYear);
        return ReadRows<daPurchaseDetail>(Holder(), query, kDetailColumns, [](const daPurchaseDetail& d) {
            return CompositeKey({d.PNumber, std::to_string(d.EntryNo)});
        });
    });
}

}  // namespace veltrano
