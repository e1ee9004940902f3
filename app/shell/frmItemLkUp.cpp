/*
 * Lets the user find an item by class, by code or by description and hands its code and name back
 * through two strings of the session. The table is filled in ListItems alone, which reads the
 * class box, the selected class and the "Look in" column from the widgets at each call. Pick
 * writes the session strings and closes; PickItem empties them before and after, so callers get a
 * plain value. OfferItemLookup ties that call to the Insert key of a grid column. The class box,
 * class and search column are remembered through rules_.
 */
#include "app/shell/frmItemLkUp.h"

#include <QCheckBox>
#include <QEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "platform/grid/GridModel.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"

namespace veltrano {

frmItemLkUp::frmItemLkUp(ZRGBL& g, QWidget* parent) : frmItemLkUp(g, RegModule::Store(), parent) {}

frmItemLkUp::frmItemLkUp(ZRGBL& g, Registry& registry, QWidget* parent)
    : QDialog(parent), g_(g), rules_(CompanyDbOf(g), registry) {
    setObjectName("frmItemLkUp");
    // Opened over no window (the new company's wizard), the dialog leaves
    // the main window's status panel alone when it closes.
    if (zrmdi* window = parent ? zrmdi::Of(parent) : nullptr) window->ConnectHelpText(this);
    setWindowTitle("Item Lookup");
    setModal(true);

    outItemClass_ = new QListWidget(this);
    outItemClass_->setObjectName("outItemClass");
    chkUseClass_ = new QCheckBox("&Filter list using classes", this);
    chkUseClass_->setObjectName("chkUseClass");
    cmbFindWhat_ = new QComboBox(this);
    cmbFindWhat_->setObjectName("cmbFindWhat");
    // The order matters: row 0 stands for ItemLookIn::Code and row 1 for ItemLookIn::Description,
    // and the index is converted to and from that enum by number.
    cmbFindWhat_->addItems({"Code", "Description"});
    txtFindWhat_ = new QLineEdit(this);
    txtFindWhat_->setObjectName("txtFindWhat");
    cmdFilter_ = new QPushButton("Filter", this);
    cmdFilter_->setObjectName("cmdFilter");
    // Keeps the button from becoming the default merely by taking the focus; eventFilter alone
    // makes it so.
    cmdFilter_->setAutoDefault(false);
    ssItems_ = new QTableWidget(0, 2, this);
    ssItems_->setObjectName("ssItems");
    ssItems_->setHorizontalHeaderLabels({"Item Code", "Item Name"});
    ssItems_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ssItems_->setSelectionMode(QAbstractItemView::SingleSelection);
    ssItems_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ssItems_->horizontalHeader()->setStretchLastSection(true);
    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");

    auto* grid = new QGridLayout(this);
    grid->addWidget(chkUseClass_, 0, 0);
    grid->addWidget(outItemClass_, 1, 0, 3, 1);
    grid->addWidget(new QLabel("&Look in", this), 0, 1);
    grid->addWidget(cmbFindWhat_, 0, 2);
    grid->addWidget(new QLabel("&Find What", this), 1, 1);
    grid->addWidget(txtFindWhat_, 1, 2);
    grid->addWidget(cmdFilter_, 1, 3);
    grid->addWidget(ssItems_, 2, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 1, 1, 3);

    // Load: remembered choices first, then the class tree.
    loading_ = true;
    // ListItems, reached through LoadClasses, reads the box and the combo, so both must hold their
    // remembered values by then.
    chkUseClass_->setChecked(rules_.UseClasses());
    cmbFindWhat_->setCurrentIndex(static_cast<int>(rules_.FindWhat()));
    LoadClasses();
    outItemClass_->setEnabled(chkUseClass_->isChecked());
    loading_ = false;

    // The signals are connected after the loading above, so setting the remembered choices neither
    // saves them again nor lists items twice.
    connect(chkUseClass_, &QCheckBox::clicked, this, Guard([this] { UseClassesClicked(); }));
    // A click on the class that is already current changes no row, so this handler is what lists
    // it again, with the search text cleared.
    connect(outItemClass_, &QListWidget::itemClicked, this, [this] {
        RunGuarded([this] {
            txtFindWhat_->clear();
            ListItems(std::nullopt);
        });
    });
    // Serves moves with the arrow keys too. While loading_ is set, a row changed by the program
    // lists nothing.
    connect(outItemClass_, &QListWidget::currentRowChanged, this, Guard([this] {
        if (!loading_) RunGuarded([this] { ListItems(std::nullopt); });
    }));
    connect(cmdFilter_, &QPushButton::clicked, this, [this] { RunGuarded([this] { Filter(); }); });
    txtFindWhat_->installEventFilter(this);
    LetSearchBoxMoveList(txtFindWhat_, ssItems_);
    // Typing narrows the list at once; Down moves into it.
    txtFindWhat_->setFocus();
    connect(cmdOK_, &QPushButton::clicked, this, [this] { RunGuarded([this] { Pick(); }); });
    connect(ssItems_, &QTableWidget::cellDoubleClicked, this, [this] { RunGuarded([this] { Pick(); }); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmItemLkUp::eventFilter(QObject* watched, QEvent* event) {
    // While "Find What" has the focus, Enter filters; elsewhere it picks.
    if (watched == txtFindWhat_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool finding = event->type() == QEvent::FocusIn;
        // Enter is not handled here: the line edit passes it on to the dialog, which presses
        // whichever button is the default at that moment.
        cmdOK_->setDefault(!finding);
        cmdFilter_->setDefault(finding);
    }
    return QDialog::eventFilter(watched, event);
}

void frmItemLkUp::LoadClasses() {
    outItemClass_->clear();
    const int remembered = rules_.ClassIndex();
    int found = -1;
    for (const auto& entry : rules_.Classes()) {
        auto* item = new QListWidgetItem(QString(entry.indent * 2, ' ') + QString::fromStdString(entry.description));
        // The class number travels with the row, because the text is only an indented description;
        // SelectedClass reads it back.
        item->setData(Qt::UserRole, entry.icNo);
        outItemClass_->addItem(item);
        // Keeps the first match only. The row just added is count() - 1, so a match on the third
        // class gives 2.
        if (found < 0 && entry.icNo == remembered) found = outItemClass_->count() - 1;
    }
    if (found >= 0) {
        outItemClass_->setCurrentRow(found);
        outItemClass_->scrollToItem(outItemClass_->item(found));
        // The row change above has no handler yet while the constructor runs, so the items are
        // listed by a direct call.
        ListItems(std::nullopt);
    } else if (outItemClass_->count() > 0) {
        // The first class is selected and its items listed: the dialog
        // opened empty until Filter was pressed, and Down had no row to go to.
        outItemClass_->setCurrentRow(0);
        ListItems(std::nullopt);
    }
}

// Empty when no row is current, which differs from a class numbered 0. The state of the class box
// is not considered here; callers test it themselves.
std::optional<int> frmItemLkUp::SelectedClass() const {
    const QListWidgetItem* item = outItemClass_->currentItem();
    if (!item) return std::nullopt;
    return item->data(Qt::UserRole).toInt();
}

// `startsWith` is std::nullopt when a class is to be listed without regard to the search text.
void frmItemLkUp::ListItems(const std::optional<std::string>& startsWith) {
    const auto lookIn = static_cast<ItemLookIn>(cmbFindWhat_->currentIndex() == 1 ? 1 : 0);
    const auto rows = rules_.Items(chkUseClass_->isChecked(), SelectedClass(), lookIn, startsWith);
    // No result leaves the table as it stands, whereas a result without rows empties it.
    if (!rows) return;
    ssItems_->setUpdatesEnabled(false);
    ssItems_->setRowCount(static_cast<int>(rows->size()));
    for (int r = 0; r < static_cast<int>(rows->size()); ++r) {
        ssItems_->setItem(r, 0, new QTableWidgetItem(QString::fromStdString((*rows)[r].code)));
        ssItems_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString((*rows)[r].name)));
    }
    // Gives OK a row to take at once. In an emptied table there is no current row, and Pick then
    // returns empty strings.
    if (!rows->empty()) ssItems_->setCurrentCell(0, 0);
    ssItems_->setUpdatesEnabled(true);
}

void frmItemLkUp::UseClassesClicked() {
    // The box's own work never fails the dialog.
    try {
        rules_.SaveUseClasses(chkUseClass_->isChecked());
    } catch (...) {
    }
    // Must come before setFocus, as a disabled list cannot take the focus.
    outItemClass_->setEnabled(chkUseClass_->isChecked());
    if (chkUseClass_->isChecked()) {
        outItemClass_->setFocus();
    } else {
        // The flag silences currentRowChanged while the selection goes back to the first class, so
        // unticking the box leaves the listed items in place until the next listing.
        loading_ = true;
        if (outItemClass_->count() > 0) outItemClass_->setCurrentRow(0);
        loading_ = false;
        txtFindWhat_->setFocus();
    }
}

void frmItemLkUp::Filter() {
    ListItems(txtFindWhat_->text().toStdString());
    // Comes after the listing, so a column whose query threw is not remembered.
    rules_.SaveFindWhat(cmbFindWhat_->currentIndex() == 1 ? ItemLookIn::Description : ItemLookIn::Code);
}

void frmItemLkUp::Pick() {
    const int row = ssItems_->currentRow();
    if (row >= 0 && row < ssItems_->rowCount()) {
        // Both cells exist for any valid row, since ListItems fills them together.
        g_.gItemLookupCode = ssItems_->item(row, 0)->text().toStdString();
        g_.gItemLookupName = ssItems_->item(row, 1)->text().toStdString();
    } else {
        g_.gItemLookupCode.clear();
        g_.gItemLookupName.clear();
    }
    const auto selected = SelectedClass();
    // 0 is stored when the box is off or no class is selected: with class 7 selected and the box
    // unticked, 0 is saved, not 7.
    rules_.SaveClassIndex(chkUseClass_->isChecked() && selected ? *selected : 0);
    accept();
}

// OK, Cancel, Esc and the window's close button all end here, so the help text is reset whichever
// way the dialog closes.
void frmItemLkUp::done(int result) {
    QDialog::done(result);
    emit helpText("Ready");
}

PickedItem PickItem(ZRGBL& g, QWidget* parent) {
    g.gItemLookupCode.clear();
    g.gItemLookupName.clear();
    {
        frmItemLkUp lookup(g, parent);
        lookup.exec();
    }
    // Cancel and OK without a row look the same to the caller: both give an empty code and name.
    PickedItem item{g.gItemLookupCode, g.gItemLookupName};
    g.gItemLookupCode.clear();
    g.gItemLookupName.clear();
    return item;
}

// Wraps the grid's present keyDown handler instead of replacing it, so calls for several columns
// add up, the latest being asked first. The handler keeps references to `lines` and `g` and the
// bare `parent` pointer, so these must live as long as it can be called.
void OfferItemLookup(GridModel& lines, ItemCellLookup how, ZRGBL& g, QWidget* parent) {
    lines.SetLookupHint(how.itemCol, kItemLookupHint);
    auto before = lines.Events().keyDown;
    lines.Events().keyDown = [&lines, how = std::move(how), before = std::move(before), &g, parent](int& keyCode,
                                                                                                  int shift) {
        // Without an `open` function the column always offers the lookup.
        if (keyCode == kGridKeyInsert && lines.ActiveCol() == how.itemCol && (!how.open || how.open())) {
            // keyCode is a reference, so the caller sees the key as used up.
            keyCode = 0;
            // Read before the dialog opens, so `done` gets the row on which Insert was pressed.
            const int row = lines.ActiveRow();
            const PickedItem item = PickItem(g, parent);
            // Called after a cancelled lookup as well, so `done` has to expect an empty item.
            if (how.done) how.done(row, item);
            return;
        }
        if (before) before(keyCode, shift);
    };
}

}  // namespace veltrano
