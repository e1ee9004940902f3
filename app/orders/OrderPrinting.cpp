/*
 * Prepares an order's report in two steps, first the letterhead and then the selection of the
 * order.
 */
#include "app/orders/OrderPrinting.h"

#include "app/orders/OrderRules.h"
#include "common/AsciiText.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

std::string OrderSelection(const OrderKind& kind, std::string_view orderId) {
    return "{" + std::string(kind.series) + "." + ToUpperAscii(kind.idColumn) + "} = " + QuotedForFormula(orderId);
}

bool PrepareOrderPrint(const ZRGBL& g, const OrderKind& kind, const std::string& orderId, const std::string& number,
                       const Date& orderDate, const InvoiceLetterhead& letterhead, bool preview,
                       const DocNoScheme::StationeryChooser& chooser, ReportRequest& report) {
    // An order without its id cannot be selected, whatever its number says.
    const std::string shown = TrimBlanks(orderId).empty() ? std::string() : number;
    // A blank id hands over an empty number, so the print is refused as for no order shown, while
    // the title still carries the number as given.
    if (!PrepareLetterheadPrint(g, kind.docType, shown, orderDate, std::string(kind.title) + " No. " + number,
                                letterhead, preview, chooser, report))
        return false;
    // Set last, so a refused print leaves the report without a selection.
    report.SetSelectionFormula(OrderSelection(kind, orderId));
    return true;
}

}  // namespace veltrano
