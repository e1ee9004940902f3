// The party reader and the party numbers on both engines: which argument
// filters when (the code when not empty, name and type when not blank),
// parties keyed by code in every read so namesakes both load, the round trip
// of a party as its writer stores it, and the next party number as the
// numeric maximum over codes of exactly the type-and-digits shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/parties/daParty.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

class PartyReaders : public DaTest {
protected:
    void AddParty(const std::string& code, Value name, Value type) {
        Insert(*Company(), "PartyMaster", {{"PartyCode", code}, {"PartyName", name}, {"PartyType", type}});
    }
    // Views of the server schema read the table too.
    void DropParties() {
        DropTable(*Company(), "PartyMaster");
    }
};

TEST_P(PartyReaders, CodeFiltersWhenNotEmptyNameAndTypeWhenNotBlankAndEveryReadIsKeyedByCode) {
    AddParty("SU0001", "Mehta & Sons", "SU");
    AddParty("CU0001", "Mehta & Sons", "CU");  // a namesake of another type
    AddParty("CU0002", "MEHTA & SONS", "CU");  // and one differing only in case
    AddParty("CU0003", "D'Souza Traders", "CU");
    AddParty("  ", "Blank Code", "CU");
    auto reader = ReaderOn(Company());

    struct Case {
        const char* what;
        const char* code;
        const char* name;
        const char* type;
        Keys keys;
    } cases[] = {
        {"all empty: every party, namesakes included", "", "", "", {"  ", "CU0001", "CU0002", "CU0003", "SU0001"}},
        {"code alone", "CU0003", "", "", {"CU0003"}},
        {"code compared without case", "su0001", "", "", {"SU0001"}},
        {"unknown code", "XX9999", "", "", {}},
        {"code of blanks is a value", "  ", "", "", {"  "}},
        {"name and type", "", "Mehta & Sons", "CU", {"CU0001", "CU0002"}},
        {"name alone", "", "Mehta & Sons", "", {"CU0001", "CU0002", "SU0001"}},
        {"type of blanks adds nothing", "", "", "  ", {"  ", "CU0001", "CU0002", "CU0003", "SU0001"}},
        {"name with a quote is a value", "", "D'Souza Traders", "CU", {"CU0003"}},
        {"name with blanks around is compared as given", "", " D'Souza Traders", "", {}},
        {"every condition holds together", "SU0001", "", "CU", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SortedKeys(reader.GetParty(c.code, c.name, c.type)), c.keys);
    }
}

