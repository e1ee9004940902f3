// The wizard's last step, "Opening Stock": challan after challan of the
// stock held on the opening date, each saved as a stock receipt by Save
// (OpeningStockRules), then Finish. Finish and the window's close box first
// compare the saved stock's value with the closing stock the trading step
// entered, which the step shows beside the stock's value as it is typed;
// when they differ the user is told by how much and what to do, and may
// bring the closing stock account and its vouchers to the stock's value,
// stay to enter more, or correct the closing stock itself (Closing Stock
// goes back to it over this step, which keeps what was typed). Openings
// that then do not tally hold Finish: their difference is named, and the
// user stays to mend the stock or ends the wizard without the company.
// Read next: OpeningStockRules.h.
#pragma once

#include <QDialog>

#include "wizard/COMPGBL.h"
#include "wizard/OpeningStockRules.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace veltrano {
class GridView;
}

namespace veltrano::wizard {

class frmOpeningStock : public QDialog {
    Q_OBJECT
public:
    explicit frmOpeningStock(COMPGBL& context, QWidget* parent = nullptr);
    ~frmOpeningStock() override;

    OpeningStock& Rules() { return rules_; }
    static std::string HelpText();

    void reject() override;

private:
    void HeaderChanged(int col);
    void ItemKey(int& keyCode, int shift);
    void HeaderKey(int& keyCode);
    void Save();
    // New Product: the product's window over the entry row (or the current
    // row while its code is empty); its OK writes the product and fills it.
    void NewProduct();
    void Finish();
    // Closing Stock: the value the trading step was given, typed again.
    void ClosingStock();
    void ShowStockValue();
    // True when the stock's value and the vouchers agree, or were brought
    // to agree; false keeps the window open.
    bool StockValueSettled();
    // True when the openings tally. Otherwise names their difference and
    // asks whether to end the wizard without making the company; false keeps
    // the window open either way (an end is left to the wizard's runner).
    bool OpeningsTally();

    COMPGBL& context_;
    OpeningStock rules_;
    QWidget* framParty_;
    QGroupBox* framItem_;
    QLabel* lblItem_;
    GridView* ssParty_;
    GridView* ssItem_;
    QPushButton* cmdSave_;
    QLabel* lblStockValue_;
};

}  // namespace veltrano::wizard
