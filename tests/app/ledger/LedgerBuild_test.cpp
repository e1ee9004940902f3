// The ledger builder's roll-up follows chains of maps as the trial balance
// does: A -> B -> C shows A's and B's lines and openings under C; a cycle is
// reported and rolls nowhere. Each kind of voucher's pass lists its own
// postings alone, whatever other kind shares the number.
#include "app/core/ZRGBL_LedgerWork.h"

#include <map>

#include "common/Numbers.h"
#include "tests/app/ledger/LedgerFixture.h"

namespace veltrano::test {
namespace {

class LedgerBuildTest : public LedgerTest {
protected:
    // One posting of a voucher of kind `type` on 2 May 2007.
    void PostOfKind(const char* voucher, const char* type, int entry, const char* account, double amount,
                    bool credit) {
        TransactionGuard guard(Db());
        ledger::PostToLedger(Db(), 708, voucher, Day(2007, 5, 2), entry, entry - 1, amount, account, type, credit,
                             "N");
        guard.Commit();
    }

    // The ledger of May 2007 of `accounts`, under session S1.
    void BuildMay(const std::vector<std::string>& accounts, bool consolidated = false) {
        BuildLedger("S1", accounts, Day(2007, 5, 1), Day(2007, 5, 31), consolidated);
    }
};

TEST_P(LedgerBuildTest, ChainsRollUpToTheirEndAndCyclesAreReported) {
    Account("A", 10.0, Value("B"));
    Account("B", 20.0, Value("C "));
    Account("C", -5.0);
    Account("P", 1.0, Value("Q"));
    Account("Q", 2.0, Value("P"));
    int entry = 0;
    for (const char* account : {"A", "B", "C"}) {
        ++entry;
        Insert(*Company(), "JournalDetail",
               {{"VoucherNo", "J1"}, {"Year", 708}, {"EntryNo", entry}, {"accountNo", account}, {"Amount", 7.0},
                {"Crdr", false}, {"Narration", "line"}});
        Post("J1", entry, Day(2007, 5, 2), account, 7.0, false);
    }
    BuildMay({"A\t", "B\t", "C\t", "P\t", "Q\t"});

    EXPECT_EQ(Count(R"(FROM "Ledger" WHERE "SessionKey" = 'S1' AND "accountno" = 'C' AND "voucherno" = 'J1')"), 3);
    Recordset ob = Db().Query(R"(SELECT "AccountNo", "OpeningBal", "crdr" FROM "LedgerOB" WHERE "SessionKey" = 'S1')");
    ASSERT_EQ(ob.RecordCount(), 1);
    EXPECT_EQ(ob["AccountNo"].AsText(), "C");
    EXPECT_DOUBLE_EQ(ob["OpeningBal"].AsDouble(), 25.0);
    EXPECT_TRUE(ob["crdr"].AsBool());
    std::vector<std::string> messages;
    for (const auto& e : prompt.Entries()) messages.push_back(e.text);
    EXPECT_EQ(messages, (std::vector<std::string>{"Improper Mapping For Q And  P", "Improper Mapping For P And  Q"}));
}

// A sales invoice typed B4/001 beside the bank receipt B4/001, and a credit
// note typed J4/001 beside the journal J4/001: every posting shows once in
// its account's ledger, plain or consolidated, never again under the cash
// or journal voucher's lines.
TEST_P(LedgerBuildTest, EachPostingShowsOnceWhateverOtherKindSharesItsNumber) {
    for (const char* account : {"BK1", "P1", "CU1", "SALES", "EX1"}) Account(account, 0);
    Insert(*Company(), "CashHeader", {{"VoucherNo", "B4/001"}, {"Year", 708}, {"AccountCode", "BK1"}});
    Insert(*Company(), "CashDetail", {{"VoucherNo", "B4/001"}, {"Year", 708}, {"EntryNo", 1}, {"AccountNo", "P1"},
                                      {"Amount", 100.0}, {"CrDr", true}, {"InstrumentNo", "C1"}});
    PostOfKind("B4/001", "B", 1, "BK1", 100, false);
    PostOfKind("B4/001", "B", 2, "P1", 100, true);
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "B4/001"}, {"Year", 708}, {"SInvID", "I1"}, {"InvoiceType", "44"}, {"SalesAccount", "SALES"}});
    PostOfKind("B4/001", "S", 1, "CU1", 50, false);
    PostOfKind("B4/001", "S", 2, "SALES", 50, true);
    Insert(*Company(), "JournalHeader", {{"VoucherNo", "J4/001"}, {"Year", 708}});
    Insert(*Company(), "JournalDetail", {{"VoucherNo", "J4/001"}, {"Year", 708}, {"EntryNo", 1}, {"accountNo", "EX1"},
                                         {"Amount", 70.0}, {"Crdr", false}});
    Insert(*Company(), "JournalDetail", {{"VoucherNo", "J4/001"}, {"Year", 708}, {"EntryNo", 2}, {"accountNo", "P1"},
                                         {"Amount", 70.0}, {"Crdr", true}});
    PostOfKind("J4/001", "J", 2, "EX1", 70, false);
    PostOfKind("J4/001", "J", 3, "P1", 70, true);
    Insert(*Company(), "CrDrNoteHdr",
           {{"VoucherNo", "J4/001"}, {"Year", 708}, {"CrDr", true}, {"AccountCode", "CU1"}, {"againstcode", "SALES"}});
    PostOfKind("J4/001", "C", 1, "CU1", 30, true);
    PostOfKind("J4/001", "C", 2, "SALES", 30, false);

    for (bool consolidated : {false, true}) {
        SCOPED_TRACE(consolidated ? "consolidated" : "plain");
        BuildMay({"BK1\t", "P1\t", "CU1\t", "SALES\t", "EX1\t"}, consolidated);
        std::vector<std::string> lines;
        for (Recordset rs = Db().Query(R"(SELECT "accountno", "voucherno", "amount", "crdr" FROM "Ledger")"
                                       R"( WHERE "SessionKey" = 'S1' ORDER BY "accountno", "voucherno", "crdr")");
             !rs.Eof(); rs.MoveNext())
            lines.push_back(rs.Field(0).AsText() + " " + rs.Field(1).AsText() + " " +
                            FormatNumber(rs.Field(2).AsDouble(), "0.00") + (rs.Field(3).AsBool() ? " Cr" : " Dr"));
        EXPECT_EQ(lines, (std::vector<std::string>{"BK1 B4/001 100.00 Dr", "CU1 B4/001 50.00 Dr",
                                                   "CU1 J4/001 30.00 Cr", "EX1 J4/001 70.00 Dr",
                                                   "P1 B4/001 100.00 Cr", "P1 J4/001 70.00 Cr",
                                                   "SALES B4/001 50.00 Cr", "SALES J4/001 30.00 Dr"}));
    }
}

