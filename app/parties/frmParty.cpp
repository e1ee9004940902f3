/*
 * Shows a tree of party kinds beside a list of the parties of the chosen node, and acts on the
 * chosen row. A node's hidden key, not its text, decides what a click does: NodeClicked records
 * the key and party type, and FillPartyList reads the rows from the company database with them and
 * the name filter. The list's menu works in two steps, PrepareMenu and then Act, because Act takes
 * its caption from a text PrepareMenu sets. A save in the party master reads the list again, while
 * a deletion just removes the row.
 */
#include "app/parties/frmParty.h"

#include <algorithm>

#include <QAction>
#include <QBrush>
#include <QContextMenuEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ScreenRights.h"
#include "app/core/ZRGBL.h"
#include "app/shell/clsFormControl.h"
#include "app/items/GeneralMasterRules.h"
#include "app/parties/PartyDeletion.h"
#include "app/parties/PartyExplorerRules.h"
#include "app/parties/frmPartyMaster.h"
#include "app/shell/MainWindow.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"

namespace veltrano {

namespace {

// The role in column 0 under which a tree node carries its key.
constexpr int kKeyRole = Qt::UserRole;
// The company settings panel of party code numbering.
constexpr int kPartyNumberingPanel = 13;

// A null node gives the empty key, which is neither a kind, a grouping nor a value key.
std::string KeyOf(const QTreeWidgetItem* node) {
    return node ? node->data(0, kKeyRole).toString().toStdString() : std::string();
}

// A kind's key is its two-letter party type, such as "BY"; the roots "Common", "Purchase", "Sales"
// and "Options" are longer and so fall through all three tests.
bool IsKindKey(const std::string& key) { return key.size() == 2; }
bool IsGroupingKey(const std::string& key) { return key.rfind("BY_", 0) == 0; }
bool IsValueKey(const std::string& key) { return key.rfind("BY~", 0) == 0; }

// The parent node owns the new one, so clearing the tree deletes it.
QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const std::string& key, const std::string& text) {
    auto* node = new QTreeWidgetItem(parent, QStringList{QString::fromStdString(text)});
    node->setData(0, kKeyRole, QString::fromStdString(key));
    return node;
}

}  // namespace

frmParty::frmParty(ZRGBL& g, QWidget* parent) : QWidget(parent), g_(g) {
    setObjectName("frmParty");
    setWindowTitle("Party Master");
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("imgsplitter");
    tvw_ = new QTreeWidget(splitter_);
    tvw_->setObjectName("tvw");
    tvw_->setHeaderHidden(true);
    lvw_ = new QTreeWidget(splitter_);
    lvw_->setObjectName("lvw");
    lvw_->setRootIsDecorated(false);
    // FillPartyList fills the columns in this order, and SelectedCode reads the party code from
    // column 0.
    lvw_->setHeaderLabels({"Party Code", "Party Name", "City", "Region", "Telephone"});
    // Widths in pixels for the list's twips (15 twips a pixel).
    const int widths[] = {67, 200, 96, 96, 96};
    // A heading wider than its design gets the room to show whole.
    const QFontMetrics headings(lvw_->header()->font());
    const int margin = lvw_->header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, lvw_->header());
    // With a margin of 4, a first heading 80 pixels wide needs 80 + 8 + 2 = 90, so its column gets
    // 90 instead of 67.
    for (int i = 0; i < 5; ++i)
        lvw_->setColumnWidth(i, std::max(widths[i], headings.horizontalAdvance(lvw_->headerItem()->text(i)) + 2 * margin + 2));
    // Without this policy the list would not emit customContextMenuRequested and the menu would
    // not open.
    lvw_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A provisional split, replaced by showEvent once the window has been placed.
    splitter_->setSizes({200, 600});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);

    menu_ = new QMenu(this);
    add_ = menu_->addAction("Add");
    add_->setObjectName("mnu_MaintainAdd");
    edit_ = menu_->addAction("Edit");
    edit_->setObjectName("mnu_MaintainEdit");
    delete_ = menu_->addAction("Delete");
    delete_->setObjectName("mnu_MaintainDelete");
    inquiry_ = menu_->addAction("Inquiry");
    inquiry_->setObjectName("mnu_MaintainInquiry");
    menu_->addSeparator();
    search_ = menu_->addAction("Search...");
    search_->setObjectName("mnuMaintainSearch");

    // A node reached by the arrows, or Enter or Space on it, lists its
    // parties as a click on it does.
    OnNodeChosen(tvw_, this, Guard([this](QTreeWidgetItem* node) { NodeClicked(node); }));
    connect(tvw_, &QTreeWidget::itemDoubleClicked, this, Guard([this](QTreeWidgetItem* node) {
                if (KeyOf(node) != "Options") return;
                if (zrmdi* window = zrmdi::Of(this)) window->ShowCompanySettings(kPartyNumberingPanel);
            }));
    connect(lvw_->header(), &QHeaderView::sectionClicked, this, Guard([this](int column) {
                // Every click flips the order, whichever column it sorts.
                const Qt::SortOrder next = lvw_->header()->sortIndicatorOrder() == Qt::AscendingOrder
                                               ? Qt::DescendingOrder
                                               : Qt::AscendingOrder;
                lvw_->sortItems(column, next);
                lvw_->header()->setSortIndicator(column, next);
            }));
    connect(lvw_, &QTreeWidget::customContextMenuRequested, this, Guard([this](const QPoint& at) {
                // The position comes in viewport coordinates, hence the mapping. A menu closed
                // without a choice gives Act a null action, which matches none of its branches.
                if (QMenu* menu = PrepareMenu()) Act(menu->exec(lvw_->viewport()->mapToGlobal(at)));
            }));
    connect(lvw_, &QTreeWidget::itemDoubleClicked, this, Guard([this](QTreeWidgetItem*) {
                if (SelectedCode().empty()) return;
                if (g_.gSecurityActive) {
                    // The right to modify is asked for afresh here, since the menu's Edit item may
                    // not have been prepared for this row. It starts as false, so a right that is
                    // not granted opens nothing.
                    bool mayEdit = false;
                    std::vector<ScreenControl> controls{
                        {ScreenControl::Kind::MenuItem, "M", [&mayEdit](bool on) { mayEdit = on; }}};
                    g_.ApplyScreenRights(controls, kPartyProgramId, SystemDatabasePassword());
                    if (!mayEdit) return;
                }
                OpenSelected(1, tvw_->currentItem() ? tvw_->currentItem()->text(0).toStdString() : "");
            }));
    openMaster = [this](int mode, const std::string& code, const std::string& type, const std::string& caption) {
        frmPartyMaster master(g_, mode, type, code, caption, this);
        master.exec();
        return master.Saved();
    };
    RunGuarded([this] { BuildPartyTree(); });
}

