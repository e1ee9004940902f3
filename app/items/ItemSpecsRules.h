// The grid of the product feature dialog: one row per place in the
// category's template, the basic lines on the left (title, value) and the
// additional ones on the right, each value read from the product's text for
// its title and held to its line's type and size. OK rebuilds the two texts
// from the grid, row by row.
// Read next: SpecText.h (the text format), SpecTemplate.h (the template),
// frmItemSpecs.h (the dialog).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/items/SpecTemplate.h"
#include "platform/grid/GridCellKind.h"

namespace veltrano {

class GridModel;

// Columns: 1 and 4 hidden and locked, 2 and 5 titles, 3 and 6 values.
void SetUpItemSpecsGrid(GridModel& grid);

// What the value cell of a template line takes: a character line ("C") at
// most its size in characters (any length when it has no size); any other
// line a number from 0 to the size's limits (NumericLimitsOfSize).
GridCellKind SpecValueCellKind(const SpecTemplateLine& line);

// Lays `lines` (in SpecOrder::KindThenSequence) out: the i-th basic line in
// row i on the left; lines without a kind and then the additional ones on
// the right, one row each. Value cells beside a blank title are locked.
void BuildItemSpecsGrid(GridModel& grid, std::span<const SpecTemplateLine> lines, std::string_view basicSpecs,
                        std::string_view addlSpecs);

struct ItemSpecTexts {
    std::string basic;
    std::string addl;
};

// The texts the grid holds now, values as typed; a number keeps its own
// digits (12.5 stays 12.5 where the cell shows 12.50).
ItemSpecTexts ItemSpecTextsOf(const GridModel& grid);

}  // namespace veltrano
