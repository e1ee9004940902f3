/*
 * Shows stock rows for the class picked in a tree, narrowed by domain, godown and tick boxes. The
 * widgets themselves hold the state: Choice() gathers them into one value that the refresh, the
 * receipt details and the printed report work from. A user's change ends in ChoiceChanged, which
 * either reads the rows again or empties the list, so old rows do not stand under a new choice.
 * The constructor fills the tree, combos and saved settings first, then applies the user's rights,
 * and connects the signals last. Columns must be set for the lot-wise box before rows are filled.
 */
#include "app/stock/frmStockView.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "app/shell/clsFormControl.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/system/SystemDatabase.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/ComboData.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MdiScreen.h"
#include "platform/ui/ScreenButtons.h"

namespace veltrano {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
constexpr const char* kIncludeSubclasses = "Include Subclasses";
constexpr const char* kAutoRefresh = "Auto Refresh";
constexpr const char* kDefaultKey = "SOFTWARE\\VELTRANO\\DEFAULT";
// Sizes here are kept in twips and divided by this for Qt: the 9600 by 5820 window becomes 640 by
// 388 pixels.
constexpr int kTwip = 15;  // twips per pixel at 96 dots per inch
}  // namespace

frmStockView::frmStockView(ZRGBL& g, QWidget* parent) : QWidget(parent), g_(g) {
    setObjectName("frmStockView");
    setWindowTitle("Stock Viewer");
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    cmbStockDomain_ = new QComboBox(this);
    cmbStockDomain_->setObjectName("cmbStockDomain");
    cmbGodown_ = new QComboBox(this);
    cmbGodown_->setObjectName("cmbGodown");
    cmdDisplay_ = new QPushButton("Refre&sh", this);
    cmdDisplay_->setObjectName("cmdDisplay");
    cmdDisplay_->setDefault(true);
    SetScreenButtons(*this, cmdDisplay_, nullptr);
    cmdAtAGlance_ = new QPushButton("@ a &Glance", this);
    cmdAtAGlance_->setObjectName("cmdAtAGlance");
    chkIncludeSubClass_ = new QCheckBox("&Include Sub-classes", this);
    chkIncludeSubClass_->setObjectName("chkIncludeSubClass");
    chkLotwise_ = new QCheckBox("Show &Lotwise Stock", this);
    chkLotwise_->setObjectName("chkLotwise");
    chkItemDesc_ = new QCheckBox("Show Item &Description", this);
    chkItemDesc_->setObjectName("chkItemDesc");
    chkAutoRefresh_ = new QCheckBox("&Auto Refresh", this);
    chkAutoRefresh_->setObjectName("chkAutoRefresh");
    tvw_ = new QTreeWidget(this);
    tvw_->setObjectName("tvw");
    tvw_->setHeaderHidden(true);
    lvw_ = new QTableWidget(this);
    lvw_->setObjectName("lvw");
    lvw_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvw_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvw_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvw_->verticalHeader()->hide();
    lvw_->setContextMenuPolicy(Qt::CustomContextMenu);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName("imgsplitter");
    splitter_->addWidget(tvw_);
    splitter_->addWidget(lvw_);
    splitter_->setChildrenCollapsible(false);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel("&Stock Domain", this), 0, 0);
    top->addWidget(cmbStockDomain_, 0, 1);
    top->addWidget(new QLabel("Godow&n", this), 0, 2);
    top->addWidget(cmbGodown_, 0, 3);
    top->addWidget(cmdDisplay_, 0, 5);
    top->addWidget(chkIncludeSubClass_, 1, 0, 1, 2);
    top->addWidget(chkLotwise_, 1, 2);
    top->addWidget(chkItemDesc_, 1, 3);
    top->addWidget(chkAutoRefresh_, 1, 4);
    top->addWidget(cmdAtAGlance_, 1, 5);
    top->setColumnStretch(4, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(splitter_, 1);
    resize(9600 / kTwip, 5820 / kTwip);
    // 3000 twips make a tree 200 pixels wide. SizeControls may alter the value, so it needs a
    // variable, not a literal.
    int x = 3000;
    SizeControls(x);

    runReport = [](ReportRequest& report) {
        const std::string failure = AtAGlanceFailureText(report.Run());
        if (!failure.empty()) ShowMessage(failure, Icon::Critical);
    };

    RunGuarded([&] {
        FillClassTree();
        SetListColumns();
        // Choice() casts the combo's index straight to StockDomain, so these names must stay in
        // the enum's order.
        for (const char* name : kStockDomainNames) cmbStockDomain_->addItem(name);
        cmbStockDomain_->setCurrentIndex(0);
        cmbGodown_->addItem("All Godowns", QString());
        for (const auto& gd : ReadGodowns(CompanyDbOf(g_))) cmbGodown_->addItem(Q(gd.text), Q(gd.code));
        cmbGodown_->setCurrentIndex(0);
        RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, kStockViewerKey);
        // If the key did not open, both boxes start unticked; otherwise a value that reads as
        // nonzero ticks its box.
        chkIncludeSubClass_->setChecked(key && Val(RegModule::ReadRegistryString(key, kIncludeSubclasses)) != 0);
        chkAutoRefresh_->setChecked(key && Val(RegModule::ReadRegistryString(key, kAutoRefresh)) != 0);
        RegModule::CloseRegistryKey(key);
    });
    // Rights come after the saved settings so that they can override them.
    if (g_.gSecurityActive) {
        RunGuarded([&] {
            FormControls controls;
            controls.Add({"I", cmdDisplay_}, "I");
            controls.Add({"P", cmdAtAGlance_}, "P");
            // The flag's address is passed, so the rights decide the value AtAGlance later gives
            // the report.
            controls.Add({"P", &printAllowed_}, "PV");
            ApplyFormControls(g_, controls, kStockViewerProgramId, SystemDatabasePassword());
        });
        // Auto refresh reads the same rows as the button. A user without the button must not reach
        // them by changing a choice, so the box is cleared and locked.
        if (!cmdDisplay_->isEnabled()) {
            chkAutoRefresh_->setChecked(false);
            chkAutoRefresh_->setEnabled(false);
        }
    }

    connect(cmdDisplay_, &QPushButton::clicked, this, Guard([this] { Refresh(); }));
    connect(cmdAtAGlance_, &QPushButton::clicked, this, Guard([this] { AtAGlance(); }));
    // clicked and activated come from the user's action, not from setChecked or setCurrentIndex,
    // so setting these controls in code starts no refresh.
    connect(chkIncludeSubClass_, &QCheckBox::clicked, this, Guard([this] { ChoiceChanged(); }));
    connect(cmbStockDomain_, &QComboBox::activated, this, Guard([this] { ChoiceChanged(); }));
    connect(cmbGodown_, &QComboBox::activated, this, Guard([this] { ChoiceChanged(); }));
    connect(chkLotwise_, &QCheckBox::clicked, this, Guard([this] {
                // The new column set must be in place first, because Refresh fills cells by the
                // headings of the current mode.
                SetListColumns();
                ChoiceChanged();
            }));
    // Column 1 is filled whether shown or not, so this box needs no new read.
    connect(chkItemDesc_, &QCheckBox::clicked, this,
            Guard([this] { lvw_->setColumnHidden(1, !chkItemDesc_->isChecked()); }));
    OnNodeChosen(tvw_, this, Guard([this](QTreeWidgetItem* node) { NodeClicked(node); }));
    connect(lvw_, &QTableWidget::cellDoubleClicked, this, Guard([this] { ShowReceiptDetails(); }));
    // Without the main window (a screen opened on its own) the same two
    // choices, marking themselves the same way, on a menu of the screen's own.
    own_.menu = new QMenu(this);
    own_.menu->setObjectName("mnuStkVwr");
    const auto item = [this](const char* name, const char* caption) {
        QAction* a = own_.menu->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        // A checkable action has already flipped when triggered arrives; forcing it on keeps the
        // mark even if it was set before the click.
        connect(a, &QAction::triggered, a, Guard([a] { a->setChecked(true); }));
        return a;
    };
    own_.details = item("mnuSVViewDtls", "View Details");
    own_.copy = item("mnuSVCopyItem", "Copy Item");
    // exec returns only when the popup has closed, and ListMenu reads the marks straight after it.
    // A replacement must also finish before returning.
    popupMenu = [](QMenu& menu, const QPoint& at) { menu.exec(at); };
    connect(lvw_, &QWidget::customContextMenuRequested, this, Guard([this](const QPoint& at) { ListMenu(at); }));
    // The position comes in pixels and is turned into twips for clamping, 200 becoming 3000.
    // setSizes does not emit splitterMoved, so the correction cannot call itself.
    connect(splitter_, &QSplitter::splitterMoved, this, Guard([this](int pos) {
                int x = pos * kTwip;
                SizeControls(x);
            }));
}

