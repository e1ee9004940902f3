/*
 * Lets a clerk browse and maintain the general masters: a tree of kinds on the left, the rows of
 * the chosen kind on the right, and a draggable divider between them. NodeClick stores the node's
 * key in CurrentNodeKey, from which SetListColumns and FillList rebuild the list. ContextMenu runs
 * the menu over the current node and row and passes the choice to the excise, tax or general
 * action by the node's key. Adds and edits report through the shared RefreshList flag, which
 * ContextMenu answers with a reload; deletions update the list themselves.
 */
#include "app/items/frmAttributesMaster.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QLayout>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTreeWidget>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/items/GeneralMasterRules.h"
#include "data/items/ItemUsage.h"
#include "app/items/frmAttribute.h"
#include "app/shell/MainWindow.h"
#include "app/shell/clsFormControl.h"
#include "app/tax/TaxEditors.h"
#include "app/tax/clsTax.h"
#include "app/tax/clsTaxs.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"

namespace veltrano {

namespace {

// Column 0 of every tree node and list row holds its key under this role; the actions take type
// and number from that key, not from the visible text.
constexpr int kKeyRole = Qt::UserRole;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }
// The splitter's arithmetic runs in twips as doubles; the window's in whole pixels.
int Pixels(double twips) { return TwipsToPixels(static_cast<int>(twips)); }
double Twips(int pixels) { return PixelsToTwips(pixels); }
QString KeyOf(const QTreeWidgetItem* item) { return item ? item->data(0, kKeyRole).toString() : QString(); }

QTreeWidgetItem* AddNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& caption) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    node->setText(0, caption);
    node->setData(0, kKeyRole, key);
    return node;
}

}  // namespace

frmAttributesMaster::frmAttributesMaster(ZRGBL& g, QWidget* parent) : QWidget(parent), g_(g) {
    setObjectName("frmAttributesMaster");
    setWindowTitle(kGeneralMastersTitle);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    tvw_ = new QTreeWidget(this);
    tvw_->setObjectName("tvw");
    tvw_->setHeaderHidden(true);
    imgsplitter_ = new QFrame(this);
    imgsplitter_->setObjectName("imgsplitter");
    imgsplitter_->setCursor(Qt::SizeHorCursor);
    lvw_ = new QTreeWidget(this);
    lvw_->setObjectName("lvw");
    lvw_->setRootIsDecorated(false);
    lvw_->setColumnCount(0);
    lvw_->header()->setSectionsClickable(false);
    picSplitter_ = new QFrame(this);
    picSplitter_->setObjectName("picSplitter");
    picSplitter_->setFrameShape(QFrame::VLine);
    picSplitter_->hide();

    // Without the main window (a screen opened on its own) the same four
    // items on a menu of the screen's own.
    own_.menu = new QMenu(this);
    own_.menu->setObjectName("mnu_Maintain");
    const auto item = [this](const char* name, const char* caption) {
        QAction* a = own_.menu->addAction(caption);
        a->setObjectName(name);
        // Choosing a checkable item ticks it, and the tick is how ContextMenu learns afterwards
        // what was chosen.
        a->setCheckable(true);
        return a;
    };
    own_.add = item("mnu_MaintainAdd", "Add");
    own_.edit = item("mnu_MaintainEdit", "Edit");
    own_.remove = item("mnu_MaintainDelete", "Delete");
    own_.inquiry = item("mnu_MaintainInquiry", "Inquiry");
    popupMenu = [](QMenu& menu, const QPoint& at) { menu.exec(at); };

    // A node reached with the keys lists its values as a click does.
    OnNodeChosen(tvw_, this, Guard([this](QTreeWidgetItem* node) { NodeClick(node); }));
    imgsplitter_->installEventFilter(this);
    // An item view gets its mouse and context menu events on the viewport, so the filter sits
    // there and not on lvw_ itself.
    lvw_->viewport()->installEventFilter(this);

    resize(Pixels(12000), Pixels(6000));
    double width = 3000;
    SizeControls(width);
    // The hidden bar is placed too, since its x is the tree width that resizeEvent reads back.
    picSplitter_->setGeometry(imgsplitter_->x(), imgsplitter_->y(), std::max(imgsplitter_->width() / 2, 1),
                              std::max(imgsplitter_->height() - 1, 1));
    RunGuarded([this] { FillTypeTree(); });
}

