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
#include "data/stock/daStockOutward.h"

namespace veltrano {

class boParty;

class boStockOutward : public boObject {
public:
    bool Add();
    bool Edit();
    bool Delete();

    std::string PaymentTerms;
    double PreTaxAmt1 = 0;
    std::string PreTaxDesc1;
    double DiscAmt3 = 0;
    double DiscAmt2 = 0;
    double DiscAmt1 = 0;
    double DiscPercent3 = 0;
    double DiscPercent2 = 0;
    double DiscPercent1 = 0;
    std::string ForwardChargesDesc;
    std::string Remarks;
    double Total = 0;
    double RoundOff = 0;
    double OtherCharges = 0;
    std::string OtherChargesDesc;
    double TotaxValue = 0;
    double TotaxPercent = 0;
    double SurchargeValue = 0;
    double SurchargePercent = 0;
    bool STFormAttached = false;
    std::string STFormdated;
    std::string STFormno;
    double SalesTaxRate = 0;
    double SalesTax = 0;
    std::string SalesTaxDesc;
    std::string SalesTaxId;
    double Octroi = 0;
    double OctroiPercent = 0;
    double ForwardCharges = 0;
    double FwdChrgPercent = 0;
    double Discount = 0;
    double DiscPercent = 0;
    double SubTotal = 0;
    std::int32_t Credit = 0;
    std::string OrderDate;
    std::string OrderNo;
    std::string InwardStockID;
    std::int32_t NoOfPkgs = 0;
    std::string Delivery;
    bool HasComDtls = false;
    std::string DODate;
    std::string DONo;
    double Freight = 0;
    std::string LRDate;
    std::string LRno;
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
