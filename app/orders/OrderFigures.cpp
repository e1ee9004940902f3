/*
 * Plain arithmetic without state, so a line can be recomputed as often as its cells change.
 */
#include "app/orders/OrderFigures.h"

#include <cmath>

#include "common/Numbers.h"

namespace veltrano {

double PurchaseOrderLineAmount(double qty, double rate, double discPercent, bool lineDiscount) {
    if (!lineDiscount) return qty * rate;
    return qty * RoundPaiseHalfAway(rate * (1 - discPercent / 100));
}

double SalesOrderLineAmount(double qty, double rate, double discPercent, bool lineDiscount) {
    return lineDiscount ? qty * rate * (1 - discPercent / 100) : qty * rate;
}

double SalesOrderRateDifference(double qty, double rate, double discPercent, double agreedRate) {
    return qty * (rate - rate * discPercent / 100 - agreedRate);
}

double PercentageCommissionRate(double typedRate) {
    // 250 and -250 both give 100, and -5 gives 5.
    if (typedRate > 100 || typedRate < -100) return 100;
    return std::fabs(typedRate);
}

double PercentageCommission(double rate, double totalAmount) { return rate * totalAmount / 100; }

ReorderProposal ProposeReorder(double reorderLevel, double minOrderQty, double stock) {
    // Level 10, minimum 25 and stock 4 propose 25, as the shortfall of 6 is below the minimum;
    // stock equal to the level still picks.
    if ((reorderLevel == 0 && minOrderQty == 0) || reorderLevel < stock) return {};
    const double shortfall = reorderLevel - stock;
    return {true, shortfall > minOrderQty ? shortfall : minOrderQty};
}

}  // namespace veltrano
