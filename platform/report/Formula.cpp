#include "platform/report/Formula.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <tuple>

#include "common/AmountWords.h"
#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"

namespace veltrano {
namespace {

// A date, or text holding an ISO date (as the file engine hands dates back).
std::optional<SqlDate> AsDateLike(const Value& v);

constexpr const char* kDateOutOfRange = "The date after '+' is outside years 1 to 9999.";

struct Token {
    enum class Type { End, Number, String, Name, Ref, Op } type = Type::End;
    std::string text;  // names lower-cased in `key`
    std::string key;
    double number = 0;
    size_t pos = 0;
};

class Lexer {
public:
    explicit Lexer(std::string_view text) : s_(text) {}

    std::vector<Token> Run() {
        std::vector<Token> out;
        for (;;) {
            while (i_ < s_.size() && IsAsciiSpace(s_[i_])) ++i_;
            Token t;
            t.pos = i_ + 1;
            if (i_ >= s_.size()) {
                out.push_back(t);
                return out;
            }
            const char c = s_[i_];
            if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {  // comment to end of line
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
                continue;
            }
            if (IsAsciiDigit(c) || (c == '.' && i_ + 1 < s_.size() && IsAsciiDigit(s_[i_ + 1]))) {
                size_t start = i_;
                while (i_ < s_.size() && (IsAsciiDigit(s_[i_]) || s_[i_] == '.')) ++i_;
                t.type = Token::Type::Number;
                t.text = std::string(s_.substr(start, i_ - start));
                if (std::count(t.text.begin(), t.text.end(), '.') > 1) Fail(t.pos, "This number is not valid: " + t.text);
                t.number = Val(t.text);
            } else if (c == '\'' || c == '"') {
                t.type = Token::Type::String;
                ++i_;
                for (;;) {
                    if (i_ >= s_.size()) Fail(t.pos, "The string is missing its closing quote.");
                    if (s_[i_] == c) {
                        if (i_ + 1 < s_.size() && s_[i_ + 1] == c) {
                            t.text += c;
                            i_ += 2;
                            continue;
                        }
                        ++i_;
                        break;
                    }
                    t.text += s_[i_++];
                }
            } else if (c == '{') {
                size_t close = s_.find('}', i_);
                if (close == std::string_view::npos) Fail(t.pos, "The '}' is missing.");
                t.type = Token::Type::Ref;
                t.text = std::string(s_.substr(i_ + 1, close - i_ - 1));
                i_ = close + 1;
            } else if (IsAsciiAlpha(c) || c == '_') {
                size_t start = i_;
                while (i_ < s_.size() && (IsAsciiAlnum(s_[i_]) || s_[i_] == '_')) ++i_;
                t.type = Token::Type::Name;
                t.text = std::string(s_.substr(start, i_ - start));
                t.key = ToLowerAscii(t.text);
            } else {
                static const char* const kTwo[] = {"<>", "<=", ">="};
                t.type = Token::Type::Op;
                for (const char* two : kTwo) {
                    if (s_.substr(i_, 2) == two) t.text = two;
                }
                if (t.text.empty()) {
                    if (std::string_view("=<>+-*/&()[],;").find(c) == std::string_view::npos)
                        Fail(t.pos, std::string("This character is not expected here: ") + c);
                    t.text = std::string(1, c);
                }
                i_ += t.text.size();
            }
            out.push_back(std::move(t));
        }
    }

    [[noreturn]] static void Fail(size_t pos, const std::string& message) {
        throw FormulaError(message + " (at character " + std::to_string(pos) + ")");
    }

private:
    std::string_view s_;
    size_t i_ = 0;
};

std::shared_ptr<FormulaNode> Make(FormulaNode::Kind kind) {
    auto n = std::make_shared<FormulaNode>();
    n->kind = kind;
    return n;
}

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    FormulaNodePtr Whole() {
        auto node = Expression();
        while (IsOp(";")) ++i_;
        if (Peek().type != Token::Type::End) Lexer::Fail(Peek().pos, "The remaining text does not appear to be part of the formula.");
        return node;
    }

private:
    // One level of nesting entered while parsing. Every cycle of the grammar
    // passes through an operand (Unary), a "not" or an "if", so counting there
    // bounds the parser's own recursion whatever the text.
    class Level {
    public:
        explicit Level(Parser& p) : p_(p) {
            if (++p_.depth_ > kMaxFormulaDepth) TooDeep(p_.Peek().pos);
        }
        ~Level() { --p_.depth_; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        Parser& p_;
    };

