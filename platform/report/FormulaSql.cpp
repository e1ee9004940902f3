#include "platform/report/FormulaSql.h"

#include <optional>
#include <set>

#include "common/AsciiText.h"
#include "common/Date.h"
#include "platform/db/Dialect.h"

namespace veltrano {
namespace {

class Translator {
public:
    Translator(DbKind kind, const FormulaSqlNames& names) : dialect_(kind), names_(names) {}

    // A Boolean condition, or nullopt when some part does not translate.
    std::optional<SqlCondition> Condition(const FormulaNode& n) {
        return Nested([&] { return ConditionOf(n); });
    }

private:
    // SQLite's parser refuses a condition some fifty brackets deep ("parser
    // stack overflow"), and a chain of formula fields may be as long as the
    // definition makes it: past this many levels a term is left to the rows,
    // which select the same rows.
    static constexpr int kMaxNesting = 16;

    template <typename Translate>
    auto Nested(Translate&& translate) -> decltype(translate()) {
        if (depth_ >= kMaxNesting) return std::nullopt;
        ++depth_;
        auto out = translate();
        --depth_;
        return out;
    }

    // The operands of a chain of one operator, in order: "a or b or c" is
    // a tree two deep that becomes one level of SQL.
    static void Operands(const FormulaNode& n, const std::string& op, std::vector<const FormulaNode*>& out) {
        if (n.kind == FormulaNode::Kind::Binary && n.op == op) {
            Operands(*n.kids[0], op, out);
            Operands(*n.kids[1], op, out);
        } else {
            out.push_back(&n);
        }
    }

    std::optional<SqlCondition> ConditionOf(const FormulaNode& n) {
        using K = FormulaNode::Kind;
        switch (n.kind) {
            case K::Not: {
                auto a = Condition(*n.kids[0]);
                if (!a) return std::nullopt;
                return SqlCondition{"NOT (" + a->sql + ")", a->params};
            }
            case K::FormulaRef: {
                auto f = Formula(n.name);
                if (!f) return std::nullopt;
                auto r = Condition(*f);
                active_.erase(ToLowerAscii(n.name));
                return r;
            }
            case K::In: {
                auto x = Scalar(*n.kids[0]);
                if (!x || n.kids.size() < 2) return std::nullopt;
                SqlCondition out{"(" + x->sql + " IN (", x->params};
                for (size_t k = 1; k < n.kids.size(); ++k) {
                    auto v = Scalar(*n.kids[k]);
                    if (!v) return std::nullopt;
                    out.sql.append(k > 1 ? ", " : "").append(v->sql);
                    Append(out.params, v->params);
                }
                out.sql += "))";
                return out;
            }
            case K::Call: {
                if (n.name != "isnull") return std::nullopt;
                auto x = Scalar(*n.kids[0]);
                if (!x) return std::nullopt;
                return SqlCondition{"(" + x->sql + " IS NULL)", x->params};
            }
            case K::Binary: break;
            default: return std::nullopt;
        }
        const std::string& op = n.op;
        if (op == "and" || op == "or") {
            std::vector<const FormulaNode*> operands;
            Operands(n, op, operands);
            SqlCondition out{"(", {}};
            for (size_t k = 0; k < operands.size(); ++k) {
                auto c = Condition(*operands[k]);
                if (!c) return std::nullopt;
                out.sql.append(k ? (op == "and" ? " AND " : " OR ") : "").append(c->sql);
                Append(out.params, c->params);
            }
            out.sql += ")";
            return out;
        }
        if (op == "like" || op == "startswith") {
            auto x = Scalar(*n.kids[0]);
            const FormulaNode& p = *n.kids[1];
            if (!x || p.kind != FormulaNode::Kind::Literal || !p.value.TextPtr()) return std::nullopt;
            const std::string& text = *p.value.TextPtr();
            SqlCondition out{std::string("(").append(dialect_.LikeCondition(x->sql)).append(")"), x->params};
            out.params.push_back(op == "like" ? Dialect::LikePattern(text) : Dialect::LikeStartsWith(text));
            return out;
        }
        if (op == "=" || op == "<>" || op == "<" || op == "<=" || op == ">" || op == ">=") {
            auto a = Scalar(*n.kids[0]);
            auto b = a ? Scalar(*n.kids[1]) : std::nullopt;
            if (!b) return std::nullopt;
            // Comparing two literals, or two values of different kinds, is
            // left to the rows, where the language's own rules apply.
            if (!a->isField && !b->isField) return std::nullopt;
            // The old engine wrote True as -1: a Boolean field compared with
            // -1 means True, which neither engine's SQL reads so (a stored
            // True is 1 in a file, and the server refuses -1 for a Boolean).
            // The rows compare it by the field's own type.
            if (IsMinusOne(*a) || IsMinusOne(*b)) return std::nullopt;
            if (auto byDay = DayComparison(*a, op, *b)) return byDay;
            SqlCondition out{"(" + a->sql + " " + op + " " + b->sql + ")", a->params};
            Append(out.params, b->params);
            return out;
        }
        return std::nullopt;
    }

    struct Operand {
        std::string sql;
        Params params;
        bool isField = false;
    };

