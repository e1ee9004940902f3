/*
 * Keeps one spare row at the end of a grid while the user types, adds and deletes. The grid itself
 * holds the row count and the active row, so they are read afresh on each call. Edits arrive
 * through Changed, the two buttons through AddRow and DeleteRow.
 */
#include "wizard/EntryRows.h"

#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "platform/grid/GridModel.h"
#include "wizard/CompanyCreation.h"

namespace veltrano::wizard {

std::string RowText(const std::string& message, int row) { return message + " " + std::to_string(row); }

EntryRows::EntryRows(GridModel& grid, int nameColumn, std::string emptyName)
    : grid_(grid), nameColumn_(nameColumn), emptyName_(std::move(emptyName)) {}

int EntryRows::DataRows() const { return grid_.MaxRows() - 1; }

EntryRows::Change EntryRows::Changed(int col, int row) {
    // The name of a data row, even one just cleared, counts as Elsewhere; finding it empty is left
    // to the step's own check.
    if (col != nameColumn_ || row != grid_.MaxRows()) return Change::Elsewhere;
    const std::string name = grid_.Text(nameColumn_, row);
    const bool missing = nameRule_ == NameRule::Blank   ? TrimBlanks(name).empty()
                         : nameRule_ == NameRule::Empty ? name.empty()
                                                        : false;
    if (missing) {
        if (!emptyName_.empty()) ShowMessage(emptyName_, Icon::Information, kWizardTitle);
        return Change::NameMissing;
    }
    grid_.SetMaxRows(grid_.MaxRows() + 1);
    return Change::Grew;
}

void EntryRows::AddRow() {
    // Without an active row inside the grid, the new row goes in before row 1.
    const int row = grid_.ActiveRow() >= 1 && grid_.ActiveRow() <= grid_.MaxRows() ? grid_.ActiveRow() : 1;
    grid_.SetMaxRows(grid_.MaxRows() + 1);
    grid_.InsertRows(row, 1);
    // The entry row starts afresh: "N", five empty cells and "0" over
    // columns 1 to 7, as far as the grid has them. A "0" in a text column
    // (a bank's State) would be saved as typed, so that one stays empty.
    const int last = grid_.MaxRows();
    for (int col = 1; col <= 7 && col <= grid_.MaxCols(); ++col) {
        const bool zero = col == 7 && grid_.KindAt(col, last).type != GridCellType::Text;
        grid_.SetText(col, last, col == 1 ? "N" : zero ? "0" : "", GridModel::Notify::No);
    }
}

bool EntryRows::DeleteRow() {
    const int row = grid_.ActiveRow();
    bool deleted = false;
    // Both counts include the entry row: with keptRows_ at 5, a grid of 5 rows loses nothing and
    // one of 6 can go down to 5.
    if (row >= 1 && row < grid_.MaxRows() && grid_.MaxRows() > keptRows_) {
        grid_.DeleteRows(row, 1);
        grid_.SetMaxRows(grid_.MaxRows() - 1);
        deleted = true;
    }
    if (row >= 1 && row <= grid_.MaxRows()) grid_.SetActiveCell(nameColumn_, row);
    return deleted;
}

}  // namespace veltrano::wizard
