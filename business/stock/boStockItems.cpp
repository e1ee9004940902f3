/*
 * Rebuilds the lines of a stock document with the objects that hang on them. For each row ReadAll
 * makes a line, attaches its item, then reads valuation rows, lots, manufacturer's documents and
 * links by the line's id. The order counts: documents, when found, empty the line's lots, and
 * links, when found, empty both lots and documents. Each child list gets this collection's
 * Holder() through Initial before it reads.
 */
#include "business/stock/boStockItems.h"

#include "business/items/boItem.h"
#include "business/items/boItems.h"
#include "business/lots/boStockItemMfgDocs.h"
#include "business/lots/boStockOut2In.h"
#include "business/stock/boStockItemLot.h"
#include "business/stock/boStockItemValue.h"
#include "data/stock/daStockItem.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boStockItems. Function: Add ",
                               "Business Object: boStockItems. Property: Get Item ",
                               "Business Object: boStockItems. Property: Get Count ",
                               "Business Object: boStockItems. Sub: Remove ",
                               "Business Object: boStockItems. Property: Get NewEnum ",
                               "Business Object: boStockItems. Sub: Initial ",
                               "Business Object: boStockItems. Method: ReadAll"};

}  // namespace

boStockItems::boStockItems() : boCollection<boStockItem>(kTexts) {}

// Every line costs several further reads, one for its item and one for each kind of child, so
// narrowing the filters saves far more than the line rows themselves.
bool boStockItems::ReadAll(std::string_view StockID, std::string_view itemcode, std::string_view StockItemId) {
    Clear();
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetStockItem(StockID, itemcode, StockItemId); },
                       [&](const daStockItem& row) {
                           auto line = std::make_shared<boStockItem>();
                           line->StockItemID = row.StockItemId;
                           line->StockId = row.StockID;
                           line->Narration = row.Narration;
                           line->Quantity = row.Quantity;
                           // The list is made afresh for each row, so Item can only return what
                           // was read for this line's code.
                           boItems items;
                           items.Initial(Holder());
                           // An empty code would read the whole item master.
                           if (!row.ItemCode.empty() && items.ReadAll(row.ItemCode) &&
                               items.Contains(row.ItemCode)) {
                               line->Setitemcode(items.Item(row.ItemCode));
                           } else {
                               // When the master gives no such item, the line gets a blank item
                               // carrying just the code. WriteRow takes the code from there, so a
                               // later Edit writes back the same value instead of losing it.
                               line->itemcode()->itemcode = row.ItemCode;
                           }
                           // A blank line id would read every line's children.
                           if (row.StockItemId.empty()) return line;
                           // A line without value rows or lots is left to make an
                           // empty list of its own when asked, as a new line does.
                           auto values = std::make_shared<boStockItemValues>();
                           values->Initial(Holder());
                           // The list is attached only when rows were found; otherwise it is
                           // dropped and the line's member stays null.
                           if (values->ReadAll(row.StockItemId)) line->SetStockItemValues(values);
                           auto lots = std::make_shared<boStockItemLots>();
                           lots->Initial(Holder());
                           if (lots->ReadAll(row.StockItemId)) line->SetStockItemLots(lots);
                           auto docs = std::make_shared<boStockItemMfgDocs>();
                           docs->Initial(Holder());
                           if (docs->ReadAll(row.StockItemId)) {
                               // The lots are the documents' own: shown under them only.
                               line->SetStockItemMfgDocs(docs);
                               // The lots were read by line id, which also finds those stored
                               // under a document. Left in both places, one lot of 6 would show as
                               // 12 in a sum over the line and its documents, and could be changed
                               // through either list. The getter creates a list if none was
                               // attached, so Clear has an object to work on.
                               line->StockItemLots()->Clear();
                           }
                           auto links = std::make_shared<boStockOut2Ins>();
                           links->Initial(Holder());
                           // Links are read last because they overrule what was attached above.
                           // Whatever lots and documents were found by the line's id are then
                           // emptied, leaving the links as the one account of the draw.
                           if (links->ReadAll(row.StockItemId)) {
                               // A despatched line: what it draws is under its links.
                               line->SetStockOut2Ins(links);
                               line->StockItemLots()->Clear();
                               line->StockItemMfgDocs()->Clear();
                           }
                           return line;
                       },
                       [](const boStockItem& line) { return line.StockItemID; });
}

}  // namespace veltrano
