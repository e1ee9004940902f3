// Purchase bills kept through the business objects, as the new-company
// wizard stores a supplier's opening bills: ids drawn in one transaction,
// edits that keep what payments booked meanwhile, deletes refused once
// money went out, lines changed one by one, and reads that add up under
// keys that never run together.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "business/accounts/boAccount.h"
#include "business/items/boSalesTax.h"
#include "business/purchase/boPurchaseDetail.h"
#include "business/purchase/boPurchaseDetails.h"
#include "business/purchase/boPurchaseHeader.h"
#include "business/purchase/boPurchaseHeaders.h"
#include "business/stock/boStockItems.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

class boPurchaseTest : public CompanyTest {
protected:
    // An opening bill of type "21" as the wizard fills it.
    std::unique_ptr<boPurchaseHeader> Bill(const std::string& number, double year = 708,
                                           const std::string& date = "15/04/2007") {
        auto bill = std::make_unique<boPurchaseHeader>();
        bill->Initial(Company());
        bill->PurchaseNumber = number;
        bill->year = year;
        bill->InvoiceNo = number;
        bill->InvoiceDate = date;
        bill->PNumberDate = date;
        bill->InvoiceType = "21";
        bill->PartyCode()->Account = "L0001";
        bill->PurchaseAccount()->Account = "P0001";
        bill->SubTotal = 1000;
        bill->Total = 1000;
        bill->AmtToPay = 1000;
        return bill;
    }

    std::shared_ptr<boPurchaseDetail> Line(const std::string& number, int entry, const std::string& stockLine = {}) {
        auto line = std::make_shared<boPurchaseDetail>();
        line->Initial(Company());
        line->PurchaseNumber = number;
        line->year = 708;
        line->EntryNo = entry;
        line->PInvItemID = "210704001-01" + std::to_string(entry);
        line->StockItemID = stockLine;
        line->Quantity = 4;
        line->Rate = 250;
        line->PerUnitOfMeasure = 2.5;
        line->DiscPercent = 12.5;
        return line;
    }

    std::string Count(const char* table) { return One(std::string("SELECT COUNT(*) FROM \"") + table + "\""); }
};

TEST_P(boPurchaseTest, OpeningBillsDrawConsecutiveIdsInOneTransaction) {
    auto bill = Bill("PB/1");
    bill->DiscAmt3 = 150000.01;
    bill->DiscPercent = 0.1;
    ASSERT_TRUE(bill->Add()) << prompt.LastMessage();
    EXPECT_EQ(bill->PInvID, "210704001");
    bill->PurchaseNumber = "PB/2";
    ASSERT_TRUE(bill->Add());
    EXPECT_EQ(bill->PInvID, "210704002");
    bill->PurchaseNumber = "PB/3";  // another month starts its own series
    bill->PNumberDate = "02/05/2007";
    ASSERT_TRUE(bill->Add());
    EXPECT_EQ(bill->PInvID, "210705001");
    // No tax head and no tax account: stored empty, as the bill screens store them.
    EXPECT_EQ(Rows("SELECT \"PNumber\", \"Year\", \"PInvID\", \"PartyCode\", \"PurchaseAccount\", \"SalesTaxId\", "
                   "\"TaxAccount\" FROM \"PurchaseHeader\" ORDER BY \"PInvID\""),
              (Lines{"PB/1|708|210704001|L0001|P0001||", "PB/2|708|210704002|L0001|P0001||",
                     "PB/3|708|210705001|L0001|P0001||"}));
    Recordset rs = Company()->GetRecordset(
        "SELECT \"DiscAmt3\", \"DiscPercent\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'PB/1'", {});
    EXPECT_EQ(rs.Field(0).AsDouble(), 150000.01);
    EXPECT_EQ(rs.Field(1).AsDouble(), 0.1);
}

