// The despatch particulars of an outward stock document (StockOutward):
// transport, delivery order, the customer's order and the commercial figures
// of the despatch, one property per column of StockOutward; the reader
// fills HasComDtls, so a later Edit keeps it. The four parties are held as
// party objects whose codes a save writes. Percentages and counts are held
// at full width, never narrowed.
// Read next: boStock.h, data/stock/daStockOutward.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/core/boObject.h"
#include "business/sales/DespatchTermProperties.h"
#include "data/stock/daStockOutward.h"

namespace veltrano {

class boParty;

class boStockOutward : public boObject, public DespatchTermProperties {
public:
    bool Add();
    bool Edit();
    bool Delete();

    // The order, charges, taxes and terms are DespatchTermProperties';
    // these are the despatch's own.
    std::string SalesTaxId;
    std::string InwardStockID;
    std::int32_t NoOfPkgs = 0;
    std::string Delivery;
    bool HasComDtls = false;
    std::string DODate;
    std::string DONo;
    std::string StockId;

    // Never null: an unset party reads as an empty one (empty code).
    const std::shared_ptr<boParty>& Bank();
    void SetBank(std::shared_ptr<boParty> value) { bank_ = std::move(value); }
    const std::shared_ptr<boParty>& SalesManCode();
    void SetSalesManCode(std::shared_ptr<boParty> value) { salesMan_ = std::move(value); }
    const std::shared_ptr<boParty>& BrokerCode();
    void SetBrokerCode(std::shared_ptr<boParty> value) { broker_ = std::move(value); }
    const std::shared_ptr<boParty>& Transporter();
    void SetTransporter(std::shared_ptr<boParty> value) { transporter_ = std::move(value); }

    // Every value but the key and the four parties, from a stored row.
    void ReadValues(const daStockOutward& row);

private:
    void CopyInto(daStockOutward& row);

    std::shared_ptr<boParty> bank_;
    std::shared_ptr<boParty> salesMan_;
    std::shared_ptr<boParty> broker_;
    std::shared_ptr<boParty> transporter_;
};

}  // namespace veltrano
