// Sales invoices kept through the business objects, as the new-company
// wizard stores opening bills: the ids they draw, figures kept to the last
// digit, edits that keep what receipts booked meanwhile, deletes refused
// once money came in, and lines changed one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/accounts/boAccount.h"
#include "business/accounts/boTransactions.h"
#include "business/sales/boInvoiceDetail.h"
#include "business/sales/boInvoiceDetails.h"
#include "business/sales/boInvoiceHeader.h"
#include "business/sales/boInvoiceHeaders.h"
#include "business/parties/boParty.h"
#include "business/stock/boStockItems.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// The helpers only build objects, and nothing is stored until a test calls Add. Bills and lines
// get the same Company() holder, so their saves share its connection and transaction.
class boInvoiceTest : public CompanyTest {
protected:
    // An opening bill of type "43" as the wizard fills it.
    std::unique_ptr<boInvoiceHeader> Bill(const std::string& number, const std::string& date = "12/03/2008") {
        // Initial hands the bill the holder it saves through, so it has to come before any Add,
        // Edit or Delete.
        auto bill = std::make_unique<boInvoiceHeader>();
        bill->Initial(Company());
        bill->InvoiceNo = number;
        bill->ChallanNo = number;
        // The one date argument fills both the invoice and the challan date. Type 43 with the
        // default date in March 2008 gives ids that begin 430803, the first being 430803001.
        bill->InvoiceDate = date;
        bill->ChallanDate = date;
        bill->year = 708;
        bill->Party()->Account = "A0001";
        bill->SalesAccount()->Account = "S0001";
        bill->SubTotal = 1000;
        bill->Total = 1000;
        bill->InvoiceType = "43";
        bill->Status = "A";
        return bill;
    }

    // Builds an unsaved line of bill B-1 in year 708. The item id repeats the id that the first
    // default bill draws, so entry 2 becomes 430803001-02. The fixed zero suits single-digit
    // entries.
    std::shared_ptr<boInvoiceDetail> Line(int entry, const std::string& stockLine, double quantity) {
        auto line = std::make_shared<boInvoiceDetail>();
        line->Initial(Company());
        line->InvoiceNo = "B-1";
        line->year = 708;
        line->EntryNo = entry;
        line->SInvItemID = "430803001-0" + std::to_string(entry);
        line->StockItemID = stockLine;
        line->Quantity = quantity;
        line->PerUnitOfMeasure = 100;
        line->DiscPercent = 12.5;
        return line;
    }

    // The count comes back as text, so callers compare it with "0" or "1". The table name is
    // pasted into the statement and must be an exact, case-correct literal.
    std::string Count(const char* table) { return One(std::string("SELECT COUNT(*) FROM \"") + table + "\""); }
};

TEST_P(boInvoiceTest, BillsDrawConsecutiveIdsAndKeepEveryDigit) {
    auto bill = Bill("B-1");
    // None of these three figures has an exact binary form, so a detour through single precision
    // would show: 150000.01 would come back as 150000.015625.
    bill->DiscAmt3 = 150000.01;
    bill->DiscPercent = 0.1;
    bill->RoundOff = 0.37;
    ASSERT_TRUE(bill->Add()) << prompt.LastMessage();
    EXPECT_EQ(bill->SInvID, "430803001");
    // The same object is added again under a new number. Add must replace the SInvID left from the
    // first save, or both rows would carry 430803001.
    bill->InvoiceNo = "B-2";
    ASSERT_TRUE(bill->Add());
    EXPECT_EQ(bill->SInvID, "430803002");
    // The bar at the end of each expected row is followed by the empty BrokerCode, since no broker
    // was set.
    EXPECT_EQ(Rows("SELECT \"InvoiceNo\", \"SInvID\", \"PartyCode\", \"SalesAccount\", \"BrokerCode\" "
                   "FROM \"InvoiceHeader\" ORDER BY \"SInvID\""),
              (Lines{"B-1|430803001|A0001|S0001|", "B-2|430803002|A0001|S0001|"}));
    // Reading the fields as doubles compares the stored values themselves, not the way Rows prints
    // them.
    Recordset rs = Company()->GetRecordset(
        "SELECT \"DiscAmt3\", \"DiscPercent\", \"RoundOff\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = 'B-1'", {});
    EXPECT_EQ(rs.Field(0).AsDouble(), 150000.01);
    EXPECT_EQ(rs.Field(1).AsDouble(), 0.1);
    EXPECT_EQ(rs.Field(2).AsDouble(), 0.37);
}

