// The blocks of the stock transfer layout that the stock transfer file and
// the sales invoice file share: the file head and tail, and the Item element
// of one stock line (serial, code, name, narration, product features,
// quantity, unit, rate and discount) with its manufacturer's documents
// (ExciseDocs) and lots (Lots, typed "FIFO", "One" or "Many" by their
// number). A receipt's line lists the documents it came in under and its own
// lots; a despatched line lists the documents it draws (only for an excise
// document) and the lots it draws.
// Every text goes through XmlEscape and every number through NumberText;
// each line ends with CR LF. Supplier and maker names are read on `holder`.
// Read next: StockTransferFile.h, business/sales/SalesInvoiceFile.h.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace veltrano {

class Date;
class boStockItem;
class daCommon;

struct TransferItemValues {
    int serial = 0;
    std::string_view quantityAttribute;  // "Qty" for a stock document, "ReceivedQty" for an invoice
    std::string rate;                    // written as given, empty for a stock document
    std::string disc;
    bool exciseDocs = false;  // a despatched line: list the documents it draws
    bool inward = false;      // a receipt's line: its own documents and lots
};

// The file head up to "<Stocks>": file name and description, the sender's
// date and the number of documents.
void AppendTransferHead(std::string& text, std::string_view fileName, std::string_view description,
                        const Date& today, std::size_t count);
// "</Stocks>" and "</Root>".
void AppendTransferTail(std::string& text);

// Appends the Item element of `line` to `text`.
void AppendTransferItem(std::string& text, const std::shared_ptr<daCommon>& holder, boStockItem& line,
                        const TransferItemValues& values);

}  // namespace veltrano
