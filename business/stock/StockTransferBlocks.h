// The item block of the stock transfer layout, which the sales invoice file
// writes too: an Item element (serial, code, name, narration, specifications,
// quantity, unit, rate and discount) with the manufacturer's documents the
// stock line draws (ExciseDocs, only when the document is an excise one) and
// the lots it draws (Lots, typed "FIFO", "One" or "Many" by their number).
// Every text goes through XmlEscape and every number through NumberText;
// each line ends with CR LF. Supplier and maker names are read on `holder`.
// Read next: business/sales/SalesInvoiceFile.h, boStockItem.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace veltrano {

class boStockItem;
class daCommon;

struct TransferItemValues {
    int serial = 0;
    std::string_view quantityAttribute;  // "Qty" for a stock document, "ReceivedQty" for an invoice
    std::string rate;                    // written as given, empty for a stock document
    std::string disc;
    bool exciseDocs = false;
};

// Appends the Item element of `line` to `text`.
void AppendTransferItem(std::string& text, const std::shared_ptr<daCommon>& holder, boStockItem& line,
                        const TransferItemValues& values);

}  // namespace veltrano
