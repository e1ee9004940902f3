// A party of the company database (table PartyMaster): buyers, suppliers,
// consignees, brokers, transporters, salesmen and the other kinds, each under
// its code PartyCode (the two-letter PartyType followed by a serial of at
// least four digits when the program numbers it; daReadAll::GetMaxPartyNo
// gives the serial). Address, contact, tax registrations, the party's ledger
// account (accountcode), commission and discount terms and its default tax
// type. Filled by daReadAll::GetParty; the writers come with the party issue
// and build on Columns(): they store one blank, never Null, for an empty
// Address3, Bank, BrokerCode, BrokerCommissionBasis, CSTTIN, Delivery,
// PaymentTerms, SalesManCode or Transporter.
// Read next: data/core/daRecord.h (the pattern), data/accounts/daAccount.h
// (the ledger account a party posts to).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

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
};

}  // namespace veltrano
