/*
 * Stores the quantity of a manufacturer's document that lies in one lot, and reads a document's
 * lots back with their numbers. The three writes share one copy step, so the ids must be set
 * before any of them is called. Reading joins two sources: the document's lot row gives the ids
 * and quantity, and a second read of the stock lot gives the number.
 */
#include "business/lots/boStockItemMfgDocLot.h"

#include "business/stock/boStockItemLot.h"
#include "data/lots/daStockItemLot.h"
#include "data/lots/daStockItemMfgDocLot.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boStockItemMfgDocLots. Function: Add ",
                               "Business Object: boStockItemMfgDocLots. Property: Get Item ",
                               "Business Object: boStockItemMfgDocLots. Property: Get Count ",
                               "Business Object: boStockItemMfgDocLots. Sub: Remove ",
                               "Business Object: boStockItemMfgDocLots. Property: Get NewEnum ",
                               "Business Object: boStockItemMfgDocLots. Sub: Initial ",
                               "Business Object: boStockItemMfgDocLots. Method: ReadAll"};

// StockLotNo is not copied, since the number belongs to the stock lot's row; changing it on this
// object and calling Edit stores nothing of it.
void CopyInto(const boStockItemMfgDocLot& lot, daStockItemMfgDocLot& row) {
    row.StockMfgDocId = lot.StockMfgDocId;
    row.StockLotId = lot.StockLotID;
    row.Quantity = lot.Quantity;
}

}  // namespace

bool boStockItemMfgDocLot::Add() {
    return WriteRecord<daStockItemMfgDocLot>(RecordWrite::Insert, "Business Object: boStockItemMfgDocLot. Method: ADD",
                                             [&](daStockItemMfgDocLot& row) { CopyInto(*this, row); });
}

bool boStockItemMfgDocLot::Edit() {
    return WriteRecord<daStockItemMfgDocLot>(RecordWrite::Update, "Business Object: boStockItemMfgDocLot. Method: Edit",
                                             [&](daStockItemMfgDocLot& row) { CopyInto(*this, row); });
}

bool boStockItemMfgDocLot::Delete() {
    return WriteRecord<daStockItemMfgDocLot>(RecordWrite::Delete,
                                             "Business Object: boStockItemMfgDocLot. Method: Delete",
                                             [&](daStockItemMfgDocLot& row) { CopyInto(*this, row); });
}

boStockItemMfgDocLots::boStockItemMfgDocLots() : boCollection<boStockItemMfgDocLot>(kTexts) {}

bool boStockItemMfgDocLots::ReadAll(std::string_view StockMfgDocId, std::string_view StockLotID) {
    // Emptying comes before the query, so a repeated read does not meet the keys of the last one,
    // and a read that fails or finds nothing leaves no lots of an earlier document behind.
    Clear();
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetStockItemMfgDocLot(StockMfgDocId, StockLotID); },
                       [&](const daStockItemMfgDocLot& row) {
                           // The new object keeps its initial aedRead status, so a later Edit of
                           // the document passes over this lot until a caller marks it.
                           auto lot = std::make_shared<boStockItemMfgDocLot>();
                           lot->StockMfgDocId = row.StockMfgDocId;
                           lot->StockLotID = row.StockLotId;
                           lot->Quantity = row.Quantity;
                           // A blank lot id is not looked up, because a blank argument does not
                           // name one lot.
                           if (!row.StockLotId.empty()) {
                               // The lots list shows its own failure; the document's
                               // lot then simply comes without its number.
                               boStockItemLots inward;
                               inward.Initial(Holder());
                               // Contains is asked before Item, so a lot that was not found is
                               // skipped here and does not reach the Item call. Each lot costs one
                               // such read: a document with 5 lots makes 6 reads in all.
                               if (inward.ReadAll({}, {}, row.StockLotId) && inward.Contains(row.StockLotId))
                                   lot->StockLotNo = inward.Item(row.StockLotId)->LotNo;
                           }
                           return lot;
                       },
                       [](const boStockItemMfgDocLot& lot) { return lot.StockLotID; });
}

}  // namespace veltrano