    static void Append(Params& to, const Params& from) { to.insert(to.end(), from.begin(), from.end()); }

    static bool IsMinusOne(const Operand& o) {
        if (o.isField || o.params.size() != 1) return false;
        const Value& v = o.params[0];
        return (v.GetType() == Value::Type::Integer && v.AsInt() == -1) ||
               (v.GetType() == Value::Type::Double && v.AsDouble() == -1.0);
    }

    // A bare date (no time of day) that an operand binds, if it is one.
    static std::optional<SqlDate> BareDate(const Operand& o) {
        if (o.isField || o.params.size() != 1 || o.params[0].GetType() != Value::Type::Date) return std::nullopt;
        const SqlDate d = o.params[0].AsDate();
        if (d.hasTime) return std::nullopt;
        return d;
    }

    // A field compared with a bare date compares by calendar day, as the rows
    // do: the day becomes the half-open range [day, next day), so a document
    // saved at 18:00 on the day is on it.
    static std::optional<SqlCondition> DayComparison(const Operand& a, std::string op, const Operand& b) {
        const Operand* field = &a;
        std::optional<SqlDate> day = BareDate(b);
        if (!day) {
            day = BareDate(a);
            field = &b;
            // The date stands on the left: read the comparison from the field's side.
            if (op == "<") op = ">";
            else if (op == ">") op = "<";
            else if (op == "<=") op = ">=";
            else if (op == ">=") op = "<=";
        }
        if (!day || !field->isField) return std::nullopt;
        const auto start = Date::FromParts(day->year, day->month, day->day);
        if (!start) return std::nullopt;
        const Date next = start->AddDays(1);
        const Value first(*day), after(SqlDate::Ymd(next.Year(), next.Month(), next.Day()));
        const std::string& f = field->sql;
        if (op == "=") return SqlCondition{"(" + f + " >= ? AND " + f + " < ?)", {first, after}};
        if (op == "<>") return SqlCondition{"(" + f + " < ? OR " + f + " >= ?)", {first, after}};
        if (op == "<") return SqlCondition{"(" + f + " < ?)", {first}};
        if (op == "<=") return SqlCondition{"(" + f + " < ?)", {after}};
        if (op == ">") return SqlCondition{"(" + f + " >= ?)", {after}};
        return SqlCondition{"(" + f + " >= ?)", {first}};
    }

    // The formula of a formula field, guarding against one that refers to itself.
    FormulaNodePtr Formula(const std::string& name) {
        if (!active_.insert(ToLowerAscii(name)).second) return nullptr;
        auto f = names_.formula(name);
        if (!f) active_.erase(ToLowerAscii(name));
        return f;
    }

    std::optional<Operand> Scalar(const FormulaNode& n) {
        return Nested([&] { return ScalarOf(n); });
    }

    std::optional<Operand> ScalarOf(const FormulaNode& n) {
        using K = FormulaNode::Kind;
        switch (n.kind) {
            case K::Field: {
                const std::string* sql = names_.field(n.name);
                if (!sql) return std::nullopt;
                return Operand{*sql, {}, true};
            }
            case K::Literal:
                return Operand{"?", {n.value}, false};
            case K::Param: {
                Value v = names_.parameter(n.name);
                if (v.IsNull()) return std::nullopt;
                return Operand{"?", {v}, false};
            }
            case K::Negate: {
                const FormulaNode& k = *n.kids[0];
                if (k.kind != K::Literal) return std::nullopt;
                if (k.value.GetType() == Value::Type::Integer) return Operand{"?", {Value(static_cast<long long>(-k.value.AsInt()))}, false};
                if (k.value.GetType() == Value::Type::Double) return Operand{"?", {Value(-k.value.AsDouble())}, false};
                return std::nullopt;
            }
            case K::FormulaRef: {
                auto f = Formula(n.name);
                if (!f) return std::nullopt;
                auto r = Scalar(*f);
                active_.erase(ToLowerAscii(n.name));
                return r;
            }
            default: return std::nullopt;
        }
    }

    Dialect dialect_;
    const FormulaSqlNames& names_;
    std::set<std::string> active_;
    int depth_ = 0;
};

void Terms(const FormulaNodePtr& n, std::vector<FormulaNodePtr>& out) {
    if (n->kind == FormulaNode::Kind::Binary && n->op == "and") {
        Terms(n->kids[0], out);
        Terms(n->kids[1], out);
    } else {
        out.push_back(n);
    }
}

}  // namespace

SelectionSplit SplitSelection(const FormulaNodePtr& selection, DbKind kind, const FormulaSqlNames& names) {
    SelectionSplit split;
    if (!selection) return split;
    std::vector<FormulaNodePtr> terms;
    Terms(selection, terms);
    Translator translator(kind, names);
    for (const auto& term : terms) {
        auto c = translator.Condition(*term);
        if (!c) {
            split.residual.push_back(term);
            continue;
        }
        if (!split.pushed.sql.empty()) split.pushed.sql += " AND ";
        split.pushed.sql += c->sql;
        split.pushed.params.insert(split.pushed.params.end(), c->params.begin(), c->params.end());
    }
    return split;
}

}  // namespace veltrano
