#include "platform/grid/GridModel.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "platform/grid/GridFormula.h"

namespace veltrano {

struct GridModel::Cell {
    std::string text;
    double number = 0;       // the text's value when wholly a number, or the formula result
    bool computed = false;   // number came from the formula; text is empty
    bool textIsNumber = false;  // text is wholly a number (PlainNumber), so number is what it says
    bool cycle = false;
    // The text was typed and refused, and kept for the screen to refuse in
    // words; any later write of the cell clears it.
    bool refusedTyping = false;
    // Typed over in a grid of computed figures: the text the screen wrote,
    // kept while the cell shows another (GridModel::TypedOver).
    std::optional<std::string> booksText;
    std::shared_ptr<const GridFormula> formula;
    std::unique_ptr<GridCellStyle> style;
};

struct GridModel::Row {
    std::vector<Cell> cells;  // index 0: the row heading
    GridCellStyle style;
    bool hidden = false;
};

struct GridModel::Column {
    GridCellStyle style;
    std::shared_ptr<const GridFormula> formula;
    double width = 8.43;
    bool hidden = false;
};

namespace {

bool IsNumberKind(GridCellType t) { return t == GridCellType::Number || t == GridCellType::Integer; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsAsciiSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsAsciiSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The whole text is one plain decimal number ("12", "-3.50", ".5"), read by
// the one reading of typed numbers.
bool IsPlainNumber(std::string_view s, double& value) {
    const std::optional<double> number = PlainNumber(s);
    if (!number) return false;
    value = *number;
    return true;
}

size_t CharCount(std::string_view s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// "dd/MM/yyyy" (day and month may have one digit) to yyyymmdd; 0 if invalid.
int DateNumber(std::string_view s) {
    s = Trim(s);
    int parts[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int part = 0;
    for (char c : s) {
        if (c == '/') {
            if (++part > 2) return 0;
        } else if (IsAsciiDigit(c) && lengths[part] < 4) {
            parts[part] = parts[part] * 10 + (c - '0');
            ++lengths[part];
        } else {
            return 0;
        }
    }
    if (part != 2 || lengths[0] < 1 || lengths[0] > 2 || lengths[1] < 1 || lengths[1] > 2 || lengths[2] != 4) {
        return 0;
    }
    int d = parts[0];
    int m = parts[1];
    int y = parts[2];
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || m < 1 || m > 12 || d < 1) return 0;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    int days = kDays[m - 1] + ((m == 2 && leap) ? 1 : 0);
    if (d > days) return 0;
    return y * 10000 + m * 100 + d;
}

std::string DateText(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", n % 100, (n / 100) % 100, n / 10000);
    return buf;
}

}  // namespace

// ---- size -----------------------------------------------------------------

GridModel::GridModel(int maxCols, int maxRows) : maxCols_(0), maxRows_(0) {
    columns_.resize(1);
    rows_.resize(1);
    rows_[0].cells.resize(1);
    SetMaxCols(maxCols);
    SetMaxRows(maxRows);
}

// A view still attached would detach itself from freed memory on its way
// down (its owner destroyed the model first); debug builds stop here instead.
GridModel::~GridModel() { assert(observer_ == nullptr && "the view must go before its grid model"); }

void GridModel::SetMaxCols(int cols) {
    cols = std::max(cols, 0);
    if (cols == maxCols_) return;
    maxCols_ = cols;
    columns_.resize(static_cast<size_t>(cols) + 1);
    for (Row& r : rows_) r.cells.resize(static_cast<size_t>(cols) + 1);
    AfterStructureChange();
}

void GridModel::SetMaxRows(int rows) {
    rows = std::max(rows, 0);
    if (rows == maxRows_) return;
    size_t old = rows_.size();
    rows_.resize(static_cast<size_t>(rows) + 1);
    for (size_t i = old; i < rows_.size(); ++i) rows_[i].cells.resize(static_cast<size_t>(maxCols_) + 1);
    const int before = maxRows_;
    maxRows_ = rows;
    AfterStructureChange(rows > before ? before + 1 : 0);
}

bool GridModel::Inside(int col, int row) const {
    return col >= 0 && col <= maxCols_ && row >= 0 && row <= maxRows_;
}

GridModel::Cell* GridModel::CellAt(int col, int row) {
    return Inside(col, row) ? &rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)] : nullptr;
}

const GridModel::Cell* GridModel::CellAt(int col, int row) const {
    return Inside(col, row) ? &rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)] : nullptr;
}

// ---- contents -------------------------------------------------------------

std::optional<int> GridModel::FixedPlaces(const Cell& cell, const GridCellKind& kind) const {
    if (!IsNumberKind(kind.type) || !(cell.computed || cell.textIsNumber)) return std::nullopt;
    return kind.type == GridCellType::Number ? kind.decimals : 0;
}

std::string GridModel::Text(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    if (!cell) return {};
    if (row == 0 || col == 0) return cell->text;
    const GridCellKind& kind = KindOf(col, row);
    if (const std::optional<int> places = FixedPlaces(*cell, kind)) return GridFormatFixed(cell->number, *places);
    if (cell->computed) return GridFormatGeneral(cell->number);
    return cell->text;
}

std::optional<double> GridModel::ShownNumber(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    if (!cell) return std::nullopt;
    if (row == 0 || col == 0) return PlainNumber(cell->text);
    const GridCellKind& kind = KindOf(col, row);
    if (const std::optional<int> places = FixedPlaces(*cell, kind)) return GridFixedValue(cell->number, *places);
    // A general text may be written with an exponent, which is no plain number.
    if (cell->computed) return PlainNumber(GridFormatGeneral(cell->number));
    return PlainNumber(cell->text);
}

