// A journal voucher has one writer: the new-company wizard's opening voucher
// (through the voucher business object) and a clerk's voucher of the same
// rows saved through the journal screen store the same header, lines and
// postings, and both refuse an unbalanced voucher, one deleted meanwhile
// and one saved by another desk meanwhile in the same words.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "app/accounts/JournalRules.h"
#include "app/core/CompanyDbAccess.h"
#include "common/AsciiText.h"
#include "business/accounts/boJournalHeader.h"
#include "data/accounts/daJournalHeader.h"
#include "data/core/ChangeCounter.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/accounts/VoucherFixture.h"
#include "wizard/TradingRules.h"

namespace veltrano::test {
namespace {

class JournalWriters : public VoucherTest {
protected:
    // The wizard's voucher: `credited` Cr, `debited` Dr, each `amount`, on
    // the year's first day; its number, or "" after the refusal shown.
    std::string WizardVoucher(double amount, double debitAmount) {
        boJournalHeader header;
        header.Initial(CompanyHolder(g));
        wizard::FillJVHeader(header, g.gFYFrom, g.gYearCode, "EX1", "P2", amount);
        header.Transactions()->Item("2")->Amount = debitAmount;
        TransactionGuard tx(CompanyDbOf(g));
        if (!header.Add()) return "";
        tx.Commit();
        return header.VoucherNo;
    }
    // The same rows typed into the journal screen.
    std::unique_ptr<JournalRules> ScreenVoucher(const char* amount, const char* debitAmount) {
        auto j = std::make_unique<JournalRules>(g);
        j->mode = FormMode::New;
        j->header.date = g.gFYFrom;
        j->Model().SetMaxRows(1);
        for (const auto& [account, value, side] :
             {std::tuple{"EX1", amount, "Cr"}, std::tuple{"P2", debitAmount, "Dr"}}) {
            const int r = j->AppendRow();
            j->Write(jcol::kAccount, r, account);
            j->Write(jcol::kKind, r, "N");
            j->Write(jcol::kAmount, r, value);
            j->Write(jcol::kCrDr, r, side);
        }
        return j;
    }

    // Every row of `table` for voucher `number`, each column as
    // "name=value" ("<null>"), the number itself left out.
    std::vector<std::string> Columns(const std::string& table, const char* numberColumn, const char* entryColumn,
                                     const std::string& number) {
        Recordset rs = Db().Query("SELECT * FROM " + Dialect::QuoteIdentifier(table) + " WHERE " +
                                      Dialect::QuoteIdentifier(numberColumn) + " = ? ORDER BY " +
                                      Dialect::QuoteIdentifier(entryColumn),
                                  {number});
        std::vector<std::string> out;
        for (; !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < rs.FieldCount(); ++i)
                if (!EqualsNoCase(rs.FieldName(i), numberColumn))
                    out.push_back(rs.FieldName(i) + "=" + rs.Field(i).TextOr("<null>"));
        return out;
    }
    std::vector<std::string> Voucher(const std::string& number) {
        std::vector<std::string> all = Columns("JournalHeader", "VoucherNo", "VoucherNo", number);
        for (auto part : {Columns("JournalDetail", "VoucherNo", "EntryNo", number),
                          Columns(Dialect(Db()).PostingTable(), "Voucherno", "Entryno", number)})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};

TEST_P(JournalWriters, TheWizardsOpeningVoucherIsTheRowsTheScreenStores) {
    auto screen = ScreenVoucher("1000.00", "1000.00");
    ASSERT_TRUE(screen->Ok()) << prompt.LastMessage();
    const std::string wizard = WizardVoucher(1000, 1000);
    ASSERT_EQ(wizard, "J4/002") << prompt.LastMessage();
    EXPECT_EQ(Voucher(wizard), Voucher("J4/001"));
    EXPECT_FALSE(Voucher(wizard).empty());
}

TEST_P(JournalWriters, TheWizardAndTheScreenRefuseAVoucherInTheSameWords) {
    ASSERT_TRUE(ScreenVoucher("50.00", "50.00")->Ok()) << prompt.LastMessage();
    const std::string stored = "J4/001";
    // A second desk saves the stored voucher after both paths read it.
    auto savedByAnotherDesk = [&] {
        Exec(*Company(), "UPDATE \"JournalHeader\" SET \"ChangeCount\" = \"ChangeCount\" + 1");
    };
    auto deletedMeanwhile = [&] { Exec(*Company(), "DELETE FROM \"JournalHeader\""); };
    struct Case {
        const char* what;
        std::function<void()> meanwhile;  // nullptr: a new voucher that does not balance
        std::string text;
    };
    const Case cases[] = {
        {"unbalanced", nullptr, kJournalTotalsDiffer},
        {"saved meanwhile", savedByAnotherDesk, kTextChangedSinceDisplay},
        {"deleted meanwhile", deletedMeanwhile, kJournalNotPresent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string books = Books();
        if (!c.meanwhile) {
            EXPECT_FALSE(ScreenVoucher("100.00", "99.99")->Ok());
            EXPECT_EQ(prompt.LastMessage(), c.text);
            EXPECT_EQ(WizardVoucher(100, 99.99), "");
            EXPECT_NE(prompt.LastMessage().find(c.text), std::string::npos) << prompt.LastMessage();
            EXPECT_EQ(Books(), books);
            continue;
        }
        // Both read the voucher, then the other desk acts, then both save.
        JournalRules shown(g);
        shown.mode = FormMode::Modify;
        ASSERT_TRUE(shown.DisplayHeader(stored));
        boJournalHeader bo;
        bo.Initial(CompanyHolder(g));
        wizard::FillJVHeader(bo, g.gFYFrom, g.gYearCode, "EX1", "P2", 50);
        bo.VoucherNo = stored;
        bo.ChangeCount = *ReadChangeCount(Db(), "JournalHeader", {{"VoucherNo", Value(stored)}, {"Year", Value(708)}});
        c.meanwhile();
        EXPECT_FALSE(shown.Ok());
        EXPECT_EQ(prompt.LastMessage(), c.text);
        {
            TransactionGuard tx(CompanyDbOf(g));
            EXPECT_FALSE(bo.Edit());
        }
        EXPECT_NE(prompt.LastMessage().find(c.text), std::string::npos) << prompt.LastMessage();
        EXPECT_EQ(Books(), books);
    }
}

DA_ON_BOTH_ENGINES(JournalWriters);

}  // namespace
}  // namespace veltrano::test
