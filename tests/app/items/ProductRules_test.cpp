// The product master's rules on both engines: the add with its event row and
// the refusal of a duplicate, the code drawn again inside the add with
// automatic numbering, modify and delete held to the displayed change
// counter, the usage check inside the delete, and the boxes' formats.
#include <gtest/gtest.h>

#include <string>

#include "app/items/ProductRules.h"
#include "data/core/ChangeCounter.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

// Runs the product rules against a real company database and checks three things after each call:
// the returned value, the last message the prompt recorded, and the rows left in ItemMaster and
// EventLog. Refusals come in two forms, and the tests keep them apart: an empty code or false with
// a message, or a raised error number when the row has changed since it was displayed.
class ProductRules : public CoreTest {
protected:
    // Flattens the whole event log, oldest first, into one line per event, so a single comparison
    // checks the content, number and order of the events. A missing user remark reads as an empty
    // field, giving two bars in a row.
    std::string EventRows() {
        std::string rows;
        for (Recordset rs = Db().Query("SELECT \"ProgramId\", \"BasicKey\", \"EntryNo\", \"Operation\", "
                                       "COALESCE(\"UserRemark\", ''), \"SystemRemark\", \"PerformedBy\" "
                                       "FROM \"EventLog\" ORDER BY \"EventId\"");
             !rs.Eof(); rs.MoveNext()) {
            // Seven fields take six bars, and the last one ends the line. A column added to the
            // query needs both the 7 and the 6 raised.
            for (int i = 0; i < 7; ++i) rows += rs.Field(i).TextOr("") + (i < 6 ? "|" : "\n");
        }
        return rows;
    }
    // A valid product to vary from. Make, class and list price are left unset on purpose, since
    // the NULL check and the report's figures depend on that.
    static daItem Product(const char* code, double price = 12.5) {
        daItem p;
        p.ItemCode = code;
        p.ItemDesc = "Fan";
        p.UOM = "Nos";
        p.Price = price;
        p.PerUOM = 1;
        p.ReorderLevel = 3;
        return p;
    }
};

TEST_P(ProductRules, AddStoresTheTrimmedUpperCodeOnceWithItsEventRow) {
    EXPECT_EQ(AddProduct(g, {}, Product(" fn0042 ")), "FN0042");
    EXPECT_EQ(EventRows(), "M0012|FN0042|0|A||Record Added|CLERK\n");
    const auto stored = LoadProduct(g, "FN0042");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->item.ItemDesc, "Fan");
    EXPECT_EQ(stored->item.ReorderLevel, 3);
    // Make was never set, so it has to arrive as NULL and not as an empty text; the modify test
    // checks the opposite case.
    EXPECT_EQ(Db().Scalar("SELECT COUNT(*) FROM \"ItemMaster\" WHERE \"Make\" IS NULL").AsInt(), 1);

    // A duplicate is refused in the product master's words and leaves
    // neither a row nor an event behind.
    EXPECT_EQ(AddProduct(g, {}, Product("FN0042", 99)), "");
    EXPECT_EQ(prompt.LastMessage(), kProductDuplicateText);
    EXPECT_EQ(Count("FROM \"ItemMaster\""), 1);
    // The refused product carried price 99, so finding 12.5 shows that the duplicate did not
    // overwrite the stored row either.
    EXPECT_EQ(LoadProduct(g, "FN0042")->item.Price, 12.5);
    EXPECT_EQ(Count("FROM \"EventLog\""), 1);

    // Trimming leaves nothing of this code, so it gets the blank key message and not the duplicate
    // one.
    EXPECT_EQ(AddProduct(g, {}, Product("   ")), "");
    EXPECT_EQ(prompt.LastMessage(), kProductBlankKeyText);
    EXPECT_EQ(Count("FROM \"ItemMaster\""), 1);
}

TEST_P(ProductRules, AutomaticNumberingDrawsTheCodeAgainInsideTheAdd) {
    const ItemNumberSettings serial{true, "SNO", "0000"};
    // With 0007 as the highest code, the next number is 0008, the one both adds below were shown.
    Insert(*Company(), "ItemMaster", {{"ItemCode", "0007"}});
    // Both adds were shown "0008"; the second still gets a code of its own.
    EXPECT_EQ(AddProduct(g, serial, Product("0008")), "0008");
    // The code passed in is only what was displayed. 0008 is taken by now, so the add draws 0009
    // instead of refusing a duplicate.
    EXPECT_EQ(AddProduct(g, serial, Product("0008")), "0009");
    EXPECT_EQ(Count("FROM \"ItemMaster\""), 3);
}

