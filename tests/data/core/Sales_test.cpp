// The sales invoice readers on both engines: which argument filters when
// (number when not empty, year when not 0, type when not blank), headers keyed
// by number and year with a separator so distinct invoices never meet, lines
// keyed by their own ids in stock-line order, the round trip of rows as the
// invoice writers store them, and each reader's location text on failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/core/daRecord.h"
#include "data/sales/daInvoiceDetail.h"
#include "data/sales/daInvoiceHeader.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

// Inserts rows directly, without the invoice writers, so that tests control which columns are Null
// and in what order lines reach the table.
class SalesInvoiceReaders : public DaTest {
protected:
    // The columns the reader cannot do without; the rest stay Null.
    void AddHeader(const std::string& number, int year, const std::string& id, const std::string& type = "43") {
        // The type falls back to "43"; tests pass "21" for the rows a type filter should pick out.
        // Sales account, party and date are fixed because no filter looks at them.
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", number}, {"Year", year}, {"SInvID", id}, {"InvoiceDate", SqlDate::Ymd(2007, 8, 1)},
                {"InvoiceType", type}, {"SalesAccount", "SA0001"}, {"PartyCode", "CU0001"}});
    }
    // The stock item has no default here because the reader sorts by it, so each test must choose
    // it. It is a Value so that Null can be passed. Quantity is always written as 1, unlike in the
    // purchase helper, so these lines cannot show how a Null quantity reads.
    void AddLine(const std::string& number, int year, const std::string& id, Value stockItem, int entry) {
        Insert(*Company(), "InvoiceDetail",
               {{"InvoiceNo", number}, {"Year", year}, {"StockItemId", stockItem}, {"SInvItemID", id},
                {"EntryNo", entry}, {"Quantity", 1}});
    }
};

TEST_P(SalesInvoiceReaders, HeaderFiltersAndKeysNeverJoinDistinctInvoices) {
    // This invoice and the next share a number and differ in year, so keying by number alone would
    // make them collide.
    AddHeader("S/0042", 2007, "SI1");
    AddHeader("S/0042", 2008, "SI2");
    AddHeader("A1", 12, "SI3", "21");
    AddHeader("A11", 2, "SI4", "21");  // joined bare, both would be "A112"
    AddHeader("  ", 2007, "SI5");
    // A negative year checks that 0 is the one value meaning "any year"; a test for years above
    // zero would ignore -1 and return all six headers.
    AddHeader("S/0001", -1, "SI6");
    auto reader = ReaderOn(Company());
    const Keys all = {K({"  ", "2007"}), K({"A1", "12"}), K({"A11", "2"}), K({"S/0001", "-1"}), K({"S/0042", "2007"}),
                      K({"S/0042", "2008"})};

    // The number counts as given once it is not empty, so two blanks are searched for and find
    // SI5, while a type of two blanks is no condition. Conditions are joined with AND: S/0042 of
    // 2007 exists, but with type "43", so asking for "21" finds nothing.
    struct Case {
        const char* what;
        const char* number;
        int year;
        const char* type;
        Keys keys;
    } cases[] = {
        {"nothing given: every header", "", 0, "", all},
        {"type of blanks adds nothing", "", 0, "  ", all},
        {"year alone", "", 2007, "", {K({"  ", "2007"}), K({"S/0042", "2007"})}},
        {"negative year is a value", "", -1, "", {K({"S/0001", "-1"})}},
        {"type alone", "", 0, "21", {K({"A1", "12"}), K({"A11", "2"})}},
        {"one number in every year", "S/0042", 0, "", {K({"S/0042", "2007"}), K({"S/0042", "2008"})}},
        {"number and year", "s/0042", 2008, "", {K({"S/0042", "2008"})}},
        {"number of blanks is a value", "  ", 0, "", {K({"  ", "2007"})}},
        {"number with a quote", "S/0042' OR '1'='1", 0, "", {}},
        {"every condition holds together", "S/0042", 2007, "21", {}},
    };
    // The same reader is used for all the cases, which also shows that no condition carries over
    // from one call to the next. The lower-case "s/0042" must find "S/0042", while the number with
    // quotes is taken as plain text and finds nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SortedKeys(reader.GetInvoiceHeader(c.number, c.year, c.type)), c.keys);
    }
}

