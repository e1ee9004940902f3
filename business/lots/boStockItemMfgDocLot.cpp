#include "business/lots/boStockItemMfgDocLot.h"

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

bool boStockItemMfgDocLots::ReadAll(std::string_view StockMfgDocId) {
    Clear();
    return ReadAllFrom([&](daReadAll& reader) { return reader.GetStockItemMfgDocLot(StockMfgDocId); },
                       [&](const daStockItemMfgDocLot& row) {
                           auto lot = std::make_shared<boStockItemMfgDocLot>();
                           lot->StockMfgDocId = row.StockMfgDocId;
                           lot->StockLotID = row.StockLotId;
                           lot->Quantity = row.Quantity;
                           daReadAll reader;
                           reader.Initial(Holder());
                           for (const auto& stored : reader.GetStockItemLot({}, {}, row.StockLotId)) {
                               lot->StockLotNo = stored.LotNo;
                           }
                           return lot;
                       },
                       [](const boStockItemMfgDocLot& lot) { return lot.StockLotID; });
}

}  // namespace veltrano