TEST_P(ProductRules, ModifyAndDeleteRequireTheDisplayedRow) {
    ASSERT_EQ(AddProduct(g, {}, Product("P1")), "P1");
    const auto shown = LoadProduct(g, "P1");
    ASSERT_TRUE(shown);

    daItem changed = shown->item;
    changed.Price = 20;
    // An emptied Make is stored as an empty text, not turned into NULL. The word null passed to
    // TextOr below tells the two apart on either engine.
    changed.Make = "";
    ASSERT_TRUE(ModifyProduct(g, changed, shown->changeCount));
    EXPECT_EQ(LoadProduct(g, "P1")->item.Price, 20);
    EXPECT_EQ(Db().Scalar("SELECT \"Make\" FROM \"ItemMaster\"").TextOr("null"), "");

    // A second save from the same display, and a delete from it, are refused.
    changed.Price = 30;
    // The first save moved the stored counter on, so the one still held in shown no longer matches
    // and the call raises an error instead of returning false.
    EXPECT_EQ(RaisedNumber([&] { ModifyProduct(g, changed, shown->changeCount); }), kErrChangedSinceDisplay);
    std::string usage;
    EXPECT_EQ(RaisedNumber([&] { DeleteProduct(g, "P1", shown->changeCount, "old", usage); }),
              kErrChangedSinceDisplay);
    EXPECT_EQ(LoadProduct(g, "P1")->item.Price, 20);

    daItem missing = Product("NOPE");
    // A product that does not exist is no counter conflict: the call returns false with a message
    // and raises nothing.
    EXPECT_FALSE(ModifyProduct(g, missing, 0));
    EXPECT_EQ(prompt.LastMessage(), kProductMissingText);
    // Only the first save went through, so there is one M event; neither the stale save nor the
    // missing product logged one.
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'M'"), 1);
}

TEST_P(ProductRules, DeleteChecksUsageInsideItsTransaction) {
    ASSERT_EQ(AddProduct(g, {}, Product("P1")), "P1");
    const auto shown = LoadProduct(g, "P1");
    // Documents saved after the display still block the delete.
    Insert(*Company(), "QuotationItem", {{"QuotationItemID", "Q1"}, {"QuotationId", "Q"}, {"ItemCode", "P1"}});
    Insert(*Company(), "StockItem", {{"StockItemId", "T1"}, {"StockId", "T"}, {"ItemCode", "P1"}});
    std::string usage;
    EXPECT_FALSE(DeleteProduct(g, "P1", shown->changeCount, "gone", usage));
    // Usage names each kind of document that holds the product, one to a line.
    EXPECT_EQ(usage, "Quotation\nStock");
    EXPECT_EQ(Count("FROM \"ItemMaster\""), 1);
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'D'"), 0);

    Exec(*Company(), "DELETE FROM \"QuotationItem\"");
    Exec(*Company(), "DELETE FROM \"StockItem\"");
    // Loaded afresh so that the delete carries the counter as it stands now.
    const auto again = LoadProduct(g, "P1");
    EXPECT_TRUE(DeleteProduct(g, "P1", again->changeCount, "gone", usage));
    // The string still held the two names from the refused call, so a successful delete has to
    // empty it.
    EXPECT_EQ(usage, "");
    EXPECT_EQ(Count("FROM \"ItemMaster\""), 0);
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"Operation\" = 'D' AND \"UserRemark\" = 'gone' AND "
                    "\"SystemRemark\" = 'Record Deleted'"),
              1);
}

TEST_P(ProductRules, ProductListReportListsEachProductWithItsClass) {
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 1}, {"TreeID", "01"}, {"Description", "Fans"}});
    daItem fan = Product("FN0042");
    fan.ICNo = 1;
    fan.ListPrice = 14;
    fan.ListPricePerUOM = 2;
    ASSERT_EQ(AddProduct(g, {}, fan), "FN0042");
    // The report path is given with its closing slash.
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    g.gCompanyNameSpaced = "A C M E";
    ReportRequest report;
    PrepareProductListReport(g, report);
    EXPECT_EQ(report.WindowTitle(), "Item Master");
    EXPECT_EQ(report.Formulas().at(0), "Header = 'A C M E'");
    // Price and quantity share a column: 14 per 2 prints as 14.000 / 2, and the purchase price,
    // never set, as 0.000 / 0. The class name is found through ICNo 1. Lines end in CR LF.
    EXPECT_EQ(ExportReport(ReportEngine::Build(report), ExportFormat::Csv),
              "A C M E,Product List\r\n"
              "Code,Name,Class,Unit,Selling,Purchase,List\r\n"
              "FN0042,Fan,Fans,Nos,12.500 / 1,0.000 / 0,14.000 / 2\r\n");
}

// A TEST_P body runs only once its fixture is instantiated, which this line does for every case
// above.
DA_ON_BOTH_ENGINES(ProductRules);

TEST(ProductBoxes, TextsTakeTheirFormatsWhenLeft) {
    // Each row names the format function it tries. A discount is capped at 100 but may be
    // negative, and a half rounds up, so 2.5 gives 3. Text that is not wholly a number counts as
    // zero: 7.5% gives 0.00, not 7.50, while blanks around a number are ignored.
    const struct {
        std::string (*format)(std::string_view);
        const char* typed;
        const char* shown;
    } cases[] = {
        {DiscountBoxText, "150", "100.00"}, {DiscountBoxText, "-5", "-5.00"},   {DiscountBoxText, "7.5%", "0.00"},
        {DiscountBoxText, "abc", "0.00"},   {WholeBoxText, "2.6", "3"},         {WholeBoxText, "2.5", "3"},
        {WholeBoxText, "", "0"},            {PriceBoxText, "12.3456", "12.346"}, {PriceBoxText, "x", "0.000"},
        {PriceBoxText, "5x00", "0.000"},    {PriceBoxText, " 12 ", "12.000"},  // a number whole, or none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(c.format(c.typed), c.shown);
    }
}

}  // namespace
}  // namespace veltrano::test