double GridModel::Value(int col, int row) const {
    if (col < 1 || row < 1) return 0;
    const Cell* cell = CellAt(col, row);
    return cell ? cell->number : 0;
}

void GridModel::StoreText(Cell& cell, std::string_view text) {
    cell.text = std::string(text);
    double value = 0;
    cell.textIsNumber = IsPlainNumber(text, value);
    cell.number = cell.textIsNumber ? value : 0;
    cell.computed = false;
    cell.refusedTyping = false;
}

void GridModel::SetText(int col, int row, std::string_view text, Notify notify) {
    Cell* cell = CellAt(col, row);
    if (!cell) return;
    // A plain cell given the text it holds, and the number that text reads
    // as (SetValue keeps a value exactly beside a shorter text), changes
    // nothing its readers read, whether the grid computes now or later: what
    // was written while it was held is still owed, and this adds nothing to
    // it. A screen clears its charges after every save, most of them holding
    // nothing already, and each write went through every charge reading it.
    if (row > 0 && col > 0 && !wholeRecalcOwed_ && !dependentsDirty_ && !cell->computed && !cell->refusedTyping &&
        !cell->booksText && cell->text == text && !FormulaAt(col, row)) {
        double value = 0;
        const bool isNumber = IsPlainNumber(text, value);
        if (cell->textIsNumber == isNumber && cell->number == (isNumber ? value : 0)) {
            if (notify == Notify::Yes) FireChanges({MakeKey(col, row)});
            return;
        }
    }
    StoreText(*cell, text);
    cell->booksText.reset();
    if (row == 0 || col == 0) {
        ViewLayout();
        return;
    }
    AfterWrite({MakeKey(col, row)}, notify);
}

void GridModel::SetValue(int col, int row, double value, Notify notify) {
    Cell* cell = CellAt(col, row);
    if (!cell || col < 1 || row < 1) return;
    const double number = std::isfinite(value) ? value : 0;  // exact, not the 15-digit text
    std::string text = GridFormatGeneral(value);
    // A plain cell given the value it holds changes nothing its readers
    // read, once the grid is computed up to date: nothing is computed
    // again. A screen writes its totals after every line typed, most often
    // unchanged, and each write went through every charge that reads them.
    if (autoCalc_ && !wholeRecalcOwed_ && !dependentsDirty_ && !cell->computed && cell->number == number &&
        cell->text == text && !FormulaAt(col, row)) {
        if (notify == Notify::Yes) FireChanges({MakeKey(col, row)});
        return;
    }
    StoreText(*cell, text);
    cell->booksText.reset();
    cell->number = number;
    AfterWrite({MakeKey(col, row)}, notify);
}

bool GridModel::Accepts(int col, int row, std::string_view text, std::string* normalized) const {
    if (col < 1 || row < 1 || !Inside(col, row)) return false;
    if (mode_ == GridMode::ReadOnlyRowSelect || IsLocked(col, row)) return false;  // locked by default in ComputedFigures
    const GridCellKind& kind = KindOf(col, row);
    std::string out(text);
    switch (kind.type) {
        case GridCellType::Button:
        case GridCellType::StaticText:
            return false;
        case GridCellType::Text:
            if (kind.maxLength > 0 && CharCount(text) > static_cast<size_t>(kind.maxLength)) return false;
            if (!kind.multiLine && text.find_first_of("\r\n") != std::string_view::npos) return false;
            break;
        case GridCellType::Number:
        case GridCellType::Integer: {
            if (Trim(text).empty()) {
                out.clear();
                break;
            }
            double v = 0;
            if (!IsPlainNumber(text, v)) return false;
            // A whole-number cell takes no fraction (2.5 pieces is no count);
            // more decimals than a cell of decimals keeps are rounded as the
            // cell shows them, so what is stored is what the clerk sees.
            const bool whole = kind.type == GridCellType::Integer || kind.decimals <= 0;
            if (whole && v != std::trunc(v)) return false;
            if (!whole) v = GridRound(v, kind.decimals);
            if (v < kind.min || v > kind.max) return false;
            out = GridFormatGeneral(v);
            break;
        }
        case GridCellType::Date: {
            if (Trim(text).empty()) {
                out.clear();
                break;
            }
            int d = DateNumber(text);
            if (d == 0) return false;
            if (!kind.minDate.empty() && d < DateNumber(kind.minDate)) return false;
            if (!kind.maxDate.empty() && d > DateNumber(kind.maxDate)) return false;
            out = DateText(d);
            break;
        }
        case GridCellType::CheckBox: {
            std::string_view t = Trim(text);
            if (t == "1" || CompareNoCase(t, "true") == 0) {
                out = "1";
            } else if (t.empty() || t == "0" || CompareNoCase(t, "false") == 0) {
                out = "0";
            } else {
                return false;
            }
            break;
        }
        case GridCellType::ComboBox:
            if (!text.empty() && !kind.items.empty() &&
                std::find(kind.items.begin(), kind.items.end(), text) == kind.items.end()) {
                return false;
            }
            break;
    }
    if (normalized) *normalized = std::move(out);
    return true;
}

