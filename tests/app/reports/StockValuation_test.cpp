// The stock statements and the stock valuation over the shared stock company
// (StockReportsFixture.h), on both engines: the figures the shipped report
// files print on both faces, and the formula texts the steps hand over.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/reports/ReportCriteria.h"
#include "app/reports/StockReports.h"
#include "common/Numbers.h"
#include "platform/db/Recordset.h"
#include "tests/app/reports/StockReportsFixture.h"

namespace veltrano::test {
namespace {

class StockValuationTest : public StockReportsTest {
protected:
    void SetUp() override {
        StockReportsTest::SetUp();
        RegisterStockStatements(steps);
        RegisterStockValuation(steps);
    }

public:
    static void Upto(ReportCriteria& c, Date upto) { c.txtUptoDate.value = upto; }
    // Chooses the classification entry of `treeId`.
    static void ChooseClass(ReportCriteria& c, const std::string& treeId) {
        const auto& entries = c.cmbTaxCode.list.entries;
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].text.ends_with("~!~" + treeId)) return c.Choose(c.cmbTaxCode, static_cast<int>(i));
        ADD_FAILURE() << treeId << " is not in the classification list";
    }
    static void Range(ReportCriteria& c, Date from, Date to) {
        c.ChooseDateOption(2);
        c.txtFromDate.value = from;
        c.txtToDate.value = to;
    }

protected:
    // The control face's formulas of report `r` after its run.
    std::map<int, std::string> ControlFormulas(ReportCriteria& c) {
        c.RunSelectedReport();
        return c.rptGeneral.Formulas();
    }
    // The viewer face's formula fields, by name.
    std::map<std::string, std::string> ViewerFormulas(int r, Date upto) {
        auto c = Screen(r, false);
        Upto(*c, upto);
        std::map<std::string, std::string> seen;
        c->viewerSink = [&seen](const ReportRequest& object, std::shared_ptr<ReportLayout>, const std::string&, bool) {
            seen = object.FormulaFields();
        };
        c->RunSelectedReport();
        return seen;
    }
};

const Date kJune30 = D(2007, 6, 30);

TEST_P(StockValuationTest, ValuationByRateTypeClassAndUptoDate) {
    auto june = [](ReportCriteria& c) { StockValuationTest::Upto(c, kJune30); };
    const auto lines = RunBothFaces(263, june);
    EXPECT_TRUE(HasLine(lines, "R2 | 10/05/2007 | 60.00 | 10.00 | 50.00 | 55.00 | 2,750.00")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "R2 | 10/05/2007 | 200.00 | 0.00 | 200.00 | 12.00 | 2,400.00")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "Total value | 5,150.00")) << Joined(lines);
    EXPECT_FALSE(HasLine(lines, "R1 |")) << "L1 is drawn whole by 30/06";
    EXPECT_NE(pdfText_.find("5,150.00"), std::string::npos);

    struct Case {
        int report;
        Date upto;
        const char* treeId;  // nullptr: "[All]"
        const char* total;
    };
    const Case cases[] = {
        {209, kJune30, nullptr, "5,000.00"},           // before tax: 50 x 52.00 + 2,400.00
        {265, kJune30, nullptr, "5,260.00"},           // after tax: 50 x 57.20 + 2,400.00
        {263, kJune30, "01", "2,750.00"},              // class 01 takes 0101 below it
        {263, D(2007, 6, 10), nullptr, "5,150.00"},    // D2 at 14:00 on the Upto day counts
        {263, D(2008, 3, 31), nullptr, "4,050.00"},    // D3 too: 30 x 55.00 + 2,400.00
    };
    for (const Case& k : cases) {
        const auto got = RunBothFaces(k.report, [&k](ReportCriteria& c) {
            StockValuationTest::Upto(c, k.upto);
            if (k.treeId) StockValuationTest::ChooseClass(c, k.treeId);
        });
        EXPECT_TRUE(HasLine(got, std::string("Total value | ") + k.total)) << k.report << " " << k.upto << "\n"
                                                                          << Joined(got);
    }

    const auto lots = RunBothFaces(266, june);
    EXPECT_TRUE(HasLine(lots, "Lot A | 30.00 | 10.00 | 20.00 | 55.00 | 1,100.00")) << Joined(lots);
    EXPECT_TRUE(HasLine(lots, "Lot B | 30.00 | 0.00 | 30.00 | 55.00 | 1,650.00")) << Joined(lots);
    EXPECT_TRUE(HasLine(lots, "Total value | 2,750.00")) << Joined(lots);

    // 295: the rate-1 valuation with the supplier, the challan and the days held.
    const auto detail = RunBothFaces(295, june);
    EXPECT_TRUE(HasLine(detail, "R2 | 10/05/2007 | Bharat Metals | CH-12 | 10/05/2007 | 51 | 60.00 | 10.00 | 50.00 | "
                                "55.00 | 2,750.00"))
        << Joined(detail);
    EXPECT_TRUE(HasLine(detail, "Total value | 5,150.00")) << Joined(detail);
}

