// The tree view both chart screens show (object name "tvwCategoryMaster"):
// filled from BuildCategoryTree, each item carrying its node key, with the
// selection and path rules of a rebuild. Failures met while building are
// shown in the standard error box.
// Read next: CategoryTree.h.
#pragma once

#include <string>
#include <vector>

#include <QTreeWidget>

#include "app/accounts/CategoryTree.h"

namespace veltrano {

class Connection;

class CategoryTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit CategoryTreeView(QWidget* parent = nullptr);
    // Rebuilds and selects "Liability" without a node click.
    void Rebuild(Connection& db, bool showOrder);
    // The key of the selected node ("" when none).
    std::string SelectedKey() const;
    // The selected node's position in order of addition (0-based), -1 none.
    int SelectedIndex() const;
    // Selects by position or key without raising nodeClicked.
    void SelectIndex(int index);
    bool SelectKey(const std::string& key);
    // Selects the sub-category node of the two codes, without raising
    // nodeClicked; false when the tree has none.
    bool SelectSubCategory(const std::string& categoryCode, const std::string& subCategoryCode);
    std::string SelectedPath() const;
    // Selects the node as a user's click does, raising nodeClicked.
    bool ClickKey(const std::string& key);

signals:
    // A node chosen by the user (or a test): a click, or the tree's keys.
    void nodeClicked();

private:
    std::vector<CategoryNode> nodes_;
    std::vector<QTreeWidgetItem*> items_;
};

}  // namespace veltrano