// Takes the wanted tree width in twips and leaves the clamped width in x. In a 640 pixel window,
// 3000 left unclamped gives 200 pixels to the tree and 440 to the list. Both panes keep at least
// one pixel.
void frmStockView::SizeControls(int& x) {
    const int outer = width() * kTwip;
    x = ClampTreeWidth(x, outer);
    const int treePixels = std::max(1, x / kTwip);
    splitter_->setSizes({treePixels, std::max(1, width() - treePixels)});
}

void frmStockView::FillClassTree() {
    tvw_->clear();
    const auto nodes = ReadStockClassTree(CompanyDbOf(g_));
    // With no classes there is nothing to choose, so the whole screen is disabled and the
    // selective node is not added.
    if (nodes.empty()) {
        ShowMessage("Database is empty.", Icon::Exclamation);
        setEnabled(false);
        return;
    }
    std::map<std::string, QTreeWidgetItem*> byKey;
    // Parents must come before their children: a node whose parent key has not been met yet lands
    // at the top level.
    for (const auto& n : nodes) {
        auto parent = byKey.find(n.parentKey);
        auto* item = parent == byKey.end() ? new QTreeWidgetItem(tvw_) : new QTreeWidgetItem(parent->second);
        item->setText(0, Q(n.text));
        item->setData(0, Qt::UserRole, Q(n.key));
        item->setData(0, Qt::UserRole + 1, Q(n.tag));
        byKey[n.key] = item;
    }
    tvw_->setCurrentItem(byKey[nodes.front().key]);
    // scrollToItem also opens collapsed parents, so the second node becomes visible even when it
    // lies under the first.
    if (nodes.size() > 1) tvw_->scrollToItem(byKey[nodes[1].key]);
    auto* specific = new QTreeWidgetItem(tvw_);
    specific->setText(0, kSelectiveItems);
    // No tag is stored on this node, so Choice() gets an empty tag for it and goes by the key and
    // the text.
    specific->setData(0, Qt::UserRole, kSpecificKey);
    QFont bold = specific->font(0);
    bold.setBold(true);
    specific->setFont(0, bold);
    specific->setForeground(0, Qt::blue);
}

