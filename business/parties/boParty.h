// One party (PartyMaster): buyer, supplier, consignee, consignor,
// manufacturer, importer, transporter, broker, salesman or godown, under its
// code, the kind's two letters followed by a serial of at least four digits.
// It carries the party's particulars, its ledger account (the link
// accountcode, a boAccount whose Account is the code), four links to other
// parties and seven to entries of the general lists (boAttribute, by
// number). A save writes only the linked objects' keys; a link read while
// empty creates an empty object and keeps it.
//
// Add numbers the party after the largest numeric serial of its kind
// (daReadAll::GetMaxPartyNo: SP9999 is followed by SP10000) and, with
// AccountAdd, first opens its ledger account (sundry type, the customer
// record filled from the party) through the account object; a failing
// account stops the save before the party row is written. Edit requires the
// change counter read with the party (DESIGN 3.14). Everything runs on the
// caller's holder, inside the caller's transaction.
// Read next: boParties.h (loading), business/accounts/boAccount.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "business/accounts/boAccount.h"
#include "business/core/boObject.h"
#include "business/items/boAttribute.h"

namespace veltrano {

// An excise invoice goes only to a consignee whose ECC No. holds more than
// five characters; the party screens say so beside the box it is typed in.
bool EccNoTakesExciseInvoices(std::string_view eccNo);
inline constexpr const char* kEccNeedText =
    "An excise invoice to this party needs its ECC No. here (six characters or more).";

// The party kinds by number, as callers that pick a kind by its number use
// them; a party carries the code (PartyTypeCode). Stored parties may also
// carry "BK" (bank) and "AG" (commission agent), which have no number.
enum PartyTypeConstants {
    ptcGodown = 1,
    ptcBroker = 2,
    ptcTransporter = 3,
    ptcManufacturer = 4,
    ptcImporter = 5,
    ptcSupplier = 6,
    ptcConsignor = 7,
    ptcBuyer = 8,
    ptcConsignee = 9,
    ptcSalesMan = 10,
};

// "GD", "BR", "TR", "MF", "IM", "SP", "CR", "BY", "CE", "SM" for 1 to 10;
// empty for any other number.
std::string_view PartyTypeCode(int kind);

class boParty : public boObject {
public:
    bool AccountAdd = false;  // Add also opens the party's ledger account
    std::string CSTTIN;
    std::int32_t TaxTypeId = 0;  // 0 "CST", 1 "LST", 2 "VAT"

    std::shared_ptr<boParty> SalesMan() { return HeldObject(salesMan_); }
    void SetSalesMan(std::shared_ptr<boParty> party) { salesMan_ = std::move(party); }
    std::shared_ptr<boParty> Broker() { return HeldObject(broker_); }
    void SetBroker(std::shared_ptr<boParty> party) { broker_ = std::move(party); }
    std::shared_ptr<boParty> Bank() { return HeldObject(bank_); }
    void SetBank(std::shared_ptr<boParty> party) { bank_ = std::move(party); }
    std::shared_ptr<boParty> Transporter() { return HeldObject(transporter_); }
    void SetTransporter(std::shared_ptr<boParty> party) { transporter_ = std::move(party); }
    std::shared_ptr<boAttribute> CustomerCategory() { return HeldObject(customerCategory_); }
    void SetCustomerCategory(std::shared_ptr<boAttribute> a) { customerCategory_ = std::move(a); }
    std::shared_ptr<boAttribute> GroupCompany() { return HeldObject(groupCompany_); }
    void SetGroupCompany(std::shared_ptr<boAttribute> a) { groupCompany_ = std::move(a); }
    std::shared_ptr<boAttribute> IndustrySegment() { return HeldObject(industrySegment_); }
    void SetIndustrySegment(std::shared_ptr<boAttribute> a) { industrySegment_ = std::move(a); }
    std::shared_ptr<boAttribute> Region() { return HeldObject(region_); }
    void SetRegion(std::shared_ptr<boAttribute> a) { region_ = std::move(a); }
    std::shared_ptr<boAttribute> Country() { return HeldObject(country_); }
    void SetCountry(std::shared_ptr<boAttribute> a) { country_ = std::move(a); }
    std::shared_ptr<boAttribute> State() { return HeldObject(state_); }
    void SetState(std::shared_ptr<boAttribute> a) { state_ = std::move(a); }
    std::shared_ptr<boAttribute> City() { return HeldObject(city_); }
    void SetCity(std::shared_ptr<boAttribute> a) { city_ = std::move(a); }

    // Deletes the row of PartyCode alone: its account, customer record and
    // whatever names the party stay.
    bool Delete();
    // Rewrites the row of PartyCode from every field and link key; the
    // counter read with the party is required and stepped.
    bool Edit();
    // Gives the party the next code of its kind (replacing PartyCode), opens
    // its account when AccountAdd is set, then inserts the row.
    bool Add();

    std::string PaymentTerms;
    double StandardDiscount = 0;
    std::string Delivery;
    std::string BrokerCommissionBasis;
    double BrokerCommission = 0;
    std::string Remarks;

    std::shared_ptr<boAccount> accountcode() { return HeldObject(account_); }
    void Setaccountcode(std::shared_ptr<boAccount> account) { account_ = std::move(account); }

    std::string CECommAddr2;
    std::string CECommAddr1;
    std::string CECommisionerate;
    std::string CEDivisionAddr2;
    std::string CEDivisionAddr1;
    std::string CEDivision;
    std::string CERangeAddr2;
    std::string CERangeAddr1;
    std::string CERange;
    std::string CERegNo;
    std::string VATTIN;
    std::string EccNo;
    std::string STAuthNo;
    std::string STNo;
    std::string CSTNo;
    std::string Pan;
    std::string ContactMobile;
    std::string ContactPhone;
    std::string Designation;
    std::string contactperson;
    std::string url;
    std::string Email;
    std::string fax;
    std::string telephone;
    std::string Pincode;
    std::string address3;
    std::string Address2;
    std::string Address1;
    std::string PartyAbbr;
    std::string PartyType;
    std::string PartyName;
    std::string PartyCode;
    // The row's change counter as loaded; Edit requires it (DESIGN 3.14).
    std::int64_t ChangeCount = 0;

private:
    std::shared_ptr<boParty> salesMan_, broker_, bank_, transporter_;
    std::shared_ptr<boAttribute> customerCategory_, groupCompany_, industrySegment_, region_, country_, state_, city_;
    std::shared_ptr<boAccount> account_;
};

}  // namespace veltrano
