/*
 * Shows the lots of one line in a modal grid and reports whether the edit changed anything.
 * ShowModal calls LoadDialog, which passes the total to rules_, loads the grid and sizes the
 * window, and then runs the dialog until Close or the close box ends it. Grid edits go straight to
 * the model in rules_, and wrapped events copy the adjusted total to its box. Close can be refused
 * by the rules, while the close box cannot.
 */
#include "app/stock/frmLot.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"

namespace veltrano {

namespace {

// Sizes are written in twips, 1440 to the inch, which makes 15 to a pixel at 96 dpi. Integer
// division drops any remainder: 1095 gives 73 pixels, 8600 gives 573.
constexpr int kTwipsPerPixel = 15;

QLineEdit* TotalBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    // The limit holds for text set by code as well as typed text, so 9999999.99 is the largest
    // two-decimal figure that fits whole.
    box->setMaxLength(10);
    box->setAlignment(Qt::AlignRight);
    box->setStyleSheet("background-color: #c0c0c0");
    box->setFixedWidth(1095 / kTwipsPerPixel);
    return box;
}

}  // namespace

frmLot::frmLot(ZRGBL& g, QWidget* parent) : QDialog(parent), rules_(g.gCompanyDb.get()) {
    setObjectName("frmLot");
    setWindowTitle("Lot");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    ssLot_ = new GridView(rules_.Grid(), this);
    ssLot_->setObjectName("ssLot");
    cmdAddRow_ = new QPushButton("+", this);
    cmdAddRow_->setObjectName("cmdAddRow");
    cmdDeleteRow_ = new QPushButton("-", this);
    cmdDeleteRow_->setObjectName("cmdDeleteRow");
    for (QPushButton* b : {cmdAddRow_, cmdDeleteRow_}) b->setFixedSize(315 / kTwipsPerPixel, 315 / kTwipsPerPixel);
    txtTotal = TotalBox(this, "txtTotal");
    txtAdjust_ = TotalBox(this, "txtAdjust");
    lblAdjust_ = new QLabel("Adjusted", this);
    cmdClose_ = new QPushButton("&Close", this);
    cmdClose_->setObjectName("cmdClose");
    // Push buttons in a QDialog are auto-default, so without this Enter could press Close.
    cmdClose_->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAddRow_);
    buttons->addWidget(cmdDeleteRow_);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(ssLot_, 1);
    top->addLayout(buttons);
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel("Total", this));
    totals->addWidget(txtTotal);
    totals->addStretch();
    totals->addWidget(lblAdjust_);
    totals->addWidget(txtAdjust_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdClose_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(totals);
    all->addLayout(bottom);

    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.AddRow();
                ShowTotals();
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.DeleteRow();
                ShowTotals();
            }));
    connect(cmdClose_, &QPushButton::clicked, this, Guard([this] { CloseClicked(); }));
    // The rules recompute "Adjusted" on the grid's own change events; the
    // box follows after each.
    GridEvents& events = rules_.Grid().Events();
    // Copied before the event is replaced, and called first, so the adjusted total is recomputed
    // before it is shown. The double-click event below is wrapped in the same way.
    auto inner = events.change;
    events.change = [this, inner](int col, int row) {
        inner(col, row);
        ShowTotals();
    };
    auto innerDouble = events.doubleClick;
    events.doubleClick = [this, innerDouble](int col, int row) {
        innerDouble(col, row);
        ShowTotals();
    };
}

frmLot::~frmLot() {
    // The view observes the rules' model: it goes first.
    delete ssLot_;
}

// Writes the adjusted figure only; txtTotal is input from the caller and is left alone.
void frmLot::ShowTotals() { txtAdjust_->setText(QString::fromStdString(rules_.txtAdjust)); }

// The total must be in rules_ before Load runs, and the caption and button state are asked for
// only after it.
void frmLot::LoadDialog() {
    rules_.txtTotal = txtTotal->text().toStdString();
    rules_.Load();
    setWindowTitle(QString::fromStdString(rules_.Caption()));
    const bool rowButtons = rules_.RowButtonsEnabled();
    cmdAddRow_->setEnabled(rowButtons);
    cmdDeleteRow_->setEnabled(rowButtons);
    // The issue mode gets a window 573 pixels wide, the other modes 342; the height is 205 in
    // both. Centring comes after resize because it depends on the final size.
    const bool wide = StockItemOrMfgrItem == kIssueLots;
    resize((wide ? 8600 : 5130) / kTwipsPerPixel, 3075 / kTwipsPerPixel);
    CentreOnScreen(*this);
    ShowTotals();
}

// A failed load returns false without showing the dialog. The result of exec is ignored, since
// Changed answers for both ways of leaving.
bool frmLot::ShowModal() {
    bool loaded = RunGuarded([&] { LoadDialog(); });
    if (!loaded) return false;
    exec();
    return rules_.Changed();
}

void frmLot::CloseClicked() {
    // Taking the focus back commits a cell still being edited, through the
    // change handling, before the checks read the grid.
    ssLot_->setFocus();
    // A refusal keeps the dialog open with the entries in place. On success accept ends it without
    // passing through reject, so CloseBox does not run after Close.
    if (rules_.Close()) {
        QDialog::accept();
    } else {
        ShowTotals();
    }
}

// QDialog would turn Escape into reject, so a plain Escape is taken out before the base class sees
// it.
void frmLot::keyPressEvent(QKeyEvent* event) {
    if (!TakePlainEscape(*event)) QDialog::keyPressEvent(event);
}

// The window's close box arrives here. The result of the guarded call is not tested, so the dialog
// closes even if CloseBox fails.
void frmLot::reject() {
    RunGuarded([&] { rules_.CloseBox(); });
    QDialog::reject();
}

}  // namespace veltrano
