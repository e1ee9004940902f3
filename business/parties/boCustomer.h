// The customer record of a ledger account (CustomerMaster, keyed by the
// account's code): address and telephones, a contact person with his own
// address, tax and excise registrations with the excise offices' addresses,
// the interest rate, discounts by product line and five attribute numbers
// (city, region, group, segment, nature of payment; 0 names none). The
// account save adds it for every new account of a loans, sundry or agents
// sub-category, the party save fills it first. Writes through daCustomer on
// the caller's holder: an insert stores an empty text as one blank, an
// update stores every property as it stands.
// Read next: boCustomers.h, business/accounts/boAccount.h (who adds it).
#pragma once

#include <cstdint>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boCustomer : public boObject {
public:
    std::int32_t NatureOfPayment = 0;  // "TD" attribute
    std::int32_t City = 0;             // "CI" attribute
    std::int32_t Group = 0;            // "GC" attribute
    std::int32_t Region = 0;           // "RG" attribute
    std::int32_t CustomerSegment = 0;  // "IS" attribute, column "Customer Segment"
    std::string CSTNo;
    double Yorvat = 0;
    double Discountmotors = 0;
    double Discountcable = 0;
    double Discountwires = 0;
    std::string DiscountOthers;  // a text, unlike the six other discounts
    double DiscountSwitchGears = 0;
    double Discountpumpset = 0;
    std::string Reference;
    std::string contactadd4;
    std::string contactadd3;
    std::string contactadd2;
    std::string contactadd1;
    std::string contactperson;
    std::string transporters;
    std::string mobile;
    std::string residencetel;
    double InterestRate = 0;  // percent
    std::string PostalAddrCollectorate2;
    std::string PostalAddrCollectorate1;
    std::string Collectorate;
    std::string PostalAddrDivision2;
    std::string PostalAddrDivision1;
    std::string Division;
    std::string PostalAddrRange2;
    std::string PostalAddrRange1;
    std::string Range;
    std::string CentExciseReg;
    std::string SalesTaxReg;
    std::string Gir;
    std::string Pan;
    std::string fax;
    std::string telex;
    std::string telephone;
    std::string address4;
    std::string address3;
    std::string Address2;
    std::string Address1;
    std::string accountcode;

    // Rewrites the record of accountcode from every property.
    bool Edit();
    // Deletes the record of accountcode.
    bool Delete();
    // Inserts the record.
    bool Add();
};

}  // namespace veltrano
