// The "Manufacturer's Document" dialog of one received line: one grid row per
// manufacturer's (excise) document with its computed duties, the totals, the
// manufacturer check and lookup (Insert in "Mfgr Code"), the lot type of each
// document and, for "Many", the lot dialog in its document mode.
//
// The caller sets xclsStockItemMfgDocs, LocalMode and AllowLotEntry, fills
// the header boxes (item, unit value, duty and cess percents) and TxtTotal
// ("0.00"), then calls ShowModal: true when the collection changed, and the
// caller then marks its line 2 and recomputes its totals from the
// collection. Close checks and copies the rows back; the close box
// puts the collection back as it was. Keep one instance for the run.
// Read next: MfgDocRules.h, frmLot.h.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/stock/MfgDocRules.h"

class QLineEdit;
class QPushButton;

namespace veltrano {

class GridView;
class ZRGBL;
class frmLot;
class zrlookup;

class frmMfgDoc : public QDialog {
    Q_OBJECT
    ZRGBL& g_;
    // Before the variables below, which are its own.
    MfgDocRules rules_;

public:
    explicit frmMfgDoc(ZRGBL& g, QWidget* parent = nullptr);
    ~frmMfgDoc() override;

    clsStockItemMfgDocs*& xclsStockItemMfgDocs = rules_.xclsStockItemMfgDocs;
    std::int32_t& LocalMode = rules_.LocalMode;
    bool& AllowLotEntry = rules_.AllowLotEntry;
    // Filled by the caller.
    QLineEdit* txtItemDescription = nullptr;
    QLineEdit* txtUAV = nullptr;
    QLineEdit* txtDutyPercent = nullptr;
    QLineEdit* txtEduCess = nullptr;
    QLineEdit* txtSHEduCess = nullptr;
    QLineEdit* TxtTotal = nullptr;

    bool ShowModal();
    void LoadDialog();
    MfgDocRules& Rules() { return rules_; }
    // The lot dialog a "Many" row opens (created on first use).
    frmLot& LotDialog();

    // How the modal children are shown; tests replace them.
    std::function<void(zrlookup&)> showLookup;
    std::function<void(frmLot&)> showLots;

    // Insert in "Mfgr Code": the lookup of manufacturers and importers.
    void LookupManufacturer();

public slots:
    void reject() override;
    // The dialog has no cancel button: Escape leaves it open, and only
    // Close or the window's close box end it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CloseClicked();
    void ShowTotals();

    GridView* ssMfgDoc_ = nullptr;
    frmLot* lots_ = nullptr;
    QLineEdit* txtAdjust_ = nullptr;
    QLineEdit* txtTotalGAV_ = nullptr;
    QLineEdit* txtTotalDuty_ = nullptr;
    QLineEdit* txtTotalEduCess_ = nullptr;
    QLineEdit* txtTotalSHEduCess_ = nullptr;
    QLineEdit* txtTotalAD1_ = nullptr;
    QPushButton* cmdAddRow_ = nullptr;
    QPushButton* cmdDeleteRow_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace veltrano
