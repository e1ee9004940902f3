// The data grid the document screens enter lines and totals in, without any
// window: cells addressed by column and row counted from 1 (row 0 holds the
// column headings, column 0 the row headings), typed cells, styles per cell,
// row or column, and formulas that are recalculated in dependency order.
//
// Styles resolve cell first, then row, then column, then the grid. Passing
// kGridAll as the column addresses a whole row, as the row a whole column, as
// both the grid.
//
// Change notification: a write fires `change` for the written cell unless the
// caller passes Notify::No, and every formula cell whose value a
// recalculation changes fires `change` too, after the recalculation is done
// (so a handler always reads settled values and may write the grid again).
//
// Read next: GridFormula.h (formula syntax and rounding), GridView.h (the Qt
// view over this model).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/grid/GridCellKind.h"

namespace veltrano {

class GridFormula;

inline constexpr int kGridAll = -1;

// Key codes and modifier bits the key-down event reports.
inline constexpr int kGridKeyInsert = 45;
inline constexpr int kGridKeyDelete = 46;
inline constexpr int kGridShiftMask = 1;
inline constexpr int kGridCtrlMask = 2;

struct GridSortKey {
    int col = 1;
    bool ascending = true;
};

// Handlers a screen installs. Each runs synchronously inside the call that
// caused it.
struct GridEvents {
    std::function<void(int col, int row)> change;
    // Before the active cell moves; setting `cancel` keeps it where it is.
    std::function<void(int col, int row, int newCol, int newRow, bool& cancel)> leaveCell;
    // Setting keyCode to 0 swallows the key.
    std::function<void(int& keyCode, int shift)> keyDown;
    std::function<void(int col, int row)> buttonClicked;
    std::function<void(int col, int row)> doubleClick;
};

// ComputedFigures: a grid that shows figures worked out elsewhere (a report,
// a statement, a ledger). Every cell is locked unless the screen unlocks it
// explicitly, so a stray key never changes a figure; a figure typed over in
// a cell it did unlock is remembered as typed, with what the grid was given
// (TypedOver), for the screen to show and to mark wherever it writes it.
enum class GridMode { Normal, ReadOnlyRowSelect, ComputedFigures };

class GridModel {
public:
    enum class Notify { Yes, No };

    // What a view needs to hear; all calls are skipped while redraw is off and
    // replaced by one LayoutChanged when it comes back on.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void CellChanged(int col, int row) = 0;
        virtual void LayoutChanged() = 0;  // rows, columns, widths, hidden, styles
        virtual void ActiveCellChanged() {}
        virtual void TopRowChanged() {}
    };

    GridModel(int maxCols, int maxRows);
    ~GridModel();
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;

    GridEvents& Events() { return events_; }
    // Inside a change handler: whether the cells changed together with the
    // one being told still hold (col, row) to be told, so a handler that
    // reacts to several of them the same way may do it once, at the last.
    bool StillToTell(int col, int row) const;
    void SetObserver(Observer* observer) { observer_ = observer; }

    // Size. Shrinking drops the rows or columns past the new end.
    int MaxCols() const { return maxCols_; }
    int MaxRows() const { return maxRows_; }
    void SetMaxCols(int cols);
    void SetMaxRows(int rows);

    // Cell contents. Text() is what the cell shows: number cells with their
    // decimals, formula results formatted for the cell. Value() is the number
    // formulas read: the full-precision result of a formula cell, else the
    // text when it is wholly a number ("12", " -3.5 "), else 0 (empty, "abc",
    // "12kg"). Screens read a cell's number through ShownNumber (the text as
    // PlainNumber in common/Numbers.h reads it), never its leading digits.
    std::string Text(int col, int row) const;
    double Value(int col, int row) const;
    // PlainNumber(Text(col, row)) without writing the text: the number the
    // cell shows, rounded as its decimals round it; nullopt for an empty
    // cell and a text that is no number. What rules read a line's amounts by.
    std::optional<double> ShownNumber(int col, int row) const;
    void SetText(int col, int row, std::string_view text, Notify notify = Notify::Yes);
    void SetValue(int col, int row, double value, Notify notify = Notify::Yes);
    void SetHeading(int col, std::string_view text) { SetText(col, 0, text, Notify::No); }

    // A user's edit: refused (false, nothing changes) for a locked cell, a
    // button or static cell, the read-only mode, or text the cell type does
    // not take (too long, not a number, out of range, not a valid date, not
    // in the combo list). Accepted text is stored normalized and fires change.
    // A number cell typed a text that is not a number at all is refused and
    // left empty (firing change), so no number it held before stands in for
    // what was typed; a number out of range leaves the cell as it was. A
    // cell whose kind keeps refused texts holds either as typed instead
    // (firing change), for the screen to refuse in words.
    bool TypeText(int col, int row, std::string_view text);
    // In a ComputedFigures grid: what a text, number or date cell a user
    // typed over was given by the screen (its figure as the books hold it),
    // while what it shows differs from it; nullopt for a cell not typed over
    // or typed back to that figure. Any write by the screen ends it.
    std::optional<std::string> TypedOver(int col, int row) const;
    bool Accepts(int col, int row, std::string_view text, std::string* normalized = nullptr) const;