TEST_P(StockValuationTest, LinesDrawnWithinHalfAPaisaDropOutAndTheUptoDayIsWhole) {
    Receipt("R7", "01/06/2007", "CH-17", {{"L7", "IT2", 100}, {"L8", "IT2", 100}});
    Despatch("D7", "02/06/2007", "DB7", {{"D7-1", "IT2", {{"L7", 99.996}}}, {"D7-2", "IT2", {{"L8", 99.99}}}});
    Receipt("R9", "2007-06-30 18:00:00", "CH-19", {{"L9", "IT2", 1}});
    auto c = Screen(263, true);
    Upto(*c, kJune30);
    const auto lines = Run(*c);
    EXPECT_FALSE(HasLine(lines, "| 100.00 | 100.00 | 0.00 |")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "R7 | 01/06/2007 | 100.00 | 99.99 | 0.01 |")) << Joined(lines);
    EXPECT_TRUE(HasLine(lines, "R9 | 30/06/2007 | 1.00 |")) << "a receipt at 18:00 on the Upto day\n" << Joined(lines);
    // 5,150.00 + L8's 0.01 x 12.00 + L9's 12.00; L7's 0.004 is gone.
    EXPECT_TRUE(HasLine(lines, "Total value | 5,162.12")) << Joined(lines);
}

// The valuation reads each godown line's stored figure and adds back what
// despatches after the Upto date drew; a receipt line into no godown keeps
// no figure and sums its own draws. Whatever the Upto date, each line
// prints what it received less what was drawn by then, one row a line.
TEST_P(StockValuationTest, StoredFiguresGiveTheDrawsOfEachUptoDate) {
    {
        TransactionGuard tx(*Company()->Connection());
        Header("R8", "12/06/2007", "12", "SP1", "DB7");  // straight to a buyer: no godown, no figure
        Line("L8", "R8", "IT2", 50);
        RecheckStockDraws(*Company()->Connection(), std::vector<std::string>{"L8"});
        tx.Commit();
    }
    Despatch("D8", "20/06/2007", "DB7", {{"D8-1", "IT2", {{"L8", 15}}}});
    Despatch("D9", "15/08/2007", "DB8", {{"D9-1", "IT2", {{"L3", 25}, {"L8", 5}}}});
    auto left = [this](const char* line) {
        return Company()->Connection()->Scalar("SELECT \"QtyLeft\" FROM \"StockItem\" WHERE \"StockItemId\" = ?",
                                               {Value(line)});
    };
    ASSERT_TRUE(left("L8").IsNull());
    ASSERT_EQ(left("L3").AsDouble(), 175);

    auto money = [](double v) { return FormatNumber(v, "#,##0.00"); };
    struct Case {
        Date upto;
        double l2Drawn, l3Drawn, l8Drawn;  // -1: the line is not received yet
    };
    const Case cases[] = {
        {D(2007, 6, 11), 10, 0, -1},  // before R8
        {D(2007, 6, 19), 10, 0, 0},   // R8 received, D8 not yet
        {kJune30, 10, 0, 15},
        {D(2007, 8, 14), 30, 0, 15},  // D3 of 05/07 in, D9 the next day out
        {D(2007, 8, 15), 30, 25, 20},
        {D(2008, 3, 31), 30, 25, 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.upto);
        const auto lines = RunBothFaces(263, [&k](ReportCriteria& c) { StockValuationTest::Upto(c, k.upto); });
        double total = 0;
        auto expectRow = [&](const char* receipt, const char* date, double received, double drawn, double rate) {
            const double left = received - drawn;
            total += left * rate;
            const std::string row = std::string(receipt) + " | " + date + " | " + money(received) + " | " + money(drawn) +
                                    " | " + money(left) + " | " + money(rate) + " | " + money(left * rate);
            EXPECT_TRUE(HasLine(lines, row)) << row << "\n" << Joined(lines);
        };
        EXPECT_FALSE(HasLine(lines, "R1 |")) << "L1 is drawn whole by 10/06";
        expectRow("R2", "10/05/2007", 60, k.l2Drawn, 55.00);
        expectRow("R2", "10/05/2007", 200, k.l3Drawn, 12.00);
        if (k.l8Drawn >= 0) expectRow("R8", "12/06/2007", 50, k.l8Drawn, 12.00);
        else EXPECT_FALSE(HasLine(lines, "R8 |")) << Joined(lines);
        EXPECT_TRUE(HasLine(lines, "Total value | " + money(total))) << Joined(lines);
    }

    // The data source gives a line once, not a row for each draw on it.
    auto c = Screen(263, true);
    Upto(*c, kJune30);
    Run(*c);
    Recordset rs = Company()->Connection()->OpenRecordset(c->rptGeneral.LastStatement(), c->rptGeneral.LastParams(),
                                                          RecordsetType::ForwardOnly);
    std::set<std::string> seen;
    int rows = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++rows) seen.insert(rs.Field(0).AsText());
    EXPECT_EQ(rows, static_cast<int>(seen.size()));
    EXPECT_EQ(seen, (std::set<std::string>{"L2", "L3", "L8"})) << "L1 is spent and drawn on by nothing later";
}

