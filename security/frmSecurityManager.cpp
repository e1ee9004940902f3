/*
 * Drives user, group, membership and rights maintenance from one tree. A click goes through
 * NodeClicked, which refills the list or switches to the rights page. A right click goes through
 * ShowPopup, BuildPopup and RunEntry to one of the Maintain methods, which read popupSource_ to
 * know whether the tree or the list was meant. The string key stored on each node and row decides
 * what a command acts on. Dialogs report a save through RefreshTree, which AfterDialog consumes to
 * rebuild the affected lists.
 */
#include "security/frmSecurityManager.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "app/shell/UserMaintenance.h"
#include "common/Prompt.h"
#include "common/Error.h"
#include "controls/basQuorlex.h"
#include "data/core/daCommon.h"
#include "platform/config/IniFile.h"
#include "platform/db/DbErrors.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "security/frmGroup2User.h"
#include "security/frmGroups.h"
#include "security/frmUsers.h"

namespace veltrano {

namespace {

// Keys sit in column 0 under this role. The tree's roots use U, G, MG and S, and a group's node
// under MG uses M plus the group id. In the list a user is U plus the user id, a group is its bare
// id, and a member is M plus the user id. The commands branch on the first letter, so a new kind
// of row needs a prefix of its own.
constexpr int kKeyRole = Qt::UserRole;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A null item gives an empty key, so callers can pass currentItem() unchecked and test for empty.
std::string KeyOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kKeyRole).toString().toStdString() : std::string();
}

// Wraps the already open system database in one holder. Without a database it throws, and since it
// runs in the initializer list the window is then never built.
std::shared_ptr<daCommon> HolderOn(ZRGBL& g) {
    if (!g.gSystemDb) throw Error(kErrClosed, "Veltrano", "Operation is not allowed when the object is closed.");
    auto holder = std::make_shared<daCommon>();
    holder->SetConnection(g.gSystemDb);
    return holder;
}

}  // namespace

