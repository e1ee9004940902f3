// The item lines of a sales invoice, each under its invoice number, year
// and entry number (CompositeKey), so two lines billing one stock line are
// both held. ReadAll adds the stored lines of an invoice in stock-line
// order, each with the stock line it bills (a line without one reads none).
// Lines read are not given the holder.
// Read next: boInvoiceDetail.h, boInvoiceHeader.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/sales/boInvoiceDetail.h"

namespace veltrano {

class boInvoiceDetails : public boCollection<boInvoiceDetail> {
public:
    boInvoiceDetails();

    // The key a line is held under.
    static std::string KeyOf(const boInvoiceDetail& line);

    // The lines of invoice `varInvoiceno` (empty: any) of year `varYear`
    // (0: any); true when one was read.
    bool ReadAll(std::string_view varInvoiceno, std::int32_t varYear);
};

}  // namespace veltrano
