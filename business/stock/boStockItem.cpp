#include "business/stock/boStockItem.h"

#include <algorithm>
#include <vector>

#include "business/items/boItem.h"
#include "business/stock/boStockItemLot.h"
#include "business/stock/boStockItemValue.h"
#include "data/core/daCommon.h"
#include "data/stock/StockDraws.h"
#include "data/stock/StockLines.h"
#include "data/stock/daStockItem.h"

namespace veltrano {

namespace {

constexpr std::string_view kAdd = "Business Object: boStockItem. Method: ADD";
constexpr std::string_view kEdit = "Business Object: boStockItem. Method: Edit";
constexpr std::string_view kDelete = "Business Object: boStockItem. Method: Delete";

}  // namespace

const std::shared_ptr<boItem>& boStockItem::itemcode() { return HeldObject(item_); }
const std::shared_ptr<boStockItemLots>& boStockItem::StockItemLots() { return HeldObject(lots_); }
const std::shared_ptr<boStockItemValues>& boStockItem::StockItemValues() { return HeldObject(values_); }

void boStockItem::WriteRow(bool adding) {
    daStockItem row;
    row.Initial(Holder());
    row.StockItemId = StockItemID;
    row.StockID = StockId;
    row.ItemCode = itemcode()->itemcode;
    row.Narration = Narration;
    row.Quantity = Quantity;
    if (adding) {
        row.InsertRecords();
    } else {
        row.UpdateRecords();
    }
}

void boStockItem::AddLot(boStockItemLot& lot, std::int32_t& NewLotKeyId) {
    // The lot's quantity is checked before it takes a number, so a refused
    // lot leaves the counter where it was.
    LotQuantityOf(lot.Quantity);
    lot.StockLotId = NextChildId(StockId, "02", NewLotKeyId, "lots");
    lot.StockItemId = StockItemID;
    lot.Initial(Holder());
    RequireChild(lot.Add());
}

void boStockItem::Recheck() {
    const std::vector<std::string> lines{StockItemID};
    RecheckStockDraws(*Holder()->Connection(), lines);
}

bool boStockItem::Add(std::int32_t& NewLotKeyId, std::int32_t& NewMfgDocKeyId) {
    (void)NewMfgDocKeyId;
    return Guarded(kAdd, [&] {
        WriteRow(true);
        for (const auto& value : *StockItemValues()) {
            value->StockItemID = StockItemID;
            value->InvItemID = StockItemID;
            value->Quantity = Quantity;
            value->Initial(Holder());
            RequireChild(value->Add());
        }
        if (lots_) {
            for (const auto& lot : *lots_) AddLot(*lot, NewLotKeyId);
        }
        Recheck();
    });
}

bool boStockItem::Edit(std::int32_t& NewLotKeyId, std::int32_t& NewMfgDocKeyId) {
    (void)NewMfgDocKeyId;
    return Guarded(kEdit, [&] {
        WriteRow(false);
        if (lots_) {
            NewLotKeyId = std::max(NewLotKeyId, LargestChildSerial(*Holder(), StockId, "02"));
            for (const auto& lot : *lots_) {
                switch (lot->AEDStatus) {
                case aedAdd: AddLot(*lot, NewLotKeyId); break;
                case aedEdit:
                    lot->Initial(Holder());
                    RequireChild(lot->Edit());
                    break;
                case aedDelete:
                    lot->Initial(Holder());
                    RequireChild(lot->Delete());
                    break;
                default: break;
                }
            }
        }
        Recheck();
    });
}

bool boStockItem::Delete() {
    return Guarded(kDelete, [&] {
        RemoveStockLine(*Holder(), StockItemID);
        Recheck();
    });
}

}  // namespace veltrano