    [[noreturn]] static void TooDeep(size_t pos) {
        Lexer::Fail(pos, "The formula is nested too deeply: more than " + std::to_string(kMaxFormulaDepth) + " levels.");
    }

    // A node whose kids are complete: its height is checked here, because a
    // chain of operators ("1+1+1...") grows the tree in a loop, not by recursion.
    static FormulaNodePtr Built(std::shared_ptr<FormulaNode> n, size_t pos) {
        for (const auto& kid : n->kids) n->height = std::max(n->height, kid->height + 1);
        if (n->height > kMaxFormulaDepth) TooDeep(pos);
        return n;
    }

    const Token& Peek() const { return t_[i_]; }
    bool IsOp(std::string_view op) const { return Peek().type == Token::Type::Op && Peek().text == op; }
    bool IsWord(std::string_view word) const { return Peek().type == Token::Type::Name && Peek().key == word; }
    void Expect(std::string_view op) {
        if (!IsOp(op)) Lexer::Fail(Peek().pos, "The '" + std::string(op) + "' is missing.");
        ++i_;
    }

    FormulaNodePtr Binary(std::string op, FormulaNodePtr a, FormulaNodePtr b, size_t pos) {
        auto n = Make(FormulaNode::Kind::Binary);
        n->op = std::move(op);
        n->kids = {std::move(a), std::move(b)};
        return Built(std::move(n), pos);
    }

