// The party reader and the party numbers. Parties are keyed by PartyCode in
// every read: keyed by name, two parties of the same name (which the table
// allows) would make the list of all parties fail to load. Only PartyCode and
// PartyType are read without a NULL guard; every other column reads Null as
// the empty text or 0, and a blank the writers stored comes back as a blank.
//
// Party codes the program makes are the type followed by at least four
// digits. The next number is one more than the largest numeric serial among
// codes of exactly that shape, so AB9999 is followed by AB10000 and then
// AB10001 (the text maximum would hand out 10000 again); codes of any other
// shape are passed over, since the caller's AB + digits can never equal them.
#include "data/core/daReadAll.h"

#include <cstdint>
#include <vector>

#include "common/Numbering.h"
#include "data/core/daCommon.h"
#include "data/core/daRecord.h"
#include "data/parties/daParty.h"

namespace veltrano {

namespace {

using P = daParty;
using T = ColumnType;

const ReadColumn<daParty> kPartyColumns[] = {
    {"PartyCode", &P::PartyCode},
    {"PartyName", &P::PartyName, T::Text, TextGuard()},
    {"PartyType", &P::PartyType},
    {"PartyAbbr", &P::PartyAbbr, T::Text, TextGuard()},
    {"Address1", &P::address1, T::Text, TextGuard()},
    {"Address2", &P::address2, T::Text, TextGuard()},
    {"Address3", &P::address3, T::Text, TextGuard()},
    {"City", &P::City, T::Long, ZeroGuard()},
    {"State", &P::State, T::Long, ZeroGuard()},
    {"Pincode", &P::Pincode, T::Text, TextGuard()},
    {"Country", &P::Country, T::Long, ZeroGuard()},
    {"Region", &P::Region, T::Long, ZeroGuard()},
    {"IndustrySegment", &P::IndustrySegment, T::Long, ZeroGuard()},
    {"Telephone", &P::telephone, T::Text, TextGuard()},
    {"Fax", &P::fax, T::Text, TextGuard()},
    {"email", &P::Email, T::Text, TextGuard()},
    {"url", &P::url, T::Text, TextGuard()},
    {"ContactPerson", &P::contactperson, T::Text, TextGuard()},
    {"Designation", &P::Designation, T::Text, TextGuard()},
    {"ContactPhone", &P::ContactPhone, T::Text, TextGuard()},
    {"ContactMobile", &P::ContactMobile, T::Text, TextGuard()},
    {"PAN", &P::pan, T::Text, TextGuard()},
    {"CSTNo", &P::CSTNo, T::Text, TextGuard()},
    {"STNo", &P::STNo, T::Text, TextGuard()},
    {"ECCNo", &P::EccNo, T::Text, TextGuard()},
    {"CERegNo", &P::CERegNo, T::Text, TextGuard()},
    {"CERange", &P::CERange, T::Text, TextGuard()},
    {"CERangeAddr1", &P::CERangeAddr1, T::Text, TextGuard()},
    {"CERangeAddr2", &P::CERangeAddr2, T::Text, TextGuard()},
    {"CEDivision", &P::CEDivision, T::Text, TextGuard()},
    {"CEDivisionAddr1", &P::CEDivisionAddr1, T::Text, TextGuard()},
    {"CEDivisionAddr2", &P::CEDivisionAddr2, T::Text, TextGuard()},
    {"GroupCompany", &P::GroupCompany, T::Long, ZeroGuard()},
    {"AccountCode", &P::accountcode, T::Text, TextGuard()},
    {"Remarks", &P::Remarks, T::Text, TextGuard()},
    {"BrokerCommission", &P::BrokerCommission, T::Double, ZeroGuard()},
    {"BrokerCommissionBasis", &P::BrokerCommissionBasis, T::Text, TextGuard()},
    {"CustomerCategory", &P::CustomerCategory, T::Long, ZeroGuard()},
    {"Transporter", &P::Transporter, T::Text, TextGuard()},
    {"Bank", &P::Bank, T::Text, TextGuard()},
    {"Delivery", &P::Delivery, T::Text, TextGuard()},
    {"StandardDiscount", &P::StandardDiscount, T::Double, ZeroGuard()},
    {"PaymentTerms", &P::PaymentTerms, T::Text, TextGuard()},
    {"VATTIN", &P::VATTIN, T::Text, TextGuard()},
    {"BrokerCode", &P::BrokerCode, T::Text, TextGuard()},
    {"TaxTypeId", &P::TaxTypeId, T::Integer, ZeroGuard()},
    {"STAuthNo", &P::STAuthNo, T::Text, TextGuard()},
    {"CECommisionerate", &P::CECommisionerate, T::Text, TextGuard()},
    {"CECommAddr1", &P::CECommAddr1, T::Text, TextGuard()},
    {"CECommAddr2", &P::CECommAddr2, T::Text, TextGuard()},
    {"SalesManCode", &P::SalesManCode, T::Text, TextGuard()},
    {"CSTTIN", &P::CSTTIN, T::Text, TextGuard()},
    {"ChangeCount", &P::ChangeCount, T::Long, ZeroGuard()},
};

}  // namespace

// The code filters when not empty (a code of blanks is a value), name and
// type when not blank.
KeyedCollection<daParty> daReadAll::GetParty(Text PartyCode, Text PartyName, Text PartyType) {
    return WithLocation("Data Acces:daReadAll . Function: GetParty.", [&] {
        auto query = daQuery::AllOf(daParty::kTable);
        query.EqualsIf(!IsEmpty(PartyCode), "PartyCode", PartyCode)
            .EqualsIf(!IsBlank(PartyName), "PartyName", PartyName)
            .EqualsIf(!IsBlank(PartyType), "PartyType", PartyType);
        return ReadRows<daParty>(Holder(), query, kPartyColumns, [](const daParty& p) { return p.PartyCode; });
    });
}

// Each code counts against its own row's type, so a blank type (every row)
// gives one more than the largest serial of any type. The result is a Long:
// past 2147483647 it raises "Overflow".
std::int32_t daReadAll::GetMaxPartyNo(Text varPartyType) {
    return WithLocation("Data Acces:daReadall . Function: GetMaxPartyNo.", [&] {
        daQuery query("SELECT " + daQuery::Quote("PartyCode") + ", " + daQuery::Quote("PartyType") + " FROM " +
                      daQuery::Quote(daParty::kTable));
        query.EqualsIf(!IsBlank(varPartyType), "PartyType", varPartyType);
        Recordset rs = OpenQuery(Holder(), query);
        std::vector<std::int64_t> serials;
        for (; rs.IsOpen() && !rs.Eof(); rs.MoveNext()) {
            const Value& code = rs.Field("PartyCode");
            const Value& type = rs.Field("PartyType");
            if (code.IsNull() || type.IsNull()) continue;
            if (auto serial = SerialOf(NumberStyle{ReadText(type), 4, ""}, ReadText(code))) serials.push_back(*serial);
        }
        rs.Close();
        return ReadLong(Value(static_cast<long long>(NextSerial(serials))));
    });
}

}  // namespace veltrano