void frmStockView::SetListColumns() {
    // clear() drops headings and cells but keeps the row count, hence the separate reset to zero.
    lvw_->clear();
    lvw_->setRowCount(0);
    const auto headings = StockListHeadings(chkLotwise_->isChecked());
    lvw_->setColumnCount(static_cast<int>(headings.size()));
    QStringList labels;
    for (const auto& h : headings) labels << Q(h);
    lvw_->setHorizontalHeaderLabels(labels);
    // The designed width, never narrower than the column's heading.
    const auto widths = StockListWidths(chkLotwise_->isChecked());
    // A width of 1500 twips gives 100 pixels unless the heading needs more; a negative entry
    // leaves the column's width alone.
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        if (widths[static_cast<std::size_t>(c)] >= 0)
            lvw_->setColumnWidth(c, std::max(widths[static_cast<std::size_t>(c)] / kTwip,
                                             lvw_->horizontalHeader()->sectionSizeHint(c)));
    lvw_->setColumnHidden(1, !chkItemDesc_->isChecked());
}

StockViewChoice frmStockView::Choice() const {
    StockViewChoice c;
    // A combo with nothing selected reports -1, which is taken as the first domain.
    c.domain = static_cast<StockDomain>(std::max(0, cmbStockDomain_->currentIndex()));
    c.lotWise = chkLotwise_->isChecked();
    c.includeSubClasses = chkIncludeSubClass_->isChecked();
    if (const QTreeWidgetItem* node = tvw_->currentItem()) {
        c.specific = node->data(0, Qt::UserRole).toString() == kSpecificKey;
        c.tag = node->data(0, Qt::UserRole + 1).toString().toStdString();
        // For the selective node this text is the item code the user typed, wildcards included;
        // for a class it is the caption.
        c.pattern = node->text(0).toStdString();
    }
    c.godown = AccountCodeAt(cmbGodown_, cmbGodown_->currentIndex()).toStdString();
    c.godownText = cmbGodown_->currentText().toStdString();
    return c;
}

void frmStockView::ChoiceChanged() {
    if (chkAutoRefresh_->isChecked())
        Refresh();
    else
        lvw_->setRowCount(0);
}

void frmStockView::NodeClicked(QTreeWidgetItem* node) {
    if (!node) return;
    const bool specific = node->data(0, Qt::UserRole).toString() == kSpecificKey;
    if (specific) {
        const InputAnswer answer = CurrentPrompt().Input("Please enter Item Code (Wildcard enteries are allowed)",
                                                         kSelectiveItems, node->text(0).toStdString());
        const std::string typed(TrimBlanks(answer.text));
        // Cancelling or entering only blanks puts the caption back, which marks that no pattern is
        // set. Otherwise the answer is kept as typed, untrimmed, and is offered again at the next
        // click.
        node->setText(0, answer.cancelled || typed.empty() ? QString(kSelectiveItems) : Q(answer.text));
    }
    // With no pattern there is nothing to look up, so auto refresh is skipped and the present rows
    // stay.
    if (specific && node->text(0) == kSelectiveItems && chkAutoRefresh_->isChecked()) return;
    ChoiceChanged();
}

