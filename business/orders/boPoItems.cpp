/*
 * Loads the lines and the terms of purchase orders into two collections of the same shape. Each
 * ReadAll passes ReadAllFrom a query, a builder that copies one row into a new object, and a
 * function giving the row's own id as key. Lines also have their item and tax head looked up
 * through Holder(), while terms are plain text and need no lookup. Neither method clears first, so
 * a caller that reuses a collection for another order calls Clear itself.
 */
#include "business/orders/boPoItems.h"

#include "business/sales/DocumentLookups.h"
#include "common/Date.h"
#include "data/core/daRecord.h"
#include "data/orders/daPOTC.h"
#include "data/orders/daPoItem.h"

namespace veltrano {

namespace {

// Matched by position with the members of boCollectionTexts; two texts swapped here would still
// compile but report the wrong operation.
const boCollectionTexts kItemTexts{"Business Object: boPOItems. Function: Add",
                                   "Business Object: boPOItems. Property: GetItem",
                                   "Business Object: boPOItems. Property: Get Count",
                                   "Business Object: boPOItems. Sub: Remove",
                                   "Business Object: boPOItems. Property: Get NewEnum",
                                   "Business Object: boPOItems. Sub: Initial ",
                                   "Business Object: boPOItems. Method: ReadAll"};

// The terms' collection names the term class in its texts.
const boCollectionTexts kTermTexts{"Business Object: boPOTC. Function: Add",
                                   "Business Object: boPOTC. Property: GetItem",
                                   "Business Object: boPOTC. Property: GetCount",
                                   "Business Object: boPOTC. Sub: Remove ",
                                   "Business Object: boPOTC. Property: Get NewEnum",
                                   "Business Object: boPOTC. Sub:Initial ",
                                   "Business Object: boPOTCs. Method: ReadAll"};

}  // namespace

boPoItems::boPoItems() : boCollection<boPoItem>(kItemTexts) {}

bool boPoItems::ReadAll(std::string_view POId) {
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetPoItem(POId); },
                       [&](const daPoItem& row) {
                           auto line = std::make_shared<boPoItem>();
                           line->POItemId = row.POItemId;
                           line->POId = row.POId;
                           // When the lookup gives null, SetItem is skipped and the line's item
                           // stays unset; the tax head below is treated the same way.
                           if (auto item = ItemOf(Holder(), row.ItemCode)) line->SetItem(item);
                           line->Narration = row.Narration;
                           line->Quantity = row.Quantity;
                           line->Rate = row.Rate;
                           line->DiscPercent = row.DiscPercent;
                           if (auto tax = SalesTaxOf(Holder(), row.SalesTaxId)) line->SetSalesTax(tax);
                           // The row's SalesTax is the rate and goes to SalesTaxRate, the reverse
                           // of the copy made when a line is saved. A new column has to be added
                           // in both places, or a read followed by an Edit would lose it.
                           line->SalesTaxRate = row.SalesTax;
                           line->ConfirmationNo = row.ConfirmationNo;
                           line->AgreedRate = row.AgreedRate;
                           // The stored date is turned into text here, whereas saving a line
                           // passes DeliveryDate on exactly as held.
                           line->DeliveryDate = DateTextOf(row.DeliveryDate);
                           return line;
                       },
                       [](const boPoItem& line) { return line.POItemId; });
}

boPOTCs::boPOTCs() : boCollection<boPOTC>(kTermTexts) {}

bool boPOTCs::ReadAll(std::string_view POId, std::string_view TermType) {
    // An order keeps its "CT" and "PT" terms apart by calling this on two collections, once for
    // each kind. The kind also travels in AttributeType, so a term read here is saved back under
    // the kind it had.
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetPOTC(POId, TermType); },
                       [](const daPOTC& row) {
                           auto term = std::make_shared<boPOTC>();
                           term->TermsId = row.POTCId;
                           term->POId = row.POId;
                           term->AttributeType = row.AttributeType;
                           term->Narration = row.Narration;
                           return term;
                       },
                       [](const boPOTC& term) { return term.TermsId; });
}

}  // namespace veltrano
