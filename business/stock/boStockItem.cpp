/*
 * Saves, rewrites and removes one stock line together with the children that hang on it. Each
 * public method runs its steps inside Guarded and passes each child's result through RequireChild,
 * so the first child that fails ends the work. The line's row is written before its children,
 * which carry its id, and the over-draw check comes last because it has to see the finished state.
 * The two counters travel by reference through AddLot and the documents' own saves, and come back
 * advanced for the next line.
 */
#include "business/stock/boStockItem.h"

#include <algorithm>
#include <vector>

#include "business/items/boItem.h"
#include "business/lots/boStockItemMfgDocLot.h"
#include "business/lots/boStockItemMfgDocs.h"
#include "business/lots/boStockOut2In.h"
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

// Reading through one of these getters creates an empty object where none is held. The save code
// therefore tests the raw members lots_, docs_ and links_ where a missing list must simply be
// skipped.
const std::shared_ptr<boItem>& boStockItem::itemcode() { return HeldObject(item_); }
const std::shared_ptr<boStockItemLots>& boStockItem::StockItemLots() { return HeldObject(lots_); }
const std::shared_ptr<boStockItemValues>& boStockItem::StockItemValues() { return HeldObject(values_); }
const std::shared_ptr<boStockItemMfgDocs>& boStockItem::StockItemMfgDocs() { return HeldObject(docs_); }
const std::shared_ptr<boStockOut2Ins>& boStockItem::StockOut2Ins() { return HeldObject(links_); }

// Insert and update fill the same columns, so a new column is added here once. The item is read
// through its getter, so a line with no item set writes a blank item's code instead of following a
// null pointer.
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
    // The mark "02" keeps lot ids apart from the "03" ids of the manufacturer's documents under
    // the same StockId. Edit passes the same marks to LargestChildSerial, so a mark changed in one
    // place must change in the other.
    lot.StockLotID = NextChildId(StockId, "02", NewLotKeyId, "lots");
    lot.StockItemID = StockItemID;
    lot.Initial(Holder());
    RequireChild(lot.Add());
}

// The check runs on the holder's own connection, the one this line's work belongs to, and covers
// this single line.
void boStockItem::Recheck() {
    const std::vector<std::string> lines{StockItemID};
    RecheckStockDraws(*Holder()->Connection(), lines);
}

bool boStockItem::Add(std::int32_t& NewLotKeyId, std::int32_t& NewMfgDocKeyId) {
    // Stays null unless the line's lots are handed to its single document. It is declared outside
    // the guarded block because it is needed after a failure.
    std::shared_ptr<boStockItemMfgDoc> lone;
    const bool saved = Guarded(kAdd, [&] {
        WriteRow(true);
        // Ids and quantity set by the caller on these rows are overwritten with the line's, so
        // only the rates and the tax head have to be filled beforehand.
        for (const auto& value : *StockItemValues()) {
            value->StockItemID = StockItemID;
            value->InvItemID = StockItemID;
            value->Quantity = Quantity;
            value->Initial(Holder());
            RequireChild(value->Add());
        }
        // Without documents the lots go directly under the line. With one document that has no
        // lots, they move to it: lots A of 6 and B of 4 become two lots of that document and are
        // not also written through AddLot. With several documents, or one that has lots, the lots
        // written are those the documents hold.
        const std::int32_t documents = docs_ ? docs_->Count() : 0;
        if (documents == 0 && lots_) {
            for (const auto& lot : *lots_) AddLot(*lot, NewLotKeyId);
        } else if (documents == 1 && lots_ && !docs_->NewEnum().front()->HasLots()) {
            // A line that came in under one document: its lots are that
            // document's lots, written (and numbered) by the document.
            lone = docs_->NewEnum().front();
            auto& docLots = *lone->StockItemMfgDocLots();
            docLots.Initial(Holder());
            for (const auto& lot : *lots_) {
                auto docLot = std::make_shared<boStockItemMfgDocLot>();
                docLot->StockLotNo = lot->LotNo;
                // The text becomes a number here, so an unreadable quantity stops the save before
                // any document is written.
                docLot->Quantity = LotQuantityOf(lot->Quantity);
                docLots.Add(docLot, lot->LotNo);
            }
        }
        // This loop has to follow the hand-over above, because each document writes the lots it
        // holds at that moment. It takes their numbers from the same lot counter as the line's.
        if (docs_) {
            for (const auto& doc : *docs_) {
                doc->StockItemID = StockItemID;
                doc->StockMfgDocId = NextChildId(StockId, "03", NewMfgDocKeyId, "manufacturer's documents");
                doc->Initial(Holder());
                RequireChild(doc->Add(NewLotKeyId));
            }
        }
        if (links_) {
            for (const auto& link : *links_) {
                link->StockItemOutId = StockItemID;
                link->Initial(Holder());
                RequireChild(link->Add());
            }
        }
        Recheck();
    });
    // Were the copies left in place, HasLots() would be true on a retry, and changes made to the
    // line's lots in between would be passed over.
    if (!saved && lone) lone->StockItemMfgDocLots()->Clear();
    return saved;
}

// Valuation rows are not written here; a changed quantity or rate reaches them through their own
// Edit.
bool boStockItem::Edit(std::int32_t& NewLotKeyId, std::int32_t& NewMfgDocKeyId) {
    return Guarded(kEdit, [&] {
        WriteRow(false);
        if (lots_) {
            // The larger value wins. With 7 as the highest stored serial, a counter of 0 is raised
            // to 7 and new lots are numbered past it, while a counter that an earlier line brought
            // to 9 stays at 9.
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
                // An unchanged lot, flagged aedRead, causes no write.
                default: break;
                }
            }
        }
        if (docs_) {
            NewMfgDocKeyId = std::max(NewMfgDocKeyId, LargestChildSerial(*Holder(), StockId, "03"));
            // The lot counter is raised here too, since lots_ may be null while a document brings
            // new lots. If the block above already ran, the counter is at least this high and
            // nothing changes.
            NewLotKeyId = std::max(NewLotKeyId, LargestChildSerial(*Holder(), StockId, "02"));
            for (const auto& doc : *docs_) {
                doc->Initial(Holder());
                switch (doc->AEDStatus) {
                case aedAdd:
                    doc->StockItemID = StockItemID;
                    doc->StockMfgDocId = NextChildId(StockId, "03", NewMfgDocKeyId, "manufacturer's documents");
                    RequireChild(doc->Add(NewLotKeyId));
                    break;
                case aedEdit: RequireChild(doc->Edit(NewLotKeyId)); break;
                case aedDelete: RequireChild(doc->Delete()); break;
                default: break;
                }
            }
        }
        if (links_) {
            for (const auto& link : *links_) {
                link->StockItemOutId = StockItemID;
                link->Initial(Holder());
                if (link->AEDStatus == aedAdd) RequireChild(link->Add());
                if (link->AEDStatus == aedEdit) RequireChild(link->Edit());
                if (link->AEDStatus == aedDelete) RequireChild(link->Delete());
            }
        }
        Recheck();
    });
}

// Works from StockItemID alone: the lists held in memory are not consulted, so the line need not
// be read with its children first.
bool boStockItem::Delete() {
    return Guarded(kDelete, [&] {
        RemoveStockLine(*Holder(), StockItemID);
        Recheck();
    });
}

}  // namespace veltrano
