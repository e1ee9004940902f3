/*
 * Runs a modal round trip on two texts: showing the dialog lays them out along the category's
 * template as grid rows, and OK turns the rows back into texts. The grid model holds the entries
 * in between, so the public strings change only in EditRecord. They and AttributeNo must be set
 * before the dialog is shown, because that is when they are read.
 */
#include "app/items/frmItemSpecs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/items/ItemSpecsRules.h"
#include "controls/ucCmd.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano {

frmItemSpecs::frmItemSpecs(ZRGBL& g, QWidget* parent)
    : QDialog(parent), g_(g), grid_(std::make_unique<GridModel>(6, 0)) {
    setObjectName("frmItemSpecs");
    setWindowTitle("Product Specifications");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetUpItemSpecsGrid(*grid_);
    ssSpecs_ = new GridView(*grid_, this);
    ssSpecs_->setObjectName("ssSpecs");
    ssSpecs_->verticalHeader()->hide();
    ucOKCanc_ = new ucCmd(this);
    ucOKCanc_->setObjectName("ucOKCanc");
    ucOKCanc_->SetStyle(QuorlexHorizontal);
    ucOKCanc_->SetEnableOK(true);
    ucOKCanc_->SetQuorlex(fmEdit);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(ucOKCanc_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(ssSpecs_, 1);
    all->addLayout(bar);
    setFixedSize(TwipsToPixels(8400), TwipsToPixels(4800));

    ucCmd::Events& events = ucOKCanc_->Handlers();
    events.CancelClick = [this](MsgBoxResult&) {
        Cancelled = true;
        reject();
    };
    events.EditRecord = [this] { EditRecord(); };
}

// Members are destroyed before QDialog deletes its child widgets, so without this delete the view
// would outlive grid_. Deleting a child also takes it off its parent's list, so it is not deleted
// a second time.
frmItemSpecs::~frmItemSpecs() {
    // The view observes the grid: it goes first.
    delete ssSpecs_;
}

void frmItemSpecs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RunGuarded([this] { BuildGrid(); });
    ssSpecs_->setFocus();
}

void frmItemSpecs::BuildGrid() {
    BuildItemSpecsGrid(*grid_, ReadSpecTemplate(CompanyDbOf(g_), AttributeNo, SpecOrder::KindThenSequence),
                       BasicSpecs, AddlSpecs);
}

void frmItemSpecs::EditRecord() {
    const ItemSpecTexts texts = ItemSpecTextsOf(*grid_);
    BasicSpecs = texts.basic;
    AddlSpecs = texts.addl;
    Cancelled = false;
    accept();
}

}  // namespace veltrano
