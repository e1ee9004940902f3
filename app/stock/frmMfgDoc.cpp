/*
 * Edits the manufacturer's documents of one line in a modal grid, with the totals below it. The
 * caller fills the header boxes, LoadDialog copies them into rules_ and loads the grid, and
 * ShowTotals brings the computed totals back after each change. Two further dialogs open from
 * here: a manufacturer lookup on the Insert key, and a lot dialog that the rules request through a
 * callback. Both act on the data held by rules_ or by the caller, and ShowModal finally reports
 * whether it changed.
 */
#include "app/stock/frmMfgDoc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/ZRGBL.h"
#include "app/shell/zrlookup.h"
#include "app/stock/frmLot.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"

namespace veltrano {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Figures are right-aligned; the item description passes false because it is text.
QLineEdit* Box(QWidget* parent, const char* name, bool right = true) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setStyleSheet("background-color: #c0c0c0");
    if (right) box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

// The rules get the database pointer as it stands now, so a company database put into g later is
// not picked up by this dialog.
frmMfgDoc::frmMfgDoc(ZRGBL& g, QWidget* parent) : QDialog(parent), g_(g), rules_(g.gCompanyDb.get()) {
    setObjectName("frmMfgDoc");
    setWindowTitle("Manufacturer's Document");
    txtItemDescription = Box(this, "txtItemDescription", false);
    txtUAV = Box(this, "txtUAV");
    txtDutyPercent = Box(this, "txtDutyPercent");
    txtEduCess = Box(this, "txtEduCess");
    txtSHEduCess = Box(this, "txtSHEduCess");
    TxtTotal = Box(this, "TxtTotal");
    txtAdjust_ = Box(this, "txtAdjust");
    txtTotalGAV_ = Box(this, "txtTotalGAV");
    txtTotalDuty_ = Box(this, "txtTotalDuty");
    txtTotalEduCess_ = Box(this, "txtTotalEduCess");
    txtTotalSHEduCess_ = Box(this, "txtTotalSHEduCess");
    txtTotalAD1_ = Box(this, "txtTotalAD1");
    ssMfgDoc_ = new GridView(rules_.Grid(), this);
    ssMfgDoc_->setObjectName("ssMfgDoc");
    cmdAddRow_ = new QPushButton("+", this);
    cmdAddRow_->setObjectName("cmdAddRow");
    cmdDeleteRow_ = new QPushButton("-", this);
    cmdDeleteRow_->setObjectName("cmdDeleteRow");
    cmdClose_ = new QPushButton("&Close", this);
    cmdClose_->setObjectName("cmdClose");
    cmdClose_->setAutoDefault(false);

    auto* header = new QGridLayout;
    // The array order is the column order: each label goes in row 0 and its box below it in row 1.
    // The totals further down use the same scheme.
    const std::pair<const char*, QLineEdit*> top[] = {{"Item Description", txtItemDescription},
                                                      {"Unit Ass Value", txtUAV},
                                                      {"Duty %", txtDutyPercent},
                                                      {"Edu Cess %", txtEduCess},
                                                      {"SHEdu Cess %", txtSHEduCess},
                                                      {"Total Qty", TxtTotal}};
    int col = 0;
    for (const auto& [label, box] : top) {
        header->addWidget(new QLabel(label, this), 0, col);
        header->addWidget(box, 1, col++);
    }
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAddRow_);
    buttons->addWidget(cmdDeleteRow_);
    buttons->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(ssMfgDoc_, 1);
    middle->addLayout(buttons);
    auto* totals = new QGridLayout;
    const std::pair<const char*, QLineEdit*> bottom[] = {{"Adjusted Qty", txtAdjust_},
                                                         {"Total GAV", txtTotalGAV_},
                                                         {"Total Duty", txtTotalDuty_},
                                                         {"Total Edu Cess", txtTotalEduCess_},
                                                         {"Total SHEdu Cess", txtTotalSHEduCess_},
                                                         {"Total AD", txtTotalAD1_}};
    col = 0;
    for (const auto& [label, box] : bottom) {
        totals->addWidget(new QLabel(label, this), 0, col);
        totals->addWidget(box, 1, col++);
    }
    // After the loop col is 6, one past the last total, so Close stands to the right of the boxes
    // and in line with them.
    totals->addWidget(cmdClose_, 1, col);
    auto* all = new QVBoxLayout(this);
    all->addLayout(header);
    all->addLayout(middle, 1);
    all->addLayout(totals);
    resize(900, 420);

