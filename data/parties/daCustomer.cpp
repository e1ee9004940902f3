#include "data/parties/daCustomer.h"

#include <utility>

#include "data/core/daWriter.h"

namespace veltrano {

std::span<const daColumn<daCustomer>> daCustomer::Columns() {
    using C = daColumn<daCustomer>;
    using T = ColumnType;
    // Every text but the key: one blank for an empty text on insert.
    constexpr InsertRule B = InsertRule::SpaceWhenEmpty;
    static const C columns[] = {
        {"accountcode", T::Text, &daCustomer::accountcode, InsertRule::Value, UpdateRule::Key},
        {"address1", T::Text, &daCustomer::address1, B},
        {"address2", T::Text, &daCustomer::address2, B},
        {"address3", T::Text, &daCustomer::address3, B},
        {"address4", T::Text, &daCustomer::address4, B},
        {"telephone", T::Text, &daCustomer::telephone, B},
        {"telex", T::Text, &daCustomer::telex, B},
        {"fax", T::Text, &daCustomer::fax, B},
        {"pan", T::Text, &daCustomer::pan, B},
        {"gir", T::Text, &daCustomer::gir, B},
        {"SalesTaxReg", T::Text, &daCustomer::SalesTaxReg, B},
        {"CentExciseReg", T::Text, &daCustomer::CentExciseReg, B},
        {"Range", T::Text, &daCustomer::Range, B},
        {"PostalAddrRange1", T::Text, &daCustomer::PostalAddrRange1, B},
        {"PostalAddrRange2", T::Text, &daCustomer::PostalAddrRange2, B},
        {"Division", T::Text, &daCustomer::Division, B},
        {"PostalAddrDivision1", T::Text, &daCustomer::PostalAddrDivision1, B},
        {"PostalAddrDivision2", T::Text, &daCustomer::PostalAddrDivision2, B},
        {"Collectorate", T::Text, &daCustomer::Collectorate, B},
        {"PostalAddrCollectorate1", T::Text, &daCustomer::PostalAddrCollectorate1, B},
        {"PostalAddrCollectorate2", T::Text, &daCustomer::PostalAddrCollectorate2, B},
        {"InterestRate", T::Single, &daCustomer::InterestRate},
        {"residencetel", T::Text, &daCustomer::residencetel, B},
        {"mobile", T::Text, &daCustomer::mobile, B},
        {"transporters", T::Text, &daCustomer::transporters, B},
        {"contactperson", T::Text, &daCustomer::contactperson, B},
        {"contactadd1", T::Text, &daCustomer::contactadd1, B},
        {"contactadd2", T::Text, &daCustomer::contactadd2, B},
        {"contactadd3", T::Text, &daCustomer::contactadd3, B},
        {"contactadd4", T::Text, &daCustomer::contactadd4, B},
        {"Reference", T::Text, &daCustomer::Reference, B},
        {"Discountpumpset", T::Double, &daCustomer::Discountpumpset},
        {"DiscountSwitchGears", T::Double, &daCustomer::DiscountSwitchGears},
        {"DiscountOthers", T::Text, &daCustomer::DiscountOthers, B},
        {"Discountwires", T::Double, &daCustomer::Discountwires},
        {"Discountcable", T::Double, &daCustomer::Discountcable},
        {"Discountmotors", T::Double, &daCustomer::Discountmotors},
        {"Yorvat", T::Double, &daCustomer::Yorvat},
        {"CSTNo", T::Text, &daCustomer::CSTNo, B},
        {"Customer Segment", T::Long, &daCustomer::CustomerSegment},
        {"Region", T::Long, &daCustomer::Region},
        {"Group", T::Long, &daCustomer::Group},
        {"City", T::Long, &daCustomer::City},
        {"NatureOfPayment", T::Long, &daCustomer::NatureOfPayment},
    };
    return columns;
}

void daCustomer::Initial(std::shared_ptr<daCommon> objdaCommon) { common_ = std::move(objdaCommon); }

bool daCustomer::UpdateRecords() {
    return veltrano::UpdateRecords(common_.get(), *this, "Data Acces:daCustomer. Function: UpdateRecodrs.");
}

bool daCustomer::InsertRecords() {
    return veltrano::InsertRecords(common_.get(), *this, "Data Acces:daCustomer. Function: InsertRecodrs.");
}

bool daCustomer::DeleteRecords() {
    return veltrano::DeleteRecords(common_.get(), *this, "Data Acces:daCustomer. Function: DeleteRecodrs.");
}

}  // namespace veltrano
