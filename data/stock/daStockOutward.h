// The despatch particulars of an outward stock document (table StockOutward,
// one row per StockID): transport and lorry receipt, the inward document of a
// transfer, delivery order, packages, the customer's order, and the
// commercial figures of the despatch (charges, discounts, taxes, totals,
// terms). Its writer stores Null for empty optional texts and dates.
// HasComDtls is never filled by the reader and stays false. Filled by
// daReadAll::GetStockOutward.
// Read next: daStock.h (the header), daStockInward.h (the receipt side).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daStockOutward {
public:
    static constexpr std::string_view kTable = "StockOutward";
    // The columns of StockOutward in table order, with their insert and update rules.
    static std::span<const daColumn<daStockOutward>> Columns();

    std::string StockID;
    std::string Transporter;
    std::string LRno;
    std::string LRDate;
    double Freight = 0;
    std::string InwardStockID;
    std::string DONo;
    std::string DODate;
    std::string Delivery;
    std::int32_t NoOfPkgs = 0;
    std::string OrderNo;
    std::string OrderDate;
    std::int32_t Credit = 0;
    double SubTotal = 0;
    double DiscPercent = 0;
    double Discount = 0;
    double FwdChrgPercent = 0;
    double ForwardCharges = 0;
    double OctroiPercent = 0;
    double Octroi = 0;
    std::string SalesTaxId;
    std::string SalesTaxDesc;
    double SalesTax = 0;
    double SalesTaxRate = 0;
    std::string STFormno;
    std::string STFormdated;
    bool STFormAttached = false;
    double surchargepercent = 0;
    double surchargevalue = 0;
    double totaxpercent = 0;
    double totaxvalue = 0;
    std::string OtherChargesDesc;
    double OtherCharges = 0;
    double RoundOff = 0;
    double Total = 0;
    std::string Remarks;
    std::string BrokerCode;
    std::string SalesManCode;
    std::string ForwardChargesDesc;
    double DiscPercent1 = 0;
    double DiscPercent2 = 0;
    double DiscPercent3 = 0;
    double DiscAmt1 = 0;
    double DiscAmt2 = 0;
    double DiscAmt3 = 0;
    std::string PreTaxDesc1;
    double PreTaxAmt1 = 0;
    std::string Bank;
    std::string PaymentTerms;
    bool HasComDtls = false;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction and return true when done. A failure (no holder, closed
    // connection, a date text that is no date, a key already held, or for
    // update and delete no row under the key) raises the 5555 chain with the
    // member's location text and writes nothing.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
