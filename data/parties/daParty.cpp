#include "data/parties/daParty.h"

#include <utility>

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daParty>> daParty::Columns() {
    using C = daColumn<daParty>;
    using T = ColumnType;
    // The texts an insert stores as one blank when they are empty.
    constexpr InsertRule B = InsertRule::SpaceWhenEmpty;
    static const C columns[] = {
        {"PartyCode", T::Text, &daParty::PartyCode, InsertRule::Value, UpdateRule::Key},
        {"PartyName", T::Text, &daParty::PartyName},
        {"PartyType", T::Text, &daParty::PartyType},
        {"PartyAbbr", T::Text, &daParty::PartyAbbr},
        {"Address1", T::Text, &daParty::address1},
        {"Address2", T::Text, &daParty::address2},
        {"Address3", T::Text, &daParty::address3, B},
        {"Pincode", T::Text, &daParty::Pincode},
        {"Telephone", T::Text, &daParty::telephone},
        {"Fax", T::Text, &daParty::fax},
        {"email", T::Text, &daParty::Email},
        {"url", T::Text, &daParty::url},
        {"ContactPerson", T::Text, &daParty::contactperson},
        {"Designation", T::Text, &daParty::Designation},
        {"ContactPhone", T::Text, &daParty::ContactPhone},
        {"ContactMobile", T::Text, &daParty::ContactMobile},
        {"PAN", T::Text, &daParty::pan},
        {"CSTNo", T::Text, &daParty::CSTNo},
        {"STNo", T::Text, &daParty::STNo},
        {"STAuthNo", T::Text, &daParty::STAuthNo},
        {"ECCNo", T::Text, &daParty::EccNo},
        {"VATTIN", T::Text, &daParty::VATTIN},
        {"CERegNo", T::Text, &daParty::CERegNo},
        {"CERange", T::Text, &daParty::CERange},
        {"CERangeAddr1", T::Text, &daParty::CERangeAddr1},
        {"CERangeAddr2", T::Text, &daParty::CERangeAddr2},
        {"CEDivision", T::Text, &daParty::CEDivision},
        {"CEDivisionAddr1", T::Text, &daParty::CEDivisionAddr1},
        {"CEDivisionAddr2", T::Text, &daParty::CEDivisionAddr2},
        {"CECommisionerate", T::Text, &daParty::CECommisionerate},
        {"CECommAddr1", T::Text, &daParty::CECommAddr1},
        {"CECommAddr2", T::Text, &daParty::CECommAddr2},
        {"AccountCode", T::Text, &daParty::accountcode},
        {"Remarks", T::Text, &daParty::Remarks},
        {"BrokerCommission", T::Double, &daParty::BrokerCommission},
        {"BrokerCommissionBasis", T::Text, &daParty::BrokerCommissionBasis, B},
        {"Delivery", T::Text, &daParty::Delivery, B},
        {"StandardDiscount", T::Double, &daParty::StandardDiscount},
        {"PaymentTerms", T::Text, &daParty::PaymentTerms, B},
        {"City", T::Long, &daParty::City},
        {"State", T::Long, &daParty::State},
        {"Country", T::Long, &daParty::Country},
        {"Region", T::Long, &daParty::Region},
        {"IndustrySegment", T::Long, &daParty::IndustrySegment},
        {"GroupCompany", T::Long, &daParty::GroupCompany},
        {"CustomerCategory", T::Long, &daParty::CustomerCategory},
        {"Transporter", T::Text, &daParty::Transporter, B},
        {"Bank", T::Text, &daParty::Bank, B},
        {"BrokerCode", T::Text, &daParty::BrokerCode, B},
        {"SalesManCode", T::Text, &daParty::SalesManCode, B},
        {"TaxTypeId", T::Integer, &daParty::TaxTypeId},
        {"CSTTIN", T::Text, &daParty::CSTTIN, B},
        {"ChangeCount", T::Long, &daParty::ChangeCount, InsertRule::Default, UpdateRule::Never},
    };
    return columns;
}

void daParty::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daParty::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daParty. Function: InsertRecodrs.");
}

bool daParty::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daParty. Function: UpdateRecodrs.");
}

bool daParty::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daParty. Function: DeleteRecodrs.");
}

}  // namespace veltrano
