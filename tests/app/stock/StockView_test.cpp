// The Stock Viewer's rules on both engines: the class tree, the balance
// query by class (with or without sub-classes), pattern and godown, the
// plain and lot-wise lists, one item's receipt details, the At a Glance
// selection (quotes kept inside their literals) and its run to PDF.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/stock/StockViewRules.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/support/ReportPdf.h"

namespace veltrano::test {
namespace {

// Builds a small class tree with one item in each of its classes; the tests then add stock through
// ReceiveInLots and Draw and read it back through the viewer's functions. Classes and items are
// fixed here, while quantities belong to each test, so a changed item or TreeID alters the
// expected lists throughout.
class StockView : public StockTest {
protected:
    // Classes 01 (root), 0101 below it, and 02; IT1 stays in class 1 (no
    // TreeID), AB1 in 01, AB2 in 0101, ZZ1 in 02.
    void SetUp() override {
        // The base fixture goes first, because the inserts below need its company database.
        StockTest::SetUp();
        Insert(*Company(), "ItemMasterClass", {{"ICNo", 10}, {"ParentICNo", 1}, {"Description", "Metals"}, {"TreeID", "01"}});
        Insert(*Company(), "ItemMasterClass", {{"ICNo", 11}, {"ParentICNo", 10}, {"Description", "Steel"}, {"TreeID", "0101"}});
        // No class 77 is inserted here, which makes this class an orphan for the tree test.
        Insert(*Company(), "ItemMasterClass", {{"ICNo", 12}, {"ParentICNo", 77}, {"Description", "Stray"}, {"TreeID", "02"}});
        // Only the first element spells out std::pair; the braced ones after it take their type
        // from it.
        for (auto [code, cls] : {std::pair{"AB1", 10}, {"AB2", 11}, {"ZZ1", 12}})
            Insert(*Company(), "ItemMaster", {{"ItemCode", code}, {"ItemDesc", std::string("Desc ") + code}, {"ICNo", cls},
                                              {"UOM", "Kg"}, {"Price", 2.5}});
    }
    // Despatches part of the receipt line named by in. With lot set, the whole quantity is also
    // charged to that line's first lot, whose ID is the first nine characters of in followed by
    // "-02001". A refused Add is recorded as a failure, but the calling test goes on.
    void Draw(const std::string& in, const char* item, double quantity, const char* date, bool lot) {
        clsStocks docs(g);
        clsStock& h = DrawingDespatch(docs, in, quantity, date);
        h.clsStockItems().Item(1).ItemCode = item;
        if (lot) {
            const std::string lotId = in.substr(0, 9) + "-02001";
            auto& l = h.clsStockItems().Item(1).clsStockOut2Ins().Item(1).clsStockOutItemLots().Add(lotId);
            l.StockLotID = lotId;
            l.Quantity = quantity;
        }
        EXPECT_TRUE(h.Add()) << LastMessage();
    }
    // Flattens a list to "code=balance," pairs, with the Total row included. It reads columns by
    // position and suits the plain list only: in the lot-wise list the fourth column is the lot
    // number.
    static std::string Items(const std::vector<StockListRow>& rows) {
        std::string out;
        for (const auto& r : rows) out += r.cells[0] + "=" + r.cells[3] + ",";
        return out;
    }
};

TEST_P(StockView, TheTreePlacesOrphansAtTheTopAndClassesListTheirOwnOrAllBelow) {
    const auto tree = ReadStockClassTree(Db());
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].key, "IC10");
    EXPECT_EQ(tree[0].parentKey, "");
    EXPECT_EQ(tree[1].parentKey, "IC10");
    EXPECT_EQ(tree[2].parentKey, "");  // its parent has no node
    ReceiveInLots("AB1", 10);
    ReceiveInLots("AB2", 20);
    ReceiveInLots("ZZ1", 5);
    // One choice is carried through all the steps below, so each setting stays in force until it
    // is overwritten and the order of the steps matters.
    StockViewChoice choice;
    choice.tag = "01";
    EXPECT_EQ(Items(FillStockList(Db(), choice)), "AB1=10,Total=10,");
    // Tag "01" now also takes in "0101", so AB2's 20 joins AB1's 10 for a total of 30, while class
    // "02" stays out.
    choice.includeSubClasses = true;
    EXPECT_EQ(Items(FillStockList(Db(), choice)), "AB1=10,AB2=20,Total=30,");
    choice.specific = true;
    // The question mark stands for one character and the star for the rest, so AB1 and AB2 match
    // and ZZ1 does not.
    choice.pattern = "?B*";
    EXPECT_EQ(Items(FillStockList(Db(), choice)), "AB1=10,AB2=20,Total=30,");
    choice.pattern = kSelectiveItems;
    EXPECT_EQ(Items(FillStockList(Db(), choice)), "Total=0,");
    // ZZ1 lies in class "02" while the tag is still "01". The last step finds it all the same,
    // which shows that a specific pattern sets the class aside.
    choice.pattern = "ZZ1";
    choice.godown = "GD9";
    // A search without a match still returns its Total row, with 0.
    EXPECT_EQ(Items(FillStockList(Db(), choice)), "Total=0,");
    choice.godown = "GD1";
    choice.domain = StockDomain::RG23D;
    EXPECT_EQ(Items(FillStockList(Db(), choice)), "Total=0,");
    choice.domain = StockDomain::NonRG23D;
    EXPECT_EQ(Items(FillStockList(Db(), choice)), "ZZ1=5,Total=5,");
}

