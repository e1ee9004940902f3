// The sales invoice file: invoices written in the stock transfer layout for
// the side that receives the goods. Each invoice is one Stock element whose
// consignee is the invoice's customer account, with an item block per stock
// line the invoice bills (its lots; an excise invoice, type "42", also its
// manufacturer's documents), the transport details, the charges and taxes,
// and the broker, salesman and remarks.
//
// The text has no declaration; attribute values stand in apostrophes and
// every line ends with CR LF. Every text value goes through XmlEscape (a
// name holding "<" or "&" reads back as written); numbers are written by
// NumberText, the sender's date "dd/MM/yyyy".
// Read next: boInvoiceHeaders.h, business/stock/StockTransferBlocks.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace veltrano {

class Date;
class boInvoiceHeader;
class daCommon;

// Appends the file text of `invoices` (read whole), dated `today`, to `x`;
// supplier and maker names are read on `holder`. Appending in place leaves
// the caller the text written before a failure, without its closing lines.
void SalesInvoiceXml(std::string& x, const std::vector<std::shared_ptr<boInvoiceHeader>>& invoices,
                     const std::shared_ptr<daCommon>& holder, const Date& today);

}  // namespace veltrano
