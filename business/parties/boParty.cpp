#include "business/parties/boParty.h"

#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Numbering.h"
#include "data/core/ChangeCounter.h"
#include "data/core/SeriesLock.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"
#include "data/parties/daParty.h"
#include "platform/db/DbErrors.h"

namespace veltrano {

bool EccNoTakesExciseInvoices(std::string_view eccNo) {
    std::size_t first = 0, last = eccNo.size();
    while (first < last && (eccNo[first] == ' ' || eccNo[first] == '\t')) ++first;
    while (last > first && (eccNo[last - 1] == ' ' || eccNo[last - 1] == '\t')) --last;
    return last - first > 5;
}


namespace {

constexpr int kSundryAccounts = 3;

// Every field and link key; the code and the account's code are the
// caller's to set.
void CopyInto(boParty& p, daParty& table) {
    table.PartyName = p.PartyName;
    table.PartyType = p.PartyType;
    table.PartyAbbr = p.PartyAbbr;
    table.address1 = p.Address1;
    table.address2 = p.Address2;
    table.address3 = p.address3;
    table.Pincode = p.Pincode;
    table.telephone = p.telephone;
    table.fax = p.fax;
    table.Email = p.Email;
    table.url = p.url;
    table.contactperson = p.contactperson;
    table.Designation = p.Designation;
    table.ContactPhone = p.ContactPhone;
    table.ContactMobile = p.ContactMobile;
    table.pan = p.Pan;
    table.CSTNo = p.CSTNo;
    table.STNo = p.STNo;
    table.STAuthNo = p.STAuthNo;
    table.EccNo = p.EccNo;
    table.VATTIN = p.VATTIN;
    table.CERegNo = p.CERegNo;
    table.CERange = p.CERange;
    table.CERangeAddr1 = p.CERangeAddr1;
    table.CERangeAddr2 = p.CERangeAddr2;
    table.CEDivision = p.CEDivision;
    table.CEDivisionAddr1 = p.CEDivisionAddr1;
    table.CEDivisionAddr2 = p.CEDivisionAddr2;
    table.CECommisionerate = p.CECommisionerate;
    table.CECommAddr1 = p.CECommAddr1;
    table.CECommAddr2 = p.CECommAddr2;
    table.Remarks = p.Remarks;
    table.BrokerCommission = p.BrokerCommission;
    table.BrokerCommissionBasis = p.BrokerCommissionBasis;
    table.Delivery = p.Delivery;
    table.StandardDiscount = p.StandardDiscount;
    table.PaymentTerms = p.PaymentTerms;
    table.City = p.City()->AttributeNo;
    table.State = p.State()->AttributeNo;
    table.Country = p.Country()->AttributeNo;
    table.Region = p.Region()->AttributeNo;
    table.IndustrySegment = p.IndustrySegment()->AttributeNo;
    table.GroupCompany = p.GroupCompany()->AttributeNo;
    table.CustomerCategory = p.CustomerCategory()->AttributeNo;
    table.Transporter = p.Transporter()->PartyCode;
    table.Bank = p.Bank()->PartyCode;
    table.BrokerCode = p.Broker()->PartyCode;
    table.SalesManCode = p.SalesMan()->PartyCode;
    table.TaxTypeId = p.TaxTypeId;
    table.CSTTIN = p.CSTTIN;
}

// The customer record of the party's account, from the party's own fields;
// every other field of the record keeps what it held (Range included).
void FillCustomer(boParty& p, boCustomer& c) {
    c.Address1 = p.Address1;
    c.Address2 = p.Address2;
    c.address3 = p.address3;
    c.City = p.City()->AttributeNo;
    c.CentExciseReg = p.CERegNo;
    c.Collectorate = p.CECommisionerate;
    c.contactperson = p.contactperson;
    c.CSTNo = p.CSTNo;
    c.Division = p.CEDivision;
    c.mobile = p.ContactMobile;
    c.PostalAddrCollectorate1 = p.CECommAddr1;
    c.PostalAddrCollectorate2 = p.CECommAddr2;
    c.PostalAddrDivision1 = p.CEDivisionAddr1;
    c.PostalAddrDivision2 = p.CEDivisionAddr2;
    c.PostalAddrRange1 = p.CERangeAddr1;
    c.PostalAddrRange2 = p.CERangeAddr2;
    c.fax = p.fax;
    c.Pan = p.Pan;
    c.telephone = p.telephone;
}

}  // namespace

std::string_view PartyTypeCode(int kind) {
    static constexpr std::string_view kCodes[] = {"GD", "BR", "TR", "MF", "IM", "SP", "CR", "BY", "CE", "SM"};
    return kind >= ptcGodown && kind <= ptcSalesMan ? kCodes[kind - 1] : std::string_view();
}

bool boParty::Delete() {
    return WriteRecord<daParty>(RecordWrite::Delete, "Business Object: boParty. Method: Delete",
                                [&](daParty& table) { table.PartyCode = PartyCode; });
}

bool boParty::Edit() {
    return Guarded("Business Object: boParty. Method: Edit", [&] {
        const auto& holder = Holder();
        // First, so the row stays locked for the rest of the caller's save.
        if (!StepChangeCount(OpenConnectionOf(holder.get()), daParty::kTable, {{"PartyCode", Value(PartyCode)}},
                             ChangeCount)) {
            throw Error(kErrNoCurrentRow, kBusinessSource, kTextNoCurrentRecord);
        }
        daParty table;
        table.Initial(holder);
        CopyInto(*this, table);
        table.PartyCode = PartyCode;
        table.accountcode = accountcode()->Account;
        table.UpdateRecords();
        ++ChangeCount;
    });
}

bool boParty::Add() {
    return Guarded("Business Object: boParty. Method: ADD", [&] {
        const auto& holder = Holder();
        // The kind's series waits for another save drawing from it, so two
        // saves at once never both take the next code.
        LockNumberStyle(OpenConnectionOf(holder.get()), daParty::kTable, "PartyCode", NumberStyle{PartyType, 4, ""});
        daReadAll reader;
        reader.Initial(holder);
        const std::int32_t serial = reader.GetMaxPartyNo(PartyType);
        PartyCode = PartyType + FormatNumber(serial, "0000");
        if (AccountAdd) {
            const auto account = accountcode();
            account->Subcategory()->AccountType = kSundryAccounts;
            FillCustomer(*this, *account->objCustomer());
            account->Initial(holder);
            RequireChild(account->Add());
        }
        daParty table;
        table.Initial(holder);
        CopyInto(*this, table);
        table.PartyCode = PartyCode;
        table.accountcode = accountcode()->Account;
        table.InsertRecords();
        ChangeCount = 0;
    });
}

}  // namespace veltrano
