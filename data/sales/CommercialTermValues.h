// The commercial figures a sales document's header row carries in columns of
// the same names, whatever its table (InvoiceHeader, ProInvHdr,
// StockOutward): the customer's order, the credit days, the charges and
// taxes between the sub-total and the total with the declaration form, the
// remarks, the broker and the salesman. A plain holder: the tables' own
// column lists say how each column is typed and stored, and they differ
// (a Single in one table is a Double in another, an empty text is one
// blank in one and Null in another), so only the properties are shared.
// Read next: DespatchTermValues.h, daInvoiceHeader.h, daProInvHeader.h.
#pragma once

#include <cstdint>
#include <string>

namespace veltrano {

struct CommercialTermValues {
    std::string OrderNo;
    std::string OrderDate;
    // Days of credit.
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
};

}  // namespace veltrano
