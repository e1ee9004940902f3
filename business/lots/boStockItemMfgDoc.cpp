/*
 * Saves a manufacturer's document together with the lots it covers. Add, Edit and Delete each hand
 * their holder to the row and to the lots they write, handle the lots first and the document row
 * last, and run inside Guarded, so a lot that fails keeps the document row from being written. A
 * new lot takes two rows, the stock lot and then the document's share of it, with its id drawn
 * from a counter the caller passes by reference.
 */
#include "business/lots/boStockItemMfgDoc.h"

#include "business/lots/boStockItemMfgDocLot.h"
#include "business/parties/boParty.h"
#include "business/stock/boStockItemLot.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/lots/daStockItemMfgDoc.h"
#include "data/stock/StockLines.h"

namespace veltrano {

const std::shared_ptr<boParty>& boStockItemMfgDoc::MfgrCode() { return HeldObject(maker_); }
const std::shared_ptr<boStockItemMfgDocLots>& boStockItemMfgDoc::StockItemMfgDocLots() { return HeldObject(lots_); }
bool boStockItemMfgDoc::HasLots() const { return lots_ && lots_->Count() > 0; }

void boStockItemMfgDoc::Fill(daStockItemMfgDoc& row, bool adding) {
    row.StockMfgDocId = StockMfgDocId;
    row.StockItemId = StockItemID;
    row.RG23DNo = RG23DNo;
    // The accessor supplies an empty party when no maker was set, so the code is then stored
    // blank.
    row.MfgrCode = MfgrCode()->PartyCode;
    row.MfgrExInvNo = MfgrExInvNo;
    row.MfgrExInvDate = MfgrExInvDate;
    row.MfgrExInvQty = MfgrExInvQty;
    row.UnitAssVal = UnitAssVal;
    row.ExDutyPercent = ExDutyPercent;
    // A half goes away from zero at the third decimal: 0.0625 is stored as 0.063 and -0.0625 as
    // -0.063.
    row.ExDutyAmt = RoundHalfAway(EDRoundOff, 3);
    row.ExDutyEduCess = ExDutyEduCess;
    row.ExDutyEduCessAmt = RoundHalfAway(ECRoundOff, 3);
    row.SuppQty = SuppQty;
    row.SuppRG23DNo = adding ? SuppRG23DNo + " " : SuppRG23DNo;
    // Only the row changes, not the object: on Add with SuppQty 40 and SuppQtyBF 0 the row gets 40
    // while the field stays 0.
    row.SuppQtyBF = adding && SuppQtyBF == 0 ? SuppQty : SuppQtyBF;
    row.AddlDuty1UnitVal = AddlDuty1UnitVal;
    row.AddlDuty1Percent = AddlDuty1Percent;
    row.PFCharges = PFCharges;
    row.SHEduCessPercent = SHEduCessPercent;
    row.SHEduCessAmt = SHEduCessAmt;
}

void boStockItemMfgDoc::AddLot(boStockItemMfgDocLot& docLot, std::int32_t& NewLotKeyId) {
    boStockItemLot lot;
    lot.Initial(Holder());
    lot.StockItemID = StockItemID;
    // The text before the first dash is the stock document's id, from which the lot id is built: a
    // line id of 15-3 gives 15. Without a dash there is no such id, and the error ends the whole
    // save.
    const auto cut = StockItemID.find('-');
    if (cut == std::string::npos) {
        throw Error(kErrInvalidArgument, kBusinessSource,
                    "Invalid procedure call or argument: the line id " + StockItemID + " holds no stock document id.");
    }
    // The counter is the caller's own variable, so the next lot, even of another document,
    // continues from it.
    lot.StockLotID = NextChildId(StockItemID.substr(0, cut), "02", NewLotKeyId, "lots");
    lot.Quantity = NumberText(docLot.Quantity);
    lot.LotNo = docLot.StockLotNo;
    RequireChild(lot.Add());
    // The stock lot must exist first, because its new id goes into the document's lot here. Any
    // ids the caller had put in docLot are overwritten.
    docLot.Initial(Holder());
    docLot.StockMfgDocId = StockMfgDocId;
    docLot.StockLotID = lot.StockLotID;
    RequireChild(docLot.Add());
}

bool boStockItemMfgDoc::Add(std::int32_t& NewLotKeyId) {
    return Guarded("Business Object: boStockItemMfgDoc. Method: ADD", [&] {
        daStockItemMfgDoc row;
        row.Initial(Holder());
        Fill(row, true);
        if (lots_) {
            // AEDStatus is not looked at on Add: every lot held is written as new.
            for (const auto& lot : *lots_) AddLot(*lot, NewLotKeyId);
        }
        row.InsertRecords();
    });
}

bool boStockItemMfgDoc::Add() {
    std::int32_t fromStart = 0;
    return Add(fromStart);
}

bool boStockItemMfgDoc::Edit() {
    std::int32_t fromStart = 0;
    return Edit(fromStart);
}

bool boStockItemMfgDoc::Edit(std::int32_t& NewLotKeyId) {
    return Guarded("Business Object: boStockItemMfgDoc. Method: Edit", [&] {
        daStockItemMfgDoc row;
        row.Initial(Holder());
        Fill(row, false);
        for (const auto& lot : *StockItemMfgDocLots()) {
            // A lot whose status is none of these three, such as one merely read, is left alone.
            // Edited and deleted lots are addressed by the ids they already carry; unlike AddLot,
            // nothing here fills them in.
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
        row.UpdateRecords();
    });
}

bool boStockItemMfgDoc::Delete() {
    return Guarded("Business Object: boStockItemMfgDoc. Method: Delete", [&] {
        daStockItemMfgDoc row;
        row.Initial(Holder());
        row.StockMfgDocId = StockMfgDocId;
        // Only lots held in memory are deleted, so the caller loads the list beforehand if the
        // stored ones are to go too.
        if (lots_) {
            for (const auto& lot : *lots_) {
                lot->Initial(Holder());
                RequireChild(lot->Delete());
            }
        }
        row.DeleteRecords();
    });
}

}  // namespace veltrano
