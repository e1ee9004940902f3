// One line of a stock document (StockItem) with its valuation rows and the
// lots received on it. The owner hands two counters by reference that run
// across the whole document: every lot of one document takes the next value
// of the lot counter, whichever line makes it, so lot ids never repeat
// within a document. Add writes the line, then its own valuation rows (keyed
// by its id twice, at its quantity), then its lots - or, when the line has
// one manufacturer's document without lots of its own, hands its lots to
// that document (taken back again when the save fails, so a retry hands
// them over afresh) - then its documents, then its links; Edit rewrites the line and applies
// each lot's, document's and link's flag; Delete removes the line by key with
// everything hanging on it. A failing child fails the line, and every member
// ends with the over-draw re-check of the line, so a receipt lowered or
// removed under a despatch's draw is refused; the caller rolls back.
// Read next: boStockItems.h, boStockItemLot.h, data/stock/StockLines.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/core/boObject.h"
#include "business/core/boStockState.h"

namespace veltrano {

class boItem;
class boStockItemLots;
class boStockItemMfgDocs;
class boStockOut2Ins;
class boStockItemValues;

class boStockItem : public boObject {
public:
    bool Add(std::int32_t& NewLotKeyId, std::int32_t& NewMfgDocKeyId);
    // New lots are numbered past every lot id stored under the document,
    // whatever the counter says, so an id in use is never issued again.
    bool Edit(std::int32_t& NewLotKeyId, std::int32_t& NewMfgDocKeyId);
    bool Delete();

    std::string StockItemID;
    std::string StockId;
    std::string Narration;
    double Quantity = 0;
    std::int32_t AEDStatus = aedRead;
    // Held for the caller while it works on the line; never stored.
    std::string ExciseTariffID;
    std::string Tag;
    std::string LotwiseStkMgmt;

    // The line's item (only its code is stored), lots and valuation rows;
    // each read creates an empty one when none is held.
    const std::shared_ptr<boItem>& itemcode();
    void Setitemcode(std::shared_ptr<boItem> value) { item_ = std::move(value); }
    const std::shared_ptr<boStockItemLots>& StockItemLots();
    void SetStockItemLots(std::shared_ptr<boStockItemLots> value) { lots_ = std::move(value); }
    const std::shared_ptr<boStockItemValues>& StockItemValues();
    void SetStockItemValues(std::shared_ptr<boStockItemValues> value) { values_ = std::move(value); }
    // The manufacturer's documents the line came in under.
    const std::shared_ptr<boStockItemMfgDocs>& StockItemMfgDocs();
    void SetStockItemMfgDocs(std::shared_ptr<boStockItemMfgDocs> value) { docs_ = std::move(value); }
    // The receipt lines a despatched line draws on, with what it draws there.
    const std::shared_ptr<boStockOut2Ins>& StockOut2Ins();
    void SetStockOut2Ins(std::shared_ptr<boStockOut2Ins> value) { links_ = std::move(value); }

private:
    void WriteRow(bool adding);
    void AddLot(class boStockItemLot& lot, std::int32_t& NewLotKeyId);
    void Recheck();

    std::shared_ptr<boItem> item_;
    std::shared_ptr<boStockItemLots> lots_;
    std::shared_ptr<boStockItemValues> values_;
    std::shared_ptr<boStockItemMfgDocs> docs_;
    std::shared_ptr<boStockOut2Ins> links_;
};

}  // namespace veltrano