// Members are initialized in the order the class declares them, so holder_ has to stay declared
// before rules_ and rights_, which both share it.
frmSecurityManager::frmSecurityManager(ZRGBL& g, QWidget* parent)
    : QDialog(parent), g_(g), holder_(HolderOn(g)), rules_(holder_), rights_(holder_) {
    setObjectName("frmSecurityManager");
    setWindowTitle(kSecurityTitle);
    setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);

    trvwSecurity_ = new QTreeWidget(this);
    trvwSecurity_->setObjectName("trvwSecurity");
    trvwSecurity_->setHeaderHidden(true);
    trvwSecurity_->setContextMenuPolicy(Qt::CustomContextMenu);

    lvwSecurity_ = new QTreeWidget(this);
    lvwSecurity_->setObjectName("lvwSecurity");
    lvwSecurity_->setRootIsDecorated(false);
    lvwSecurity_->setSortingEnabled(false);
    // The columns keep the widths each list gives them.
    lvwSecurity_->header()->setStretchLastSection(false);
    lvwSecurity_->setContextMenuPolicy(Qt::CustomContextMenu);

    framSecAssign_ = new QWidget(this);
    framSecAssign_->setObjectName("framSecAssign");
    cmbCompany_ = new QComboBox(framSecAssign_);
    cmbCompany_->setObjectName("cmbCompany");
    cmbGroup_ = new QComboBox(framSecAssign_);
    cmbGroup_->setObjectName("cmbGroup");
    // The view works on the grid owned by rights_, not on a copy, which ties its lifetime to that
    // member; see the destructor.
    ssUserRights_ = new GridView(rights_.Grid(), framSecAssign_);
    ssUserRights_->setObjectName("ssUserRights");
    cmdUpdate_ = new QPushButton("&Update", framSecAssign_);
    cmdUpdate_->setObjectName("cmdUpdate");
    cmdCancel_ = new QPushButton("&Cancel", framSecAssign_);
    cmdCancel_->setObjectName("cmdCancel");
    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel("Company", framSecAssign_));
    choices->addWidget(cmbCompany_, 1);
    choices->addWidget(new QLabel("Group", framSecAssign_));
    choices->addWidget(cmbGroup_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUpdate_);
    buttons->addWidget(cmdCancel_);
    auto* page = new QVBoxLayout(framSecAssign_);
    page->addLayout(choices);
    page->addWidget(new QLabel("Applicable Program for the Company", framSecAssign_));
    page->addWidget(ssUserRights_, 1);
    // The one rule an administrator cannot see in the grid: a box ticked on
    // a program does nothing until the year's row has it too.
    auto* rule = new QLabel(
        "A right works only where it is ticked twice: on the financial year's row and on the program's row. "
        "New on Sales Invoice, for example, needs New on the year as well.",
        framSecAssign_);
    rule->setObjectName("lblRightsRule");
    rule->setWordWrap(true);
    page->addWidget(rule);
    page->addLayout(buttons);

    pane_ = new QStackedWidget(this);
    pane_->addWidget(lvwSecurity_);
    pane_->addWidget(framSecAssign_);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("imgSplitter");
    splitter_->addWidget(trvwSecurity_);
    splitter_->addWidget(pane_);
    splitter_->setStretchFactor(1, 1);
    // The panes follow the drop, not every step of the drag: the drop is
    // bounded before they are laid out.
    splitter_->setOpaqueResize(false);
    splitter_->setChildrenCollapsible(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter_);

    connect(trvwSecurity_, &QTreeWidget::itemClicked, this,
            Guard([this](QTreeWidgetItem* node) { NodeClicked(node); }));
    connect(trvwSecurity_, &QWidget::customContextMenuRequested, this, Guard([this](const QPoint& at) {
        ShowPopup(PopupSource::Tree, trvwSecurity_->viewport()->mapToGlobal(at));
    }));
    connect(lvwSecurity_, &QWidget::customContextMenuRequested, this, Guard([this](const QPoint& at) {
        ShowPopup(PopupSource::List, lvwSecurity_->viewport()->mapToGlobal(at));
    }));
    connect(lvwSecurity_, &QTreeWidget::itemDoubleClicked, this, Guard([this] {
        // A double click comes without a pop-up, so the source is set by hand; MaintainOpen does
        // nothing while it still says Tree.
        popupSource_ = PopupSource::List;
        MaintainOpen(false);
    }));
    connect(lvwSecurity_->header(), &QHeaderView::sectionClicked, this,
            Guard([this](int column) { lvwSecurity_->sortItems(column, Qt::AscendingOrder); }));
    connect(cmbCompany_, &QComboBox::currentIndexChanged, this, Guard([this] { ChoiceChanged(); }));
    connect(cmbGroup_, &QComboBox::currentIndexChanged, this, Guard([this] { ChoiceChanged(); }));
    connect(cmdUpdate_, &QPushButton::clicked, this, Guard([this] { rights_.Update(); }));
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { reject(); }));
    connect(splitter_, &QSplitter::splitterMoved, this, Guard([this](int position) {
        // The drop is kept in twips rather than pixels, and SizeControls reuses it at each later
        // resize.
        splitterDrop_ = SplitterDrop(PixelsToTwips(position), PixelsToTwips(width()));
        SizeControls();
    }));

    // Runs after the widgets and both rules objects exist, because it reads the database and fills
    // the tree and the list.
    LoadTree();
    // Centred at its design size of 11880 by 6795 twips, then 20 twips
    // smaller each way, and never narrower than 3500 twips.
    ResizeToDesigned(*this, {TwipsToPixels(11880 - 20), TwipsToPixels(6795 - 20)});
    setMinimumWidth(std::max(minimumSizeHint().width(), TwipsToPixels(3500)));
}

void frmSecurityManager::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    SizeControls();
}

// Works out the tree's width from the last drop and the current window width, converting to twips
// for the rule and back to pixels for the splitter. A result of zero or less leaves the panes as
// they are. setSizes doesn't emit splitterMoved, so this can't call itself through the handler
// above.
void frmSecurityManager::SizeControls() {
    // The layout has already given the splitter its share of the new size.
    const int tree = TwipsToPixels(SecurityTreeWidth(splitterDrop_, PixelsToTwips(width())));
    if (tree > 0) splitter_->setSizes({tree, std::max(1, splitter_->width() - tree)});
}

frmSecurityManager::~frmSecurityManager() {
    // The view observes the rights grid in rights_, which goes before the
    // window's children do.
    delete ssUserRights_;
}

// Cancel, Esc and the window's close button all arrive here, so the question can't be bypassed by
// closing another way. Any answer but Yes leaves the window open.
void frmSecurityManager::reject() {
    if (Ask("Do you want to close Security Manager?", Buttons::YesNo, Answer::Yes, kSecurityTitle) != Answer::Yes) {
        return;
    }
    // Must name the base class; a plain reject() would ask again without end.
    QDialog::reject();
}

// ---------------------------------------------------------------- tree and list

