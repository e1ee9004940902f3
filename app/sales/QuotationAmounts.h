// The two computed figures of a quotation line: the rate of one unit after
// the line discount, and the amount. The rate is for "Per" units, so it is
// first brought to one unit; the discount lowers that, the surcharge raises
// the discounted rate and the excise duty raises the result again; the unit
// rate is rounded to paise (halves away from zero) before it is multiplied
// by the quantity, and the amount is not rounded again. A line whose "Per"
// is 0 has no figures.
// Read next: QuotationRules.h (the grid that shows them).
#pragma once

#include <optional>

namespace veltrano {

struct LineFigures {
    double afterDiscRate = 0;
    double amount = 0;
};

std::optional<LineFigures> QuotationLineFigures(double qty, double per, double rate, double discPercent,
                                                double surchargePercent, double edPercent);

}  // namespace veltrano
