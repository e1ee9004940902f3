// The despatch particulars of an outward stock document (StockOutward):
// transport, delivery order, the customer's order and the commercial figures
// of the despatch. The fifty-odd columns are carried as the table's own
// value (Particulars), whose StockID the document keeps in step; the reader
// fills HasComDtls, so a later Edit keeps it.
// Read next: boStock.h, data/stock/daStockOutward.h.
#pragma once

#include <string>

#include "business/core/boObject.h"
#include "data/stock/daStockOutward.h"

namespace veltrano {

class boStockOutward : public boObject {
public:
    bool Add();
    bool Edit();
    bool Delete();

    std::string StockId;
    daStockOutward Particulars;

private:
    void CopyInto(daStockOutward& row);
};

}  // namespace veltrano