bool GridModel::TypeText(int col, int row, std::string_view text) {
    if (mode_ != GridMode::ComputedFigures) return TypeOver(col, row, text);
    // The figure the screen gave the cell, kept across the writes the typing
    // makes (each write of the screen's own ends it), so the cell's readers
    // can tell what was typed from what the books hold.
    const Cell* before = CellAt(col, row);
    if (!before) return false;
    const GridCellType type = KindOf(col, row).type;
    const bool figure = type == GridCellType::Text || IsNumberKind(type) || type == GridCellType::Date;
    std::optional<std::string> books = before->booksText ? before->booksText : std::optional<std::string>(Text(col, row));
    const bool typed = TypeOver(col, row, text);
    if (Cell* cell = CellAt(col, row); cell && figure && !IsFormulaCell(col, row)) {
        if (Text(col, row) != *books) {
            cell->booksText = std::move(books);
        } else {
            cell->booksText.reset();
        }
        ViewCell(col, row);
    }
    return typed;
}

std::optional<std::string> GridModel::TypedOver(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    return cell && col >= 1 && row >= 1 ? cell->booksText : std::nullopt;
}

bool GridModel::TypeOver(int col, int row, std::string_view text) {
    std::string normalized;
    if (Accepts(col, row, text, &normalized)) {
        SetText(col, row, normalized, Notify::Yes);
        return true;
    }
    // A number cell typed over with a text that is no number ("5x00") keeps
    // neither the text nor the number it held before: left empty, it is the
    // screen's "nothing given", which the save refuses with the screen's own
    // message where a number is required, rather than a rate or a quantity
    // the clerk meant to replace going through unseen. A cell that keeps
    // refused texts holds what was typed instead, so the save can say what
    // is wrong with it. (The empty text is taken exactly where the cell may
    // be typed into at all.)
    std::string empty;
    const GridCellKind& kind = KindOf(col, row);
    if (!IsNumberKind(kind.type) || !Accepts(col, row, "", &empty)) return false;
    if (kind.keepsRefusedText || keepsRefusedTexts_) {
        SetText(col, row, text, Notify::Yes);
        // The change handlers may have moved or rewritten the cell.
        if (Cell* cell = CellAt(col, row); cell && cell->text == text) cell->refusedTyping = true;
    } else if (!PlainNumber(text)) {
        SetText(col, row, empty, Notify::Yes);
    }
    return false;
}

std::string GridModel::RefusedTypingReason(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    if (!cell || !cell->refusedTyping || IsFormulaCell(col, row)) return {};
    const GridCellKind& kind = KindOf(col, row);
    if (!IsNumberKind(kind.type)) return {};
    const std::string& text = cell->text;
    std::string reason = TypedNumberRefusal(text, kind.min, kind.max);
    if (reason.empty() && kind.type == GridCellType::Integer) reason = "\"" + text + "\" is not a whole number";
    return reason;
}

std::optional<GridModel::RefusedNumber> GridModel::FirstRefusedNumber(int firstRow, int lastRow) const {
    for (int r = std::max(firstRow, 1); r <= std::min(lastRow, maxRows_); ++r) {
        for (int c = 1; c <= maxCols_; ++c) {
            std::string reason = RefusedTypingReason(c, r);
            if (!reason.empty()) return RefusedNumber{c, r, std::move(reason)};
        }
    }
    return std::nullopt;
}

// ---- formulas -------------------------------------------------------------

// A cell whose formula went away keeps the last result as its own value.
void GridModel::KeepLastResult(Cell& cell) {
    if (!cell.computed) return;
    cell.text = GridFormatGeneral(cell.number);
    double value = 0;
    cell.textIsNumber = IsPlainNumber(cell.text, value);
    cell.computed = false;
    cell.cycle = false;
}

const GridFormula* GridModel::FormulaAt(int col, int row) const {
    if (col < 1 || row < 1) return nullptr;
    const Cell* cell = CellAt(col, row);
    if (!cell) return nullptr;
    if (cell->formula) return cell->formula.get();
    return columns_[static_cast<size_t>(col)].formula.get();
}

bool GridModel::SetFormula(int col, int row, std::string_view text) {
    if (col < 1 || row < 1) return false;
    Cell* cell = CellAt(col, row);
    if (!cell) return false;
    std::shared_ptr<const GridFormula> formula;
    if (!Trim(text).empty()) {
        formula = GridFormula::Parse(text);
        if (!formula) return false;
    }
    cell->formula = std::move(formula);
    if (!FormulaAt(col, row)) KeepLastResult(*cell);
    dependentsDirty_ = true;
    if (!autoCalc_) wholeRecalcOwed_ = true;
    if (autoCalc_ && FormulaAt(col, row)) {
        FireChanges(RecalcFrom({MakeKey(col, row)}, true));
    }
    return true;
}

bool GridModel::SetColumnFormula(int col, std::string_view text) {
    if (col < 1 || col > maxCols_) return false;
    std::shared_ptr<const GridFormula> formula;
    if (!Trim(text).empty()) {
        formula = GridFormula::Parse(text);
        if (!formula) return false;
    }
    columns_[static_cast<size_t>(col)].formula = std::move(formula);
    for (int r = 1; r <= maxRows_; ++r) {
        if (!FormulaAt(col, r)) KeepLastResult(rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(col)]);
    }
    dependentsDirty_ = true;
    if (!autoCalc_) wholeRecalcOwed_ = true;
    if (autoCalc_) {
        std::vector<Key> seeds;
        for (int r = 1; r <= maxRows_; ++r) {
            if (FormulaAt(col, r)) seeds.push_back(MakeKey(col, r));
        }
        FireChanges(RecalcFrom(seeds, true));
    }
    return true;
}

