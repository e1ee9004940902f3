#include "business/parties/boParties.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "business/accounts/boAccounts.h"
#include "business/items/boAttributes.h"
#include "common/AsciiText.h"
#include "data/core/daRecord.h"
#include "data/parties/daParty.h"

namespace veltrano {

namespace {

const boCollectionTexts kTexts{"Business Object: boParties. Function: Add",
                               "Business Object: boParties. Property: Get Item",
                               "Business Object: boParties. Property: Get Count",
                               "Business Object: boParties. Sub: Remove ",
                               "Business Object: boParties. Property: Get NewEnum",
                               "Business Object: boParties. Sub: Initial ",
                               "Business Object: boParties. Method: ReadAll"};

bool InChain(const std::vector<std::string>& chain, std::string_view code) {
    return std::any_of(chain.begin(), chain.end(), [&](const std::string& c) { return EqualsNoCase(c, code); });
}

}  // namespace

boParties::boParties() : boCollection<boParty>(kTexts) {}

bool boParties::ReadAll(std::string_view varPartyCode, std::string_view varPartyName, std::string_view varPartyType) {
    std::vector<std::string> chain;
    return ReadAllBelow(varPartyCode, varPartyName, varPartyType, chain);
}

bool boParties::ReadAllBelow(std::string_view code, std::string_view name, std::string_view type,
                             std::vector<std::string>& chain) {
    const bool byNameAndType = !IsBlank(name) && !IsBlank(type);
    return ReadAllFrom(
        [&](daReadAll& reader) {
            return byNameAndType ? reader.GetParty(code, name, type) : reader.GetParty(code);
        },
        [&](const daParty& row) {
            auto p = std::make_shared<boParty>();
            boAttributes entries;
            entries.Initial(Holder());
            // One collection serves the party's seven entries; a number met
            // twice is taken from it rather than read again.
            auto entry = [&](std::int32_t number, void (boParty::*set)(std::shared_ptr<boAttribute>)) {
                if (number == 0) return;
                const std::string key = std::to_string(number);
                if (entries.Contains(key) || entries.ReadAll(number)) (p.get()->*set)(entries.Item(key));
            };
            const std::string own(TrimBlanks(row.PartyCode));
            auto linked = [&](const std::string& stored, void (boParty::*set)(std::shared_ptr<boParty>)) {
                const std::string linkCode(TrimBlanks(stored));
                if (linkCode.empty()) return;
                if (EqualsNoCase(linkCode, own) || InChain(chain, linkCode)) {
                    // Already being built: the link carries the code alone.
                    auto codeOnly = std::make_shared<boParty>();
                    codeOnly->PartyCode = linkCode;
                    (p.get()->*set)(codeOnly);
                    return;
                }
                chain.push_back(own);
                boParties parties;
                parties.Initial(Holder());
                if (parties.ReadAllBelow(linkCode, {}, {}, chain)) (p.get()->*set)(parties.Item(linkCode));
                chain.pop_back();
            };
            p->PartyCode = row.PartyCode;
            p->PartyName = row.PartyName;
            p->PartyType = row.PartyType;
            p->PartyAbbr = row.PartyAbbr;
            p->Address1 = row.address1;
            p->Address2 = row.address2;
            p->address3 = row.address3;
            entry(row.City, &boParty::SetCity);
            entry(row.State, &boParty::SetState);
            p->Pincode = row.Pincode;
            entry(row.Country, &boParty::SetCountry);
            entry(row.Region, &boParty::SetRegion);
            entry(row.IndustrySegment, &boParty::SetIndustrySegment);
            p->telephone = row.telephone;
            p->fax = row.fax;
            p->Email = row.Email;
            p->url = row.url;
            p->contactperson = row.contactperson;
            p->Designation = row.Designation;
            p->ContactPhone = row.ContactPhone;
            p->ContactMobile = row.ContactMobile;
            p->Pan = row.pan;
            p->CSTNo = row.CSTNo;
            p->STNo = row.STNo;
            p->EccNo = row.EccNo;
            p->CERegNo = row.CERegNo;
            p->CERange = row.CERange;
            p->CERangeAddr1 = row.CERangeAddr1;
            p->CERangeAddr2 = row.CERangeAddr2;
            p->CEDivision = row.CEDivision;
            p->CEDivisionAddr1 = row.CEDivisionAddr1;
            p->CEDivisionAddr2 = row.CEDivisionAddr2;
            p->STAuthNo = row.STAuthNo;
            p->CECommisionerate = row.CECommisionerate;
            p->CECommAddr1 = row.CECommAddr1;
            p->CECommAddr2 = row.CECommAddr2;
            entry(row.GroupCompany, &boParty::SetGroupCompany);
            if (!IsBlank(row.accountcode)) {
                boAccounts accounts;
                accounts.Initial(Holder());
                if (accounts.ReadAll(row.accountcode)) p->Setaccountcode(accounts.Item(row.accountcode));
            }
            linked(row.SalesManCode, &boParty::SetSalesMan);
            p->Remarks = row.Remarks;
            p->BrokerCommission = row.BrokerCommission;
            p->BrokerCommissionBasis = row.BrokerCommissionBasis;
            entry(row.CustomerCategory, &boParty::SetCustomerCategory);
            linked(row.Transporter, &boParty::SetTransporter);
            linked(row.Bank, &boParty::SetBank);
            p->Delivery = row.Delivery;
            p->StandardDiscount = row.StandardDiscount;
            p->PaymentTerms = row.PaymentTerms;
            p->VATTIN = row.VATTIN;
            linked(row.BrokerCode, &boParty::SetBroker);
            p->TaxTypeId = row.TaxTypeId;
            p->CSTTIN = row.CSTTIN;
            p->ChangeCount = row.ChangeCount;
            return p;
        },
        [](const boParty& p) { return p.PartyCode; });
}

}  // namespace veltrano