// The first invoice is stored with blanks and Null dates as its writer leaves them, the second
// with almost everything Null, so stored blanks and defaults supplied on reading can be told
// apart.
TEST_P(SalesInvoiceReaders, HeaderRoundTripKeepsWriterBlanksAndReadsNullsAsDefaults) {
    // As the invoice's writer stores it: Null for an empty challan, order,
    // form and LR date; one blank for every empty optional text.
    Insert(*Company(), "InvoiceHeader",
           {{"InvoiceNo", "S/0042"}, {"Year", 2007}, {"SInvID", "SI0708001"},
            {"InvoiceDate", SqlDate::Ymd(2007, 8, 14)}, {"InvoiceType", "43"}, {"SalesAccount", "SA0001"},
            {"PartyCode", "CU0007"}, {"ChallanNo", "DC/9"}, {"ChallanDate", Value()}, {"OrderNo", " "},
            {"OrderDate", Value()}, {"Credit", 30}, {"SubTotal", 1000.5}, {"DiscPercent", 2.5}, {"Discount", 25},
            {"FwdChrgPercent", 1}, {"ForwardCharges", 10}, {"OctroiPercent", 3}, {"Octroi", 30},
            {"SalesTaxId", " "}, {"SalesTaxDesc", " "}, {"SalesTax", 40.02}, {"SalesTaxRate", 4},
            {"STFormNo", " "}, {"STFormDated", Value()}, {"STFormAttached", true}, {"SurchargePercent", 0.5},
            {"SurchargeValue", 5}, {"TotaxPercent", 1.25}, {"TotaxValue", 12.5}, {"OtherChargesDesc", " "},
            {"OtherCharges", 7}, {"RoundOff", -0.25}, {"Total", 1100}, {"AmountReceived", 600},
            {"Remarks", " "}, {"BrokerCode", " "}, {"SalesManCode", " "}, {"Transporter", " "}, {"LRno", " "},
            {"LRDate", Value()}, {"ForwardChargesDesc", " "}, {"Freight", 15}, {"DiscPercent1", 1},
            {"DiscPercent2", 2}, {"DiscPercent3", 3}, {"DiscAmt1", 11}, {"DiscAmt2", 22}, {"DiscAmt3", 33},
            {"PreTaxDesc1", " "}, {"PreTaxAmt1", 4.5}, {"Bank", " "}, {"PaymentTerms", " "}, {"TaxAccount", " "},
            {"Status", "P"}});
    // Another writer's row: Null wherever the table allows it.
    AddHeader("S/0043", 2007, "SI0708002");
    // The first row leaves its optional dates Null, so real ones are set here to check their text
    // form. 2 August 2007 must read "02/08/2007": day first, both parts padded to two digits.
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"ChallanDate\" = ?, \"LRDate\" = ? WHERE \"SInvID\" = ?",
         {SqlDate::Ymd(2007, 8, 2), SqlDate::Ymd(2007, 8, 3), "SI0708002"});

    // The type argument is left out, so number and type add no condition and the year alone
    // selects both invoices.
    auto headers = ReaderOn(Company()).GetInvoiceHeader("", 2007);
    ASSERT_EQ(headers.Count(), 2u);
    const daInvoiceHeader& h = headers.Item(K({"S/0042", "2007"}));
    EXPECT_EQ(h.InvoiceNo, "S/0042");
    EXPECT_EQ(h.Year, 2007);
    EXPECT_EQ(h.SInvID, "SI0708001");
    EXPECT_EQ(h.InvoiceDate, "14/08/2007");
    EXPECT_EQ(h.InvoiceType, "43");
    EXPECT_EQ(h.SalesAccount, "SA0001");
    EXPECT_EQ(h.PartyCode, "CU0007");
    EXPECT_EQ(h.ChallanNo, "DC/9");
    EXPECT_EQ(h.Credit, 30);
    EXPECT_EQ(h.SubTotal, 1000.5);
    EXPECT_EQ(h.DiscPercent, 2.5);
    EXPECT_EQ(h.Discount, 25);
    EXPECT_EQ(h.FwdChrgPercent, 1);
    EXPECT_EQ(h.ForwardCharges, 10);
    EXPECT_EQ(h.OctroiPercent, 3);
    EXPECT_EQ(h.Octroi, 30);
    EXPECT_EQ(h.SalesTax, 40.02);
    EXPECT_EQ(h.SalesTaxRate, 4);
    // The switch is stored as true here and left Null in the second row, where it must read as
    // false.
    EXPECT_TRUE(h.STFormAttached);
    EXPECT_EQ(h.surchargepercent, 0.5);
    EXPECT_EQ(h.surchargevalue, 5);
    EXPECT_EQ(h.totaxpercent, 1.25);
    EXPECT_EQ(h.totaxvalue, 12.5);
    EXPECT_EQ(h.OtherCharges, 7);
    // A negative amount has to keep its sign. Like the other amounts it is compared exactly, with
    // no tolerance.
    EXPECT_EQ(h.RoundOff, -0.25);
    EXPECT_EQ(h.Total, 1100);
    EXPECT_EQ(h.AmountReceived, 600);
    EXPECT_EQ(h.Freight, 15);
    EXPECT_EQ(h.DiscPercent1, 1);
    EXPECT_EQ(h.DiscPercent2, 2);
    EXPECT_EQ(h.DiscPercent3, 3);
    EXPECT_EQ(h.DiscAmt1, 11);
    EXPECT_EQ(h.DiscAmt2, 22);
    EXPECT_EQ(h.DiscAmt3, 33);
    EXPECT_EQ(h.PreTaxAmt1, 4.5);
    EXPECT_EQ(h.Status, "P");
    // A Null date reads as empty text for all four. The purchase header differs, since its
    // InvRDate reads one blank for Null, so the two readers cannot share one rule for dates.
    for (const std::string* empty : {&h.ChallanDate, &h.OrderDate, &h.STFormdated, &h.LRDate}) {
        EXPECT_EQ(*empty, "");
    }
    // Each of these was stored as one blank and must come back as one; trimming on the way out
    // would turn them into empty text.
    for (const std::string* blank :
         {&h.OrderNo, &h.SalesTaxId, &h.SalesTaxDesc, &h.STFormno, &h.OtherChargesDesc, &h.Remarks, &h.BrokerCode,
          &h.SalesManCode, &h.Transporter, &h.LRno, &h.ForwardChargesDesc, &h.PreTaxDesc1, &h.Bank,
          &h.PaymentTerms, &h.TaxAccount}) {
        EXPECT_EQ(*blank, " ");
    }

    // Fetched by its own key from the same collection, so both rows were read by the same call.
    const daInvoiceHeader& n = headers.Item(K({"S/0043", "2007"}));
    EXPECT_EQ(n.ChallanDate, "02/08/2007");
    EXPECT_EQ(n.LRDate, "03/08/2007");
    EXPECT_EQ(n.SubTotal, 0);
    EXPECT_EQ(n.Credit, 0);
    EXPECT_FALSE(n.STFormAttached);
    EXPECT_EQ(n.DiscAmt3, 0);
    EXPECT_EQ(n.AmountReceived, 0);  // the table's default
    // Null texts read as empty here, Remarks and TaxAccount among them, although the purchase
    // header reader returns one blank for Null in those two.
    for (const std::string* empty : {&n.ChallanNo, &n.OrderNo, &n.SalesTaxId, &n.Remarks, &n.TaxAccount, &n.Status}) {
        EXPECT_EQ(*empty, "");
    }
}