// Places the kinds under the root their group names and hangs the groupings, in blue, under "BY".
// The values below a grouping are not read here but when NodeClicked first meets it.
void frmParty::BuildPartyTree() {
    tvw_->clear();
    QFont bold = tvw_->font();
    bold.setBold(true);
    QTreeWidgetItem* common = nullptr;
    for (const char* root : {"Common", "Purchase", "Sales"}) {
        auto* rootNode = new QTreeWidgetItem(tvw_, QStringList{root});
        rootNode->setData(0, kKeyRole, QString(root));
        rootNode->setFont(0, bold);
        if (!common) common = rootNode;
        for (const PartyKind& k : PartyKinds()) {
            if (std::string_view(k.group) != root) continue;
            QTreeWidgetItem* kind = AddNode(rootNode, k.code, k.text);
            if (std::string_view(k.code) != "BY") continue;
            for (const BuyerGrouping& b : BuyerGroupings()) {
                AddNode(kind, b.key, b.text)->setForeground(0, QBrush(Qt::blue));
            }
        }
        rootNode->setExpanded(true);
    }
    auto* options = new QTreeWidgetItem(tvw_, QStringList{"Options"});
    options->setData(0, kKeyRole, QString("Options"));
    options->setFont(0, bold);
    tvw_->setCurrentItem(common);
    // "Common" is a root, so this just empties the list; listedType_ stays empty until a kind or
    // value node is chosen.
    NodeClicked(common);
}

QTreeWidgetItem* frmParty::FindNode(const std::string& key) const {
    for (QTreeWidgetItemIterator it(tvw_); *it; ++it) {
        if (KeyOf(*it) == key) return *it;
    }
    return nullptr;
}

void frmParty::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    // If the window could not be placed yet, placed_ stays false and the next show tries again;
    // once placed, later shows keep the split the user has set.
    if (placed_ || !zrmdi::PlaceAtTopLeft(*this)) return;
    placed_ = true;
    // The tree 3000 twips wide, as bounded for that width.
    layout()->activate();
    const int tree = TwipsToPixels(static_cast<int>(ClampTreeWidth(3000, PixelsToTwips(parentWidget()->width()))));
    // In a splitter 800 pixels wide, a tree of 200 leaves 600 for the list; the list gets at least
    // 1. A bounded width of zero or less keeps the constructor's split.
    if (tree > 0) splitter_->setSizes({tree, std::max(1, splitter_->width() - tree)});
}

bool frmParty::SelectNode(const std::string& key) {
    QTreeWidgetItem* node = FindNode(key);
    if (!node) return false;
    tvw_->setCurrentItem(node);
    NodeClicked(node);
    return true;
}

