// The lot dialog "Lot" ("PO Setoff", "SO Setoff"): one modal dialog over a
// line of the stock receipt or despatch screen, in the mode the caller
// chooses (see LotRules.h). The caller sets the public variables below and
// writes the quantity into txtTotal as "0.00", then calls ShowModal, which
// loads the grid, shows the dialog and returns whether the caller's objects
// changed - when it does, the caller marks its line 2 (the save writes a
// line's lots, draws and set-offs only when the line is flagged).
//
// Close runs the mode's checks and write-back; the close box does
// what LotRules::CloseBox says. Keep one instance for the program run: the
// variables stay set between openings, and the new-row counter is the run's.
// Read next: LotRules.h, frmMfgDoc.h (which opens mode 2).
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "app/stock/LotRules.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

class GridView;
class ZRGBL;

class frmLot : public QDialog {
    Q_OBJECT
    // First: the variables below are its own.
    LotRules rules_;

public:
    explicit frmLot(ZRGBL& g, QWidget* parent = nullptr);
    ~frmLot() override;

    // The variables the caller sets (each mode reads its own); they are the
    // rules' own, so they keep their values between openings.
    std::int32_t& StockItemOrMfgrItem = rules_.StockItemOrMfgrItem;
    std::int32_t& LocalMode = rules_.LocalMode;
    clsStockItemLots*& xclsStockItemLots = rules_.xclsStockItemLots;
    clsStockItemMfgDocLots*& xclsStockItemMfgDocLots = rules_.xclsStockItemMfgDocLots;
    clsStockItem*& xclsStockItem = rules_.xclsStockItem;
    clsStockItemPOItems*& xclsStockItemPOItems = rules_.xclsStockItemPOItems;
    clsStockItemSOItems*& xclsStockItemSOItems = rules_.xclsStockItemSOItems;
    std::string& ItemCode = rules_.ItemCode;
    std::string& Consignor = rules_.Consignor;
    std::string& Consignee = rules_.Consignee;
    std::string& Accountcode = rules_.Accountcode;
    std::string& OutDocDate = rules_.OutDocDate;
    std::int32_t& mStockDomain = rules_.mStockDomain;
    // The quantity to break up, written by the caller as "0.00".
    QLineEdit* txtTotal = nullptr;

    // Loads, shows modally; true when the caller's objects changed.
    bool ShowModal();
    // Loads without showing (what ShowModal does first); for callers and
    // tests that drive an open dialog themselves.
    void LoadDialog();
    LotRules& Rules() { return rules_; }

public slots:
    void reject() override;
    // The dialog has no cancel button: Escape leaves it open, and only
    // Close or the window's close box end it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CloseClicked();
    void ShowTotals();

    GridView* ssLot_ = nullptr;
    QLineEdit* txtAdjust_ = nullptr;
    QLabel* lblAdjust_ = nullptr;
    QPushButton* cmdAddRow_ = nullptr;
    QPushButton* cmdDeleteRow_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace veltrano
