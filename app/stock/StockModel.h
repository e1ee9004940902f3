// The members below the header of a stock document: the lines and what hangs
// on each - the lots received on it, its manufacturer's (excise) documents
// with their lots, the receipt lines a despatched line draws on with the lots
// and documents it draws, and its purchase- and sales-order links. Each
// writes its own rows through the data-access column tables inside the
// header's save (StockDb), and loads from one query text on both engines.
//
// Ids of children and the removal of a line by key come from
// data/stock/StockLines.h, shared with the business objects. Deleting one
// flagged child removes its own row and the rows under it.
// Read next: clsStock.h (the header and the save), StockCollection.h.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/stock/StockCollection.h"
#include "common/ExciseDuty.h"
#include "common/Numbers.h"
#include "data/stock/StockLines.h"
#include "platform/db/Value.h"

namespace veltrano {

class Connection;
class daCommon;

// What a save or a load works on: the company holder the column tables write
// through and its connection (gCompanyDb).
struct StockDb {
    std::shared_ptr<daCommon> holder;
    Connection& db;
};

// ---- lots received on a line ------------------------------------------------

class clsStockItemLot {
public:
    std::int32_t AEDStatus = kUnchanged;
    double Quantity = 0;
    std::string LotNo;
    std::string StockItemID;
    std::string StockLotID;

    bool Add(const StockDb& s);
    bool Edit(const StockDb& s);
    bool Delete(const StockDb& s);
};

class clsStockItemLots : public StockCollection<clsStockItemLot> {
public:
    // The quantities of the members not flagged 3.
    double TotalQuantity() const;
    void ReadAll(const StockDb& s, std::string_view StockItemID);
};

// ---- manufacturer's documents of a received line ------------------------------

class clsStockItemMfgDocLot {
public:
    std::int32_t AEDStatus = kUnchanged;
    std::string StockLotNo;  // display only
    double Quantity = 0;
    std::string StockLotID;
    std::string StockMfgDocId;

    bool Add(const StockDb& s);
    bool Edit(const StockDb& s);
    bool Delete(const StockDb& s);
};

class clsStockItemMfgDocLots : public StockCollection<clsStockItemMfgDocLot> {
public:
    void ReadAll(const StockDb& s, std::string_view StockMfgDocId);
};

class clsStockItemMfgDoc {
public:
    clsStockItemMfgDoc() = default;
    // Copies carry their own copy of the lots.
    clsStockItemMfgDoc(const clsStockItemMfgDoc& other);
    clsStockItemMfgDoc& operator=(const clsStockItemMfgDoc& other);

    double SHECRoundOff = 0;
    double SHEduCessPercent = 0;
    double AddlDuty1UnitVal = 0;
    double AddlDuty1Percent = 0;
    double ECRoundOff = 0;
    double EDRoundOff = 0;
    double ExDutyEduCessPercent = 0;
    double SuppQty = 0;
    double SuppQtyBF = 0;
    std::int32_t AEDStatus = kUnchanged;
    std::string MfgrName;  // display only
    std::string SuppRG23DNo;
    double ExDutyPercent = 0;
    double UnitAssVal = 0;
    double MfgrExInvQty = 0;
    std::string MfgrExInvDate;
    std::string MfgrExInvNo;
    std::string MfgrCode;
    std::string RG23DNo;
    std::string StockItemID;
    std::string StockMfgDocId;
    double PFCharges = 0;

    double GrossAssVal() const;
    // Its four duties with their round-offs, each rounded once to the paisa
    // (common/ExciseDuty.h); the three below without the round-offs.
    veltrano::ExciseDuty Duties() const;
    double ExDuty() const;
    double ExDutyEduCess() const;
    double SHEduCess() const;

    veltrano::clsStockItemMfgDocLots& clsStockItemMfgDocLots();
    bool HasLots() const { return lots_ && lots_->Count() > 0; }
    void DropLots() { lots_.reset(); }

    // Writes the document and a line lot for each of its lots, numbered from
    // NewLotKeyId. Round-offs are stored at three decimals, PFCharges and
    // SHEduCessPercent at two.
    bool Add(const StockDb& s, std::int32_t& NewLotKeyId);
    bool Edit(const StockDb& s, std::int32_t& NewLotKeyId);
    // The document's row and every lot row under it.
    bool Delete(const StockDb& s);

private:
    void AddLineLot(const StockDb& s, clsStockItemMfgDocLot& lot, std::int32_t& NewLotKeyId);
    std::unique_ptr<veltrano::clsStockItemMfgDocLots> lots_;
};

class clsStockItemMfgDocs : public StockCollection<clsStockItemMfgDoc> {
public:
    double TotalSuppQty() const;
    double TotalGAV() const;
    double TotalExDuty() const;
    double TotalEduCess() const;
    double TotalAddlDuty1UnitVal() const;
    double TotalSHEduCessDuty() const;
    void ReadAll(const StockDb& s, std::string_view StockItemID);
};

// ---- what a despatched line draws ---------------------------------------------

class clsStockOutItemMfgDoc;

class clsStockOutItemLot {
public:
    std::string LotNo;  // display only
    std::string StockItemInId;
    double QtyBeforeAdjustment = 0;
    std::int32_t AEDStatus = kUnchanged;
    double Quantity = 0;
    std::string StockLotID;
    std::string StockItemOutId;

