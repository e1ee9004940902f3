/*
 * Lists the items of a chosen class in a grid with a tick and an order quantity, and hands the
 * ticked ones to the calling order. The grid model is the only store of the rows: the class query
 * goes in through ShowRows, the clerk's edits live in the cells, and RowsOnScreen parses them
 * back. Show Selected and OK therefore work from the cells, not from the database. Choosing a
 * class replaces the whole list, so ticks made under another class are not carried over.
 */
#include "app/orders/frmReorderPO.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "app/core/CompanyDbAccess.h"
#include "app/orders/OrderRules.h"
#include "common/Numbers.h"
#include "platform/grid/GridView.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

using N = GridModel::Notify;

// Grid columns count from 1, and the order here must match the columns table in the constructor,
// which is read at c - 1: kPick is 7 and takes entry 6.
enum Col { kCode = 1, kName, kLevel, kMinimum, kOrdered, kBalance, kPick, kOrderNow, kCols = kOrderNow };

}  // namespace

frmReorderPO::frmReorderPO(ZRGBL& g, OrderLineSink& callingForm, QWidget* parent)
    : QDialog(parent), g_(g), callingForm_(callingForm), list_(kCols, 0) {
    setObjectName("frmReorderPO");
    setWindowTitle("Reorder Purchase Order Pick List");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    const struct {
        const char* heading;
        GridCellKind cell;
        double width;
        bool locked;
    } columns[kCols] = {
        {"Item Code", GridCellKind::Text(35), 12.5, true},
        {"Item Name", GridCellKind::Text(50), 14.5, true},
        {"Reorder Qty", GridCellKind::Number(2, 0, 99999999.99), 7.25, true},
        {"Min Ord Qty", GridCellKind::Number(2, 0, 99999999.99), 7.25, true},
        {"Ordered Qty", GridCellKind::Number(2, -99999999.99, 99999999.99), 7.25, true},
        {"Balance Qty", GridCellKind::Number(2, -99999999.99, 99999999.99), 7.25, true},
        {"Pick", GridCellKind::CheckBox(), 3.75, false},
        {"Order Now", GridCellKind::Number(2, 0, 99999999.99), 7.25, false},
    };
    // The stock figures are the books'; only the pick and the quantity to order take keys.
    list_.SetMode(GridMode::ComputedFigures);
    // The loop itself locks nothing: it greys the columns marked locked and explicitly unlocks
    // Pick and Order Now.
    for (int c = 1; c <= kCols; ++c) {
        list_.SetHeading(c, columns[c - 1].heading);
        list_.SetCellKind(c, kGridAll, columns[c - 1].cell);
        list_.SetColumnWidth(c, columns[c - 1].width);
        if (columns[c - 1].locked) list_.SetColors(c, kGridAll, std::nullopt, 0xC0C0C0u);
        else list_.SetLocked(c, kGridAll, false);
    }
    cmbClass_ = new QComboBox(this);
    cmbClass_->setObjectName("cmbClass");
    ssReorder_ = new GridView(list_, this);
    ssReorder_->setObjectName("ssReorder");
    cmdShowSelected_ = new QPushButton("Show Selected", this);
    cmdShowSelected_->setObjectName("cmdShowSelected");
    cmdOK_ = new QPushButton("O&K", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    auto* l = new QGridLayout(this);
    l->addWidget(new QLabel("Filter on Class", this), 0, 0);
    l->addWidget(cmbClass_, 0, 1, 1, 3);
    l->addWidget(ssReorder_, 1, 0, 1, 4);
    l->addWidget(cmdShowSelected_, 2, 0);
    l->addWidget(cmdOK_, 2, 2);
    l->addWidget(cmdCancel_, 2, 3);

    RunGuarded([&] { FillItemClasses(g_, classes_, false, false); });
    // Entries are added in order, so a combo index is also an index into classes_.entries;
    // ClassChosen depends on that.
    for (const ComboEntry& e : classes_.entries) cmbClass_->addItem(QString::fromStdString(e.text), e.itemData);
    // Empty until a class is chosen.
    cmbClass_->setCurrentIndex(-1);
    connect(cmbClass_, &QComboBox::activated, this, Guard([this](int index) { ClassChosen(index); }));
    connect(cmdShowSelected_, &QPushButton::clicked, this, Guard([this] { ShowSelected(); }));
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { Accept(); }));
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { reject(); }));
}

// The view works on list_, a member that dies before QDialog's own destructor deletes child
// widgets. Deleting the view here makes it go first; otherwise it would outlive its model.
frmReorderPO::~frmReorderPO() { delete ssReorder_; }

// Replaces the whole grid. Figures are stored as text with two decimals, so 12.5 becomes "12.50"
// and RowsOnScreen later reads back that rounded text.
void frmReorderPO::ShowRows(const std::vector<ReorderRow>& rows) {
    list_.SetRedraw(false);
    list_.SetMaxRows(0);
    list_.SetMaxRows(static_cast<int>(rows.size()));
    int r = 0;
    for (const ReorderRow& row : rows) {
        ++r;
        list_.SetText(kCode, r, row.itemCode, N::No);
        list_.SetText(kName, r, row.itemName, N::No);
        list_.SetText(kLevel, r, FormatNumber(row.reorderLevel, "0.00"), N::No);
        list_.SetText(kMinimum, r, FormatNumber(row.minOrderQty, "0.00"), N::No);
        list_.SetText(kOrdered, r, FormatNumber(row.ordered, "0.00"), N::No);
        list_.SetText(kBalance, r, FormatNumber(row.balance, "0.00"), N::No);
        list_.SetText(kPick, r, row.pick ? "1" : "0", N::No);
        list_.SetText(kOrderNow, r, FormatNumber(row.orderNow, "0.00"), N::No);
    }
    list_.SetRedraw(true);
}

std::vector<ReorderRow> frmReorderPO::RowsOnScreen() const {
    std::vector<ReorderRow> rows;
    for (int r = 1; r <= list_.MaxRows(); ++r) {
        ReorderRow row;
        row.itemCode = list_.Text(kCode, r);
        row.itemName = list_.Text(kName, r);
        row.reorderLevel = Val(list_.Text(kLevel, r));
        row.minOrderQty = Val(list_.Text(kMinimum, r));
        row.ordered = Val(list_.Text(kOrdered, r));
        row.balance = Val(list_.Text(kBalance, r));
        // ShowRows writes the tick as "1" or "0"; a nonzero value counts as ticked.
        row.pick = Val(list_.Text(kPick, r)) != 0;
        row.orderNow = Val(list_.Text(kOrderNow, r));
        rows.push_back(std::move(row));
    }
    return rows;
}

void frmReorderPO::ClassChosen(int index) {
    // A combo without a selection has index -1, which must not reach the entries; the current list
    // then stays as it is.
    if (index < 0 || index >= static_cast<int>(classes_.entries.size())) return;
    ShowRows(FillReorderList(CompanyDbOf(g_), classes_.entries[static_cast<std::size_t>(index)].itemData));
}

// Filters the rows as edited, so changed quantities survive. Rows that KeepSelected drops are held
// nowhere else and return only when a class is chosen again.
void frmReorderPO::ShowSelected() {
    std::vector<ReorderRow> rows = RowsOnScreen();
    KeepSelected(rows);
    ShowRows(rows);
}

// The lines are appended before the dialog closes: if AppendPicked throws, accept() is not reached
// and the dialog does not report acceptance.
void frmReorderPO::Accept() {
    AppendPicked(RowsOnScreen(), callingForm_);
    accept();
}

}  // namespace veltrano