std::string GridModel::Formula(int col, int row) const {
    const GridFormula* f = FormulaAt(col, row);
    return f ? f->Text() : std::string();
}

bool GridModel::IsFormulaCell(int col, int row) const { return FormulaAt(col, row) != nullptr; }

bool GridModel::InCycle(int col, int row) const {
    const Cell* cell = CellAt(col, row);
    return cell && cell->cycle;
}

void GridModel::SetAutoCalc(bool on) {
    if (autoCalc_ == on) return;
    autoCalc_ = on;
    if (!on) return;
    // A screen that writes a block of cells with recalculation off (the
    // valuation rates of every line after each change of a total) had the
    // whole grid computed again each time; only what reads those cells can
    // have changed.
    if (wholeRecalcOwed_) {
        Recalc();
        return;
    }
    std::vector<Key> written;
    written.swap(writtenWhileOff_);
    FireChanges(RecalcFrom(written, false));
}

void GridModel::Recalc() {
    // Computed up to date already: every write since the grid was last
    // computed whole went through what reads it. A screen asks for this
    // after each line typed, and each time every line came out the same.
    if (autoCalc_ && !wholeRecalcOwed_ && !dependentsDirty_ && writtenWhileOff_.empty()) return;
    wholeRecalcOwed_ = false;
    writtenWhileOff_.clear();
    BuildDependents();
    FireChanges(Evaluate(formulaCells_));
}

void GridModel::AddReadsOf(const GridFormula& f, int col, int row, int fromRow) {
    const Key self = MakeKey(col, row);
    for (const GridRange& range : f.Reads()) {
        int r1 = range.first.RowFor(row);
        int r2 = range.last.RowFor(row);
        int c1 = range.first.col;
        int c2 = range.last.col;
        if (r1 > r2) std::swap(r1, r2);
        if (c1 > c2) std::swap(c1, c2);
        r1 = std::max(r1, fromRow);
        r2 = std::min(r2, maxRows_);
        c2 = std::min(c2, maxCols_);
        for (int rr = r1; rr <= r2; ++rr) {
            for (int cc = c1; cc <= c2; ++cc) dependents_[MakeKey(cc, rr)].push_back(self);
        }
    }
}

void GridModel::BuildDependents() {
    if (!dependentsDirty_) return;
    dependents_.clear();
    formulaCells_.clear();
    for (int r = 1; r <= maxRows_; ++r) {
        for (int c = 1; c <= maxCols_; ++c) {
            const GridFormula* f = FormulaAt(c, r);
            if (!f) continue;
            formulaCells_.push_back(MakeKey(c, r));
            AddReadsOf(*f, c, r, 1);
        }
    }
    dependentsDirty_ = false;
}

// The same lists BuildDependents makes, in the same order, without going
// over the rows above `firstAddedRow` again: the formulas there gain only
// the new rows their ranges reach (a range was cut at the old foot), and
// the new rows' formulas come after every older one.
void GridModel::AddDependentsOfRows(int firstAddedRow) {
    const size_t older = formulaCells_.size();
    for (size_t i = 0; i < older; ++i) {
        const Key k = formulaCells_[i];
        AddReadsOf(*FormulaAt(KeyCol(k), KeyRow(k)), KeyCol(k), KeyRow(k), firstAddedRow);
    }
    for (int r = firstAddedRow; r <= maxRows_; ++r) {
        for (int c = 1; c <= maxCols_; ++c) {
            const GridFormula* f = FormulaAt(c, r);
            if (!f) continue;
            formulaCells_.push_back(MakeKey(c, r));
            AddReadsOf(*f, c, r, 1);
        }
    }
}

// The marks of one pass over a grid of `cells` positions, indexed by
// position: a cell is in the set while its stamp is the pass's.
class GridModel::PassMarks {
public:
    PassMarks(CellMarks& owner, std::size_t cells) : owner_(owner), marks_(std::move(owner)) {
        owner_ = {};
        if (marks_.stamp.size() < cells) {
            marks_.stamp.resize(cells, 0);
            marks_.waiting.resize(cells, 0);
        }
        if (++marks_.current == 0) {  // the stamps went round: start afresh
            std::fill(marks_.stamp.begin(), marks_.stamp.end(), 0);
            marks_.current = 1;
        }
    }
    ~PassMarks() { owner_ = std::move(marks_); }
    PassMarks(const PassMarks&) = delete;
    PassMarks& operator=(const PassMarks&) = delete;

    bool Has(std::size_t at) const { return at < marks_.stamp.size() && marks_.stamp[at] == marks_.current; }
    // False when already in the set.
    bool Add(std::size_t at) {
        if (at >= marks_.stamp.size()) {
            marks_.stamp.resize(at + 1, 0);
            marks_.waiting.resize(at + 1, 0);
        }
        if (marks_.stamp[at] == marks_.current) return false;
        marks_.stamp[at] = marks_.current;
        marks_.waiting[at] = 0;
        return true;
    }
    void Remove(std::size_t at) { marks_.stamp[at] = 0; }
    int& Waiting(std::size_t at) { return marks_.waiting[at]; }

private:
    CellMarks& owner_;
    CellMarks marks_;
};