// Takes the wished tree width in twips and leaves the bounded one in x. With a form of 12000 and x
// at 3000 after the clamp, the list starts at 3040 and is 12000 - 3140 = 8860 wide, so it ends 100
// twips before the form's right edge.
void frmAttributesMaster::SizeControls(double& x) {
    const double formWidth = Twips(width());
    x = ClampTreeWidth(x, formWidth);
    // A layout that cannot be applied (a negative width on a very narrow
    // screen) leaves the control as it was.
    const int tree = Pixels(x);
    const int listWidth = Pixels(formWidth - (x + 140));
    const int h = height();
    if (tree > 0) tvw_->setGeometry(0, 0, tree, h);
    if (tree >= 0) imgsplitter_->setGeometry(tree, 0, std::max(Pixels(75), 1), h);
    if (listWidth > 0) lvw_->setGeometry(Pixels(x + 40), 0, listWidth, h);
}

void frmAttributesMaster::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the local x is bounded and the bar stays where it was, so a tree narrowed with the
    // window gets its width back when the window grows again.
    double x = Twips(picSplitter_->x());
    SizeControls(x);
}

void frmAttributesMaster::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Until PlaceAtTopLeft succeeds, each show tries again; after that a later show leaves the
    // position and the divider alone.
    if (placed_ || !zrmdi::PlaceAtTopLeft(*this)) return;
    placed_ = true;
    // The tree 3000 twips wide, as bounded for that width, and the
    // splitter's bar where the tree ends.
    double x = 3000;
    SizeControls(x);
    picSplitter_->move(imgsplitter_->x(), imgsplitter_->y());
}

bool frmAttributesMaster::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgsplitter_) {
        if (event->type() == QEvent::MouseButtonPress) {
            picSplitter_->setGeometry(imgsplitter_->x(), imgsplitter_->y(), std::max(imgsplitter_->width() / 2, 1),
                                      std::max(imgsplitter_->height() - 1, 1));
            picSplitter_->show();
            picSplitter_->raise();
            // Set only by a press on the divider; moves and releases without it are passed over.
            splitterMoving_ = true;
        } else if (event->type() == QEvent::MouseMove && splitterMoving_) {
            // Only now is the event known to be a mouse event: the splitter
            // image also receives paint, enter and resize events.
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The pointer's position is relative to imgsplitter_, which stays put during the drag
            // while picSplitter_ follows the pointer, so adding its x gives the place on the form.
            const double position = Twips(imgsplitter_->x() + static_cast<int>(mouse->position().x()));
            picSplitter_->move(Pixels(ClampSplitterBar(position, Twips(width()))), picSplitter_->y());
        } else if (event->type() == QEvent::MouseButtonRelease && splitterMoving_) {
            double x = Twips(picSplitter_->x());
            RunGuarded([&] { SizeControls(x); });
            picSplitter_->hide();
            splitterMoving_ = false;
        }
    } else if (watched == lvw_->viewport() && event->type() == QEvent::ContextMenu &&
               static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // Shift+F10 or the Menu key on the list: the menu of its current row
        // (the right click's press has opened it already for the mouse).
        const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
        RunGuarded([&] { ContextMenu(at); });
        return true;
    } else if (watched == lvw_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The row under the pointer is selected first, as a click would.
            if (QTreeWidgetItem* row = lvw_->itemAt(mouse->position().toPoint())) lvw_->setCurrentItem(row);
            const QPoint at = mouse->globalPosition().toPoint();
            RunGuarded([&] { ContextMenu(at); });
            // The press is consumed, so the view does not change the selection itself. With no row
            // under the pointer the earlier selection stays, and the menu refers to it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmAttributesMaster::FillTypeTree() {
    tvw_->clear();
    for (const AttributeTypeGroup& group : AttributeTypeGroups()) {
        QTreeWidgetItem* root = AddNode(tvw_, nullptr, Q(group.key), Q(group.caption));
        QFont bold = root->font(0);
        bold.setBold(true);
        // The bold font is also a mark: ContextMenu recognises a group node by it.
        root->setFont(0, bold);
        if (group.key == "Customer") tvw_->setCurrentItem(root);
        bool first = true;
        for (const AttributeTypeNode& type : group.types) {
            QTreeWidgetItem* node = AddNode(tvw_, root, Q(type.key), Q(type.caption));
            if (first) root->setExpanded(true);
            first = false;
            if (type.key != "TX") continue;
            clsTax tax(g_);
            for (const Value& entry : tax.TaxGroups("NAME_AND_ID")) {
                const std::string text = entry.TextOr("");
                // An entry is a name and an id parted by a semicolon: "Local;4" gives the caption
                // "Local" and the key "TX4", from which TaxAction later takes group 4. Without a
                // semicolon, substr up to npos keeps the whole text as the caption.
                const auto semicolon = text.find(';');
                const std::string caption = text.substr(0, semicolon);
                const std::string group = semicolon == std::string::npos ? "" : text.substr(semicolon + 1);
                AddNode(tvw_, node, Q("TX" + group), Q(caption));
            }
            node->setExpanded(true);
        }
    }
    NodeClick(tvw_->currentItem());
}

