#include "data/sales/daInvoiceHeader.h"

namespace veltrano {

std::span<const daColumn<daInvoiceHeader>> daInvoiceHeader::Columns() {
    using C = daColumn<daInvoiceHeader>;
    using T = ColumnType;
    using H = daInvoiceHeader;
    static const C columns[] = {
        {"InvoiceNo", T::Text, &H::InvoiceNo, InsertRule::Value, UpdateRule::Key},
        {"Year", T::Integer, &H::Year, InsertRule::Value, UpdateRule::Key},
        {"SInvID", T::Text, &H::SInvID, InsertRule::Value, UpdateRule::Never},
        {"InvoiceDate", T::Text, &H::InvoiceDate},
        {"InvoiceType", T::Text, &H::InvoiceType},
        {"SalesAccount", T::Text, &H::SalesAccount},
        {"PartyCode", T::Text, &H::PartyCode},
        {"ChallanNo", T::Text, &H::ChallanNo},
        {"ChallanDate", T::Text, &H::ChallanDate},
        {"OrderNo", T::Text, &H::OrderNo},
        {"OrderDate", T::Text, &H::OrderDate},
        {"Credit", T::Integer, &H::Credit},
        {"SubTotal", T::Double, &H::SubTotal},
        {"DiscPercent", T::Single, &H::DiscPercent},
        {"Discount", T::Double, &H::Discount},
        {"FwdChrgPercent", T::Single, &H::FwdChrgPercent},
        {"ForwardCharges", T::Double, &H::ForwardCharges},
        {"OctroiPercent", T::Single, &H::OctroiPercent},
        {"Octroi", T::Double, &H::Octroi},
        {"SalesTaxId", T::Text, &H::SalesTaxId},
        {"SalesTaxDesc", T::Text, &H::SalesTaxDesc},
        {"SalesTax", T::Double, &H::SalesTax},
        {"SalesTaxRate", T::Double, &H::SalesTaxRate},
        {"STFormNo", T::Text, &H::STFormno},
        {"STFormDated", T::Text, &H::STFormdated},
        {"STFormAttached", T::Boolean, &H::STFormAttached},
        {"SurchargePercent", T::Single, &H::surchargepercent},
        {"SurchargeValue", T::Double, &H::surchargevalue},
        {"TotaxPercent", T::Single, &H::totaxpercent},
        {"TotaxValue", T::Double, &H::totaxvalue},
        {"OtherChargesDesc", T::Text, &H::OtherChargesDesc},
        {"OtherCharges", T::Double, &H::OtherCharges},
        {"RoundOff", T::Single, &H::RoundOff},
        {"Total", T::Double, &H::Total},
        {"AmountReceived", T::Double, &H::AmountReceived},
        {"Remarks", T::Text, &H::Remarks},
        {"BrokerCode", T::Text, &H::BrokerCode},
        {"SalesManCode", T::Text, &H::SalesManCode},
        {"Transporter", T::Text, &H::Transporter},
        {"LRno", T::Text, &H::LRno},
        {"LRDate", T::Text, &H::LRDate},
        {"ForwardChargesDesc", T::Text, &H::ForwardChargesDesc},
        {"Freight", T::Double, &H::Freight},
        {"DiscPercent1", T::Single, &H::DiscPercent1},
        {"DiscPercent2", T::Single, &H::DiscPercent2},
        {"DiscPercent3", T::Single, &H::DiscPercent3},
        {"DiscAmt1", T::Double, &H::DiscAmt1},
        {"DiscAmt2", T::Double, &H::DiscAmt2},
        {"DiscAmt3", T::Single, &H::DiscAmt3},
        {"PreTaxDesc1", T::Text, &H::PreTaxDesc1},
        {"PreTaxAmt1", T::Double, &H::PreTaxAmt1},
        {"Bank", T::Text, &H::Bank},
        {"PaymentTerms", T::Text, &H::PaymentTerms},
        {"TaxAccount", T::Text, &H::TaxAccount},
        {"Status", T::Text, &H::Status},
    };
    return columns;
}

}  // namespace veltrano