    // Every number cell of the grid keeps a text it refuses, as a cell whose
    // kind says so does: the grids of the document screens, whose OK names
    // such a cell and why (FirstRefusedNumber) rather than a "4o0" becoming
    // an empty cell, or a "-50" typed over 30 leaving 30, without a word.
    void SetKeepsRefusedTexts(bool keeps) { keepsRefusedTexts_ = keeps; }
    // A number cell holding a text typed into it and refused (kept as
    // typed, above), not yet written over: its place and why, in the words
    // of TypedNumberRefusal (common/Numbers.h). Looked for row by row from
    // `firstRow` to `lastRow`, left to right.
    struct RefusedNumber {
        int col = 0, row = 0;
        std::string reason;
    };
    std::optional<RefusedNumber> FirstRefusedNumber(int firstRow, int lastRow) const;
    // Why the cell's text was refused when it was typed (as above), while it
    // stands; "" for any other cell. What the view shows on the cell.
    std::string RefusedTypingReason(int col, int row) const;

    // Formulas. Empty text removes the formula. A syntax error returns false
    // and leaves the formula as it was. A cell formula overrides the column's.
    // Writing a value into a formula cell keeps the formula: the value stands
    // until a recalculation reaches the cell again.
    [[nodiscard]] bool SetFormula(int col, int row, std::string_view text);
    [[nodiscard]] bool SetColumnFormula(int col, std::string_view text);
    std::string Formula(int col, int row) const;
    bool IsFormulaCell(int col, int row) const;
    // True for a formula cell that could not be computed because it depends on
    // itself; such a cell holds 0.
    bool InCycle(int col, int row) const;

    // Automatic recalculation. Switching it on brings every formula cell up
    // to date: those that read cells written while it was off (a whole
    // recalculation when more than writes happened, or a formula cell was
    // written over).
    bool AutoCalc() const { return autoCalc_; }
    void SetAutoCalc(bool on);
    void Recalc();

    // Styles: col/row may be kGridAll (see above).
    void SetCellKind(int col, int row, const GridCellKind& kind);
    void SetComboList(int col, int row, std::string_view tabSeparatedItems);
    void SetLocked(int col, int row, bool locked);
    void SetColors(int col, int row, std::optional<std::uint32_t> fore, std::optional<std::uint32_t> back);
    void SetBold(int col, int row, bool bold);
    GridCellKind KindAt(int col, int row) const;
    bool IsLocked(int col, int row) const;
    std::optional<std::uint32_t> ForeColor(int col, int row) const;
    std::optional<std::uint32_t> BackColor(int col, int row) const;
    bool IsBold(int col, int row) const;

    // A column whose cells open a lookup on the Insert key. The view tells
    // the user so with `hint` (help panel and tooltip of its cells) and lets
    // Insert reach the key-down event while such a cell is being typed in.
    // An empty hint takes the offer back.
    void SetLookupHint(int col, std::string hint);
    const std::string& LookupHint(int col) const;
    // What a column's values mean (say the letters of a kind), shown as the
    // tip of its heading and of its cells that offer no lookup.
    void SetColumnTip(int col, std::string tip);
    const std::string& ColumnTip(int col) const;

    // Column widths are in characters.
    void SetColumnWidth(int col, double chars);
    double ColumnWidth(int col) const;
    void SetColumnHidden(int col, bool hidden);
    bool IsColumnHidden(int col) const;
    void SetRowHidden(int row, bool hidden);
    bool IsRowHidden(int row) const;

    // Rows keep MaxRows: inserting pushes the last rows out, deleting leaves
    // empty rows at the end. Callers grow or shrink MaxRows around them.
    void InsertRows(int row, int count);
    void DeleteRows(int row, int count);
    // Sorts rows row1..row2 by up to three keys; number cells compare by
    // value, others by text without regard to case. Equal rows keep order.
    void Sort(int row1, int row2, const std::vector<GridSortKey>& keys);

    // Writes tab-separated lines (LF or CR LF) into the block starting at
    // col/row, growing MaxRows when the text has more lines; recalculates
    // once at the end.
    void LoadTabText(int col, int row, std::string_view text, Notify notify = Notify::No);
    // The block's shown texts, cells joined by tabs, rows by LF.
    std::string TabText(int col1, int row1, int col2, int row2) const;

