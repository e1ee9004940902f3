// Two clerks, each on a connection of his own, pressing OK at one moment on
// vouchers of one series: journal vouchers (their monthly counter) and debit
// notes (the largest stored number). Both are saved in every round, with
// numbers that follow on without a gap.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/accounts/JournalRules.h"
#include "app/accounts/NoteRules.h"
#include "tests/support/AtOneMoment.h"
#include "tests/app/accounts/VoucherFixture.h"
#include "tests/support/SharedPrompt.h"

namespace veltrano::test {
namespace {

constexpr int kRounds = 20;

class VoucherClerks : public VoucherTest {
protected:
    // Rounds in which both clerks' saves went through, each clerk entering
    // a document with `enter` and both pressing OK together.
    template <typename Rules>
    int BothSavedRounds(const std::function<std::unique_ptr<Rules>(ZRGBL&)>& enter) {
        auto first = OtherClerk(2), second = OtherClerk(3);
        int both = 0;
        for (int round = 0; round < kRounds; ++round) {
            auto mine = enter(*first), theirs = enter(*second);
            if (BothSavedAtOneMoment([&] { return mine->Ok(); }, [&] { return theirs->Ok(); })) ++both;
        }
        first->CloseCompany();
        second->CloseCompany();
        return both;
    }

    std::vector<std::string> Numbers(const std::string& sql) {
        std::vector<std::string> out;
        for (Recordset rs = Db().Query(sql); !rs.Eof(); rs.MoveNext()) out.push_back(rs.Field(0).AsText());
        return out;
    }

    SharedPrompt shared;
};

TEST_P(VoucherClerks, JournalVouchersOfOneMonthAreBothSavedInEveryRound) {
    ScopedPrompt installed(shared);
    const int both = BothSavedRounds<JournalRules>([](ZRGBL& clerk) {
        auto j = std::make_unique<JournalRules>(clerk);
        j->mode = FormMode::New;
        j->header.date = kApril10;
        j->header.narration = "Rent";
        j->Model().SetMaxRows(1);
        for (const auto& [account, side] : {std::pair{"EX1", "Dr"}, std::pair{"P2", "Cr"}}) {
            const int r = j->AppendRow();
            j->Write(jcol::kAccount, r, account);
            j->Write(jcol::kKind, r, "N");
            j->Write(jcol::kAmount, r, "100.00");
            j->Write(jcol::kCrDr, r, side);
        }
        return j;
    });
    EXPECT_EQ(both, kRounds) << shared.OthersThan("The Voucher No. Is");
    std::vector<std::string> expected;
    for (int n = 1; n <= 2 * kRounds; ++n) expected.push_back("J4/" + FormatNumber(n, "000"));
    EXPECT_EQ(Numbers("SELECT \"VoucherNo\" FROM \"JournalHeader\" ORDER BY 1"), expected);
}

TEST_P(VoucherClerks, DebitNotesShownWithOneProposedNumberAreBothSavedInEveryRound) {
    ScopedPrompt installed(shared);
    const int both = BothSavedRounds<NoteRules>([](ZRGBL& clerk) {
        auto n = std::make_unique<NoteRules>(clerk, NoteKind{false, false});
        n->mode = FormMode::New;
        n->header.date = kApril10;
        n->header.party = "P1";
        n->header.against = "EX1";
        n->header.narration = "Rate difference";
        n->Model().SetMaxRows(1);
        const int r = n->AppendRow();
        n->Write(ncol::kType, r, "N");
        n->Write(ncol::kAmount, r, "10");
        n->CalculateTotals(true);
        n->DateLeft();  // the number the screen shows
        return n;
    });
    EXPECT_EQ(both, kRounds) << shared.OthersThan("The Voucher No. Is");
    std::vector<std::string> expected;
    for (int n = 1; n <= 2 * kRounds; ++n) expected.push_back("DR/" + FormatNumber(n, "0000") + "/07-08");
    EXPECT_EQ(Numbers("SELECT \"VoucherNo\" FROM \"CrDrNoteHdr\" WHERE \"VoucherNo\" LIKE 'DR/%' ORDER BY 1"),
              expected);
}

DA_ON_BOTH_ENGINES(VoucherClerks);

}  // namespace
}  // namespace veltrano::test