// Roots and groupings empty the list but leave listedType_ as it was; that does no harm because
// PrepareMenu offers no menu on them.
void frmParty::NodeClicked(QTreeWidgetItem* node) {
    const std::string key = KeyOf(node);
    listedKey_ = key;
    if (IsKindKey(key)) {
        listedType_ = key;
        FillPartyList();
    } else if (IsGroupingKey(key)) {
        lvw_->clear();
        // Values are read while the node has no children, so a second click does not add them
        // twice.
        if (node->childCount() == 0) {
            if (const BuyerGrouping* grouping = GroupingOfKey(key)) {
                for (const GroupingValue& v : ReadGroupingValues(CompanyDbOf(g_), *grouping)) {
                    AddNode(node, v.key, v.text);
                }
            }
        }
    } else if (IsValueKey(key)) {
        if (!ConditionOfValueKey(key)) return;
        // The groupings hang under buyers, so a new party added from a value node is a buyer too.
        listedType_ = "BY";
        FillPartyList();
    } else {
        lvw_->clear();
    }
}

// The name filter applies to whichever kind is listed, and the condition just to a value node.
// Clearing the list also drops the current row.
void frmParty::FillPartyList() {
    lvw_->clear();
    const auto condition = IsValueKey(listedKey_) ? ConditionOfValueKey(listedKey_) : std::nullopt;
    for (const PartyListRow& r : ListParties(CompanyDbOf(g_), listedType_, nameFilter_, condition)) {
        new QTreeWidgetItem(lvw_, QStringList{QString::fromStdString(r.code), QString::fromStdString(r.name),
                                              QString::fromStdString(r.city), QString::fromStdString(r.region),
                                              QString::fromStdString(r.telephone)});
    }
}

std::string frmParty::SelectedCode() const {
    const QTreeWidgetItem* row = lvw_->currentItem();
    return row ? row->text(0).toStdString() : std::string();
}

// A row outside the list gives a null item, which leaves no row current.
void frmParty::SelectRow(int row) { lvw_->setCurrentItem(lvw_->topLevelItem(row)); }

QMenu* frmParty::PrepareMenu() {
    QTreeWidgetItem* node = tvw_->currentItem();
    const std::string key = KeyOf(node);
    if (!IsKindKey(key) && !IsValueKey(key)) return nullptr;
    // A value node shows a city or the like, so the captions take the fixed word instead of its
    // text.
    const std::string word = IsValueKey(key) ? "Buyer" : node->text(0).toStdString();
    const auto captions = PartyMenuCaptions(word);
    QAction* items[] = {add_, edit_, delete_, inquiry_, search_};
    for (int i = 0; i < 5; ++i) {
        items[i]->setText(QString::fromStdString(captions[i]));
        items[i]->setEnabled(true);
    }
    if (g_.gSecurityActive) {
        std::vector<ScreenControl> controls;
        const char* letters[] = {"N", "M", "D", "I"};
        // Search, the fifth item, is not passed on and stays enabled whatever the rights are.
        for (int i = 0; i < 4; ++i) controls.push_back(MenuItemRight(items[i], letters[i]));
        g_.ApplyScreenRights(controls, kPartyProgramId, SystemDatabasePassword());
    }
    // This comes after the rights, which could otherwise enable an item again that has no row to
    // work on.
    if (SelectedCode().empty()) {
        for (QAction* a : {edit_, delete_, inquiry_}) a->setEnabled(false);
    }
    return menu_;
}

void frmParty::Act(QAction* chosen) {
    // Drops the first four characters of the Add caption: "New Buyer" leaves "Buyer". PrepareMenu
    // must have run before, because substr(4) throws on the constructor's three-letter "Add".
    const std::string word = add_->text().toStdString().substr(4);
    if (chosen == add_) {
        if (openMaster(0, "", listedType_, word)) FillPartyList();
    } else if (chosen == edit_) {
        OpenSelected(1, word);
    } else if (chosen == inquiry_) {
        OpenSelected(3, word);
    } else if (chosen == delete_) {
        DeleteSelected();
    } else if (chosen == search_) {
        Search();
    }
}

void frmParty::OpenSelected(int mode, const std::string& caption) {
    // The master opens first in any mode; an inquiry cannot change a row, so the list is not read
    // again after it.
    if (openMaster(mode, SelectedCode(), listedType_, caption) && mode != 3) FillPartyList();
}

void frmParty::Search() {
    const InputAnswer answer = CurrentPrompt().Input(kPartySearchPrompt, kPartySearchTitle, nameFilter_);
    // Cancelling drops the filter, as an empty answer does, and the whole list comes back.
    nameFilter_ = answer.cancelled ? std::string() : std::string(TrimBlanks(answer.text));
    if (QTreeWidgetItem* node = tvw_->currentItem()) NodeClicked(node);
}

void frmParty::DeleteSelected() {
    const std::string code = SelectedCode();
    if (code.empty()) return;
    // Any result but Deleted leaves the row and the selection alone.
    if (DeleteParty(g_, listedType_, code) != PartyDeleteResult::Deleted) return;
    // Deleting the item also takes it out of the list, without another read; the first remaining
    // row then becomes current so that the keyboard has a place to go on from.
    delete lvw_->currentItem();
    if (lvw_->topLevelItemCount() > 0) {
        lvw_->setCurrentItem(lvw_->topLevelItem(0));
        lvw_->setFocus();
    } else {
        lvw_->setCurrentItem(nullptr);
    }
}

}  // namespace veltrano
