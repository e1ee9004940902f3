// Gaps in an automatically numbered invoice series (cash memos, excise
// invoices, invoices): the numbers up to the highest one in use that no
// invoice of the open year carries. The series' form comes from Par (the
// group's AutoNumbering, NumberStyle and NumberFormat); the numbers from
// InvoiceHeader. The maintenance screen shows the outcome on the message
// board.
// Read next: DocNoScheme.h (how those numbers are made).
#pragma once

#include <string>
#include <string_view>

namespace veltrano {

class ZRGBL;

namespace DocNoScheme {

// How a number style splits a number: prefix, serial, suffix.
struct NumberPattern {
    enum class Kind { Prefix, Suffix, Both, Plain };
    Kind kind = Kind::Plain;
    std::string prefix;
    std::string suffix;
};

// The pattern of `style` in the year `yearCode` (708 for 2007-08).
NumberPattern PatternForNumberStyle(std::string_view style, int yearCode);

// The numbering group of a series: "CM" for "41"; "IN" for "43" to "46" and
// for "42" when excise invoices share the invoice numbers; else "EC".
std::string NumberingGroupOfSeries(std::string_view series, bool exciseSharesInvoiceNumbers);

// The text the message board shows for the series in the context's open year:
// the missing numbers, one a line, then a blank line and
// "Total missing documents: <n>"; or the sentence that there is none, or that
// the series is not auto numbered. Raises the engine's errors.
std::string MissingDocumentNumbersText(const ZRGBL& g, std::string_view series);

// Shows that text on the message board ("Message Board"). An engine error is
// shown as a message instead of leaving the routine.
void ShowMissingDocumentNumbers(const ZRGBL& g, std::string_view series);

}  // namespace DocNoScheme
}  // namespace veltrano
