// The receipt particulars of an inward stock document (StockInward): the
// supplier's challan, transport, freight and, for a transfer, the despatch
// it receives (OutwardStockID, which the reader fills so a later Edit keeps
// it). Written by the document's Add, Edit and Delete.
// Read next: boStock.h, data/stock/daStockInward.h.
#pragma once

#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boStockInward : public boObject {
public:
    bool Add();
    bool Edit();
    bool Delete();

    std::string StockId;
    std::string ChallanNo;
    std::string ChallanDate;
    std::string Transporter;
    std::string LRno;
    std::string LRDate;
    double Freight = 0;
    std::string OutwardStockID;
};

}  // namespace veltrano