    showLookup = [](zrlookup& lookup) { lookup.exec(); };
    showLots = [](frmLot& dialog) { dialog.ShowModal(); };
    // The rules call this to have one document's lots broken up. The lot dialog is reused, so its
    // mode, collection and total are set at each opening, and all of them before showLots, because
    // loading reads them.
    rules_.openLotBreakup = [this](clsStockItemMfgDocLots& lots, const std::string& total) {
        frmLot& dialog = LotDialog();
        dialog.LocalMode = rules_.LocalMode;
        // The dialog works on the caller's collection through this pointer, so lots must stay
        // alive until showLots returns.
        dialog.xclsStockItemMfgDocLots = &lots;
        dialog.StockItemOrMfgrItem = kMfgDocLots;
        dialog.txtTotal->setText(Q(total));
        showLots(dialog);
    };
    GridEvents& events = rules_.Grid().Events();
    // The earlier handler is kept and run first, so the totals are recomputed before ShowTotals
    // copies them.
    auto inner = events.change;
    events.change = [this, inner](int c, int r) {
        inner(c, r);
        ShowTotals();
    };
    // Insert opens the lookup only in the manufacturer code column; elsewhere the key passes
    // through unchanged. keyCode is a reference, and setting it to 0 before the lookup opens means
    // that whatever runs after this handler no longer sees an Insert. Unlike the change event,
    // this assignment does not call an earlier handler.
    events.keyDown = [this](int& keyCode, int) {
        if (keyCode == kGridKeyInsert && rules_.Grid().ActiveCol() == mfgcol::kMfgrCode) {
            keyCode = 0;
            LookupManufacturer();
        }
    };
    connect(cmdAddRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.AddRow();
                ShowTotals();
            }));
    connect(cmdDeleteRow_, &QPushButton::clicked, this, Guard([this] {
                rules_.DeleteRow();
                ShowTotals();
            }));
    connect(cmdClose_, &QPushButton::clicked, this, Guard([this] { CloseClicked(); }));
}

// The view uses the grid inside rules_, and members are destroyed before Qt deletes child widgets,
// so the view has to go first. The lot dialog has its own rules and can be left to Qt as a child.
frmMfgDoc::~frmMfgDoc() { delete ssMfgDoc_; }

// Creates the lot dialog on first use and returns the same one afterwards, so the values set in it
// last from one opening to the next. It is a child of this dialog and is deleted with it.
frmLot& frmMfgDoc::LotDialog() {
    if (!lots_) lots_ = new frmLot(g_, this);
    return *lots_;
}

// Copies the six computed texts only. The header boxes belong to the caller and are not rewritten
// here.
void frmMfgDoc::ShowTotals() {
    txtAdjust_->setText(Q(rules_.txtAdjust));
    txtTotalGAV_->setText(Q(rules_.txtTotalGAV));
    txtTotalDuty_->setText(Q(rules_.txtTotalDuty));
    txtTotalEduCess_->setText(Q(rules_.txtTotalEduCess));
    txtTotalSHEduCess_->setText(Q(rules_.txtTotalSHEduCess));
    txtTotalAD1_->setText(Q(rules_.txtTotalAD1));
}

// The header boxes are input: their texts must reach rules_ before Load, or the grid would be
// loaded with the figures of the line opened before.
void frmMfgDoc::LoadDialog() {
    rules_.txtItemDescription = txtItemDescription->text().toStdString();
    rules_.txtUAV = txtUAV->text().toStdString();
    rules_.txtDutyPercent = txtDutyPercent->text().toStdString();
    rules_.txtEduCess = txtEduCess->text().toStdString();
    rules_.txtSHEduCess = txtSHEduCess->text().toStdString();
    rules_.TxtTotal = TxtTotal->text().toStdString();
    rules_.Load();
    CentreOnScreen(*this);
    ShowTotals();
}

// When loading fails nothing is shown and the caller is told that nothing changed. Otherwise the
// rules give the answer, whichever way the dialog was closed.
bool frmMfgDoc::ShowModal() {
    if (!RunGuarded([&] { LoadDialog(); })) return false;
    exec();
    return rules_.Changed();
}

// Looks up a party of type MF or IM and places its code and name in the active grid row. The row
// is asked for after the lookup has closed, and an empty code, meaning no choice, leaves it
// untouched.
void frmMfgDoc::LookupManufacturer() {
    CodeNameRequest request;
    request.table = "PartyMaster";
    request.code = LookupField{"", "PartyCode"};
    request.name = LookupField{"", "PartyName"};
    // In compares with the list at the end, so the place for a single value holds an empty Value.
    request.criteria = {LookupCondition{"", "PartyType", LookupOp::In, Value(), LookupAggregate::None, -1, {},
                                        {Value("MF"), Value("IM")}}};
    const LookupChoice chosen =
        RunCodeNameLookup(g_, std::move(request), SystemDatabasePassword(), this, showLookup);
    if (!chosen.code.empty()) rules_.PlaceManufacturer(rules_.Grid().ActiveRow(), chosen.code, chosen.name);
    ShowTotals();
}

void frmMfgDoc::CloseClicked() {
    // Moving the focus to the grid commits a cell still being edited, so that Close checks what
    // the user last typed.
    ssMfgDoc_->setFocus();
    // If the rules refuse, the dialog stays open and the totals are refreshed, so the user can
    // correct the rows.
    if (rules_.Close()) {
        QDialog::accept();
    } else {
        ShowTotals();
    }
}

// The base class would treat Escape as reject and so run CloseBox; a plain Escape is therefore
// stopped here.
void frmMfgDoc::keyPressEvent(QKeyEvent* event) {
    if (!TakePlainEscape(*event)) QDialog::keyPressEvent(event);
}

// CloseBox must run before the base call ends exec, because ShowModal reads Changed right after
// that. A failure in it does not keep the dialog open.
void frmMfgDoc::reject() {
    RunGuarded([&] { rules_.CloseBox(); });
    QDialog::reject();
}

}  // namespace veltrano
