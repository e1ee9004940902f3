// The customer particulars of a ledger account (table CustomerMaster, key
// accountcode, the account's code in AccountMaster): postal address and
// telephones, a contact person with his own address, tax and excise
// registrations with the excise offices, the interest rate, discounts per
// product line and five codes of the general attribute lists. The one writer
// of CustomerMaster rows: the account screens and the party master write
// through it too.
//
// Stored forms: an insert stores an empty text as one blank " " in every
// text column but accountcode (a text of blanks stays as it is); an update
// stores every property as it stands, so a property left empty empties its
// column. DiscountOthers is a text, the six other discounts numbers.
// Read next: data/accounts/daAccount.h (the account the row belongs to),
// data/core/daWriter.h (the writers driven by Columns()).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daCustomer {
public:
    static constexpr std::string_view kTable = "CustomerMaster";
    // The columns of CustomerMaster in table order, with their insert and update rules.
    static std::span<const daColumn<daCustomer>> Columns();

    std::string accountcode;
    std::string address1, address2, address3, address4;
    std::string telephone, telex, fax;
    std::string pan, gir, SalesTaxReg, CentExciseReg;
    std::string Range, PostalAddrRange1, PostalAddrRange2;
    std::string Division, PostalAddrDivision1, PostalAddrDivision2;
    std::string Collectorate, PostalAddrCollectorate1, PostalAddrCollectorate2;
    double InterestRate = 0;  // percent
    std::string residencetel, mobile, transporters;
    std::string contactperson, contactadd1, contactadd2, contactadd3, contactadd4;
    std::string Reference;
    double Discountpumpset = 0;
    double DiscountSwitchGears = 0;
    std::string DiscountOthers;
    double Discountwires = 0;
    double Discountcable = 0;
    double Discountmotors = 0;
    double Yorvat = 0;
    std::string CSTNo;
    // AttributeNo values of the general attribute lists: "IS", "RG", "GC",
    // "CI" and "TD".
    std::int32_t CustomerSegment = 0;
    std::int32_t Region = 0;
    std::int32_t Group = 0;
    std::int32_t City = 0;
    std::int32_t NatureOfPayment = 0;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The writers run on the holder's open connection inside the caller's
    // transaction, if any, and return true when done. A failure (no holder,
    // closed connection, a refused value, a code already held, or for update
    // and delete a code no row has) raises the 5555 chain with the member's
    // location text and writes nothing. DeleteRecords needs accountcode only.
    bool UpdateRecords();
    bool InsertRecords();
    bool DeleteRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
