// The stock receipt's print: a goods receipt and a purchase invoice cum
// challan run to PDF on the stationery a new company ships with, each
// selected by its StockID alone (another kind's receipt of the same number
// stays out), the value bound rather than written into the SQL; the kinds'
// stationery; nothing to print for a cleared screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/stock/StockInwardPrinting.h"
#include "tests/app/stock/StockInwardFixture.h"
#include "tests/support/ReportPdf.h"

namespace veltrano::test {
namespace {

// Runs the stock receipt's print end to end: receipts are entered and saved through the receipt
// rules, the stored id goes to PrepareReceiptPrint, and the filled ReportRequest is checked first
// as data (title, selection, formulas) and then as the text of the PDF it yields. A picker
// callback takes the place of the clerk's choice of layout and notes every layout offered, so the
// stationery can be checked even when nothing is printed. A receipt must be saved before its print
// is prepared, because the id is looked up in the books.
class StockInwardPrintingTest : public StockInwardTest {
protected:
    void SetUp() override {
        StockInwardTest::SetUp();
        g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
        // The apostrophe in the name is deliberate: it has to be doubled inside a formula and
        // still print as one. The two tax numbers come back in the first two formulas.
        Exec(*Company(), "UPDATE \"Par\" SET \"name\" = ?, \"VATTIN\" = ?, \"CSTTIN\" = ?",
             {std::string("O'Neil Traders"), std::string("VAT-27"), std::string("CST-9")});
    }

    // Prepares the print of the stored receipt of `caption` numbered 0007;
    // `offered` receives the layouts listed.
    ReportRequest Prepared(const char* caption, const char* type, std::vector<std::string>& offered) {
        ReportRequest report;
        // Notes every layout offered, then takes the first by its index.
        auto first = [&](const std::vector<DocNoScheme::StationeryLayout>& l) -> std::optional<std::size_t> {
            for (const auto& x : l) offered.push_back(x.fileName);
            return 0;
        };
        // The document number alone is not enough to find the id, since several kinds may hold
        // 0007; the type settles it. EXPECT is used because a gtest ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(PrepareReceiptPrint(g, *FindReceiptKind(caption), StockIdOf("0007", type), "0007",
                                        *Date::FromParts(2007, 4, 15), GetPurchaseParameters(g), false, first, report));
        return report;
    }
};

TEST_P(StockInwardPrintingTest, AGoodsReceiptPrintsItsLinesSelectedByItsIdAlone) {
    ASSERT_TRUE(NewReceipt("GRN (Fresh)", {{"IT1", "10"}, {"IT2", "5"}})->Ok()) << prompt.LastMessage();
    // Were the selection made by number, this receipt's 3 would join the other's 10 and 5 and the
    // total would read 18.00.
    ASSERT_TRUE(NewReceipt("GRN (Return)", {{"IT1", "3"}})->Ok()) << prompt.LastMessage();  // also 0007
    std::vector<std::string> offered;
    ReportRequest report = Prepared("GRN (Fresh)", "11", offered);
    EXPECT_EQ(offered, std::vector<std::string>{"StkRcpt.rpt"});
    EXPECT_EQ(report.WindowTitle(), "GRN (Fresh) : 0007");
    // The fixture's challan already holds 110704001, so the first receipt saved here takes 002.
    EXPECT_EQ(report.SelectionFormula(), "{Stock.StockID} = '110704002'");
    // Formulas are read by position, so one added ahead of these shifts the indexes.
    EXPECT_EQ(report.Formulas().at(0), "MSTRCNo='VAT-27'");
    EXPECT_EQ(report.Formulas().at(1), "CSTRCNo='CST-9'");
    EXPECT_EQ(report.Formulas().at(3), "For='For O''Neil Traders'");

    const std::string text = ReportPdfText(report, "grn");
    EXPECT_NE(text.find("O'Neil Traders"), std::string::npos) << text;
    EXPECT_NE(text.find("GOODS RECEIPT NOTE"), std::string::npos) << text;
    EXPECT_EQ(text.find("(RETURN)"), std::string::npos) << text;
    EXPECT_NE(text.find("CH-7"), std::string::npos) << text;
    for (const char* line : {"IT1", "10.00", "IT2", "5.00"}) EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_NE(text.find("Total Quantity"), std::string::npos);
    EXPECT_NE(text.find("15.00"), std::string::npos) << text;  // the return's 3 stays out
    EXPECT_EQ(text.find("Sub Total"), std::string::npos) << text;  // no bill on a goods receipt
    // The id reaches the SQL as a bound value on either engine.
    EXPECT_EQ(report.LastStatement().find("110704002"), std::string::npos) << report.LastStatement();
    // A statement without the id would also result if the selection were dropped; finding the id
    // among the parameters shows it was applied.
    EXPECT_NE(std::find(report.LastParams().begin(), report.LastParams().end(), Value("110704002")),
              report.LastParams().end());
}

