#include "data/sales/daProInvHeader.h"

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daProInvHeader>> daProInvHeader::Columns() {
    using C = daColumn<daProInvHeader>;
    using T = ColumnType;
    using H = daProInvHeader;
    static const C columns[] = {
        {"InvoiceNo", T::Text, &H::InvoiceNo, InsertRule::Value, UpdateRule::Key},
        {"Year", T::Integer, &H::Year, InsertRule::Value, UpdateRule::Key},
        {"InvoiceDate", T::Date, &H::InvoiceDate},
        {"PartyCode", T::Text, &H::PartyCode},
        {"ChallanNo", T::Text, &H::ChallanNo},
        {"ChallanDate", T::Date, &H::ChallanDate},
        {"OrderNo", T::Text, &H::OrderNo},
        {"OrderDate", T::Date, &H::OrderDate},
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
        {"STFormDated", T::Date, &H::STFormdated},
        {"STFormAttached", T::Boolean, &H::STFormAttached},
        {"SurchargePercent", T::Single, &H::surchargepercent},
        {"SurchargeValue", T::Double, &H::surchargevalue},
        {"TotaxPercent", T::Single, &H::totaxpercent},
        {"TotaxValue", T::Double, &H::totaxvalue},
        {"OtherChargesDesc", T::Text, &H::OtherChargesDesc},
        {"OtherCharges", T::Double, &H::OtherCharges},
        {"RoundOff", T::Double, &H::RoundOff},
        {"Total", T::Double, &H::Total},
        {"AmountReceived", T::Double, &H::AmountReceived},
        {"Remarks", T::Text, &H::Remarks},
        {"BrokerCode", T::Text, &H::BrokerCode},
        {"SalesManCode", T::Text, &H::SalesManCode},
        {"UnRegPartyName", T::Text, &H::UnRegPartyName},
        {"UnRegPartyAddr", T::Text, &H::UnRegPartyAddr},
    };
    return columns;
}

void daProInvHeader::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daProInvHeader::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daProInvHeader. Function: DeleteRecodrs.");
}

bool daProInvHeader::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daProInvHeader. Function: UpdateRecodrs.");
}

bool daProInvHeader::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daProInvHeader. Function: InsertRecodrs.");
}

}  // namespace veltrano
