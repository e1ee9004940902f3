// The one place where values become report formula text. Every report step
// that writes a value into a formula (a formula field "header='...'", a
// record selection "{AccountMaster.Categorycode} = '...'") goes through these,
// so a quote in a name cannot end the literal early and change the formula.
// Read next: Formula.h (the language these literals belong to).
#pragma once

#include <string>
#include <string_view>

#include "platform/db/Value.h"

namespace veltrano {

// 'text' with every ' doubled: O'Neil -> 'O''Neil'.
std::string FormulaString(std::string_view text);
// Date(2007,04,01): year, then month and day of two digits.
std::string FormulaDate(const SqlDate& date);
// Date(2007,4,1): year, month and day as plain integers, for the report steps
// whose formulas write them without leading zeros.
std::string FormulaDatePlain(const SqlDate& date);
// Date(...) around a date the criteria screen already wrote as formula text
// ("2007,04,01"); empty text, no date chosen, gives Date().
std::string FormulaDateText(std::string_view yearMonthDay);
// True / False.
std::string FormulaBoolean(bool value);
// A number with "." and no grouping ("1234.5", "-3").
std::string FormulaNumber(double value);
// Any value by its type; Null has no literal and gives an empty string
// literal ('').
std::string FormulaLiteral(const Value& value);
// "name=literal", the slot text of a formula set by position.
std::string FormulaAssignment(std::string_view name, const Value& value);

}  // namespace veltrano
