/*
 * Carries a category's template between its Specs rows and the definition grid. Both directions go
 * through a vector of SpecTemplateLine: ReadSpecTemplate feeds ShowSpecTemplate, and
 * SpecTemplateLinesOf feeds SaveSpecTemplate, which cuts the grid's words down to one-letter
 * codes. The grid keeps an untitled entry row at its end, and the functions that show, add and
 * move rows count on it.
 */
#include "app/items/SpecTemplate.h"

#include <algorithm>

#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"
#include "platform/grid/GridModel.h"

namespace veltrano {

namespace {

// Turns the grid's word into the stored code: "Basic" gives "B", "Numeric" gives "N". A text that
// is a code already stays as it is, and an empty one gives "", because substr accepts position 0
// of an empty string.
Value FirstCharacter(const std::string& text) { return Value(text.substr(0, 1)); }

enum SpecsColumn { kTitle = 1, kKind, kType, kSize, kSpecsColumns = kSize };

// Overwrites row `to` with row `from` and blanks `from`, whose empty title then lets MoveSpecsRow
// drop it. Nothing is notified, so a copied title does not count as typing that SpecsGridChanged
// would answer with a further row.
void MoveCells(GridModel& grid, int from, int to) {
    for (int col = 1; col <= grid.MaxCols(); ++col) {
        grid.SetText(col, to, grid.Text(col, from), GridModel::Notify::No);
        grid.SetText(col, from, "", GridModel::Notify::No);
    }
}

}  // namespace

std::vector<SpecTemplateLine> ReadSpecTemplate(Connection& db, std::int32_t category, SpecOrder order) {
    Recordset rs =
        db.Query("SELECT " + Dialect::QuoteIdentifier("SpecsTitle") + ", " + Dialect::QuoteIdentifier("BasicOrAddl") +
                     ", " + Dialect::QuoteIdentifier("DataType") + ", " + Dialect::QuoteIdentifier("Size") + " FROM " +
                     Dialect::QuoteIdentifier("Specs") + " WHERE " + Dialect::QuoteIdentifier("AttributeNo") +
                     " = ? ORDER BY " + Dialect::QuoteIdentifier("Sequence"),
                 {Value(static_cast<long long>(category))});
    std::vector<SpecTemplateLine> lines;
    for (; !rs.Eof(); rs.MoveNext()) {
        lines.push_back({rs.Field(0).TextOr(""), rs.Field(1).TextOr(""), rs.Field(2).TextOr(""),
                         rs.Field(3).IsNull() ? std::string("0") : NumberText(rs.Field(3).AsDouble())});
    }
    // The query has already put the lines in Sequence order, and a stable sort keeps that order
    // among lines of the same kind.
    if (order == SpecOrder::KindThenSequence) {
        // Sorted here: the engines disagree on where an empty or Null kind
        // sorts, and it must come first ("" < "A" < "B").
        std::stable_sort(lines.begin(), lines.end(), [](const SpecTemplateLine& a, const SpecTemplateLine& b) {
            return a.basicOrAddl < b.basicOrAddl;
        });
    }
    return lines;
}

int SaveSpecTemplate(Connection& db, std::int32_t category, std::span<const SpecTemplateLine> lines) {
    // Only an entry row with nothing typed is left out; a title of blanks is a
    // line as typed.
    if (!lines.empty() && lines.back().title.empty()) lines = lines.first(lines.size() - 1);
    const Value categoryValue(static_cast<long long>(category));
    TransactionGuard save(db);
    // With no lines left the delete still runs, so saving an empty grid clears the category's
    // template and returns 0.
    db.Execute("DELETE FROM " + Dialect::QuoteIdentifier("Specs") + " WHERE " +
                   Dialect::QuoteIdentifier("AttributeNo") + " = ?",
               {categoryValue});
    // Numbered afresh from 1, so the order of `lines` becomes the stored order; after the loop it
    // is also the number of rows written.
    int sequence = 0;
    for (const auto& line : lines) {
        ++sequence;
        db.Execute("INSERT INTO " + Dialect::QuoteIdentifier("Specs") + " (" + Dialect::QuoteIdentifier("AttributeNo") +
                       ", " + Dialect::QuoteIdentifier("Sequence") + ", " + Dialect::QuoteIdentifier("SpecsTitle") +
                       ", " + Dialect::QuoteIdentifier("BasicOrAddl") + ", " + Dialect::QuoteIdentifier("DataType") +
                       ", " + Dialect::QuoteIdentifier("Size") + ") VALUES (?, ?, ?, ?, ?, ?)",
                   {categoryValue, Value(static_cast<long long>(sequence)), Value(line.title),
                    FirstCharacter(line.basicOrAddl), FirstCharacter(line.dataType), Value(Val(line.size))});
    }
    save.Commit();
    return sequence;
}

void SetUpSpecsGrid(GridModel& grid) {
    grid.SetMaxCols(kSpecsColumns);
    grid.SetMaxRows(1);
    grid.SetHeading(kTitle, "Title");
    grid.SetHeading(kKind, " ");
    grid.SetHeading(kType, "Data Type");
    grid.SetHeading(kSize, "Size");
    grid.SetCellKind(kTitle, kGridAll, GridCellKind::Text(100));
    grid.SetCellKind(kKind, kGridAll, GridCellKind::ComboBox("Basic\tAdditional"));
    grid.SetCellKind(kType, kGridAll, GridCellKind::ComboBox("Character\tNumeric"));
    grid.SetCellKind(kSize, kGridAll, GridCellKind::Number(2, 0, 99.99));
    grid.SetColumnWidth(kTitle, 30);
    grid.SetColumnWidth(kKind, 10);
    grid.SetColumnWidth(kType, 10);
    grid.SetColumnWidth(kSize, 6);
}

void ShowSpecTemplate(GridModel& grid, std::span<const SpecTemplateLine> lines) {
    // Going through 0 rows discards the former cells, so the entry row comes up empty. Two lines
    // give three rows.
    grid.SetMaxRows(0);
    grid.SetMaxRows(static_cast<int>(lines.size()) + 1);
    int r = 0;
    for (const auto& line : lines) {
        ++r;
        grid.SetText(kTitle, r, line.title, GridModel::Notify::No);
        grid.SetText(kKind, r, line.basicOrAddl == "B" ? "Basic" : "Additional", GridModel::Notify::No);
        grid.SetText(kType, r, line.dataType == "C" ? "Character" : "Numeric", GridModel::Notify::No);
        grid.SetText(kSize, r, line.size, GridModel::Notify::No);
    }
}

std::vector<SpecTemplateLine> SpecTemplateLinesOf(const GridModel& grid) {
    std::vector<SpecTemplateLine> lines;
    for (int r = 1; r <= grid.MaxRows(); ++r) {
        // The size as the number the cell holds, not its two-decimal display.
        const bool noSize = TrimBlanks(grid.Text(kSize, r)).empty();
        lines.push_back({grid.Text(kTitle, r), grid.Text(kKind, r), grid.Text(kType, r),
                         noSize ? std::string() : NumberText(grid.Value(kSize, r))});
    }
    return lines;
}

// With three rows, a title typed in row 3 adds row 4, while a change in row 1 or 2 adds nothing.
void SpecsGridChanged(GridModel& grid, int col, int row) {
    if (col == kTitle && row == grid.MaxRows()) grid.SetMaxRows(grid.MaxRows() + 1);
}

void DeleteSpecsRow(GridModel& grid, int row) {
    if (row < 1 || row > grid.MaxRows()) return;
    // The rows below move up first, and then the row left over at the end is cut off.
    grid.DeleteRows(row, 1);
    grid.SetMaxRows(grid.MaxRows() - 1);
}

// Swaps two neighbours through an inserted blank row. With rows a, b and the entry row, moving a
// down inserts above it (blank, a, b, entry), copies b into the blank (b, a, blank, entry), and
// the sweep at the end removes the emptied row, leaving b, a, entry.
void MoveSpecsRow(GridModel& grid, bool down) {
    const int source = grid.ActiveRow();
    const int col = grid.ActiveCol();
    if (source < 1 || source > grid.MaxRows()) return;
    if (!down && source == 1) {
        grid.SetActiveCell(col, source);
        return;
    }
    // One row more first, so that the insert pushes no row out at the end.
    grid.SetMaxRows(grid.MaxRows() + 1);
    int finalRow = 0;
    if (down) {
        grid.InsertRows(source, 1);
        MoveCells(grid, source + 2, source);  // the row below, pushed down
        finalRow = source + 1;
    } else {
        grid.InsertRows(source - 1, 1);
        MoveCells(grid, source + 1, source - 1);  // the source, pushed down
        finalRow = source - 1;
    }
    // The row number stays put after a deletion, since the next row has moved up into it. The last
    // row is spared because it is the entry row.
    for (int r = 1; r <= grid.MaxRows();) {
        if (r != grid.MaxRows() && TrimBlanks(grid.Text(kTitle, r)).empty()) {
            DeleteSpecsRow(grid, r);
        } else {
            ++r;
        }
    }
    grid.SetActiveCell(col, finalRow);
}

}  // namespace veltrano
