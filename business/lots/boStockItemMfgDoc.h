// A manufacturer's (excise) document of a received stock line
// (StockItemMfgDoc): the maker's excise invoice, the RG23D entries, the
// quantities, assessable value, duty and cess percents and round-offs, and
// the lots it covers. The duty and cess round-offs are stored at three
// decimals, halves away from zero. Add stores the supplier's RG23D number
// with a trailing blank and, when SuppQtyBF is 0, SuppQty in its place -
// the register reports were written against rows stored that way; Edit
// stores both as held. The document's new lots take the stock document's
// shared lot counter, so no two lots of one document share an id; a failing
// lot fails the document.
// Read next: boStockItemMfgDocs.h, boStockItemMfgDocLot.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/core/boObject.h"
#include "business/core/boStockState.h"

namespace veltrano {

class boParty;
class boStockItemMfgDocLots;

class boStockItemMfgDoc : public boObject {
public:
    bool Add(std::int32_t& NewLotKeyId);
    bool Edit(std::int32_t& NewLotKeyId);
    // Without the stock document's counter the lots are numbered from 1.
    bool Add();
    bool Edit();
    bool Delete();

    std::string StockMfgDocId;
    std::string StockItemID;
    std::string RG23DNo;
    std::string MfgrExInvNo;
    std::string MfgrExInvDate;
    double MfgrExInvQty = 0;
    double UnitAssVal = 0;
    double ExDutyPercent = 0;
    std::string SuppRG23DNo;
    double SuppQty = 0;
    double EDRoundOff = 0;
    double ECRoundOff = 0;
    double SuppQtyBF = 0;
    double ExDutyEduCess = 0;
    std::int32_t AEDStatus = aedRead;
    double AddlDuty1UnitVal = 0;
    double AddlDuty1Percent = 0;
    double PFCharges = 0;
    double SHEduCessPercent = 0;
    double SHEduCessAmt = 0;

    const std::shared_ptr<boParty>& MfgrCode();
    void SetMfgrCode(std::shared_ptr<boParty> value) { maker_ = std::move(value); }
    const std::shared_ptr<boStockItemMfgDocLots>& StockItemMfgDocLots();
    void SetStockItemMfgDocLots(std::shared_ptr<boStockItemMfgDocLots> value) { lots_ = std::move(value); }
    // Whether the document holds lots, without creating the list.
    bool HasLots() const;

private:
    void Fill(class daStockItemMfgDoc& row, bool adding);
    void AddLot(class boStockItemMfgDocLot& lot, std::int32_t& NewLotKeyId);

    std::shared_ptr<boParty> maker_;
    std::shared_ptr<boStockItemMfgDocLots> lots_;
};

}  // namespace veltrano
