// The report formula language: the expressions that report definitions,
// selection formulas and report steps write.
//
//   {Table.Field}   a field of the report's data      {@Name}  a formula field
//   {?Name}         a parameter field                 PageNumber, TotalPageCount,
//                                                     PrintDate (the day the report runs)
//   12, 1.5, 'O''Neil', "text", True, False, Date(2007,04,01)
//   = <> < <= > >=, and, or, not, x in [a, b, c], x like 'CA*' ('*' any run,
//   '?' one character), x startswith 'CA', + - * / mod, & (joins as text),
//   x[i], x[a to b] (characters, from 1), date - date (days),
//   if c then a else b, IIF(c, a, b), IsNull(x), Trim(x), ToText(x [, decimals | pattern]),
//   UpperCase, LowerCase, Length, Left, Right, Round, Abs,
//   ToWords(amount) (the rupees and paise in words, as a cheque writes them),
//   Sum, Count, Minimum, Maximum, Average (over the rows of the section's
//   group; a second argument naming the group field is accepted and ignored).
//
// Keywords and function names are read without case. Text compares without
// case, as the company databases do. Logic has three values: a comparison
// with a Null field is Null, and a record whose selection is Null is not
// selected - which is what the SQL the selection is pushed into does, so a
// condition selects the same rows whether it runs on the server or on rows.
//
// Parse raises FormulaError with the position of the fault; Evaluate raises
// FormulaError for a value of the wrong type. A formula nested deeper than
// kMaxFormulaDepth (brackets, signs, "not", function calls, or a chain of
// operators, each a level) is refused when it is parsed: the parser, the
// evaluator and every walk over a parsed tree recurse once per level, so the
// limit is what keeps a hostile report definition from overflowing the stack.
// Read next: FormulaSql.h (pushing a selection into SQL), ReportEngine.h.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Value.h"

namespace veltrano {

class FormulaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A formula that went past one of the ceilings a run keeps (the text a join
// may make, the evaluations a run may spend): no fault of one formula to fix
// but a definition that would run away, which the engine reports as such.
class FormulaLimitError : public FormulaError {
public:
    using FormulaError::FormulaError;
};

// The longest text a join ("&", or "+" on texts) makes: far above any text a
// report prints, low enough that a formula doubling its text through a chain
// of formula fields ends at once rather than when memory runs out.
inline constexpr std::size_t kMaxFormulaText = std::size_t{1} << 20;

// Far above what any report writes; low enough that a tree this tall, times
// the formula fields one formula may pass through, fits the stack.
inline constexpr int kMaxFormulaDepth = 200;

struct FormulaNode;
using FormulaNodePtr = std::shared_ptr<const FormulaNode>;

struct FormulaNode {
    enum class Kind {
        Literal,     // value
        Field,       // name "Table.Field"
        FormulaRef,  // name, without "@"
        Param,       // name, without "?"
        Special,     // name: pagenumber, totalpagecount, printdate
        Not,         // kids[0]
        Negate,      // kids[0]
        Binary,      // op: and or = <> < <= > >= + - * / mod & like startswith
        In,          // kids[0] in kids[1..]
        Call,        // name (lower case), kids = arguments
        If,          // kids: condition, then, else (else may be absent)
    };
    Kind kind = Kind::Literal;
    std::string name;
    std::string op;
    Value value;
    std::vector<FormulaNodePtr> kids;
    int height = 1;  // levels of the tree from this node down, at most kMaxFormulaDepth
};

// What an evaluation reads. The engine implements it over its rows.
class FormulaContext {
public:
    virtual ~FormulaContext() = default;
    virtual Value Field(const std::string& name) const = 0;
    virtual Value FormulaValue(const std::string& name) const = 0;
    virtual Value Parameter(const std::string& name) const = 0;
    virtual Value Special(const std::string& name) const = 0;
    // Sum, Count, Minimum, Maximum, Average of `argument` over the rows in scope.
    virtual Value Aggregate(const std::string& function, const FormulaNode& argument) const = 0;
};

// Parses a whole formula; a trailing ";" is allowed. Raises FormulaError.
FormulaNodePtr ParseFormula(std::string_view text);
// Evaluates a parsed formula. Raises FormulaError.
Value EvaluateFormula(const FormulaNode& node, const FormulaContext& context);
// A selection's verdict: only True selects (Null and False do not).
bool IsSelected(const Value& verdict);

// Calls `visit` for every node of the tree, the root first.
template <typename Visit>
void ForEachNode(const FormulaNode& node, Visit&& visit) {
    visit(node);
    for (const auto& kid : node.kids) ForEachNode(*kid, visit);
}

// Comparison of two values in the language's sense: -1, 0, 1; sets *isNull
// (and returns 0) when either is Null. Text without case; a date compares
// with ISO text. Raises FormulaError for values that do not compare.
int CompareFormulaValues(const Value& a, const Value& b, bool* isNull);
// Whether `text` matches a pattern with '*' and '?', without case.
bool MatchesLike(std::string_view text, std::string_view pattern);

}  // namespace veltrano
