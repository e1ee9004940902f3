// A formula held by a grid cell or a whole grid column: A1 references
// ("C10"), own-row references ("H#", the row of the cell being computed),
// ranges inside SUM ("SUM(E1:E10)", "SUM(A#:C#)"), ROUND(x, n), + - * /,
// parentheses, unary minus and decimal numbers. Function names ignore case;
// a leading "=" and "$" markers are accepted and ignored, and the typeset
// minus sign (U+2212) reads as "-".
// A formula nested deeper than kMaxGridFormulaDepth (brackets, signs, calls,
// or operators in a chain, each a level) is a syntax error: parsing and
// evaluation recurse once per level, and no text may overflow the stack.
// ROUND's places written as a constant must lie within -15..15 (a syntax
// error otherwise); places read from cells are held to that range.
// Evaluation never fails: a reference outside the grid, an empty cell or a
// text reads 0, and a division by zero gives 0 (the screens' rows with an
// empty "Per" must show 0, not stop the screen).
// Read next: GridModel.h, which keeps the formulas and recalculates them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

// A cell the formula reads; `ownRow` marks an "X#" reference whose row is the
// computed cell's own row.
inline constexpr int kMaxGridFormulaDepth = 200;

struct GridRef {
    int col = 0;
    int row = 0;
    bool ownRow = false;

    int RowFor(int formulaRow) const { return ownRow ? formulaRow : row; }
};

// A rectangle the formula reads: a single reference is a range of one cell.
struct GridRange {
    GridRef first;
    GridRef last;
};

// The rows and columns a grid has: a formula reads no cell outside them.
struct GridExtent {
    int rows = 0;
    int cols = 0;
};

class GridFormula {
public:
    struct Node;

    // Parses `text`. On a syntax error returns null and, when `error` is
    // given, a short reason with the position.
    static std::shared_ptr<const GridFormula> Parse(std::string_view text, std::string* error = nullptr);

    // `valueAt(col, row)` gives the number a referenced cell holds; it is
    // asked only for cells inside `extent`.
    double Evaluate(int formulaRow, const GridExtent& extent,
                    const std::function<double(int col, int row)>& valueAt) const;

    // Every cell or range the formula reads, for dependency tracking.
    const std::vector<GridRange>& Reads() const { return reads_; }
    const std::string& Text() const { return text_; }

    ~GridFormula();
    GridFormula(const GridFormula&) = delete;
    GridFormula& operator=(const GridFormula&) = delete;

private:
    GridFormula() = default;
    std::string text_;
    std::unique_ptr<Node> root_;
    std::vector<GridRange> reads_;
};

// Column letters: 1 -> "A", 27 -> "AA"; 0 for a text that is not letters.
std::string GridColumnName(int col);
int GridColumnNumber(std::string_view letters);

// The money rounding of the grid: half away from zero, decided on the value's
// 15-significant-digit decimal form, so 1.005 rounds to 1.01 although the
// double just below 1.005 is what is stored. Negative `decimals` round to tens,
// hundreds and so on.
double GridRound(double value, int decimals);

// The leading decimal number of a text, as formulas and stored or picked
// values are read: blanks skipped, optional sign, digits, point, digits,
// exponent; "" and a text without a leading number give 0. Not for what a
// clerk types: that is read whole through PlainNumber (common/Numbers.h).
double GridLeadingNumber(std::string_view text);

// `value` with exactly `decimals` places ("." always), rounded by GridRound;
// never "-0.00".
std::string GridFormatFixed(double value, int decimals);
// The number GridFormatFixed(value, decimals) writes, as PlainNumber reads
// that text back, without writing it: a rule reading a total the grid shows
// pays for no text.
double GridFixedValue(double value, int decimals);

// A plain text for a number without a fixed format: rounded to 10 decimals
// and at most 15 significant digits, trailing zeros dropped ("12.5", "1235",
// "0.44" for 1235 - 1234.56).
std::string GridFormatGeneral(double value);

}  // namespace veltrano