// Each ledger line names the other side of its voucher: the customer's
// invoice line its sales account, the sales and tax accounts' lines the
// customer; the supplier's bill line its purchase account, the purchase
// account's line the supplier; the bank's receipt line the accounts it was
// received from and its narration; a debit note's against account the
// party. (The sales account's and the against account's lines named
// themselves, and the bank's line had only the narration, often none.)
TEST_P(LedgerBuildTest, EachLineNamesTheOtherSideOfItsVoucher) {
    for (const char* account : {"BK1", "CU1", "SC1", "SALES", "STAX", "PUR", "SRV"}) Account(account, 0);
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "0001"}, {"Year", 708}, {"SInvID", "I1"}, {"InvoiceType", "45"},
                                         {"PartyCode", "CU1"}, {"SalesAccount", "SALES"}});
    PostOfKind("0001", "S", 1, "CU1", 1124, false);
    PostOfKind("0001", "S", 2, "SALES", 1000, true);
    PostOfKind("0001", "S", 3, "STAX", 124, true);
    Insert(*Company(), "PurchaseHeader", {{"PNumber", "P1"}, {"Year", 708}, {"PInvID", "P1"}, {"PartyCode", "SC1"},
                                          {"PurchaseAccount", "PUR"}, {"InvoiceNo", "KS/7"},
                                          {"InvoiceDate", SqlDate::Ymd(2007, 5, 1)}});
    PostOfKind("P1", "P", 1, "SC1", 400, true);
    PostOfKind("P1", "P", 2, "PUR", 400, false);
    Insert(*Company(), "CashHeader",
           {{"VoucherNo", "B4/001"}, {"Year", 708}, {"AccountCode", "BK1"}, {"Narration", "cheque 77"}});
    Insert(*Company(), "CashDetail", {{"VoucherNo", "B4/001"}, {"Year", 708}, {"EntryNo", 1}, {"AccountNo", "CU1"},
                                      {"Amount", 600.0}, {"CrDr", true}});
    Insert(*Company(), "CashDetail", {{"VoucherNo", "B4/001"}, {"Year", 708}, {"EntryNo", 2}, {"AccountNo", "CU1"},
                                      {"Amount", 400.0}, {"CrDr", true}});
    PostOfKind("B4/001", "B", 1, "BK1", 1000, false);
    PostOfKind("B4/001", "B", 2, "CU1", 600, true);
    PostOfKind("B4/001", "B", 3, "CU1", 400, true);
    Insert(*Company(), "CrDrNoteHdr", {{"VoucherNo", "DR/0001/07-08"}, {"Year", 708}, {"CrDr", false},
                                       {"AccountCode", "CU1"}, {"againstcode", "SRV"}});
    PostOfKind("DR/0001/07-08", "D", 1, "CU1", 50, false);
    PostOfKind("DR/0001/07-08", "D", 2, "SRV", 50, true);

    BuildMay({"BK1\t", "CU1\t", "SC1\t", "SALES\t", "STAX\t", "PUR\t", "SRV\t"});
    std::map<std::string, std::string> said;
    for (Recordset rs = Db().Query(R"(SELECT "accountno", "voucherno", "amount", "narration" FROM "Ledger")"
                                   R"( WHERE "SessionKey" = 'S1')");
         !rs.Eof(); rs.MoveNext())
        said[rs.Field(0).AsText() + " " + rs.Field(1).AsText() + " " + FormatNumber(rs.Field(2).AsDouble(), "0")] =
            rs.Field(3).TextOr("");
    EXPECT_EQ(said, (std::map<std::string, std::string>{
                        {"CU1 0001 1124", "To Title SALES"},
                        {"SALES 0001 1000", "By Title CU1"},
                        {"STAX 0001 124", "By Title CU1"},
                        {"SC1 P1 400", "By Title PUR KS/7 01/05/2007"},
                        {"PUR P1 400", "To Title SC1 KS/7 01/05/2007"},
                        {"BK1 B4/001 1000", "To Title CU1 cheque 77"},
                        {"CU1 B4/001 600", "By Title BK1        "},
                        {"CU1 B4/001 400", "By Title BK1        "},
                        {"CU1 DR/0001/07-08 50", "To Title SRV"},
                        {"SRV DR/0001/07-08 50", "By Title CU1"},
                    }));
}

DA_ON_BOTH_ENGINES(LedgerBuildTest);

}  // namespace
}  // namespace veltrano::test