std::vector<GridModel::Key> GridModel::RecalcFrom(const std::vector<Key>& seeds, bool includeSeeds) {
    BuildDependents();
    // A grid no formula reads (a list of bills, a register) has nothing to
    // follow from a written cell: a long list filled cell by cell paid for
    // marking the grid's cells at every write.
    if (!includeSeeds && dependents_.empty()) return {};
    std::vector<Key> affected;
    {
        PassMarks marks(marks_, Positions());
        std::vector<Key> stack;
        for (Key k : seeds) {
            // A plain cell among the seeds is not computed, only followed.
            if (!includeSeeds || !FormulaAt(KeyCol(k), KeyRow(k)))
                stack.push_back(k);
            else if (marks.Add(Position(k)))
                affected.push_back(k), stack.push_back(k);
        }
        while (!stack.empty()) {
            Key k = stack.back();
            stack.pop_back();
            auto it = dependents_.find(k);
            if (it == dependents_.end()) continue;
            for (Key d : it->second) {
                if (marks.Add(Position(d))) affected.push_back(d), stack.push_back(d);
            }
        }
    }
    if (affected.empty()) return {};
    return Evaluate(affected);
}

// Kahn's order over the given formula cells: a cell is computed once every
// cell of the set it reads is done. When no cell is ready the rest holds a
// cycle: the cells on it (found as strongly connected parts) get 0 and the
// cycle mark instead of looping, and the cells behind them go on from those 0s.
std::vector<GridModel::Key> GridModel::Evaluate(const std::vector<Key>& cells) {
    PassMarks pending(marks_, Positions());
    std::size_t left = 0;
    for (Key k : cells) left += pending.Add(Position(k)) ? 1 : 0;
    for (Key k : cells) {
        auto it = dependents_.find(k);
        if (it == dependents_.end()) continue;
        for (Key d : it->second) {
            if (pending.Has(Position(d))) ++pending.Waiting(Position(d));
        }
    }
    std::vector<Key> ready;
    for (Key k : cells) {
        if (pending.Waiting(Position(k)) == 0) ready.push_back(k);
    }
    // Grid order among the ready cells keeps the change events predictable.
    auto byPosition = [](Key a, Key b) { return a > b; };  // popped from the back: lowest first
    std::sort(ready.begin(), ready.end(), byPosition);

    std::vector<Key> changed;
    auto valueAt = [this](int c, int r) { return Value(c, r); };
    const GridExtent extent{maxRows_, maxCols_};
    auto store = [&](Key k, double result, bool cycle) {
        int col = KeyCol(k);
        int row = KeyRow(k);
        Cell& cell = rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(col)];
        double before = cell.number;
        bool wasComputed = cell.computed;
        cell.text.clear();
        cell.number = result;
        cell.computed = true;
        cell.cycle = cycle;
        if (result != before || !wasComputed) ViewCell(col, row);
        if (result != before) changed.push_back(k);
    };
    auto done = [&](Key k) {
        pending.Remove(Position(k));
        --left;
    };
    // Readies the dependents `k`, done, was holding back.
    auto release = [&](Key k) {
        auto it = dependents_.find(k);
        if (it == dependents_.end()) return;
        size_t firstNew = ready.size();
        for (Key d : it->second) {
            if (pending.Has(Position(d)) && --pending.Waiting(Position(d)) == 0) ready.push_back(d);
        }
        std::sort(ready.begin() + static_cast<std::ptrdiff_t>(firstNew), ready.end(), byPosition);
    };

    while (true) {
        while (!ready.empty()) {
            Key k = ready.back();
            ready.pop_back();
            store(k, FormulaAt(KeyCol(k), KeyRow(k))->Evaluate(KeyRow(k), extent, valueAt), false);
            done(k);
            release(k);
        }
        if (left == 0) break;
        std::unordered_map<Key, int> stalled;
        for (Key k : cells) {
            if (pending.Has(Position(k))) stalled.emplace(k, pending.Waiting(Position(k)));
        }
        std::vector<Key> onCycle = CycleMembers(stalled);
        if (onCycle.empty()) {  // cannot happen when Kahn stalls; never loop on it
            for (const auto& entry : stalled) onCycle.push_back(entry.first);
        }
        std::sort(onCycle.begin(), onCycle.end());
        for (Key k : onCycle) {
            store(k, 0, true);
            done(k);  // before any release, so no member is readied
        }
        for (Key k : onCycle) release(k);
    }
    return changed;
}

// Tarjan's strongly connected parts over the pending cells, iteratively (a
// long chain must not exhaust the stack). A part of two or more cells, or a
// cell that reads itself, is a cycle.
std::vector<GridModel::Key> GridModel::CycleMembers(const std::unordered_map<Key, int>& pending) const {
    struct Mark {
        int index = -1;
        int low = 0;
        bool onStack = false;
    };
    std::unordered_map<Key, Mark> marks;
    std::vector<Key> stack;
    std::vector<Key> members;
    int counter = 0;
    static const std::vector<Key> kNone;
    auto edges = [&](Key k) -> const std::vector<Key>& {
        auto it = dependents_.find(k);
        return it == dependents_.end() ? kNone : it->second;
    };
    struct Frame {
        Key node;
        size_t next;
    };
    for (const auto& [start, unused] : pending) {
        (void)unused;
        if (marks[start].index >= 0) continue;
        std::vector<Frame> calls{{start, 0}};
        marks[start] = Mark{counter, counter, true};
        ++counter;
        stack.push_back(start);
        while (!calls.empty()) {
            Frame& f = calls.back();
            const std::vector<Key>& out = edges(f.node);
            if (f.next < out.size()) {
                Key w = out[f.next++];
                if (!pending.count(w)) continue;
                Mark& mw = marks[w];
                if (mw.index < 0) {
                    mw = Mark{counter, counter, true};
                    ++counter;
                    stack.push_back(w);
                    calls.push_back({w, 0});
                } else if (mw.onStack) {
                    Mark& mv = marks[f.node];
                    mv.low = std::min(mv.low, mw.index);
                }
                continue;
            }
            Key v = f.node;
            calls.pop_back();
            Mark& mv = marks[v];
            if (!calls.empty()) {
                Mark& parent = marks[calls.back().node];
                parent.low = std::min(parent.low, mv.low);
            }
            if (mv.low != mv.index) continue;
            std::vector<Key> part;
            Key w;
            do {
                w = stack.back();
                stack.pop_back();
                marks[w].onStack = false;
                part.push_back(w);
            } while (w != v);
            const std::vector<Key>& self = edges(v);
            bool readsItself = std::find(self.begin(), self.end(), v) != self.end();
            if (part.size() > 1 || readsItself) members.insert(members.end(), part.begin(), part.end());
        }
    }
    return members;
}

