// The maintenance screen "Maintenance - [System Management]": a window of
// its own with six tabs (`SSTab1`): the record count (`chkCriteria(0)`,
// `cmdRun`, the count grid `ssTxn` and its status `lblStatus`), the
// postings check (`chkCriteria(2)`, on the message board) and the stock
// figures check (`chkCriteria(3)`, on the message board, its steps and
// result in `lblStockStatus`), the purchase
// and sales tools (tax postings, valuation rebuild and rate update), the
// missing-number list, and the stock tab's run. The four valuation buttons
// and "Create New Empty Database..." stay disabled; nothing on the screen
// enables them. Every tool runs in MaintenanceRules.
// Read next: MaintenanceRules.h.
#pragma once

#include <filesystem>
#include <memory>

#include <QDialog>

#include "app/settings/MaintenanceRules.h"
#include "platform/grid/GridModel.h"

class QLabel;

namespace veltrano {

class GridView;
class ZRGBL;

class frmMaintenance : public QDialog {
    Q_OBJECT
public:
    // Verified copies go into `copyFolder`.
    frmMaintenance(ZRGBL& g, std::filesystem::path copyFolder, QWidget* parent = nullptr);
    ~frmMaintenance() override;

    GridModel& CountGrid() { return grid_; }
    MaintenanceRules& Rules() { return rules_; }

private:
    void CheckRecordCounts();
    void CheckStock();

    MaintenanceRules rules_;
    GridModel grid_{3, kCountRows};
    QLabel* lblStatus_ = nullptr;
    QLabel* lblStockStatus_ = nullptr;
    GridView* ssTxn_ = nullptr;
};

}  // namespace veltrano
