/*
 * Prices one quotation line from its arguments alone.
 */
#include "app/sales/QuotationAmounts.h"

#include "common/Numbers.h"

namespace veltrano {

std::optional<LineFigures> QuotationLineFigures(double qty, double per, double rate, double discPercent,
                                                double surchargePercent, double edPercent) {
    if (per == 0) return std::nullopt;
    const double discounted = rate / per * (1 - discPercent / 100);
    // Rate 100 per 10 less 10% is 9; surcharge 5% and duty 8% give 10.206, rounded to 10.21, so
    // quantity 3 amounts to 30.63.
    const double unit = RoundHalfAway(discounted * (1 + surchargePercent / 100) * (1 + edPercent / 100), 2);
    return LineFigures{RoundHalfAway(discounted, 2), qty * unit};
}

}  // namespace veltrano
