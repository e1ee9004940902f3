// The print of a purchase or sales order: the stationery of its kind ("55",
// "65") valid on the order date, the seven letterhead formulas, and the
// selection of the one order by its id (ids are unique where numbers of
// other years may repeat).
// Read next: app/sales/SalesInvoicePrinting.h (the letterhead),
// app/core/DocNoScheme_Stationery.h.
#pragma once

#include <string>
#include <string_view>

#include "app/core/DocNoScheme_Stationery.h"
#include "app/sales/SalesInvoicePrinting.h"

namespace veltrano {

class ReportRequest;
class ZRGBL;
struct OrderKind;

std::string OrderSelection(const OrderKind& kind, std::string_view orderId);

// False, with nothing to run, for no order shown ("Please select a valid
// document to print") or no stationery chosen.
bool PrepareOrderPrint(const ZRGBL& g, const OrderKind& kind, const std::string& orderId, const std::string& number,
                       const Date& orderDate, const InvoiceLetterhead& letterhead, bool preview,
                       const DocNoScheme::StationeryChooser& chooser, ReportRequest& report);

}  // namespace veltrano
