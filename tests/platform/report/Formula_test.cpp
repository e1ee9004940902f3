// The formula language on its own: values, three-valued logic, parse faults,
// and the literal helper whose output must read back as the same value.
#include "platform/report/Formula.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/report/FormulaLiteral.h"
#include "platform/report/FormulaSql.h"

namespace veltrano {
namespace {

class MapContext : public FormulaContext {
public:
    std::map<std::string, Value> fields{{"T.Code", Value("CA01")},  {"T.Name", Value("  O'Neil ")},
                                        {"T.Amt", Value(12.5)},     {"T.Qty", Value(3)},
                                        {"T.None", Value()},        {"T.When", Value("2007-04-01")},
                                        {"T.Flag", Value(true)},  {"T.Saved", Value("2007-06-30 18:00:00")}};
    Value Field(const std::string& name) const override { return fields.at(name); }
    Value FormulaValue(const std::string& name) const override {
        return EvaluateFormula(*ParseFormula(name == "double" ? "{T.Amt} * 2" : "0"), *this);
    }
    Value Parameter(const std::string&) const override { return Value("P"); }
    Value Special(const std::string&) const override { return Value(1); }
    Value Aggregate(const std::string&, const FormulaNode&) const override { return Value(); }
};

Value Eval(const std::string& text) {
    MapContext c;
    return EvaluateFormula(*ParseFormula(text), c);
}

TEST(Formula, EvaluatesTheLanguage) {
    const struct {
        const char* formula;
        Value expected;
    } cases[] = {
        {"{T.Code} = 'ca01'", Value(true)},  // text without case
        {"'It''s' & \"x\"", Value("It'sx")},
        {"{T.Code} in ['X', 'CA01']", Value(true)},
        {"{T.Code} like 'C?0*'", Value(true)},
        {"{T.Code} like 'A*'", Value(false)},
        {"{T.Code} startswith 'ca'", Value(true)},
        {"Trim({T.Name})", Value("O'Neil")},
        {"ToText({T.Amt})", Value("12.50")},
        {"ToText({T.Qty}, 0) & '/' & ToText(Date(2007,4,1))", Value("3/01/04/2007")},
        {"{T.When} >= Date(2007,04,01) and {T.When} < Date(2007,4,2)", Value(true)},
        {"if {T.Amt} > 10 then 'big' else 'small'", Value("big")},
        // IIF evaluates only the branch it takes; a Null condition takes the last.
        {"IIF({T.Flag}, {T.Qty}, 1 / 0)", Value(3)},
        {"iif({T.None} = 'x', 1, -1 * {T.Amt})", Value(-12.5)},
        // A date read back as ISO text takes a date pattern as a date does.
        {"ToText({T.Saved}, 'MM/yyyy') & ToText({T.Name}, 'yyyy')", Value("06/2007  O'Neil ")},
        {"-{T.Qty} + 2 * 3 mod 4", Value(-1.0)},
        {"{@double} = 25", Value(true)},
        {"IsNull({T.None}) and not IsNull({T.Code})", Value(true)},
        // Null: a comparison is Null, "and" with False is False, "or" with True is True.
        {"{T.None} = 'x'", Value()},
        {"not ({T.None} = 'x')", Value()},
        {"{T.None} = 'x' and False", Value(false)},
        {"{T.None} = 'x' or {T.Flag}", Value(true)},
        {"{T.None} in ['a']", Value()},
        // Characters counted from 1; a range past the end is cut, one before the start is empty.
        {"{T.Code}[1 to 1] = 'C' and {T.Code}[3] = '0'", Value(true)},
        {"{T.Code}[3 to 9] & '|' & {T.Code}[0 to 2]", Value("01|")},
        // An amount in words; none for what cannot be owed.
        {"ToWords({T.Amt} * 1000 + 0.5)", Value("TWELVE THOUSAND FIVE HUNDRED  Paise FIFTY Only")},
        {"ToWords(-{T.Amt})", Value("")},
        {"ToWords({T.None})", Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(Eval(c.formula), c.expected);
    }
}

// A date-time compared with a bare date compares by calendar day, on the rows
// and in what is pushed into SQL: 18:00 on the day is on it.
TEST(Formula, ADateTimeComparesWithABareDateByDay) {
    FormulaSqlNames names;
    const std::string column = "\"T\".\"Saved\"";
    names.field = [&](const std::string&) { return &column; };
    names.formula = [](const std::string&) { return FormulaNodePtr(); };
    names.parameter = [](const std::string&) { return Value(); };
    const Value day(SqlDate::Ymd(2007, 6, 30)), next(SqlDate::Ymd(2007, 7, 1));
    const struct {
        const char* formula;
        bool onRows;
        const char* sql;
        Params params;
    } cases[] = {
        {"{T.Saved} = Date(2007,6,30)", true, "(\"T\".\"Saved\" >= ? AND \"T\".\"Saved\" < ?)", {day, next}},
        {"{T.Saved} <> Date(2007,6,30)", false, "(\"T\".\"Saved\" < ? OR \"T\".\"Saved\" >= ?)", {day, next}},
        {"{T.Saved} <= Date(2007,6,30)", true, "(\"T\".\"Saved\" < ?)", {next}},
        {"{T.Saved} < Date(2007,6,30)", false, "(\"T\".\"Saved\" < ?)", {day}},
        {"{T.Saved} > Date(2007,6,30)", false, "(\"T\".\"Saved\" >= ?)", {next}},
        {"Date(2007,6,30) >= {T.Saved}", true, "(\"T\".\"Saved\" < ?)", {next}},
        {"{T.Saved} >= Date(2007,6,30)", true, "(\"T\".\"Saved\" >= ?)", {day}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(Eval(c.formula), Value(c.onRows));
        const SelectionSplit split = SplitSelection(ParseFormula(c.formula), DbKind::File, names);
        EXPECT_EQ(split.pushed.sql, c.sql);
        EXPECT_EQ(split.pushed.params, c.params);
    }
}

TEST(Formula, FaultsAreReportedWithTheirPlace) {
    const char* bad[] = {"{T.Code} = 'x", "({T.Amt} + 1", "{T.Code} = = 1", "Date(2007,2,30)",
                         "Frobnicate(1)", "{Code} = 1",    "1 2",            "if True 1 else 2"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseFormula(text), FormulaError);
    }
    EXPECT_THROW(Eval("{T.Code} > 5"), FormulaError);
    EXPECT_THROW(Eval("{T.Amt} / 0"), FormulaError);
}

// Arguments out of a function's range, and dates past the calendar: each is
// refused with the function named, before any cast or allocation it would
// overflow; a library failure underneath still comes out as a FormulaError.
TEST(Formula, ValuesOutOfRangeAreRefusedNamingTheFunction) {
    const struct {
        const char* formula;
        const char* message;
    } cases[] = {
        {"Date(2007, 4, 1) + 3000000", "The date after '+' is outside years 1 to 9999."},
        {"Date(2007, 4, 1) + -3000000", "The date after '+' is outside years 1 to 9999."},
        {"Date(2007, 4, 1) + 99999999999999999999", "The date after '+' is outside years 1 to 9999."},
        {"Date(9999, 12, 31) + 1", "The date after '+' is outside years 1 to 9999."},
        {"Date({T.Qty} * 1000000000000, 4, 1)", "Date takes a year from 1 to 9999."},
        {"Date(2007, 4294967300, 1)", "Date takes a month from 1 to 12."},
        {"Date(2007, 4, 99999999999999999999)", "Date takes a day from 1 to 31."},
        {"ToText(1.5, 4294967298)", "ToText takes 0 to 15 decimals."},
        {"ToText(1.5, -1)", "ToText takes 0 to 15 decimals."},
        {"Left('abc', 99999999999999999999)", "Left takes a length from -2147483647 to 2147483647."},
        {"Right('abc', -99999999999999999999)", "Right takes a length from -2147483647 to 2147483647."},
        {"'abc'[1 to 99999999999999999999]", "x[a to b] takes a position from -2147483647 to 2147483647."},
        {"'abc'[99999999999999999999]", "x[a to b] takes a position from -2147483647 to 2147483647."},
        {"Round(1, 2000000000)", "Round takes decimals from -20 to 20."},
        {"Round(1, -2000000000)", "Round takes decimals from -20 to 20."},
        {"{X.Unknown}", "The formula could not be worked out."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        try {
            Eval(c.formula);
            ADD_FAILURE() << "no error";
        } catch (const FormulaError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // Inside the ranges nothing changes.
    EXPECT_EQ(Eval("Left('abc', 2147483647) & Right('abc', -5) & 'abc'[2 to 2147483647]"), Value("abcbc"));
    EXPECT_EQ(Eval("Round(1234.5678, 20) = 1234.5678 and Round(1250, -2) = 1300"), Value(true));
    EXPECT_EQ(Eval("ToText(Date(9999, 12, 30) + 1)"), Value("31/12/9999"));
}

// A whole-number sum, difference or product past the range of a whole number
// is carried as a double, as a literal of 16 digits or more is, never wrapped.
TEST(Formula, WholeNumbersPastTheirRangeBecomeDoubles) {
    const struct {
        const char* formula;
        double expected;
    } cases[] = {
        {"999999999999999 * 9999", 999999999999999.0 * 9999},
        {"999999999999999 * 9000 + 999999999999999 * 9000", 999999999999999.0 * 18000},
        {"-(999999999999999 * 9000) - 999999999999999 * 9000", -999999999999999.0 * 18000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        const Value v = Eval(c.formula);
        ASSERT_EQ(v.GetType(), Value::Type::Double);
        EXPECT_DOUBLE_EQ(v.AsDouble(), c.expected);
    }
    EXPECT_EQ(Eval("999999999999999 * 9000"), Value(999999999999999LL * 9000));
    EXPECT_EQ(Eval("999999999999999 * 9000").GetType(), Value::Type::Integer);
}

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int k = 0; k < times; ++k) out += part;
    return out;
}

// Every way the language nests: the parser, the evaluator and each walk over
// a parsed tree recurse once per level, so a hostile report definition with
// thousands of levels must be refused when it is parsed, not overflow the
// stack. A chain of operators builds its tree in a loop and counts the same.
TEST(Formula, NestingPastTheLimitIsRefusedNotACrash) {
    const struct {
        const char* before;
        const char* core;
        const char* after;
        Value atTheLimit;
    } cases[] = {
        {"(", "1", ")", Value(1)},
        {"-", "1", "", Value(-1)},
        {"+", "1", "", Value(1)},
        {"not ", "True", "", Value(false)},
        {"if True then ", "1", "", Value(1)},
        {"Abs(", "1", ")", Value(1.0)},
        {"", "1", " + 1", Value(kMaxFormulaDepth)},
        {"", "True", " and True", Value(true)},
        {"", "'x'", "[1]", Value("x")},
        {"", "True", " in [True]", Value(true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + c.core + c.after);
        // The whole formula is the first level.
        const auto nested = [&](int times) { return Repeat(c.before, times) + c.core + Repeat(c.after, times); };
        EXPECT_EQ(Eval(nested(kMaxFormulaDepth - 1)), c.atTheLimit);
        for (int times : {kMaxFormulaDepth, 10000}) {
            try {
                ParseFormula(nested(times));
                ADD_FAILURE() << times << " levels were accepted";
            } catch (const FormulaError& e) {
                EXPECT_NE(std::string(e.what()).find("The formula is nested too deeply: more than 200 levels. (at character"),
                          std::string::npos)
                    << e.what();
            }
        }
    }
}

TEST(FormulaLiteral, ReadsBackAsTheSameValue) {
    const Value values[] = {Value("O'Neil"), Value("''"), Value(SqlDate::Ymd(2007, 4, 1)), Value(true),
                            Value(false),   Value(-3),   Value(1234.5)};
    for (const Value& v : values) {
        const std::string literal = FormulaLiteral(v);
        SCOPED_TRACE(literal);
        Value back = Eval(literal);
        if (v.GetType() == Value::Type::Double) EXPECT_DOUBLE_EQ(back.AsDouble(), v.AsDouble());
        else if (v.GetType() == Value::Type::Integer) EXPECT_EQ(back.AsInt(), v.AsInt());
        else EXPECT_EQ(back, v);
    }
    EXPECT_EQ(FormulaString("O'Neil"), "'O''Neil'");
    EXPECT_EQ(FormulaDate(SqlDate::Ymd(2007, 4, 1)), "Date(2007,04,01)");
    EXPECT_EQ(FormulaDatePlain(SqlDate::Ymd(2007, 4, 1)), "Date(2007,4,1)");
    // The criteria screen's "yyyy,MM,dd" text makes the same literal as the date.
    EXPECT_EQ(FormulaDateText("2007,04,01"), FormulaDate(SqlDate::Ymd(2007, 4, 1)));
    EXPECT_EQ(Eval(FormulaDateText("2007,04,01")), Value(SqlDate::Ymd(2007, 4, 1)));
    EXPECT_EQ(FormulaDateText(""), "Date()");
    EXPECT_EQ(FormulaAssignment("header", Value("A B")), "header='A B'");
}

}  // namespace
}  // namespace veltrano