TEST_P(StockValuationTest, StatementsOfMayAndJune) {
    auto mayJune = [](ReportCriteria& c) { StockValuationTest::Range(c, D(2007, 5, 1), kJune30); };
    const auto qty = RunBothFaces(201, mayJune);
    EXPECT_TRUE(HasLine(qty, "IT1 | Ceiling Fan | Main Godown | 100.00 | 60.00 | 110.00 | 50.00")) << Joined(qty);
    EXPECT_TRUE(HasLine(qty, "IT2 | Hex Bolt | Main Godown | 0.00 | 200.00 | 0.00 | 200.00")) << Joined(qty);

    for (const auto& [report, it1, total] : {std::tuple{211, "2,750.00", "5,150.00"},
                                             std::tuple{288, "2,600.00", "5,000.00"},
                                             std::tuple{289, "2,860.00", "5,260.00"}}) {
        const auto valued = RunBothFaces(report, mayJune);
        EXPECT_TRUE(HasLine(valued, std::string("IT1 | Ceiling Fan | Main Godown | 100.00 | 60.00 | 110.00 | 50.00 | ") +
                                        it1))
            << report << "\n" << Joined(valued);
        EXPECT_TRUE(HasLine(valued, "IT2 | Hex Bolt | Main Godown | 0.00 | 200.00 | 0.00 | 200.00 | 2,400.00"))
            << report << "\n" << Joined(valued);
        EXPECT_TRUE(HasLine(valued, std::string("Total value | ") + total)) << report << "\n" << Joined(valued);
    }

    // D2 at 14:00 on the To day is in the range of both statements.
    for (int report : {201, 211}) {
        auto c = Screen(report, true);
        Range(*c, D(2007, 5, 1), D(2007, 6, 10));
        EXPECT_TRUE(HasLine(Run(*c), "IT1 | Ceiling Fan | Main Godown | 100.00 | 60.00 | 110.00 | 50.00")) << report;
    }

    const auto byTax = RunBothFaces(232, mayJune);
    EXPECT_TRUE(HasLine(byTax, "Total of VAT4 | 2,750.00")) << Joined(byTax);
    EXPECT_TRUE(HasLine(byTax, "Total of No tax head | 2,400.00")) << Joined(byTax);
}

