/*
 * Joins a grid model, its view and the two row buttons in one widget and routes the model's
 * events. A changed cell goes first to rows_ and then to the window's onChange, while a left cell
 * goes straight to onLeaveCell. The button clicks work on the same rows_, so typing and clicking
 * follow one set of row rules unless the window supplies its own deleteRow.
 */
#include "wizard/WizardGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/grid/GridView.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano::wizard {

QPushButton* RowPictureButton(QWidget* parent, const char* name, bool adds) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(adds ? QStyle::SP_FileDialogNewFolder : QStyle::SP_TrashIcon));
    button->setToolTip(adds ? "Add Row" : "Delete Row");
    return button;
}

WizardGrid::WizardGrid(WizardGridNames names, const std::vector<WizardColumn>& columns, int nameColumn,
                       std::string emptyName, QWidget* parent)
    : QWidget(parent),
      model_(static_cast<int>(columns.size()), 1),
      rows_(model_, nameColumn, std::move(emptyName)) {
    // Grid columns count from 1 and the vector from 0: column 3 takes columns[2].
    for (int col = 1; col <= static_cast<int>(columns.size()); ++col) {
        const WizardColumn& c = columns[static_cast<std::size_t>(col - 1)];
        model_.SetHeading(col, c.heading);
        model_.SetCellKind(col, kGridAll, c.kind);
        model_.SetColumnWidth(col, c.width);
        model_.SetColumnHidden(col, c.hidden);
    }
    view_ = new GridView(model_, this);
    view_->setObjectName(names.grid);
    auto* add = RowPictureButton(this, names.addRow, true);
    auto* remove = RowPictureButton(this, names.deleteRow, false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);

    model_.Events().change = [this](int col, int row) {
        RunGuarded([&] {
            // The entry row is settled before onChange runs, so the window's reaction meets the
            // rows as EntryRows left them. NameMissing only brings the focus back to the grid;
            // onChange runs all the same.
            if (rows_.Changed(col, row) == EntryRows::Change::NameMissing) view_->setFocus();
            if (onChange) onChange(col, row);
        });
    };
    model_.Events().leaveCell = [this](int col, int row, int newCol, int newRow, bool&) {
        RunGuarded([&] {
            if (onLeaveCell) onLeaveCell(col, row, newCol, newRow);
        });
    };
    connect(add, &QPushButton::clicked, this, Guard([this] { rows_.AddRow(); }));
    connect(remove, &QPushButton::clicked, this, Guard([this] {
                // The window's deleteRow replaces the EntryRows deletion altogether. It is tested
                // at each click, so it may be assigned after construction.
                if (deleteRow) {
                    deleteRow();
                } else {
                    rows_.DeleteRow();
                }
                view_->setFocus();
            }));
}

// The view goes first: the model it draws from is a member, gone before
// QWidget would delete its children.
WizardGrid::~WizardGrid() { delete view_; }

void WizardGrid::FocusCell(int col, int row) {
    view_->setFocus();
    model_.SetActiveCell(col, row);
}

}  // namespace veltrano::wizard
