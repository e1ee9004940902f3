// Grid helpers the document screens share: locking a whole column with the
// grey back colour locked cells are painted in, and unlocking it again with
// the grid's own colour.
// Read next: platform/grid/GridModel.h.
#pragma once

namespace veltrano {

class GridModel;

inline constexpr unsigned kLockedCellColour = 0xC0C0C0u;

// Locks (or unlocks) every row of column `col`.
void LockGridColumn(GridModel& grid, int col, bool locked);

}  // namespace veltrano
