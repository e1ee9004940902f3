// The wizard's trading accounts step, "Closing Stock & Trading Account", in
// three stages on one Next button: the closing stock value, then the sales
// accounts ("Sales A/C" and any names added), then the purchase accounts
// ("Purchase A/C" and any names added). The first two stages only check,
// change the frame and ask whether more accounts are wanted (No goes on at
// once); the third writes the whole step in one transaction (TradingRules:
// stock accounts, opening stock vouchers, sales and purchase accounts). A
// refusal rolls everything back and leaves the purchase frame open; Cancel
// at any stage writes nothing.
// Read next: TradingRules.h, WizardGrid.h.
#pragma once

#include <QDialog>

#include <vector>

#include "wizard/COMPGBL.h"
#include "wizard/TradingRules.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace veltrano::wizard {

class WizardGrid;

class frmTrading : public QDialog {
    Q_OBJECT
public:
    explicit frmTrading(COMPGBL& context, QWidget* parent = nullptr);

    static std::string HelpText();
    // The stage the next Next runs less one (0 at first).
    int Stage() const { return stage_; }

private:
    void ClosingStockLeft();
    void Next();
    bool ClosingStockStage();
    bool SalesStage();
    void PurchaseStage();
    // Puts the fixed first account into the grid's row 1, read-only, with
    // an entry row below it.
    static void FixedRow(WizardGrid& grid, const char* title);
    static std::vector<std::string> NamesOf(WizardGrid& grid);

    COMPGBL& context_;
    int stage_ = 0;
    double closingStock_ = 0;
    QLabel* lblStart_;
    QLabel* LblClosingStock_;
    QLineEdit* TxtClosingStock_;
    QGroupBox* FramClosingStock_;
    QGroupBox* FramSalesAccount_;
    QGroupBox* FramPurchaseAccount_;
    WizardGrid* ssSales_;
    WizardGrid* ssPurchase_;
};

}  // namespace veltrano::wizard
