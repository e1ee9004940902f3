// A party of the company database (table PartyMaster): buyers, suppliers,
// consignees, brokers, transporters, salesmen and the other kinds, each under
// its code PartyCode (the two-letter PartyType followed by a serial of at
// least four digits when the program numbers it; daReadAll::GetMaxPartyNo
// gives the serial). Address, contact, tax registrations, the party's ledger
// account (accountcode), commission and discount terms and its default tax
// type. Filled by daReadAll::GetParty; written through the generic writers of
// data/core/daWriter.h, addressed by PartyCode.
//
// Stored forms: an insert stores one blank, never Null, for an empty
// Address3, Bank, BrokerCode, BrokerCommissionBasis, CSTTIN, Delivery,
// PaymentTerms, SalesManCode or Transporter (a text of blanks stays as it
// is) and every other value unchanged; an update stores every property as it
// stands, so an empty one empties its column. ChangeCount is read, never
// written here: the saves that require it step it (ChangeCounter.h).
// Read next: data/core/daRecord.h (the pattern), data/accounts/daAccount.h
// (the ledger account a party posts to).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daParty {
public:
    static constexpr std::string_view kTable = "PartyMaster";
    // The columns of PartyMaster in table order, with their insert and update rules.
    static std::span<const daColumn<daParty>> Columns();

    std::string PartyCode;
    std::string PartyName;
    std::string PartyType;
    std::string PartyAbbr;
    std::string address1;
    std::string address2;
    std::string address3;
    // City, State, Country, Region, IndustrySegment, GroupCompany and
    // CustomerCategory are codes of their lookup lists.
    std::int32_t City = 0;
    std::int32_t State = 0;
    std::string Pincode;
    std::int32_t Country = 0;
    std::int32_t Region = 0;
    std::int32_t IndustrySegment = 0;
    std::string telephone;
    std::string fax;
    std::string Email;
    std::string url;
    std::string contactperson;
    std::string Designation;
    std::string ContactPhone;
    std::string ContactMobile;
    std::string pan;
    std::string CSTNo;
    std::string STNo;
    std::string EccNo;
    std::string CERegNo;
    std::string CERange;
    std::string CERangeAddr1;
    std::string CERangeAddr2;
    std::string CEDivision;
    std::string CEDivisionAddr1;
    std::string CEDivisionAddr2;
    std::int32_t GroupCompany = 0;
    std::string accountcode;
    std::string Remarks;
    double BrokerCommission = 0;
    std::string BrokerCommissionBasis;
    std::int32_t CustomerCategory = 0;
    std::string Transporter;
    std::string Bank;
    std::string Delivery;
    double StandardDiscount = 0;
    std::string PaymentTerms;
    std::string VATTIN;
    std::string BrokerCode;
    std::int32_t TaxTypeId = 0;
    std::string STAuthNo;
    std::string CECommisionerate;
    std::string CECommAddr1;
    std::string CECommAddr2;
    std::string SalesManCode;
    std::string CSTTIN;
    std::int32_t ChangeCount = 0;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a refused value, a code already held, or for update
    // and delete a code no row has) raises the 5555 chain with the member's
    // location text and writes nothing. DeleteRecords needs PartyCode only and
    // removes the party alone, whatever still names it.
    bool InsertRecords();
    bool UpdateRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
