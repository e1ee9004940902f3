// The amount in words that a cheque or an invoice carries, in capitals and grouped the
// Indian way (hundred, thousand, lakh, crore). Pure functions: no state, no
// database, no printer.
// Read next: app/accounts/ChequePrintRules.h (where the words line is placed
// on a leaf), platform/report/Formula.h (ToWords).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrano {

// Cheques spell 19 and 90 "NINTEEN" and "NINTY", the words their leaves
// are printed with; other documents spell them as the dictionary does.
enum class WordSpelling { Standard, Cheque };

// The words of a whole number from 1 to 99,99,99,999 ("ONE HUNDRED " for
// 100: a group word keeps its trailing blank when nothing follows it); empty
// for 0, a negative number or anything larger.
std::string AmountInWords(std::int64_t n, WordSpelling spelling = WordSpelling::Standard);

// The words line of an amount cell ("1,234.50"): the rupee words, then
// " Paise " and the paise words when there are paise, then " Only". Grouping
// commas in the rupees are skipped; the paise are the two digits after the
// first ".".
std::string ChequeWordsLine(std::string_view amountText, WordSpelling spelling = WordSpelling::Standard);

}  // namespace veltrano