    bool Add(const StockDb& s);
    bool Edit(const StockDb& s);
    bool Delete(const StockDb& s);
    // A new drawn document, in no collection, for the manufacturer's document
    // the lot counts under, with this draw's ids and quantities; nullptr when
    // no document lists the lot. The link works its drawn documents out
    // itself; this serves a caller that wants one lot's.
    std::unique_ptr<clsStockOutItemMfgDoc> GetOutMfgDoc(const StockDb& s) const;
};

class clsStockOutItemLots : public StockCollection<clsStockOutItemLot> {
public:
    double TotalQuantity() const;
    void ReadAll(const StockDb& s, std::string_view StockItemOutId, std::string_view StockItemInId);
};

class clsStockOutItemMfgDoc {
public:
    std::string StockItemInId;
    double QtyBeforeAdjustment = 0;
    std::int32_t AEDStatus = kUnchanged;
    double Quantity = 0;
    std::string StockMfgDocId;
    std::string StockItemOutId;

    bool Add(const StockDb& s);
    bool Edit(const StockDb& s);
    bool Delete(const StockDb& s);
    // "<invoice no>, <dd/MM/yyyy>, <maker's code>, <maker's name>", or
    // "Mfg Doc Details not found".
    std::string GetMfgDocDetails(const StockDb& s) const;
};

class clsStockOutItemMfgDocs : public StockCollection<clsStockOutItemMfgDoc> {
public:
    double TotalQuantity() const;
    void ReadAll(const StockDb& s, std::string_view StockItemOutId, std::string_view StockItemInId);
    // The first member whose id is exactly `StockMfgDocId`, or nullptr.
    clsStockOutItemMfgDoc* GetStockOutItemMfgDoc(std::string_view StockMfgDocId);
};

// The rows of new lines and of their draws a save adds, kept to be written
// together once every line is through: one statement a table instead of
// one a row. Only for rows nothing reads back before Write.
class StockRowsToAdd {
public:
    StockRowsToAdd();
    ~StockRowsToAdd();
    StockRowsToAdd(const StockRowsToAdd&) = delete;
    StockRowsToAdd& operator=(const StockRowsToAdd&) = delete;
    // The lines' rows, then the draws'; nothing is kept after.
    void Write(const StockDb& s);

private:
    friend class clsStockItem;
    friend class clsStockOut2In;
    struct Rows;
    std::unique_ptr<Rows> rows_;
};

class clsStockOut2In {
public:
    clsStockOut2In() = default;
    // Copies carry their own copies of the drawn lots and documents.
    clsStockOut2In(const clsStockOut2In& other);
    clsStockOut2In& operator=(const clsStockOut2In& other);

    double QtyBeforeAdjustment = 0;
    std::int32_t AEDStatus = kUnchanged;
    double Quantity = 0;
    std::string StockItemInId;
    std::string StockItemOutId;

    veltrano::clsStockOutItemLots& clsStockOutItemLots();
    veltrano::clsStockOutItemMfgDocs& clsStockOutItemMfgDocs();

    // The link's row (kept in `later` when given), then the lots and
    // documents it draws.
    bool Add(const StockDb& s, StockRowsToAdd* later = nullptr);
    bool Edit(const StockDb& s);
    // The link's row and every lot and document it draws, by key.
    bool Delete(const StockDb& s);
    // "<challan no>, <dd/MM/yyyy>, <supplier code>, <supplier name>", or
    // "Inward Details not found".
    std::string GetInwardDetails(const StockDb& s) const;

private:
    // Replaces the link's own drawn-document rows by the sums of its lots not
    // flagged 3, each under the document that holds the lot.
    void RebuildOutMfgDocs(const StockDb& s, int kind);
    std::unique_ptr<veltrano::clsStockOutItemLots> lots_;
    std::unique_ptr<veltrano::clsStockOutItemMfgDocs> docs_;
};

class clsStockOut2Ins : public StockCollection<clsStockOut2In> {
public:
    double TotalQuantity() const;
    void ReadAll(const StockDb& s, std::string_view StockItemOutId);
};

// ---- order links ----------------------------------------------------------------

class clsStockItemPOItem {
public:
    double QtyBeforeAdjustment = 0;
    std::string PONo;  // display only
    std::int32_t AEDStatus = kUnchanged;
    double Quantity = 0;
    std::string POItemId;
    std::string StockItemID;

    bool Add(const StockDb& s);
    bool Edit(const StockDb& s);
    bool Delete(const StockDb& s);
};

class clsStockItemSOItem {
public:
    double QtyBeforeAdjustment = 0;
    std::string SONo;  // display only
    std::int32_t AEDStatus = kUnchanged;
    double Quantity = 0;
    std::string SOItemId;
    std::string StockItemID;

