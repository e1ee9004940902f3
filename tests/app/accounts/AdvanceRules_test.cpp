// The advances rules: the years an advance can belong to, an advance stored
// before the open year and refused inside it, a row that names the wrong kind
// of note failing the whole advance, and a change and a delete that reverse
// what the advance settled under the year it was stored with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/accounts/AdvanceRules.h"
#include "data/core/ChangeCounter.h"
#include "tests/app/accounts/VoucherFixture.h"

namespace veltrano::test {
namespace {

class AdvanceRulesTest : public VoucherTest {
protected:
    std::int64_t Rows(int year) {
        return Count("FROM \"Advances\" WHERE \"Year\" = ?", {year});
    }
};

TEST(AdvanceYears, AYearCodeIsTheTwoYearsItRunsAcross) {
    const std::pair<Date, const char*> cases[] = {
        {*Date::FromParts(2006, 2, 15), "0506"}, {*Date::FromParts(2006, 4, 1), "0607"},
        {*Date::FromParts(2006, 6, 15), "0607"}, {*Date::FromParts(2006, 12, 31), "0607"},
        {*Date::FromParts(2000, 3, 31), "9900"}, {*Date::FromParts(2000, 4, 1), "0001"},
    };
    for (const auto& [date, code] : cases) EXPECT_EQ(AdvanceRules::YearCodeOf(date), code) << date;
}

TEST_P(AdvanceRulesTest, AnAdvanceOfAnEarlierYearSettlesBillsAndPostsNothing) {
    AdvanceRules a(g);
    EXPECT_EQ(a.FinancialYears(), (std::vector<std::string>{"0607", "0506", "0405", "0304", "0203", "0102", "0001",
                                                             "9900", "9899", "9798", "9697"}));
    EXPECT_EQ(*a.header.date, *Date::FromParts(2007, 3, 31));
    EXPECT_EQ(a.header.year, "0607");

    a.mode = FormMode::New;
    a.header.voucherNo = "ADV/1";
    a.header.account = "bk1";
    ASSERT_TRUE(a.AccountLeft());
    EXPECT_EQ(a.header.account, "BK1");
    FillGrid(a.Grid(), {{"P1", "300.00", "Cr", "S", "I1"}, {"P2", "50.00", "Dr"}});
    a.header.date = Date::FromParts(2007, 4, 1);
    EXPECT_FALSE(a.Ok());
    EXPECT_EQ(prompt.LastMessage(), "Voucher Date should be prior to current financial year start date.");
    a.header.date = Date::FromParts(2007, 3, 31);
    ASSERT_TRUE(a.Ok());
    EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : ADV/1");
    EXPECT_EQ(Rows(607), 2);
    EXPECT_EQ(Text("SELECT \"AgainstCode\" FROM \"Advances\" WHERE \"EntryNo\" = 1"), "BK1");
    EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""), 700);
    EXPECT_EQ(Postings("ADV/1"), std::vector<std::string>{});
    EXPECT_EQ(Text("SELECT \"ProgramId\" || \"Operation\" FROM \"EventLog\""), "T0088A");

    // A credit note row naming a debit note finds none: nothing of it stays.
    a.header.voucherNo = "ADV/2";
    FillGrid(a.Grid(), {{"P2", "10.00", "Cr"}, {"P1", "100.00", "Dr", "C", "DN1"}});
    EXPECT_FALSE(a.Ok());
    EXPECT_EQ(prompt.LastMessage().rfind("Error Number : 3021\n", 0), 0u) << prompt.LastMessage();
    EXPECT_EQ(Rows(607), 2);
    EXPECT_EQ(Count("FROM \"EventLog\""), 1);
}

TEST_P(AdvanceRulesTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        const char* year;
        std::vector<GridRow> rows;
        const char* message;
    } cases[] = {
        {"no rows", "0607", {}, "Please Enter A Valid Account No. In Row 1"},
        {"year not a number", "06-7", {{"P1", "10.00", "Cr"}}, "Please Enter A Valid Financial Year."},
        {"header account in a row", "0607", {{"BK1", "10.00", "Cr"}},
         "BK1 Appears In Header As Well As Detail. This Transaction Is Not Permitted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdvanceRules a(g);
        a.mode = FormMode::New;
        a.header.voucherNo = "ADV/1";
        a.header.account = "BK1";
        a.header.year = c.year;
        FillGrid(a.Grid(), c.rows);
        EXPECT_FALSE(a.Ok());
        EXPECT_EQ(prompt.LastMessage(), c.message);
        EXPECT_EQ(Count("FROM \"Advances\"") + Count("FROM \"EventLog\""), 0);
    }
}

