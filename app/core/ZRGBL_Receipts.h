// Two enquiries of the sales screens, as tab-separated text for the message
// board: what has been set against one sales invoice (cash and bank receipts,
// debit notes, journal lines that name it as the bill they settle), and the
// earlier sales of one item to one party with rates, discounts and taxes.
// Read next: ZRGBL_CreditCheck.h (the other party enquiry of those screens).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/Date.h"

namespace veltrano {

class ZRGBL;

// The message for the invoice of the open year, or nothing when no line
// settles it.
std::optional<std::string> InvoiceReceiptsText(const ZRGBL& g, std::string_view invoiceNo,
                                               const Date& invoiceDate);

// Shows that message on the message board; shows nothing when there is none.
void ShowInvoiceReceipts(const ZRGBL& g, std::string_view invoiceNo, const Date& invoiceDate);

// Header, a rule of 180 "=" and one line per earlier sale of the item to the
// party (every year, newest invoice date first).
std::string GetLastSalesPrices(const ZRGBL& g, std::string_view partyAccountCode, std::string_view itemCode);

}  // namespace veltrano
