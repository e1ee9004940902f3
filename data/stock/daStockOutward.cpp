#include "data/stock/daStockOutward.h"

namespace veltrano {

std::span<const daColumn<daStockOutward>> daStockOutward::Columns() {
    using C = daColumn<daStockOutward>;
    static const C columns[] = {
        {"StockID", ColumnType::Text, &daStockOutward::StockID, InsertRule::Value, UpdateRule::Key},
        {"Transporter", ColumnType::Text, &daStockOutward::Transporter},
        {"LRNo", ColumnType::Text, &daStockOutward::LRno},
        {"LRDate", ColumnType::Text, &daStockOutward::LRDate},
        {"Freight", ColumnType::Double, &daStockOutward::Freight},
        {"InwardStockID", ColumnType::Text, &daStockOutward::InwardStockID},
        {"DONo", ColumnType::Text, &daStockOutward::DONo},
        {"DODate", ColumnType::Text, &daStockOutward::DODate},
        {"Delivery", ColumnType::Text, &daStockOutward::Delivery},
        {"NoOfPkgs", ColumnType::Integer, &daStockOutward::NoOfPkgs},
        {"HasComDtls", ColumnType::Boolean, &daStockOutward::HasComDtls},
        {"OrderNo", ColumnType::Text, &daStockOutward::OrderNo},
        {"OrderDate", ColumnType::Text, &daStockOutward::OrderDate},
        {"Credit", ColumnType::Integer, &daStockOutward::Credit},
        {"SubTotal", ColumnType::Double, &daStockOutward::SubTotal},
        {"DiscPercent", ColumnType::Double, &daStockOutward::DiscPercent},
        {"Discount", ColumnType::Double, &daStockOutward::Discount},
        {"FwdChrgPercent", ColumnType::Single, &daStockOutward::FwdChrgPercent},
        {"ForwardCharges", ColumnType::Double, &daStockOutward::ForwardCharges},
        {"OctroiPercent", ColumnType::Single, &daStockOutward::OctroiPercent},
        {"Octroi", ColumnType::Double, &daStockOutward::Octroi},
        {"SalesTaxId", ColumnType::Text, &daStockOutward::SalesTaxId},
        {"SalesTaxDesc", ColumnType::Text, &daStockOutward::SalesTaxDesc},
        {"SalesTax", ColumnType::Double, &daStockOutward::SalesTax},
        {"SalesTaxRate", ColumnType::Double, &daStockOutward::SalesTaxRate},
        {"STFormNo", ColumnType::Text, &daStockOutward::STFormno},
        {"STFormDated", ColumnType::Text, &daStockOutward::STFormdated},
        {"STFormAttached", ColumnType::Boolean, &daStockOutward::STFormAttached},
        {"SurchargePercent", ColumnType::Single, &daStockOutward::surchargepercent},
        {"SurchargeValue", ColumnType::Double, &daStockOutward::surchargevalue},
        {"TotaxPercent", ColumnType::Single, &daStockOutward::totaxpercent},
        {"TotaxValue", ColumnType::Double, &daStockOutward::totaxvalue},
        {"OtherChargesDesc", ColumnType::Text, &daStockOutward::OtherChargesDesc},
        {"OtherCharges", ColumnType::Double, &daStockOutward::OtherCharges},
        {"RoundOff", ColumnType::Single, &daStockOutward::RoundOff},
        {"Total", ColumnType::Double, &daStockOutward::Total},
        {"Remarks", ColumnType::Text, &daStockOutward::Remarks},
        {"BrokerCode", ColumnType::Text, &daStockOutward::BrokerCode},
        {"SalesManCode", ColumnType::Text, &daStockOutward::SalesManCode},
        {"ForwardChargesDesc", ColumnType::Text, &daStockOutward::ForwardChargesDesc},
        {"DiscPercent1", ColumnType::Single, &daStockOutward::DiscPercent1},
        {"DiscPercent2", ColumnType::Single, &daStockOutward::DiscPercent2},
        {"DiscPercent3", ColumnType::Single, &daStockOutward::DiscPercent3},
        {"DiscAmt1", ColumnType::Double, &daStockOutward::DiscAmt1},
        {"DiscAmt2", ColumnType::Double, &daStockOutward::DiscAmt2},
        {"DiscAmt3", ColumnType::Double, &daStockOutward::DiscAmt3},
        {"PreTaxDesc1", ColumnType::Text, &daStockOutward::PreTaxDesc1},
        {"PreTaxAmt1", ColumnType::Double, &daStockOutward::PreTaxAmt1},
        {"Bank", ColumnType::Text, &daStockOutward::Bank},
        {"PaymentTerms", ColumnType::Text, &daStockOutward::PaymentTerms},
    };
    return columns;
}

}  // namespace veltrano
