// The totals of a credit or debit note: the tax split of an amount that
// includes tax, the surcharge on the sales tax as shown, and the part of the
// note set against no bill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/accounts/NoteTax.h"
#include "common/Numbers.h"

namespace veltrano::test {
namespace {

TEST(NoteTax, TheTotalIsSplitIntoTaxableValueAndTheThreeTaxes) {
    struct Case {
        std::vector<NoteRow> rows;
        const char* code;
        const char* st;
        const char* sc;
        const char* to;
        const char* expected;  // sales tax, surcharge, turnover tax, total, adjustable
    } cases[] = {
        {{{"N", "1000"}, {"N", "150"}}, "VAT4", "4", "10", "1", "43.64 4.36 10.91 1150.00 1150.00"},
        {{{"N", "2000"}}, "VAT12", "12.5", "0.00", "0.00", "222.22 0.00 0.00 2000.00 2000.00"},
        {{{"S", "500"}, {"N", "200"}}, "", "", "0.00", "0.00", "0.00 0.00 0.00 700.00 200.00"},
        // A text that is not wholly a number is no amount, never its leading digits.
        {{{"N", "abc"}, {"N", "12.5x"}}, "", "", "0.00", "0.00", "0.00 0.00 0.00 0.00 0.00"},
        {{}, "VAT4", "4", "10", "1", "0.00 0.00 0.00 0.00 0.00"},
        // A typed surcharge percent counts: 15 % of the sales tax as shown.
        {{{"N", "1000"}, {"N", "150"}}, "VAT4", "4", "15", "1", "43.56 6.53 10.89 1150.00 1150.00"},
        // Taxable values at an exact half paisa go to the even neighbour:
        // 66,236.375 to 66,236.38 and 63.125 to 63.12, whichever side of the
        // half the binary arithmetic of the formula falls.
        {{{"N", "3.04"}, {"N", "68882.79"}}, "VAT4", "4", "0.00", "0.00", "2649.46 0.00 0.00 68885.83 68885.83"},
        {{{"N", "65.65"}}, "VAT4", "4", "0.00", "0.00", "2.52 0.00 0.00 65.65 65.65"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        NoteTaxFields f;
        f.taxCode = c.code;
        f.taxPercent = c.st;
        f.surchargePercent = c.sc;
        f.turnoverPercent = c.to;
        f.salesTax = "9.99";  // stale amounts are replaced
        const double adjustable = CalculateNoteTotals(c.rows, f, true);
        EXPECT_EQ(f.salesTax + " " + f.surcharge + " " + f.turnoverTax + " " + f.total + " " +
                      FormatNumber(adjustable, "#0.00"),
                  c.expected);
    }
}

TEST(NoteTax, WithoutRecalculationTypedTaxAmountsStand) {
    NoteTaxFields f;
    f.taxCode = "VAT4";
    f.taxPercent = "4";
    f.salesTax = "40.00";
    f.surcharge = "1.00";
    CalculateNoteTotals({{"N", "1000"}}, f, false);
    EXPECT_EQ(f.salesTax + " " + f.surcharge + " " + f.total, "40.00 1.00 1000.00");
}

}  // namespace
}  // namespace veltrano::test
