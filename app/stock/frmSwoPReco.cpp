/*
 * Draws two linked tables from the lists that rules_ holds and sends the user's actions back to
 * it. A fill, an update or a sort ends in ShowDespatches, which redraws the upper table and goes
 * on to ShowReceipts and ShowTotals; choosing a line or editing a receipt redraws from
 * ShowReceipts down. A table row number is used directly as the index into the list in rules_, so
 * the two must stay in the same order.
 */
#include "app/stock/frmSwoPReco.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "app/shell/clsFormControl.h"
#include "common/Numbers.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MdiScreen.h"
#include "platform/ui/ScreenButtons.h"

namespace veltrano {

namespace {
// Indexed by column from 0, like kReceiptWidths and the cells ShowReceipts writes; a column that
// is added or moved has to change in all three and in the two constants below.
const char* const kReceiptHeadings[] = {"StockItemID", "StockLotID", "Doc No.", "Doc Date", "Item", "Lot No.",
                                        "Qty",         "Adj Qty",    "Select",  "Consignee", "Consignor"};
constexpr int kAdjCol = 7, kSelectCol = 8;
// Designed widths in characters; -1 keeps the table's default, 0 hides.
constexpr double kDespatchWidths[] = {0, 8.75, 9.25, 11.25, 6.75, 13, 11.75};
// SizeColumns skips 0 and -1 alike; the two id columns disappear through hideColumn in the
// constructor.
constexpr double kReceiptWidths[] = {0, 0, 8.75, 6.5, 11.25, -1, 6.25, 6.25, 4.37, 9, 8};

// Passes each heading's text along when turning characters into pixels, so the headings must be
// set before the call. `widths` must hold at least `count` numbers.
void SizeColumns(QTableWidget& table, const double* widths, int count) {
    for (int c = 0; c < count; ++c) {
        if (widths[c] <= 0) continue;
        const QTableWidgetItem* heading = table.horizontalHeaderItem(c);
        table.setColumnWidth(c, CharacterColumnPixels(table, widths[c], heading ? heading->text() : QString()));
    }
}

QTableWidgetItem* Locked(const std::string& text, bool right = false) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}
}  // namespace

frmSwoPReco::frmSwoPReco(ZRGBL& g, QWidget* parent) : QWidget(parent), g_(g), rules_(g) {
    setObjectName("frmSwoPReco");
    setWindowTitle("Sales without Purchase Reconciliation");
    ssSales_ = new QTableWidget(0, SwoPRecoRules::kDespatchColumns, this);
    ssSales_->setObjectName("ssSales");
    ssSales_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ssSales_->setSelectionMode(QAbstractItemView::SingleSelection);
    ssSales_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ssSales_->hideColumn(0);
    ssPurchase_ = new QTableWidget(0, 11, this);
    ssPurchase_->setObjectName("ssPurchase");
    for (int c = 0; c < 11; ++c) ssPurchase_->setHorizontalHeaderItem(c, new QTableWidgetItem(kReceiptHeadings[c]));
    ssPurchase_->hideColumn(0);
    ssPurchase_->hideColumn(1);
    SizeColumns(*ssPurchase_, kReceiptWidths, 11);
    cmdFillSales_ = new QPushButton("Fill Sales", this);
    cmdFillSales_->setObjectName("cmdFillSales");
    cmdFillSales_->setDefault(true);
    cmdUpdate_ = new QPushButton("Update", this);
    cmdUpdate_->setObjectName("cmdUpdate");
    cmdClose_ = new QPushButton("&Close", this);
    cmdClose_->setObjectName("cmdClose");
    SetScreenButtons(*this, cmdFillSales_, cmdClose_);
    txtQtyReqd_ = new QLineEdit("0.00", this);
    txtQtyReqd_->setObjectName("txtQtyReqd");
    txtQtyAdj_ = new QLineEdit("0.00", this);
    txtQtyAdj_->setObjectName("txtQtyAdj");
    for (QLineEdit* box : {txtQtyReqd_, txtQtyAdj_}) {
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdFillSales_);
    bottom->addWidget(cmdUpdate_);
    bottom->addWidget(cmdClose_);
    bottom->addStretch();
    bottom->addWidget(new QLabel("Qty Required", this));
    bottom->addWidget(txtQtyReqd_);
    bottom->addWidget(new QLabel("Qty Adjusted", this));
    bottom->addWidget(txtQtyAdj_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(ssSales_, 1);
    all->addWidget(ssPurchase_, 1);
    all->addLayout(bottom);
    ResizeToDesigned(*this, {TwipsToPixels(9585), TwipsToPixels(5805)});
    // This first draw reaches the receipt table and both quantity boxes through ShowReceipts and
    // ShowTotals, so those widgets must exist by now.
    ShowDespatches();

    connect(cmdFillSales_, &QPushButton::clicked, this, Guard([this] { FillSales(); }));
    connect(cmdUpdate_, &QPushButton::clicked, this, Guard([this] { Update(); }));
    connect(cmdClose_, &QPushButton::clicked, this, Guard([this] { close(); }));
    // The signal also fires for moves made by a redraw; filling_ holds those back, so that
    // ChooseLine does not get row -1 or a row of a half-built table.
    connect(ssSales_, &QTableWidget::currentCellChanged, this, Guard([this](int row, int, int, int) {
                if (!filling_) ChooseRow(row);
            }));
    // The rules count columns from 1 and Qt from 0: a double click on section 2, which shows
    // docDate, asks for SortBy(3). Sorting is done in rules_ and not by the table, which keeps row
    // numbers and list indexes equal.
    connect(ssSales_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, Guard([this](int column) {
                rules_.SortBy(column + 1);
                ShowDespatches();
            }));
    connect(ssPurchase_, &QTableWidget::cellChanged, this,
            Guard([this](int row, int column) { ReceiptCellChanged(row, column); }));

    // With security on, the two buttons are put under the rights "I" and "M". The upper table
    // follows Fill Sales, so it is set after ApplyFormControls has run: where that button is
    // disabled, no line can be chosen either.
    if (g_.gSecurityActive) {
        RunGuarded([&] {
            FormControls controls;
            controls.Add({"I", cmdFillSales_}, "I");
            controls.Add({"M", cmdUpdate_}, "M");
            ApplyFormControls(g_, controls, kSwoPRecoProgramId, SystemDatabasePassword());
            ssSales_->setEnabled(cmdFillSales_->isEnabled());
        });
    }
}

void frmSwoPReco::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceInCornerOnce(*this, placed_);
}

