// The "General Masters" screen (program "M0008"): a fixed tree of value
// types on the left (customer, product, terms, location, tax and narration
// lists; excise tariffs; the sales-tax heads of each group), the list of the
// clicked type on the right, a splitter between them, and a context menu on
// the list (the main window's mnu_Maintain; a right click, Shift+F10 or the
// Menu key) that adds, edits, views and deletes through the value dialog,
// the excise and the tax-head editors.
// Rules in GeneralMasterRules.
// Read next: GeneralMasterRules.h, frmAttribute.h.
#pragma once

#include <functional>

#include <QString>
#include <QWidget>

class QAction;
class QFrame;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace veltrano {

class ZRGBL;

class frmAttributesMaster : public QWidget {
    Q_OBJECT
public:
    explicit frmAttributesMaster(ZRGBL& g, QWidget* parent = nullptr);

    // Set by an editor that saved; the opener reloads and clears it (the
    // party master clears it before it opens the value dialog).
    static inline bool RefreshList = false;

    // Lays out tree, splitter and list for a tree `x` wide (twips) and
    // writes the width used back into `x`.
    void SizeControls(double& x);
    // Rebuilds the columns and the list for `node`.
    void NodeClick(QTreeWidgetItem* node);
    // The right button (or Shift+F10, the Menu key) on the list: the
    // maintain menu for the selected node.
    void ContextMenu(const QPoint& globalPosition);

    QString CurrentNodeKey;
    // Selects the node of `key` and runs its click; false when there is none.
    bool SelectNode(const QString& key);

    // How the maintain menu is shown; tests replace it to choose an item.
    std::function<void(QMenu&, const QPoint&)> popupMenu;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct MaintainItems {
        QMenu* menu = nullptr;
        QAction *add = nullptr, *edit = nullptr, *remove = nullptr, *inquiry = nullptr;
    };
    MaintainItems Maintain();
    void FillTypeTree();
    void SetListColumns();
    void FillList();
    void GeneralMasterAction(QAction* chosen, const MaintainItems& items);
    void ExciseAction(QAction* chosen, const MaintainItems& items);
    void TaxAction(QAction* chosen, const MaintainItems& items);
    void DeleteAttributeValue();
    void DeleteExciseTariff();
    void RemoveSelectedRow();

    ZRGBL& g_;
    bool splitterMoving_ = false;
    bool placed_ = false;  // sized in its frame at the first showing
    QTreeWidget* tvw_;
    QFrame* imgsplitter_;
    QTreeWidget* lvw_;
    QFrame* picSplitter_;
    MaintainItems own_;  // without the main window's menu
};

}  // namespace veltrano
