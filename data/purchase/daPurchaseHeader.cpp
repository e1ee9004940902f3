#include "data/purchase/daPurchaseHeader.h"

namespace veltrano {

std::span<const daColumn<daPurchaseHeader>> daPurchaseHeader::Columns() {
    using C = daColumn<daPurchaseHeader>;
    using T = ColumnType;
    using H = daPurchaseHeader;
    static const C columns[] = {
        {"PNumber", T::Text, &H::PNumber, InsertRule::Value, UpdateRule::Key},
        {"Year", T::Double, &H::Year, InsertRule::Value, UpdateRule::Key},
        {"PInvID", T::Text, &H::PInvID, InsertRule::Value, UpdateRule::Never},
        {"InvoiceType", T::Text, &H::InvoiceType},
        {"PNumberDate", T::Text, &H::PNumberDate},
        {"PartyCode", T::Text, &H::PartyCode},
        {"PurchaseAccount", T::Text, &H::PurchaseAccount},
        {"InvoiceNo", T::Text, &H::InvoiceNo},
        {"InvoiceDate", T::Text, &H::InvoiceDate},
        {"InvRDate", T::Text, &H::InvRDate},
        {"InvoiceTime", T::Text, &H::InvoiceTime},
        {"Credit", T::Double, &H::Credit},
        {"SubTotal", T::Double, &H::SubTotal},
        {"DiscPercent", T::Single, &H::DiscPercent},
        {"Discount", T::Double, &H::Discount},
        {"FwdChrgPercent", T::Single, &H::FwdChrgPercent},
        {"ForwardCharges", T::Double, &H::ForwardCharges},
        {"Excise", T::Double, &H::Excise},
        {"OctroiPercent", T::Single, &H::OctroiPercent},
        {"Octroi", T::Double, &H::Octroi},
        {"SalesTaxId", T::Text, &H::SalesTaxId},
        {"SalesTaxDesc", T::Text, &H::SalesTaxDesc},
        {"SalesTax", T::Double, &H::SalesTax},
        {"SalesTaxRate", T::Double, &H::SalesTaxRate},
        {"STFormno", T::Text, &H::STFormno},
        {"STFormdated", T::Text, &H::STFormdated},
        {"STSurchargePercent", T::Single, &H::STSurchargePercent},
        {"STSurcharge", T::Double, &H::STSurcharge},
        {"TurnOverTaxPercent", T::Single, &H::TurnOverTaxPercent},
        {"TurnOverTax", T::Double, &H::TurnOverTax},
        {"MiscDesc", T::Text, &H::MiscDesc},
        {"Misc", T::Double, &H::Misc},
        {"RoundOff", T::Single, &H::RoundOff},
        {"Total", T::Double, &H::Total},
        {"AmtToPay", T::Double, &H::AmtToPay},
        {"AmountPaid", T::Double, &H::AmountPaid},
        {"Remarks", T::Text, &H::Remarks},
        {"EduCess", T::Double, &H::EduCess},
        {"ForwardChargesDesc", T::Text, &H::ForwardChargesDesc},
        {"DiscPercent1", T::Single, &H::DiscPercent1},
        {"DiscPercent2", T::Single, &H::DiscPercent2},
        {"DiscPercent3", T::Single, &H::DiscPercent3},
        {"DiscAmt1", T::Double, &H::DiscAmt1},
        {"DiscAmt2", T::Double, &H::DiscAmt2},
        {"DiscAmt3", T::Double, &H::DiscAmt3},
        {"TaxAccount", T::Text, &H::TaxAccount},
    };
    return columns;
}

}  // namespace veltrano