TEST_P(StockInwardPrintingTest, APurchaseInvoiceCumChallanPrintsItsBill) {
    ASSERT_TRUE(NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "60"}, {"IT2", "5", "80"}})->Ok())
        << prompt.LastMessage();
    std::vector<std::string> offered;
    ReportRequest report = Prepared("Purchase Invoice cum Challan", "15", offered);
    EXPECT_EQ(offered, std::vector<std::string>{"StkRcpt.rpt"});
    EXPECT_EQ(report.SelectionFormula(), "{Stock.StockID} = '" + StockIdOf("0007", "15") + "'");
    const std::string text = ReportPdfText(report, "pv");
    // 10 at 60.00 is 600.00 and 5 at 80.00 is 400.00, so the sub total is 1000.00; VAT18 adds
    // 180.00, giving 1180.00.
    for (const char* part : {"PURCHASE INVOICE CUM CHALLAN", "P4/001", "INV-7", "60.00", "600.00", "80.00", "400.00",
                             "Sub Total", "1000.00", "180.00", "1180.00"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST_P(StockInwardPrintingTest, EveryGoodsKindSharesTheGoodsReceiptStationery) {
    // A second layout is stored under document 11 only, in force all year. Kinds that share that
    // stationery must offer it too, and the bill kinds must not.
    Insert(*Company(), "DocDtl", {{"DocID", 11}, {"EntryNo", 2}, {"PaperType", "Wide"}, {"FileName", "GrnWide.rpt"},
                                  {"DBFileNumber", 0}, {"EffFrom", SqlDate::Ymd(2007, 4, 1)},
                                  {"EffTo", SqlDate::Ymd(2008, 3, 31)}, {"Priority", 1}});
    const struct {
        const char* caption;
        std::vector<std::string> files;
    } cases[] = {
        {"GRN (Fresh)", {"StkRcpt.rpt", "GrnWide.rpt"}},
        {"GRN (Return)", {"StkRcpt.rpt", "GrnWide.rpt"}},
        {"MTN Inward", {"StkRcpt.rpt", "GrnWide.rpt"}},
        {"Discrepancy Memo (+ Qty)", {"StkRcpt.rpt", "GrnWide.rpt"}},
        {"Purchase Invoice cum Challan", {"StkRcpt.rpt"}},
        {"Sales Return [With Value]", {"StkRcpt.rpt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        std::vector<std::string> offered;
        // Declining the choice makes the preparation return false after the layouts were offered,
        // so no receipt has to be stored and GrnWide.rpt is never run.
        auto pick = [&](const std::vector<DocNoScheme::StationeryLayout>& l) -> std::optional<std::size_t> {
            for (const auto& x : l) offered.push_back(x.fileName);
            return std::nullopt;
        };
        ReportRequest report;
        EXPECT_FALSE(PrepareReceiptPrint(g, *FindReceiptKind(c.caption), "990704001", "0001",
                                         *Date::FromParts(2007, 4, 15), GetPurchaseParameters(g), true, pick, report));
        EXPECT_EQ(offered, c.files);
    }

    // A cleared screen's document has no id: nothing is offered or printed.
    std::vector<std::string> offered;
    // This picker would accept a layout, so a refusal below cannot come from a declined choice.
    auto pick = [&](const std::vector<DocNoScheme::StationeryLayout>& l) -> std::optional<std::size_t> {
        for (const auto& x : l) offered.push_back(x.fileName);
        return 0;
    };
    ReportRequest none;
    // An id of blanks counts as no id, just like an empty one.
    for (const char* id : {"", "  "}) {
        EXPECT_FALSE(PrepareReceiptPrint(g, *FindReceiptKind("GRN (Fresh)"), id, "0007", *Date::FromParts(2007, 4, 15),
                                         GetPurchaseParameters(g), true, pick, none));
        EXPECT_EQ(prompt.LastMessage(), "Please select a valid document to print");
    }
    // Still empty after both ids: the refusal comes before the picker is called.
    EXPECT_TRUE(offered.empty());
}

DA_ON_BOTH_ENGINES(StockInwardPrintingTest);

}  // namespace
}  // namespace veltrano::test