void GridModel::AfterWrite(const std::vector<Key>& written, Notify notify) {
    for (Key k : written) {
        ViewCell(KeyCol(k), KeyRow(k));
        // A formula cell written over holds what was written until the grid
        // is next computed whole.
        if (FormulaAt(KeyCol(k), KeyRow(k))) wholeRecalcOwed_ = true;
    }
    std::vector<Key> recomputed;
    if (autoCalc_) {
        recomputed = RecalcFrom(written, false);
    } else if (!wholeRecalcOwed_) {
        constexpr size_t kMostHeldBack = 4096;  // past this, the whole grid is as quick
        writtenWhileOff_.insert(writtenWhileOff_.end(), written.begin(), written.end());
        if (writtenWhileOff_.size() > kMostHeldBack) {
            wholeRecalcOwed_ = true;
            writtenWhileOff_.clear();
        }
    }
    if (notify == Notify::Yes) FireChanges(written);
    FireChanges(recomputed);
}

void GridModel::AfterStructureChange(int firstAddedRow) {
    // Rows added at the foot of a grid computed up to date change only
    // their own formulas and what reads their cells: a screen adds its lines
    // one at a time, and each addition computed every line again.
    const bool onlyAdded = firstAddedRow > 0 && autoCalc_ && !wholeRecalcOwed_ && !dependentsDirty_;
    if (onlyAdded)
        AddDependentsOfRows(firstAddedRow);
    else
        dependentsDirty_ = true;
    if (!autoCalc_) wholeRecalcOwed_ = true;
    activeCol_ = std::clamp(activeCol_, std::min(1, maxCols_), maxCols_);
    activeRow_ = std::clamp(activeRow_, std::min(1, maxRows_), maxRows_);
    topRow_ = std::clamp(topRow_, std::min(1, maxRows_), std::max(maxRows_, 1));
    ViewLayout();
    if (!autoCalc_) return;
    if (!onlyAdded) {
        Recalc();
        return;
    }
    std::vector<Key> added;
    for (int r = firstAddedRow; r <= maxRows_; ++r)
        for (int c = 1; c <= maxCols_; ++c) added.push_back(MakeKey(c, r));
    FireChanges(RecalcFrom(added, true));
}

void GridModel::FireChanges(const std::vector<Key>& cells) {
    if (!events_.change) return;
    Telling round{&cells, 0};
    struct Restore {
        const Telling*& telling;
        const Telling* outer;
        ~Restore() { telling = outer; }
    } restore{telling_, telling_};
    telling_ = &round;
    for (size_t i = 0; i < cells.size(); ++i) {
        round.next = i + 1;
        // Copied: a handler may replace the handlers.
        auto handler = events_.change;
        handler(KeyCol(cells[i]), KeyRow(cells[i]));
    }
}

bool GridModel::StillToTell(int col, int row) const {
    if (!telling_) return false;
    const std::vector<Key>& cells = *telling_->cells;
    return std::find(cells.begin() + static_cast<std::ptrdiff_t>(telling_->next), cells.end(), MakeKey(col, row)) !=
           cells.end();
}

void GridModel::ViewCell(int col, int row) {
    if (observer_ && redraw_) observer_->CellChanged(col, row);
}

void GridModel::ViewLayout() {
    if (observer_ && redraw_) observer_->LayoutChanged();
}

// ---- styles ---------------------------------------------------------------

GridCellStyle* GridModel::StyleFor(int col, int row) {
    if (col == kGridAll && row == kGridAll) return &gridStyle_;
    if (col == kGridAll) {
        return row >= 0 && row <= maxRows_ ? &rows_[static_cast<size_t>(row)].style : nullptr;
    }
    if (row == kGridAll) {
        return col >= 0 && col <= maxCols_ ? &columns_[static_cast<size_t>(col)].style : nullptr;
    }
    Cell* cell = CellAt(col, row);
    if (!cell) return nullptr;
    if (!cell->style) cell->style = std::make_unique<GridCellStyle>();
    return cell->style.get();
}

template <typename Getter>
auto GridModel::Resolve(int col, int row, Getter get) const -> decltype(get(GridCellStyle{})) {
    if (const Cell* cell = CellAt(col, row); cell && cell->style) {
        if (auto v = get(*cell->style)) return v;
    }
    if (row >= 0 && row <= maxRows_) {
        if (auto v = get(rows_[static_cast<size_t>(row)].style)) return v;
    }
    if (col >= 0 && col <= maxCols_) {
        if (auto v = get(columns_[static_cast<size_t>(col)].style)) return v;
    }
    return get(gridStyle_);
}