bool frmAttributesMaster::SelectNode(const QString& key) {
    for (QTreeWidgetItemIterator it(tvw_); *it; ++it) {
        if (KeyOf(*it) != key) continue;
        tvw_->setCurrentItem(*it);
        // Called outright, since making the node current signals no change when it already was.
        NodeClick(*it);
        return true;
    }
    return false;
}

void frmAttributesMaster::NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    // Stored first, because SetListColumns and FillList take the kind from it and not from the
    // node.
    CurrentNodeKey = KeyOf(node);
    if (node->childCount() > 0) {
        lvw_->clear();
        lvw_->setColumnCount(0);
        lvw_->setHeaderHidden(true);
        return;
    }
    SetListColumns();
    FillList();
}

void frmAttributesMaster::SetListColumns() {
    const auto columns = MasterListColumns(S(CurrentNodeKey));
    lvw_->clear();
    lvw_->setHeaderHidden(false);
    lvw_->setColumnCount(static_cast<int>(columns.size()));
    QStringList captions;
    for (const auto& c : columns) captions << Q(c.caption);
    lvw_->setHeaderLabels(captions);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        lvw_->setColumnWidth(i, Pixels(columns[i].width));
        lvw_->headerItem()->setTextAlignment(i, columns[i].right ? Qt::AlignRight : Qt::AlignLeft);
    }
}

void frmAttributesMaster::FillList() {
    lvw_->clear();
    const auto columns = MasterListColumns(S(CurrentNodeKey));
    for (const MasterListRow& row : ReadMasterList(g_, S(CurrentNodeKey))) {
        auto* item = new QTreeWidgetItem(lvw_);
        item->setData(0, kKeyRole, Q(row.key));
        item->setText(0, Q(row.text));
        // Column 0 is the row's own text, so subItems[0] goes to column 1. The size test inside
        // covers a row with more sub-items than there are columns.
        for (std::size_t i = 0; i < row.subItems.size(); ++i) {
            item->setText(static_cast<int>(i + 1), Q(row.subItems[i]));
            if (i + 1 < columns.size() && columns[i + 1].right)
                item->setTextAlignment(static_cast<int>(i + 1), Qt::AlignRight);
        }
        if (row.closed)
            for (int c = 0; c < lvw_->columnCount(); ++c) item->setForeground(c, QColor(255, 255, 0));
    }
}

// The window's menu is taken only when all four of its items are found; otherwise the screen's own
// set is returned, so ContextMenu can use the pointers without testing them.
frmAttributesMaster::MaintainItems frmAttributesMaster::Maintain() {
    zrmdi* window = zrmdi::Of(this);
    if (window && window->Menu("mnu_Maintain")) {
        MaintainItems items;
        items.menu = window->Menu("mnu_Maintain");
        items.add = window->MenuItem("mnu_MaintainAdd");
        items.edit = window->MenuItem("mnu_MaintainEdit");
        items.remove = window->MenuItem("mnu_MaintainDelete");
        items.inquiry = window->MenuItem("mnu_MaintainInquiry");
        if (items.add && items.edit && items.remove && items.inquiry) return items;
    }
    return own_;
}