TEST_P(boInvoiceTest, AddRefusesABillWithoutADateOrNumberItCanFile) {
    // The date has to be in dd/MM/yyyy form, because year and month become part of the id that Add
    // draws.
    EXPECT_FALSE(Bill("B-1", "2008-03-12")->Add());
    EXPECT_EQ(LastModule(), "Business Object: boInvoiceHeader. Method: Add");
    // A number made of a single space counts as no number.
    EXPECT_FALSE(Bill(" ")->Add());
    EXPECT_EQ(Count("InvoiceHeader"), "0");
}

TEST_P(boInvoiceTest, EditKeepsWhatReceiptsBookedAndDeleteRefusesAPaidBill) {
    auto bill = Bill("B-1");
    ASSERT_TRUE(bill->Add());
    // The commit makes the bill visible to the second connection and releases it for that
    // connection's update.
    Company()->CommitTrans();
    auto cashier = std::make_shared<daCommon>();
    cashier->SetConnectionString(Company()->ConnectionString());
    cashier->OpenConnection();
    // No WHERE is needed while B-1 is the only bill. The statement leaves ChangeCount out, so the
    // counter held by the bill object still matches and the Edit below is accepted.
    Exec(*cashier, "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 500, \"STFormNo\" = 'F-7'");
    cashier->CloseConnection();

    Company()->BeginTrans();
    // The object was filled before the receipt and knows nothing of the 500. Edit must write the
    // new total without putting its old amount back, and then take the booked amount over into the
    // object.
    bill->Total = 1200;
    bill->Remarks = "Corrected";
    ASSERT_TRUE(bill->Edit()) << prompt.LastMessage();
    EXPECT_EQ(Rows("SELECT \"Total\", \"AmountReceived\", \"STFormNo\", \"Remarks\" FROM \"InvoiceHeader\""),
              (Lines{"1200|500|F-7|Corrected"}));
    EXPECT_EQ(bill->AmountReceived, 500);

    // A refusal changes nothing, not even the change counter: the shown
    // bill can still be saved in the same transaction.
    const Lines counter = Rows("SELECT \"ChangeCount\" FROM \"InvoiceHeader\"");
    EXPECT_FALSE(bill->Delete());
    EXPECT_NE(prompt.LastMessage().find("You cannot delete this Invoice."), std::string::npos) << prompt.LastMessage();
    EXPECT_EQ(Count("InvoiceHeader"), "1");
    EXPECT_EQ(Rows("SELECT \"ChangeCount\" FROM \"InvoiceHeader\""), counter);
    EXPECT_TRUE(bill->Edit()) << prompt.LastMessage();

    // Only the key and the date are filled in, so this object has not followed the counter through
    // the edits above. Edit must refuse it even though its number and year match a row.
    boInvoiceHeader stale;  // shown before the edit
    stale.Initial(Company());
    stale.InvoiceNo = "B-1";
    stale.year = 708;
    stale.InvoiceDate = "12/03/2008";
    EXPECT_FALSE(stale.Edit());
    EXPECT_NE(prompt.LastMessage().find("changed by another user"), std::string::npos);

    // Edit draws no id: a bill without a date is rewritten without one, a
    // date of another shape is still refused.
    bill->InvoiceDate = "2008-03-12";
    EXPECT_FALSE(bill->Edit());
    // The zero shows that the refused edit did not blank the stored date on its way out.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM \"InvoiceHeader\" WHERE \"InvoiceDate\" IS NULL"), (Lines{"0"}));
    bill->InvoiceDate.clear();
    EXPECT_TRUE(bill->Edit()) << prompt.LastMessage();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM \"InvoiceHeader\" WHERE \"InvoiceDate\" IS NULL"), (Lines{"1"}));
}