    FormulaNodePtr Expression() {
        if (IsWord("if")) {
            const size_t pos = Peek().pos;
            Level level(*this);
            ++i_;
            auto n = Make(FormulaNode::Kind::If);
            n->kids.push_back(Expression());
            if (!IsWord("then")) Lexer::Fail(Peek().pos, "The keyword 'then' is missing.");
            ++i_;
            n->kids.push_back(Expression());
            if (IsWord("else")) {
                ++i_;
                n->kids.push_back(Expression());
            }
            return Built(std::move(n), pos);
        }
        return Or();
    }
    FormulaNodePtr Or() {
        auto a = And();
        while (IsWord("or")) {
            const size_t pos = Peek().pos;
            ++i_;
            a = Binary("or", a, And(), pos);
        }
        return a;
    }
    FormulaNodePtr And() {
        auto a = NotExpr();
        while (IsWord("and")) {
            const size_t pos = Peek().pos;
            ++i_;
            a = Binary("and", a, NotExpr(), pos);
        }
        return a;
    }
    FormulaNodePtr NotExpr() {
        if (IsWord("not")) {
            const size_t pos = Peek().pos;
            Level level(*this);
            ++i_;
            auto n = Make(FormulaNode::Kind::Not);
            n->kids.push_back(NotExpr());
            return Built(std::move(n), pos);
        }
        return Comparison();
    }
    FormulaNodePtr Comparison() {
        auto a = Additive();
        for (;;) {
            const Token& t = Peek();
            if (t.type == Token::Type::Op &&
                (t.text == "=" || t.text == "<>" || t.text == "<" || t.text == "<=" || t.text == ">" || t.text == ">=")) {
                std::string op = t.text;
                const size_t pos = t.pos;
                ++i_;
                a = Binary(op, a, Additive(), pos);
            } else if (IsWord("like") || IsWord("startswith")) {
                std::string op = Peek().key;
                const size_t pos = Peek().pos;
                ++i_;
                a = Binary(op, a, Additive(), pos);
            } else if (IsWord("in")) {
                const size_t pos = Peek().pos;
                ++i_;
                auto n = Make(FormulaNode::Kind::In);
                n->kids.push_back(a);
                Expect("[");
                if (!IsOp("]")) {
                    n->kids.push_back(Additive());
                    while (IsOp(",")) {
                        ++i_;
                        n->kids.push_back(Additive());
                    }
                }
                Expect("]");
                a = Built(std::move(n), pos);
            } else {
                return a;
            }
        }
    }
    FormulaNodePtr Additive() {
        auto a = Multiplicative();
        while (IsOp("+") || IsOp("-") || IsOp("&")) {
            std::string op = Peek().text;
            const size_t pos = Peek().pos;
            ++i_;
            a = Binary(op, a, Multiplicative(), pos);
        }
        return a;
    }
    FormulaNodePtr Multiplicative() {
        auto a = Unary();
        while (IsOp("*") || IsOp("/") || IsWord("mod")) {
            std::string op = Peek().type == Token::Type::Op ? Peek().text : "mod";
            const size_t pos = Peek().pos;
            ++i_;
            a = Binary(op, a, Unary(), pos);
        }
        return a;
    }
    FormulaNodePtr Unary() {
        const size_t pos = Peek().pos;
        Level level(*this);
        if (IsOp("-")) {
            ++i_;
            auto n = Make(FormulaNode::Kind::Negate);
            n->kids.push_back(Unary());
            return Built(std::move(n), pos);
        }
        if (IsOp("+")) {
            ++i_;
            return Unary();
        }
        return Subscripted(Primary());
    }
    // x[i] and x[a to b]: the characters of a text, counted from 1.
    FormulaNodePtr Subscripted(FormulaNodePtr a) {
        while (IsOp("[")) {
            const size_t pos = Peek().pos;
            ++i_;
            auto n = Make(FormulaNode::Kind::Call);
            n->name = "subscript";
            n->kids.push_back(a);
            n->kids.push_back(Additive());
            if (IsWord("to")) {
                ++i_;
                n->kids.push_back(Additive());
            }
            Expect("]");
            a = Built(std::move(n), pos);
        }
        return a;
    }
    FormulaNodePtr Primary() {
        const Token t = Peek();
        switch (t.type) {
            case Token::Type::End: Lexer::Fail(t.pos, "A value is missing at the end of the formula.");
            case Token::Type::Number: {
                ++i_;
                auto n = Make(FormulaNode::Kind::Literal);
                // Fewer than 16 digits: the double the lexer read is exact.
                if (t.text.find('.') == std::string::npos && t.text.size() < 16)
                    n->value = Value(static_cast<long long>(t.number));
                else
                    n->value = Value(t.number);
                return n;
            }
            case Token::Type::String: {
                ++i_;
                auto n = Make(FormulaNode::Kind::Literal);
                n->value = Value(t.text);
                return n;
            }
            case Token::Type::Ref: {
                ++i_;
                return Reference(t);
            }
            case Token::Type::Op:
                if (t.text == "(") {
                    ++i_;
                    auto n = Expression();
                    Expect(")");
                    return n;
                }
                Lexer::Fail(t.pos, "A value is expected here, not '" + t.text + "'.");
            case Token::Type::Name: break;
        }
        ++i_;
        if (t.key == "true" || t.key == "false") {
            auto n = Make(FormulaNode::Kind::Literal);
            n->value = Value(t.key == "true");
            return n;
        }
        if (t.key == "pagenumber" || t.key == "totalpagecount" || t.key == "printdate") {
            auto n = Make(FormulaNode::Kind::Special);
            n->name = t.key;
            return n;
        }
        static const char* const kFunctions[] = {"date", "isnull", "trim", "totext", "uppercase", "lowercase",
                                                 "length", "left", "right", "round", "abs", "sum", "count",
                                                 "minimum", "maximum", "average", "iif", "towords"};
        if (std::find(std::begin(kFunctions), std::end(kFunctions), t.key) == std::end(kFunctions))
            Lexer::Fail(t.pos, "This name is not known: " + t.text);
        auto n = Make(FormulaNode::Kind::Call);
        n->name = t.key;
        Expect("(");
        if (!IsOp(")")) {
            n->kids.push_back(Expression());
            while (IsOp(",")) {
                ++i_;
                n->kids.push_back(Expression());
            }
        }
        Expect(")");
        CheckArity(*n, t.pos);
        if (n->name == "date") FoldDate(*n, t.pos);
        return Built(std::move(n), t.pos);
    }

