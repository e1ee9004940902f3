// Credit and debit notes, cash and bank vouchers and journals modified and
// deleted beside a voucher of another kind typed under the same number in
// the same year: the other voucher keeps every posting and every account
// keeps its figures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "app/accounts/CashBankRules.h"
#include "app/accounts/JournalRules.h"
#include "app/accounts/NoteRules.h"
#include "tests/app/accounts/VoucherFixture.h"
#include "tests/support/SameNumberVoucher.h"

namespace veltrano::test {
namespace {

class SameNumberVouchersTest : public VoucherTest {
protected:
    void SetUp() override {
        VoucherTest::SetUp();
        MakeLedger("EX", "EP", "TX1", 0, false, 0, "Sales Tax Payable");
        Insert(*Company(), "SalesTaxMaster",
               {{"TaxID", "VAT18"}, {"SalesTax", "VAT 18%"}, {"Rate", 18.0}, {"Form", "F1"}, {"Status", "Y"},
                {"PostTxn", "Y"}, {"PostTxnAccCode", "TX1"}});
    }

public:
    // The documents each case saves and shows again (public: the cases'
    // table calls them).

    // A note of P2 for 1,000.00 and its tax of 18 % posted apart, typed
    // under `number` (the automatic number declined).
    void SaveNote(const NoteKind& kind, const char* number) {
        NoteRules note(g, kind);
        note.mode = FormMode::New;
        note.header.date = kApril10;
        note.header.party = "P2";
        note.header.against = "EX1";
        note.Model().SetMaxRows(1);
        for (const char* amount : {"1000.00", "180.00"}) {
            const int r = note.AppendRow();
            note.Write(ncol::kType, r, "N");
            note.Write(ncol::kAmount, r, amount);
        }
        note.CalculateTotals(true);
        note.DateLeft();
        note.ChooseTaxHead("VAT18");
        note.header.voucherNo = number;
        prompt.QueueAnswer(Answer::No);
        ASSERT_TRUE(note.Ok()) << prompt.LastMessage();
    }
    void ReopenNote(const NoteKind& kind, const char* number, FormMode mode) {
        NoteRules note(g, kind);
        OkShown(note, number, mode);
    }

    // A bank receipt of 1,000.00 from P2 and P1.
    void SaveReceipt() {
        CashBankRules receipt(g, kReceipt);
        receipt.mode = FormMode::New;
        receipt.header.account = "BK1";
        ASSERT_TRUE(receipt.AccountLeft());
        receipt.header.date = kApril10;
        receipt.header.amount = "1000.00";
        FillGrid(receipt.Grid(), {{"P2", "600.00", "Cr"}, {"P1", "400.00", "Cr"}}, receipt.RowSide().c_str());
        ASSERT_TRUE(receipt.Ok()) << prompt.LastMessage();
    }
    void ReopenReceipt(const char* number, FormMode mode) {
        CashBankRules receipt(g, kReceipt);
        OkShown(receipt, number, mode);
    }

    // A journal: Dr EX1 500.00, Cr P1 300.00, Cr P2 200.00.
    void SaveJournal() {
        JournalRules journal(g);
        journal.mode = FormMode::New;
        journal.header.date = kApril10;
        journal.header.narration = "Rent";
        journal.Model().SetMaxRows(1);
        for (const auto& [account, amount, side] : {std::tuple{"EX1", "500.00", "Dr"}, std::tuple{"P1", "300.00", "Cr"},
                                                    std::tuple{"P2", "200.00", "Cr"}}) {
            const int r = journal.AppendRow();
            journal.Write(jcol::kAccount, r, account);
            journal.Write(jcol::kKind, r, "N");
            journal.Write(jcol::kAmount, r, amount);
            journal.Write(jcol::kCrDr, r, side);
        }
        ASSERT_TRUE(journal.Ok()) << prompt.LastMessage();
    }
    void ReopenJournal(const char* number, FormMode mode) {
        JournalRules journal(g);
        OkShown(journal, number, mode);
    }

private:
    // The stored voucher shown in `mode` and OK pressed, with nothing
    // changed; a delete's reason typed.
    template <typename Rules>
    void OkShown(Rules& rules, const char* number, FormMode mode) {
        rules.mode = mode;
        ASSERT_TRUE(rules.DisplayHeader(number)) << prompt.LastMessage();
        if (mode == FormMode::Delete) prompt.QueueInput("typed twice");
        ASSERT_TRUE(rules.Ok()) << prompt.LastMessage();
    }
};

struct SameNumberCase {
    const char* name;
    const char* number;     // the document's, typed or drawn
    const char* ownType;    // the type its postings carry
    const char* otherType;  // the other voucher's
    std::function<void(SameNumberVouchersTest&)> save;
    std::function<void(SameNumberVouchersTest&, FormMode)> reopen;  // shows it in the mode and presses OK
};

TEST_P(SameNumberVouchersTest, ChangingOrDeletingAVoucherLeavesAnotherKindsVoucherOfItsNumberAlone) {
    using T = SameNumberVouchersTest;
    const SameNumberCase cases[] = {
        {"credit note 101 beside sales invoice 101", "101", "C", "S",
         [](T& t) { t.SaveNote(kCreditNote, "101"); }, [](T& t, FormMode m) { t.ReopenNote(kCreditNote, "101", m); }},
        {"debit note 0001 beside sales invoice 0001 of the automatic series", "0001", "D", "S",
         [](T& t) { t.SaveNote(kDebitNote, "0001"); }, [](T& t, FormMode m) { t.ReopenNote(kDebitNote, "0001", m); }},
        {"bank receipt B4/001 beside a credit note typed B4/001", "B4/001", "B", "C",
         [](T& t) { t.SaveReceipt(); }, [](T& t, FormMode m) { t.ReopenReceipt("B4/001", m); }},
        {"journal J4/001 beside a debit note typed J4/001", "J4/001", "J", "D",
         [](T& t) { t.SaveJournal(); }, [](T& t, FormMode m) { t.ReopenJournal("J4/001", m); }},
    };
    for (const SameNumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        PostOtherKindVoucher(Db(), g.gYearCode, c.number, c.otherType, kApril10);
        const std::string other = VoucherPostingsText(Db(), g.gYearCode, c.number, c.otherType);
        const std::string before = AccountBalancesText(Db());
        c.save(*this);
        const std::string own = VoucherPostingsText(Db(), g.gYearCode, c.number, c.ownType);
        ASSERT_NE(own, "");
        const std::string saved = AccountBalancesText(Db());

        c.reopen(*this, FormMode::Modify);  // nothing changed
        EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, c.number, c.otherType), other);
        EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, c.number, c.ownType), own);
        EXPECT_EQ(AccountBalancesText(Db()), saved);

        c.reopen(*this, FormMode::Delete);
        EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, c.number, c.otherType), other);
        EXPECT_EQ(VoucherPostingsText(Db(), g.gYearCode, c.number, c.ownType), "");
        EXPECT_EQ(AccountBalancesText(Db()), before);
    }
}

DA_ON_BOTH_ENGINES(SameNumberVouchersTest);

}  // namespace
}  // namespace veltrano::test
