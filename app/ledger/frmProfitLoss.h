// The final accounts screen: the view and date on the first tab, the trading
// account, the profit and loss account and the balance sheet on grids that
// grow with their statements, and the three text files, opened in the
// desktop's viewer. A note the statements carry (closing stock not posted)
// stands under the tabs, whichever is in front. Rules are in FinalAccounts.
// Read next: FinalAccounts.h.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/ledger/FinalAccounts.h"

class QComboBox;
class QDateEdit;
class QLabel;

namespace veltrano {

class GridModel;
class GridView;

class frmProfitLoss : public QWidget {
    Q_OBJECT
public:
    explicit frmProfitLoss(ZRGBL& g, QWidget* parent = nullptr);
    ~frmProfitLoss() override;

    FinalAccounts& Rules() { return rules_; }
    GridModel& Grid(int index) { return *grids_[index]; }  // 0 trading, 1 profit and loss, 2 balance sheet
    // How a written file is shown (tests record it); by default the
    // desktop's viewer opens it.
    std::function<void(const std::filesystem::path&)> openFile;

    void Refresh();
    void Export(int index);  // 0 balance sheet, 1 trading account, 2 profit and loss

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
    void Show(const Statement& statement, GridModel& grid);

    ZRGBL& g_;
    FinalAccounts rules_;
    std::unique_ptr<GridModel> grids_[3];
    GridView* views_[3] = {};
    QComboBox* cmbView_ = nullptr;
    QDateEdit* txtUptoDate_ = nullptr;
    QLabel* lblClosingStock_ = nullptr;  // the statements' note, below every tab
};

}  // namespace veltrano