    bool Add(const StockDb& s);
    bool Edit(const StockDb& s);
    bool Delete(const StockDb& s);
};

class clsStockItemPOItems : public StockCollection<clsStockItemPOItem> {
public:
    double TotalQuantity() const;
    void ReadAll(const StockDb& s, std::string_view StockItemID);
};

class clsStockItemSOItems : public StockCollection<clsStockItemSOItem> {
public:
    double TotalQuantity() const;
    void ReadAll(const StockDb& s, std::string_view StockItemID);
};

// ---- the line -------------------------------------------------------------------

class clsStockItem {
public:
    std::string ExciseTariffHeading;  // display only, as the five below
    std::string ExciseTariffID;
    std::string Tag;  // the screens' own slot
    std::string LotwiseStkMgmt;
    std::int32_t AEDStatus = kUnchanged;
    std::string UOM;
    std::string AddlSpecs;
    std::string BasicSpecs;
    std::string ItemName;
    double Quantity = 0;
    std::string Narration;
    std::string ItemCode;
    std::string StockID;
    std::string StockItemID;
    // The receipt line the clerk named for a return to its supplier to draw
    // first, before the register entries its bill would give; screen only,
    // never stored.
    std::string DrawFirstFrom;

    // Created empty on first use.
    veltrano::clsStockOut2Ins& clsStockOut2Ins();
    veltrano::clsStockItemPOItems& clsStockItemPOItems();
    veltrano::clsStockItemMfgDocs& clsStockItemMfgDocs();
    veltrano::clsStockItemLots& clsStockItemLots();
    veltrano::clsStockItemSOItems& clsStockItemSOItems();

    // The line's row, then its lots (or, for one manufacturer's document
    // without lots, the line's lots copied into that document), documents,
    // draws and order links, every member whatever its flag. With `later`
    // the line's own row and its draws' are kept there to be written with
    // the other lines'.
    bool Add(const StockDb& s, std::int32_t& NewLotKeyId, std::int32_t& NewMfgDocKeyId,
             StockRowsToAdd* later = nullptr);
    // The line's row, then each child by its flag.
    bool Edit(const StockDb& s, std::int32_t& NewLotKeyId, std::int32_t& NewMfgDocKeyId);
    // Every row hanging on the line, loaded or not, then the line's row.
    bool Delete(const StockDb& s);
    // Takes back the lots a failed Add copied into its document.
    void UndoLotCopy();

    // The receipt lines this line draws on.
    template <typename Visit>
    void ForEachDrawnLine(Visit&& visit) const {
        if (out2ins_)
            for (const auto& link : *out2ins_) visit(link.StockItemInId);
    }

private:
    std::unique_ptr<veltrano::clsStockOut2Ins> out2ins_;
    std::unique_ptr<veltrano::clsStockItemPOItems> poItems_;
    std::unique_ptr<veltrano::clsStockItemMfgDocs> mfgDocs_;
    std::unique_ptr<veltrano::clsStockItemLots> lots_;
    std::unique_ptr<veltrano::clsStockItemSOItems> soItems_;
    clsStockItemMfgDoc* lotsCopiedTo_ = nullptr;
};

// A line's order set-offs (sales or purchase) made to set off what the line
// holds as it is saved, not what the order had left when it was drawn on: a
// quantity lowered since leaves the rest of the order pending, one raised
// sets off more (the save's recheck refuses past the order). Several
// set-offs keep theirs in order while the line covers them; the last takes
// what is left. Whether a stored set-off changed.
template <typename Links>
bool SetOffLineQuantity(Links& links, double quantity) {
    bool changed = false;
    std::vector<std::remove_reference_t<decltype(*links.begin())>*> live;
    for (auto& link : links)
        if (link.AEDStatus != kToDelete) live.push_back(&link);
    double left = quantity;
    for (std::size_t i = 0; i < live.size(); ++i) {
        auto& link = *live[i];
        const double share = i + 1 == live.size() ? left : std::min(link.Quantity, left);
        left -= share;
        if (link.AEDStatus == kToAdd) {
            link.Quantity = share;
        } else if (share <= kQuantityTolerance) {
            link.AEDStatus = kToDelete;
            changed = true;
        } else if (std::fabs(share - link.Quantity) > kQuantityTolerance) {
            link.Quantity = share;
            link.AEDStatus = kToEdit;
            changed = true;
        }
    }
    return changed;
}

class clsStockItems : public StockCollection<clsStockItem> {
public:
    // The document's lines in id order with their item's display values and
    // all their children; lines whose item or class is gone are left out.
    // Records the highest line, lot and document serials of the document.
    void ReadAll(const StockDb& s, std::string_view StockID);
    std::int32_t MaxMfgDocSerial() const { return maxMfgDoc_; }
    std::int32_t MaxLotSerial() const { return maxLot_; }
    std::int32_t MaxLineSerial() const { return maxLine_; }

private:
    std::int32_t maxMfgDoc_ = 0, maxLot_ = 0, maxLine_ = 0;
};

}  // namespace veltrano
