/*
 * Reads invoice headers into a keyed collection and turns them into the transfer text. Both public
 * readers go through Read, which empties the collection, fetches the rows and has HeaderOf build
 * each object; the whole flag decides whether accounts, parties, tax head, lines and postings are
 * read too. GenerateInvoiceXml makes a whole read first and passes the collected headers to
 * SalesInvoiceXml, leaving the result in GetInvoiceXml.
 */
#include "business/sales/boInvoiceHeaders.h"

#include "business/accounts/boAccount.h"
#include "business/accounts/boTransactions.h"
#include "business/items/boSalesTax.h"
#include "business/parties/boParty.h"
#include "business/sales/DocumentLookups.h"
#include "business/sales/SalesInvoiceFile.h"
#include "business/sales/boInvoiceDetails.h"
#include "common/Date.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/core/daRecord.h"
#include "data/sales/daInvoiceHeader.h"

namespace veltrano {

namespace {

// Matched by position to boCollectionTexts. The last text also serves ReadAll as the module name
// it passes to Read.
const boCollectionTexts kTexts{"Business Object: boInvoiceHeaders. Function: Add ",
                               "Business Object: boInvoiceHeaders. Property: Item ",
                               "Business Object: boInvoiceHeaders. Property: Count ",
                               "Business Object: boInvoiceHeaders. Sub: Remove ",
                               "Business Object: boInvoiceHeaders. Property: NewEnum ",
                               "Business Object: boInvoiceHeaders. Sub: Initial ",
                               "Business Object: boInvoiceHeaders. Method: ReadAll"};

}  // namespace

boInvoiceHeaders::boInvoiceHeaders() : boCollection<boInvoiceHeader>(kTexts) {}

// The type is part of the key, so one number and year under two invoice types gives two entries.
std::string boInvoiceHeaders::KeyOf(const boInvoiceHeader& header) {
    return CompositeKey({header.InvoiceNo, std::to_string(header.year), header.InvoiceType});
}

bool boInvoiceHeaders::ReadAll(std::string_view varInvoiceno, std::int32_t varYear, std::string_view varInvoiceType) {
    return Read(Texts().ReadAll, true, varInvoiceno, varYear, varInvoiceType);
}

// Gives headers with their own fields and change counter only. Their account, party and tax
// objects are unset and read as empty, and a save writes the codes of those objects, so set them
// before calling Edit on such a header.
bool boInvoiceHeaders::ReadOpeningInvoices(std::string_view varInvoiceno, std::int32_t varYear,
                                           std::string_view varInvoiceType) {
    return Read("Business Object: boInvoiceHeaders. Method: ReadOpeningInvoices", false, varInvoiceno, varYear,
                varInvoiceType);
}

bool boInvoiceHeaders::Read(std::string_view moduleName, bool whole, std::string_view number, std::int32_t year,
                            std::string_view type) {
    // Without this, invoices of an earlier read would stay in the collection and also end up in
    // the generated text.
    Clear();
    return ReadAllFrom(
        moduleName, [&](daReadAll& reader) { return reader.GetInvoiceHeader(number, year, type); },
        [&](const daInvoiceHeader& row) { return HeaderOf(row, whole); },
        [](const boInvoiceHeader& header) { return KeyOf(header); });
}

// Copies the row's plain fields first, then the counter, then, for a whole read, the nested
// objects. Each whole header costs several further reads, so a wide selection is much slower than
// an opening read.
std::shared_ptr<boInvoiceHeader> boInvoiceHeaders::HeaderOf(const daInvoiceHeader& row, bool whole) {
    auto h = std::make_shared<boInvoiceHeader>();
    h->InvoiceNo = row.InvoiceNo;
    h->SInvID = row.SInvID;
    // Dates become text in the pattern that the header's Edit checks against, and a blank stored
    // date becomes "", which Edit accepts as no date.
    h->InvoiceDate = DateTextOf(row.InvoiceDate);
    h->InvoiceType = row.InvoiceType;
    h->ChallanNo = row.ChallanNo;
    h->ChallanDate = DateTextOf(row.ChallanDate);
    h->OrderNo = row.OrderNo;
    h->OrderDate = DateTextOf(row.OrderDate);
    h->SalesTaxDesc = row.SalesTaxDesc;
    h->STFormno = row.STFormno;
    h->STFormdated = DateTextOf(row.STFormdated);
    h->OtherChargesDesc = row.OtherChargesDesc;
    h->Remarks = row.Remarks;
    h->LRno = row.LRno;
    h->LRDate = DateTextOf(row.LRDate);
    h->ForwardChargesDesc = row.ForwardChargesDesc;
    h->PreTaxDesc1 = row.PreTaxDesc1;
    h->PaymentTerms = row.PaymentTerms;
    h->Status = row.Status;
    h->year = row.Year;
    h->Credit = row.Credit;
    h->STFormAttached = row.STFormAttached;
    h->DiscPercent = row.DiscPercent;
    h->FwdChrgPercent = row.FwdChrgPercent;
    h->OctroiPercent = row.OctroiPercent;
    h->SurchargePercent = row.surchargepercent;
    h->TotaxPercent = row.totaxpercent;
    h->RoundOff = row.RoundOff;
    h->DiscPercent1 = row.DiscPercent1;
    h->DiscPercent2 = row.DiscPercent2;
    h->DiscPercent3 = row.DiscPercent3;
    h->SubTotal = row.SubTotal;
    h->Discount = row.Discount;
    h->ForwardCharges = row.ForwardCharges;
    h->Octroi = row.Octroi;
    h->SalesTax = row.SalesTax;
    h->SalesTaxRate = row.SalesTaxRate;
    h->SurchargeValue = row.surchargevalue;
    h->TotaxValue = row.totaxvalue;
    h->OtherCharges = row.OtherCharges;
    h->Total = row.Total;
    h->AmountReceived = row.AmountReceived;
    h->Freight = row.Freight;
    h->DiscAmt1 = row.DiscAmt1;
    h->DiscAmt2 = row.DiscAmt2;
    h->DiscAmt3 = row.DiscAmt3;
    h->PreTaxAmt1 = row.PreTaxAmt1;
    const auto& holder = Holder();
    // Looked up by number and year, the same pair that Edit and Delete use to find the row. When
    // no counter is found the header gets 0, the value Add also starts from.
    h->ChangeCount = ReadChangeCount(*holder->Connection(), daInvoiceHeader::kTable,
                                     {{"InvoiceNo", row.InvoiceNo}, {"Year", static_cast<long long>(row.Year)}})
                         .value_or(0);
    if (!whole) return h;

    // The lookup gives null only for an empty or blank code, and the property then stays unset. A
    // code without a row still gives an object, so the next Edit writes the same code back.
    if (auto a = AccountOf(holder, row.SalesAccount)) h->SetSalesAccount(a);
    if (auto a = AccountOf(holder, row.PartyCode)) h->SetParty(a);
    if (auto t = SalesTaxOf(holder, row.SalesTaxId)) h->SetSalesTaxId(t);
    if (auto p = PartyOf(holder, row.BrokerCode)) h->SetBroker(p);
    if (auto p = PartyOf(holder, row.SalesManCode)) h->SetSalesMan(p);
    if (auto p = PartyOf(holder, row.Transporter)) h->SetTransporter(p);
    if (auto p = PartyOf(holder, row.Bank)) h->SetBank(p);
    auto lines = std::make_shared<boInvoiceDetails>();
    lines->Initial(holder);
    // Attached only when at least one line was read; otherwise InvoiceDetails reads as an empty
    // collection. The postings below follow the same rule.
    if (lines->ReadAll(row.InvoiceNo, row.Year)) h->SetInvoiceDetails(lines);
    auto postings = std::make_shared<boTransactions>();
    postings->Initial(holder);
    if (postings->ReadAll(row.InvoiceNo, row.Year, "S")) h->SetTransactions(postings);
    if (auto a = AccountOf(holder, row.TaxAccount)) h->SetTaxAccount(a);
    return h;
}

// Replaces what the collection held with the invoices asked for. When none match, the collection
// is empty and the text consists of the head, with a count of 0, and the tail.
bool boInvoiceHeaders::GenerateInvoiceXml(std::string_view InvoiceNo, std::int32_t InvYear, std::string_view InvType,
                                          std::optional<Date> today) {
    ReadAll(InvoiceNo, InvYear, InvType);
    // SalesInvoiceXml appends, so the text of an earlier call has to go first.
    GetInvoiceXml.clear();
    return Guarded("Business Object: boInvoice Headers. Method: GenerateInvoiceXml  ", [&] {
        std::shared_ptr<daCommon> holder;
        // A collection that was never given a holder passes a null one on. A caller that gives a
        // date gets that date in the head; otherwise the current day is used.
        if (Initialised()) holder = Holder();
        SalesInvoiceXml(GetInvoiceXml, NewEnum(), holder, today.value_or(Date::Today()));
    });
}

}  // namespace veltrano
