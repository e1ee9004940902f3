#include "business/purchase/boPurchaseDetails.h"

#include "business/stock/boStockItems.h"
#include "common/AsciiText.h"
#include "data/core/daRecord.h"
#include "data/purchase/daPurchaseDetail.h"
#include "platform/db/Value.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boPurchaseDetails. Function: Add",
                               "Business Object: boPurchaseDetails. Property: Item",
                               "Business Object: boPurchaseDetails. Property: Count",
                               "Business Object: boPurchaseDetails. Sub: Remove",
                               "Business Object: boPurchaseDetails. Property: NewEnum",
                               "Business Object: boPurchaseDetails. Sub: Initial",
                               "Business Object: boPurchaseDetails. Method: ReadAll"};

}  // namespace

boPurchaseDetails::boPurchaseDetails() : boCollection<boPurchaseDetail>(kTexts) {}

std::string boPurchaseDetails::KeyOf(const boPurchaseDetail& line) {
    return CompositeKey({line.PurchaseNumber, ReadText(Value(line.year)), std::to_string(line.EntryNo)});
}

bool boPurchaseDetails::ReadAll(std::string_view varPNumber, std::int32_t varYear) {
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetPurchaseDetails(varPNumber, varYear); },
                       [&](const daPurchaseDetail& row) {
                           auto line = std::make_shared<boPurchaseDetail>();
                           line->PurchaseNumber = row.PNumber;
                           line->Quantity = row.Quantity;
                           line->Rate = row.Rate;
                           line->year = row.Year;
                           line->PInvItemID = row.PInvItemID;
                           line->EntryNo = row.EntryNo;
                           line->StockItemID = row.StockItemId;
                           line->DiscPercent = row.DiscPercent;
                           line->PerUnitOfMeasure = row.PerUnitOfMeasure;
                           if (!TrimBlanks(row.StockItemId).empty()) {
                               auto stock = std::make_shared<boStockItems>();
                               stock->Initial(Holder());
                               if (stock->ReadAll({}, {}, row.StockItemId)) line->SetStockItems(stock);
                           }
                           return line;
                       },
                       [](const boPurchaseDetail& line) { return KeyOf(line); });
}

}  // namespace veltrano
