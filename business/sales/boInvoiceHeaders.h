// Sales invoice headers read back, each under its invoice number, year and
// type (CompositeKey). ReadAll gives every header its accounts, tax head,
// parties (codes with no row kept as code-only objects, so a read-then-Edit
// keeps them), lines and sales postings ("S"); ReadOpeningInvoices copies the
// header's own values only, which is all the new-company wizard needs to
// tell whether an opening bill's number is taken. Each read starts from an
// empty list; headers carry their change counter and no holder.
// GenerateInvoiceXml reads invoices whole and writes them as the sales
// invoice file (SalesInvoiceFile.h) into GetInvoiceXml.
// Read next: boInvoiceHeader.h, boInvoiceDetails.h, SalesInvoiceFile.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/sales/boInvoiceHeader.h"
#include "common/Date.h"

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

    // Reads the invoices as ReadAll does and builds the file, dated `today`,
    // into GetInvoiceXml. True when the file was built (also with no
    // invoice); false after a failure (shown), GetInvoiceXml then empty.
    bool GenerateInvoiceXml(std::string_view InvoiceNo, std::int32_t InvYear, std::string_view InvType,
                            std::optional<Date> today = std::nullopt);

    std::string GetInvoiceXml;

private:
    bool Read(std::string_view moduleName, bool whole, std::string_view number, std::int32_t year,
              std::string_view type);
    std::shared_ptr<boInvoiceHeader> HeaderOf(const daInvoiceHeader& row, bool whole);
};

}  // namespace veltrano
