/*
 * Writes stock lots and reads them back, converting the quantity between the text held by the
 * object and the number held by the column. LotQuantityOf is the strict way in, shared with the
 * stock line's save, and NumberText is the way out. Add, Edit and Delete each fill a row in a
 * callback run by WriteRecord, so the lot's ids must be set before the call.
 */
#include "business/stock/boStockItemLot.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "data/lots/daStockItemLot.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boStockItemLots. Function: Add ",
                               "Business Object: boStockItemLots. Property: Get Item ",
                               "Business Object: boStockItemLots. Property: Get Count ",
                               "Business Object: boStockItemLots. Sub: Remove ",
                               "Business Object: boStockItemLots. Property: Get NewEnum ",
                               "Business Object: boStockItemLots. Sub: Initial ",
                               "Business Object: boStockItemLots. Method: ReadAll"};

// Serves both insert and update. A bad quantity throws while the row is still being filled, so it
// does not reach the column.
void CopyInto(const boStockItemLot& lot, daStockItemLot& row) {
    row.StockLotId = lot.StockLotID;
    row.StockItemId = lot.StockItemID;
    row.LotNo = lot.LotNo;
    row.Quantity = LotQuantityOf(lot.Quantity);
}

}  // namespace

// An empty result from PlainNumber becomes an error that quotes the text, so the user can find the
// lot at fault. This function adds no range check of its own; a caller needing a minimum or
// maximum tests the returned number.
double LotQuantityOf(std::string_view text) {
    const auto number = PlainNumber(text);
    if (!number) {
        throw Error(kErrInvalidArgument, kBusinessSource, "Lot quantity \"" + std::string(text) + "\" is not a number.");
    }
    return *number;
}

bool boStockItemLot::Add() {
    return WriteRecord<daStockItemLot>(RecordWrite::Insert, "Business Object: boStockItemLot. Method: ADD",
                                       [&](daStockItemLot& row) { CopyInto(*this, row); });
}

bool boStockItemLot::Edit() {
    return WriteRecord<daStockItemLot>(RecordWrite::Update, "Business Object: boStockItemLot. Method: Edit",
                                       [&](daStockItemLot& row) { CopyInto(*this, row); });
}

bool boStockItemLot::Delete() {
    // Only the id is filled and the quantity is not parsed, so a lot whose quantity text is
    // unreadable can still be deleted.
    return WriteRecord<daStockItemLot>(RecordWrite::Delete, "Business Object: boStockItemLot. Method: Delete",
                                       [&](daStockItemLot& row) { row.StockLotId = StockLotID; });
}

boStockItemLots::boStockItemLots() : boCollection<boStockItemLot>(kTexts) {}

bool boStockItemLots::ReadAll(std::string_view StockItemId, std::string_view LotNo, std::string_view LotId) {
    Clear();
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetStockItemLot(StockItemId, LotNo, LotId); },
                       [](const daStockItemLot& row) {
                           // AEDStatus keeps its default, aedRead, so the stock line's Edit passes
                           // over this lot until the caller sets another flag.
                           auto lot = std::make_shared<boStockItemLot>();
                           lot->StockLotID = row.StockLotId;
                           lot->StockItemID = row.StockItemId;
                           lot->LotNo = row.LotNo;
                           lot->Quantity = NumberText(row.Quantity);
                           return lot;
                       },
                       [](const boStockItemLot& lot) { return lot.StockLotID; });
}

}  // namespace veltrano
