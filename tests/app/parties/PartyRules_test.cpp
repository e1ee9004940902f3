// The party master's saves: a supplier added with a new ledger account, its
// customer row and the EventLog row in one transaction that a late failure
// takes back whole (the account counter and the entry included), and the
// modify save's credit terms held back from a user below the account's lock
// level.
#include <gtest/gtest.h>

#include "app/parties/PartyRules.h"
#include "data/core/ChangeCounter.h"
#include "tests/app/parties/PartyFixture.h"

namespace veltrano::test {
namespace {

// Drives AddParty, ModifyParty and ReadPartyForDisplay with one PartyEntry and compares the stored
// rows on both engines. AddParty writes the drawn party code and account code back into the entry,
// which is why a test can pass the same entry on to ModifyParty. The user level in g and the
// entry's change count decide what a modify may store, so the credit test sets them between saves.
class PartyRules : public PartyTest {
protected:
    // Leaves the party code blank for AddParty to draw through the numbering. With addAccount set,
    // the save also opens a ledger account, SC15 here because the category's counter stands at 14.
    static PartyEntry Supplier() {
        PartyEntry e;
        e.party.PartyType = "SP";
        e.party.PartyName = "Zorvan Steel";
        e.addAccount = true;
        return e;
    }
    std::string Row(const std::string& sql, const Params& params) {
        Recordset rs = Db().Query(sql, params);
        std::string out;
        for (; !rs.Eof(); rs.MoveNext()) {
            for (int i = 0; i < rs.FieldCount(); ++i) out += "[" + rs.Field(i).AsText() + "]";
        }
        return out;
    }
    // The counter holds the last number given out, not the next one: 14 before SC15 is opened and
    // 15 after it.
    std::int64_t LastAccountNo() {
        return Db().Scalar("SELECT \"Lastaccountno\" FROM \"CategoryMaster\" WHERE \"Subcategorycode\" = 'SC'").AsInt();
    }
    const PartyNumbering numbering{true, "PSN", "0000"};
};

TEST_P(PartyRules, AddWithAccountStoresPartyAccountCustomerAndLog) {
    PartyEntry e = Supplier();
    ASSERT_TRUE(AddParty(g, numbering, e)) << prompt.LastMessage();
    EXPECT_EQ(e.party.PartyCode, "SP0001");
    EXPECT_EQ(e.party.accountcode, "SC15");
    // The entry sets neither a lock nor a level, so the lock being on at level 1 is what a new
    // account starts with. Its title is the party's name.
    EXPECT_EQ(Row("SELECT \"Accounttitle\", \"Categorycode\", \"Subcategorycode\", \"CreditLockLevel\""
                  " FROM \"AccountMaster\" WHERE \"Accountcode\" = ?",
                  {"SC15"}),
              "[Zorvan Steel][LB][SC][1]");
    EXPECT_TRUE(Db().Scalar("SELECT \"CreditLock\" FROM \"AccountMaster\" WHERE \"Accountcode\" = 'SC15'").AsBool());
    // With no address typed, the customer row's address4 holds two spaces, while the party row's
    // Address3 is empty.
    EXPECT_EQ(Row("SELECT \"address4\" FROM \"CustomerMaster\" WHERE \"accountcode\" = ?", {"SC15"}), "[  ]");
    EXPECT_EQ(Row("SELECT \"PartyName\", \"PartyType\", \"AccountCode\", \"Address3\" FROM \"PartyMaster\""
                  " WHERE \"PartyCode\" = ?",
                  {"SP0001"}),
              "[Zorvan Steel][SP][SC15][]");
    // Asked in SQL, so the check rests on a stored null and not on how Row would print one.
    EXPECT_EQ(Count("FROM \"PartyMaster\" WHERE \"PartyCode\" = 'SP0001' AND \"TaxTypeId\" IS NULL"), 1);
    EXPECT_EQ(Row("SELECT \"ProgramId\", \"BasicKey\", \"EntryNo\", \"Operation\", \"UserRemark\", \"SystemRemark\""
                  " FROM \"EventLog\"",
                  {}),
              "[M0009][SP0001][0][A][][Record Added]");
    EXPECT_EQ(LastAccountNo(), 15);
}

TEST_P(PartyRules, AFailureAtTheLogTakesBackEverything) {
    // The log row is the write that fails, so the party, account and customer rows have to be
    // undone with it.
    Exec(*Company(), "DROP TABLE \"EventLog\"");
    PartyEntry e = Supplier();
    EXPECT_FALSE(AddParty(g, numbering, e));
    EXPECT_EQ(Count("FROM \"PartyMaster\""), 0);
    EXPECT_EQ(Count("FROM \"AccountMaster\" WHERE \"Accountcode\" = 'SC15'"), 0);
    EXPECT_EQ(Count("FROM \"CustomerMaster\""), 0);
    EXPECT_EQ(LastAccountNo(), 14);
    // The entry in memory is put back too. Left at SC15, it would name an account that the
    // rollback removed.
    EXPECT_EQ(e.party.accountcode, "");
    // AddParty reports the failure itself, in one message, and returns false; nothing is raised to
    // the caller.
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
}

TEST_P(PartyRules, DuplicateCodeIsReportedAndStoresNothing) {
    PartyEntry first = Supplier();
    first.addAccount = false;
    first.party.PartyCode = "SP7";
    ASSERT_TRUE(AddParty(g, PartyNumbering{}, first));
    PartyEntry again = Supplier();
    // This entry still asks for an account, so the counter staying at 14 shows that the refused
    // save uses up no account number. The one log row belongs to the first party.
    again.party.PartyCode = "SP7";
    EXPECT_FALSE(AddParty(g, PartyNumbering{}, again));
    EXPECT_EQ(prompt.LastMessage(), kPartyCodePresent);
    EXPECT_EQ(LastAccountNo(), 14);
    EXPECT_EQ(Count("FROM \"EventLog\""), 1);
}

TEST_P(PartyRules, CreditTermsNeedTheAccountsLockLevel) {
    PartyEntry e = Supplier();
    ASSERT_TRUE(AddParty(g, numbering, e));
    Exec(*Company(), "UPDATE \"AccountMaster\" SET \"CreditLockLevel\" = 2.7 WHERE \"Accountcode\" = 'SC15'");
    e.addAccount = false;
    e.creditLimit = 5000;
    e.creditDays = 30.5;
    e.creditLock = false;
    e.party.Remarks = "changed";
    const std::string credit =
        "SELECT \"CreditLimit\", \"CreditDays\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?";

    // Level 1 is below the account's 2.7. The save still succeeds and stores the remarks, but the
    // limit and days stay at 0.
    g.gUserLevel = 1;
    ASSERT_TRUE(ModifyParty(g, e)) << prompt.LastMessage();
    EXPECT_EQ(Row(credit, {"SC15"}), "[0][0]");
    EXPECT_EQ(Row("SELECT \"Remarks\" FROM \"PartyMaster\"", {}), "[changed]");

    g.gUserLevel = 3;
    // The save before this one moved the stored change count on, so the entry must carry 1 to pass
    // as freshly displayed.
    e.displayedChangeCount = 1;
    ASSERT_TRUE(ModifyParty(g, e)) << prompt.LastMessage();
    // The 30.5 days typed are stored as 30, not 31.
    EXPECT_EQ(Row(credit, {"SC15"}), "[5000][30]");

    // A save from a screen filled before the last one is refused, and
    // raised for the command bar to report.
    EXPECT_EQ(RaisedNumber([&] { ModifyParty(g, e); }), kErrChangedSinceDisplay);
}

TEST_P(PartyRules, DisplayJoinsTheAccountAndTheNamedParties) {
    PartyEntry e = Supplier();
    e.party.Bank = "BK1";
    // A broker code that matches no party leaves the name empty and does not stop the display.
    e.party.BrokerCode = "NOSUCH";
    e.taxTypeId = 2;
    ASSERT_TRUE(AddParty(g, numbering, e));
    Insert(*Company(), "PartyMaster", {{"PartyCode", "BK1"}, {"PartyName", "City Bank"}, {"PartyType", "BK"}});
    // The level is cut to its whole part, not rounded: 2.7 reads as 2 in the label, and a level 2
    // user may change the terms.
    Exec(*Company(), "UPDATE \"AccountMaster\" SET \"CreditLockLevel\" = 2.7");

    const auto shown = ReadPartyForDisplay(g, "SP0001");
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->party.PartyName, "Zorvan Steel");
    EXPECT_EQ(shown->accountTitle, "Zorvan Steel");
    EXPECT_EQ(shown->bankName, "City Bank");
    EXPECT_EQ(shown->brokerName, "");
    EXPECT_EQ(shown->taxTypeId, 2);
    EXPECT_EQ(CreditLockLabel(*shown), "(Level 2 user can unlock)");
    g.gUserLevel = 1;
    EXPECT_FALSE(MayChangeCreditTerms(g, *shown));
    g.gUserLevel = 2;
    EXPECT_TRUE(MayChangeCreditTerms(g, *shown));

    // The bank was inserted without an account, so its lock level is 0 and there is no label to
    // show.
    const auto bank = ReadPartyForDisplay(g, "BK1");
    ASSERT_TRUE(bank.has_value());
    EXPECT_EQ(bank->creditLockLevel, 0);
    EXPECT_FALSE(CreditLockLabel(*bank).has_value());
    EXPECT_FALSE(bank->taxTypeId.has_value());
    EXPECT_FALSE(ReadPartyForDisplay(g, "NONE").has_value());
}

DA_ON_BOTH_ENGINES(PartyRules);

}  // namespace
}  // namespace veltrano::test
