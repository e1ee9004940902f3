// The rows of every wizard grid: the last row is the entry row, an empty row
// the user types the next entry into; rows 1 to MaxRows - 1 are the data
// rows, and every loop over a grid (checks, writing) takes those alone.
// Typing into the entry row's name column grows the grid by a new entry
// row; the add-row button inserts an empty row before the active one, the
// delete-row button removes the active row but never the entry row.
// Read next: platform/grid/GridModel.h.
#pragma once

#include <string>
#include <vector>

#include "platform/grid/GridModel.h"

namespace veltrano::wizard {

// Installs the grid's Change handling. With `emptyNameMessage`, a change of
// the entry row that leaves the active row's name empty shows that message
// (information icon, the wizard's title) and adds no row; without one the
// grid grows whenever the entry row's name column changes.
void AttachEntryRows(GridModel& grid, int nameCol, std::string emptyNameMessage = {});

// The add-row button: an empty row before the active row; the grid gains a
// row, and the last row's columns 1 to 7 (those the grid has) receive "N",
// five empty values and "0".
void AddEntryRow(GridModel& grid);

// The delete-row button: removes the active row unless it is the entry row;
// either way the name column of the active row becomes the active cell.
void DeleteEntryRow(GridModel& grid, int nameCol);

// The texts of `col` in the data rows, top down.
std::vector<std::string> DataTexts(const GridModel& grid, int col);

}  // namespace veltrano::wizard