// A despatch line that drew on no receipt line still takes its goods out of
// the godown that sent them; a receipt line billed under two tax heads is
// shared between them by the quantity billed under each.
TEST_P(StockValuationTest, StatementsCountUndrawnDespatchesAndShareLinesAmongTaxHeads) {
    Insert(*Company(), "Stock", {{"StockID", "D8"}, {"DocNo", "D8"}, {"DocDate", SqlDate::Ymd(2007, 6, 1)},
                                 {"DocType", "31"}, {"Consignor", "GD0001"}, {"Consignee", "DB7"}});
    Insert(*Company(), "StockItem", {{"StockItemId", "D8-1"}, {"StockId", "D8"}, {"ItemCode", "IT2"}, {"Quantity", 15.0}});
    Receipt("R7", "01/06/2007", "CH-17", {{"L7", "IT2", 10}});
    PurchaseBill("P7", "02/06/2007", "L7", 6, {12.00, 12.00, 12.00});
    PurchaseBill("P8", "03/06/2007", "L7", 4, {15.00, 15.00, 15.00}, "CST2");
    auto mayJune = [](ReportCriteria& c) { StockValuationTest::Range(c, D(2007, 5, 1), kJune30); };

    const auto qty = RunBothFaces(201, mayJune);
    EXPECT_TRUE(HasLine(qty, "IT2 | Hex Bolt | Main Godown | 0.00 | 210.00 | 15.00 | 195.00")) << Joined(qty);
    // Valued: L3 200 x 12.00, L7 10 x 13.20 (6 at 12.00, 4 at 15.00), the
    // undrawn 15 at the item's price of 12.00.
    const auto valued = RunBothFaces(211, mayJune);
    EXPECT_TRUE(HasLine(valued, "IT2 | Hex Bolt | Main Godown | 0.00 | 210.00 | 15.00 | 195.00 | 2,352.00"))
        << Joined(valued);

    const auto byTax = RunBothFaces(232, mayJune);
    for (const char* line : {"IT2 | Hex Bolt | Main Godown | 0.00 | 6.00 | 0.00 | 6.00 | 72.00",
                             "Total of VAT4 | 2,822.00",
                             "IT2 | Hex Bolt | Main Godown | 0.00 | 4.00 | 0.00 | 4.00 | 60.00",
                             "Total of CST2 | 60.00",
                             "IT2 | Hex Bolt | Main Godown | 0.00 | 200.00 | 15.00 | 185.00 | 2,220.00",
                             "Total of No tax head | 2,220.00"})
        EXPECT_TRUE(HasLine(byTax, line)) << line << "\n" << Joined(byTax);
}

TEST_P(StockValuationTest, FormulaTextsOfBothFaces) {
    auto valuation = Screen(263, true);
    Upto(*valuation, kJune30);
    const std::string header = "header='" + g.gCompanyNameSpaced + "'";
    EXPECT_EQ(ControlFormulas(*valuation),
              (std::map<int, std::string>{{0, "title='Stock Valuation Statement'"}, {1, header}, {2, "printdate=''"},
                                          {3, "criteria='As on 30/06/2007'"}, {4, "UptoDate=Date(2007,06,30)"},
                                          {5, "AlternateColor= True"}, {6, "RateType = 1"}}));
    EXPECT_EQ(valuation->rptGeneral.SelectionFormula(), "{Stock.DocType} Like '1*' AND {Stock.DocDate} <= {@UptoDate}");
    EXPECT_EQ(valuation->rptGeneral.GroupSelectionFormula(), kValuationGroupSelection);
    valuation->chkColorScheme.checked = false;
    EXPECT_EQ(ControlFormulas(*valuation).at(5), "AlternateColor= False");

    // A chosen class: its whole entry in the criteria, its quote doubled.
    Exec(*Company(), "UPDATE \"ItemMasterClass\" SET \"Description\" = 'Owner''s Goods' WHERE \"TreeID\" = '01'");
    auto byClass = Screen(263, true);
    Upto(*byClass, kJune30);
    ChooseClass(*byClass, "01");
    const std::string entry = "Owner''s Goods" + std::string(50, ' ') + "~!~01";
    EXPECT_EQ(ControlFormulas(*byClass).at(3), "criteria='As on 30/06/2007 for Classification: " + entry + "'");
    EXPECT_EQ(byClass->rptGeneral.SelectionFormula(),
              "Trim({Stock.DocType}) Like '1*' AND {Stock.DocDate} <= {@UptoDate} AND {ItemMasterClass.TreeID} Like "
              "'01*'");

    // 211 writes the same slots otherwise; the viewer names two of them differently.
    auto statement = Screen(211, true);
    Range(*statement, D(2007, 5, 1), kJune30);
    EXPECT_EQ(ControlFormulas(*statement),
              (std::map<int, std::string>{{0, "title='Stock Statement (Qty & Value)'"}, {1, header}, {2, "printdate=''"},
                                          {3, "criteria='From  01/05/2007 To 30/06/2007'"},
                                          {4, "FromDate=Date(2007,05,01)"}, {5, "UpToDate= Date(2007,06,30)"},
                                          {6, "RateType=1"}}));
    EXPECT_EQ(statement->rptGeneral.SelectionFormula(), "{Stock.DocType} Like '1*' AND {Stock.DocDate} <= {@UptoDate}");
    EXPECT_EQ(statement->rptGeneral.Formulas().size(), 7u);
    auto qty = Screen(201, true);
    Range(*qty, D(2007, 5, 1), kJune30);
    EXPECT_EQ(ControlFormulas(*qty).at(3), "Criteria='From  01/05/2007 To  30/06/2007'");
    EXPECT_EQ(qty->rptGeneral.SelectionFormula(), "");

    const auto viewer211 = ViewerFormulas(211, kJune30);
    EXPECT_TRUE(viewer211.count("Header") && viewer211.count("UptoDate")) << "viewer names";
    EXPECT_EQ(viewer211.count("header") + viewer211.count("UpToDate"), 0u);
    const auto viewer263 = ViewerFormulas(263, kJune30);
    EXPECT_EQ(viewer263.at("RateType"), "1");
    EXPECT_EQ(viewer263.at("AlternateColor"), "True");
    EXPECT_EQ(viewer263.at("Header"), "'" + g.gCompanyNameSpaced + "'");

    // With no class listed, nothing is chosen: the empty path takes every class.
    Exec(*Company(), "DELETE FROM \"ItemMasterClass\"");
    auto noClasses = Screen(263, true);
    Upto(*noClasses, kJune30);
    EXPECT_EQ(noClasses->cmbTaxCode.list.selected, -1);
    EXPECT_EQ(ControlFormulas(*noClasses).at(3), "criteria='As on 30/06/2007 for Classification: '");
    EXPECT_TRUE(noClasses->rptGeneral.SelectionFormula().ends_with("{ItemMasterClass.TreeID} Like '*'"));
}

