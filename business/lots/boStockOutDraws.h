// What a despatched stock line draws on a receipt line: the link
// (StockOut2In, with the quantity drawn from that receipt line) and, under
// it, the lots (StockOutItemLot) and manufacturer's documents
// (StockOutItemMfgDoc) it draws. A lot listed under several documents is
// drawn under its first listing, so it is counted and read back once.
// Each collection is keyed without letter case and ReadAll starts from an
// empty list.
// Read next: boStockOut2In.h, data/lots/daStockOutItemLot.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "business/core/boCollection.h"
#include "business/core/boStockState.h"

namespace veltrano {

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
    std::int32_t AEDStatus = aedUnchanged;  // what the owning link's Edit does with it
};

class boStockOutItemLots : public boCollection<boStockOutItemLot> {
public:
    boStockOutItemLots();
    using boCollection::Clear;
    // The lot draws of despatched line `StockItemOutId` on receipt line
    // `StockItemInId`, keyed by lot id, each with its lot number.
    bool ReadAll(std::string_view StockItemOutId, std::string_view StockItemInId);
};

class boStockOutItemMfgDoc : public boObject {
public:
    bool Add();
    // Rewrites the quantity of the draw its three ids name, then re-checks
    // the receipt line it draws on.
    bool Edit();
    bool Delete();

    std::string StockItemOutId;
    std::string StockMfgDocId;
    std::string StockItemInId;
    double Quantity = 0;
    std::string SupplierCode;
    std::string SupplierDocNo;
    std::string SupplierDocDate;
    std::int32_t AEDStatus = aedUnchanged;  // what the owning link's Edit does with it

    // Nothing to report; kept for the file writers that ask.
    std::string GetMfgDocDetails() const { return {}; }
};

class boStockOutItemMfgDocs : public boCollection<boStockOutItemMfgDoc> {
public:
    boStockOutItemMfgDocs();
    using boCollection::Clear;
    // Keyed by document id; a receipt without challan or maker reads empty.
    bool ReadAll(std::string_view StockItemOutId, std::string_view StockItemInId);
};

}  // namespace veltrano