TEST_P(AdvanceRulesTest, ChangeAndDeleteReverseUnderTheYearTheAdvanceWasShownWith) {
    const std::string books = Books();
    AdvanceRules a(g);
    a.mode = FormMode::New;
    a.header.voucherNo = "ADV/1";
    a.header.account = "BK1";
    FillGrid(a.Grid(), {{"P1", "300.00", "Cr", "S", "I1"}, {"P1", "200.00", "Dr", "P", "PB1"}});
    ASSERT_TRUE(a.Ok());

    // Shown under 0607, then dated into 2005-06: the rows move to 0506 and
    // settle again what they settled before.
    a.mode = FormMode::Modify;
    ASSERT_TRUE(a.DisplayHeader("ADV/1"));
    ASSERT_EQ(a.Grid().LastVoucherRow(), 2);
    a.header.date = Date::FromParts(2006, 2, 15);
    a.DateLeft();
    ASSERT_TRUE(a.Ok());
    EXPECT_EQ(Rows(607), 0);
    EXPECT_EQ(Rows(506), 2);
    EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountReceived\" FROM \"InvoiceHeader\""), 700);
    EXPECT_DOUBLE_EQ(Settled("SELECT \"AmountPaid\" FROM \"PurchaseHeader\""), 200);

    a.mode = FormMode::Delete;
    ASSERT_TRUE(a.DisplayHeader("ADV/1"));
    prompt.QueueInput("typed twice");
    ASSERT_TRUE(a.Ok());
    EXPECT_EQ(Books(), books);
    EXPECT_EQ(Count("FROM \"Advances\""), 0);

    // A number with no stored rows: nothing deleted, nothing logged.
    a.header.voucherNo = "ADV/9";
    prompt.QueueInput("gone");
    EXPECT_FALSE(a.Ok());
    EXPECT_EQ(prompt.LastMessage(), "Voucher Number Not Present.");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'D'"), 1);
}

// Two clerks with the same advance shown: the second one's change, and its
// delete, after the first one's change are refused with the change-counter
// message and leave the first one's rows; the first clerk's next change of
// a fresh display goes through.
TEST_P(AdvanceRulesTest, ASecondClerksChangeOfTheSameDisplayIsRefused) {
    AdvanceRules a(g);
    a.mode = FormMode::New;
    a.header.voucherNo = "ADV/1";
    a.header.account = "BK1";
    FillGrid(a.Grid(), {{"P1", "300.00", "Cr"}, {"P2", "300.00", "Dr"}});
    ASSERT_TRUE(a.Ok()) << prompt.LastMessage();

    AdvanceRules first(g), second(g);
    for (AdvanceRules* r : {&first, &second}) {
        r->mode = FormMode::Modify;
        ASSERT_TRUE(r->DisplayHeader("ADV/1"));
    }
    FillGrid(first.Grid(), {{"P1", "100.00", "Cr"}, {"P2", "100.00", "Dr"}});
    ASSERT_TRUE(first.Ok()) << prompt.LastMessage();
    FillGrid(second.Grid(), {{"P1", "900.00", "Cr"}, {"P2", "900.00", "Dr"}});
    EXPECT_FALSE(second.Ok());
    EXPECT_EQ(prompt.LastMessage(), kTextChangedSinceDisplay);
    second.mode = FormMode::Delete;
    prompt.QueueInput("stale");
    EXPECT_FALSE(second.Ok());
    EXPECT_EQ(prompt.LastMessage(), kTextChangedSinceDisplay);
    EXPECT_EQ(Text("SELECT SUM(\"Amount\") FROM \"Advances\""), "200");
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M'"), 1);

    ASSERT_TRUE(first.DisplayHeader("ADV/1"));
    FillGrid(first.Grid(), {{"P1", "50.00", "Cr"}, {"P2", "50.00", "Dr"}});
    ASSERT_TRUE(first.Ok()) << prompt.LastMessage();
    EXPECT_EQ(Text("SELECT SUM(\"Amount\") FROM \"Advances\""), "100");
}

DA_ON_BOTH_ENGINES(AdvanceRulesTest);

}  // namespace
}  // namespace veltrano::test
