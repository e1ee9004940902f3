/*
 * Checks the lookups and inserts for parties, accounts and customers. Account codes are built from
 * a counter kept per category and subcategory, which a peek leaves alone and a take advances.
 * Creating an account draws such a code, so it needs an open transaction, and the customer record
 * is then stored under the code drawn. Lookups that find nothing answer with a fixed text, a zero
 * or an empty string instead of raising an error.
 */
#include "app/core/ZRGBL_Records.h"

#include "common/Numbers.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

class RecordsTest : public CoreTest {
protected:
    // Deletes the pair before inserting it, so a test gets exactly this counter value whether or
    // not the row was there already.
    void Category(const std::string& cat, const std::string& sub, int last) {
        Exec(*Company(), R"(DELETE FROM "CategoryMaster" WHERE "Categorycode" = ? AND "Subcategorycode" = ?)", {cat, sub});
        Insert(*Company(), "CategoryMaster", {{"Categorycode", cat}, {"Subcategorycode", sub}, {"Lastaccountno", last}});
    }
    // Reads the stored counter itself, to tell a code that was merely shown from one that was
    // taken.
    std::int64_t Last(const std::string& cat, const std::string& sub) {
        return Db().Scalar(R"(SELECT "Lastaccountno" FROM "CategoryMaster" WHERE "Categorycode" = ? AND "Subcategorycode" = ?)",
                           {cat, sub})
            .AsInt();
    }
};

TEST_P(RecordsTest, PartyDetailsJoinTheNamesItPointsTo) {
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 7}, {"AttributeValue", "Pune"}, {"AttributeType", "CI"}});
    Insert(*Company(), "PartyMaster", {{"PartyCode", "BK1"}, {"PartyName", "State Bank"}, {"PartyType", "BR"}});
    Insert(*Company(), "PartyMaster",
           {{"PartyCode", "P1"}, {"PartyName", "Patel"}, {"PartyType", "BY"}, {"Address1", "1 Main Rd"}, {"City", 7},
            {"Bank", "BK1"}, {"StandardDiscount", 12.5}, {"TaxTypeId", 2}, {"ECCNo", "ECC9"}});
    PartyDetails d;
    // Five parts are joined with a comma and a blank, and empty ones keep their place: address
    // line, two blanks, the city found through attribute 7, and a last blank.
    EXPECT_EQ(GetPartyDetails(g, "P1", d), "1 Main Rd, , , Pune, ");
    EXPECT_EQ(d.bankCode, "BK1");
    EXPECT_EQ(d.bankName, "State Bank");
    EXPECT_EQ(d.eccNo, "ECC9");
    EXPECT_DOUBLE_EQ(d.standardDiscount, 12.5);
    EXPECT_EQ(d.taxType, "VAT");

    // For an unknown party the record is only partly reset: eccNo is cleared while brokerCode
    // keeps what the caller had. Callers must go by the returned text and not by the fields.
    PartyDetails kept;
    kept.brokerCode = "KEEP";
    kept.eccNo = "OLD";
    EXPECT_EQ(GetPartyDetails(g, "NOSUCH", kept), "Party does not exist");
    EXPECT_EQ(kept.brokerCode, "KEEP");
    EXPECT_EQ(kept.eccNo, "");
    EXPECT_EQ(TaxTypeText(0), "CST");
    EXPECT_EQ(TaxTypeText(1), "LST");
    // A tax type number outside the known ones gives an empty text, not an error.
    EXPECT_EQ(TaxTypeText(3), "");
}

TEST_P(RecordsTest, PeekShowsAndTakeDrawsTheNextCode) {
    Category("XA", "SD", 9);
    // The counter holds the last number used, so 9 gives SD10. Asking twice gives the same code
    // because a peek writes nothing.
    EXPECT_EQ(GetNewAccountCode(g, true, "XA", "SD"), "SD10");
    EXPECT_EQ(GetNewAccountCode(g, true, "XA", "SD"), "SD10");
    EXPECT_EQ(Last("XA", "SD"), 9);
    TransactionGuard save(Db());  // a code is taken only inside a save
    EXPECT_EQ(GetNewAccountCode(g, false, "XA", "SD"), "SD10");
    // The take above moved the counter to 10, and the peek already sees that inside the still open
    // transaction.
    EXPECT_EQ(GetNewAccountCode(g, true, "XA", "SD"), "SD11");
    // A category pair without a row gives an empty code, which callers have to check for.
    EXPECT_EQ(GetNewAccountCode(g, true, "XA", "NO"), "");

    // The counter is a full integer: no overflow past the old 16-bit limit.
    Category("XA", "OV", 32767);
    EXPECT_EQ(GetNewAccountCode(g, false, "XA", "OV"), "OV32768");
    EXPECT_EQ(Last("XA", "OV"), 32768);
}