    static void CheckArity(const FormulaNode& n, size_t pos) {
        size_t lo = 1, hi = 1;
        if (n.name == "date" || n.name == "iif") lo = hi = 3;
        else if (n.name == "totext" || n.name == "round") hi = 2;
        else if (n.name == "left" || n.name == "right") lo = hi = 2;
        else if (n.name == "sum" || n.name == "count" || n.name == "minimum" || n.name == "maximum" || n.name == "average")
            hi = 2;
        if (n.kids.size() < lo || n.kids.size() > hi)
            Lexer::Fail(pos, "The function " + n.name + " takes " + std::to_string(lo) +
                                 (hi != lo ? " or " + std::to_string(hi) : std::string()) + " argument(s).");
    }

    // Date(y,m,d) of literals becomes a date literal, checked at once.
    static void FoldDate(FormulaNode& n, size_t pos) {
        int parts[3];
        for (int k = 0; k < 3; ++k) {
            const FormulaNode& kid = *n.kids[k];
            if (kid.kind != FormulaNode::Kind::Literal || kid.value.GetType() != Value::Type::Integer) return;
            const long long part = kid.value.AsInt();
            if (part < INT_MIN || part > INT_MAX) return;  // refused when evaluated, with the part named
            parts[k] = static_cast<int>(part);
        }
        if (!Date::FromParts(parts[0], parts[1], parts[2])) Lexer::Fail(pos, "This date does not exist.");
        n.kind = FormulaNode::Kind::Literal;
        n.value = Value(SqlDate::Ymd(parts[0], parts[1], parts[2]));
        n.kids.clear();
        n.name.clear();
        n.height = 1;
    }

    static FormulaNodePtr Reference(const Token& t) {
        std::string text = t.text;
        auto trim = [](std::string s) {
            size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
            return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
        };
        text = trim(text);
        if (text.empty()) Lexer::Fail(t.pos, "The field name is missing between { and }.");
        std::shared_ptr<FormulaNode> n;
        if (text[0] == '@') {
            n = Make(FormulaNode::Kind::FormulaRef);
            n->name = trim(text.substr(1));
        } else if (text[0] == '?') {
            n = Make(FormulaNode::Kind::Param);
            n->name = trim(text.substr(1));
        } else {
            if (text.find('.') == std::string::npos) Lexer::Fail(t.pos, "A field is written {Table.Field}: {" + text + "}");
            n = Make(FormulaNode::Kind::Field);
            n->name = text;
        }
        if (n->name.empty()) Lexer::Fail(t.pos, "The name is missing in {" + text + "}.");
        return n;
    }

