#include "data/sales/daQuotation.h"

namespace veltrano {

std::span<const daColumn<daQuotation>> daQuotation::Columns() {
    using C = daColumn<daQuotation>;
    using T = ColumnType;
    using D = daQuotation;
    static const C columns[] = {
        {"QuotationID", T::Text, &D::QuotationID, InsertRule::Value, UpdateRule::Key},
        {"QuotationNo", T::Text, &D::QuotationNo},
        {"QuotationDate", T::Date, &D::QuotationDate},
        {"Status", T::Integer, &D::Status},
        {"RefNo", T::Text, &D::RefNo},
        {"RefDate", T::Date, &D::RefDate, InsertRule::NullWhenEmpty, UpdateRule::NullWhenEmpty},
        {"DueDate", T::Date, &D::DueDate, InsertRule::NullWhenEmpty, UpdateRule::NullWhenEmpty},
        {"PartyCode", T::Text, &D::PartyCode},
        {"QuotationValue", T::Double, &D::QuotationValue},
        {"ContactPerson", T::Text, &D::ContactPerson},
        {"Designation", T::Text, &D::Designation},
        {"PrintHeader", T::Text, &D::PrintHeader},
        {"PrintFooter", T::Text, &D::PrintFooter},
        {"Enclosure", T::Text, &D::Enclosure},
        {"Signatory", T::Long, &D::Signatory},
        {"UnRegPartyName", T::Text, &D::UnRegPartyName},
        {"UnRegPartyAddr", T::Text, &D::UnRegPartyAddr},
        {"Remarks", T::Text, &D::Remarks},
        {"SalesManCode", T::Text, &D::SalesManCode},
        {"BrokerCode", T::Text, &D::BrokerCode},
        {"CommAgentCode", T::Text, &D::CommAgentCode},
        {"InqMode", T::Long, &D::InqMode},
    };
    return columns;
}

}  // namespace veltrano
