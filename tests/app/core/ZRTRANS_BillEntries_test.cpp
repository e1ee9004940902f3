/*
 * Posts and rewrites the ledger entries of sale and purchase bills against a scratch company and
 * checks both the rows written and the account balances they move. Each test makes its accounts
 * first, builds a bill with Bill, posts it inside the transaction Save opens, then reads the
 * voucher back through Entries. Balances are signed: a credit raises Closingbal and a debit lowers
 * it.
 */
#include "app/core/ZRTRANS_BillEntries.h"

#include <string>

#include "common/Numbers.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

class BillEntriesTest : public CoreTest {
protected:
    ZRTRANS::BillEntries Bill(bool purchase, double total, double tax, bool apart) {
        ZRTRANS::BillEntries e;
        // The number depends on the side alone, so two bills of one side share a voucher; the
        // rewrite test needs this to reach the entries it posted.
        e.voucherNo = purchase ? "P4/001" : "430804001";
        e.voucherDate = *Date::FromParts(2008, 4, 15);
        e.voucherType = purchase ? "P" : "S";
        e.partyCredit = purchase;
        e.partyAccount = "PARTY";
        e.againstAccount = "GOODS";
        e.total = total;
        e.tax = tax;
        e.taxPostedApart = apart;
        e.taxAccount = "TAX";
        return e;
    }

    template <typename Body>
    void Save(Body&& body) {
        // If body throws, Commit is skipped and the guard goes out of scope uncommitted, which the
        // missing account case depends on.
        TransactionGuard tx(Db());
        body();
        tx.Commit();
    }

    // Gives one "number account amount side; " piece per entry in entry order, and an empty string
    // when the voucher has none.
    std::string Entries(const std::string& voucher) {
        std::string out;
        auto rs = Db().Query("SELECT \"Entryno\", \"Accountno\", \"Amount\", \"Crdr\" FROM " +
                                 Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) +
                                 " WHERE \"Voucherno\" = ? ORDER BY \"Entryno\"",
                             {voucher});
        for (; !rs.Eof(); rs.MoveNext())
            out += std::to_string(rs.Field(0).AsInt()) + " " + rs.Field(1).AsText() + " " +
                   FormatNumber(rs.Field(2).AsDouble(), "0.00") + (rs.Field(3).AsBool() ? " Cr; " : " Dr; ");
        return out;
    }
};

TEST_P(BillEntriesTest, PostsTheThreeEntriesOnEitherSideAtPaise) {
    for (const char* code : {"PARTY", "GOODS", "TAX"}) MakeAccount(code);
    // Total and tax are rounded before the goods amount is taken: 1180.00 - 180.00 = 1000.00.
    // Rounding the raw difference, 1000.008, would give 1000.01 and the sides would not balance.
    Save([&] { ZRTRANS::PostBillEntries(g, Bill(false, 1180.004, 179.996, true)); });
    EXPECT_EQ(Entries("430804001"), "1 PARTY 1180.00 Dr; 2 GOODS 1000.00 Cr; 3 TAX 180.00 Cr; ");
    Save([&] { ZRTRANS::PostBillEntries(g, Bill(true, 1180, 180, false)); });
    EXPECT_EQ(Entries("P4/001"), "1 PARTY 1180.00 Cr; 2 GOODS 1180.00 Dr; ");
    // The sale's debit of 1180 and the purchase's credit of 1180 cancel out.
    EXPECT_EQ(Account("PARTY").Closingbal, 0);
}

// The entries are written together and each account is moved by its own:
// one account on two entries moves by both, and a missing one leaves nothing.
TEST_P(BillEntriesTest, EachEntryMovesItsAccountAndAMissingOneLeavesNothing) {
    for (const char* code : {"PARTY", "GOODS"}) MakeAccount(code);
    // TAX was not made, so the bill's third entry has no account to move.
    EXPECT_EQ(ErrorOf([&] { Save([&] { ZRTRANS::PostBillEntries(g, Bill(false, 1180, 180, true)); }); }).Number(),
              kErrNoCurrentRow);
    EXPECT_EQ(Entries("430804001"), "");
    EXPECT_EQ(Account("PARTY").Closingbal, 0);
    ZRTRANS::BillEntries onGoods = Bill(false, 1180, 180, true);
    onGoods.taxAccount = "GOODS";
    Save([&] { ZRTRANS::PostBillEntries(g, onGoods); });
    EXPECT_EQ(Entries("430804001"), "1 PARTY 1180.00 Dr; 2 GOODS 1000.00 Cr; 3 GOODS 180.00 Cr; ");
    EXPECT_EQ(Account("GOODS").Closingbal, 1180);
    EXPECT_EQ(Account("PARTY").Closingbal, -1180);
}

TEST_P(BillEntriesTest, RewriteMovesEntryThreeWithTheHead) {
    for (const char* code : {"PARTY", "GOODS", "TAX"}) MakeAccount(code);
    Save([&] { ZRTRANS::PostBillEntries(g, Bill(true, 1180, 180, true)); });
    Save([&] { ZRTRANS::RewriteBillEntries(g, Bill(true, 1180, 180, false)); });
    EXPECT_EQ(Entries("P4/001"), "1 PARTY 1180.00 Cr; 2 GOODS 1180.00 Dr; ");
    // With the tax no longer apart, entry 3 goes and its 180 is taken back off TAX, while GOODS
    // carries the full 1180.
    EXPECT_EQ(Account("TAX").Closingbal, 0);
    Save([&] { ZRTRANS::RewriteBillEntries(g, Bill(true, 2360, 360, true)); });
    EXPECT_EQ(Entries("P4/001"), "1 PARTY 2360.00 Cr; 2 GOODS 2000.00 Dr; 3 TAX 360.00 Dr; ");
    // Only the last rewrite counts: had the earlier debits of 1000 and 1180 stayed, this would be
    // -4180.
    EXPECT_EQ(Account("GOODS").Closingbal, -2000);
}

DA_ON_BOTH_ENGINES(BillEntriesTest);

}  // namespace
}  // namespace veltrano::test
