#include "data/stock/daStockOutward.h"

#include <string_view>

#include "data/core/daWriter.h"

namespace veltrano {

namespace {

constexpr std::string_view kInsertLocation = "Data Acces:daStockOutward. Function: InsertRecodrs.";
constexpr std::string_view kUpdateLocation = "Data Acces:daStockOutward. Function: UpdateRecodrs.";
constexpr std::string_view kDeleteLocation = "Data Acces:daStockOutward. Function: DeleteRecodrs.";

}  // namespace

std::span<const daColumn<daStockOutward>> daStockOutward::Columns() {
    using C = daColumn<daStockOutward>;
    // Empty texts are Null on insert and empty texts on update; empty dates
    // are Null on both.
    static const C columns[] = {
        // The key is stored trimmed; an update or delete looks for it as held.
        {"StockID", ColumnType::Text, &daStockOutward::StockID, InsertRule::Trimmed, UpdateRule::Key},
        {"Transporter", ColumnType::Text, &daStockOutward::Transporter, InsertRule::NullWhenEmpty},
        {"LRNo", ColumnType::Text, &daStockOutward::LRno, InsertRule::NullWhenEmpty},
        {"LRDate", ColumnType::Date, &daStockOutward::LRDate},
        {"Freight", ColumnType::Double, &daStockOutward::Freight},
        {"InwardStockID", ColumnType::Text, &daStockOutward::InwardStockID, InsertRule::NullWhenEmpty},
        {"DONo", ColumnType::Text, &daStockOutward::DONo, InsertRule::NullWhenEmpty},
        {"DODate", ColumnType::Date, &daStockOutward::DODate},
        {"Delivery", ColumnType::Text, &daStockOutward::Delivery, InsertRule::NullWhenEmpty},
        {"NoOfPkgs", ColumnType::Integer, &daStockOutward::NoOfPkgs},
        {"HasComDtls", ColumnType::Boolean, &daStockOutward::HasComDtls},
        {"OrderNo", ColumnType::Text, &daStockOutward::OrderNo, InsertRule::NullWhenEmpty},
        {"OrderDate", ColumnType::Date, &daStockOutward::OrderDate},
        {"Credit", ColumnType::Integer, &daStockOutward::Credit},
        {"SubTotal", ColumnType::Double, &daStockOutward::SubTotal},
        {"DiscPercent", ColumnType::Double, &daStockOutward::DiscPercent},
        {"Discount", ColumnType::Double, &daStockOutward::Discount},
        {"FwdChrgPercent", ColumnType::Single, &daStockOutward::FwdChrgPercent},
        {"ForwardCharges", ColumnType::Double, &daStockOutward::ForwardCharges},
        {"OctroiPercent", ColumnType::Single, &daStockOutward::OctroiPercent},
        {"Octroi", ColumnType::Double, &daStockOutward::Octroi},
        {"SalesTaxId", ColumnType::Text, &daStockOutward::SalesTaxId, InsertRule::NullWhenEmpty},
        {"SalesTaxDesc", ColumnType::Text, &daStockOutward::SalesTaxDesc, InsertRule::NullWhenEmpty},
        {"SalesTax", ColumnType::Double, &daStockOutward::SalesTax},
        {"SalesTaxRate", ColumnType::Double, &daStockOutward::SalesTaxRate},
        {"STFormNo", ColumnType::Text, &daStockOutward::STFormno, InsertRule::NullWhenEmpty},
        {"STFormDated", ColumnType::Date, &daStockOutward::STFormdated},
        {"STFormAttached", ColumnType::Boolean, &daStockOutward::STFormAttached},
        {"SurchargePercent", ColumnType::Single, &daStockOutward::surchargepercent},
        {"SurchargeValue", ColumnType::Double, &daStockOutward::surchargevalue},
        {"TotaxPercent", ColumnType::Single, &daStockOutward::totaxpercent},
        {"TotaxValue", ColumnType::Double, &daStockOutward::totaxvalue},
        {"OtherChargesDesc", ColumnType::Text, &daStockOutward::OtherChargesDesc, InsertRule::NullWhenEmpty},
        {"OtherCharges", ColumnType::Double, &daStockOutward::OtherCharges},
        {"RoundOff", ColumnType::Single, &daStockOutward::RoundOff},
        {"Total", ColumnType::Double, &daStockOutward::Total},
        {"Remarks", ColumnType::Text, &daStockOutward::Remarks, InsertRule::NullWhenEmpty},
        {"BrokerCode", ColumnType::Text, &daStockOutward::BrokerCode, InsertRule::NullWhenEmpty},
        {"SalesManCode", ColumnType::Text, &daStockOutward::SalesManCode, InsertRule::NullWhenEmpty},
        {"ForwardChargesDesc", ColumnType::Text, &daStockOutward::ForwardChargesDesc, InsertRule::NullWhenEmpty},
        {"DiscPercent1", ColumnType::Single, &daStockOutward::DiscPercent1},
        {"DiscPercent2", ColumnType::Single, &daStockOutward::DiscPercent2},
        {"DiscPercent3", ColumnType::Single, &daStockOutward::DiscPercent3},
        {"DiscAmt1", ColumnType::Double, &daStockOutward::DiscAmt1},
        {"DiscAmt2", ColumnType::Double, &daStockOutward::DiscAmt2},
        {"DiscAmt3", ColumnType::Double, &daStockOutward::DiscAmt3},
        {"PreTaxDesc1", ColumnType::Text, &daStockOutward::PreTaxDesc1, InsertRule::NullWhenEmpty},
        {"PreTaxAmt1", ColumnType::Double, &daStockOutward::PreTaxAmt1},
        {"Bank", ColumnType::Text, &daStockOutward::Bank, InsertRule::NullWhenEmpty},
        {"PaymentTerms", ColumnType::Text, &daStockOutward::PaymentTerms, InsertRule::NullWhenEmpty},
    };
    return columns;
}

void daStockOutward::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daStockOutward::InsertRecords() { return veltrano::InsertRecords(common_.get(), *this, kInsertLocation); }

bool daStockOutward::UpdateRecords() { return veltrano::UpdateRecords(common_.get(), *this, kUpdateLocation); }

bool daStockOutward::DeleteRecords() { return veltrano::DeleteRecords(common_.get(), *this, kDeleteLocation); }

}  // namespace veltrano
