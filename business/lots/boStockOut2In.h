// The link of a despatched stock line to a receipt line it draws on
// (StockOut2In) with the lots and manufacturer's documents it draws there,
// and the line's list of links. Add writes the link, then its lot draws,
// then its document draws; Edit rewrites the quantity and applies each
// draw's flag, document draws as well as lot draws; Delete removes all three
// by key, the draws a caller did not load included. Each ends with the
// over-draw re-check of the receipt line; a failing draw fails the link and
// the caller rolls back.
// Read next: boStockOutDraws.h, data/stock/StockDraws.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/core/boStockState.h"

namespace veltrano {

class boStockOutItemLots;
class boStockOutItemMfgDocs;

class boStockOut2In : public boObject {
public:
    bool Add();
    // Rewrites the quantity drawn, then acts on each document draw and each
    // lot draw by its flag (add, edit, delete; unchanged ones untouched).
    bool Edit();
    // Raises its failure for the owner to show; true otherwise.
    bool Delete();

    std::string StockItemOutId;
    std::string StockItemInId;
    double Quantity = 0;
    std::int32_t AEDStatus = aedRead;
    // For the caller to keep what the link drew when loaded; never stored,
    // and ReadAll leaves it 0.
    double QtyBeforeAdjustment = 0;

    const std::shared_ptr<boStockOutItemLots>& StockOutItemLots();
    void SetStockOutItemLots(std::shared_ptr<boStockOutItemLots> value) { lots_ = std::move(value); }
    const std::shared_ptr<boStockOutItemMfgDocs>& StockOutItemMfgDocs();
    void SetStockOutItemMfgDocs(std::shared_ptr<boStockOutItemMfgDocs> value) { docs_ = std::move(value); }

    // Nothing to report; kept for the file writers that ask.
    std::string GetInwardDetails() const { return {}; }

private:
    std::shared_ptr<boStockOutItemLots> lots_;
    std::shared_ptr<boStockOutItemMfgDocs> docs_;
};

// Keyed by despatch line id followed by receipt line id, without letter
// case; ReadAll starts empty.
class boStockOut2Ins : public boCollection<boStockOut2In> {
public:
    boStockOut2Ins();
    using boCollection::Clear;
    bool ReadAll(std::string_view StockItemOutId, std::string_view StockItemInId = {});
};

}  // namespace veltrano
