/*
 * Turns a category's template and a product's two specification texts into an editable grid, and
 * the grid back into the two texts. SetUpItemSpecsGrid has to run first, since BuildItemSpecsGrid
 * replaces only the rows and relies on the columns being there. The title ties both directions
 * together: it finds the value on the way in and goes with it into the rebuilt text on the way
 * out.
 */
#include "app/items/ItemSpecsRules.h"

#include <vector>

#include "app/items/SpecText.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "platform/grid/GridFormula.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

namespace {

enum ItemSpecsColumn { kBasicNo = 1, kBasicTitle, kBasicValue, kAddlNo, kAddlTitle, kAddlValue, kColumns = kAddlValue };

// A value cell's content for the text: a number the cell shows with its
// decimals goes back in its own digits; anything else as it stands.
std::string ValueText(const GridModel& grid, int col, int row) {
    const std::string shown = grid.Text(col, row);
    const GridCellKind kind = grid.KindAt(col, row);
    if (kind.type != GridCellType::Number && kind.type != GridCellType::Integer) return shown;
    const double value = grid.Value(col, row);
    const int decimals = kind.type == GridCellType::Number ? kind.decimals : 0;
    // A cell of 12.5 with two decimals shows "12.50", matches the formatted value and goes back as
    // "12.5". An emptied cell shows "", which does not match "0.00", so it stays empty instead of
    // becoming 0.
    return shown == GridFormatFixed(value, decimals) ? NumberText(value) : shown;
}

std::string SideText(const GridModel& grid, int titleCol, int valueCol) {
    std::vector<SpecLine> lines;
    for (int r = 1; r <= grid.MaxRows(); ++r) lines.push_back({grid.Text(titleCol, r), ValueText(grid, valueCol, r)});
    return BuildSpecText(lines);
}

}  // namespace

void SetUpItemSpecsGrid(GridModel& grid) {
    grid.SetMaxCols(kColumns);
    grid.SetMaxRows(0);
    const struct {
        int col;
        const char* heading;
        double width;
    } columns[] = {
        {kBasicNo, "BasicSpecsNo", 0}, {kBasicTitle, "Basic Specification", 20},       {kBasicValue, "Value", 14},
        {kAddlNo, "AddlSpecs", 0},     {kAddlTitle, "Additional Specifications", 20}, {kAddlValue, "Value", 14},
    };
    for (const auto& c : columns) {
        grid.SetHeading(c.col, c.heading);
        grid.SetColumnWidth(c.col, c.width);
    }
    for (int col : {kBasicNo, kAddlNo}) {
        grid.SetColumnHidden(col, true);
        grid.SetLocked(col, kGridAll, true);
    }
}

GridCellKind SpecValueCellKind(const SpecTemplateLine& line) {
    const double size = Val(line.size);
    // A missing size reads as 0, which leaves the length unlimited; a size below 1 does the same.
    if (line.dataType == "C") return GridCellKind::Text(size >= 1 ? static_cast<int>(size) : 0);
    const NumericLimits limits = NumericLimitsOfSize(size);
    return GridCellKind::Number(limits.decimals, 0, limits.largest);
}

// The counter restarts whenever the kind changes, which lets basic lines fill rows from the top
// beside additional ones already there. With two "A" lines followed by three "B" lines, the "A"
// lines make rows 1 and 2, the first two "B" lines share those rows, and the third adds row 3.
void BuildItemSpecsGrid(GridModel& grid, std::span<const SpecTemplateLine> lines, std::string_view basicSpecs,
                        std::string_view addlSpecs) {
    grid.SetMaxRows(0);
    int counter = 0;
    const std::string* runKind = nullptr;
    for (const auto& line : lines) {
        if (!runKind || *runKind != line.basicOrAddl) counter = 0;
        runKind = &line.basicOrAddl;
        ++counter;
        int row = counter;
        // An "A" line takes a new row even after the restart, because lines without a kind use the
        // same right-hand columns and would otherwise be overwritten.
        if (line.basicOrAddl == "A" || counter > grid.MaxRows()) {
            grid.SetMaxRows(grid.MaxRows() + 1);
            row = counter = grid.MaxRows();
        }
        const bool basic = line.basicOrAddl == "B";
        const int titleCol = basic ? kBasicTitle : kAddlTitle;
        const int valueCol = basic ? kBasicValue : kAddlValue;
        grid.SetText(titleCol, row, line.title, GridModel::Notify::No);
        grid.SetText(valueCol, row, GetSpecValue(TrimBlanks(line.title), basic ? basicSpecs : addlSpecs),
                     GridModel::Notify::No);
        grid.SetCellKind(valueCol, row, SpecValueCellKind(line));
    }
    // Locking waits until all lines are placed, since a later line may still fill the other side
    // of an earlier row.
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        grid.SetLocked(kBasicValue, r, TrimBlanks(grid.Text(kBasicTitle, r)).empty());
        grid.SetLocked(kAddlValue, r, TrimBlanks(grid.Text(kAddlTitle, r)).empty());
    }
    if (grid.MaxRows() > 0) grid.SetActiveCell(kBasicTitle, 1);
}

ItemSpecTexts ItemSpecTextsOf(const GridModel& grid) {
    return {SideText(grid, kBasicTitle, kBasicValue), SideText(grid, kAddlTitle, kAddlValue)};
}

}  // namespace veltrano