void frmStockView::Refresh() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back on each way out, including an exception from the
    // database read.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // The rows are read before the table is touched, so a read that throws leaves the old list
    // standing.
    const auto rows = FillStockList(CompanyDbOf(g_), Choice());
    lvw_->setRowCount(static_cast<int>(rows.size()));
    const auto headings = StockListHeadings(chkLotwise_->isChecked());
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(rows[r].cells.size()); ++c) {
            auto* item = new QTableWidgetItem(Q(rows[r].cells[c]));
            // Cells and headings share an index, so a row may not hold more cells than the current
            // mode has headings.
            const std::string& h = headings[c];
            if (h.find("Qty") != std::string::npos || h == "List Price")
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (rows[r].bold) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            // The row's key travels on its first cell; ShowReceiptDetails uses it to tell the
            // total row from an item.
            if (c == 0) item->setData(Qt::UserRole, Q(rows[r].key));
            lvw_->setItem(r, c, item);
        }
    }
}

void frmStockView::ShowReceiptDetails() {
    // Details are looked up by the item code in column 0, and are offered only in the list that is
    // not lot-wise.
    if (chkLotwise_->isChecked() || lvw_->rowCount() == 0) return;
    const int row = lvw_->currentRow();
    if (row < 0 || !lvw_->item(row, 0) || lvw_->item(row, 0)->data(Qt::UserRole).toString() == "TOTAL") return;
    const StockViewChoice c = Choice();
    const std::string text =
        ReceiptDetails(CompanyDbOf(g_), c.domain, lvw_->item(row, 0)->text().toStdString(), c.godown);
    if (!text.empty()) CurrentPrompt().Board("Message Board", text);
}

frmStockView::ViewerItems frmStockView::ViewerMenu() {
    if (zrmdi* window = zrmdi::Of(this)) {
        // The main window's menu is used only if it and both its items are found; a partial set
        // falls back to the screen's own.
        ViewerItems shared{window->Menu("mnuStkVwr"), window->MenuItem("mnuSVViewDtls"),
                           window->MenuItem("mnuSVCopyItem")};
        if (shared.menu && shared.details && shared.copy) return shared;
    }
    return own_;
}

void frmStockView::ListMenu(const QPoint& at) {
    if (lvw_->rowCount() == 0) return;
    const ViewerItems items = ViewerMenu();
    // The menu's handlers only mark the choice; it is read, and every mark
    // cleared, once the popup has returned, so a later popup starts clean.
    items.details->setChecked(false);
    items.copy->setChecked(false);
    // The click position is relative to the table's viewport, not its outer frame, so the viewport
    // must do the mapping.
    popupMenu(*items.menu, lvw_->viewport()->mapToGlobal(at));
    const bool details = items.details->isChecked(), copy = items.copy->isChecked();
    items.details->setChecked(false);
    items.copy->setChecked(false);
    if (details) ShowReceiptDetails();
    else if (copy) CopyItem();
}

void frmStockView::CopyItem() {
    const int row = lvw_->currentRow();
    if (row < 0 || !lvw_->item(row, 0)) return;
    QApplication::clipboard()->setText(lvw_->item(row, 0)->text());
}

void frmStockView::AtAGlance() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    const QTreeWidgetItem* node = tvw_->currentItem();
    // The report lives only until this method returns, so runReport must be done with it by then.
    ReportRequest report;
    PrepareAtAGlance(g_, Choice(), node ? node->text(0).toStdString() : std::string(), report);
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, kDefaultKey);
    report.SetPrinter(RegModule::ReadRegistryString(key, "PrinterDriver"), RegModule::ReadRegistryString(key, "PrinterName"),
                      RegModule::ReadRegistryString(key, "PrinterPort"));
    RegModule::CloseRegistryKey(key);
    report.SetPrintAllowed(printAllowed_);
    runReport(report);
}

void frmStockView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The frame around an embedded screen has its own maximize button, and it does not exist yet
    // in the constructor, so it is removed here.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
    PlaceInCornerOnce(*this, placed_);
}

void frmStockView::closeEvent(QCloseEvent* event) {
    RunGuarded([&] {
        RegModule::SaveRegistryValue(kStockViewerKey, kIncludeSubclasses, CheckStateText(chkIncludeSubClass_->isChecked()));
        // Auto refresh is saved as off when the user may not refresh, whatever the box shows.
        RegModule::SaveRegistryValue(kStockViewerKey, kAutoRefresh,
                                     CheckStateText(chkAutoRefresh_->isChecked() && cmdDisplay_->isEnabled()));
    });
    event->accept();
}

}  // namespace veltrano
