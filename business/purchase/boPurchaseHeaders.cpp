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
    static_cast<PurchaseHeaderValues&>(*h) = row;
    h->PurchaseNumber = row.PNumber;
    h->year = row.Year;
    for (std::string* date : {&h->PNumberDate, &h->InvoiceDate, &h->InvRDate, &h->STFormdated})
        *date = DateTextOf(*date);
    const auto& holder = Holder();
    h->ChangeCount = ReadChangeCount(*holder->Connection(), daPurchaseHeader::kTable,
                                     {{"PNumber", row.PNumber}, {"Year", static_cast<long long>(row.Year)}})
                         .value_or(0);
    if (!whole) {
        h->PurchaseAccount()->Account = row.PurchaseAccount;
        return h;
    }

    // No code, stored empty or as the one blank of older rows, reads as no
    // object (the lookups).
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
