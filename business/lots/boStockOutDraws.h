// What a despatched stock line draws on a receipt line: the link
// (StockOut2In, with the quantity drawn from that receipt line) and, under
// it, the lots (StockOutItemLot) and manufacturer's documents
// (StockOutItemMfgDoc) it draws. A lot listed under several documents is
// drawn under its first listing, so it is counted and read back once.
// Each collection is keyed without letter case and ReadAll starts from an
// empty list; what ReadAll reads is keyed by the despatch line's id run
// together with the lot's (or the document's) id, so the draws of several
// despatch lines can share one list.
// Read next: boStockOut2In.h, data/lots/daStockOutItemLot.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/core/boStockState.h"

namespace veltrano {

class boParty;
class boStockItemMfgDocs;

class boStockOutItemLot : public boObject {
public:
    bool Add();
    // Rewrites the quantity of the draw its three ids name, then re-checks
    // the receipt line it draws on.
    bool Edit();
    bool Delete();

    std::string StockItemOutId;
    std::string StockLotID;
    std::string StockItemInId;
    double Quantity = 0;
    std::string StockMfgDocId;  // the listing the draw counts under, as stored
    std::string LotNo;          // read only
    // For the caller to keep what the draw held when loaded; never stored,
    // and ReadAll leaves it 0.
    double QtyBeforeAdjustment = 0;
    std::int32_t AEDStatus = aedRead;  // what the owning link's Edit does with it
};

class boStockOutItemLots : public boCollection<boStockOutItemLot> {
public:
    boStockOutItemLots();
    using boCollection::Clear;
    // The lot draws of despatched line `StockItemOutId`, narrowed to receipt
    // line `StockItemInId` and lot `StockLotID` when those are not empty, in
    // the order of line and lot id. Each carries its lot number, looked up
    // among the lots of the receipt line it draws on (empty when the lot is
    // no longer there).
    bool ReadAll(std::string_view StockItemOutId, std::string_view StockItemInId = {},
                 std::string_view StockLotID = {});
};

class boStockOutItemMfgDoc : public boObject {
public:
    bool Add();
    // Rewrites the quantity of the draw its three ids name, then re-checks
    // the receipt line it draws on.
    bool Edit();
    // -1 when the row is gone, 0 after a failure has been shown.
    std::int16_t Delete();

    // Only these four reach the row.
    std::string StockItemOutId;
    std::string StockMfgDocId;
    std::string StockItemInId;
    double Quantity = 0;

    // Filled by ReadAll from the receipt drawn on, never written: its
    // consignor, its challan number and date, and the drawn document as
    // stored (with its lots and maker). Reading Supplier or
    // StockItemMfgInwardDetails when none is held gives an empty one.
    const std::shared_ptr<boParty>& Supplier();
    void SetSupplier(std::shared_ptr<boParty> value) { supplier_ = std::move(value); }
    std::string SupplierDocNo;
    std::string SupplierDocDate;
    const std::shared_ptr<boStockItemMfgDocs>& StockItemMfgInwardDetails();
    void SetStockItemMfgInwardDetails(std::shared_ptr<boStockItemMfgDocs> value) { inward_ = std::move(value); }

    // For the caller to keep what the draw held when loaded; never stored,
    // and ReadAll leaves it 0.
    double QtyBeforeAdjustment = 0;
    std::int32_t AEDStatus = aedRead;  // what the owning link's Edit does with it

    // Nothing to report; kept for the file writers that ask.
    std::string GetMfgDocDetails() const { return {}; }

private:
    std::shared_ptr<boParty> supplier_;
    std::shared_ptr<boStockItemMfgDocs> inward_;
};

class boStockOutItemMfgDocs : public boCollection<boStockOutItemMfgDoc> {
public:
    boStockOutItemMfgDocs();
    using boCollection::Clear;
    // The document draws of despatched line `StockItemOutId`, narrowed to
    // receipt line `StockItemInId` and document `StockMfgDocId` when those
    // are not empty, in the order of line and document id. A receipt without
    // challan or consignor reads empty there; a consignor no longer among
    // the parties, or a document no longer stored, leaves the draw without
    // it.
    bool ReadAll(std::string_view StockItemOutId, std::string_view StockItemInId,
                 std::string_view StockMfgDocId = {});
};

}  // namespace veltrano
