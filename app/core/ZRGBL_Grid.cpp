/*
 * Changes a column's lock flag and its back colour together, passing no colour on unlock so the
 * grey goes.
 */
#include "app/core/ZRGBL_Grid.h"

#include <cstdint>
#include <optional>

#include "platform/grid/GridModel.h"

namespace veltrano {

void LockGridColumn(GridModel& grid, int col, bool locked) {
    grid.SetLocked(col, kGridAll, locked);
    grid.SetColors(col, kGridAll, std::nullopt,
                   locked ? std::optional<std::uint32_t>(kLockedCellColour) : std::nullopt);
}

}  // namespace veltrano