void frmSecurityManager::LoadTree() {
    trvwSecurity_->clear();
    auto root = [this](const char* key, const char* text) {
        auto* node = new QTreeWidgetItem(trvwSecurity_, QStringList{text});
        node->setData(0, kKeyRole, QString(key));
        return node;
    };
    QTreeWidgetItem* users = root("U", "Users");
    ShowUsers();
    root("G", "Groups");
    ShowGroups();
    root("MG", "Group Members");
    // Needs the MG root made on the line before, as ShowMemberGroups finds its parent node by that
    // key.
    ShowMemberGroups();
    root("S", "Security Rights");
    trvwSecurity_->setCurrentItem(users);
    ShowListPane(true);
}

void frmSecurityManager::ShowListPane(bool list) { pane_->setCurrentWidget(list ? lvwSecurity_ : framSecAssign_); }

void frmSecurityManager::UserHeadings() {
    lvwSecurity_->setColumnCount(2);
    lvwSecurity_->setHeaderLabels({"UserID", "UserName"});
    lvwSecurity_->setColumnWidth(0, TwipsToPixels(1500));
    lvwSecurity_->setColumnWidth(1, TwipsToPixels(3500));
}

void frmSecurityManager::ShowUsers() {
    lvwSecurity_->clear();
    UserHeadings();
    for (const IdName& user : rules_.Users()) {
        auto* item = new QTreeWidgetItem(QStringList{Q(user.id), Q(user.name)});
        item->setData(0, kKeyRole, Q("U" + user.id));
        // Each row goes in at the top, so the list shows the reverse of the order the rules
        // return: A, B, C appears as C, B, A. The group and member lists are filled the same way.
        lvwSecurity_->insertTopLevelItem(0, item);
    }
}

void frmSecurityManager::ShowGroups() {
    lvwSecurity_->clear();
    lvwSecurity_->setColumnCount(1);
    lvwSecurity_->setHeaderLabels({"GroupName"});
    lvwSecurity_->setColumnWidth(0, TwipsToPixels(3500));
    for (const IdName& group : rules_.GroupList()) {
        auto* item = new QTreeWidgetItem(QStringList{Q(group.name)});
        item->setData(0, kKeyRole, Q(group.id));
        lvwSecurity_->insertTopLevelItem(0, item);
    }
}

// Rebuilds the group nodes under MG in the tree and leaves the list empty with no columns. A
// caller that wants something in the list must fill it afterwards.
void frmSecurityManager::ShowMemberGroups() {
    lvwSecurity_->clear();
    lvwSecurity_->setColumnCount(0);
    QTreeWidgetItem* members = nullptr;
    for (int i = 0; i < trvwSecurity_->topLevelItemCount(); ++i) {
        if (KeyOf(trvwSecurity_->topLevelItem(i)) == "MG") members = trvwSecurity_->topLevelItem(i);
    }
    if (!members) return;
    // takeChildren only detaches the nodes and hands them over, so they have to be deleted here.
    qDeleteAll(members->takeChildren());
    for (const IdName& group : rules_.GroupList()) {
        auto* node = new QTreeWidgetItem(members, QStringList{Q(group.name)});
        // A group with id G12 gets the key MG12; dropping the first letter gives the id back.
        node->setData(0, kKeyRole, Q("M" + group.id));
    }
}

void frmSecurityManager::ShowGroupMembers(const std::string& groupId) {
    lvwSecurity_->clear();
    UserHeadings();
    for (const IdName& member : rules_.Members(groupId)) {
        auto* item = new QTreeWidgetItem(QStringList{Q(member.id), Q(member.name)});
        item->setData(0, kKeyRole, Q("M" + member.id));
        lvwSecurity_->insertTopLevelItem(0, item);
    }
}

void frmSecurityManager::ReadSystemDbPath() { g_.gVossysPath = ReadIniValue("PATHS", "VOSSYS"); }

void frmSecurityManager::ShowRightsPage() {
    // Adding the first item to an empty combo box selects it and fires currentIndexChanged. The
    // flag makes ChoiceChanged ignore that, so no rights are chosen while the boxes are being
    // filled.
    filling_ = true;
    cmbCompany_->clear();
    for (const IdName& company : rules_.CompanyList()) cmbCompany_->addItem(Q(company.name), Q(company.id));
    // Undoes the automatic selection, so the administrator starts with neither a company nor a
    // group chosen.
    cmbCompany_->setCurrentIndex(-1);
    cmbGroup_->clear();
    for (const IdName& group : rules_.GroupList()) cmbGroup_->addItem(Q(group.name), Q(group.id));
    cmbGroup_->setCurrentIndex(-1);
    filling_ = false;
    // Drops whatever the grid showed for an earlier choice, to agree with the two empty boxes.
    rights_.Clear();
}

