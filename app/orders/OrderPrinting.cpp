#include "app/orders/OrderPrinting.h"

#include "app/orders/OrderRules.h"
#include "common/AsciiText.h"
#include "common/Prompt.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

std::string OrderSelection(const OrderKind& kind, std::string_view orderId) {
    return "{" + std::string(kind.series) + "." + ToUpperAscii(kind.idColumn) + "} = " + QuotedForFormula(orderId);
}

bool PrepareOrderPrint(const ZRGBL& g, const OrderKind& kind, const std::string& orderId, const std::string& number,
                       const Date& orderDate, const InvoiceLetterhead& letterhead, bool preview,
                       const DocNoScheme::StationeryChooser& chooser, ReportRequest& report) {
    if (TrimBlanks(orderId).empty() || TrimBlanks(number).empty()) {
        ShowMessage("Please select a valid document to print", Icon::Information);
        return false;
    }
    if (!DocNoScheme::PrepareStationeryReport(g, kind.docType, orderDate, chooser, report)) return false;
    report.SetWindowTitle(std::string(kind.title) + " No. " + number);
    SetLetterheadFormulas(report, letterhead);
    report.SetDestination(preview ? ReportDestination::Window : ReportDestination::Printer);
    report.SetSelectionFormula(OrderSelection(kind, orderId));
    report.SetWindowMaximized(true);
    return true;
}

}  // namespace veltrano