// Quantities of different units are totalled each in its own unit, so a
// clerk never reads kilograms and litres added together; one unit keeps its
// bare total.
TEST_P(StockView, ThePlainListTotalsEachUnitApart) {
    ReceiveInLots("AB1", 600);
    ReceiveInLots("AB2", 50);
    const struct {
        const char* name;
        const char* secondUnit;
        const char* expected;
    } cases[] = {{"one unit", "Kg", "AB1=600,AB2=50,Total=650,"},
                 {"two units", "Ltr", "AB1=600,AB2=50,Total=600 Kg, 50 Ltr,"}};
    for (const auto& c : cases) {
        // Only AB2's unit changes between the cases, never the stock, so the item entries stay
        // alike and the total alone differs: 650 in one unit, or 600 Kg and 50 Ltr apart.
        Db().Execute("UPDATE \"ItemMaster\" SET \"UOM\" = ? WHERE \"ItemCode\" = ?", {c.secondUnit, "AB2"});
        StockViewChoice choice;
        choice.tag = "01";
        choice.includeSubClasses = true;
        EXPECT_EQ(Items(FillStockList(Db(), choice)), c.expected) << c.name;
    }
}

TEST_P(StockView, TheLotwiseListCarriesTheItemOnItsFirstRow) {
    const std::string in = ReceiveInLots("AB1", 100, {60, 40});
    Draw(in, "AB1", 15, "12/04/2007", true);
    StockViewChoice choice;
    choice.tag = "01";
    choice.lotWise = true;
    const auto rows = FillStockList(Db(), choice);
    // One row for each lot, and no Total row in this list.
    ASSERT_EQ(rows.size(), 2u);
    const auto headings = StockListHeadings(true);
    // Finds a cell by its heading, so the checks survive a change of column order. An unknown
    // heading gives "?", which none of the expected values equals.
    auto cell = [&](std::size_t row, const char* heading) {
        for (std::size_t c = 0; c < headings.size(); ++c)
            if (headings[c] == heading) return rows[row].cells[c];
        return std::string("?");
    };
    EXPECT_EQ(cell(0, "Item Code"), "AB1");
    // The first lot of 60 less the 15 drawn leaves 45; with the untouched lot of 40 the item holds
    // 85.
    EXPECT_EQ(cell(0, "Total Qty."), "85");
    EXPECT_EQ(cell(0, "Inv. Qty."), "60");
    EXPECT_EQ(cell(0, "Bal. Qty."), "45");
    EXPECT_EQ(cell(0, "Con. Qty."), "15");
    EXPECT_EQ(cell(0, "Challan Date"), "05/04/2007");
    EXPECT_EQ(cell(0, "Vendor"), "Supplier One");
    EXPECT_EQ(cell(1, "Item Code"), "");
    EXPECT_EQ(cell(1, "Total Qty."), "");
    // An undrawn lot shows 0 here, whereas the item's own cells are left blank on later rows.
    EXPECT_EQ(cell(1, "Con. Qty."), "0");
}

TEST_P(StockView, ReceiptDetailsListEachDrawThenTheBalance) {
    const std::string in = ReceiveInLots("AB1", 100);
    Draw(in, "AB1", 20, "12/04/2007", false);
    Draw(in, "AB1", 10, "14/04/2007", false);
    ReceiveInLots("AB1", 7);
    const std::string text = ReceiptDetails(Db(), StockDomain::Overall, "AB1", "");
    // The last three characters of the line's ID, read as a number, lose their leading zeros:
    // "001" becomes "{1}".
    const std::string serial = "{" + std::to_string(std::stoi(in.substr(in.size() - 3))) + "}";
    // Comparing the position with 0 demands that the text begins with this receipt and that the
    // draw of 20 follows directly.
    EXPECT_EQ(text.find("100\tCH-9 " + serial + ", 05/04/2007, GD1, \tSupplier One\r\n-20\t"), 0u) << text;
    const auto minus10 = text.find("\r\n-10\t");
    ASSERT_NE(minus10, std::string::npos);
    // Searching from the second draw onwards proves the order: 100 less 20 less 10 closes at 70.
    // The later receipt of 7 has no draws and closes at its full quantity.
    EXPECT_NE(text.find("Customer One\r\n=========\r\n70\r\n\r\n", minus10), std::string::npos) << text;
    EXPECT_NE(text.find("=========\r\n7\r\n\r\n"), std::string::npos);
    EXPECT_EQ(ReceiptDetails(Db(), StockDomain::RG23D, "AB1", ""), "");
}