TEST_P(SalesInvoiceReaders, LinesComeInStockLineOrderKeyedByTheirOwnIds) {
    // Insert order, entry number and stock line disagree on purpose. By entry the first three
    // would come out SL3, SL2, SL1, and by insertion SL3, SL1, SL2; by stock line they are SL1,
    // SL2, SL3.
    AddLine("S/0042", 2007, "SL3", "ST0708001-01-003", 1);
    AddLine("S/0042", 2007, "SL1", "ST0708001-01-001", 3);
    AddLine("S/0042", 2007, "SL2", "ST0708001-01-002", 2);
    AddLine("S/0042", 2008, "SL4", "ST0708001-01-001", 1);  // the same stock line billed again
    // Holds the lowest stock line under the highest id, so a sort by id cannot pass for a sort by
    // stock line.
    AddLine("S/0043", 2007, "SL5", "ST0708001-01-000", 1);
    auto reader = ReaderOn(Company());

    EXPECT_EQ(KeysInOrder(reader.GetInvoiceDetail("S/0042", 2007)), (Keys{"SL1", "SL2", "SL3"}));
    // With no conditions the whole table comes back and SL5 leads because its stock line ends in
    // 000. SL1 and SL4 share the stock line ending in 001, and the expected list also fixes SL1
    // before SL4.
    EXPECT_EQ(KeysInOrder(reader.GetInvoiceDetail("", 0)), (Keys{"SL5", "SL1", "SL4", "SL2", "SL3"}));
    // Both years of S/0042 load together, including SL1 and SL4 for the same stock line. Keyed by
    // stock line those two would collide; keyed by their own ids they do not. SortedKeys checks
    // which lines are present, not their order.
    EXPECT_EQ(SortedKeys(reader.GetInvoiceDetail("S/0042", 0)), (Keys{"SL1", "SL2", "SL3", "SL4"}));
    // Year 0 is no condition in the calls above, but 2008 is, and it leaves the one line billed
    // that year. The purchase line reader treats 0 as a real year instead.
    EXPECT_EQ(SortedKeys(reader.GetInvoiceDetail("", 2008)), (Keys{"SL4"}));
    EXPECT_EQ(SortedKeys(reader.GetInvoiceDetail("  ", 0)), Keys{});  // a number of blanks is a value
}

