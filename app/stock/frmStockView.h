// "Stock Viewer" (program R0241): an MDI child over StockViewRules - the
// class tree and the "Selective Items" node beside the balance list in a
// splitter, the domain and godown choices, the four switches, Refresh and
// "@ a Glance"; the list's right-click choices are the main window's
// "Stock Viewer" menu. Include Sub-classes and Auto Refresh are kept under
// SOFTWARE\VELTRANO\Stock Viewer; Auto Refresh is stored unticked when the
// user may not refresh.
// Read next: StockViewRules.h.
#pragma once

#include <QWidget>
#include <functional>

#include "app/stock/StockViewRules.h"

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QTableWidget;

namespace veltrano {

class ZRGBL;

inline constexpr const char* kStockViewerProgramId = "R0241";

class frmStockView : public QWidget {
    Q_OBJECT
public:
    explicit frmStockView(ZRGBL& g, QWidget* parent = nullptr);

    // How the report and the pattern prompt run (tests replace them).
    std::function<void(ReportRequest&)> runReport;
    // How the list's choice menu pops up (tests replace it).
    std::function<void(QMenu&, const QPoint&)> popupMenu;

    QTreeWidget* Tree() const { return tvw_; }
    QTableWidget* List() const { return lvw_; }
    QCheckBox* IncludeSubClass() const { return chkIncludeSubClass_; }
    QCheckBox* Lotwise() const { return chkLotwise_; }
    QCheckBox* AutoRefresh() const { return chkAutoRefresh_; }
    QPushButton* RefreshButton() const { return cmdDisplay_; }
    QComboBox* Godowns() const { return cmbGodown_; }

    // The tree width kept within its bounds.
    void SizeControls(int& x);
    void Refresh();
    void ShowReceiptDetails();
    void CopyItem();
    void AtAGlance();
    StockViewChoice Choice() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
    // The print right, which the viewer's Print and Export follow; every
    // right is held while security is off.
    bool printAllowed_ = true;
    void FillClassTree();
    void SetListColumns();
    void ChoiceChanged();
    void NodeClicked(QTreeWidgetItem* node);
    // The list's two choices: the main window's "Stock Viewer" menu, else
    // (a screen opened on its own) a menu of the screen's own.
    struct ViewerItems {
        QMenu* menu = nullptr;
        QAction *details = nullptr, *copy = nullptr;
    };
    ViewerItems ViewerMenu();
    void ListMenu(const QPoint& at);

    ZRGBL& g_;
    QComboBox *cmbStockDomain_, *cmbGodown_;
    QPushButton *cmdDisplay_, *cmdAtAGlance_;
    QCheckBox *chkIncludeSubClass_, *chkLotwise_, *chkItemDesc_, *chkAutoRefresh_;
    QSplitter* splitter_;
    QTreeWidget* tvw_;
    QTableWidget* lvw_;
    ViewerItems own_;
};

}  // namespace veltrano
