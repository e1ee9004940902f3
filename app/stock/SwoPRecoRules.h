// The rules of the sales-without-purchase square-off (frmSwoPReco), without
// any window: the despatch lines saved with nothing to draw on, the open
// receipt lines (or lots, for an item managed lot-wise) of the chosen line's
// item, the quantities the clerk takes from each, and Update, which writes
// the line's draws.
//
// Update runs in one transaction and checks, inside it, what the lists were
// filled from: a line squared off meanwhile (by another workstation) or a
// receipt, lot or manufacturer's document that would end over-drawn refuses
// the whole square-off, so one balance is never spent twice. On any failure
// nothing is written, the message shows the error's description and number,
// and the lists are filled again from what is stored.
// Read next: frmSwoPReco.h, data/stock/StockDraws.h (the over-draw check).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace veltrano {

class Connection;
class daCommon;
class ZRGBL;

// The despatch line was squared off after the list was filled.
inline constexpr long kErrAlreadySquaredOff = 3206;

struct PendingDespatch {
    std::string stockItemId, docNo, docDate, itemCode;
    double quantity = 0;
    std::string consigneeName, consignorName;
};

struct OpenReceipt {
    std::string stockItemId, stockLotId, docNo, docDate, itemCode, lotNo;
    double balance = 0;  // the "Qty" column: what is still open
    double adjQty = 0;
    bool selected = false;
    std::string consigneeName, consignorName;
};

class SwoPRecoRules {
public:
    explicit SwoPRecoRules(const ZRGBL& g);

    // Headings of the despatch list, 1 to 7; the sort column's ends in " *".
    static constexpr int kDespatchColumns = 7;
    std::string DespatchHeading(int column) const;
    int SortColumn() const { return sortColumn_; }

    // Fill Sales: the pending lines in the sort order; nothing chosen.
    void FillPendingDispatches();
    // A double-click on the heading of `column` (1 to 7): sort by it and
    // refill. Other columns do nothing.
    void SortBy(int column);

    // The despatch row `index` (0-based) became active: Qty Required is its
    // quantity and the open receipts of its item are listed. -1 chooses none.
    void ChooseLine(int index);
    int ChosenLine() const { return chosen_; }
    bool LotWise() const { return lotWise_; }

    // Cell edits of the receipts list (0-based rows).
    void SetAdjQty(int row, double value);
    void SetSelected(int row, bool selected);

    double QtyRequired() const { return qtyRequired_; }
    double QtyAdjusted() const { return qtyAdjusted_; }
    // The totals as the boxes show them: "0.00", or "0" after a fill.
    std::string QtyRequiredText() const;
    std::string QtyAdjustedText() const;

    // Writes the chosen line's draws; true when written. Unequal totals warn
    // and keep the screen; a refusal or failure writes nothing and refills.
    bool Update();

    const std::vector<PendingDespatch>& Despatches() const { return despatches_; }
    const std::vector<OpenReceipt>& Receipts() const { return receipts_; }

private:
    void FillOpenReceipts(const std::string& itemCode);
    void SumAdjustedQty();
    void WriteSquareOff(const std::string& line);
    void SpreadOverDocuments(const std::string& line, const std::string& receiptLine, double quantity);

    Connection& db_;
    std::shared_ptr<daCommon> holder_;
    int sortColumn_ = 3;
    int chosen_ = -1;
    bool lotWise_ = false;
    bool filledState_ = false;  // totals show "0" right after a fill
    double qtyRequired_ = 0;
    double qtyAdjusted_ = 0;
    std::vector<PendingDespatch> despatches_;
    std::vector<OpenReceipt> receipts_;
};

}  // namespace veltrano
