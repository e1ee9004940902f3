// "Product Query": a read-only modal enquiry over ProductQueryRules - the
// code search, a scroll-bar navigator over the items found, the item's
// description, class and unit, and its stock per godown.
// Read next: ProductQueryRules.h.
#pragma once

#include <QDialog>
#include <string>

#include "app/stock/ProductQueryRules.h"

class QLineEdit;
class QPushButton;
class QScrollBar;
class QTableWidget;

namespace veltrano {

class ZRGBL;

class frmProductQuery : public QDialog {
    Q_OBJECT
public:
    explicit frmProductQuery(ZRGBL& g, QWidget* parent = nullptr);

    // When not blank as the dialog shows, pre-fills "Find What".
    std::string ProductCode;
    ProductQueryRules& Rules() { return rules_; }
    QTableWidget* Grid() const { return ssProductBreakup_; }
    QScrollBar* Navigator() const { return fsbRecordNavigator_; }
    void Query();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Show();

    ProductQueryRules rules_;
    QLineEdit *txtProductCriteria_, *txtRecordsFetched_, *txtProduct_, *txtClass_, *txtUOM_;
    QPushButton* cmdQuery_;
    QScrollBar* fsbRecordNavigator_;
    QTableWidget* ssProductBreakup_;
    bool moving_ = false;
};

}  // namespace veltrano
