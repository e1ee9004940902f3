// The sales invoice readers: headers (InvoiceHeader) and lines
// (InvoiceDetail). The invoice number filters when it is not empty (a number
// of blanks is a value), the year when it is not 0 (negative years included),
// the header's invoice type when it is not blank.
//
// Keys never let two distinct rows meet: a header is keyed by its number and
// year joined with kKeySeparator (joined bare, A1 of year 12 and A11 of year
// 2 would both be "A112"), a line by its own id SInvItemID - the stock line
// it bills may be billed again on another invoice, and keyed by that, the
// list of all lines would fail to load. Callers walk the collections in
// order and never look an item up by its key.
#include "data/core/daReadAll.h"

#include <string>

#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/sales/daInvoiceDetail.h"
#include "data/sales/daInvoiceHeader.h"

namespace veltrano {

namespace {

using H = daInvoiceHeader;
using D = daInvoiceDetail;
using T = ColumnType;

const ReadColumn<daInvoiceHeader> kHeaderColumns[] = {
    {"InvoiceNo", &H::InvoiceNo},
    {"Year", &H::Year, T::Integer},
    {"SInvID", &H::SInvID},
    {"InvoiceDate", &H::InvoiceDate},
    {"InvoiceType", &H::InvoiceType},
    {"SalesAccount", &H::SalesAccount},
    {"PartyCode", &H::PartyCode},
    {"ChallanNo", &H::ChallanNo, T::Text, TextGuard()},
    {"ChallanDate", &H::ChallanDate, T::Text, TextGuard()},
    {"OrderNo", &H::OrderNo, T::Text, TextGuard()},
    {"OrderDate", &H::OrderDate, T::Text, TextGuard()},
    {"Credit", &H::Credit, T::Integer, ZeroGuard()},
    {"SubTotal", &H::SubTotal, T::Double, ZeroGuard()},
    {"DiscPercent", &H::DiscPercent, T::Single, ZeroGuard()},
    {"Discount", &H::Discount, T::Double, ZeroGuard()},
    {"FwdChrgPercent", &H::FwdChrgPercent, T::Single, ZeroGuard()},
    {"ForwardCharges", &H::ForwardCharges, T::Double, ZeroGuard()},
    {"OctroiPercent", &H::OctroiPercent, T::Single, ZeroGuard()},
    {"Octroi", &H::Octroi, T::Double, ZeroGuard()},
    {"SalesTaxId", &H::SalesTaxId, T::Text, TextGuard()},
    {"SalesTaxDesc", &H::SalesTaxDesc, T::Text, TextGuard()},
    {"SalesTax", &H::SalesTax, T::Double, ZeroGuard()},
    {"SalesTaxRate", &H::SalesTaxRate, T::Double, ZeroGuard()},
    {"STFormNo", &H::STFormno, T::Text, TextGuard()},
    {"STFormDated", &H::STFormdated, T::Text, TextGuard()},
    {"STFormAttached", &H::STFormAttached, T::Boolean, FalseGuard()},
    {"SurchargePercent", &H::surchargepercent, T::Single, ZeroGuard()},
    {"SurchargeValue", &H::surchargevalue, T::Double, ZeroGuard()},
    {"TotaxPercent", &H::totaxpercent, T::Single, ZeroGuard()},
    {"TotaxValue", &H::totaxvalue, T::Double, ZeroGuard()},
    {"OtherChargesDesc", &H::OtherChargesDesc, T::Text, TextGuard()},
    {"OtherCharges", &H::OtherCharges, T::Double, ZeroGuard()},
    {"RoundOff", &H::RoundOff, T::Single, ZeroGuard()},
    {"Total", &H::Total, T::Double, ZeroGuard()},
    {"AmountReceived", &H::AmountReceived, T::Double},
    {"Remarks", &H::Remarks, T::Text, TextGuard()},
    {"BrokerCode", &H::BrokerCode, T::Text, TextGuard()},
    {"SalesManCode", &H::SalesManCode, T::Text, TextGuard()},
    {"Transporter", &H::Transporter, T::Text, TextGuard()},
    {"LRno", &H::LRno, T::Text, TextGuard()},
    {"LRDate", &H::LRDate, T::Text, TextGuard()},
    {"ForwardChargesDesc", &H::ForwardChargesDesc, T::Text, TextGuard()},
    {"Freight", &H::Freight, T::Double, ZeroGuard()},
    {"DiscPercent1", &H::DiscPercent1, T::Single, ZeroGuard()},
    {"DiscPercent2", &H::DiscPercent2, T::Single, ZeroGuard()},
    {"DiscPercent3", &H::DiscPercent3, T::Single, ZeroGuard()},
    {"DiscAmt1", &H::DiscAmt1, T::Double, ZeroGuard()},
    {"DiscAmt2", &H::DiscAmt2, T::Double, ZeroGuard()},
    {"DiscAmt3", &H::DiscAmt3, T::Single, ZeroGuard()},
    {"PreTaxDesc1", &H::PreTaxDesc1, T::Text, TextGuard()},
    {"PreTaxAmt1", &H::PreTaxAmt1, T::Double, ZeroGuard()},
    {"Bank", &H::Bank, T::Text, TextGuard()},
    {"PaymentTerms", &H::PaymentTerms, T::Text, TextGuard()},
    {"TaxAccount", &H::TaxAccount, T::Text, TextGuard()},
    {"Status", &H::Status, T::Text, TextGuard()},
};

const ReadColumn<daInvoiceDetail> kDetailColumns[] = {
    {"InvoiceNo", &D::InvoiceNo},
    {"Year", &D::Year, T::Integer},
    {"StockItemId", &D::StockItemId},
    {"SInvItemID", &D::SInvItemID},
    {"EntryNo", &D::EntryNo, T::Integer, ZeroGuard()},
    {"Quantity", &D::Quantity, T::Double, ZeroGuard()},
    {"Rate", &D::Rate, T::Double, ZeroGuard()},
    {"PerUnitOfMeasure", &D::PerUnitOfMeasure, T::Double, ZeroGuard()},
    {"DiscPercent", &D::DiscPercent, T::Single, ZeroGuard()},
    {"Surcharge", &D::Surcharge, T::Single, ZeroGuard()},
    {"ED", &D::ED, T::Single, ZeroGuard()},
    {"GrossRate", &D::GrossRate, T::Double, ZeroGuard()},
    {"GrossDisc", &D::GrossDisc, T::Double, ZeroGuard()},
};

}  // namespace

KeyedCollection<daInvoiceDetail> daReadAll::GetInvoiceDetail(Text varInvoiceNo, std::int32_t varInvoiceYear) {
    return WithLocation("Data Acces:daReadAll . Function: GetInvoiceDetail.", [&] {
        auto query = daQuery::AllOf(daInvoiceDetail::kTable);
        query.EqualsIf(!IsEmpty(varInvoiceNo), "InvoiceNo", varInvoiceNo)
            .EqualsIf(varInvoiceYear != 0, "Year", varInvoiceYear)
            // The line id after the stock line only makes the order of lines
            // billing the same stock line the same on both engines.
            .OrderBy(daQuery::Quote("StockItemId") + ", " + daQuery::Quote("SInvItemID"));
        return ReadRows<daInvoiceDetail>(Holder(), query, kDetailColumns,
                                         [](const daInvoiceDetail& d) { return d.SInvItemID; });
    });
}

KeyedCollection<daInvoiceHeader> daReadAll::GetInvoiceHeader(Text varInvoiceNo, std::int32_t varInvYear,
                                                             Text vatInvType) {
    return WithLocation("Data Acces:daReadAll . Function: GetInvoiceHeader.", [&] {
        auto query = daQuery::AllOf(daInvoiceHeader::kTable);
        query.EqualsIf(!IsEmpty(varInvoiceNo), "InvoiceNo", varInvoiceNo)
            .EqualsIf(varInvYear != 0, "Year", varInvYear)
            .EqualsIf(!IsBlank(vatInvType), "InvoiceType", vatInvType);
        return ReadRows<daInvoiceHeader>(Holder(), query, kHeaderColumns, [](const daInvoiceHeader& h) {
            return CompositeKey({h.InvoiceNo, std::to_string(h.Year)});
        });
    });
}

}  // namespace veltrano