TEST_P(RecordsTest, CreatedAccountStartsEmptyAndLocked) {
    Category("XA", "SD", 0);
    // A code is drawn only inside the caller's save, so that a failed save
    // takes it back with the rest.
    EXPECT_EQ(RaisedNumber([&] { CreateAccount(g, "XA", "SD", "Patel", 5000, 30); }), kErrNoTransaction);
    TransactionGuard save(Db());
    // SD1 and not SD2: the refused attempt above left the counter at 0.
    EXPECT_EQ(CreateAccount(g, "XA", "SD", "Patel", 5000, 30), "SD1");
    Recordset rs = Db().Query(R"(SELECT * FROM "AccountMaster" WHERE "Accountcode" = 'SD1')");
    ASSERT_EQ(rs.RecordCount(), 1);
    // A new account maps to its own code until something else is set.
    EXPECT_EQ(rs["AccountMap"].AsText(), "SD1");
    EXPECT_DOUBLE_EQ(rs["Closingbal"].AsDouble(), 0);
    EXPECT_TRUE(rs["Cbcrdr"].AsBool());
    // The account starts with its credit lock on at level 1, whatever limit and days are passed
    // in.
    EXPECT_TRUE(rs["CreditLock"].AsBool());
    EXPECT_DOUBLE_EQ(rs["CreditLockLevel"].AsDouble(), 1);
    EXPECT_DOUBLE_EQ(rs["CreditLimit"].AsDouble(), 5000);
    EXPECT_EQ(rs["CreditDays"].AsInt(), 30);
    EXPECT_EQ(rs["Description"].AsText(), "");
    // What a new account does not set keeps the table's default.
    EXPECT_TRUE(rs["MachineNo"].IsNull());
    EXPECT_TRUE(rs["TBOBCrDr"].AsBool());
    // No category, no code: refused instead of an account with an empty key.
    EXPECT_NE(ErrorOf([&] { CreateAccount(g, "XA", "NO", "Other", 0, 0); }).Number(), 0);

    // The record reuses the code just created. Of the fields set here, the address lines show up
    // in the address text, and the city number does not.
    CustomerRecord c;
    c.accountCode = "SD1";
    c.address1 = "Line 1";
    c.address4 = "Pune 411001 MH";
    c.city = 7;
    CreateCustomerRecord(g, c);
    EXPECT_EQ(GetCustomerAddress(g, "SD1"), "Line 1, , , Pune 411001 MH");
    EXPECT_EQ(GetCustomerAddress(g, "NOSUCH"), "Account doesn't exist");
    EXPECT_EQ(prompt.Entries().size(), 0u);
}

TEST_P(RecordsTest, ClosingBalanceAndPartyName) {
    MakeAccount("A1", -120.5);
    EXPECT_DOUBLE_EQ(GetClosingBalance(g, "A1"), -120.5);
    // A missing account also returns 0, the same as a settled one; the critical message is what
    // tells the two apart.
    EXPECT_DOUBLE_EQ(GetClosingBalance(g, "NOSUCH"), 0);
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.LastMessage(), "Account Code does not exist");
    EXPECT_EQ(prompt.Entries()[0].icon, Icon::Critical);

    Insert(*Company(), "PartyMaster", {{"PartyCode", "P1"}, {"PartyName", "Patel"}, {"PartyType", "BY"}});
    EXPECT_TRUE(PartyNameExists(g, "Patel", "BY"));
    // The name alone does not make a match: the same name under another party type counts as free.
    EXPECT_FALSE(PartyNameExists(g, "Patel", "SP"));
}

DA_ON_BOTH_ENGINES(RecordsTest);

}  // namespace
}  // namespace veltrano::test