void GridModel::SetCellKind(int col, int row, const GridCellKind& kind) {
    if (GridCellStyle* s = StyleFor(col, row)) {
        s->kind = kind;
        ViewLayout();
    }
}

void GridModel::SetComboList(int col, int row, std::string_view tabSeparatedItems) {
    GridCellStyle* s = StyleFor(col, row);
    if (!s) return;
    if (!s->kind || s->kind->type != GridCellType::ComboBox) {
        s->kind = GridCellKind::ComboBox(tabSeparatedItems);
    } else {
        s->kind->items = tabSeparatedItems.empty() ? std::vector<std::string>{} : GridSplitTabs(tabSeparatedItems);
    }
    ViewLayout();
}

void GridModel::SetLocked(int col, int row, bool locked) {
    if (GridCellStyle* s = StyleFor(col, row)) {
        s->locked = locked;
        ViewLayout();
    }
}

void GridModel::SetColors(int col, int row, std::optional<std::uint32_t> fore, std::optional<std::uint32_t> back) {
    if (GridCellStyle* s = StyleFor(col, row)) {
        s->foreColor = fore;
        s->backColor = back;
        ViewLayout();
    }
}

void GridModel::SetBold(int col, int row, bool bold) {
    if (GridCellStyle* s = StyleFor(col, row)) {
        s->bold = bold;
        ViewLayout();
    }
}

// The kind where it is kept: every cell's text and every number read from a
// cell asks for its kind, and a copy of it (texts, list) cost more than the
// rest of the read.
const GridCellKind& GridModel::KindOf(int col, int row) const {
    static const GridCellKind kPlain;
    const GridCellKind* kind =
        Resolve(col, row, [](const GridCellStyle& s) { return s.kind ? &*s.kind : nullptr; });
    return kind ? *kind : kPlain;
}

GridCellKind GridModel::KindAt(int col, int row) const { return KindOf(col, row); }

bool GridModel::IsLocked(int col, int row) const {
    return Resolve(col, row, [](const GridCellStyle& s) { return s.locked; })
        .value_or(mode_ == GridMode::ComputedFigures);
}

std::optional<std::uint32_t> GridModel::ForeColor(int col, int row) const {
    return Resolve(col, row, [](const GridCellStyle& s) { return s.foreColor; });
}

std::optional<std::uint32_t> GridModel::BackColor(int col, int row) const {
    return Resolve(col, row, [](const GridCellStyle& s) { return s.backColor; });
}

bool GridModel::IsBold(int col, int row) const {
    return Resolve(col, row, [](const GridCellStyle& s) { return s.bold; }).value_or(false);
}

void GridModel::SetColumnWidth(int col, double chars) {
    if (col < 0 || col > maxCols_) return;
    columns_[static_cast<size_t>(col)].width = std::max(chars, 0.0);
    ViewLayout();
}

double GridModel::ColumnWidth(int col) const {
    return col >= 0 && col <= maxCols_ ? columns_[static_cast<size_t>(col)].width : 0;
}

void GridModel::SetColumnHidden(int col, bool hidden) {
    if (col < 0 || col > maxCols_) return;
    columns_[static_cast<size_t>(col)].hidden = hidden;
    ViewLayout();
}

bool GridModel::IsColumnHidden(int col) const {
    return col >= 0 && col <= maxCols_ && columns_[static_cast<size_t>(col)].hidden;
}

void GridModel::SetRowHidden(int row, bool hidden) {
    if (row < 0 || row > maxRows_) return;
    rows_[static_cast<size_t>(row)].hidden = hidden;
    ViewLayout();
}

bool GridModel::IsRowHidden(int row) const {
    return row >= 0 && row <= maxRows_ && rows_[static_cast<size_t>(row)].hidden;
}

// ---- rows -----------------------------------------------------------------

void GridModel::InsertRows(int row, int count) {
    if (row < 1 || row > maxRows_ || count < 1) return;
    count = std::min(count, maxRows_ - row + 1);
    rows_.erase(rows_.end() - count, rows_.end());
    std::vector<Row> blank(static_cast<size_t>(count));
    for (Row& r : blank) r.cells.resize(static_cast<size_t>(maxCols_) + 1);
    rows_.insert(rows_.begin() + row, std::make_move_iterator(blank.begin()), std::make_move_iterator(blank.end()));
    AfterStructureChange();
}