TEST_P(SalesInvoiceReaders, LineRoundTripReadsNullsAsZero) {
    Insert(*Company(), "InvoiceDetail",
           {{"InvoiceNo", "S/0042"}, {"Year", 2007}, {"StockItemId", "ST0708001-01-001"}, {"SInvItemID", "SL1"},
            {"EntryNo", 1}, {"Quantity", 2.5}, {"Rate", 120.75}, {"PerUnitOfMeasure", 1000}, {"DiscPercent", 5},
            {"Surcharge", 1.5}, {"ED", 16}, {"GrossRate", 126.5}, {"GrossDisc", 6.04}});
    // Leaves the rate, unit, discount and gross columns out, so this line shows what their Nulls
    // turn into.
    AddLine("S/0042", 2007, "SL2", "ST0708001-01-002", 2);
    auto lines = ReaderOn(Company()).GetInvoiceDetail("S/0042", 2007);
    ASSERT_EQ(lines.Count(), 2u);

    // The line id alone is the key, so no joined key is built as for headers.
    const daInvoiceDetail& d = lines.Item("SL1");
    EXPECT_EQ(d.InvoiceNo, "S/0042");
    EXPECT_EQ(d.Year, 2007);
    EXPECT_EQ(d.StockItemId, "ST0708001-01-001");
    EXPECT_EQ(d.SInvItemID, "SL1");
    EXPECT_EQ(d.EntryNo, 1);
    EXPECT_EQ(d.Quantity, 2.5);
    EXPECT_EQ(d.Rate, 120.75);
    EXPECT_EQ(d.PerUnitOfMeasure, 1000);
    EXPECT_EQ(d.DiscPercent, 5);
    EXPECT_EQ(d.Surcharge, 1.5);
    EXPECT_EQ(d.ED, 16);
    EXPECT_EQ(d.GrossRate, 126.5);
    EXPECT_EQ(d.GrossDisc, 6.04);

    const daInvoiceDetail& n = lines.Item("SL2");
    EXPECT_EQ(n.EntryNo, 2);
    // Quantity is missing from this list because AddLine wrote 1 into it; the rest were Null.
    for (double zero : {n.Rate, n.PerUnitOfMeasure, n.DiscPercent, n.Surcharge, n.ED, n.GrossRate, n.GrossDisc}) {
        EXPECT_EQ(zero, 0);
    }
}

TEST_P(SalesInvoiceReaders, EachReaderFailsWithItsLocation) {
    AddHeader("S/0042", 2007, "SI1");
    // With no WHERE clause this clears the date of the header just added. The reader has no
    // default for a Null invoice date, so the read must fail.
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"InvoiceDate\" = NULL");
    // The Null stock item makes the line reader fail while its table still exists, a different
    // path from the missing table further down.
    AddLine("S/0042", 2007, "SL1", Value(), 1);
    auto reader = ReaderOn(Company());
    daCommon& company = *Company();
    const std::string header = "Data Acces:daReadAll . Function: GetInvoiceHeader.";
    const std::string detail = "Data Acces:daReadAll . Function: GetInvoiceDetail.";

    // The cases run from top to bottom and the last two drop their tables, so the Null cases must
    // stay ahead of them. Each lambda captures the reader and company by reference and runs inside
    // the loop, while both are still alive.
    struct Case {
        const char* what;
        const std::string& location;
        std::function<void()> read;
    } cases[] = {
        {"Null invoice date", header, [&] { reader.GetInvoiceHeader("S/0042", 2007); }},
        {"Null stock line", detail, [&] { reader.GetInvoiceDetail("S/0042", 2007); }},
        {"header table missing", header, [&] { DropTable(company, "InvoiceHeader"); reader.GetInvoiceHeader(""); }},
        {"line table missing", detail, [&] { DropTable(company, "InvoiceDetail"); reader.GetInvoiceDetail("", 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ErrorOf runs the stored call and hands back what it raised, so dropping the table and
        // reading it happen in one step for the last two cases.
        Error e = ErrorOf(c.read);
        ExpectDataAccessErrorAt(e, c.location);
    }
}

// Instantiates the suite for both engines; the cases above depend on it to run at all.
DA_ON_BOTH_ENGINES(SalesInvoiceReaders);

}  // namespace
}  // namespace veltrano::test
