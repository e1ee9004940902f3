// The values of a purchase bill's header that its stored row
// (daPurchaseHeader) and its business object (boPurchaseHeader) hold alike,
// under the same names: the entry's type, date and internal id, the
// supplier's invoice, the charges and taxes between the sub-total and the
// total, and what is to be paid and has been paid. Kept once, so that the
// business object hands its values to the row, and the reader the row's to
// the object, by one assignment instead of a list of every column. What the
// two name or hold differently stays with each: the bill's number and year,
// and the codes the object holds as accounts and a tax head.
// Dates and the time are texts ("dd/MM/yyyy" or ISO); empty is no date.
// Read next: daPurchaseHeader.h (the row's column table).
#pragma once

#include <string>

namespace veltrano {

struct PurchaseHeaderValues {
    std::string PInvID;
    std::string InvoiceType;
    std::string PNumberDate;
    std::string InvoiceNo;
    std::string InvoiceDate;
    std::string InvRDate;
    std::string InvoiceTime;
    // Days of credit.
    double Credit = 0;
    double SubTotal = 0;
    double DiscPercent = 0;
    double Discount = 0;
    double FwdChrgPercent = 0;
    double ForwardCharges = 0;
    double Excise = 0;
    double OctroiPercent = 0;
    double Octroi = 0;
    std::string SalesTaxDesc;
    double SalesTax = 0;
    double SalesTaxRate = 0;
    std::string STFormno;
    std::string STFormdated;
    double STSurchargePercent = 0;
    double STSurcharge = 0;
    double TurnOverTaxPercent = 0;
    double TurnOverTax = 0;
    std::string MiscDesc;
    double Misc = 0;
    double RoundOff = 0;
    double Total = 0;
    double AmtToPay = 0;
    double AmountPaid = 0;
    std::string Remarks;
    double EduCess = 0;
    std::string ForwardChargesDesc;
    double DiscPercent1 = 0;
    double DiscPercent2 = 0;
    double DiscPercent3 = 0;
    double DiscAmt1 = 0;
    double DiscAmt2 = 0;
    double DiscAmt3 = 0;
};

}  // namespace veltrano
