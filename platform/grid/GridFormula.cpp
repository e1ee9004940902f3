/*
 * Turns a formula's text into a tree and computes it for a given row. Parse replaces typeset minus
 * signs, then a recursive-descent parser builds the nodes and notes in the formula's read list the
 * cells and ranges it meets; GridModel follows that list to decide what to compute again. Evaluate
 * walks the tree and asks the caller's function for cell values, changing nothing in the formula,
 * so one parsed formula can serve a whole column. The functions at the end convert column letters
 * and round and write numbers.
 */
#include "platform/grid/GridFormula.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"

namespace veltrano {

// The kind decides which fields count: number for Number, range for Ref, args for the rest. Neg
// has one argument, the operators two, Round its value and then its places, and Sum as many as
// were written, even none.
struct GridFormula::Node {
    enum class Kind { Number, Ref, Neg, Add, Sub, Mul, Div, Round, Sum };
    Kind kind = Kind::Number;
    double number = 0;
    GridRange range;  // Ref: first == last unless inside SUM
    std::vector<std::unique_ptr<Node>> args;
    int height = 1;  // levels from this node down
};

namespace {

using Node = GridFormula::Node;
using NodePtr = std::unique_ptr<Node>;

// Places GridRound honours; a double carries no more digits than this.
constexpr int kMaxGridRoundPlaces = 15;

// Declared ahead because the parser itself evaluates constant ROUND places.
double Eval(const Node& n, int row, const GridExtent& extent, const std::function<double(int, int)>& valueAt);

// One method per level of precedence: Expr for + and -, Term for * and /, Unary for signs, Primary
// for operands. A null node means failure and is handed up at once, with the reason in error_. The
// text and the list of reads belong to the caller and must outlive the parser.
class Parser {
public:
    Parser(std::string_view text, std::vector<GridRange>& reads) : s_(text), reads_(reads) {}

    NodePtr ParseAll() {
        Skip();
        if (pos_ < s_.size() && s_[pos_] == '=') {
            ++pos_;
        }
        NodePtr n = Expr();
        Skip();
        // Text left after a whole expression, as in "1 2", is an error rather than ignored. A null
        // node already has its reason.
        if (n && pos_ != s_.size()) {
            return Fail("unexpected character");
        }
        return n;
    }

    const std::string& Error() const { return error_; }

private:
    // The first reason wins, being nearest the mistake. Returning null lets a caller fail in one
    // statement.
    NodePtr Fail(const char* why) {
        if (error_.empty()) {
            error_ = std::string(why) + " at position " + std::to_string(pos_ + 1);
        }
        return nullptr;
    }

    void Skip() {
        while (pos_ < s_.size() && IsAsciiSpace(s_[pos_])) {
            ++pos_;
        }
    }

    bool Accept(char c) {
        Skip();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Null arguments are left out, so a leaf has none. The result may be null when the new node is
    // too high.
    NodePtr Make(Node::Kind kind, NodePtr a = nullptr, NodePtr b = nullptr) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        if (a) n->args.push_back(std::move(a));
        if (b) n->args.push_back(std::move(b));
        return Checked(std::move(n));
    }

    // A node whose arguments are complete. A chain of operators ("1+1+1...")
    // grows the tree in a loop, so its height is checked here, not by depth_.
    NodePtr Checked(NodePtr n) {
        // "1+1+1" is Add(Add(1, 1), 1), with height 3. A chain of 200 operands just fits; one more
        // is refused.
        for (const auto& arg : n->args) n->height = std::max(n->height, arg->height + 1);
        if (n->height > kMaxGridFormulaDepth) return Fail("nested too deeply");
        return n;
    }

    // Looping instead of recursing makes operators group from the left: "10-3-2" is (10-3)-2,
    // which is 5. Term does the same, so "8/4/2" is 1.
    NodePtr Expr() {
        NodePtr left = Term();
        while (left) {
            if (Accept('+')) {
                NodePtr right = Term();
                if (!right) return nullptr;
                left = Make(Node::Kind::Add, std::move(left), std::move(right));
            } else if (Accept('-')) {
                NodePtr right = Term();
                if (!right) return nullptr;
                left = Make(Node::Kind::Sub, std::move(left), std::move(right));
            } else {
                break;
            }
        }
        return left;
    }

    NodePtr Term() {
        NodePtr left = Unary();
        while (left) {
            if (Accept('*')) {
                NodePtr right = Unary();
                if (!right) return nullptr;
                left = Make(Node::Kind::Mul, std::move(left), std::move(right));
            } else if (Accept('/')) {
                NodePtr right = Unary();
                if (!right) return nullptr;
                left = Make(Node::Kind::Div, std::move(left), std::move(right));
            } else {
                break;
            }
        }
        return left;
    }

