/*
 * Edits the products of one class in a grid and stores them together. The rows that ReadBulkRows
 * returns fill the grid and also stay in shown_, which the save hands to BulkRowsOfGrid along with
 * the grid. Undo is simply another read from the database, so entries not yet saved are dropped.
 * The check boxes change the column layout at once and store their own state, independently of
 * Save.
 */
#include "app/items/frmItemBulk.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/shell/RegModule.h"
#include "app/shell/clsFormControl.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "controls/basQuorlex.h"
#include "data/system/SystemDatabase.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setChecked(true);
    return c;
}

}  // namespace

// The model is created with no rows in the initialiser list and set up before the view is built on
// it. The view holds on to this model, so the model has to exist first and be destroyed last.
frmItemBulk::frmItemBulk(ZRGBL& g, std::int32_t classId, const QString& classText, QWidget* parent)
    : QDialog(parent), ProductClassID(classId), g_(g), grid_(std::make_unique<GridModel>(kBulkColumns, 0)) {
    setObjectName("frmItemBulk");
    setWindowTitle("Item Master - Bulk Update");
    txtProductClass_ = new QLineEdit(classText, this);
    txtProductClass_->setObjectName("txtProductClass");
    txtProductClass_->setReadOnly(true);
    txtProductClass_->setStyleSheet("background-color: #c0c0c0");
    SetUpBulkGrid(*grid_);
    ssItemBulk_ = new GridView(*grid_, this);
    ssItemBulk_->setObjectName("ssItemBulk");
    chkShowName_ = CheckBox(this, "chkShowName", "Show &Name");
    chkShowReorder_ = CheckBox(this, "chkShowReorder", "Show &Reorder Qty");
    chkShowMinOrd_ = CheckBox(this, "chkShowMinOrd", "Show Min. &Ord. Qty");
    cmdClear_ = Button(this, "cmdClear", "&Undo");
    cmdOK_ = Button(this, "cmdOK", "&Save");
    cmdCancel_ = Button(this, "cmdCancel", "&Close");

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdClear_);
    bottom->addStretch();
    for (QCheckBox* c : {chkShowName_, chkShowReorder_, chkShowMinOrd_}) bottom->addWidget(c);
    bottom->addStretch();
    bottom->addWidget(cmdOK_);
    bottom->addWidget(cmdCancel_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(txtProductClass_);
    all->addWidget(ssItemBulk_, 1);
    all->addWidget(line);
    all->addLayout(bottom);
    setFixedSize(TwipsToPixels(9600), TwipsToPixels(5400));

    // Qt emits clicked for a user's action but not for setChecked, so restoring the stored ticks
    // further down does not write them back to the registry.
    connect(chkShowName_, &QCheckBox::clicked, this, Guard([this] { CheckBoxClicked(chkShowName_, "ItemName"); }));
    connect(chkShowReorder_, &QCheckBox::clicked, this,
            Guard([this] { CheckBoxClicked(chkShowReorder_, "Reorder"); }));
    connect(chkShowMinOrd_, &QCheckBox::clicked, this,
            Guard([this] { CheckBoxClicked(chkShowMinOrd_, "MinOrderQty"); }));
    connect(cmdClear_, &QPushButton::clicked, this, Guard([this] { FillBulkGrid(); }));
    connect(cmdOK_, &QPushButton::clicked, this, Guard([this] { SaveBulkGrid(); }));
    connect(cmdCancel_, &QPushButton::clicked, this, Guard([this] { reject(); }));

    // Load: a missing key or value leaves its box unticked.
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, kItemBulkKey);
    // Val turns the stored text into a number: "1" ticks the box and "0" clears it, replacing the
    // ticked state that CheckBox gave it.
    chkShowReorder_->setChecked(Val(RegModule::ReadRegistryString(key, "Reorder")) != 0);
    chkShowMinOrd_->setChecked(Val(RegModule::ReadRegistryString(key, "MinOrderQty")) != 0);
    chkShowName_->setChecked(Val(RegModule::ReadRegistryString(key, "ItemName")) != 0);
    RegModule::CloseRegistryKey(key);
    // Must follow the three setChecked calls, which run no click handler and so leave the columns
    // as they were.
    ApplyBulkColumnLayout();
    RunGuarded([this] { FillBulkGrid(); });
    if (g_.gSecurityActive) {
        RunGuarded([this] {
            FormControls controls;
            controls.Add({"M", cmdOK_}, "M");
            controls.Add({"M", cmdClear_}, "MS");
            ApplyFormControls(g_, controls, "M0012", SystemDatabasePassword());
        });
    }
}

// Members are destroyed before the QDialog base deletes its child widgets. Without the explicit
// delete, grid_ would be gone while the view still existed.
frmItemBulk::~frmItemBulk() {
    // The view observes the grid: it goes first.
    delete ssItemBulk_;
}

void frmItemBulk::ApplyBulkColumnLayout() {
    veltrano::ApplyBulkColumnLayout(*grid_, chkShowName_->isChecked(), chkShowReorder_->isChecked(),
                                    chkShowMinOrd_->isChecked());
}

void frmItemBulk::CheckBoxClicked(QCheckBox* box, const char* valueName) {
    ApplyBulkColumnLayout();
    RegModule::SaveRegistryValue(kItemBulkKey, valueName, box->isChecked() ? "1" : "0");
}

// Replaces shown_ and the grid contents together; SaveBulkGrid relies on the two describing the
// same read.
void frmItemBulk::FillBulkGrid() {
    shown_ = ReadBulkRows(CompanyDbOf(g_), ProductClassID);
    ShowBulkRows(*grid_, shown_);
}

// An exception from SaveBulkRows skips the messages and accept(), so the dialog stays open.
// Skipped rows do not count as a failure: they are reported first, then the summary, and the
// dialog closes.
void frmItemBulk::SaveBulkGrid() {
    const std::vector<BulkRow> rows = BulkRowsOfGrid(*grid_, shown_);
    const BulkSaveResult result = SaveBulkRows(CompanyDbOf(g_), ProductClassID, rows);
    for (const std::string& skipped : BulkSkippedMessages(result)) ShowMessage(skipped, Icon::Information);
    ShowMessage(BulkSummary(result), Icon::Information);
    accept();
}

}  // namespace veltrano
