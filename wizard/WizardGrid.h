// A grid of a wizard step as the windows place it: the grid with its
// add-row and delete-row buttons at the right (add above, delete below),
// its rows kept by EntryRows. The window adds its own reaction to a changed
// cell (a share amount, a tick) through onChange, which runs after the
// entry row's handling.
// Read next: EntryRows.h, frmAccounts.h (three of them in one window).
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "platform/grid/GridCellKind.h"
#include "platform/grid/GridModel.h"
#include "wizard/EntryRows.h"

class QPushButton;

namespace veltrano {
class GridView;
}

namespace veltrano::wizard {

struct WizardColumn {
    std::string heading;
    GridCellKind kind;
    double width = 10;  // characters
    bool hidden = false;
};

// Object names of the grid and its two buttons, as the step calls them.
struct WizardGridNames {
    const char* grid;
    const char* addRow;
    const char* deleteRow;
};

// A row button of a wizard grid: a picture without a caption, the add
// picture or the delete one, named as the step calls it.
QPushButton* RowPictureButton(QWidget* parent, const char* name, bool adds);

class WizardGrid : public QWidget {
    Q_OBJECT
public:
    // One entry row at first; `nameColumn` must hold a name before the grid
    // grows, `emptyName` is the message when it does not.
    WizardGrid(WizardGridNames names, const std::vector<WizardColumn>& columns, int nameColumn,
               std::string emptyName, QWidget* parent = nullptr);
    ~WizardGrid() override;

    GridModel& Model() { return model_; }
    GridView& View() { return *view_; }
    EntryRows& Rows() { return rows_; }

    // Puts the cursor on a cell, the grid taking the focus.
    void FocusCell(int col, int row);

    std::function<void(int col, int row)> onChange;
    // A grid whose delete-row button follows another rule than EntryRows'.
    std::function<void()> deleteRow;
    std::function<void(int col, int row, int newCol, int newRow)> onLeaveCell;

private:
    GridModel model_;
    EntryRows rows_;
    GridView* view_;
};

}  // namespace veltrano::wizard
