// Stock receipts with a bill and despatches with an invoice, modified and
// deleted beside a voucher of another kind typed under the bill's or the
// invoice's number in the same year: the other voucher keeps every posting
// and every account keeps its figures.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/stock/StockInwardFixture.h"
#include "tests/app/stock/StockOutwardFixture.h"
#include "tests/support/SameNumberVoucher.h"

namespace veltrano::test {
namespace {

// One row describes a document and a second voucher that shares its number and year, so the
// voucher type alone tells the two apart. ownPostings is compared as a whole string, so entry
// order, spacing and the trailing blank all count.
struct SameNumberCase {
    const char* kind;       // the screen's caption or document kind
    const char* number;     // the bill's or invoice's
    const char* ownType;
    const char* otherType;  // the other voucher's
    const char* ownPostings;
};

using StockInwardSameNumber = StockInwardTest;

TEST_P(StockInwardSameNumber, ChangingOrDeletingABilledReceiptLeavesAnotherKindsVoucherOfItsNumberAlone) {
    // In both rows 10 pieces at 100 make 1000.00, and 180.00 of tax brings the party's side to
    // 1180.00.
    const SameNumberCase cases[] = {
        {"Purchase Invoice cum Challan", "P4/001", "P", "C", "1 S1 Cr 1180.00; 2 PU1 Dr 1000.00; 3 TX1 Dr 180.00; "},
        {"Sales Return [With Value]", "T4/001", "T", "S", "1 P1 Cr 1180.00; 2 SL1 Dr 1000.00; 3 TX1 Dr 180.00; "},
    };
    for (const SameNumberCase& c : cases) {
        SCOPED_TRACE(c.kind);
        PostOtherKindVoucher(Db(), g.gYearCode, c.number, c.otherType, kApril15);
        const std::string other = VoucherPostingsText(Db(), g.gYearCode, c.number, c.otherType);
        // Taken after the other voucher is posted but before the receipt exists, so it already
        // holds that voucher's figures. The deletion must bring the accounts back to this state,
        // not to empty ones.
        const std::string before = AccountBalancesText(Db());
        ASSERT_TRUE(NewReceipt(c.kind, {{"IT1", "10", "100"}})->Ok()) << prompt.LastMessage();
        const std::string own = VoucherPostingsText(Db(), g.gYearCode, c.number, c.ownType);
        // Stops the test if the receipt posted nothing; otherwise the later comparison with own
        // could pass on two empty texts.
        ASSERT_EQ(own, c.ownPostings);
        const std::string saved = AccountBalancesText(Db());

        // The receipt is reopened by "0007", not by the bill number in c.number. The test edits
        // nothing before Ok, so saving again must give the same postings and balances.
        ASSERT_TRUE(Shown(c.kind, "0007", FormMode::Modify)->Ok()) << prompt.LastMessage();
        EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, c.number, c.otherType), other);
        EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, c.number, c.ownType), own);
        EXPECT_EQ(AccountBalancesText(Db()), saved);

        auto remove = Shown(c.kind, "0007", FormMode::Delete);
        // The text has to be queued before Ok runs, because Ok is the call that asks for it.
        prompt.QueueInput("entered twice");
        ASSERT_TRUE(remove->Ok()) << prompt.LastMessage();
        EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, c.number, c.otherType), other);
        EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, c.number, c.ownType), "");
        EXPECT_EQ(AccountBalancesText(Db()), before);
    }
}

using StockOutwardSameNumber = StockOutwardTest;

TEST_P(StockOutwardSameNumber, ChangingOrDeletingAnInvoicedDespatchLeavesAnotherKindsVoucherOfItsNumberAlone) {
    const SameNumberCase cases[] = {
        {"35", "0001", "S", "D", "1 CU1 Dr 1180.00; 2 SALES Cr 1000.00; 3 STAX Cr 180.00; "},
        {"38", "DN/0001", "U", "C", "1 CU1 Dr 1180.00; 2 SALES Cr 1000.00; 3 STAX Cr 180.00; "},
    };
    // Each case despatches 10, so 30 covers both even if deleting the first gave nothing back.
    Receive("01/04/2007", 30);
    const Date april10 = *Date::FromParts(2007, 4, 10);
    for (const SameNumberCase& c : cases) {
        SCOPED_TRACE(c.kind);
        PostOtherKindVoucher(Db(), g.gYearCode, c.number, c.otherType, april10);
        const std::string other = VoucherPostingsText(Db(), g.gYearCode, c.number, c.otherType);
        const std::string before = AccountBalancesText(Db());
        // Declared outside the block because the rules object that saves the despatch is gone by
        // the time the loop below reopens it by this ID.
        std::string id;
        {
            StockOutwardRules r(g, c.kind);
            Begin(r);
            if (std::string(c.kind) == "38") r.header.consigneeCode = "S1";
            Line(r, "F1", 10, 100);
            ASSERT_TRUE(r.Ok()) << LastMessage();
            id = r.SavedStockID();
        }
        const std::string own = VoucherPostingsText(Db(), g.gYearCode, c.number, c.ownType);
        ASSERT_EQ(own, c.ownPostings);
        const std::string saved = AccountBalancesText(Db());

        // Modify has to come first, since Delete removes the document both passes load. Each pass
        // starts from a fresh rules object, so it works on what was stored and not on leftovers in
        // memory.
        for (FormMode mode : {FormMode::Modify, FormMode::Delete}) {
            StockOutwardRules r(g, c.kind);
            r.SetMode(mode);
            ASSERT_TRUE(r.DisplayRecordThruQL(id)) << LastMessage();
            r.header.taxType = "VAT";
            r.docNoOverride = false;
            if (mode == FormMode::Delete) {
                prompt.QueueAnswer(Answer::No);  // deleted, not cancelled
                prompt.QueueInput("twice");
            }
            ASSERT_TRUE(r.Ok()) << LastMessage();
            EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, c.number, c.otherType), other);
            EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, c.number, c.ownType),
                      mode == FormMode::Modify ? own : "");
            // After Modify the despatch's own effect is still in the balances; after Delete only
            // the other voucher's remains.
            EXPECT_EQ(AccountBalancesText(Db()), mode == FormMode::Modify ? saved : before);
        }
    }
}

// A TEST_P body runs only through an instantiation of its suite, so each alias above needs its own
// line here.
DA_ON_BOTH_ENGINES(StockInwardSameNumber);
DA_ON_BOTH_ENGINES(StockOutwardSameNumber);

}  // namespace
}  // namespace veltrano::test
