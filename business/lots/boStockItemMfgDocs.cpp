/*
 * Loads the manufacturer's documents of a receipt line and builds one object for each row the
 * reader returns. ReadAll hands ReadAllFrom three callables: one picks the query, one turns a row
 * into a document, one gives its key. While a row is being turned, further reads through the same
 * holder fetch its lots and, when a maker code is stored, the maker. The holder must therefore be
 * set before ReadAll is called.
 */
#include "business/lots/boStockItemMfgDocs.h"

#include "business/lots/boStockItemMfgDocLot.h"
#include "business/parties/boParties.h"
#include "business/parties/boParty.h"
#include "data/lots/daStockItemMfgDoc.h"

namespace veltrano {

namespace {

// Matched by position: add, item, count, remove, enumerate, initial, read. A swapped pair would
// put a failure under the wrong operation.
const boCollectionTexts kTexts{"Business Object: boStockItemMfgDocs. Function: Add ",
                               "Business Object: boStockItemMfgDocs. Property: Get Item ",
                               "Business Object: boStockItemMfgDocs. Property: Get Count ",
                               "Business Object: boStockItemMfgDocs. Sub: Remove ",
                               "Business Object: boStockItemMfgDocs. Property: Get NewEnum ",
                               "Business Object: boStockItemMfgDocs. Sub: Initial ",
                               "Business Object: boStockItemMfgDocs. Method: ReadAll"};

}  // namespace

boStockItemMfgDocs::boStockItemMfgDocs() : boCollection<boStockItemMfgDoc>(kTexts) {}

bool boStockItemMfgDocs::ReadAll(std::string_view StockItemId, std::string_view StockMfgDocId,
                                 std::string_view RG23DNo) {
    Clear();
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetStockItemMfgDoc(StockItemId, StockMfgDocId, RG23DNo); },
                       [&](const daStockItemMfgDoc& row) {
                           auto doc = std::make_shared<boStockItemMfgDoc>();
                           doc->StockMfgDocId = row.StockMfgDocId;
                           doc->StockItemID = row.StockItemId;
                           doc->RG23DNo = row.RG23DNo;
                           if (!row.MfgrCode.empty()) {
                               boParties makers;
                               makers.Initial(Holder());
                               // A true result from ReadAll is not taken as proof that the party
                               // is there; Contains is asked first, so Item is called only for a
                               // code the list holds.
                               if (makers.ReadAll(row.MfgrCode) && makers.Contains(row.MfgrCode)) {
                                   doc->SetMfgrCode(makers.Item(row.MfgrCode));
                               } else {
                                   // A code naming no party is kept, so that saving the
                                   // document again does not blank the stored code.
                                   doc->MfgrCode()->PartyCode = row.MfgrCode;
                               }
                           }
                           doc->MfgrExInvNo = row.MfgrExInvNo;
                           doc->MfgrExInvDate = row.MfgrExInvDate;
                           doc->MfgrExInvQty = row.MfgrExInvQty;
                           doc->UnitAssVal = row.UnitAssVal;
                           doc->ExDutyPercent = row.ExDutyPercent;
                           doc->SuppRG23DNo = row.SuppRG23DNo;
                           doc->SuppQty = row.SuppQty;
                           // This field and the next take row fields of other names, ExDutyAmt and
                           // ExDutyEduCessAmt, so matching names does not show where they come
                           // from.
                           doc->EDRoundOff = row.ExDutyAmt;
                           doc->ECRoundOff = row.ExDutyEduCessAmt;
                           doc->SuppQtyBF = row.SuppQtyBF;
                           doc->ExDutyEduCess = row.ExDutyEduCess;
                           doc->AddlDuty1UnitVal = row.AddlDuty1UnitVal;
                           doc->AddlDuty1Percent = row.AddlDuty1Percent;
                           doc->PFCharges = row.PFCharges;
                           doc->SHEduCessPercent = row.SHEduCessPercent;
                           doc->SHEduCessAmt = row.SHEduCessAmt;
                           auto lots = std::make_shared<boStockItemMfgDocLots>();
                           lots->Initial(Holder());
                           // Lots are read by the row's own document id, not by the argument,
                           // which may be blank when the whole line is listed. When the read gives
                           // false, the document still joins the list, with no lot list set here.
                           if (lots->ReadAll(row.StockMfgDocId)) doc->SetStockItemMfgDocLots(lots);
                           return doc;
                       },
                       [](const boStockItemMfgDoc& doc) { return doc.StockMfgDocId; });
}

}  // namespace veltrano
