// The rules of the lot dialog (frmLot), without any window: one grid over a
// stock line's members in the caller's stock model, in five modes chosen by
// StockItemOrMfgrItem -
//   1  the lots of a received line (xclsStockItemLots),
//   2  the lots of one manufacturer's document (xclsStockItemMfgDocLots),
//   3  the received lots an issued line draws on (xclsStockItem's links),
//   4  a received line's purchase-order set-offs (xclsStockItemPOItems),
//   6  a despatched line's sales-order set-offs (xclsStockItemSOItems).
// The caller sets the public variables and txtTotal, calls Load, lets the
// user work through the event entry points, and ends with Close (true: the
// dialog may unload) or CloseBox (the window's close box). Changed() then
// tells whether the caller's objects differ from what they were at Load:
// callers mark their line 2 when it says so, since the save writes the
// members of a line only when the line itself is flagged.
//
// Nothing is written to the database here; modes 3, 4 and 6 read what is
// still open at Load. The new-row counter of modes 1 and 2 lasts for the
// whole run (RunCounter), so provisional keys never repeat.
//
// Close of modes 3, 4 and 6 applies its result whole or not at all; the
// close box of modes 1 and 2 keeps deletion marks and removals and drops
// the lots without a number (in mode 2 only those never stored).
// Read next: MfgDocRules.h (the manufacturer's document dialog), frmLot.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/stock/StockModel.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class Connection;
class Recordset;

// Columns of each mode's grid.
namespace lotcol {
// Modes 1 and 2.
inline constexpr int kKey = 1, kLotNo = 2, kQuantity = 3;
// Mode 3.
inline constexpr int kInLine = 1, kLotId = 2, kIssueLotNo = 3, kLotQty = 4, kBalance = 5, kQty = 6, kSalesTax = 7,
                     kDocNo = 8, kDocDate = 9, kParty = 10;
// Modes 4 and 6.
inline constexpr int kOrderLine = 1, kOrderNo = 2, kOrderBalance = 3, kOrderQty = 4;
}  // namespace lotcol

enum LotDialogMode : std::int32_t {
    kLinesLots = 1,
    kMfgDocLots = 2,
    kIssueLots = 3,
    kPOSetoff = 4,
    kSOSetoff = 6,
};

class LotRules {
public:
    // `db` is the company database (modes 3, 4 and 6 read it at Load).
    explicit LotRules(Connection* db, std::int32_t& newRowCounter = RunCounter());
    ~LotRules();
    LotRules(const LotRules&) = delete;
    LotRules& operator=(const LotRules&) = delete;

    // The new-row counter that one program run shares.
    static std::int32_t& RunCounter();

    // ---- what the caller sets before Load (kept between openings) ----
    std::int32_t StockItemOrMfgrItem = 0;
    // The calling screen's mode: 0 inquiry, 1 new, 2 modify, 3 delete.
    std::int32_t LocalMode = 0;
    clsStockItemLots* xclsStockItemLots = nullptr;
    clsStockItemMfgDocLots* xclsStockItemMfgDocLots = nullptr;
    clsStockItem* xclsStockItem = nullptr;
    clsStockItemPOItems* xclsStockItemPOItems = nullptr;
    clsStockItemSOItems* xclsStockItemSOItems = nullptr;
    std::string ItemCode;
    std::string Consignor;
    std::string Consignee;
    std::string Accountcode;
    std::string OutDocDate;  // "dd/MM/yyyy"
    std::int32_t mStockDomain = 1;
    // The quantity to break up ("0.00"), and the sum of the grid ("0.00").
    std::string txtTotal;
    std::string txtAdjust;

    GridModel& Grid() { return *ssLot_; }
    // "Lot", "PO Setoff" or "SO Setoff".
    std::string Caption() const;
    // Add-row and delete-row work in modes 1 and 2 only.
    bool RowButtonsEnabled() const;

    // Builds the grid afresh for the mode and fills it; notes the caller's
    // objects as they are, for Changed and for the close box.
    void Load();
    // Close: the mode's checks and write-back; true when the dialog may go.
    bool Close();
    // The window's close box.
    void CloseBox();
    // Whether the caller's objects differ from what they were at Load.
    bool Changed() const;

    // ---- event entry points (by mode) ----
    void AddRow();
    void DeleteRow();
    void CellChanged(int col, int row);
    void DoubleClick(int col, int row);

    // ---- modes 1 and 2 ----
    void SetupLotGrid();
    void LoadItemLots();
    void LoadMfgDocLots();
    void AddItemLotRow();
    void AddMfgDocLotRow();
    void DeleteItemLotRow();
    void DeleteMfgDocLotRow();
    void ItemLotCellChanged(int col, int row);
    void MfgDocLotCellChanged(int col, int row);
    bool CloseItemLots();
    bool CloseMfgDocLots();
    void DropBlankItemLots();

    // ---- shared ----
    // Sums column `col` over the rows before the last into txtAdjust.
    void RecalcAdjusted(int col);
    // The over-balance check of the mode (3, 4 or 6); false for others.
    bool AdjustedWithinBalance();
    bool CheckIssueWithinBalance();
    bool CheckPOWithinBalance();
    bool CheckSOWithinBalance();
    // Mode 3: the row's "Bal. Qty" into its "Qty.", with notification, so
    // that "Adjusted" follows.
    void FillAdjustedFromBalance(int row);

    // ---- mode 3 ----
    void SetUpIssueLotGrid();
    void FillIssueLots();
    bool CloseIssueLots();
    // Whether the grid draws anything on any lot.
    bool HoldsAnyLot() const;
    // The rows' "Qty." filled from the first row on, each up to its
    // balance, until the line's quantity is drawn or the lots run out.
    void DrawOldestFirst();
    // Without the window: Load (which draws the oldest lots first) and,
    // when the lots cover the quantity, Close; true when the line's draws
    // were written. Lots that cannot cover it leave the line as it was.
    bool DrawOldestFirstAndClose();

    // ---- modes 4 and 6 ----
    void SetUpPOSetoffGrid();
    void SetUpSOSetoffGrid();
    void FillPOSetoff();
    void FillSOSetoff();
    bool ClosePOSetoff();
    bool CloseSOSetoff();

private:
    int LastRow() const;
    double Number(int col, int row) const;
    bool WithinBalance(int balanceCol, int adjustedCol);
    bool TotalsMatch(const char* message);
    void NewLotRow(int row);
    void SetUpSetoffGrid(const char* idHeading, const char* noHeading);
    void MarkTotalRow(int balanceCol, char balanceLetter);
    std::string Fingerprint() const;
    template <typename Links>
    void FillSetoff(Links& links, Recordset rs);
    template <typename Links>
    bool CloseSetoff(Links& links, const char* message, bool dropUnkeyed);

    Connection* db_;
    std::int32_t& counter_;
    std::unique_ptr<GridModel> ssLot_;
    std::string atLoad_;
    bool quiet_ = false;
    // The collection of mode 2 as it was at Load, for the close box.
};

}  // namespace veltrano
