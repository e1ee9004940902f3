// The receipt particulars of an inward stock document (StockInward): the
// supplier's challan, transport, freight and, for a transfer, the despatch
// it receives (OutwardStockID, which the reader fills so a later Edit keeps
// it). Written by the document's Add, Edit and Delete. OutwardDocNo and
// OutwardDocDate are the caller's alone: nothing stores or fills them.
// Read next: boStock.h, boStockInwards.h, data/stock/daStockInward.h.
#pragma once

#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boParty;

class boStockInward : public boObject {
public:
    bool Add();
    bool Edit();
    bool Delete();

    std::string OutwardDocDate;
    std::string OutwardDocNo;
    std::string OutwardStockID;
    std::string ChallanDate;
    std::string ChallanNo;
    std::string StockId;
    double Freight = 0;
    std::string LRDate;
    std::string LRno;

    // Never null: an unset transporter reads as an empty party, whose empty
    // code is what a save writes.
    const std::shared_ptr<boParty>& Transporter();
    void SetTransporter(std::shared_ptr<boParty> value) { transporter_ = std::move(value); }

private:
    std::shared_ptr<boParty> transporter_;
};

}  // namespace veltrano