TEST_P(StockValuationTest, StepsShareRunsAndSetUps) {
    // 209 and 264 differ only in program code; 295 answers to 209's rights.
    std::vector<std::unique_ptr<ReportCriteria>> runs;
    for (int r : {209, 264, 295}) {
        runs.push_back(Screen(r, true));
        Upto(*runs.back(), kJune30);
        runs.back()->RunSelectedReport();
    }
    const ReportCriteria &r209 = *runs[0], &r264 = *runs[1], &r295 = *runs[2];
    EXPECT_EQ(r209.mProgramCode, "R0209");
    EXPECT_EQ(r264.mProgramCode, "R0264");
    EXPECT_EQ(r295.mProgramCode, "R0209");
    EXPECT_EQ(r209.rptGeneral.Formulas(), r264.rptGeneral.Formulas());
    EXPECT_EQ(r209.rptGeneral.SelectionFormula(), r264.rptGeneral.SelectionFormula());
    EXPECT_EQ(r209.rptGeneral.GroupSelectionFormula(), r264.rptGeneral.GroupSelectionFormula());
    EXPECT_EQ(r209.rptGeneral.ReportFileName(), r264.rptGeneral.ReportFileName());
    EXPECT_EQ(r209.rptGeneral.Formulas().at(6), "RateType = 2");
    EXPECT_EQ(r295.rptGeneral.Formulas().at(6), "RateType = 1");

    // The set-up: Upto, the class list (first entry chosen, class numbers as
    // item data) and the colour box ticked; the rate-use choice that the
    // bills receivable left showing is hidden.
    auto c = std::make_unique<ReportCriteria>(g, steps);
    c->mReportNo = 263;
    c->SetCriteriaVisible(false);
    c->lblUse.visible = c->cmbUse.visible = true;
    steps.Find(263)->setUp(*c);
    EXPECT_TRUE(c->fraUpto.visible && c->lblUptoDate.visible && c->cmbTaxCode.visible && c->chkColorScheme.checked);
    EXPECT_FALSE(c->lblUse.visible || c->cmbUse.visible);
    EXPECT_EQ(c->lblcmb.text, "Classification");
    ASSERT_EQ(c->cmbTaxCode.list.entries.size(), 5u);
    EXPECT_EQ(c->cmbTaxCode.list.selected, 0);
    EXPECT_EQ(c->cmbTaxCode.list.entries[2].text, "Fans" + std::string(50, ' ') + "~!~0101");
    EXPECT_EQ(c->cmbTaxCode.list.entries[2].itemData, 3);

    auto qty = Screen(201, true);
    EXPECT_FALSE(qty->chkColorScheme.visible);
    EXPECT_EQ(qty->lblwidth.text, "80 Columns");
    EXPECT_EQ(OutputTitle(qty->caption), "Stock Statement (Qty Only) ");
    EXPECT_EQ(Screen(289, true)->lblwidth.text, "132 Columns");
}

TEST_P(StockValuationTest, EveryReportRendersOnBothFaces) {
    for (int r : {201, 211, 288, 289, 232, 209, 263, 264, 265, 266, 295}) {
        const auto lines = RunBothFaces(r, [](ReportCriteria& c) { StockValuationTest::Upto(c, D(2008, 3, 31)); });
        EXPECT_TRUE(HasLine(lines, "IT1")) << r << "\n" << Joined(lines);
    }
}

DA_ON_BOTH_ENGINES(StockValuationTest);

}  // namespace
}  // namespace veltrano::test
