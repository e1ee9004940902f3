// The commercial figures an invoice's and a despatch's business objects
// hold alike, one property per column of the same name in InvoiceHeader
// and StockOutward: the customer's order, the credit days, the charges and
// taxes between the sub-total and the total with the declaration form, the
// three further discounts, the pre-tax charge, the lorry receipt and
// freight, the remarks and the payment terms. The parties (bank,
// transporter, broker, salesman) and the tax head stay each object's own.
// Percentages, RoundOff and DiscAmt3 keep every digit.
// Not the rows' DespatchTermValues (data/sales): the objects spell the
// surcharge and turnover tax figures with capitals where the rows do not,
// and the invoice object holds its tax head as an object where the row
// holds the code, so the objects and the rows keep a set each.
// Read next: boInvoiceHeader.h, business/stock/boStockOutward.h.
#pragma once

#include <cstdint>
#include <string>

namespace veltrano {

struct DespatchTermProperties {
    std::string PaymentTerms;
    double PreTaxAmt1 = 0;
    std::string PreTaxDesc1;
    double DiscAmt3 = 0;
    double DiscAmt2 = 0;
    double DiscAmt1 = 0;
    double DiscPercent3 = 0;
    double DiscPercent2 = 0;
    double DiscPercent1 = 0;
    double Freight = 0;
    std::string ForwardChargesDesc;
    std::string LRDate;
    std::string LRno;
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
};

}  // namespace veltrano
