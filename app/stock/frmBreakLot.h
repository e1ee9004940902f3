// "Break Lot" (program T0089): a fixed modal dialog over BreakLotRules - the
// godown (grid lookup), item (item lookup) and lot (the open lots of the
// item, a typed lookup) with their quantities, the new-lot grid, and Clear, OK, Cancel.
// After each OK it clears itself for the next break.
// Read next: BreakLotRules.h.
#pragma once

#include <QDialog>
#include <functional>

#include "app/stock/BreakLotRules.h"

class QLineEdit;
class QPushButton;

namespace veltrano {

class GridView;
class ZRGBL;
class frmExtLookup;
class frmItemLkUp;

inline constexpr const char* kBreakLotProgramId = "T0089";

class frmBreakLot : public QDialog {
    Q_OBJECT
public:
    explicit frmBreakLot(ZRGBL& g, QWidget* parent = nullptr);
    ~frmBreakLot() override;

    BreakLotRules& Rules() { return rules_; }
    GridView* Grid() const { return ssBreakLot_; }
    // How the lookups are shown (tests replace them).
    std::function<void(frmExtLookup&)> showExtLookup;
    std::function<void(frmItemLkUp&)> showItemLookup;
    // Shows the lot lookup; the chosen row, all empty for none.
    std::function<std::array<std::string, kExtLookupSlots>(ExtLookupRequest)> pickLot;

    void LookupGodown();
    void LookupItem();
    void LookupLot();
    void Ok();
    void ClearScreen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool centred_ = false;
    void ShowBoxes();

    ZRGBL& g_;
    BreakLotRules rules_;
    QLineEdit *txtGodown_, *txtItem_, *txtLotNo_, *txtLotQty_, *txtLotBalQty_, *txtBreakupQty_;
    QPushButton *cmdGodown_, *cmdItem_, *cmdLot_, *cmdAddRow_, *cmdDeleteRow_, *cmdClear_, *cmdOK_, *cmdCancel_;
    GridView* ssBreakLot_;
};

}  // namespace veltrano