// Runs the menu at the given point and carries out the choice before returning. popupMenu has to
// block until the menu is closed, as the ticks are read straight after it.
void frmAttributesMaster::ContextMenu(const QPoint& globalPosition) {
    QTreeWidgetItem* node = tvw_->currentItem();
    // Group nodes list nothing of their own; the sales-tax node needs a
    // group for a new head, so it offers no menu either.
    if (!node || node->font(0).bold() || KeyOf(node) == "TX") return;
    const MaintainItems items = Maintain();
    // A row can be current without being selected; only a selected one counts for Edit, Delete and
    // View.
    const bool hasRow = lvw_->currentItem() && lvw_->currentItem()->isSelected();
    QAction* all[] = {items.add, items.edit, items.remove, items.inquiry};
    // A tick left from before would be taken for a choice below.
    for (QAction* a : all) a->setChecked(false);
    const QString text = node->text(0);
    items.add->setText("New " + text);
    items.edit->setText("Edit " + text);
    items.remove->setText("Delete " + text);
    items.inquiry->setText("View " + text);
    if (g_.gSecurityActive) {
        FormControls controls;
        controls.Add({"N", items.add}, "N");
        controls.Add({"M", items.edit}, "M");
        controls.Add({"D", items.remove}, "D");
        controls.Add({"I", items.inquiry}, "I");
        ApplyFormControls(g_, controls, kGeneralMastersProgramId, SystemDatabasePassword());
    }
    // Comes after the access rights, so that a missing row has the last word over what they allow.
    if (!hasRow)
        for (QAction* a : {items.edit, items.remove, items.inquiry}) a->setEnabled(false);
    popupMenu(*items.menu, globalPosition);
    // The items may belong to the main window's menu, so the disabling for a missing row is not
    // left on them.
    for (QAction* a : {items.edit, items.remove, items.inquiry}) a->setEnabled(true);

    QAction* chosen = nullptr;
    for (QAction* a : all) {
        if (a->isChecked() && !chosen) chosen = a;
        a->setChecked(false);
    }
    // Puts the general captions back. It runs on each way out below, also before an exception is
    // passed on, since "Edit City" would otherwise remain on a menu that may be shared.
    const auto restore = [&] {
        items.add->setText("Add");
        items.edit->setText("Edit");
        items.remove->setText("Delete");
        items.inquiry->setText("Inquiry");
    };
    if (!chosen) {
        restore();
        return;
    }
    const QString key = KeyOf(node);
    try {
        // Tax nodes carry their group in the key, hence the prefix test: "TX4" goes to TaxAction.
        if (key == "EX") ExciseAction(chosen, items);
        else if (key.startsWith("TX")) TaxAction(chosen, items);
        else GeneralMasterAction(chosen, items);
        // Deletions are left out because they update the list on their own. The flag is cleared
        // after the reload, so it stays set when NodeClick throws.
        if ((chosen == items.add || chosen == items.edit) && RefreshList) {
            NodeClick(tvw_->currentItem());
            RefreshList = false;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void frmAttributesMaster::GeneralMasterAction(QAction* chosen, const MaintainItems& items) {
    QTreeWidgetItem* node = tvw_->currentItem();
    QTreeWidgetItem* row = lvw_->currentItem();
    const QString caption = node->text(0);
    if (chosen == items.add) {
        // The result is not needed, as frmAttribute sets RefreshList itself when it saves. The
        // type comes from the tree node, since a new value has no row yet.
        ShowAttributeDialog(g_, 0, KeyType(S(KeyOf(node))), 0, "", caption, this);
    } else if (chosen == items.remove) {
        DeleteAttributeValue();
    } else if (row) {
        const std::string key = S(KeyOf(row));
        ShowAttributeDialog(g_, chosen == items.edit ? 1 : 3, KeyType(key), KeyNumber(key).value_or(0),
                            S(row->text(0)), caption, this);
    }
}

void frmAttributesMaster::ExciseAction(QAction* chosen, const MaintainItems& items) {
    QTreeWidgetItem* row = lvw_->currentItem();
    const QString caption = tvw_->currentItem()->text(0);
    if (chosen == items.add) {
        if (ShowExciseEditor(g_, 0, caption, 0, {}, this)) RefreshList = true;
    } else if (chosen == items.remove) {
        DeleteExciseTariff();
    } else if (row) {
        // The editor shows the row as listed; it reads nothing itself.
        const ExciseTariffTexts texts{S(row->text(0)), S(row->text(1)), S(row->text(2)), S(row->text(3)),
                                      S(row->text(4))};
        const bool edit = chosen == items.edit;
        if (ShowExciseEditor(g_, edit ? 1 : 3, caption, KeyNumber(S(KeyOf(row))).value_or(0), texts, this) && edit)
            RefreshList = true;
    }
}

void frmAttributesMaster::TaxAction(QAction* chosen, const MaintainItems& items) {
    QTreeWidgetItem* node = tvw_->currentItem();
    QTreeWidgetItem* row = lvw_->currentItem();
    const QString caption = node->text(0);
    if (chosen == items.add) {
        clsTax head(g_);
        head.SetTaxGroup(KeyNumber(S(KeyOf(node))).value_or(0));
        if (ShowTaxHeadEditor(g_, 0, caption, head, this)) RefreshList = true;
        return;
    }
    if (!row) return;
    // A tax id is kept as text, where the other masters' ids are read as numbers.
    const std::string taxId = KeyRest(S(KeyOf(row)));
    clsTaxs heads(g_);
    heads.Clear();
    heads.ReadAll(taxId, -2);
    // The list may be older than a change made at another workstation, so the head is read afresh
    // and can turn out to be gone.
    if (heads.Count() == 0) {
        ShowMessage("Tax code " + taxId + " no longer exists.", Icon::Exclamation);
        return;
    }
    if (chosen == items.remove) {
        if (heads.Item(std::size_t{1}).Delete()) NodeClick(node);
        return;
    }
    const bool edit = chosen == items.edit;
    // A view never asks for a reload, whatever the editor returns.
    if (ShowTaxHeadEditor(g_, edit ? 1 : 3, caption, heads.Item(std::size_t{1}), this) && edit) RefreshList = true;
}

// Use is checked twice: before the question, so that a clerk is not asked about a value that
// cannot go, and again through DeleteAttributeValueRow, because the value may have been taken into
// use while the question was open. The row leaves the list only when neither check refuses and
// nothing throws.
void frmAttributesMaster::DeleteAttributeValue() {
    QTreeWidgetItem* row = lvw_->currentItem();
    if (!row) return;
    const std::string key = S(KeyOf(row));
    const std::int32_t number = KeyNumber(key).value_or(0);
    const std::string text = S(row->text(0));
    const std::string type = KeyType(S(KeyOf(tvw_->currentItem())));
    if (auto refusal = AttributeValueInUse(CompanyDbOf(g_), type, number, text)) {
        ShowMessage(*refusal, Icon::Critical);
        return;
    }
    if (Ask("Are you sure you want to delete '" + text + "'", Buttons::YesNo, Answer::No) != Answer::Yes) return;
    std::string refusal;
    if (DeleteAttributeValueRow(g_, type, number, text, refusal) == MasterDeletion::InUse) {
        ShowMessage(refusal, Icon::Critical);
        return;
    }
    RemoveSelectedRow();
}

// Keeps the order of DeleteAttributeValue: refuse, ask, delete with the second check, then drop
// the row. A "No" leaves both table and list as they were.
void frmAttributesMaster::DeleteExciseTariff() {
    QTreeWidgetItem* row = lvw_->currentItem();
    if (!row) return;
    const std::int32_t exciseId = KeyNumber(S(KeyOf(row))).value_or(0);
    const std::string heading = S(row->text(0));
    if (auto refusal = TariffInUse(CompanyDbOf(g_), exciseId, heading)) {
        ShowMessage(*refusal, Icon::Critical);
        return;
    }
    if (Ask("Are you sure you want to delete '" + heading + "'", Buttons::YesNo, Answer::No) != Answer::Yes) return;
    std::string refusal;
    if (DeleteExciseTariffRow(g_, exciseId, heading, refusal) == MasterDeletion::InUse) {
        ShowMessage(refusal, Icon::Critical);
        return;
    }
    RemoveSelectedRow();
}

void frmAttributesMaster::RemoveSelectedRow() {
    // Deleting the item also takes it out of the tree widget; a pointer to that row held by a
    // caller is dead from here on.
    delete lvw_->currentItem();
    if (lvw_->topLevelItemCount() == 0) return;
    lvw_->setCurrentItem(lvw_->topLevelItem(0));
    lvw_->setFocus();
}

}  // namespace veltrano