    // Every cycle of the grammar passes through here, so counting the levels
    // here bounds the parser's own recursion whatever the text.
    NodePtr Unary() {
        if (depth_ >= kMaxGridFormulaDepth) return Fail("nested too deeply");
        // Counts only the levels now open: it is taken back on success and failure alike, so
        // operands side by side do not add up.
        ++depth_;
        NodePtr n = UnaryOf();
        --depth_;
        return n;
    }

    NodePtr UnaryOf() {
        if (Accept('-')) {
            // A sign binds tighter than * and /: "-2*3" is (-2)*3. Recursing lets signs repeat, as
            // in "--5".
            NodePtr inner = Unary();
            return inner ? Make(Node::Kind::Neg, std::move(inner)) : nullptr;
        }
        if (Accept('+')) {
            return Unary();
        }
        return Primary();
    }

    // A reference at the current position, "$" markers ignored.
    bool ReadRef(GridRef& ref) {
        Skip();
        // Reading goes on in a copy, and pos_ moves past the reference only on success, so a
        // caller can try another reading.
        size_t p = pos_;
        if (p < s_.size() && s_[p] == '$') ++p;
        size_t lettersStart = p;
        while (p < s_.size() && IsAsciiAlpha(s_[p])) ++p;
        // No letters, or more than three, give 0 and so no reference.
        int col = GridColumnNumber(s_.substr(lettersStart, p - lettersStart));
        if (col == 0) return false;
        if (p < s_.size() && s_[p] == '$') ++p;
        if (p < s_.size() && s_[p] == '#') {
            // The row stays 0 as a placeholder; RowFor puts the computed cell's row in its place.
            ref = GridRef{col, 0, true};
            pos_ = p + 1;
            return true;
        }
        size_t digitsStart = p;
        long row = 0;
        // Stops once the row has nine digits, so it fits an int. A digit still left over, or row
        // 0, makes the reference fail below.
        while (p < s_.size() && IsAsciiDigit(s_[p]) && row < 100000000) {
            row = row * 10 + (s_[p] - '0');
            ++p;
        }
        if (p == digitsStart || row < 1 || (p < s_.size() && IsAsciiDigit(s_[p]))) return false;
        ref = GridRef{col, static_cast<int>(row), false};
        pos_ = p;
        return true;
    }

    NodePtr RefNode(const GridRange& range) {
        // This list must hold every reference in the tree: dependency tracking relies on it, and
        // RoundCall compares its size to tell whether the places read cells.
        reads_.push_back(range);
        auto n = Make(Node::Kind::Ref);
        n->range = range;
        return n;
    }

    NodePtr Number() {
        size_t start = pos_;
        while (pos_ < s_.size() && (IsAsciiDigit(s_[pos_]) || s_[pos_] == '.')) ++pos_;
        double value = 0;
        // The conversion must use up all the digits and points collected: "1.2.3" stops at the
        // second point and is refused. Exponents are not collected, so "1e5" fails at the "e".
        auto [end, ec] = std::from_chars(s_.data() + start, s_.data() + pos_, value);
        if (ec != std::errc() || end != s_.data() + pos_) {
            return Fail("bad number");
        }
        auto n = Make(Node::Kind::Number);
        n->number = value;
        return n;
    }

    NodePtr Primary() {
        Skip();
        if (pos_ >= s_.size()) return Fail("missing operand");
        char c = s_[pos_];
        if (c == '(') {
            ++pos_;
            NodePtr inner = Expr();
            if (!inner) return nullptr;
            // Brackets leave no node of their own; they only steer the grouping and count in
            // depth_.
            if (!Accept(')')) return Fail("missing )");
            return inner;
        }
        if (IsAsciiDigit(c) || c == '.') {
            return Number();
        }
        if (IsAsciiAlpha(c) || c == '$') {
            size_t p = pos_;
            while (p < s_.size() && IsAsciiAlpha(s_[p])) ++p;
            const std::string name = ToUpperAscii(s_.substr(pos_, p - pos_));
            size_t q = p;
            while (q < s_.size() && IsAsciiSpace(s_[q])) ++q;
            // A name is a function only with "(" behind it, blanks allowed between. "SUM1"
            // therefore still reads as column SUM, row 1.
            if (q < s_.size() && s_[q] == '(' && (name == "ROUND" || name == "SUM")) {
                pos_ = q + 1;
                return name == "ROUND" ? RoundCall() : SumCall();
            }
            GridRef ref;
            if (ReadRef(ref)) {
                return RefNode(GridRange{ref, ref});
            }
            return Fail("unknown name");
        }
        return Fail("unexpected character");
    }