TEST_P(PartyReaders, RoundTripKeepsWriterBlanksAndReadsNullsAsEmptyOrZero) {
    // As the party's writer stores it: every value as held, one blank for an
    // empty Address3, Bank, BrokerCode, BrokerCommissionBasis, CSTTIN,
    // Delivery, PaymentTerms, SalesManCode and Transporter.
    Insert(*Company(), "PartyMaster",
           {{"PartyCode", "CU0007"}, {"PartyName", "Kaveri Mills"}, {"PartyType", "CU"}, {"PartyAbbr", "KM"},
            {"Address1", "12 Mill Rd"}, {"Address2", "Peenya"}, {"Address3", " "}, {"City", 4}, {"State", 29},
            {"Pincode", "560058"}, {"Country", 91}, {"Region", 2}, {"IndustrySegment", 7}, {"Telephone", "080-1"},
            {"Fax", "080-2"}, {"email", "a@k.in"}, {"url", "k.in"}, {"ContactPerson", "Rao"},
            {"Designation", "CFO"}, {"ContactPhone", "3"}, {"ContactMobile", "98"}, {"PAN", "AAAPK"},
            {"CSTNo", "CST/1"}, {"STNo", "ST/1"}, {"ECCNo", "ECC1"}, {"CERegNo", "CE1"}, {"CERange", "R1"},
            {"CERangeAddr1", "RA1"}, {"CERangeAddr2", "RA2"}, {"CEDivision", "D1"}, {"CEDivisionAddr1", "DA1"},
            {"CEDivisionAddr2", "DA2"}, {"GroupCompany", 1}, {"AccountCode", "SD0007"}, {"Remarks", "net 30"},
            {"BrokerCommission", 1.5}, {"BrokerCommissionBasis", " "}, {"CustomerCategory", 3},
            {"Transporter", " "}, {"Bank", " "}, {"Delivery", " "}, {"StandardDiscount", 2.25},
            {"PaymentTerms", " "}, {"VATTIN", "29123"}, {"BrokerCode", " "}, {"TaxTypeId", 2},
            {"STAuthNo", "AUTH"}, {"CECommisionerate", "BLR-I"}, {"CECommAddr1", "CA1"}, {"CECommAddr2", "CA2"},
            {"SalesManCode", " "}, {"CSTTIN", " "}});
    // Left Null by another writer: every nullable column but code and type.
    AddParty("SU0001", Value(), "SU");

    auto parties = ReaderOn(Company()).GetParty("");
    ASSERT_EQ(parties.Count(), 2u);
    const daParty& p = parties.Item("CU0007");
    EXPECT_EQ(p.PartyName, "Kaveri Mills");
    EXPECT_EQ(p.PartyType, "CU");
    EXPECT_EQ(p.PartyAbbr, "KM");
    EXPECT_EQ(p.address1, "12 Mill Rd");
    EXPECT_EQ(p.address2, "Peenya");
    EXPECT_EQ(p.City, 4);
    EXPECT_EQ(p.State, 29);
    EXPECT_EQ(p.Pincode, "560058");
    EXPECT_EQ(p.Country, 91);
    EXPECT_EQ(p.Region, 2);
    EXPECT_EQ(p.IndustrySegment, 7);
    EXPECT_EQ(p.telephone, "080-1");
    EXPECT_EQ(p.fax, "080-2");
    EXPECT_EQ(p.Email, "a@k.in");
    EXPECT_EQ(p.url, "k.in");
    EXPECT_EQ(p.contactperson, "Rao");
    EXPECT_EQ(p.Designation, "CFO");
    EXPECT_EQ(p.ContactPhone, "3");
    EXPECT_EQ(p.ContactMobile, "98");
    EXPECT_EQ(p.pan, "AAAPK");
    EXPECT_EQ(p.CSTNo, "CST/1");
    EXPECT_EQ(p.STNo, "ST/1");
    EXPECT_EQ(p.EccNo, "ECC1");
    EXPECT_EQ(p.CERegNo, "CE1");
    EXPECT_EQ(p.CERange, "R1");
    EXPECT_EQ(p.CERangeAddr1, "RA1");
    EXPECT_EQ(p.CERangeAddr2, "RA2");
    EXPECT_EQ(p.CEDivision, "D1");
    EXPECT_EQ(p.CEDivisionAddr1, "DA1");
    EXPECT_EQ(p.CEDivisionAddr2, "DA2");
    EXPECT_EQ(p.GroupCompany, 1);
    EXPECT_EQ(p.accountcode, "SD0007");
    EXPECT_EQ(p.Remarks, "net 30");
    EXPECT_EQ(p.BrokerCommission, 1.5);
    EXPECT_EQ(p.CustomerCategory, 3);
    EXPECT_EQ(p.StandardDiscount, 2.25);
    EXPECT_EQ(p.VATTIN, "29123");
    EXPECT_EQ(p.TaxTypeId, 2);
    EXPECT_EQ(p.STAuthNo, "AUTH");
    EXPECT_EQ(p.CECommisionerate, "BLR-I");
    EXPECT_EQ(p.CECommAddr1, "CA1");
    EXPECT_EQ(p.CECommAddr2, "CA2");
    for (const std::string* blank : {&p.address3, &p.Bank, &p.BrokerCode, &p.BrokerCommissionBasis, &p.CSTTIN,
                                     &p.Delivery, &p.PaymentTerms, &p.SalesManCode, &p.Transporter}) {
        EXPECT_EQ(*blank, " ");
    }

    const daParty& n = parties.Item("SU0001");
    for (const std::string* empty : {&n.PartyName, &n.PartyAbbr, &n.address1, &n.address3, &n.Pincode, &n.Email,
                                     &n.accountcode, &n.Remarks, &n.Transporter, &n.CSTTIN}) {
        EXPECT_EQ(*empty, "");
    }
    EXPECT_EQ(n.TaxTypeId, 0);
    EXPECT_EQ(n.City, 0);
    EXPECT_EQ(n.BrokerCommission, 0);
}

