#include "business/purchase/boPurchaseHeaders.h"

#include "business/accounts/boAccount.h"
#include "business/items/boSalesTax.h"
#include "business/purchase/boPurchaseDetails.h"
#include "business/sales/DocumentLookups.h"
#include "common/AsciiText.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/core/daRecord.h"
#include "data/purchase/daPurchaseHeader.h"
#include "platform/db/Value.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boPurchaseHeaders. Function: ADD",
                               "Business Object: boPurchaseHeaders. Property: Item",
                               "Business Object: boPurchaseHeaders. Property: Count",
                               "Business Object: boPurchaseHeaders. Sub:Remove ",
                               "Business Object: boPurchaseHeaders. Property: NewEnum",
                               "Business Object: boPurchaseHeaders. Sub:Initial ",
                               "Business Object: boPurchaseHeaders Method: ReadAll"};

}  // namespace

boPurchaseHeaders::boPurchaseHeaders() : boCollection<boPurchaseHeader>(kTexts) {}

std::string boPurchaseHeaders::KeyOf(const boPurchaseHeader& header) {
    return CompositeKey({header.PurchaseNumber, ReadText(Value(header.year))});
}

bool boPurchaseHeaders::ReadAll(std::string_view varPNumber, std::int32_t varYear) {
    return Read(Texts().ReadAll, true, varPNumber, varYear);
}

bool boPurchaseHeaders::ReadPurchaseInvoices(std::string_view varPNumber, std::int32_t varYear) {
    return Read("Business Object: boPurchaseHeaders Method: ReadPurchaseInvoices", false, varPNumber, varYear);
}

bool boPurchaseHeaders::Read(std::string_view moduleName, bool whole, std::string_view number, std::int32_t year) {
    return ReadAllFrom(
        moduleName, [&](daReadAll& reader) { return reader.GetPurchaseHeaders(number, year); },
        [&](const daPurchaseHeader& row) { return HeaderOf(row, whole); },
        [](const boPurchaseHeader& header) { return KeyOf(header); });
}

std::shared_ptr<boPurchaseHeader> boPurchaseHeaders::HeaderOf(const daPurchaseHeader& row, bool whole) {
    auto h = std::make_shared<boPurchaseHeader>();
    h->PurchaseNumber = row.PNumber;
    h->year = row.Year;
    h->PInvID = row.PInvID;
    h->InvoiceType = row.InvoiceType;
    h->PNumberDate = DateTextOf(row.PNumberDate);
    h->InvoiceNo = row.InvoiceNo;
    h->InvoiceDate = DateTextOf(row.InvoiceDate);
    h->InvRDate = DateTextOf(row.InvRDate);
    h->InvoiceTime = row.InvoiceTime;
    h->Credit = row.Credit;
    h->SubTotal = row.SubTotal;
    h->DiscPercent = row.DiscPercent;
    h->Discount = row.Discount;
    h->FwdChrgPercent = row.FwdChrgPercent;
    h->ForwardCharges = row.ForwardCharges;
    h->Excise = row.Excise;
    h->OctroiPercent = row.OctroiPercent;
    h->Octroi = row.Octroi;
    h->SalesTaxDesc = row.SalesTaxDesc;
    h->SalesTax = row.SalesTax;
    h->SalesTaxRate = row.SalesTaxRate;
    h->STFormno = row.STFormno;
    h->STFormdated = DateTextOf(row.STFormdated);
    h->STSurchargePercent = row.STSurchargePercent;
    h->STSurcharge = row.STSurcharge;
    h->TurnOverTaxPercent = row.TurnOverTaxPercent;
    h->TurnOverTax = row.TurnOverTax;
    h->MiscDesc = row.MiscDesc;
    h->Misc = row.Misc;
    h->RoundOff = row.RoundOff;
    h->Total = row.Total;
    h->AmtToPay = row.AmtToPay;
    h->AmountPaid = row.AmountPaid;
    h->Remarks = row.Remarks;
    h->EduCess = row.EduCess;
    h->ForwardChargesDesc = row.ForwardChargesDesc;
    h->DiscPercent1 = row.DiscPercent1;
    h->DiscPercent2 = row.DiscPercent2;
    h->DiscPercent3 = row.DiscPercent3;
    h->DiscAmt1 = row.DiscAmt1;
    h->DiscAmt2 = row.DiscAmt2;
    h->DiscAmt3 = row.DiscAmt3;
    const auto& holder = Holder();
    h->ChangeCount = ReadChangeCount(*holder->Connection(), daPurchaseHeader::kTable,
                                     {{"PNumber", row.PNumber}, {"Year", static_cast<long long>(row.Year)}})
                         .value_or(0);
    if (!whole) {
        h->PurchaseAccount()->Account = row.PurchaseAccount;
        return h;
    }

    // The insert's one blank for no code reads as no object (the lookups).
    if (auto a = AccountOf(holder, row.PartyCode)) h->SetPartyCode(a);
    if (auto a = AccountOf(holder, row.PurchaseAccount)) h->SetPurchaseAccount(a);
    if (auto t = SalesTaxOf(holder, row.SalesTaxId)) h->SetSalesTaxId(t);
    if (auto a = AccountOf(holder, row.TaxAccount)) h->SetTaxAccount(a);
    auto lines = std::make_shared<boPurchaseDetails>();
    lines->Initial(holder);
    if (lines->ReadAll(row.PNumber, static_cast<std::int32_t>(row.Year))) h->SetPurchaseDetails(lines);
    return h;
}

}  // namespace veltrano
