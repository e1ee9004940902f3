/*
 * Edits one category's feature template at a time in a grid model shared by the view, the side
 * buttons and the key handler. Choosing a tree node reads the template from the database into the
 * grid and records its category in shown_; the row commands then change only the grid, and
 * EditRecord writes the grid's lines back under shown_. Handlers run through the guard wrappers,
 * except those set directly on the grid and the button bar.
 */
#include "app/items/frmSpecs.h"

#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/items/SpecTemplate.h"
#include "common/Prompt.h"
#include "controls/ucCmd.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyboardEntry.h"

namespace veltrano {

namespace {

// Each tree node keeps its AttributeNo under this role, so NodeClick finds the category by number
// and two categories with the same text stay apart.
constexpr int kCategoryRole = Qt::UserRole;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

frmSpecs::frmSpecs(ZRGBL& g, QWidget* parent) : QWidget(parent), g_(g), grid_(std::make_unique<GridModel>(4, 1)) {
    setObjectName("frmSpecs");
    setWindowTitle("Product Specification Definition");
    tvwSpecs_ = new QTreeWidget(this);
    tvwSpecs_->setObjectName("tvwSpecs");
    tvwSpecs_->setHeaderHidden(true);
    tvwSpecs_->setRootIsDecorated(false);
    SetUpSpecsGrid(*grid_);
    ssSpecs_ = new GridView(*grid_, this);
    ssSpecs_->setObjectName("ssSpecs");
    cmdDelete_ = Button(this, "cmdDelete", "X");
    QFont bold = cmdDelete_->font();
    bold.setBold(true);
    cmdDelete_->setFont(bold);
    cmdMoveUp_ = Button(this, "cmdMoveUp", QString());
    cmdMoveUp_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdMoveDown_ = Button(this, "cmdMoveDown", QString());
    cmdMoveDown_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ucOKCanc_ = new ucCmd(this);
    ucOKCanc_->setObjectName("ucOKCanc");
    ucOKCanc_->SetStyle(QuorlexHorizontal);
    ucOKCanc_->SetEnableOK(true);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {cmdDelete_, cmdMoveUp_, cmdMoveDown_}) side->addWidget(b);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(tvwSpecs_, 1);
    middle->addWidget(ssSpecs_, 3);
    middle->addLayout(side);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(ucOKCanc_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(middle, 1);
    all->addLayout(bar);
    resize(TwipsToPixels(9075), TwipsToPixels(4725));

    // A category reached with the keys shows its template as a click does.
    OnNodeChosen(tvwSpecs_, this, Guard([this](QTreeWidgetItem*) { NodeClick(); }));
    connect(cmdDelete_, &QPushButton::clicked, this, Guard([this] { DeleteRow(); }));
    connect(cmdMoveUp_, &QPushButton::clicked, this, Guard([this] { MoveRow(false); }));
    connect(cmdMoveDown_, &QPushButton::clicked, this, Guard([this] { MoveRow(true); }));
    GridEvents& events = grid_->Events();
    events.change = [this](int col, int row) { SpecsGridChanged(*grid_, col, row); };
    // The shift state must equal the Ctrl mask exactly, so Ctrl+Shift+Delete is left alone. The
    // row number is noted before the delete and made active again in column 1 afterwards, so the
    // cursor stays at the same height in the grid.
    events.keyDown = [this](int& keyCode, int shift) {
        if (keyCode != kGridKeyDelete || shift != kGridCtrlMask) return;
        const int row = grid_->ActiveRow();
        DeleteRow();
        grid_->SetActiveCell(1, row);
    };
    ucCmd::Events& barEvents = ucOKCanc_->Handlers();
    barEvents.CancelClick = [this](MsgBoxResult&) { close(); };
    barEvents.EditRecord = [this] { EditRecord(); };

    // Load: the first category is selected, its template not yet shown.
    RunGuarded([this] { LoadCategories(); });
    ucOKCanc_->SetQuorlex(fmEdit);
}

frmSpecs::~frmSpecs() {
    // The view observes the grid: it goes first.
    delete ssSpecs_;
}

void frmSpecs::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The cast succeeds only when the screen sits directly in an MDI sub-window. Shown any other
    // way it yields null, and the window keeps its flags and position.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowMaximizeButtonHint);
        sub->move(0, 0);
    }
    tvwSpecs_->setFocus();
}

// Refills the tree without touching the grid or shown_, so OK afterwards still saves to the
// category whose template is on display. A category with a null number would get 0 on its node.
void frmSpecs::LoadCategories() {
    tvwSpecs_->clear();
    Recordset rs = CompanyDbOf(g_).Query(
        "SELECT \"AttributeNo\", \"AttributeValue\" FROM \"AttributeDtls\" WHERE \"AttributeType\" = ?", {"PC"});
    for (; !rs.Eof(); rs.MoveNext()) {
        auto* node = new QTreeWidgetItem(tvwSpecs_);
        node->setText(0, QString::fromStdString(rs["AttributeValue"].TextOr("")));
        node->setData(0, kCategoryRole, QVariant::fromValue(static_cast<std::int32_t>(rs["AttributeNo"].IntOr(0))));
    }
    if (tvwSpecs_->topLevelItemCount() > 0) tvwSpecs_->setCurrentItem(tvwSpecs_->topLevelItem(0));
}

// The template is read before the grid is touched and shown_ is set last. If the read throws, the
// grid and shown_ both still stand for the earlier category, and OK cannot write one category's
// rows under another.
void frmSpecs::NodeClick() {
    QTreeWidgetItem* node = tvwSpecs_->currentItem();
    if (!node) return;
    const std::int32_t category = node->data(0, kCategoryRole).toInt();
    ShowSpecTemplate(*grid_, ReadSpecTemplate(CompanyDbOf(g_), category));
    shown_ = category;
}

void frmSpecs::DeleteRow() { DeleteSpecsRow(*grid_, grid_->ActiveRow()); }

void frmSpecs::MoveRow(bool down) {
    MoveSpecsRow(*grid_, down);
    // Clicking an arrow button takes the focus away from the grid; giving it back lets the user go
    // on with the keys in the moved row.
    ssSpecs_->setFocus();
}

// The message follows the save, so a save that throws reports no success. The grid stays as it is
// and shown_ is kept, which allows a second OK for the same category.
void frmSpecs::EditRecord() {
    if (!shown_) return;
    SaveSpecTemplate(CompanyDbOf(g_), *shown_, SpecTemplateLinesOf(*grid_));
    ShowMessage(kSpecsUpdated, Icon::Information);
}

}  // namespace veltrano
