// Sales invoice headers read back, each under its invoice number, year and
// type (CompositeKey). ReadAll gives every header its accounts, tax head,
// parties (codes with no row kept as code-only objects, so a read-then-Edit
// keeps them), lines and sales postings ("S"); ReadOpeningInvoices copies the
// header's own values only, which is all the new-company wizard needs to
// tell whether an opening bill's number is taken. Each read starts from an
// empty list; headers carry their change counter and no holder.
// Read next: boInvoiceHeader.h, boInvoiceDetails.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/sales/boInvoiceHeader.h"

namespace veltrano {

class daInvoiceHeader;

class boInvoiceHeaders : public boCollection<boInvoiceHeader> {
public:
    boInvoiceHeaders();

    // The key a header is held under.
    static std::string KeyOf(const boInvoiceHeader& header);

    // The invoices numbered `varInvoiceno` (empty: any) of year `varYear`
    // (0: any) and type `varInvoiceType` (blank: any); true when one was read.
    bool ReadAll(std::string_view varInvoiceno, std::int32_t varYear = 0, std::string_view varInvoiceType = {});
    bool ReadOpeningInvoices(std::string_view varInvoiceno, std::int32_t varYear = 0,
                             std::string_view varInvoiceType = {});

private:
    bool Read(std::string_view moduleName, bool whole, std::string_view number, std::int32_t year,
              std::string_view type);
    std::shared_ptr<boInvoiceHeader> HeaderOf(const daInvoiceHeader& row, bool whole);
};

}  // namespace veltrano
