// The rules of the manufacturer's document dialog (frmMfgDoc), without any
// window: one grid row per manufacturer's (excise) document of a received
// line, with the computed gross value, duty and cesses, the totals, the
// manufacturer check, the lot type of each document and the checks and
// write-back of Close.
//
// The caller sets xclsStockItemMfgDocs, LocalMode, AllowLotEntry and the
// header texts, calls Load, lets the user work through the event entry
// points (the grid's own change events are installed here) and ends with
// Close (true: the dialog may go) or CloseBox (the close box or Esc, which
// puts the collection back as it was at Load: otherwise the save would
// insert the empty documents and lots made meanwhile). Changed() tells
// whether the collection differs from what it was at Load.
//
// The manufacturer is checked against PartyMaster with the code bound and
// the party types "MF" and "IM"; a lookup result placed by
// PlaceManufacturer goes through the same change handling, so it marks a
// stored document 2 as typing does. The row-key counter lasts for the run.
// Read next: LotRules.h (the lot breakup a "Many" row opens), frmMfgDoc.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/stock/StockModel.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

class Connection;

namespace mfgcol {
inline constexpr int kKey = 1, kSuppRG23DNo = 2, kMfgrCode = 3, kMfgrName = 4, kMfgrDocNo = 5, kMfgrDocDate = 6,
                     kMfgrQty = 7, kSuppQty = 8, kUnitAV = 9, kGrossAV = 10, kPFCharges = 11, kDutyPercent = 12,
                     kExciseDuty = 13, kEDRoundOff = 14, kEduCessPercent = 15, kEduCess = 16, kECRoundOff = 17,
                     kSHECessPercent = 18, kSHECess = 19, kSHECRoundOff = 20, kADPercent = 21, kADUnitVal = 22,
                     kLotType = 23, kLotNo = 24;
inline constexpr int kColumns = 24;
}  // namespace mfgcol

class MfgDocRules {
public:
    explicit MfgDocRules(Connection* db, std::int32_t& rowKeyCounter = RunCounter());
    ~MfgDocRules();
    MfgDocRules(const MfgDocRules&) = delete;
    MfgDocRules& operator=(const MfgDocRules&) = delete;

    static std::int32_t& RunCounter();

    // ---- what the caller sets ----
    clsStockItemMfgDocs* xclsStockItemMfgDocs = nullptr;
    std::int32_t LocalMode = 0;
    bool AllowLotEntry = false;
    std::string txtItemDescription;
    std::string txtUAV;
    std::string txtDutyPercent;
    std::string txtEduCess;
    std::string txtSHEduCess;
    std::string TxtTotal;  // the line's quantity, "0.00"
    // ---- what the dialog shows ----
    std::string txtAdjust;
    std::string txtTotalGAV;
    std::string txtTotalDuty;
    std::string txtTotalEduCess;
    std::string txtTotalSHEduCess;
    std::string txtTotalAD1;

    // Opens the lot breakup (mode 2) over a document's lots with the row's
    // supplier quantity as "0.00"; the screen installs it.
    std::function<void(clsStockItemMfgDocLots& lots, const std::string& total)> openLotBreakup;

    GridModel& Grid() { return *ssMfgDoc_; }

    void Load();
    bool Close();
    void CloseBox();
    bool Changed() const;

    void DisplayMfgDocs();
    void TotalMfgDocs();
    bool ValidateMfgDocs();
    void AddRow();
    void DeleteRow();
    // The grid's change handling (installed on the grid).
    void CellChanged(int col, int row);
    // The "..." button of a "Many" row.
    void LotButton(int col, int row);
    // A manufacturer chosen in the lookup, placed into `row`.
    void PlaceManufacturer(int row, const std::string& code, const std::string& name);

private:
    int LastRow() const { return ssMfgDoc_->MaxRows(); }
    clsStockItemMfgDoc* DocOfRow(int row);
    void ShowLotCell(int row, bool many);
    void LotTypeChanged(int row);
    void CheckManufacturer(int row);
    void OpenLots(int row);
    std::string Fingerprint() const;

    Connection* db_;
    std::int32_t& counter_;
    std::unique_ptr<GridModel> ssMfgDoc_;
    std::unique_ptr<clsStockItemMfgDocs> atLoad_;
    std::string printAtLoad_;
    bool quiet_ = false;
};

}  // namespace veltrano
