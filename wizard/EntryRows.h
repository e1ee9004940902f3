// The rows of every grid in the wizard. The last row is the entry row, an
// empty row the user types the next entry into; rows 1 to (row count - 1)
// are the data rows, and every loop over a grid (validation, creation)
// covers those alone. Typing a name into the entry row appends a new entry
// row; an empty name there is refused with the grid's message. The add-row
// button inserts an empty row before the active one; the delete-row button
// removes the active row, never the entry row, and never below the rows a
// template loaded when the grid keeps them.
//
// A message naming a row appends the row number with one leading blank (the
// sign place of a number): "... in Row " then " 2".
// Read next: platform/grid/GridModel.h (the grid), frmAccounts.h (a user).
#pragma once

#include <string>

namespace veltrano {
class GridModel;
}

namespace veltrano::wizard {

// `message` followed by the row number as every step writes it.
std::string RowText(const std::string& message, int row);

class EntryRows {
public:
    // `nameColumn` must hold a name before the grid grows; `emptyName` is
    // the message for an entry row whose name was cleared (an empty text:
    // the grid just does not grow).
    EntryRows(GridModel& grid, int nameColumn, std::string emptyName);

    int NameColumn() const { return nameColumn_; }
    int DataRows() const;
    // The delete-row button leaves at least this many rows (the row count
    // right after a template was loaded); 0 for no limit.
    void KeepRows(int rows) { keptRows_ = rows; }
    int KeptRows() const { return keptRows_; }
    // What counts as no name on the entry row: a text of blanks (the
    // default), only the empty text, or nothing at all (every edit of the
    // name grows the grid and the step's check names a row left empty).
    enum class NameRule { Blank, Empty, None };
    void SetNameRule(NameRule rule) { nameRule_ = rule; }

    enum class Change { Elsewhere, Grew, NameMissing };
    // A changed cell: the entry row's name grows the grid or, when empty,
    // shows the message (the window then keeps the grid's focus).
    Change Changed(int col, int row);
    // Inserts an empty row before the active row; the entry row then holds
    // "N" in column 1, nothing in columns 2 to 6 and "0" in column 7 (of the
    // columns the grid has; a text column 7 stays empty).
    void AddRow();
    // Deletes the active row when it is a data row and the grid has more
    // rows than it keeps; either way the name cell of that row becomes the
    // active cell. True when a row went.
    bool DeleteRow();

private:
    GridModel& grid_;
    int nameColumn_;
    std::string emptyName_;
    int keptRows_ = 0;
    NameRule nameRule_ = NameRule::Blank;
};

}  // namespace veltrano::wizard
