// "Item Master - Bulk Update": the rates, per-unit counts, reorder level and
// minimum order quantity of every product filed directly under one class,
// in one grid (rules in ItemBulkRules). "&Save" writes the rows in one
// transaction and reports the counts, after listing in one message the rows
// whose product has gone; a failure writes nothing and keeps the dialog open
// with the entries. Three check boxes show or hide Name, Reorder Qty. and
// Min. Ord. Qty. and are remembered per machine under the "Item Bulk" key.
// Saving and undoing need the product master's Modify right.
// Read next: ItemBulkRules.h, frmItemMaster.h (the opener).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QDialog>

#include "app/items/ItemBulkRules.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace veltrano {

class GridModel;
class GridView;
class ZRGBL;

class frmItemBulk : public QDialog {
    Q_OBJECT
public:
    // Fills the grid with the products of class `ProductClassID`; the opener
    // passes the class text the locked box at the top shows.
    frmItemBulk(ZRGBL& g, std::int32_t ProductClassID, const QString& classText, QWidget* parent = nullptr);
    ~frmItemBulk() override;

    const std::int32_t ProductClassID;

    void FillBulkGrid();
    void SaveBulkGrid();
    void ApplyBulkColumnLayout();
    GridModel& Grid() { return *grid_; }

private:
    void CheckBoxClicked(QCheckBox* box, const char* valueName);

    ZRGBL& g_;
    std::unique_ptr<GridModel> grid_;
    std::vector<BulkRow> shown_;
    QLineEdit* txtProductClass_;
    GridView* ssItemBulk_;
    QCheckBox *chkShowName_, *chkShowReorder_, *chkShowMinOrd_;
    QPushButton *cmdClear_, *cmdOK_, *cmdCancel_;
};

}  // namespace veltrano