    std::vector<Token> t_;
    size_t i_ = 0;
    int depth_ = 0;
};

bool IsNumber(const Value& v) {
    return v.GetType() == Value::Type::Integer || v.GetType() == Value::Type::Double;
}

double Number(const Value& v, const char* what) {
    if (IsNumber(v)) return v.AsDouble();
    throw FormulaError(std::string("A number is required ") + what + ".");
}

std::string Text(const Value& v) {
    if (const std::string* s = v.TextPtr()) return *s;
    throw FormulaError("A string is required here.");
}

Value NumberValue(double d) { return Value(d); }

// A number argument a function takes as a whole number: checked against the
// function's range while it is still a double, so no cast overflows and a NaN
// (which fails every comparison) is refused too.
int WholeArgument(const Value& v, const char* function, const char* what, int lo, int hi) {
    const double x = Number(v, (std::string("for ") + function).c_str());
    if (!(x >= lo && x <= hi))
        throw FormulaError(std::string(function) + " takes " + what + " from " + std::to_string(lo) + " to " +
                           std::to_string(hi) + ".");
    return static_cast<int>(x);
}

// A length or position within a text: anything a text can hold, either sign.
constexpr int kMaxTextReach = INT_MAX;

// Whether `s` is `literal`, compared in line: the evaluation tells its
// operators and functions apart this way millions of times a book.
template <size_t N>
bool Is(std::string_view s, const char (&literal)[N]) {
    if (s.size() != N - 1) return false;
    for (size_t i = 0; i + 1 < N; ++i)
        if (s[i] != literal[i]) return false;
    return true;
}

// Whole numbers stay whole while they fit; past the range of a whole number
// the result is carried as a double, as a literal of 16 digits or more is.
Value WholeOrDouble(std::string_view op, long long a, long long b) {
    long long r = 0;
    const bool overflow = Is(op, "+")   ? __builtin_add_overflow(a, b, &r)
                          : Is(op, "-") ? __builtin_sub_overflow(a, b, &r)
                                        : __builtin_mul_overflow(a, b, &r);
    if (!overflow) return Value(r);
    const double x = static_cast<double>(a), y = static_cast<double>(b);
    return Value(Is(op, "+") ? x + y : Is(op, "-") ? x - y : x * y);
}

std::string TrimBlanks(const std::string& s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

Value ToText(const Value& v, const Value* second) {
    switch (v.GetType()) {
        case Value::Type::Null: return Value();
        case Value::Type::Text:
            // The file engine hands dates back as ISO text: a date pattern
            // formats them as it formats the server's dates.
            if (second && second->TextPtr())
                if (auto iso = SqlDate::ParseIso(*v.TextPtr())) return ToText(Value(*iso), second);
            return v;
        case Value::Type::Boolean: return Value(v.AsBool() ? "True" : "False");
        case Value::Type::Date: {
            const SqlDate d = v.AsDate();
            auto date = Date::FromParts(d.year, d.month, d.day, d.hour, d.minute, d.second);
            if (!date) throw FormulaError("This date does not exist.");
            std::string pattern = second && second->TextPtr() ? *second->TextPtr() : std::string(kDatePattern);
            return Value(FormatDate(*date, pattern));
        }
        case Value::Type::Integer:
        case Value::Type::Double: {
            int places = 2;
            if (second) {
                const double wanted = Number(*second, "for the decimals of ToText");
                if (!(wanted >= 0 && wanted <= 15)) throw FormulaError("ToText takes 0 to 15 decimals.");
                places = static_cast<int>(wanted);
            }
            std::string picture = places == 0 ? "#0" : "#0." + std::string(static_cast<size_t>(places), '0');
            return Value(FormatNumber(v.AsDouble(), picture));
        }
    }
    return Value();
}

class Evaluator {
public:
    explicit Evaluator(const FormulaContext& c) : c_(c) {}

    Value Eval(const FormulaNode& n) const {
        using K = FormulaNode::Kind;
        switch (n.kind) {
            case K::Literal: return n.value;
            case K::Field: return c_.Field(n.name);
            case K::FormulaRef: return c_.FormulaValue(n.name);
            case K::Param: return c_.Parameter(n.name);
            case K::Special: return c_.Special(n.name);
            case K::Not: {
                Value v = Eval(*n.kids[0]);
                if (v.IsNull()) return v;
                return Value(!Truth(v));
            }
            case K::Negate: {
                Value v = Eval(*n.kids[0]);
                if (v.IsNull()) return v;
                if (v.GetType() == Value::Type::Integer) return WholeOrDouble("-", 0, v.AsInt());
                return NumberValue(-Number(v, "after '-'"));
            }
            case K::If: {
                Value c = Eval(*n.kids[0]);
                if (!c.IsNull() && Truth(c)) return Eval(*n.kids[1]);
                if (n.kids.size() > 2) return Eval(*n.kids[2]);
                return Value();
            }
            case K::In: {
                Value x = Eval(*n.kids[0]);
                if (x.IsNull()) return x;
                bool sawNull = false;
                for (size_t k = 1; k < n.kids.size(); ++k) {
                    bool isNull = false;
                    int cmp = CompareFormulaValues(x, Eval(*n.kids[k]), &isNull);
                    if (isNull) sawNull = true;
                    else if (cmp == 0) return Value(true);
                }
                return sawNull ? Value() : Value(false);
            }
            case K::Binary: return EvalBinary(n);
            case K::Call: return EvalCall(n);
        }
        return Value();
    }

private:
    static bool Truth(const Value& v) {
        if (v.GetType() == Value::Type::Boolean) return v.AsBool();
        if (IsNumber(v)) return v.AsDouble() != 0;
        throw FormulaError("A Boolean is required here.");
    }

    static Value Joined(const std::string& a, const std::string& b) {
        if (a.size() + b.size() > kMaxFormulaText)
            throw FormulaLimitError("a formula made a text longer than " + std::to_string(kMaxFormulaText) +
                                    " characters");
        return Value(a + b);
    }

    Value EvalBinary(const FormulaNode& n) const {
        const std::string_view op = n.op;
        if (Is(op, "and") || Is(op, "or")) {
            const bool isAnd = Is(op, "and");
            Value a = Eval(*n.kids[0]);
            if (!a.IsNull() && Truth(a) != isAnd) return Value(!isAnd);  // short cut
            Value b = Eval(*n.kids[1]);
            if (!b.IsNull() && Truth(b) != isAnd) return Value(!isAnd);
            if (a.IsNull() || b.IsNull()) return Value();
            return Value(isAnd);
        }
        Value a = Eval(*n.kids[0]);
        Value b = Eval(*n.kids[1]);
        if (Is(op, "&")) {
            auto part = [](const Value& v) { return v.IsNull() ? std::string() : ToText(v, nullptr).AsText(); };
            return Joined(part(a), part(b));
        }
        if (a.IsNull() || b.IsNull()) return Value();
        if (Is(op, "=") || Is(op, "<>") || Is(op, "<") || Is(op, "<=") || Is(op, ">") || Is(op, ">=")) {
            bool isNull = false;
            int c = CompareFormulaValues(a, b, &isNull);
            if (Is(op, "=")) return Value(c == 0);
            if (Is(op, "<>")) return Value(c != 0);
            if (Is(op, "<")) return Value(c < 0);
            if (Is(op, "<=")) return Value(c <= 0);
            if (Is(op, ">")) return Value(c > 0);
            return Value(c >= 0);
        }
        if (Is(op, "like")) return Value(MatchesLike(Text(a), Text(b)));
        if (Is(op, "startswith")) {
            std::string s = ToLowerAscii(Text(a)), p = ToLowerAscii(Text(b));
            return Value(s.compare(0, p.size(), p) == 0);
        }
        if (Is(op, "+") && a.TextPtr() && b.TextPtr()) return Joined(*a.TextPtr(), *b.TextPtr());
        if (Is(op, "+") && a.GetType() == Value::Type::Date && IsNumber(b)) {
            const SqlDate d = a.AsDate();
            auto date = Date::FromParts(d.year, d.month, d.day);
            if (!date) throw FormulaError("This date does not exist.");
            // Checked as a double first: years 1 to 9999 span fewer days than this.
            const double days = b.AsDouble();
            if (!(std::fabs(days) < 4e6)) throw FormulaError(kDateOutOfRange);
            try {
                const Date r = date->AddDays(static_cast<std::int64_t>(days));
                return Value(SqlDate::Ymd(r.Year(), r.Month(), r.Day()));
            } catch (const Error&) {
                throw FormulaError(kDateOutOfRange);
            }
        }
        // One date less another is the number of calendar days between them
        // (days a receipt has been held); a stored date may come back as text.
        if (Is(op, "-") && (a.GetType() == Value::Type::Date || b.GetType() == Value::Type::Date)) {
            const auto x = AsDateLike(a), y = AsDateLike(b);
            if (x && y) {
                const auto from = Date::FromParts(y->year, y->month, y->day);
                const auto to = Date::FromParts(x->year, x->month, x->day);
                if (!from || !to) throw FormulaError("This date does not exist.");
                return Value(static_cast<long long>(DaysBetween(*from, *to)));
            }
        }
        const double x = Number(a, ("before '" + n.op + "'").c_str());
        const double y = Number(b, ("after '" + n.op + "'").c_str());
        const bool whole = a.GetType() == Value::Type::Integer && b.GetType() == Value::Type::Integer;
        if (Is(op, "+") || Is(op, "-") || Is(op, "*")) {
            if (whole) return WholeOrDouble(op, a.AsInt(), b.AsInt());
            return NumberValue(Is(op, "+") ? x + y : Is(op, "-") ? x - y : x * y);
        }
        if (y == 0) throw FormulaError("Division by zero.");
        if (Is(op, "/")) return NumberValue(x / y);
        return NumberValue(std::fmod(x, y));  // mod
    }

    Value EvalCall(const FormulaNode& n) const {
        const std::string_view f = n.name;
        if (Is(f, "sum") || Is(f, "count") || Is(f, "minimum") || Is(f, "maximum") || Is(f, "average"))
            return c_.Aggregate(n.name, *n.kids[0]);
        if (Is(f, "isnull")) return Value(Eval(*n.kids[0]).IsNull());
        if (Is(f, "iif")) {
            // Only the branch taken is evaluated, as with if-then-else.
            const Value c = Eval(*n.kids[0]);
            return Eval(*n.kids[!c.IsNull() && Truth(c) ? 1 : 2]);
        }
        std::vector<Value> args;
        for (const auto& kid : n.kids) args.push_back(Eval(*kid));
        if (Is(f, "totext")) return ToText(args[0], args.size() > 1 ? &args[1] : nullptr);
        for (const auto& a : args)
            if (a.IsNull()) return Value();
        if (Is(f, "date")) {
            const int y = WholeArgument(args[0], "Date", "a year", 1, 9999),
                      m = WholeArgument(args[1], "Date", "a month", 1, 12),
                      d = WholeArgument(args[2], "Date", "a day", 1, 31);
            if (!Date::FromParts(y, m, d)) throw FormulaError("This date does not exist.");
            return Value(SqlDate::Ymd(y, m, d));
        }
        if (Is(f, "trim")) return Value(TrimBlanks(Text(args[0])));
        if (Is(f, "uppercase") || Is(f, "lowercase")) {
            const std::string s = Text(args[0]);
            return Value(Is(f, "uppercase") ? ToUpperAscii(s) : ToLowerAscii(s));
        }
        if (Is(f, "length")) return Value(static_cast<long long>(Text(args[0]).size()));
        if (Is(f, "left") || Is(f, "right")) {
            std::string s = Text(args[0]);
            const int k = WholeArgument(args[1], Is(f, "left") ? "Left" : "Right", "a length", -kMaxTextReach,
                                        kMaxTextReach);
            const size_t len = k <= 0 ? 0 : std::min(s.size(), static_cast<size_t>(k));
            return Value(Is(f, "left") ? s.substr(0, len) : s.substr(s.size() - len));
        }
        if (Is(f, "subscript")) {
            const std::string s = Text(args[0]);
            const char* const what = "x[a to b]";
            const int first = WholeArgument(args[1], what, "a position", -kMaxTextReach, kMaxTextReach);
            const int last = args.size() > 2 ? WholeArgument(args[2], what, "a position", -kMaxTextReach, kMaxTextReach)
                                             : first;
            if (first < 1 || last < first || static_cast<size_t>(first) > s.size()) return Value(std::string());
            const size_t from = static_cast<size_t>(first) - 1;
            return Value(s.substr(from, static_cast<size_t>(last) - from));
        }
        if (Is(f, "round")) {
            const int places = args.size() > 1 ? WholeArgument(args[1], "Round", "decimals", -20, 20) : 0;
            return NumberValue(RoundHalfAway(Number(args[0], "for Round"), places));
        }
        if (Is(f, "abs")) return NumberValue(std::fabs(Number(args[0], "for Abs")));
        if (Is(f, "towords")) {
            // Words for what is owed: a negative amount or one past the
            // words' reach has none rather than wrong ones.
            const double amount = RoundHalfAway(Number(args[0], "for ToWords"), 2);
            if (!(amount >= 0 && amount < 1e9)) return Value(std::string());
            return Value(ChequeWordsLine(FormatNumber(amount, "0.00")));
        }
        throw FormulaError("This function is not known: " + n.name);
    }

    const FormulaContext& c_;
};

std::optional<SqlDate> AsDateLike(const Value& v) {
    if (v.GetType() == Value::Type::Date) return v.AsDate();
    if (const std::string* s = v.TextPtr()) return SqlDate::ParseIso(*s);
    return std::nullopt;
}

}  // namespace

FormulaNodePtr ParseFormula(std::string_view text) {
    Lexer lexer(text);
    Parser parser(lexer.Run());
    return parser.Whole();
}

Value EvaluateFormula(const FormulaNode& node, const FormulaContext& context) {
    // The report engine catches FormulaError only: a failure of any other
    // kind that the checks above missed still becomes one rather than
    // escaping the report. A library's own text is not shown.
    try {
        return Evaluator(context).Eval(node);
    } catch (const FormulaError&) {
        throw;
    } catch (const Error& e) {
        throw FormulaError(e.Description());
    } catch (const std::exception&) {
        throw FormulaError("The formula could not be worked out.");
    }
}

bool IsSelected(const Value& verdict) {
    if (verdict.IsNull()) return false;
    if (verdict.GetType() == Value::Type::Boolean) return verdict.AsBool();
    if (IsNumber(verdict)) return verdict.AsDouble() != 0;
    throw FormulaError("The formula result must be a Boolean.");
}

int CompareFormulaValues(const Value& a, const Value& b, bool* isNull) {
    *isNull = a.IsNull() || b.IsNull();
    if (*isNull) return 0;
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (IsNumber(a) && IsNumber(b)) return sign(a.AsDouble(), b.AsDouble());
    if (a.GetType() == Value::Type::Boolean || b.GetType() == Value::Type::Boolean) {
        if ((a.GetType() == Value::Type::Boolean || IsNumber(a)) && (b.GetType() == Value::Type::Boolean || IsNumber(b)))
            return sign(a.AsBool(), b.AsBool());
        throw FormulaError("A Boolean compares only with a Boolean.");
    }
    if (a.GetType() == Value::Type::Date || b.GetType() == Value::Type::Date) {
        auto x = AsDateLike(a), y = AsDateLike(b);
        if (!x || !y) throw FormulaError("A date compares only with a date.");
        // A bare date (no time of day) compares by calendar day: 18:00 on the
        // day is on it, neither before nor after it.
        if (!x->hasTime || !y->hasTime) {
            auto day = [](const SqlDate& d) { return std::tie(d.year, d.month, d.day); };
            return sign(day(*x), day(*y));
        }
        auto key = [](const SqlDate& d) { return std::tie(d.year, d.month, d.day, d.hour, d.minute, d.second); };
        return sign(key(*x), key(*y));
    }
    // Folded as it goes: a report's sort compares its keys a million times.
    if (a.TextPtr() && b.TextPtr()) return CompareNoCase(*a.TextPtr(), *b.TextPtr());
    throw FormulaError("A number compares only with a number, and a string with a string.");
}

bool MatchesLike(std::string_view text, std::string_view pattern) {
    // Iterative '*' matching with one back-track point.
    size_t t = 0, p = 0, star = std::string_view::npos, mark = 0;
    auto same = [](char x, char y) { return AsciiLower(x) == AsciiLower(y); };
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], text[t])))) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace veltrano
