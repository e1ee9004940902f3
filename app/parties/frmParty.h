// The party explorer (program "M0009"): the party kinds under Common,
// Purchase and Sales with the buyer groupings, the list of the selected kind
// or grouping value, and the list's menu (New, Edit, Delete, View, Search)
// under the user's rights. New, Edit and View hand the party to the party
// master through `openMaster`; Delete runs PartyDeletion.
// Read next: PartyExplorerRules.h, PartyDeletion.h.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

class QAction;
class QMenu;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace veltrano {

class ZRGBL;

class frmParty : public QWidget {
    Q_OBJECT
public:
    explicit frmParty(ZRGBL& g, QWidget* parent = nullptr);

    // Selects the tree node with `key` and handles it as clicked; false when
    // there is no such node (a grouping value shows once its grouping node
    // was clicked).
    bool SelectNode(const std::string& key);
    // The list's menu as it would pop up now; nullptr on a root or grouping
    // node. The caller pops it up and then calls Act with the chosen action.
    QMenu* PrepareMenu();
    void Act(QAction* chosen);
    void Search();
    void DeleteSelected();
    void SelectRow(int row);

    const std::string& ListedPartyType() const { return listedType_; }
    const std::string& NameFilter() const { return nameFilter_; }

    // Shows the party master: mode 0 add, 1 modify, 3 inquiry; returns true
    // when a party was saved (the list is then read again). Shows
    // frmPartyMaster modally unless a test replaces it.
    std::function<bool(int mode, const std::string& code, const std::string& type, const std::string& caption)>
        openMaster;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildPartyTree();
    void NodeClicked(QTreeWidgetItem* node);
    void FillPartyList();
    void OpenSelected(int mode, const std::string& caption);
    std::string SelectedCode() const;
    QTreeWidgetItem* FindNode(const std::string& key) const;

    ZRGBL& g_;
    QSplitter* splitter_;
    QTreeWidget* tvw_;
    QTreeWidget* lvw_;
    QMenu* menu_;
    QAction* add_;
    QAction* edit_;
    QAction* delete_;
    QAction* inquiry_;
    QAction* search_;
    std::string listedType_;
    std::string nameFilter_;
    std::string listedKey_;
    bool placed_ = false;
};

}  // namespace veltrano
