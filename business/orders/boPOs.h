// Purchase orders read back whole, keyed by order number (OrderNo). ReadAll
// starts from an empty list; each order comes with its parties, signatory
// and tax head resolved by code (a code with no row kept as a code-only
// object, so a read-then-Edit keeps it), its lines, its commercial and
// payment terms, and the change counter its Edit and Delete require. Item
// raises (5555) for a number not held rather than showing it. Orders read
// are not given the holder.
//
// GenerateXml reads the orders afresh and writes them as the purchase order
// file into GetXml (PurchaseOrderFile.h); ImportPOXml adds the orders of
// such a file, unsaved, after checking all of it, or none.
// Read next: boPO.h, boPoItems.h, PurchaseOrderFile.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/orders/boPO.h"
#include "common/Date.h"

namespace veltrano {

class boPOs : public boCollection<boPO> {
public:
    boPOs();

    // The orders numbered `PONo` (empty: every order); true when one was read.
    bool ReadAll(std::string_view PONo);

    // The order under `vntIndexKey`; raises 5555 when none is held.
    Pointer Item(std::string_view vntIndexKey);

    // Reads the order numbered `OrderNo` (empty: every order) and builds the
    // file, dated `today`, into GetXml. True when an order was written;
    // false when none was or after a failure (shown), GetXml then empty.
    bool GenerateXml(std::string_view OrderNo = {}, std::optional<Date> today = std::nullopt);

    // Adds the orders of the file at `path` ("PO.xml" in the data folder by
    // default); true when the whole file was taken in, false (one message,
    // nothing added) otherwise.
    bool ImportPOXml(std::optional<std::filesystem::path> path = std::nullopt);

    std::string GetXml;
};

}  // namespace veltrano
