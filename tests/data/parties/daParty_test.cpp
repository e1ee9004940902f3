// The party writer: the nine texts an insert stores as one blank and an
// update stores as they stand, a row addressed by its code only, and the
// 5555 chain for a missing or duplicate code.
#include <gtest/gtest.h>

#include <string>

#include "data/core/daReadAll.h"
#include "data/parties/daParty.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// Each test builds a daParty bound to the fixture's company, writes it, and reads the row back
// through a separate reader, so the stored row is checked and not just the returned flag. A
// refused write shows up as an Error that ErrorOf hands back, and its number and the start of its
// description are compared. The bodies are parameterised and run once for each engine the closing
// macro registers.
class PartyWriter : public DaTest {
protected:
    daParty Party(const char* code) {
        daParty p;
        p.Initial(Company());
        p.PartyCode = code;
        p.PartyName = "Patel";
        p.PartyType = "BY";
        return p;
    }
    daParty Read(const char* code) { return ReaderOn(Company()).GetParty(code).Item(code); }
    // The nine texts with the blank rule, and one without it, joined.
    static std::string Texts(const daParty& p) {
        // The brackets and bars keep a lone blank visible, so "[ |" and "[|" differ. The field
        // order must match the literals the tests compare with.
        return "[" + p.address3 + "|" + p.BrokerCommissionBasis + "|" + p.Delivery + "|" + p.PaymentTerms + "|" +
               p.Transporter + "|" + p.Bank + "|" + p.BrokerCode + "|" + p.SalesManCode + "|" + p.CSTTIN + "|" +
               p.address1 + "]";
    }
};

TEST_P(PartyWriter, InsertBlanksTheNineTextsUpdateStoresThemAsTheyStand) {
    daParty p = Party("BY0001");
    p.telephone = "020-555";
    p.City = 7;
    ASSERT_TRUE(p.InsertRecords());
    EXPECT_EQ(Texts(Read("BY0001")), "[ | | | | | | | | |]");
    EXPECT_EQ(Read("BY0001").City, 7);

    // Bank is the sixth text, hence the five bars before BK0001 below. The other eight come back
    // empty, so the insert left its blanks in the row and not in p.
    p.Bank = "BK0001";
    p.telephone = "";
    ASSERT_TRUE(p.UpdateRecords());
    daParty back = Read("BY0001");
    EXPECT_EQ(Texts(back), "[|||||BK0001||||]");
    EXPECT_EQ(back.telephone, "");
}

TEST_P(PartyWriter, CodesAddressOneRowAndFailuresRaiseTheChain) {
    ASSERT_TRUE(Party("O'Neil").InsertRecords());
    ASSERT_TRUE(Party("ONeil").InsertRecords());
    Error dup = ErrorOf([&] { Party("O'Neil").InsertRecords(); });
    EXPECT_EQ(dup.Number(), kDataAccessError);
    // rfind with position 0 is a prefix test: it gives 0 on a match and npos otherwise, leaving
    // the rest of the description open.
    EXPECT_EQ(dup.Description().rfind("Data Acces:daParty. Function: InsertRecodrs.\r\n", 0), 0u);
    EXPECT_EQ(Company()->GetRecordset("SELECT COUNT(*) FROM \"PartyMaster\"").Field(0).AsText(), "2");

    daParty quoted = Party("O'Neil");
    quoted.PartyName = "Changed";
    ASSERT_TRUE(quoted.UpdateRecords());
    EXPECT_EQ(Read("ONeil").PartyName, "Patel");
    ASSERT_TRUE(quoted.DeleteRecords());
    // Neither stored code is empty, so an empty code selects without a filter here; the one party
    // left is ONeil.
    EXPECT_EQ(ReaderOn(Company()).GetParty("").Count(), 1u);

    struct Case {
        const char* location;
        bool (daParty::*write)();
    };
    for (const Case c : {Case{"Data Acces:daParty. Function: UpdateRecodrs.\r\n", &daParty::UpdateRecords},
                         Case{"Data Acces:daParty. Function: DeleteRecodrs.\r\n", &daParty::DeleteRecords}}) {
        SCOPED_TRACE(c.location);
        daParty missing = Party("NOSUCH");
        // The inner parentheses are needed, since a call binds tighter than the member pointer
        // operator.
        Error e = ErrorOf([&] { (missing.*c.write)(); });
        EXPECT_EQ(e.Number(), kDataAccessError);
        EXPECT_EQ(e.Description().rfind(c.location, 0), 0u) << e.Description();
    }
}

DA_ON_BOTH_ENGINES(PartyWriter);

}  // namespace
}  // namespace veltrano::test