    // The active cell and the first row shown.
    int ActiveCol() const { return activeCol_; }
    int ActiveRow() const { return activeRow_; }
    // Fires leaveCell first; false when it cancelled or the cell is outside.
    bool SetActiveCell(int col, int row);
    // A new record: the active cell goes to row 1 in the first column shown
    // that is not locked (else the first shown), the first row shown to 1,
    // without leaveCell (the cell left was the last record's).
    void StartAtFirstCell();
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);

    void SetRedraw(bool on);
    bool Redraw() const { return redraw_; }
    void SetMode(GridMode mode);
    GridMode Mode() const { return mode_; }

    // Entry points the view (or a test) uses to raise the other events.
    void KeyDown(int& keyCode, int shift);
    void ClickButton(int col, int row);
    void DoubleClick(int col, int row);

private:
    struct Cell;
    struct Row;
    struct Column;
    using Key = std::uint64_t;

    static Key MakeKey(int col, int row) { return (static_cast<Key>(row) << 32) | static_cast<std::uint32_t>(col); }
    static int KeyCol(Key k) { return static_cast<int>(k & 0xffffffffu); }
    static int KeyRow(Key k) { return static_cast<int>(k >> 32); }
    // A cell's place in the marks of a recalculation, and how many places.
    std::size_t Position(Key k) const {
        return static_cast<std::size_t>(KeyRow(k)) * static_cast<std::size_t>(maxCols_ + 1) +
               static_cast<std::size_t>(KeyCol(k));
    }
    std::size_t Positions() const { return static_cast<std::size_t>(maxRows_ + 1) * (maxCols_ + 1); }

    bool Inside(int col, int row) const;
    // TypeText without the marks of a grid of computed figures.
    bool TypeOver(int col, int row, std::string_view text);
    Cell* CellAt(int col, int row);
    const Cell* CellAt(int col, int row) const;
    GridCellStyle* StyleFor(int col, int row);
    template <typename Getter>
    auto Resolve(int col, int row, Getter get) const -> decltype(get(GridCellStyle{}));

    const GridCellKind& KindOf(int col, int row) const;
    // The decimals a cell's number is shown with, when it is shown fixed (a
    // number cell holding a number); nullopt when its text is shown as is.
    std::optional<int> FixedPlaces(const Cell& cell, const GridCellKind& kind) const;
    const GridFormula* FormulaAt(int col, int row) const;
    void StoreText(Cell& cell, std::string_view text);
    static void KeepLastResult(Cell& cell);
    void BuildDependents();
    // Adds `f` (the formula of col, row) to the lists of the cells it reads
    // from row `fromRow` down.
    void AddReadsOf(const GridFormula& f, int col, int row, int fromRow);
    void AddDependentsOfRows(int firstAddedRow);
    // Recomputes the formula cells that depend on `seeds` (and the seeds
    // that are formula cells themselves when `includeSeeds`), in dependency
    // order; returns the cells whose value changed.
    std::vector<Key> RecalcFrom(const std::vector<Key>& seeds, bool includeSeeds);
    std::vector<Key> Evaluate(const std::vector<Key>& cells);
    std::vector<Key> CycleMembers(const std::unordered_map<Key, int>& pending) const;
    void AfterWrite(const std::vector<Key>& written, Notify notify);
    // `firstAddedRow`: the rows from there to the last were just added at
    // the foot, and nothing else changed; 0 for any other change.
    void AfterStructureChange(int firstAddedRow = 0);
    void FireChanges(const std::vector<Key>& cells);
    void ViewCell(int col, int row);
    void ViewLayout();

    int maxCols_;
    int maxRows_;
    std::vector<Row> rows_;        // index 0: headings
    std::vector<Column> columns_;  // index 0: the row-heading column
    GridCellStyle gridStyle_;

    bool autoCalc_ = true;
    bool keepsRefusedTexts_ = false;
    // What switching automatic recalculation on must recompute: the cells
    // written while it was off, or everything.
    std::vector<Key> writtenWhileOff_;
    bool wholeRecalcOwed_ = false;
    bool dependentsDirty_ = true;
    std::unordered_map<Key, std::vector<Key>> dependents_;  // input -> formula cells
    std::vector<Key> formulaCells_;
    // A mark per cell position for one pass of recalculation (in the set, and
    // how many cells of the set it still waits for). A pass takes a stamp of
    // its own, so nothing is cleared between passes; the marks are borrowed
    // for a pass and handed back, so a pass begun inside another gets its own.
    struct CellMarks {
        std::vector<std::uint32_t> stamp;
        std::vector<int> waiting;
        std::uint32_t current = 0;
    };
    class PassMarks;
    CellMarks marks_;

    int activeCol_ = 1;
    int activeRow_ = 1;
    int topRow_ = 1;
    bool redraw_ = true;
    GridMode mode_ = GridMode::Normal;

    std::unordered_map<int, std::string> lookupHints_;  // by column
    std::unordered_map<int, std::string> columnTips_;   // by column

    GridEvents events_;
    Observer* observer_ = nullptr;
    // The cells being told now, from the next one on (a handler's own writes
    // tell theirs inside, and the outer round goes on after).
    struct Telling {
        const std::vector<Key>* cells;
        size_t next;
    };
    const Telling* telling_ = nullptr;
};

}  // namespace veltrano
