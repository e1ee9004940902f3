// The despatch particulars of an outward stock document (StockOutward):
// transport, delivery order, the customer's order and the commercial figures
// of the despatch. The fifty-odd columns are carried as the table's own
// value (Particulars), whose StockID the document keeps in step; the reader
// fills HasComDtls, so a later Edit keeps it. The four parties are held as
// party objects; a save writes their codes over those in Particulars.
// Read next: boStock.h, data/stock/daStockOutward.h.
#pragma once

#include <memory>
#include <string>

#include "business/core/boObject.h"
#include "data/stock/daStockOutward.h"

namespace veltrano {

class boParty;

class boStockOutward : public boObject {
public:
    bool Add();
    bool Edit();
    bool Delete();

    std::string StockId;
    daStockOutward Particulars;

    // Never null: an unset party reads as an empty one (empty code).
    const std::shared_ptr<boParty>& Bank();
    void SetBank(std::shared_ptr<boParty> value) { bank_ = std::move(value); }
    const std::shared_ptr<boParty>& SalesManCode();
    void SetSalesManCode(std::shared_ptr<boParty> value) { salesMan_ = std::move(value); }
    const std::shared_ptr<boParty>& BrokerCode();
    void SetBrokerCode(std::shared_ptr<boParty> value) { broker_ = std::move(value); }
    const std::shared_ptr<boParty>& Transporter();
    void SetTransporter(std::shared_ptr<boParty> value) { transporter_ = std::move(value); }

private:
    void CopyInto(daStockOutward& row);

    std::shared_ptr<boParty> bank_;
    std::shared_ptr<boParty> salesMan_;
    std::shared_ptr<boParty> broker_;
    std::shared_ptr<boParty> transporter_;
};

}  // namespace veltrano
