// The feature template of a product category (table Specs): its lines
// in order, each a title, a kind ("B" basic, "A" additional), a data type
// ("C" characters, otherwise numeric) and a size. The template is always
// rewritten whole: the category's rows are deleted and its lines inserted
// afresh with Sequence 1, 2, 3 ... in one transaction, so a failure keeps
// the old template. The definition screen's grid (Title, kind, Data Type,
// Size, with an empty entry row at its end) is filled, read and rearranged
// here too.
// Read next: SpecText.h (the values products hold along a template),
// frmSpecs.h (the screen).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace veltrano {

class Connection;
class GridModel;

inline constexpr const char* kSpecsUpdated = "Specifications updated successfully";

struct SpecTemplateLine {
    std::string title;
    std::string basicOrAddl;  // first character stored
    std::string dataType;     // first character stored
    std::string size;         // cell text; an empty size saves as 0
};

enum class SpecOrder {
    Sequence,
    // Lines without a kind first, then the additional lines, then the basic
    // ones, each kind in Sequence order: how the product's dialog lays
    // them out.
    KindThenSequence,
};

// The lines of category `category`; the size as plain decimal text.
std::vector<SpecTemplateLine> ReadSpecTemplate(Connection& db, std::int32_t category,
                                               SpecOrder order = SpecOrder::Sequence);

// Replaces the template of `category` with `lines` (a last line without a
// title is the grid's entry row and is left out). Returns the number of
// lines written.
int SaveSpecTemplate(Connection& db, std::int32_t category, std::span<const SpecTemplateLine> lines);

// The definition grid: column 1 the title (text), 2 the kind ("Basic",
// "Additional"), 3 the data type ("Character", "Numeric"), 4 the size (0 to
// 99.99, two decimals); one empty entry row.
void SetUpSpecsGrid(GridModel& grid);

// Rows 1..n hold the lines (a stored "B" shows "Basic", anything else
// "Additional"; "C" shows "Character", anything else "Numeric"), row n + 1
// is the empty entry row.
void ShowSpecTemplate(GridModel& grid, std::span<const SpecTemplateLine> lines);

// Every grid row as a line, the entry row included (SaveSpecTemplate leaves
// it out).
std::vector<SpecTemplateLine> SpecTemplateLinesOf(const GridModel& grid);

// A change in column 1 of the last row adds a new empty entry row.
void SpecsGridChanged(GridModel& grid, int col, int row);

// Removes grid row `row`; the rows below move up and the grid is one row
// shorter (deleting the entry row leaves none).
void DeleteSpecsRow(GridModel& grid, int row);

// Moves the active row one place up or down and keeps the active cell on it;
// then drops every row with a blank title except the last. Row 1 does not
// move up; the entry row moved down goes nowhere.
void MoveSpecsRow(GridModel& grid, bool down);

}  // namespace veltrano
