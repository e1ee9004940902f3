// Purchase bill headers read back, each under its purchase number and year
// (CompositeKey: bill B1 of year 1011 and bill B1101 of year 1 are both
// held). ReadAll gives every header its supplier, purchase and tax accounts,
// tax head (codes with no row kept as code-only objects, so a read-then-Edit
// keeps them) and lines; ReadPurchaseInvoices copies the header's own values
// and the purchase account's code only, which is all the new-company wizard
// needs to tell whether an opening bill's number is taken. Both add to what
// is held; headers carry their change counter and no holder.
// Read next: boPurchaseHeader.h, boPurchaseDetails.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/purchase/boPurchaseHeader.h"

namespace veltrano {

class daPurchaseHeader;

class boPurchaseHeaders : public boCollection<boPurchaseHeader> {
public:
    boPurchaseHeaders();

    // The key a header is held under.
    static std::string KeyOf(const boPurchaseHeader& header);

    // The bills numbered `varPNumber` (empty: any) of year `varYear` (0:
    // any), of every invoice type; true when one was read.
    bool ReadAll(std::string_view varPNumber, std::int32_t varYear);
    bool ReadPurchaseInvoices(std::string_view varPNumber, std::int32_t varYear = 0);

private:
    bool Read(std::string_view moduleName, bool whole, std::string_view number, std::int32_t year);
    std::shared_ptr<boPurchaseHeader> HeaderOf(const daPurchaseHeader& row, bool whole);
};

}  // namespace veltrano
