#include "app/accounts/NoteTax.h"

#include <cstdint>

#include "app/accounts/VoucherGrid.h"
#include "common/Error.h"
#include "common/Numbers.h"

namespace veltrano {

namespace {

// Wide enough for a total in paise times the rate's scale.
__extension__ using Wide = __int128;

constexpr std::int64_t kPercentScale = 1'000'000;  // percents are taken to six decimals

std::string Amount(double value) { return FormatNumber(value, "#0.00"); }

std::int64_t Paise(double amount) { return ToInt64(RoundPaiseHalfAway(amount) * 100); }

std::int64_t ScaledPercent(double percent) { return ToInt64(RoundHalfAway(percent, 6) * kPercentScale); }

// `numerator / denominator` to the nearest whole number, an exact half to the
// even neighbour.
Wide DivideHalfEven(Wide numerator, Wide denominator) {
    const bool negative = (numerator < 0) != (denominator < 0);
    if (numerator < 0) numerator = -numerator;
    if (denominator < 0) denominator = -denominator;
    Wide quotient = numerator / denominator;
    const Wide twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
    return negative ? -quotient : quotient;
}

// The taxable value in `totalPaise`, an amount that includes tax at ST % plus
// a surcharge of SC % on it plus TO %: total x 100 / (100 + E), with E = ST +
// SC x ST / 100 + TO. Worked in whole numbers (E at a scale of 10^-14), so
// that a value ending in an exact half paisa is seen as one and goes to the
// even neighbour; the binary result of the same formula lands either side of
// the half. A rate of -100 % leaves nothing to divide by: no taxable value.
double TaxableValue(std::int64_t totalPaise, double st, double sc, double to) {
    const Wide s = ScaledPercent(st), c = ScaledPercent(sc), o = ScaledPercent(to);
    const Wide scale = Wide{kPercentScale} * kPercentScale * 100;  // 10^14: E x scale is whole
    const Wide rate = s * (kPercentScale * 100) + c * s + o * (kPercentScale * 100);
    const Wide denominator = 100 * scale + rate;
    if (denominator == 0) return 0;
    const Wide paise = DivideHalfEven(Wide{totalPaise} * 100 * scale, denominator);
    return static_cast<double>(paise) / 100;
}

}  // namespace

double CalculateNoteTotals(const std::vector<NoteRow>& rows, NoteTaxFields& fields, bool recalculateTax) {
    // The rows are summed in paise, so the total is exactly the sum of the
    // amounts the rows store.
    std::int64_t total = 0;
    std::int64_t adjustable = 0;
    for (const NoteRow& row : rows) {
        const std::int64_t amount = Paise(VoucherGrid::CellNumber(row.amount));
        if (__builtin_add_overflow(total, amount, &total) ||
            (row.kind == "N" && __builtin_add_overflow(adjustable, amount, &adjustable)))
            throw Error(kErrOverflow, kUnexpectedSource, kOverflowDescription);
    }
    if (recalculateTax) {
        if (fields.taxCode.empty()) {
            fields.salesTax = fields.surcharge = fields.turnoverTax = "0.00";
        } else {
            const double st = VoucherGrid::CellNumber(fields.taxPercent);
            const double sc = VoucherGrid::CellNumber(fields.surchargePercent);
            const double to = VoucherGrid::CellNumber(fields.turnoverPercent);
            const double taxable = TaxableValue(total, st, sc, to);
            fields.salesTax = Amount(st * taxable / 100);
            fields.surcharge = Amount(VoucherGrid::CellNumber(fields.salesTax) * sc / 100);
            fields.turnoverTax = Amount(taxable * to / 100);
        }
    }
    fields.total = Amount(static_cast<double>(total) / 100);
    return static_cast<double>(adjustable) / 100;
}

}  // namespace veltrano