// Runs for either box and passes both ids. A box with no selection has no data and yields an empty
// string, so picking a company first calls Choose with that id and an empty group.
void frmSecurityManager::ChoiceChanged() {
    if (filling_) return;
    rights_.Choose(cmbCompany_->currentData().toString().toStdString(),
                   cmbGroup_->currentData().toString().toStdString());
}

// The exact keys are tested before the M prefix. Otherwise the MG root would be read as the node
// of a group whose id is G.
void frmSecurityManager::NodeClicked(QTreeWidgetItem* node) {
    const std::string key = KeyOf(node);
    if (key == "U") {
        ShowUsers();
    } else if (key == "G") {
        ShowGroups();
    } else if (key == "MG") {
        ShowMemberGroups();
    } else if (key == "S") {
        ShowRightsPage();
        ShowListPane(false);
        // Leaves early because the shared last line would switch back to the list.
        return;
    } else if (!key.empty() && key[0] == 'M') {
        ShowGroupMembers(key.substr(1));
    }
    ShowListPane(true);
}

// setCurrentItem doesn't emit itemClicked, so NodeClicked is called directly. The walk ends at the
// first match, since a click on MG replaces nodes of the tree being walked. An unknown key does
// nothing.
void frmSecurityManager::ClickNode(const std::string& key) {
    QTreeWidgetItemIterator it(trvwSecurity_);
    for (; *it; ++it) {
        if (KeyOf(*it) == key) {
            trvwSecurity_->setCurrentItem(*it);
            NodeClicked(*it);
            return;
        }
    }
}

// Makes the row current without running any command; a key that isn't in the list leaves the
// selection alone.
void frmSecurityManager::SelectListItem(const std::string& key) {
    for (int i = 0; i < lvwSecurity_->topLevelItemCount(); ++i) {
        if (KeyOf(lvwSecurity_->topLevelItem(i)) == key) lvwSecurity_->setCurrentItem(lvwSecurity_->topLevelItem(i));
    }
}

std::string frmSecurityManager::TreeKey() const { return KeyOf(trvwSecurity_->currentItem()); }

std::string frmSecurityManager::ListKey() const {
    if (lvwSecurity_->topLevelItemCount() == 0) return {};
    return KeyOf(lvwSecurity_->currentItem());
}

// ---------------------------------------------------------------- maintenance

std::unique_ptr<QMenu> frmSecurityManager::BuildPopup(PopupSource source) {
    const auto entries = PopupFor(source, source == PopupSource::Tree ? TreeKey() : ListKey());
    if (entries.empty()) return nullptr;
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName("mnuMaintain");
    for (const PopupEntry& e : entries) {
        QAction* action = menu->addAction(Q(e.caption));
        action->setEnabled(e.enabled);
        // The entry's number travels with the action; ShowPopup casts it back for RunEntry.
        action->setData(static_cast<int>(e.entry));
    }
    return menu;
}

void frmSecurityManager::ShowPopup(PopupSource source, const QPoint& at) {
    popupSource_ = source;
    auto menu = BuildPopup(source);
    if (!menu) return;
    // The dialog opens after the menu has closed.
    QAction* chosen = menu->exec(at);
    if (chosen) RunEntry(source, static_cast<MaintainEntry>(chosen->data().toInt()));
}

void frmSecurityManager::RunEntry(PopupSource source, MaintainEntry entry) {
    // Stored again because RunEntry can be called without ShowPopup, and the Maintain methods read
    // the member, not the argument.
    popupSource_ = source;
    switch (entry) {
        case MaintainEntry::New: MaintainNew(); break;
        case MaintainEntry::Edit: MaintainOpen(true); break;
        case MaintainEntry::Delete: MaintainDelete(); break;
        case MaintainEntry::Inquiry: MaintainOpen(false); break;
    }
}

void frmSecurityManager::Show(QDialog& dialog) {
    if (showDialog) {
        showDialog(dialog);
    } else {
        dialog.exec();
    }
}