TEST_P(PartyReaders, ReaderFailuresCarryItsLocation) {
    AddParty("CU0001", "Typeless", Value());
    auto reader = ReaderOn(Company());
    const std::string location = "Data Acces:daReadAll . Function: GetParty.\r\n";

    Error nullType = ErrorOf([&] { reader.GetParty(""); });
    EXPECT_EQ(nullType.Number(), kDataAccessError);
    EXPECT_EQ(nullType.Description().rfind(location, 0), 0u) << nullType.Description();

    DropParties();
    Error missing = ErrorOf([&] { reader.GetParty("CU0001"); });
    EXPECT_EQ(missing.Number(), kDataAccessError);
    EXPECT_EQ(missing.Description().rfind(location, 0), 0u) << missing.Description();
    EXPECT_GT(missing.Description().size(), location.size());
    EXPECT_NE(missing.Source(), "");
}

TEST_P(PartyReaders, NextPartyNumberFollowsTheLargestNumericSerialOfTheType) {
    auto reader = ReaderOn(Company());
    EXPECT_EQ(reader.GetMaxPartyNo("AB"), 1) << "empty table";
    EXPECT_EQ(reader.GetMaxPartyNo(""), 1) << "empty table, blank type";

    for (const char* code : {"AB0001", "AB0009", "AB0041"}) AddParty(code, code, "AB");
    for (const char* code : {"CD0007", "CD0009"}) AddParty(code, code, "CD");
    AddParty("EF9999", "x", "EF");
    AddParty("EF10000", "y", "EF");  // the text maximum would be EF9999
    // Codes the numbering never made: passed over, whatever their text order.
    AddParty("CDZ001", "typed", "CD");
    AddParty("CD00X1", "typed", "CD");
    AddParty("CD", "typed", "CD");
    AddParty("AB0500", "wrong type", "GH");  // counts for GH only by its own type: not of GH's shape

    struct Case {
        const char* type;
        std::int32_t next;
    } cases[] = {
        {"AB", 42}, {"ab", 42}, {"CD", 10}, {"EF", 10001}, {"GH", 1}, {"XY", 1},
        {"", 10001},    // every row counts against its own type
        {"  ", 10001},  // a blank type is no condition
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("type '") + c.type + "'");
        EXPECT_EQ(reader.GetMaxPartyNo(c.type), c.next);
    }
}

TEST_P(PartyReaders, PartyNumberFailuresCarryItsLocation) {
    AddParty("AB2147483647", "last", "AB");  // its successor does not fit a Long
    auto reader = ReaderOn(Company());
    const std::string location = "Data Acces:daReadall . Function: GetMaxPartyNo.\r\n";

    Error overflow = ErrorOf([&] { reader.GetMaxPartyNo("AB"); });
    EXPECT_EQ(overflow.Number(), kDataAccessError);
    EXPECT_EQ(overflow.Description(), location + "Overflow");

    DropParties();
    Error missing = ErrorOf([&] { reader.GetMaxPartyNo("AB"); });
    EXPECT_EQ(missing.Number(), kDataAccessError);
    EXPECT_EQ(missing.Description().rfind(location, 0), 0u) << missing.Description();
    EXPECT_NE(missing.Source(), "");
}

DA_ON_BOTH_ENGINES(PartyReaders);

}  // namespace
}  // namespace veltrano::test