// Covers adding, reading, deleting and editing single lines, with two entries that share a stock
// line so that a change keyed on the stock line would hit both.
TEST_P(boInvoiceTest, LinesAreChangedAndRemovedOneByOne) {
    ASSERT_TRUE(Bill("B-1")->Add());
    // Entries 1 and 3 bill the same stock line; entry 2 bills none.
    for (auto& line : {Line(1, "310803001-01001", 4), Line(2, "", 1), Line(3, "310803001-01001", 6)}) {
        ASSERT_TRUE(line->Add()) << prompt.LastMessage();
    }
    boInvoiceDetails lines;
    lines.Initial(Company());
    ASSERT_TRUE(lines.ReadAll("B-1", 708));
    EXPECT_EQ(lines.Count(), 3);
    // The line built here is only a probe for its key. Its quantity is 0 while the stored one is
    // 1, and it is still found, so quantity plays no part in the key.
    auto second = lines.Item(boInvoiceDetails::KeyOf(*Line(2, "", 0)));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->StockItems()->Count(), 0);  // no stock line: none read
    EXPECT_EQ(second->PerUnitOfMeasure, 100);
    EXPECT_EQ(second->DiscPercent, 12.5);
    EXPECT_FALSE(second->Delete());  // read lines carry no holder
    // Giving the line a holder is all it takes for the same Delete to succeed.
    second->Initial(Company());
    ASSERT_TRUE(second->Delete());

    // This line was built anew, not read, and Edit finds the stored row by its key. Entry 3 goes
    // from 6 to 7, while entry 1 on the same stock line stays at 4.
    auto third = Line(3, "310803001-01001", 7);
    ASSERT_TRUE(third->Edit());
    EXPECT_EQ(Rows("SELECT \"EntryNo\", \"Quantity\" FROM \"InvoiceDetail\" ORDER BY \"EntryNo\""),
              (Lines{"1|4", "3|7"}));

    auto unnamed = Line(4, "", 1);
    unnamed->InvoiceNo.clear();
    EXPECT_FALSE(unnamed->Add());
    EXPECT_EQ(LastModule(), "Business Object: boInvoiceDetail. Method: ADD");
}

TEST_P(boInvoiceTest, InvoicesReadBackWholeAndSaveAgainUnchanged) {
    auto bill = Bill("B-1");
    bill->Broker()->PartyCode = "GONE";  // no such party, no such account
    ASSERT_TRUE(bill->Add());
    // Number and year together identify a bill, so B-1 of 809 can stand beside B-1 of 708.
    bill->year = 809;  // the same number in another year and of another type
    bill->InvoiceType = "44";
    bill->InvoiceDate = "02/04/2008";
    ASSERT_TRUE(bill->Add());
    // Line() sets year 708, so this line and the transaction below belong to the first bill only.
    // A read that ignored the year could not tell them apart.
    ASSERT_TRUE(Line(1, "", 2)->Add());
    Insert(*Company(), "Transaction", {{"Voucherno", "B-1"}, {"Year", 708}, {"Entryno", 1},
                                       {"Type", "S"}, {"Accountno", "A0001"}, {"Amount", 1000.0},
                                       {"Date", Value(SqlDate{2008, 3, 12})}, {"Cummulativesum", 0.0}});

    boInvoiceHeaders opening;
    opening.Initial(Company());
    EXPECT_FALSE(opening.ReadOpeningInvoices("B-9"));
    // No year is passed, so both bills named B-1 are found, one from each year and each of its own
    // type.
    ASSERT_TRUE(opening.ReadOpeningInvoices("B-1"));
    EXPECT_EQ(opening.Count(), 2);

    boInvoiceHeaders invoices;
    invoices.Initial(Company());
    ASSERT_TRUE(invoices.ReadAll("B-1", 708));
    ASSERT_EQ(invoices.Count(), 1);
    auto read = invoices.NewEnum().front();
    EXPECT_EQ(boInvoiceHeaders::KeyOf(*read), boInvoiceHeaders::KeyOf(*Bill("B-1")));
    EXPECT_EQ(read->Party()->Account, "A0001");
    // A code that resolves to nothing must survive the read. If it were dropped here, the Edit
    // below would write an empty broker over the stored one.
    EXPECT_EQ(read->Broker()->PartyCode, "GONE");
    EXPECT_EQ(read->InvoiceDate, "12/03/2008");
    EXPECT_EQ(read->InvoiceDetails()->Count(), 1);
    EXPECT_EQ(read->Transactions()->Count(), 1) << prompt.LastMessage();

    // The bill is given its holder before it is saved again, as with lines that were read.
    read->Initial(Company());
    ASSERT_TRUE(read->Edit()) << prompt.LastMessage();
    EXPECT_EQ(Rows("SELECT \"PartyCode\", \"SalesAccount\", \"BrokerCode\", \"SInvID\", \"ChallanNo\" "
                   "FROM \"InvoiceHeader\" WHERE \"Year\" = 708"),
              (Lines{"A0001|S0001|GONE|430803001|B-1"}));
}

DA_ON_BOTH_ENGINES(boInvoiceTest);

}  // namespace
}  // namespace veltrano::test
