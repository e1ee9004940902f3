// "Sales without Purchase Reconciliation" (program T0090): an MDI child over
// SwoPRecoRules - the pending despatch lines on top, the open receipts (or
// lots) of the chosen line's item below, Fill Sales, Update and Close.
// Read next: SwoPRecoRules.h.
#pragma once

#include <QWidget>

#include "app/stock/SwoPRecoRules.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace veltrano {

class ZRGBL;

inline constexpr const char* kSwoPRecoProgramId = "T0090";

class frmSwoPReco : public QWidget {
    Q_OBJECT
public:
    explicit frmSwoPReco(ZRGBL& g, QWidget* parent = nullptr);

    SwoPRecoRules& Rules() { return rules_; }
    QTableWidget* Sales() const { return ssSales_; }
    QTableWidget* Purchase() const { return ssPurchase_; }
    void FillSales();
    void ChooseRow(int row);
    void Update();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
    void ShowDespatches();
    void ShowReceipts();
    void ShowTotals();
    void ReceiptCellChanged(int row, int column);

    ZRGBL& g_;
    SwoPRecoRules rules_;
    QTableWidget* ssSales_;
    QTableWidget* ssPurchase_;
    QPushButton* cmdFillSales_;
    QPushButton* cmdUpdate_;
    QPushButton* cmdClose_;
    QLineEdit* txtQtyReqd_;
    QLineEdit* txtQtyAdj_;
    bool filling_ = false;
};

}  // namespace veltrano
