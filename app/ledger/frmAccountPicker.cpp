/*
 * Builds the three frames of available and chosen lists and keeps them in step with the
 * AccountPicker rules, which hold the real entries. Each action follows one path: the highlighted
 * rows are copied into the rules, the rules change their lists, and Refresh fills all six list
 * widgets again. A highlight that is not copied first is lost in that refill. In the lists side 0
 * is the left, available one and side 1 the right, chosen one.
 */
#include "app/ledger/frmAccountPicker.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

namespace {

// Indexed by the same level number that is cast to PickerLevel, so the order must follow that
// enum.
const char* const kLevelNames[] = {"lstcategory", "lstsubcategory", "lstaccounts"};

}  // namespace

frmAccountPicker::frmAccountPicker(Connection& db, bool withSelectAll, QWidget* parent)
    : QWidget(parent), rules_(db) {
    setObjectName("AccountPicker");
    QGroupBox* frames[3];
    const char* captions[] = {"Category", "Sub Category", "Accounts"};
    const char* frameNames[] = {"fracategory", "frasubcategory", "fraaccounts"};
    // Builds one frame per level, 0 to 2. The button and double-click handlers copy the level and
    // direction by value, because the loop's variables are gone by the time a click arrives.
    for (int level = 0; level < 3; ++level) {
        frames[level] = new QGroupBox(captions[level], this);
        frames[level]->setObjectName(frameNames[level]);
        auto* row = new QHBoxLayout;
        auto* buttons = new QVBoxLayout;
        for (int side = 0; side < 2; ++side) {
            auto* list = new QListWidget(frames[level]);
            // Gives names such as "lstcategory(0)" for the available list and "lstcategory(1)" for
            // the chosen one.
            list->setObjectName(QString("%1(%2)").arg(kLevelNames[level]).arg(side));
            list->setSelectionMode(QAbstractItemView::ExtendedSelection);
            lists_[level][side] = list;
            const auto l = static_cast<PickerLevel>(level);
            // A double click sends entries to the opposite list: right from side 0, left from side
            // 1. Move takes every highlighted row of that list, not just the one clicked.
            const bool right = side == 0;
            connect(list, &QListWidget::itemDoubleClicked, this, Guard([this, l, right](QListWidgetItem*) {
                Move(l, right);
            }));
        }
        auto* toRight = new QPushButton(">", frames[level]);
        toRight->setObjectName(QString("cmdright(%1)").arg(level));
        auto* toLeft = new QPushButton("<", frames[level]);
        toLeft->setObjectName(QString("cmdleft(%1)").arg(level));
        const auto l = static_cast<PickerLevel>(level);
        connect(toRight, &QPushButton::clicked, this, Guard([this, l] { Move(l, true); }));
        connect(toLeft, &QPushButton::clicked, this, Guard([this, l] { Move(l, false); }));
        buttons->addStretch();
        buttons->addWidget(toRight);
        buttons->addWidget(toLeft);
        buttons->addStretch();
        row->addWidget(lists_[level][0], 1);
        row->addLayout(buttons);
        row->addWidget(lists_[level][1], 1);
        auto* box = new QVBoxLayout(frames[level]);
        box->addLayout(row);
        if (level == 2) {
            auto* select = new QHBoxLayout;
            txtCriteria_ = new QLineEdit(frames[level]);
            txtCriteria_->setObjectName("txtCriteria");
            auto* cmdSelect = new QPushButton("&Select", frames[level]);
            cmdSelect->setObjectName("cmdSelect");
            auto* cmdClose = new QPushButton("Clos&e", frames[level]);
            cmdClose->setObjectName("cmdCloseAccounts");
            select->addWidget(txtCriteria_, 1);
            select->addWidget(cmdSelect);
            select->addWidget(cmdClose);
            box->addLayout(select);
            connect(cmdSelect, &QPushButton::clicked, this, Guard([this] {
                // Rows highlighted by hand must reach the rules before the title search, since
                // Refresh redraws the highlights from the rules' flags alone.
                TakeSelection(PickerLevel::Account, 0);
                rules_.SelectByTitle(txtCriteria_->text().toStdString());
                Refresh();
            }));
            connect(cmdClose, &QPushButton::clicked, this, Guard([this] {
                fraaccounts_->hide();
                fracategory_->show();
                frasubcategory_->show();
                cmdAccounts_->setEnabled(true);
            }));
        }
    }
    fracategory_ = frames[0];
    frasubcategory_ = frames[1];
    fraaccounts_ = frames[2];
    fraaccounts_->hide();

    cmdAccounts_ = new QPushButton("&Accounts ...", this);
    cmdAccounts_->setObjectName("cmdAccounts");
    cmdSelectAll_ = new QPushButton("&Select All", this);
    cmdSelectAll_->setObjectName("cmdSelectAll");
    // The button is always created and only hidden, so the connection and layout below need no
    // null check.
    cmdSelectAll_->setVisible(withSelectAll);
    connect(cmdAccounts_, &QPushButton::clicked, this, Guard([this] {
        fracategory_->hide();
        frasubcategory_->hide();
        fraaccounts_->show();
        cmdAccounts_->setEnabled(false);
    }));
    connect(cmdSelectAll_, &QPushButton::clicked, this, Guard([this] {
        // Given back however the choice ends: a failed read must not leave
        // the hourglass over the screen.
        WaitCursor wait;
        rules_.SelectAll();
        Refresh();
    }));

    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(fracategory_, 1);
    all->addWidget(frasubcategory_, 1);
    // Stretch 2 equals the two other frames together. A hidden widget takes no room in the layout,
    // so swapping the frames leaves the panel's division about the same.
    all->addWidget(fraaccounts_, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAccounts_);
    buttons->addWidget(cmdSelectAll_);
    buttons->addStretch();
    all->addLayout(buttons);

    // Must come after the loop above, because Refresh writes to all six lists.
    rules_.FillCategories();
    Refresh();
}

// Matches widget rows to entries by position, which holds because Refresh adds them in the rules'
// order. Rows beyond the shorter of the two are left alone.
void frmAccountPicker::TakeSelection(PickerLevel level, int side) {
    auto& entries = rules_.List(level, side);
    QListWidget* list = lists_[static_cast<int>(level)][side];
    for (int i = 0; i < list->count() && i < static_cast<int>(entries.size()); ++i)
        entries[static_cast<size_t>(i)].selected = list->item(i)->isSelected();
}

void frmAccountPicker::Move(PickerLevel level, bool right) {
    // The entries are taken from the side they leave: 0 when moving right, 1 when moving left.
    TakeSelection(level, right ? 0 : 1);
    if (right) rules_.MoveRight(level);
    else rules_.MoveLeft(level);
    Refresh();
}

void frmAccountPicker::Refresh() {
    for (int level = 0; level < 3; ++level) {
        for (int side = 0; side < 2; ++side) {
            QListWidget* list = lists_[level][side];
            // Filled while hidden, so that a long chart is drawn once.
            list->setUpdatesEnabled(false);
            list->clear();
            // All levels are refilled after any change, not only the one acted on, so changes the
            // rules make in another level's lists show as well.
            for (const auto& e : rules_.List(static_cast<PickerLevel>(level), side)) {
                auto* item = new QListWidgetItem(QString::fromStdString(e.Text()), list);
                // clear() has dropped Qt's own selection, so it is put back from the entry's flag.
                item->setSelected(e.selected);
            }
            list->setUpdatesEnabled(true);
        }
    }
}

}  // namespace veltrano