void frmSwoPReco::FillSales() {
    rules_.FillPendingDispatches();
    ShowDespatches();
}

void frmSwoPReco::ChooseRow(int row) {
    rules_.ChooseLine(row);
    ShowReceipts();
}

void frmSwoPReco::Update() {
    rules_.Update();
    ShowDespatches();
}

// filling_ stays true until the current cell has been reset, since dropping rows and resetting the
// cell can both raise currentCellChanged. The headings come from rules_ on each draw and are set
// before SizeColumns measures them.
void frmSwoPReco::ShowDespatches() {
    filling_ = true;
    ssSales_->clearContents();
    for (int c = 0; c < SwoPRecoRules::kDespatchColumns; ++c)
        ssSales_->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromStdString(rules_.DespatchHeading(c + 1))));
    const auto& rows = rules_.Despatches();
    ssSales_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& d = rows[r];
        ssSales_->setItem(r, 0, Locked(d.stockItemId));
        ssSales_->setItem(r, 1, Locked(d.docNo));
        ssSales_->setItem(r, 2, Locked(d.docDate));
        ssSales_->setItem(r, 3, Locked(d.itemCode));
        ssSales_->setItem(r, 4, Locked(FormatNumber(d.quantity, "0.00"), true));
        ssSales_->setItem(r, 5, Locked(d.consigneeName));
        ssSales_->setItem(r, 6, Locked(d.consignorName));
    }
    SizeColumns(*ssSales_, kDespatchWidths, SwoPRecoRules::kDespatchColumns);
    // Leaves no current cell, so that a click on the first line counts as a change and loads its
    // receipts; Qt raises no signal when the current cell stays the same.
    ssSales_->setCurrentCell(-1, -1);
    filling_ = false;
    ShowReceipts();
}

void frmSwoPReco::ShowReceipts() {
    // Setting an item raises cellChanged, which would lead through ReceiptCellChanged back into
    // this method; the table's signals stay blocked until it returns.
    QSignalBlocker block(ssPurchase_);
    const auto& rows = rules_.Receipts();
    ssPurchase_->clearContents();
    ssPurchase_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& o = rows[r];
        const std::string cells[] = {o.stockItemId, o.stockLotId, o.docNo, o.docDate, o.itemCode, o.lotNo,
                                     FormatNumber(o.balance, "0.00")};
        for (int c = 0; c < 7; ++c) ssPurchase_->setItem(r, c, Locked(cells[c], c == 6));
        ssPurchase_->item(r, 5)->setFlags(ssPurchase_->item(r, 5)->flags() | Qt::ItemIsEditable);
        // An adjustment of 12.5 reads 12.50, while 0 is shown as an empty cell. The item keeps its
        // default flags and so can be edited.
        auto* adj = new QTableWidgetItem(o.adjQty == 0 ? QString() : QString::fromStdString(FormatNumber(o.adjQty, "0.00")));
        adj->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ssPurchase_->setItem(r, kAdjCol, adj);
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tick->setCheckState(o.selected ? Qt::Checked : Qt::Unchecked);
        ssPurchase_->setItem(r, kSelectCol, tick);
        ssPurchase_->setItem(r, 9, Locked(o.consigneeName));
        ssPurchase_->setItem(r, 10, Locked(o.consignorName));
    }
    ShowTotals();
}

void frmSwoPReco::ShowTotals() {
    txtQtyReqd_->setText(QString::fromStdString(rules_.QtyRequiredText()));
    txtQtyAdj_->setText(QString::fromStdString(rules_.QtyAdjustedText()));
}

// Hands the edit to rules_ and redraws, so the cells and totals show what the rules hold and not
// the typed text. A blank or unreadable quantity is passed on as 0.
void frmSwoPReco::ReceiptCellChanged(int row, int column) {
    if (column == kAdjCol) {
        rules_.SetAdjQty(row, PlainNumber(ssPurchase_->item(row, column)->text().toStdString()).value_or(0));
    } else if (column == kSelectCol) {
        rules_.SetSelected(row, ssPurchase_->item(row, column)->checkState() == Qt::Checked);
    } else {
        return;
    }
    ShowReceipts();
}

}  // namespace veltrano
