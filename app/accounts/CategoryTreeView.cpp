/*
 * Shows the node list from BuildCategoryTree as tree items and keeps the two in step. nodes_ and
 * items_ are parallel: the same index means the same node in both, and lookups by key, code or
 * selection rest on that. Selecting from code blocks the widget's signals, while a user's choice,
 * or ClickKey standing in for one, emits nodeClicked.
 */
#include "app/accounts/CategoryTreeView.h"

#include <map>

#include <QBrush>
#include <QFont>

#include "common/Error.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"

namespace veltrano {

CategoryTreeView::CategoryTreeView(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("tvwCategoryMaster");
    setHeaderHidden(true);
    // The arrows, Enter and Space choose a node as a click does.
    OnNodeChosen(this, this, Guard([this](QTreeWidgetItem*) { emit nodeClicked(); }));
}

// The signal blocker lasts to the end of the function, so neither clearing nor reselecting reaches
// a listener.
void CategoryTreeView::Rebuild(Connection& db, bool showOrder) {
    CategoryTreeResult result = BuildCategoryTree(db, showOrder);
    const QSignalBlocker block(this);
    clear();
    // clear() has just deleted the items, so the old pointers must go with them.
    items_.clear();
    nodes_ = result.nodes;
    std::map<std::string, QTreeWidgetItem*> byKey;
    for (const auto& n : nodes_) {
        QTreeWidgetItem* item = nullptr;
        if (n.parentKey.empty()) {
            item = new QTreeWidgetItem(this);
        } else {
            // Relies on parents coming before their children in the list; at() would throw for a
            // parent not yet added.
            item = new QTreeWidgetItem(byKey.at(n.parentKey));
        }
        item->setText(0, QString::fromStdString(n.text));
        item->setData(0, Qt::UserRole, QString::fromStdString(n.key));
        if (n.bold) {
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
        }
        if (n.blue) item->setForeground(0, QBrush(QColor(0, 0, 255)));
        byKey[n.key] = item;
        items_.push_back(item);
    }
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].expanded || nodes_[i].key == "CT") items_[i]->setExpanded(true);
    }
    SelectIndex(result.selected);
    // Shown last, when the tree is already filled and has its selection.
    for (const auto& f : result.failures) ShowHandlerError(Error(f.number, "Veltrano", f.description));
}

std::string CategoryTreeView::SelectedKey() const {
    int i = SelectedIndex();
    return i < 0 ? std::string() : nodes_[i].key;
}

// With no current item the null pointer matches no entry and the result is -1, which SelectedKey
// and SelectedPath turn into empty text.
int CategoryTreeView::SelectedIndex() const {
    QTreeWidgetItem* current = currentItem();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] == current) return static_cast<int>(i);
    }
    return -1;
}

// An index out of range leaves the selection as it was. The blocker restores the earlier state
// when it ends, so a call from within Rebuild does not unblock signals early.
void CategoryTreeView::SelectIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    const QSignalBlocker block(this);
    setCurrentItem(items_[index]);
    scrollToItem(items_[index]);
}

bool CategoryTreeView::SelectKey(const std::string& key) {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].key == key) {
            SelectIndex(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// The side is not part of the question: the first match in order of addition wins, so Liability is
// searched before Assets.
bool CategoryTreeView::SelectSubCategory(const std::string& categoryCode, const std::string& subCategoryCode) {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const std::string& key = nodes_[i].key;
        if (LevelOfKey(key) == NodeLevel::SubCategory && CategoryCodeFromKey(key) == categoryCode &&
            GetCodeFromKey(key) == subCategoryCode) {
            SelectIndex(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// The signal is sent after SelectKey has returned, when its blocker is gone; an unknown key emits
// nothing.
bool CategoryTreeView::ClickKey(const std::string& key) {
    if (!SelectKey(key)) return false;
    emit nodeClicked();
    return true;
}

std::string CategoryTreeView::SelectedPath() const { return NodePath(nodes_, SelectedIndex()); }

}  // namespace veltrano
