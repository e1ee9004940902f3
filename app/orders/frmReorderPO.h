// The reorder pick list (modal, "Reorder Purchase Order Pick List"): a class
// filter, the items with their reorder level, minimum order, open stock
// orders and stock, the proposal ticked, "Show Selected", and OK, which
// appends the ticked items with their "Order Now" quantities to the calling
// order through its OrderLineSink.
// Read next: ReorderList.h.
#pragma once

#include <vector>

#include <QDialog>

#include "app/core/ZRGBL_Fillers.h"
#include "app/orders/ReorderList.h"
#include "platform/grid/GridModel.h"

class QComboBox;
class QPushButton;

namespace veltrano {

class GridView;
class OrderLineSink;
class ZRGBL;

class frmReorderPO : public QDialog {
    Q_OBJECT
public:
    frmReorderPO(ZRGBL& g, OrderLineSink& callingForm, QWidget* parent = nullptr);
    ~frmReorderPO() override;

    GridModel& List() { return list_; }
    void ClassChosen(int index);
    void ShowSelected();
    void Accept();

private:
    // The list's rows with the clerk's ticks and quantities.
    std::vector<ReorderRow> RowsOnScreen() const;
    void ShowRows(const std::vector<ReorderRow>& rows);

    ZRGBL& g_;
    OrderLineSink& callingForm_;
    ComboList classes_;
    GridModel list_;
    QComboBox* cmbClass_;
    GridView* ssReorder_;
    QPushButton* cmdShowSelected_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace veltrano
