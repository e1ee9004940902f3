// The commercial figures of a document that sends goods (an invoice's header
// row, a despatch's StockOutward row): those of CommercialTermValues, and the
// transport with its lorry receipt and freight, the forwarding charges'
// description, the three further discounts, the pre-tax charge, the bank
// and the payment terms. A plain holder, as CommercialTermValues.
// Read next: daInvoiceHeader.h, data/stock/daStockOutward.h.
#pragma once

#include <string>

#include "data/sales/CommercialTermValues.h"

namespace veltrano {

struct DespatchTermValues : CommercialTermValues {
    std::string Transporter;
    std::string LRno;
    std::string LRDate;
    double Freight = 0;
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
};

}  // namespace veltrano
