#include "business/orders/boSOItems.h"

#include "business/sales/DocumentLookups.h"
#include "data/orders/daSOItem.h"
#include "data/orders/daSOTC.h"

namespace veltrano {

namespace {

const boCollectionTexts kItemTexts{"Business Object: boSOItems. Function: Add ",
                                   "Business Object: boSOItems. Property: Get Item ",
                                   "Business Object: boSOItems. Property: Get Count ",
                                   "Business Object: boSOItems. Sub: Remove ",
                                   "Business Object: boSOItems. Property: Get NewEnum ",
                                   "Business Object: boSOItems. Sub: Initial ",
                                   "Business Object: boSOItems. Method: ReadAll"};

const boCollectionTexts kTermTexts{"Business Object: boSOTCs. Function: Add ",
                                   "Business Object: boSOTCs. Property: Get Item ",
                                   "Business Object: boSOTCs. Property: Get Count ",
                                   "Business Object: boSOTCs. Sub: Remove ",
                                   "Business Object: boSOTCs. Property: Get NewEnum ",
                                   "Business Object: boSOTCs. Sub: Initial ",
                                   "Business Object: boSOTCs. Method: ReadAll"};

}  // namespace

boSOItems::boSOItems() : boCollection<boSOItem>(kItemTexts) {}

bool boSOItems::ReadAll(std::string_view SOId) {
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetSOItem(SOId); },
                       [&](const daSOItem& row) {
                           auto line = std::make_shared<boSOItem>();
                           line->SOItemId = row.SOItemId;
                           line->SOId = row.SOId;
                           if (auto item = ItemOf(Holder(), row.ItemCode)) line->SetItem(item);
                           line->Narration = row.Narration;
                           line->Quantity = row.Quantity;
                           line->Rate = row.Rate;
                           line->DiscPercent = row.DiscPercent;
                           if (auto tax = SalesTaxOf(Holder(), row.SalesTaxId)) line->SetSalesTax(tax);
                           line->SalesTaxRate = row.SalesTaxRate;
                           line->ConfirmationNo = row.ConfirmationNo;
                           line->AgreedRate = row.AgreedRate;
                           return line;
                       },
                       [](const boSOItem& line) { return line.SOItemId; });
}

boSOTCs::boSOTCs() : boCollection<boSOTC>(kTermTexts) {}

bool boSOTCs::ReadAll(std::string_view SOId, std::string_view TermType) {
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetSOTC(SOId, TermType); },
                       [](const daSOTC& row) {
                           auto term = std::make_shared<boSOTC>();
                           term->SOTCId = row.SOTCId;
                           term->SOId = row.SOId;
                           term->AttributeType = row.AttributeType;
                           term->Narration = row.Narration;
                           return term;
                       },
                       [](const boSOTC& term) { return term.SOTCId; });
}

}  // namespace veltrano
