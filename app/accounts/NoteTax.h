// The totals of a credit or debit note: the note's amounts include tax, so
// with a tax head the total is split into the taxable value and the sales
// tax, the surcharge on the sales tax as shown, and the turnover tax. The
// part set against no bill (rows of kind "N") is what the note leaves
// adjustable. The percents are those the fields hold at the moment, so a
// typed surcharge or turnover-tax percent counts in every later calculation.
// Read next: NoteTax.cpp.
#pragma once

#include <string>
#include <vector>

namespace veltrano {

// One note row as the grid holds it: its kind and its amount text.
struct NoteRow {
    std::string kind;
    std::string amount;
};

// The tax block's fields, as texts.
struct NoteTaxFields {
    std::string taxCode;  // empty: no tax head
    std::string taxPercent;
    std::string surchargePercent = "0.00";
    std::string turnoverPercent = "0.00";
    std::string salesTax = "0.00";
    std::string surcharge = "0.00";
    std::string turnoverTax = "0.00";
    std::string total = "0.00";
};

// Sets the total (and, with `recalculateTax`, the three tax amounts) from
// the rows, each read as its leading number and taken to paise; returns the
// adjustable amount. The taxable value is worked exactly on the paise sum of
// the rows and rounded to paise with an exact half to the even neighbour; the
// amounts are shown "#0.00". Throws Error(kErrOverflow) for a sum beyond any
// amount.
double CalculateNoteTotals(const std::vector<NoteRow>& rows, NoteTaxFields& fields, bool recalculateTax);

}  // namespace veltrano
