#include "app/receivables/BillsReceivable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/receivables/ReceivablesFixture.h"

namespace veltrano::test {
namespace {

class BillsReceivableTest : public ReceivablesTest {
protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        MakeRegion(1, "North");
        MakeRegion(2, "South");
        MakeRegion(3, "East");
        MakeDebtor("SD01", "Anand & Co", {"", nullptr, nullptr, 1});
        MakeDebtor("SD02", "Bharat Stores", {"", nullptr, nullptr, 2});
        MakeDebtor("SD03", "Chandra", {"", nullptr, nullptr, 3});
        // Due 10 days after the invoice: 20/05 is due on 30/05.
        MakeInvoice("N1", "SD01", SqlDate::YmdHms(2007, 5, 20, 9, 0, 0), 1000, 0, Value(10));
        MakeInvoice("N2", "SD01", SqlDate::YmdHms(2007, 5, 21, 9, 0, 0), 500, 100, Value(10));
        MakeInvoice("S1", "SD02", SqlDate::YmdHms(2007, 5, 30, 18, 0, 0), 300, 0, Value(0));
        MakeInvoice("E1", "SD03", SqlDate::Ymd(2007, 5, 2), 200, 200, Value(10));  // settled: not a bill
    }
    std::vector<std::string> Listed(const BillsReceivable& b) {
        std::vector<std::string> out;
        for (int row = 1; row <= b.Grid().MaxRows(); ++row) out.push_back(b.Grid().Text(kBillInvoiceNo, row));
        return out;
    }
    const Date kUpTo = *Date::FromParts(2007, 5, 30);
};

TEST_P(BillsReceivableTest, ListsBillsByDueDayOrInvoiceDayUpToTheDayItself) {
    BillsReceivable b(g);
    EXPECT_EQ(b.Regions(), (std::vector<std::string>{"North", "South", "East"}));
    // Due on the Up To day is listed, due the day after is not.
    EXPECT_EQ(b.Display(kUpTo, true, "", {}), 2);
    EXPECT_EQ(Listed(b), (std::vector<std::string>{"N1", "S1"}));
    // By invoice day: an invoice of the Up To day at 18:00 is in.
    b.Display(kUpTo, false, "", {});
    EXPECT_EQ(Listed(b), (std::vector<std::string>{"N1", "N2", "S1"}));
    EXPECT_EQ(b.Grid().Text(kBillInvoiceDate, 1), "20/05/07");
    EXPECT_EQ(b.Grid().Text(kBillDueDate, 1), "30/05/07");
    EXPECT_EQ(b.Grid().Text(kBillBalance, 2), "400.00");
    EXPECT_EQ(b.Grid().Text(kBillSelect, 2), "0");
    b.Display(*Date::FromParts(2007, 5, 29), false, "", {});
    EXPECT_EQ(Listed(b), (std::vector<std::string>{"N1", "N2"}));
    // A purchase return to a supplier is among the invoices, but it is no
    // customer's bill to be reminded of.
    MakeLedger("SC01", "Supplier", "SU", "SC");
    MakeInvoice("U1", "SC01", SqlDate::Ymd(2007, 5, 22), 750);
    b.Display(kUpTo, false, "", {});
    EXPECT_EQ(Listed(b), (std::vector<std::string>{"N1", "N2", "S1"}));
}

TEST_P(BillsReceivableTest, TickedRegionsAndTheAccountNarrowTheList) {
    BillsReceivable b(g);
    b.Display(kUpTo, false, "", {"South", "East"});
    EXPECT_EQ(Listed(b), (std::vector<std::string>{"S1"}));
    b.Display(kUpTo, false, "", {"north", "South"});
    EXPECT_EQ(Listed(b), (std::vector<std::string>{"N1", "N2", "S1"}));
    b.Display(kUpTo, false, " SD02 ", {});
    EXPECT_EQ(Listed(b), (std::vector<std::string>{"S1"}));
    b.Display(kUpTo, false, "SD%", {});  // typed wildcards match themselves
    EXPECT_EQ(Listed(b), (std::vector<std::string>{}));
    EXPECT_EQ(b.AccountTitle(" SD02"), "Bharat Stores");
    EXPECT_FALSE(b.AccountTitle("SD03").has_value());  // no open bill
    // The connection is open only during an operation.
    EXPECT_FALSE(b.OpenConnection().InTransaction());
    b.CloseConnection();
}

// The account lookup offers the debtors by their sub-category's side, as
// the list itself keeps them: a debtor numbered otherwise is offered, a
// supplier with a purchase return among the invoices is not.
TEST_P(BillsReceivableTest, LookupOffersTheDebtorsBySubCategoryNotByCode) {
    MakeCategory("SU", "RD", 3, -1);
    MakeLedger("RD1", "Retail Debtor", "SU", "RD");
    MakeInvoice("R1", "RD1", SqlDate::Ymd(2007, 5, 3), 90);
    MakeLedger("SC01", "Supplier", "SU", "SC");
    MakeInvoice("U1", "SC01", SqlDate::Ymd(2007, 5, 22), 750);
    ExtLookup lookup(BillsReceivable::AccountLookup(), Db());
    lookup.Load();
    std::vector<std::string> codes;
    for (int row = 1; row <= lookup.RowCount(); ++row) codes.push_back(lookup.Sheet().Text(1, row));
    EXPECT_EQ(codes, (std::vector<std::string>{"SD01", "SD02", "RD1"}));  // by title
    BillsReceivable b(g);
    b.Display(kUpTo, false, "RD1", {});
    EXPECT_EQ(Listed(b), (std::vector<std::string>{"R1"}));
    // A typed code passes as the lookup offers it.
    EXPECT_EQ(b.AccountTitle("RD1"), "Retail Debtor");
    EXPECT_FALSE(b.AccountTitle("SC01").has_value());
}

TEST_P(BillsReceivableTest, SelectAllTogglesAndTheTickedListFollowsTheGrid) {
    BillsReceivable b(g);
    b.Display(kUpTo, false, "", {});
    EXPECT_TRUE(b.SelectedBills().empty());
    EXPECT_EQ(b.ToggleSelectAll(kSelectAllCaption), kDeselectAllCaption);
    EXPECT_EQ(b.SelectedBills(), (std::vector<TickedBill>{{"N1", 708}, {"N2", 708}, {"S1", 708}}));
    EXPECT_EQ(b.ToggleSelectAll(kDeselectAllCaption), "Select All");
    EXPECT_TRUE(b.SelectedBills().empty());
    ASSERT_TRUE(b.Grid().TypeText(kBillSelect, 2, "1"));
    EXPECT_FALSE(b.Grid().TypeText(kBillInvoiceNo, 2, "X"));  // only the tick is editable
    EXPECT_EQ(b.SelectedBills(), (std::vector<TickedBill>{{"N2", 708}}));
}

// The same number in two years is two bills: each row keeps its year, and
// the letters carry only the ticked one.
TEST_P(BillsReceivableTest, ATickedRowIsKeyedByNumberAndYear) {
    MakeInvoice("N1", "SD01", SqlDate::Ymd(2007, 4, 2), 700, 0, Value(10), 607);
    BillsReceivable b(g);
    b.Display(kUpTo, false, "SD01", {});
    ASSERT_EQ(Listed(b), (std::vector<std::string>{"N1", "N1", "N2"}));
    ASSERT_TRUE(b.Grid().TypeText(kBillSelect, 2, "1"));
    EXPECT_EQ(b.SelectedBills(), (std::vector<TickedBill>{{"N1", 708}}));
    EXPECT_TRUE(b.Grid().IsColumnHidden(kBillYear));

    const auto file = std::filesystem::temp_directory_path() / ("chitthi-y-" + std::to_string(::getpid()) + ".txt");
    prompt.QueueAnswer(Answer::Yes);
    b.Generate(file, kUpTo);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::filesystem::remove(file);
    const std::string letter = text.str();
    EXPECT_NE(letter.find("N1          20/05/07    1000.00 30/05/07"), std::string::npos) << letter;
    EXPECT_EQ(letter.find("700.00"), std::string::npos) << letter;
    EXPECT_NE(letter.find("Total        1000.00"), std::string::npos) << letter;
}

TEST_P(BillsReceivableTest, GenerateAsksForTheKindOfLetterOnlyWhenABillIsTicked) {
    BillsReceivable b(g);
    b.Display(kUpTo, false, "", {});
    const auto file = std::filesystem::temp_directory_path() / ("chitthi-g-" + std::to_string(::getpid()) + ".txt");
    b.Generate(file, kUpTo);
    EXPECT_EQ(prompt.LastMessage(), "Please Select the Invoice Number");
    EXPECT_FALSE(std::filesystem::exists(file));

    b.ToggleSelectAll(kSelectAllCaption);
    prompt.Clear();
    prompt.QueueAnswer(Answer::Cancel);
    b.Generate(file, kUpTo);
    EXPECT_FALSE(std::filesystem::exists(file));
    prompt.QueueAnswer(Answer::No);
    b.Generate(file, kUpTo);
    EXPECT_EQ(prompt.LastMessage(), "View " + file.string() + " for Details");
    EXPECT_EQ(std::filesystem::file_size(file) > 0, true);
    std::filesystem::remove(file);
}

DA_ON_BOTH_ENGINES(BillsReceivableTest);

}  // namespace
}  // namespace veltrano::test
