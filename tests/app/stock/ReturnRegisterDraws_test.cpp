// Which RG23D entries a return to the manufacturer draws on: those of the
// bill it is set against first (the latest bill of the item, whose rate the
// screen proposes), with no bill the register's own order, the oldest entry
// first, and the entry the clerk picks from the stock cell's list before
// either. Two entries of one manufacturer for one item, the older partly
// sold: the duty sent back is the entry's the goods leave from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sales/SalesInvoiceGrid.h"
#include "app/shell/ExtLookup.h"
#include "common/ExciseDuty.h"
#include "tests/app/stock/StockOutwardFixture.h"

namespace veltrano::test {
namespace {

using Entries = std::vector<std::string>;

TEST(OrderedRegisterEntries, TheClerksEntryThenTheBillsThenTheRegistersOrder) {
    const Entries oldestFirst{"A", "B", "C", "D"};
    struct Case {
        const char* what;
        std::vector<Entries> bills;
        const char* first;
        Entries expected;
    };
    const Case cases[] = {
        {"no bill, none named: the register's order", {}, "", {"A", "B", "C", "D"}},
        {"the named bill's entries first, in the register's order", {{"D", "B"}}, "", {"B", "D", "A", "C"}},
        {"the latest bill, then the bill before, then the rest", {{"C"}, {"A", "X"}}, "", {"C", "A", "B", "D"}},
        {"the clerk's entry before the bill's", {{"C", "D"}}, "A", {"A", "C", "D", "B"}},
        {"the clerk's entry with no bill", {}, "C", {"C", "A", "B", "D"}},
        {"an entry named that is not open changes nothing", {{"D"}}, "Z", {"D", "A", "B", "C"}},
    };
    for (const Case& c : cases) EXPECT_EQ(OrderedRegisterEntries(oldestFirst, c.bills, c.first), c.expected) << c.what;
}

class ReturnRegisterDraws : public StockOutwardTest {
protected:
    void SetUp() override {
        StockOutwardTest::SetUp();
        for (auto [code, title] : {std::pair{"SUP1", "Supplier One"}, {"PURCH", "Purchases"}})
            Insert(*Company(), "AccountMaster", {{"Categorycode", code == std::string("SUP1") ? "SD" : "SL"},
                                                 {"Subcategorycode", "01"}, {"Accountcode", code},
                                                 {"Accounttitle", title}});
        // N-201 of 100 on the 1st, N-220 of 100 on the 5th, from S1 into GD1
        // under the register, each booked on its bill to SUP1.
        older_ = Bought("N-201", "01/04/2007", 1, 16.48);
        later_ = Bought("N-220", "05/04/2007", 5, 17.304);
    }

    // A register receipt of 100 F1 from S1 on the manufacturer's invoice
    // `bill` at an assessable value whose duty of 12 %, 2 % and 1 % is
    // `dutyPerUnit` a unit, and its purchase bill of that number; the
    // receipt line.
    std::string Bought(const char* bill, const char* date, int day, double dutyPerUnit) {
        clsStocks docs(g);
        clsStock& in = NewDocument(docs, "11", date);
        in.Consignor = "S1";
        clsStockItem& line = AddLine(in, "F1", 100);
        auto& entry = line.clsStockItemMfgDocs().Add("1");
        entry.RG23DNo = std::string("RG-") + bill;
        entry.MfgrCode = "S1";
        entry.MfgrExInvNo = bill;
        entry.MfgrExInvDate = date;
        entry.MfgrExInvQty = entry.SuppQty = 100;
        entry.UnitAssVal = dutyPerUnit / 0.1236;
        entry.ExDutyPercent = 12;
        entry.ExDutyEduCessPercent = 2;
        entry.SHEduCessPercent = 1;
        EXPECT_TRUE(in.Add()) << LastMessage();
        Insert(*Company(), "PurchaseHeader", {{"PNumber", bill}, {"Year", g.gYearCode}, {"PInvID", bill},
                                              {"InvoiceType", "21"}, {"PNumberDate", SqlDate::Ymd(2007, 4, day)},
                                              {"PartyCode", "SUP1"}, {"InvoiceNo", bill}});
        Insert(*Company(), "PurchaseDetail", {{"PNumber", bill}, {"Year", g.gYearCode}, {"PInvItemID", bill},
                                              {"EntryNo", 1}, {"Quantity", 100.0},
                                              {"StockItemID", line.StockItemID}});
        return line.StockItemID;
    }

    // The whole duty of the entry of `bill`, as the register works it out.
    ExciseDuty Whole(double dutyPerUnit) { return WorkOutExciseDuty({100, dutyPerUnit / 0.1236, 0, 12, 2, 1, 0}); }

    // 70 of N-201 sold on an excise invoice, the oldest entry first.
    void SellSeventy() {
        StockOutwardRules sale(g, "32");
        Begin(sale);
        sale.header.docNo = "EX/1";
        sale.header.eccCaption = "ECCNo.: AAACE1234FXM001";
        const int row = Line(sale, "F1", 70);
        ASSERT_EQ(Draws(sale, row), older_ + ":70 ");
        ASSERT_TRUE(sale.Ok()) << LastMessage();
    }