    NodePtr RoundCall() {
        NodePtr value = Expr();
        if (!value) return nullptr;
        if (!Accept(',')) return Fail("ROUND needs two arguments");
        const size_t readsBefore = reads_.size();
        NodePtr places = Expr();
        if (!places) return nullptr;
        // Places written as a constant are checked here, where the mistake
        // can be shown; places read from cells are bounded when evaluated.
        if (reads_.size() == readsBefore) {
            // With no references the row and the empty extent do not matter, and the value
            // function is not asked. Fractions are cut: 2.9 counts as 2.
            const double fixed = std::trunc(Eval(*places, 1, GridExtent{}, [](int, int) { return 0.0; }));
            // Written as "not within" so that NaN, which fails every comparison, is refused too.
            if (!(std::fabs(fixed) <= kMaxGridRoundPlaces)) return Fail("ROUND places out of range");
        }
        if (!Accept(')')) return Fail("missing )");
        return Make(Node::Kind::Round, std::move(value), std::move(places));
    }

    NodePtr SumCall() {
        // Created empty and filled below; "SUM()" is accepted and gives 0.
        auto sum = Make(Node::Kind::Sum);
        if (Accept(')')) return sum;
        do {
            // A range "E1:E10" is tried first; anything else is an expression.
            size_t save = pos_;
            GridRef a;
            GridRef b;
            bool isRange = false;
            if (ReadRef(a) && Accept(':')) {
                // Both ends must be fixed rows or both the own row: "A1:A#" is refused.
                if (!ReadRef(b) || a.ownRow != b.ownRow) return Fail("bad range");
                isRange = true;
            }
            if (isRange) {
                sum->args.push_back(RefNode(GridRange{a, b}));
            } else {
                // In "SUM(A1*2)" the attempt has consumed "A1" before finding no ":". Going back
                // lets Expr read the argument from its start.
                pos_ = save;
                NodePtr arg = Expr();
                if (!arg) return nullptr;
                sum->args.push_back(std::move(arg));
            }
        } while (Accept(','));
        if (!Accept(')')) return Fail("missing )");
        // Make saw the node without arguments, so its height is worked out again now.
        return Checked(std::move(sum));
    }