void GridModel::DeleteRows(int row, int count) {
    if (row < 1 || row > maxRows_ || count < 1) return;
    count = std::min(count, maxRows_ - row + 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    for (int i = 0; i < count; ++i) {
        rows_.emplace_back();
        rows_.back().cells.resize(static_cast<size_t>(maxCols_) + 1);
    }
    AfterStructureChange();
}

void GridModel::Sort(int row1, int row2, const std::vector<GridSortKey>& keys) {
    assert(keys.size() <= 3);
    row1 = std::max(row1, 1);
    row2 = std::min(row2, maxRows_);
    if (row1 >= row2 || keys.empty()) return;
    size_t useKeys = std::min<size_t>(keys.size(), 3);
    std::vector<int> order;
    for (int r = row1; r <= row2; ++r) order.push_back(r);
    auto compare = [&](int a, int b) {
        for (size_t i = 0; i < useKeys; ++i) {
            const GridSortKey& key = keys[i];
            int c = 0;
            if (IsNumberKind(KindOf(key.col, a).type) && IsNumberKind(KindOf(key.col, b).type)) {
                double va = Value(key.col, a);
                double vb = Value(key.col, b);
                c = va < vb ? -1 : (va > vb ? 1 : 0);
            } else {
                c = CompareNoCase(Text(key.col, a), Text(key.col, b));
            }
            if (c != 0) return key.ascending ? c < 0 : c > 0;
        }
        return false;
    };
    std::stable_sort(order.begin(), order.end(), compare);
    std::vector<Row> sorted;
    sorted.reserve(order.size());
    for (int r : order) sorted.push_back(std::move(rows_[static_cast<size_t>(r)]));
    for (size_t i = 0; i < sorted.size(); ++i) rows_[static_cast<size_t>(row1) + i] = std::move(sorted[i]);
    AfterStructureChange();
}

// ---- blocks of text -------------------------------------------------------

void GridModel::LoadTabText(int col, int row, std::string_view text, Notify notify) {
    if (col < 1 || row < 1) return;
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    if (lines.empty()) return;
    bool wasAuto = autoCalc_;
    autoCalc_ = false;
    if (row + static_cast<int>(lines.size()) - 1 > maxRows_) SetMaxRows(row + static_cast<int>(lines.size()) - 1);
    std::vector<Key> written;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> cells = GridSplitTabs(lines[i]);
        for (size_t j = 0; j < cells.size(); ++j) {
            int c = col + static_cast<int>(j);
            int r = row + static_cast<int>(i);
            if (c > maxCols_) break;
            StoreText(rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(c)], cells[j]);
            written.push_back(MakeKey(c, r));
        }
    }
    autoCalc_ = wasAuto;
    if (!autoCalc_) wholeRecalcOwed_ = true;
    ViewLayout();
    if (notify == Notify::Yes) FireChanges(written);
    if (autoCalc_) Recalc();
}

std::string GridModel::TabText(int col1, int row1, int col2, int row2) const {
    std::string out;
    for (int r = row1; r <= row2; ++r) {
        if (r > row1) out += '\n';
        for (int c = col1; c <= col2; ++c) {
            if (c > col1) out += '\t';
            out += Text(c, r);
        }
    }
    return out;
}

// ---- active cell, view state, events --------------------------------------

bool GridModel::SetActiveCell(int col, int row) {
    if (col < 1 || row < 1 || col > maxCols_ || row > maxRows_) return false;
    if (col == activeCol_ && row == activeRow_) return true;
    if (events_.leaveCell && activeCol_ >= 1 && activeRow_ >= 1) {
        bool cancel = false;
        auto handler = events_.leaveCell;
        handler(activeCol_, activeRow_, col, row, cancel);
        if (cancel) return false;
    }
    activeCol_ = col;
    activeRow_ = row;
    if (observer_ && redraw_) observer_->ActiveCellChanged();
    return true;
}

void GridModel::StartAtFirstCell() {
    if (maxCols_ < 1 || maxRows_ < 1) return;
    int first = 0;
    for (int col = 1; col <= maxCols_ && first == 0; ++col) {
        if (!IsColumnHidden(col) && !IsLocked(col, 1)) first = col;
    }
    for (int col = 1; col <= maxCols_ && first == 0; ++col) {
        if (!IsColumnHidden(col)) first = col;
    }
    activeCol_ = first == 0 ? 1 : first;
    activeRow_ = 1;
    topRow_ = 1;
    if (observer_ && redraw_) {
        observer_->ActiveCellChanged();
        observer_->TopRowChanged();
    }
}

void GridModel::SetTopRow(int row) {
    topRow_ = std::clamp(row, 1, std::max(maxRows_, 1));
    if (observer_ && redraw_) observer_->TopRowChanged();
}

void GridModel::SetRedraw(bool on) {
    if (redraw_ == on) return;
    redraw_ = on;
    if (on) ViewLayout();
}

void GridModel::SetMode(GridMode mode) {
    mode_ = mode;
    ViewLayout();
}

void GridModel::KeyDown(int& keyCode, int shift) {
    if (events_.keyDown) {
        auto handler = events_.keyDown;
        handler(keyCode, shift);
    }
}

void GridModel::ClickButton(int col, int row) {
    if (KindOf(col, row).type != GridCellType::Button || !events_.buttonClicked) return;
    auto handler = events_.buttonClicked;
    handler(col, row);
}

void GridModel::SetLookupHint(int col, std::string hint) {
    if (hint.empty()) {
        lookupHints_.erase(col);
    } else {
        lookupHints_[col] = std::move(hint);
    }
}

const std::string& GridModel::LookupHint(int col) const {
    static const std::string none;
    auto it = lookupHints_.find(col);
    return it == lookupHints_.end() ? none : it->second;
}

void GridModel::SetColumnTip(int col, std::string tip) {
    if (tip.empty()) {
        columnTips_.erase(col);
    } else {
        columnTips_[col] = std::move(tip);
    }
}

const std::string& GridModel::ColumnTip(int col) const {
    static const std::string none;
    auto it = columnTips_.find(col);
    return it == columnTips_.end() ? none : it->second;
}

void GridModel::DoubleClick(int col, int row) {
    if (!events_.doubleClick) return;
    auto handler = events_.doubleClick;
    handler(col, row);
}

}  // namespace veltrano
