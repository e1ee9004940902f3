// The figures of order lines and the reorder proposal, apart from any grid
// so that screens, pick lists and benchmarks compute them alike.
// A purchase order line rounds its discounted rate to paise before the
// quantity multiplies it; a sales order line does not round. The rate
// difference of a sales order is what its billing rates (after discount)
// exceed the agreed rates by. A reorder proposal ticks an item whose stock
// has fallen to its reorder level, or that has a minimum order and no level.
// Read next: OrderRules.h (the grids that show them), ReorderList.h.
#pragma once

namespace veltrano {

double PurchaseOrderLineAmount(double qty, double rate, double discPercent, bool lineDiscount);
double SalesOrderLineAmount(double qty, double rate, double discPercent, bool lineDiscount);
double SalesOrderRateDifference(double qty, double rate, double discPercent, double agreedRate);
// The commission of the "Percentage" basis: the rate folded into -100..100
// as the rate box shows it, applied to the total.
double PercentageCommissionRate(double typedRate);
double PercentageCommission(double rate, double totalAmount);

struct ReorderProposal {
    bool pick = false;
    double orderNow = 0;
};
ReorderProposal ProposeReorder(double reorderLevel, double minOrderQty, double stock);

}  // namespace veltrano