TEST_P(boPurchaseTest, SavesWithoutAFileableDateNumberOrRowFailAndLeaveTheTransactionOpen) {
    struct Case {
        const char* name;
        std::function<bool(boPurchaseHeader&)> save;
        const char* module;
    };
    const Case cases[] = {
        {"date not dd/MM/yyyy", [](boPurchaseHeader& b) { b.PNumberDate = "2007-04-15"; return b.Add(); },
         "Business Object: boPurchaseHeader. Method: ADD"},
        {"no number", [](boPurchaseHeader& b) { b.PurchaseNumber = " "; return b.Add(); },
         "Business Object: boPurchaseHeader. Method: ADD"},
        {"edit of no row", [](boPurchaseHeader& b) { return b.Edit(); },
         "Business Object: boPurchaseHeader. Method: Edit"},
        {"delete of no row", [](boPurchaseHeader& b) { return b.Delete(); },
         "Business Object: boPurchaseHeader. Method: Delete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bill = Bill("PB/9");
        EXPECT_FALSE(c.save(*bill));
        EXPECT_EQ(LastModule(), c.module);
        EXPECT_TRUE(Company()->InTransaction());
    }
    EXPECT_EQ(Count("PurchaseHeader"), "0");
}

TEST_P(boPurchaseTest, EditKeepsWhatPaymentsBookedAndDeleteRefusesAPaidBill) {
    auto bill = Bill("PB/1");
    ASSERT_TRUE(bill->Add());
    Company()->CommitTrans();
    auto cashier = std::make_shared<daCommon>();
    cashier->SetConnectionString(Company()->ConnectionString());
    cashier->OpenConnection();
    Exec(*cashier, "UPDATE \"PurchaseHeader\" SET \"AmountPaid\" = 500, \"STFormno\" = 'C-7', "
                   "\"STFormdated\" = ?",
         {Value(SqlDate{2007, 6, 1})});
    cashier->CloseConnection();

    Company()->BeginTrans();
    bill->Total = 1200;
    bill->Remarks = "Corrected";
    ASSERT_TRUE(bill->Edit()) << prompt.LastMessage();
    EXPECT_EQ(Rows("SELECT \"Total\", \"AmountPaid\", \"STFormno\", \"Remarks\", \"PInvID\" FROM \"PurchaseHeader\""),
              (Lines{"1200|500|C-7|Corrected|210704001"}));
    EXPECT_EQ(bill->AmountPaid, 500);
    EXPECT_EQ(bill->STFormdated, "01/06/2007");

    Company()->CommitTrans();

    // Each refusal below is rolled back, as the caller of a failed save does.
    // A refusal changes nothing, not even the change counter, for a caller
    // that goes on in its transaction.
    Company()->BeginTrans();
    const Lines counter = Rows("SELECT \"ChangeCount\" FROM \"PurchaseHeader\"");
    EXPECT_FALSE(bill->Delete());
    EXPECT_NE(prompt.LastMessage().find("You cannot modify/delete this Invoice."), std::string::npos)
        << prompt.LastMessage();
    EXPECT_EQ(Count("PurchaseHeader"), "1");
    EXPECT_EQ(Rows("SELECT \"ChangeCount\" FROM \"PurchaseHeader\""), counter);
    Company()->RollbackTrans();

    Company()->BeginTrans();
    boPurchaseHeader stale;  // shown before the edit
    stale.Initial(Company());
    stale.PurchaseNumber = "PB/1";
    stale.year = 708;
    stale.PNumberDate = "15/04/2007";
    EXPECT_FALSE(stale.Edit());
    EXPECT_NE(prompt.LastMessage().find("changed by another user"), std::string::npos);
    Company()->RollbackTrans();

    Company()->BeginTrans();
    Exec(*Company(), "UPDATE \"PurchaseHeader\" SET \"AmountPaid\" = 0");
    ASSERT_TRUE(bill->Delete()) << prompt.LastMessage();
    EXPECT_EQ(Count("PurchaseHeader"), "0");
}

TEST_P(boPurchaseTest, LinesAreHeldApartAndChangedOneByOne) {
    Insert(*Company(), "StockItem", {{"StockItemId", "110704001-01001"}, {"StockId", "110704001"}, {"ItemCode", "FAN"}});
    // 71/2 and 7/12 would read "712" alike if the key ran number and entry together.
    for (auto& line : {Line("71", 2, "110704001-01001"), Line("7", 12), Line("7", 3, " ")}) {
        ASSERT_TRUE(line->Add()) << prompt.LastMessage();
    }
    boPurchaseDetails lines;
    lines.Initial(Company());
    ASSERT_TRUE(lines.ReadAll("", 708));
    EXPECT_EQ(lines.Count(), 3);
    EXPECT_EQ(Boxes(), 0u) << prompt.LastMessage();
    auto billed = lines.Item(boPurchaseDetails::KeyOf(*Line("71", 2)));
    ASSERT_TRUE(billed);
    EXPECT_EQ(billed->StockItems()->Count(), 1);
    EXPECT_EQ(billed->PerUnitOfMeasure, 2.5);  // the quantity the rate is per, a number
    EXPECT_EQ(billed->DiscPercent, 12.5);
    EXPECT_EQ(lines.Item(boPurchaseDetails::KeyOf(*Line("7", 3)))->StockItems()->Count(), 0);

    // A second read of the same lines adds nothing and says so per line.
    EXPECT_TRUE(lines.ReadAll("7", 708));
    EXPECT_EQ(lines.Count(), 3);
    EXPECT_EQ(LastModule(), "Business Object: boPurchaseDetails. Function: Add");
    // The year is always a condition: year 0 finds year-0 lines only.
    boPurchaseDetails none;
    none.Initial(Company());
    EXPECT_FALSE(none.ReadAll("7", 0));

    EXPECT_FALSE(billed->Delete());  // read lines carry no holder
    billed->Initial(Company());
    ASSERT_TRUE(billed->Delete());
    auto edited = Line("7", 12);
    edited->Quantity = 9;
    ASSERT_TRUE(edited->Edit());
    EXPECT_FALSE(Line("7", 40)->Edit());
    EXPECT_EQ(LastModule(), "Business Object: boPurchaseDetail. Method: Edit");
    EXPECT_EQ(Rows("SELECT \"PNumber\", \"EntryNo\", \"Quantity\" FROM \"PurchaseDetail\" ORDER BY \"EntryNo\""),
              (Lines{"7|3|4", "7|12|9"}));
}

TEST_P(boPurchaseTest, WizardCheckFindsANumberOfAnyYearAndReadsAddUp) {
    ASSERT_TRUE(Bill("PB/7", 809, "02/04/2008")->Add());
    ASSERT_TRUE(Bill("B1101", 1)->Add());
    ASSERT_TRUE(Bill("B1", 1011)->Add());

    boPurchaseHeaders taken;
    taken.Initial(Company());
    EXPECT_FALSE(taken.ReadPurchaseInvoices("PB/9"));
    EXPECT_EQ(taken.Count(), 0);
    ASSERT_TRUE(taken.ReadPurchaseInvoices("PB/7")) << prompt.LastMessage();  // year omitted: every year
    ASSERT_EQ(taken.Count(), 1);
    auto found = taken.NewEnum().front();
    EXPECT_EQ(found->year, 809);
    EXPECT_EQ(found->PNumberDate, "02/04/2008");
    EXPECT_EQ(found->PurchaseAccount()->Account, "P0001");
    EXPECT_EQ(found->PartyCode()->Account, "");  // the shallow read resolves nothing

    EXPECT_FALSE(taken.ReadPurchaseInvoices("PB/9"));
    EXPECT_EQ(taken.Count(), 1);
    EXPECT_TRUE(taken.ReadPurchaseInvoices("PB/7", 809));  // held already: shown, kept
    EXPECT_EQ(LastModule(), "Business Object: boPurchaseHeaders. Function: ADD");
    EXPECT_EQ(taken.Count(), 1);
    ASSERT_TRUE(taken.ReadPurchaseInvoices("", 0));
    EXPECT_EQ(taken.Count(), 3);  // B1 of 1011 and B1101 of 1 both held
}

TEST_P(boPurchaseTest, BillsReadBackWholeAndSaveAgainUnchanged) {
    StoreAccount("L0001", "C1", "S1");
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VAT12"}, {"SalesTax", "VAT 12.5%"}, {"Rate", 12.5}});
    auto bill = Bill("PB/1");
    bill->SalesTaxId()->TaxID = "VAT12";
    bill->TaxAccount()->Account = "GONE";  // names no account
    ASSERT_TRUE(bill->Add());
    ASSERT_TRUE(Bill("PB/2")->Add());
    ASSERT_TRUE(Line("PB/1", 1)->Add());

    boPurchaseHeaders bills;
    bills.Initial(Company());
    ASSERT_TRUE(bills.ReadAll("", 708));
    ASSERT_EQ(bills.Count(), 2);
    auto read = bills.Item(boPurchaseHeaders::KeyOf(*bill));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->PartyCode()->Accounttitle, "Account L0001");
    EXPECT_EQ(read->PurchaseAccount()->Account, "P0001");  // no such account: the code kept
    EXPECT_EQ(read->TaxAccount()->Account, "GONE");
    EXPECT_EQ(read->SalesTaxId()->Rate, 12.5);
    EXPECT_EQ(read->PurchaseDetails()->Count(), 1);
    auto plain = bills.Item(boPurchaseHeaders::KeyOf(*Bill("PB/2")));
    EXPECT_EQ(plain->TaxAccount()->Account, "");  // the stored empty code reads as none
    EXPECT_EQ(plain->PurchaseDetails()->Count(), 0);

    read->Initial(Company());
    ASSERT_TRUE(read->Edit()) << prompt.LastMessage();
    EXPECT_EQ(Rows("SELECT \"PartyCode\", \"PurchaseAccount\", \"TaxAccount\", \"SalesTaxId\", \"PInvID\" "
                   "FROM \"PurchaseHeader\" WHERE \"PNumber\" = 'PB/1'"),
              (Lines{"L0001|P0001|GONE|VAT12|210704001"}));
}

DA_ON_BOTH_ENGINES(boPurchaseTest);

}  // namespace
}  // namespace veltrano::test