    std::string_view s_;
    size_t pos_ = 0;
    int depth_ = 0;
    std::vector<GridRange>& reads_;
    std::string error_;
};

// Turns NaN and infinity into 0, so a bad cell or an overflow does not spread through the result.
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// Computes one node for the cell in the given row. A range yields the total of its cells, which
// lets Ref serve single references and SUM ranges alike.
double Eval(const Node& n, int row, const GridExtent& extent, const std::function<double(int, int)>& valueAt) {
    switch (n.kind) {
        case Node::Kind::Number:
            return n.number;
        case Node::Kind::Ref: {
            int r1 = n.range.first.RowFor(row);
            int r2 = n.range.last.RowFor(row);
            int c1 = n.range.first.col;
            int c2 = n.range.last.col;
            // Corners may be written in either order: "A3:A1" equals "A1:A3". This comes before
            // the cut to the grid, which takes r1 and c1 as the lower ends.
            if (r1 > r2) std::swap(r1, r2);
            if (c1 > c2) std::swap(c1, c2);
            // Cells past the grid read 0, so a range is walked only where the
            // grid has cells: "SUM(A2:C31111111)" costs the grid's rows.
            r1 = std::max(r1, 1);
            r2 = std::min(r2, extent.rows);
            c1 = std::max(c1, 1);
            c2 = std::min(c2, extent.cols);
            double total = 0;
            for (int r = r1; r <= r2; ++r) {
                for (int c = c1; c <= c2; ++c) {
                    total += Finite(valueAt(c, r));
                }
            }
            return total;
        }
        case Node::Kind::Neg:
            return -Eval(*n.args[0], row, extent, valueAt);
        case Node::Kind::Add:
            return Eval(*n.args[0], row, extent, valueAt) + Eval(*n.args[1], row, extent, valueAt);
        case Node::Kind::Sub:
            return Eval(*n.args[0], row, extent, valueAt) - Eval(*n.args[1], row, extent, valueAt);
        case Node::Kind::Mul:
            return Finite(Eval(*n.args[0], row, extent, valueAt) * Eval(*n.args[1], row, extent, valueAt));
        case Node::Kind::Div: {
            double divisor = Eval(*n.args[1], row, extent, valueAt);
            // Tested before the dividend is computed, so that side is not evaluated at all.
            if (divisor == 0) return 0;
            return Finite(Eval(*n.args[0], row, extent, valueAt) / divisor);
        }
        case Node::Kind::Round: {
            // Bounded before the cast: a cell may hold any double, NaN included.
            const double places = Eval(*n.args[1], row, extent, valueAt);
            // NaN is handled first because clamping cannot bring it into range. Otherwise 2.7
            // becomes 2 and 40 becomes 15.
            const double bounded = std::isnan(places) ? 0.0
                                                      : std::clamp(std::trunc(places), double{-kMaxGridRoundPlaces},
                                                                   double{kMaxGridRoundPlaces});
            return GridRound(Eval(*n.args[0], row, extent, valueAt), static_cast<int>(bounded));
        }
        case Node::Kind::Sum: {
            double total = 0;
            for (const auto& arg : n.args) total += Eval(*arg, row, extent, valueAt);
            return total;
        }
    }
    return 0;
}

}  // namespace

// Defined here, where Node is complete; the unique_ptr to it could not be destroyed from the
// header.
GridFormula::~GridFormula() = default;

std::shared_ptr<const GridFormula> GridFormula::Parse(std::string_view text, std::string* error) {
    // Formula texts copied from typeset tables may carry the minus sign U+2212.
    std::string ascii(text);
    for (size_t p = ascii.find("\xE2\x88\x92"); p != std::string::npos; p = ascii.find("\xE2\x88\x92", p)) {
        // Three bytes become one, so error positions count the sign as a single character.
        ascii.replace(p, 3, "-");
    }
    // The constructor is private, out of reach of std::make_shared.
    std::shared_ptr<GridFormula> f(new GridFormula());
    Parser parser(ascii, f->reads_);
    f->root_ = parser.ParseAll();
    if (!f->root_) {
        if (error) *error = parser.Error().empty() ? "empty formula" : parser.Error();
        return nullptr;
    }
    // Keeps the text as given, typeset minus signs included, for Text().
    f->text_ = std::string(text);
    return f;
}

double GridFormula::Evaluate(int formulaRow, const GridExtent& extent,
                             const std::function<double(int, int)>& valueAt) const {
    // Eval does not check sums and differences for overflow, so the final result is held to a
    // finite number here.
    return Finite(Eval(*root_, formulaRow, extent, valueAt));
}

std::string GridColumnName(int col) {
    std::string name;
    while (col > 0) {
        // The letters count from 1 with no zero digit, hence the minus one: 28 gives "B" and
        // leaves 1, which gives "A", so "AB". A column below 1 gives an empty name.
        int rem = (col - 1) % 26;
        name.insert(name.begin(), static_cast<char>('A' + rem));
        col = (col - 1) / 26;
    }
    return name;
}

int GridColumnNumber(std::string_view letters) {
    // Three letters reach "ZZZ", column 18278, so the sum below cannot overflow.
    if (letters.empty() || letters.size() > 3) return 0;
    int col = 0;
    for (char c : letters) {
        if (!IsAsciiAlpha(c)) return 0;
        // The reverse of GridColumnName, in either case: "AB" is 1, then 1 * 26 + 2 = 28.
        col = col * 26 + (AsciiUpper(c) - 'A' + 1);
    }
    return col;
}

double GridRound(double value, int decimals) {
    // A formula never yields NaN or infinity into a cell.
    if (!std::isfinite(value)) return 0;
    // Halves go away from zero: 1250 to -2 places gives 1300, and -2.5 to 0 places gives -3.
    return RoundHalfAway(value, std::clamp(decimals, -kMaxGridRoundPlaces, kMaxGridRoundPlaces));
}

double GridLeadingNumber(std::string_view text) {
    // A number typed too large for a double reads as 0, as text does.
    try {
        return Val(text);
    } catch (const Error&) {
        return 0;
    }
}

double GridFixedValue(double value, int decimals) {
    // The rounded number is the double nearest a decimal of at most
    // `decimals` places, so the text written to those places is that decimal
    // and reads back as the same double.
    const double rounded = GridRound(value, std::clamp(decimals, 0, 15));
    return rounded == 0 ? 0.0 : rounded;  // no "-0.00"
}

std::string GridFormatFixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    const double rounded = GridFixedValue(value, decimals);
    // Room for the longest case: a double has at most 309 digits before the point, plus sign,
    // point and 15 decimals. No terminator is written, so the length comes from res.ptr.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

std::string GridFormatGeneral(double value) {
    // Rounding to places first drops the noise of subtraction: 0.44000000000005 would still show
    // its tail in 15 significant digits.
    value = GridRound(value, 10);
    // Also catches negative zero and values too small for ten places, such as -0.00000000001,
    // which would otherwise read "-0".
    if (value == 0) return "0";
    char buf[64];
    // Very large or small values come out with an exponent: 0.00001 is written "1e-05".
    // GridModel::ShownNumber allows for this.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return std::string(buf, res.ptr);
}

}  // namespace veltrano
