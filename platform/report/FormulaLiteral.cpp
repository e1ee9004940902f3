/*
 * Turns values into formula text: FormulaLiteral picks the form by the value's type and hands
 * text, doubles, Booleans and dates to the helpers, and FormulaAssignment puts a name in front of
 * its result.
 */
#include "platform/report/FormulaLiteral.h"

#include <cstdio>

#include "common/Numbers.h"

namespace veltrano {

std::string FormulaString(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// Only year, month and day are read, so a time of day in the value does not reach the formula.
std::string FormulaDate(const SqlDate& date) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "Date(%04d,%02d,%02d)", date.year, date.month, date.day);
    return buf;
}

std::string FormulaDatePlain(const SqlDate& date) {
    return "Date(" + std::to_string(date.year) + "," + std::to_string(date.month) + "," + std::to_string(date.day) + ")";
}

std::string FormulaDateText(std::string_view yearMonthDay) { return "Date(" + std::string(yearMonthDay) + ")"; }

std::string FormulaBoolean(bool value) { return value ? "True" : "False"; }

std::string FormulaNumber(double value) { return NumberText(value); }

std::string FormulaLiteral(const Value& value) {
    switch (value.GetType()) {
        case Value::Type::Null: return "''";
        case Value::Type::Text: return FormulaString(*value.TextPtr());
        case Value::Type::Integer: return std::to_string(value.AsInt());
        case Value::Type::Double: return FormulaNumber(value.AsDouble());
        case Value::Type::Boolean: return FormulaBoolean(value.AsBool());
        case Value::Type::Date: return FormulaDate(value.AsDate());
    }
    // Reached only for a type that no case names; it gives the same empty literal as Null.
    return "''";
}

std::string FormulaAssignment(std::string_view name, const Value& value) {
    return std::string(name) + "=" + FormulaLiteral(value);
}

}  // namespace veltrano