TEST_P(StockView, AtAGlanceSelectsByBoundLiteralsAndRendersToPdf) {
    StockViewChoice choice;
    choice.specific = true;
    choice.pattern = "AB*";
    choice.domain = StockDomain::RG23D;
    choice.godown = "GD0001";
    choice.godownText = "Main";
    const auto s = AtAGlanceSelection(choice, "AB*");
    EXPECT_EQ(s.selection,
              "{OverallStockWithRGNonRGBrkup.ItemCode} Like 'AB*' AND {OverallStockWithRGNonRGBrkup.RGType} = 'RG'"
              " AND {OverallStockWithRGNonRGBrkup.Consignee} = 'GD0001'");
    // The criteria line shows the godown's text, "Main", whereas the selection above filters on
    // its code.
    EXPECT_EQ(s.criteria, "Item : AB* ; RG23D Stock Only; Godown : Main");
    // A quote inside a value must come out doubled, or it would end the literal early. The RG23D
    // domain is still set from the first half.
    choice.godown = "O'Hara";
    choice.specific = false;
    choice.tag = "0'1";
    choice.includeSubClasses = true;
    choice.lotWise = true;
    // Without a specific pattern the class tag is matched instead, with a star added for the
    // sub-classes, and the lot-wise choice switches the table name. The caption "Metals" does not
    // enter the selection.
    EXPECT_EQ(AtAGlanceSelection(choice, "Metals").selection,
              "{ItemMasterClass.TreeID} Like '0''1*' AND {OverallStockLotWithRGNonRGBrkup.RGType} = 'RG'"
              " AND {OverallStockLotWithRGNonRGBrkup.Consignee} = 'O''Hara'");

    // Received with lots so that the lot-wise report has rows to print as well as the plain one.
    ReceiveInLots("AB1", 10, {10});
    ReceiveInLots("AB2", 20, {20});
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    g.gCompanyNameSpaced = "A C M E";
    for (bool lotWise : {false, true}) {
        SCOPED_TRACE(lotWise);
        StockViewChoice all;
        all.tag = "01";
        all.includeSubClasses = true;
        all.lotWise = lotWise;
        all.godown = "GD1";
        all.godownText = "Main Godown";
        ReportRequest report;
        PrepareAtAGlance(g, all, "Metals", report);
        EXPECT_EQ(report.ReportFileName(), lotWise ? "StkLotAtAGlance.rpt" : "StkAtAGlance.rpt");
        // rfind with position 0 tests only the start of the bytes, where a PDF carries its
        // signature.
        EXPECT_EQ(ReportPdfBytes(report, "glance").rfind("%PDF", 0), 0u);
    }
}

TEST(StockViewSplit, TheTreeAndBarStayWithinTheirBounds) {
    // The upper bound follows the window: 9600 less 7000 gives 2600. In the 8000 case the width is
    // first raised to 1500 and then cut to 8000 less 7000, which is 1000.
    EXPECT_EQ(ClampTreeWidth(3000, 9600), 2600);
    EXPECT_EQ(ClampTreeWidth(1000, 12000), 1500);
    EXPECT_EQ(ClampTreeWidth(3000, 12000), 3000);
    EXPECT_EQ(ClampTreeWidth(1000, 8000), 1000);  // a narrow window: the second bound wins
    // The bar keeps 500 from either edge, so at a width of 9600 it can go no further than 9100.
    EXPECT_EQ(ClampSplitterBar(100, 9600), 500);
    EXPECT_EQ(ClampSplitterBar(9500, 9600), 9100);
}

// A failed At a Glance names the error's description, then its number;
// error 20 and success say nothing.
TEST(StockViewGlance, AFailureReadsDescriptionThenNumber) {
    // Error 20 stays silent even though it carries a message, and a failure numbered 0 shows its
    // message without the " : " and number.
    const struct {
        ReportOutcome outcome;
        const char* shown;
    } cases[] = {
        {{true, "", 0}, ""},
        {{false, "Cancelled", 20}, ""},
        {{false, "The report file StkAtAGlance.rpt is missing.", 3044},
         "The report file StkAtAGlance.rpt is missing. : 3044"},
        {{false, "No printer is installed.", 0}, "No printer is installed."},
    };
    for (const auto& c : cases) EXPECT_EQ(AtAGlanceFailureText(c.outcome), c.shown) << c.outcome.message;
    // One width a column, as the headings run.
    for (bool lotWise : {false, true}) EXPECT_EQ(StockListWidths(lotWise).size(), StockListHeadings(lotWise).size());
    EXPECT_EQ(StockListWidths(true)[3], -1);  // "Lot No." keeps the list's default
}

// Covers the StockView suite only; the two plain TEST suites above use no database and run once.
DA_ON_BOTH_ENGINES(StockView);

}  // namespace
}  // namespace veltrano::test