// First settles what is to be created, then opens the matching dialog. From the tree, U and G mean
// a user or a group, and a group's node means a new member. From the list, only a member row under
// a group's node leads to a dialog. In other cases kind stays 0 and nothing opens.
void frmSecurityManager::MaintainNew() {
    const std::string node = TreeKey();
    const std::string nodeText =
        trvwSecurity_->currentItem() ? trvwSecurity_->currentItem()->text(0).toStdString() : std::string();
    char kind = 0;
    if (popupSource_ == PopupSource::Tree) {
        if (node == "U" || node == "G") kind = node[0];
        else if (node.size() > 1 && node[0] == 'M' && node != "MG") kind = 'M';
    } else {
        const std::string item = ListKey();
        if (!item.empty() && item[0] == 'M' && node.size() > 1 && node[0] == 'M') kind = 'M';
    }
    // The group comes from the tree node even when the command was given on a member row, whose
    // own key holds the user id.
    const std::string groupId = kind == 'M' ? node.substr(1) : std::string();
    if (kind == 'U') {
        frmUsers dialog(g_, RefreshTree, DialogMode::New, {}, this);
        Show(dialog);
    } else if (kind == 'G') {
        frmGroups dialog(rules_, RefreshTree, DialogMode::New, {}, {}, this);
        Show(dialog);
    } else if (kind == 'M') {
        frmGroup2User dialog(g_, rules_, RefreshTree, groupId, nodeText, this);
        Show(dialog);
    }
    AfterDialog(kind, groupId);
}

void frmSecurityManager::AfterDialog(char dialog, const std::string& groupId) {
    if (!RefreshTree) return;
    // Reset before rebuilding, so one save causes one rebuild and the next dialog starts with a
    // clear flag.
    RefreshTree = false;
    if (dialog == 'U') {
        ShowUsers();
    } else if (dialog == 'G') {
        // The order matters: ShowMemberGroups empties the list, and ShowGroups then fills it with
        // the groups.
        ShowMemberGroups();
        ShowGroups();
    } else if (dialog == 'M') {
        ShowGroupMembers(groupId);
    }
}

// Opens the current row for editing or, with editMode false, for viewing. Member rows match
// neither branch, so they open nothing.
void frmSecurityManager::MaintainOpen(bool editMode) {
    if (popupSource_ == PopupSource::Tree || lvwSecurity_->topLevelItemCount() == 0) return;
    QTreeWidgetItem* item = lvwSecurity_->currentItem();
    const std::string key = KeyOf(item);
    if (key.empty()) return;
    const DialogMode mode = editMode ? DialogMode::Edit : DialogMode::Inquiry;
    if (key[0] == 'U') {
        // Column 0 of a user row is the id itself. A group row shows its name there, so the branch
        // below passes the key as the id and the text as the name.
        frmUsers dialog(g_, RefreshTree, mode, item->text(0).toStdString(), this);
        Show(dialog);
        AfterDialog('U', {});
    } else if (key[0] == 'G') {
        frmGroups dialog(rules_, RefreshTree, mode, key, item->text(0).toStdString(), this);
        Show(dialog);
        AfterDialog('G', {});
    }
    // item must not be used from here on: AfterDialog may have cleared the list and deleted the
    // row.
    lvwSecurity_->setFocus();
}

// Each branch leaves in gone whether the row's record was really removed. User and member rows are
// then taken out singly, without reading the list again.
void frmSecurityManager::MaintainDelete() {
    if (popupSource_ == PopupSource::Tree) return;
    QTreeWidgetItem* item = lvwSecurity_->currentItem();
    const std::string key = KeyOf(item);
    if (key.empty()) return;
    bool gone = false;
    if (key[0] == 'U') {
        UserMaintenance users(g_);
        users.SetMode(UserMode::Delete);
        users.fields.userId = key.substr(1);
        users.Ok();
        gone = users.Saved();
    } else if (key[0] == 'G') {
        gone = rules_.DeleteGroup(key);
        if (gone) ShowMemberGroups();
        // ShowMemberGroups empties the list: show the groups again.
        if (gone) ShowGroups();
        lvwSecurity_->setFocus();
        // Returns before the shared delete below, because rebuilding the list has already
        // destroyed item and deleting it again would corrupt memory.
        return;
    } else if (key[0] == 'M') {
        const std::string node = TreeKey();
        const std::string nodeText =
            trvwSecurity_->currentItem() ? trvwSecurity_->currentItem()->text(0).toStdString() : std::string();
        const std::string question = "Are you sure you want to remove user '" + item->text(0).toStdString() +
                                     "' from group '" + nodeText + "'";
        if (Ask(question, Buttons::YesNo, Answer::Yes, kSecurityTitle) == Answer::Yes && node.size() > 1) {
            // Takes the group id from the tree and the user id from the row: node MG12 and row
            // MCLERK1 remove CLERK1 from G12.
            gone = rules_.RemoveGroupMember(node.substr(1), key.substr(1));
        }
    }
    // Deleting a QTreeWidgetItem also takes it out of its list, so the row disappears at once.
    // When nothing was removed, the row stays.
    if (gone) delete item;
    lvwSecurity_->setFocus();
}

}  // namespace veltrano