    // A return of `kind` to S1 dated the 12th; a debit note ("38") bills SUP1.
    void BeginReturn(StockOutwardRules& r) {
        Begin(r, "12/04/2007");
        r.header.consigneeType = 6;
        r.header.consigneeCode = "S1";
        if (r.Kind().IsInvoice()) {
            r.header.account = "SUP1";
            r.salesAccount = "PURCH";
        }
    }

    std::string older_, later_;
};

// The debit note of 100 is set against N-220, the latest bill: it sends back
// N-220's goods and their duty whole, N-201's 30 stay in the register.
TEST_P(ReturnRegisterDraws, AReturnDrawsTheEntriesOfTheBillItIsSetAgainst) {
    SellSeventy();
    StockOutwardRules note(g, "38");
    BeginReturn(note);
    const int row = Line(note, "F1", 100, 500);
    EXPECT_EQ(Draws(note, row), later_ + ":100 ");
    EXPECT_EQ(note.DutyPassedOnText(), FormatNumber(Whole(17.304).Total(), "0.00"));
    ASSERT_TRUE(note.Ok()) << LastMessage();
    EXPECT_EQ(Text("SELECT \"QtyLeft\" FROM \"StockItem\" WHERE \"StockItemId\" = ?", {older_}), Text("SELECT 30.0"));
}

// A return to vendor of a supplier whose party is kept under no account
// names no bill: the register's order, the 30 left of the oldest entry
// first.
TEST_P(ReturnRegisterDraws, AReturnNamingNoBillDrawsTheOldestEntryFirst) {
    SellSeventy();
    StockOutwardRules challan(g, "33");
    BeginReturn(challan);
    const int row = Line(challan, "F1", 100, 500);
    EXPECT_EQ(Draws(challan, row), older_ + ":30 " + later_ + ":70 ");
    const ExciseDuty older = Whole(16.48), later = Whole(17.304);
    const ExciseDuty first = DutyTakenOff(older, 100, 70, DutyTakenOff(older, 100, 0, {}, 70), 30);
    const ExciseDuty second = DutyTakenOff(later, 100, 0, {}, 70);
    EXPECT_EQ(challan.DutyPassedOnText(), FormatNumber(AddedDuty(first, second).Total(), "0.00"));
}

// The stock cell's list offers S1's two open entries, the oldest first;
// the clerk picks N-201's: its 30 go first, the bill's entry gives the rest.
TEST_P(ReturnRegisterDraws, TheEntryTheClerkPicksIsDrawnFirst) {
    SellSeventy();
    StockOutwardRules note(g, "38");
    BeginReturn(note);
    const int row = Line(note, "F1", 50, 500);
    ASSERT_EQ(Draws(note, row), later_ + ":50 ");
    const std::optional<ExtLookupRequest> request = note.RegisterEntryLookup(row);
    ASSERT_TRUE(request.has_value());
    ExtLookup list(*request, Db());
    list.Load();
    ASSERT_EQ(list.RowCount(), 2);
    // RG23D No., excise invoice, its date, what is left, the receipt line.
    EXPECT_EQ(list.Sheet().Text(2, 1), "N-201");
    EXPECT_EQ(list.Sheet().Text(4, 1), "30");
    EXPECT_EQ(list.Sheet().Text(5, 1), older_);
    EXPECT_EQ(list.Sheet().Text(2, 2), "N-220");
    EXPECT_EQ(list.Sheet().Text(5, 2), later_);

    note.RegisterEntryChosen(row, older_);
    EXPECT_EQ(Draws(note, row), older_ + ":30 " + later_ + ":20 ");
    EXPECT_EQ(note.Items().Text(socol::kView, row), "A");
    // The note charges the duty of the new draw, not of the one it replaced.
    const ExciseDuty older = Whole(16.48), later = Whole(17.304);
    const ExciseDuty drawn = AddedDuty(DutyTakenOff(older, 100, 70, DutyTakenOff(older, 100, 0, {}, 70), 30),
                                       DutyTakenOff(later, 100, 0, {}, 20));
    EXPECT_EQ(note.DutyPassedOnText(), FormatNumber(drawn.Total(), "0.00"));
    EXPECT_EQ(note.Totals().Text(sitot::kAmount, sitot::kPreTax), note.DutyPassedOnText());
    ASSERT_TRUE(note.Ok()) << LastMessage();
    EXPECT_EQ(Text("SELECT SUM(\"QtyLeft\") FROM \"StockItem\" WHERE \"StockItemId\" IN (?, ?)", {older_, later_}),
              Text("SELECT 80.0"));
    EXPECT_EQ(Text("SELECT \"QtyLeft\" FROM \"StockItem\" WHERE \"StockItemId\" = ?", {older_}), Text("SELECT 0.0"));

    // No list where the supplier holds nothing open of the item, nor on a sale.
    StockOutwardRules sale(g, "31");
    Begin(sale);
    EXPECT_FALSE(sale.RegisterEntryLookup(Line(sale, "F1", 1)).has_value());
}

DA_ON_BOTH_ENGINES(ReturnRegisterDraws);

}  // namespace
}  // namespace veltrano::test
