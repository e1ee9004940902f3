// The stock statements and the stock valuation over the shared stock company
// (StockReportsFixture.h), on both engines: the figures the shipped report
// files print on both faces, and the formula texts the steps hand over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/reports/ReportCriteria.h"
#include "app/reports/StockReports.h"
#include "common/Numbers.h"
#include "data/core/daWriter.h"
#include "data/stock/StockFigures.h"
#include "data/stock/StockValue.h"
#include "platform/db/Recordset.h"
#include "tests/app/reports/StockReportsFixture.h"
#include "tests/support/QueryPlan.h"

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

// A PDF prints its headings as paper does: the company, the title and the
// valuation's basis, then the column headings, then the rows; the columns'
// headings never stand above the company's name.
TEST_P(StockValuationTest, APdfPrintsTheCompanyAndTitleAboveTheColumnHeadings) {
    g.gCompanyNameSpaced = "Bolt Traders";
    const struct {
        int report;
        const char *column, *row;
    } reports[] = {{263, "Received", "R2 "}, {266, "Receipt / Lot", "Lot A"}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.report);
        RunBothFaces(r.report, [](ReportCriteria& c) { StockValuationTest::Upto(c, kJune30); });
        std::vector<size_t> at;
        for (const char* heading : {"Bolt Traders", "Stock Valuation Statement", "Valued at cost", r.column, r.row})
            at.push_back(pdfText_.find(heading));
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], std::string::npos) << i << "\n" << pdfText_;
        EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << pdfText_;
    }
}

// L3's bolts came in at the 12.00 the item stood at, and no bill values
// them: a purchase price raised afterwards moves no valuation of a day
// before, at cost or at either tax rate, nor the figure the books quote.
TEST_P(StockValuationTest, APriceChangedAfterTheReceiptMovesNoValuation) {
    Exec(*Company(), "UPDATE \"ItemMaster\" SET \"PurchasePrice\" = 15 WHERE \"ItemCode\" = 'IT2'");
    const struct {
        int report;
        Date upto;
        const char* total;
    } cases[] = {
        {263, kJune30, "5,150.00"}, {209, kJune30, "5,000.00"},         {265, kJune30, "5,260.00"},
        {295, kJune30, "5,150.00"}, {263, D(2008, 3, 31), "4,050.00"},
    };
    for (const auto& k : cases) {
        const auto got = RunBothFaces(k.report, [&k](ReportCriteria& c) { StockValuationTest::Upto(c, k.upto); });
        EXPECT_TRUE(HasLine(got, "R2 | 10/05/2007 | 200.00 | 0.00 | 200.00 | 12.00 | 2,400.00") ||
                    HasLine(got, "| 200.00 | 0.00 | 200.00 | 12.00 | 2,400.00"))
            << k.report << "\n" << Joined(got);
        EXPECT_TRUE(HasLine(got, std::string("Total value | ") + k.total)) << k.report << "\n" << Joined(got);
    }
    EXPECT_DOUBLE_EQ(StockOnHandValue(Db(), kJune30), 5150.0);
    for (const int r : {211, 232}) {
        const auto statement =
            RunBothFaces(r, [](ReportCriteria& c) { StockValuationTest::Range(c, D(2007, 4, 1), kJune30); });
        EXPECT_TRUE(HasLine(statement, "5,150.00")) << r << "\n" << Joined(statement);
        EXPECT_FALSE(HasLine(statement, "3,000.00")) << r << "\n" << Joined(statement);  // 200 bolts at 15.00
    }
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

// The server plans the statement by tax head for the rows it will read: it
// counts the documents of each kind from the kinds' index. A pattern on the
// kind is a guess of one document in two hundred, and on large books a plan
// made for that few rows sorted and hashed the rest on disk.
TEST_P(StockValuationTest, TheServerPlansTheStatementByTaxHeadForItsRows) {
    if (Db().Kind() != DbKind::Server) return;
    {
        TransactionGuard tx(*Company()->Connection());
        for (int i = 0; i < 40; ++i) {
            const std::string receipt = "RK" + std::to_string(i), despatch = "DK" + std::to_string(i);
            const std::string in = receipt + "-1", out = despatch + "-1";
            Header(receipt.c_str(), "01/06/2007", "11", "SP1", "GD0001");
            Line(in.c_str(), receipt.c_str(), "IT2", 10);
            Header(despatch.c_str(), "02/06/2007", "31", "GD0001", "DB7");
            Line(out.c_str(), despatch.c_str(), "IT2", 4);
            Insert(*Company(), "StockOut2In", {{"StockItemOutId", out}, {"StockItemInId", in}, {"Quantity", 4.0}});
        }
        tx.Commit();
    }
    Exec(*Company(), "ANALYZE");
    auto c = Screen(232, true);
    Range(*c, D(2007, 5, 1), kJune30);
    ASSERT_TRUE(HasLine(Run(*c), "IT2 | Hex Bolt | Main Godown | 0.00 | 600.00 | 160.00 | 440.00 | 5,280.00"));
    const PlannedRows rows = ServerPlannedRows(Db(), c->rptGeneral.LastStatement(), c->rptGeneral.LastParams());
    EXPECT_GE(rows.read, 80) << rows.top;
    EXPECT_GE(rows.planned * 4, rows.read) << rows.top;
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

// A buyer's return that names no bill comes back at what every despatch of
// its item to him up to the return's moment drew (a despatch later that day
// not among them), never a draw on an earlier return; with none, at the
// item's purchase price. The fixture's despatches: D1 15/05 70 of L1 to
// DB7, D2 10/06 14:00 30 of L1 and 10 of L2 to DB8, D3 05/07 20 of L2 to
// DB7; L1 costs 50.00 (47.50 before tax), L2 55.00 (52.00).
TEST_P(StockValuationTest, AReturnNamingNoBillComesBackAtWhatTheDespatchesToHimUpToItsDayDrew) {
    const auto returned = [&](const char* no, const char* date, const char* buyer, const char* item) {
        TransactionGuard tx(*Company()->Connection());
        Header(no, date, "12", buyer, "GD0001");
        Line(no, no, item, 2);
        const std::vector<std::string> lines{no};
        RecheckStockDraws(*Company()->Connection(), lines);
        tx.Commit();
    };
    // DB8 sends 2 back on 21/06, which a despatch to him on 25/06 draws on;
    // the return after it stands on D2 alone.
    returned("G0", "21/06/2007", "DB8", "IT1");
    Despatch("D4", "25/06/2007", "DB8", {{"D4-1", "IT1", {{"G0", 2}}}});
    const double both = (30 * 50.00 + 10 * 55.00) / 40, bothBefore = (30 * 47.50 + 10 * 52.00) / 40;
    const struct {
        const char *no, *date, *buyer, *item;
        double cost, beforeTax;
    } cases[] = {
        {"G1", "09/06/2007", "DB8", "IT1", 0.00, 0.00},  // nothing sent to him yet: IT1's price
        {"G2", "10/06/2007", "DB8", "IT1", 0.00, 0.00},  // the morning of D2
        {"G3", "2007-06-10 14:00:00", "DB8", "IT1", both, bothBefore},
        {"G4", "30/06/2007", "DB8", "IT1", both, bothBefore},  // D4's draw on G0 left out
        {"G5", "30/06/2007", "DB8", "IT2", 12.00, 12.00},      // no IT2 went to him
        {"G6", "30/06/2007", "DB7", "IT1", 50.00, 47.50},      // D1 alone
        {"G7", "06/07/2007", "DB7", "IT1", (70 * 50.00 + 20 * 55.00) / 90, (70 * 47.50 + 20 * 52.00) / 90},
        // Codes match without regard to case, as everywhere in the books.
        {"G8", "30/06/2007", "db7", "it1", 50.00, 47.50},
    };
    for (const auto& c : cases) returned(c.no, c.date, c.buyer, c.item);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        Recordset rs = Db().Query(
            "SELECT \"CostRate\", \"BeforeTaxRate\" FROM \"StockLineRate\" WHERE \"StockItemId\" = ?", {c.no});
        ASSERT_FALSE(rs.Eof());
        EXPECT_NEAR(rs.Field(0).DoubleOr(-1), c.cost, 1e-9);
        EXPECT_NEAR(rs.Field(1).DoubleOr(-1), c.beforeTax, 1e-9);
    }
    // Read whole, the view gives each line the figure it gives it alone.
    for (Recordset rs = Db().Query("SELECT \"StockItemId\", \"CostRate\" FROM \"StockLineRate\"");
         !rs.Eof(); rs.MoveNext())
        for (const auto& c : cases)
            if (rs.Field(0).TextOr("") == c.no) {
                EXPECT_NEAR(rs.Field(1).DoubleOr(-1), c.cost, 1e-9) << c.no;
            }
    // Read one line at a time, as a transfer's save reads the line its goods
    // left, each return stands at all four of the view's rates.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        const auto rates = LineRates(Db(), c.no);
        Recordset rs = Db().Query("SELECT \"CostRate\", \"BeforeTaxRate\", \"AfterTaxRate\", \"NetRate\""
                                  " FROM \"StockLineRate\" WHERE \"StockItemId\" = ?",
                                  {c.no});
        ASSERT_FALSE(rs.Eof());
        EXPECT_NEAR(rates[0].DoubleOr(-1), c.cost, 1e-9);
        EXPECT_NEAR(rates[1].DoubleOr(-1), c.beforeTax, 1e-9);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(rates[i].DoubleOr(-1), rs.Field(i).DoubleOr(-2), 1e-9) << i;
    }
    // On the file kind that read seeks the return by its key and the buyer's
    // despatches by his code; no table of the books is read whole (the lines
    // drawn on are not valued all at once for it).
    if (Db().Kind() == DbKind::File) {
        std::vector<std::string> plan;
        for (Recordset rs = Db().OpenRecordset(
                 "EXPLAIN QUERY PLAN SELECT \"Cost\" FROM \"StockReturnRate\""
                 " WHERE \"ReturnItemId\" = ? AND \"Buyer\" IS ? AND \"ItemCode\" IS ?",
                 {Value("G6"), Value("db7"), Value("it1")}, RecordsetType::ForwardOnly);
             !rs.Eof(); rs.MoveNext()) {
            const std::string line = rs.Field(3).AsText();
            plan.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
        }
        std::string text;
        for (const auto& line : plan) text += line + "\n";
        bool byKey = false, byBuyer = false;
        for (const auto& line : plan) {
            byKey = byKey || line == "SEARCH r USING INDEX sqlite_autoindex_StockItem_1 (StockItemId=?)";
            byBuyer = byBuyer || line.starts_with("SEARCH ds USING INDEX Stock_Buyer ");
            // The sum, its moves and the view itself are the read's own rows.
            if (line.starts_with("SCAN ")) {
                EXPECT_TRUE(line == "SCAN m" || line == "SCAN u" || line.starts_with("SCAN (subquery") ||
                            line == "SCAN StockReturnRate")
                    << text;
            }
        }
        EXPECT_TRUE(byKey) << text;
        EXPECT_TRUE(byBuyer) << text;
    }
}

// A return's bill names its invoice by number, which the books read as the
// buyer's invoice of that number in the return's year. One made after the
// return (the year's series drew the number again, or the clerk typed one
// not made yet) sold none of the goods that came back: the return stands on
// the despatches to him up to its day, as one naming no invoice does.
// DB8 had 30 of L1 (50.00) and 10 of L2 (55.00) from D2 on 10/06.
TEST_P(StockValuationTest, AReturnStandsOnNoInvoiceMadeAfterIt) {
    {
        TransactionGuard tx(*Company()->Connection());
        Header("SR2", "12/06/2007", "16", "DB8", "GD0001");
        Line("L10", "SR2", "IT1", 2);
        RecheckStockDraws(*Company()->Connection(), std::vector<std::string>{"L10"});
        tx.Commit();
    }
    Insert(*Company(), "PurchaseHeader", {{"PNumber", "RT2"}, {"Year", 708}, {"PInvID", "BRT2"},
                                          {"InvoiceType", "25"}, {"PartyCode", "DB8"}, {"InvoiceNo", "S6"}});
    Insert(*Company(), "PurchaseDetail",
           {{"PNumber", "RT2"}, {"Year", 708}, {"PInvItemID", "RT2-1"}, {"EntryNo", 1}, {"StockItemID", "L10"}});
    const double onD2 = (30 * 50.00 + 10 * 55.00) / 40;
    const auto cost = [&] {
        const double whole =
            Db().Scalar("SELECT \"CostRate\" FROM \"StockLineRate\" WHERE \"StockItemId\" = ?", {Value("L10")})
                .DoubleOr(-1);
        EXPECT_NEAR(LineRates(Db(), "L10")[0].DoubleOr(-1), whole, 1e-9) << "read alone";
        return whole;
    };
    EXPECT_NEAR(cost(), onD2, 1e-9);
    // S6 is made on 28/06, of 5 more from L2.
    Despatch("D6", "28/06/2007", "DB8", {{"D6-1", "IT1", {{"L2", 5}}}});
    SalesInvoice("S6", "28/06/2007", "DB8", "D6-1", 5, 150.00);
    EXPECT_NEAR(cost(), onD2, 1e-9);
}

// A transfer's save reads the rates of the one line it moves: unless that
// line is a return, the lookup must not work out the returns' figures,
// which read every despatch's draws. The server's plan says which of its
// steps ran (the file kind's says only what it would read).
TEST_P(StockValuationTest, OneLinesRatesReachTheDespatchesOnlyForAReturn) {
    if (Db().Kind() != DbKind::Server) return;
    {
        TransactionGuard tx(*Company()->Connection());
        Header("G9", "30/06/2007", "12", "DB8", "GD0001");
        Line("G9", "G9", "IT1", 2);
        RecheckStockDraws(*Company()->Connection(), std::vector<std::string>{"G9"});
        tx.Commit();
    }
    const auto drawsRead = [&](const char* line) {
        bool read = false;
        std::string plan;
        for (Recordset rs = Db().OpenRecordset(
                 "EXPLAIN (ANALYZE, COSTS OFF, TIMING OFF, SUMMARY OFF) SELECT \"CostRate\", \"BeforeTaxRate\","
                 " \"AfterTaxRate\", \"NetRate\" FROM \"StockLineRate\" WHERE \"StockItemId\" = ?",
                 {Value(line)}, RecordsetType::ForwardOnly);
             !rs.Eof(); rs.MoveNext()) {
            const std::string step = rs.Field(0).AsText();
            plan += step + "\n";
            read = read || (step.find("on \"StockOut2In\"") != std::string::npos &&
                            step.find("(never executed)") == std::string::npos);
        }
        return std::pair{read, plan};
    };
    for (const auto& [line, reads] : {std::pair{"L2", false}, std::pair{"L3", false}, std::pair{"G9", true}}) {
        const auto [read, plan] = drawsRead(line);
        EXPECT_EQ(read, reads) << line << "\n" << plan;
    }
    // What a line other than a return is read with plans no step of the
    // returns' figures at all: a plan that holds them but does not run them
    // here ran them first on a clerk's books the server kept no statistics
    // of, a read of every despatch's draws at each transfer.
    for (const char* line : {"L2", "L3"}) {
        std::string plan;
        for (const std::string& step : ServerPlanSteps(Db(), OwnLineRatesStatement(DbKind::Server), {Value(line)}))
            plan += step + "\n";
        EXPECT_EQ(plan.find("\"StockOut2In\""), std::string::npos) << line << "\n" << plan;
        // And it stands at the whole view's rates.
        Recordset whole = Db().Query("SELECT \"CostRate\", \"BeforeTaxRate\", \"AfterTaxRate\", \"NetRate\""
                                     " FROM \"StockLineRate\" WHERE \"StockItemId\" = ?",
                                     {Value(line)});
        ASSERT_FALSE(whole.Eof()) << line;
        const auto rates = LineRates(Db(), line);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(rates[i].DoubleOr(-1), whole.Field(i).DoubleOr(-2)) << line << " " << i;
    }
}

// A bill's value rows are deleted by the bill's id through an index of
// their bill lines' ids, on both engines: the server tested its pattern
// alone on every value row of the books at each bill saved again or deleted.
TEST_P(StockValuationTest, ABillsValueRowsAreFoundForDeletionByTheirLinesIds) {
    const auto [sql, params] = RowsUnderPrefixDeletion(Db(), "StockItemValue", "InvItemID", "440704001-");
    std::string plan;
    bool byLine = false;
    if (Db().Kind() == DbKind::File) {
        for (const std::string& step : FilePlanSteps(Db(), sql, params)) {
            plan += step + "\n";
            byLine = byLine || step.starts_with("SEARCH StockItemValue USING INDEX StockItemValue_ix1 (InvItemID>? AND InvItemID<?)");
        }
    } else {
        for (const std::string& step : ServerPlanSteps(Db(), sql, params, /*asLargeBooks=*/true)) {
            plan += step + "\n";
            byLine = byLine || step.find("\"StockItemValue_BillLine\"") != std::string::npos;
        }
    }
    EXPECT_TRUE(byLine) << plan;
}

// A transfer of goods a buyer returned reads that return's rates alone: the
// read must carry the return's buyer and item into the running sum of the
// despatches, so that it reads his despatches of the item and nothing of
// another buyer's. A second buyer's despatches fill the books here, more
// than the fixture's documents together; with reads by key the only reads
// the engine may take (as it takes them once the books are large), the
// rows the lookup fetches from the stock documents, their lines and their
// draws, counted by the server for the transaction, stay below them.
TEST_P(StockValuationTest, OneReturnsRatesReadOnlyItsBuyersDespatchesOfItsItem) {
    if (Db().Kind() != DbKind::Server) return;
    constexpr int kOthers = 150;
    Receipt("RB", "01/05/2007", "CH-B", {{"RB-1", "IT2", kOthers}});
    {
        TransactionGuard tx(*Company()->Connection());
        for (int i = 0; i < kOthers; ++i) {
            const std::string no = "B" + std::to_string(1000 + i), line = no + "-1";
            Header(no.c_str(), "20/05/2007", "31", "GD0001", "DB9");
            Line(line.c_str(), no.c_str(), "IT2", 1);
            auto draw = Writer<daStockOut2In>();
            draw.StockItemOutId = line;
            draw.StockItemInId = "RB-1";
            draw.Quantity = 1;
            draw.InsertRecords();
        }
        Header("G8", "30/06/2007", "12", "DB8", "GD0001");
        Line("G8", "G8", "IT1", 2);
        RecheckStockDraws(*Company()->Connection(), std::vector<std::string>{"RB-1", "G8"});
        tx.Commit();
    }
    Db().Execute("ANALYZE");

    // The server keeps a connection's counts of rows read until it hands
    // them on, between transactions: read inside one, before and after.
    TransactionGuard tx(*Company()->Connection());
    Db().Execute("SET LOCAL enable_seqscan = off");
    const auto fetchedSoFar = [&] {
        std::map<std::string, std::int64_t> rows;
        for (Recordset rs = Db().Query("SELECT relname, COALESCE(seq_tup_read, 0) + COALESCE(idx_tup_fetch, 0)"
                                       " FROM pg_stat_xact_user_tables WHERE relname IN (?, ?, ?)",
                                       {Value("Stock"), Value("StockItem"), Value("StockOut2In")});
             !rs.Eof(); rs.MoveNext())
            rows[rs.Field(0).AsText()] = rs.Field(1).AsInt();
        return rows;
    };
    const auto before = fetchedSoFar();
    // D2 alone went to DB8: 30 of L1 at 50.00 and 10 of L2 at 55.00.
    const auto rates = LineRates(Db(), "G8");
    EXPECT_NEAR(rates[0].DoubleOr(-1), (30 * 50.00 + 10 * 55.00) / 40, 1e-9);
    const auto after = fetchedSoFar();
    ASSERT_EQ(after.size(), 3u);
    for (const auto& [table, rows] : after) {
        const auto earlier = before.find(table);
        EXPECT_LT(rows - (earlier == before.end() ? 0 : earlier->second), kOthers) << table;
    }
}

// Stock at cost, one figure. A receipt line's cost leaves out the tax its
// bill books to a tax account (with the surcharge the posting adds to it);
// excise and a tax kept in the purchases stay in it; goods a buyer returns
// come back at the cost of the lines their sale drew on, not at his price.
// The valuation at cost, the statement at cost and the figure the final
// accounts quote for the closing stock journal are the same sum, worked out
// here from the bills as written.
TEST_P(StockValuationTest, StockAtCostIsOneFigureEverywhere) {
    Item("IT3", "Table Fan", 3, 0.0, 1);
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VAT5"}, {"SalesTax", "VAT 5%"}, {"Rate", 5.0},
                                          {"Surcharge", 10.0}, {"PostTxn", "Y"}, {"PostTxnAccCode", "TX5"}});
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VAT4P"}, {"SalesTax", "VAT 4%"}, {"Rate", 4.0},
                                          {"PostTxn", "Y"}, {"PostTxnAccCode", "TX4"}});
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VAT4K"}, {"SalesTax", "VAT 4% kept"}, {"Rate", 4.0},
                                          {"PostTxn", "N"}});
    // A bill of one line: `qty` at `beforeTax` a unit (discounts, charges
    // and excise in), its tax and surcharge amounts, and the rates the bill
    // screen spreads onto the line.
    struct Bill {
        const char *no, *type, *party, *invoiceNo, *line, *head;
        double qty, beforeTax, tax, surcharge;
    };
    auto bill = [&](const Bill& b) {
        TransactionGuard tx(*Company()->Connection());
        const double total = RoundPaiseHalfAway(b.qty * b.beforeTax + b.tax + b.surcharge);
        auto h = Writer<daPurchaseHeader>();
        h.PNumber = b.no;
        h.Year = 708;
        h.PInvID = std::string("B") + b.no;
        h.InvoiceType = b.type;
        h.PNumberDate = h.InvoiceDate = "10/06/2007";
        h.PartyCode = b.party;
        h.InvoiceNo = b.invoiceNo;
        h.SubTotal = b.qty * b.beforeTax;
        h.SalesTaxId = b.head;
        h.SalesTaxRate = b.tax;
        h.STSurcharge = b.surcharge;
        h.Total = total;
        h.InsertRecords();
        const std::string billLine = std::string(b.no) + "-1";
        auto d = Writer<daPurchaseDetail>();
        d.PNumber = b.no;
        d.Year = 708;
        d.PInvItemID = billLine;
        d.StockItemId = b.line;
        d.EntryNo = 1;
        d.Quantity = b.qty;
        d.Rate = b.beforeTax;
        d.PerUnitOfMeasure = 1;
        d.InsertRecords();
        auto four = [](double v) { return std::round(v * 10000) / 10000; };
        auto v = Writer<daStockItemValue>();
        v.StockItemId = b.line;
        v.InvItemID = billLine;
        v.Quantity = b.qty;
        v.BaseRate = v.AfterDiscRate = v.BeforeTaxRate = four(b.beforeTax);
        v.AfterTaxRate = four(b.beforeTax + b.tax / b.qty);
        v.NetRate = four(total / b.qty);
        v.SalesTax = v.AfterTaxRate - v.BeforeTaxRate;
        v.SalesTaxId = b.head;
        v.InsertRecords();
        tx.Commit();
    };
    // A receipt of one line of IT3 or IT1, of kind `type` from `from`.
    auto receipt = [&](const char* no, const char* date, const char* type, const char* from, const char* line,
                       const char* item, double qty) {
        TransactionGuard tx(*Company()->Connection());
        Header(no, date, type, from, "GD0001");
        Line(line, no, item, qty);
        const std::vector<std::string> lines{line};
        RecheckStockDraws(*Company()->Connection(), lines);
        tx.Commit();
    };

    // L5: 50 fans at 100.00 under VAT 5 % with a 10 % surcharge, both
    // posted to a tax account. L6: 20 at 52.00 with 12.36 % excise under a
    // VAT of 4 % that posts. L7: 10 at 90.00 under a VAT of 4 % kept in the
    // purchases.
    receipt("R5", "08/06/2007", "11", "SP1", "L5", "IT3", 50);
    receipt("R6", "08/06/2007", "11", "SP1", "L6", "IT3", 20);
    receipt("R7", "08/06/2007", "11", "SP1", "L7", "IT3", 10);
    const double excised = 52.00 * 1.1236;
    bill({"P5", "21", "SP1", "VP5", "L5", "VAT5", 50, 100.00, 250.00, 25.00});
    bill({"P6", "21", "SP1", "VP6", "L6", "VAT4P", 20, excised, RoundPaiseHalfAway(20 * excised * 0.04), 0});
    bill({"P7", "21", "SP1", "VP7", "L7", "VAT4K", 10, 90.00, 36.00, 0});
    const double cost5 = 100.00, cost6 = std::round(excised * 10000) / 10000, cost7 = 93.60;
    // 30 fans to Apex Traders, 20 from L5 and 10 from L6, invoiced at 150.00.
    Despatch("D5", "15/06/2007", "DB7", {{"D5-1", "IT3", {{"L5", 20}, {"L6", 10}}}});
    SalesInvoice("S5", "16/06/2007", "DB7", "D5-1", 30, 150.00);
    // Apex sends 5 back against S5, billed at his price with VAT; O'Neil
    // sends 2 ceiling fans back with no bill: they come back at the cost of
    // what was despatched to him (D2: 30 from L1 at 50.00, 10 from L2 at
    // 55.00).
    receipt("SR1", "20/06/2007", "16", "DB7", "L8", "IT3", 5);
    bill({"RT1", "25", "DB7", "S5", "L8", "VAT5", 5, 150.00, 37.50, 3.75});
    receipt("GR1", "21/06/2007", "12", "DB8", "L9", "IT1", 2);
    const double returned = (20 * cost5 + 10 * cost6) / 30, returnedUnbilled = (30 * 50.00 + 10 * 55.00) / 40;

    // By 30/06: the fixture's 5,150.00 (L2 50 x 55.00, L3 200 x 12.00), and
    // what is left of the new lines.
    const double atCost = RoundPaiseHalfAway(5150.00 + 30 * cost5 + 10 * cost6 + 10 * cost7 + 5 * returned +
                                             2 * returnedUnbilled);
    const std::string total = "Total value | " + FormatNumber(atCost, "#,##0.00");
    const auto valuation = RunBothFaces(263, [](ReportCriteria& c) { StockValuationTest::Upto(c, kJune30); });
    EXPECT_TRUE(HasLine(valuation, "Valued at cost")) << Joined(valuation);
    EXPECT_TRUE(HasLine(valuation, total)) << total << "\n" << Joined(valuation);
    EXPECT_TRUE(HasLine(valuation, "SR1 | 20/06/2007 | 5.00 | 0.00 | 5.00 | " + FormatNumber(returned, "#,##0.00")))
        << Joined(valuation);
    const auto statement =
        RunBothFaces(211, [](ReportCriteria& c) { StockValuationTest::Range(c, D(2007, 4, 1), kJune30); });
    EXPECT_TRUE(HasLine(statement, "Valued at cost")) << Joined(statement);
    EXPECT_TRUE(HasLine(statement, total)) << total << "\n" << Joined(statement);
    EXPECT_DOUBLE_EQ(StockOnHandValue(Db(), kJune30), atCost);
    const auto byTax =
        RunBothFaces(232, [](ReportCriteria& c) { StockValuationTest::Range(c, D(2007, 4, 1), kJune30); });
    EXPECT_TRUE(HasLine(byTax, "Valued at cost")) << Joined(byTax);
    EXPECT_TRUE(HasLine(byTax, total)) << total << "\n" << Joined(byTax);
    // The lots keep their line's cost: L2's lot A is 20 by 30/06.
    const auto lots = RunBothFaces(266, [](ReportCriteria& c) { StockValuationTest::Upto(c, kJune30); });
    EXPECT_TRUE(HasLine(lots, "Valued at cost")) << Joined(lots);

    // The other rate types are headed with their names.
    const auto beforeTax = RunBothFaces(264, [](ReportCriteria& c) { StockValuationTest::Upto(c, kJune30); });
    EXPECT_TRUE(HasLine(beforeTax, "Valued at the rate before tax")) << Joined(beforeTax);
    const auto afterTax =
        RunBothFaces(289, [](ReportCriteria& c) { StockValuationTest::Range(c, D(2007, 4, 1), kJune30); });
    EXPECT_TRUE(HasLine(afterTax, "Valued at the rate after tax")) << Joined(afterTax);

    // Read one line at a time, as a transfer's save reads it, each return
    // stands at its figure: the billed one at its bill's despatches, even
    // once its document has lost the buyer's code it is read by.
    const auto lineCost = [&](const char* line) { return LineRates(Db(), line)[0].DoubleOr(-1); };
    const double billed =
        Db().Scalar("SELECT \"CostRate\" FROM \"StockLineRate\" WHERE \"StockItemId\" = ?", {Value("L8")}).DoubleOr(-1);
    EXPECT_NEAR(billed, returned, 1e-4);  // the figure above, of rates kept to four places
    EXPECT_NEAR(lineCost("L8"), billed, 1e-9);
    EXPECT_NEAR(lineCost("L9"), returnedUnbilled, 1e-9);
    Db().Execute("UPDATE \"Stock\" SET \"Consignor\" = NULL WHERE \"StockID\" = ?", {Value("SR1")});
    EXPECT_NEAR(lineCost("L8"), billed, 1e-9);
}

// Goods sent to another godown of the company stay stock until an inward
// receives them: 5 fans of L2 (55.00 at cost) leave for the showroom on the
// year's last day and arrive on 02/04. On 31/03 they are counted on the line
// they left, named below the total with both godowns, and in the figure the
// books quote; once received they stand on the inward at the cost they left
// with, which its save fixed on the line's value row.
TEST_P(StockValuationTest, GoodsInTransitStayStockAtTheCostTheyLeftWith) {
    Party("GD0002", "Showroom", "GD");
    const Date yearEnd = D(2008, 3, 31), arrival = D(2008, 4, 2);
    Despatch("T1", "31/03/2008", "GD0002", {{"T1-1", "IT1", {{"L2", 5, "A"}}}}, false, "36");
    // 4,050.00 on 31/03 before the transfer (30 x 55.00 of L2, 2,400.00 of L3).
    const std::string transit =
        "Goods in transit on 31/03/2008, counted at the cost they left with: T1 of 31/03/2008 from Main Godown to "
        "Showroom, Ceiling Fan 5.00, 275.00.";
    auto valuation = [](Date upto) {
        return [upto](ReportCriteria& c) { StockValuationTest::Upto(c, upto); };
    };
    auto sent = RunBothFaces(263, valuation(yearEnd));
    EXPECT_TRUE(HasLine(sent, "R2 | 10/05/2007 | 60.00 | 30.00 | 30.00 | 55.00 | 1,650.00")) << Joined(sent);
    EXPECT_TRUE(HasLine(sent, "Total value | 4,050.00")) << Joined(sent);
    EXPECT_TRUE(HasLine(sent, transit)) << Joined(sent);
    EXPECT_DOUBLE_EQ(StockOnHandValue(Db(), yearEnd), 4050.00);
    const auto lots = RunBothFaces(266, valuation(yearEnd));
    EXPECT_TRUE(HasLine(lots, "Lot A | 30.00 | 10.00 | 20.00 | 55.00 | 1,100.00")) << Joined(lots);
    // The statements at cost close with them in the godown they left.
    const auto year = [](ReportCriteria& c) { StockValuationTest::Range(c, D(2007, 4, 1), D(2008, 3, 31)); };
    for (int statement : {211, 232}) {
        const auto closing = RunBothFaces(statement, year);
        EXPECT_TRUE(HasLine(closing, "IT1 | Ceiling Fan | Main Godown | 0.00 | 160.00 | 130.00 | 30.00 | 1,650.00"))
            << statement << "\n" << Joined(closing);
        EXPECT_TRUE(HasLine(closing, "Total value | 4,050.00")) << statement << "\n" << Joined(closing);
        EXPECT_TRUE(HasLine(closing, transit)) << statement << "\n" << Joined(closing);
    }

    {
        TransactionGuard tx(*Company()->Connection());
        Header("W1", "02/04/2008", "13", "GD0001", "GD0002");
        auto inward = Writer<daStockInward>();
        inward.StockID = "W1";
        inward.OutwardStockID = "T1";
        inward.InsertRecords();
        Line("W1-1", "W1", "IT1", 5);
        auto v = Writer<daStockItemValue>();
        v.StockItemId = v.InvItemID = "W1-1";
        v.Quantity = 5;
        v.NetRate = v.BeforeTaxRate = v.AfterTaxRate = 55.00;
        v.InsertRecords();
        tx.Commit();
    }
    // Received after the year's end, the goods were still in transit on 31/03.
    EXPECT_TRUE(HasLine(RunBothFaces(263, valuation(yearEnd)), transit));
    EXPECT_DOUBLE_EQ(StockOnHandValue(Db(), yearEnd), 4050.00);
    const auto received = RunBothFaces(263, valuation(arrival));
    EXPECT_TRUE(HasLine(received, "R2 | 10/05/2007 | 60.00 | 35.00 | 25.00 | 55.00 | 1,375.00")) << Joined(received);
    EXPECT_TRUE(HasLine(received, "W1 | 02/04/2008 | 5.00 | 0.00 | 5.00 | 55.00 | 275.00")) << Joined(received);
    EXPECT_TRUE(HasLine(received, "Total value | 4,050.00")) << Joined(received);
    EXPECT_FALSE(HasLine(received, "Goods in transit")) << Joined(received);
    EXPECT_DOUBLE_EQ(StockOnHandValue(Db(), arrival), 4050.00);
    EXPECT_TRUE(StockInTransit(Db(), arrival).empty());
}

// Goods a maker brings in by Discrepancy Memo (+ Qty) stand at the item's
// purchase price, the cost the memo's lines carry without a bill; those held
// at no cost are named below the value at cost, never silently nil.
TEST_P(StockValuationTest, GoodsHeldAtNoCostAreNamedBelowTheValueAtCost) {
    Party("WS1", "Own Workshop", "MF");
    Item("IT4", "Chair", 3, 0, 1);
    Item("IT5", "Table", 3, 1500.00, 1);
    {
        TransactionGuard tx(*Company()->Connection());
        Header("M1", "15/06/2007", "14", "WS1", "GD0001");
        Line("M1-1", "M1", "IT4", 10);
        Line("M1-2", "M1", "IT5", 4);
        const std::vector<std::string> lines{"M1-1", "M1-2"};
        RecheckStockDraws(*Company()->Connection(), lines);
        tx.Commit();
    }
    const std::string noCost = "Held at no cost: Chair 10.00 Nos (neither a receipt nor the item's purchase price gives them a cost).";
    const auto atCost = RunBothFaces(263, [](ReportCriteria& c) { StockValuationTest::Upto(c, kJune30); });
    EXPECT_TRUE(HasLine(atCost, "M1 | 15/06/2007 | 4.00 | 0.00 | 4.00 | 1,500.00 | 6,000.00")) << Joined(atCost);
    EXPECT_TRUE(HasLine(atCost, "M1 | 15/06/2007 | 10.00 | 0.00 | 10.00 | 0.00 | 0.00")) << Joined(atCost);
    EXPECT_TRUE(HasLine(atCost, "Total value | 11,150.00")) << Joined(atCost);
    EXPECT_TRUE(HasLine(atCost, noCost)) << Joined(atCost);
    EXPECT_DOUBLE_EQ(StockOnHandValue(Db(), kJune30), 11150.00);
    // A valuation of one class names what that class holds at no cost alone.
    for (const auto& [treeId, named] : {std::pair{"01", true}, std::pair{"02", false}}) {
        const auto ofClass = RunBothFaces(263, [treeId](ReportCriteria& c) {
            StockValuationTest::Upto(c, kJune30);
            StockValuationTest::ChooseClass(c, treeId);
        });
        EXPECT_EQ(HasLine(ofClass, noCost), named) << treeId << "\n" << Joined(ofClass);
    }
    // The statements at cost name them too; the rates before and after tax
    // are not the cost, and name nothing.
    for (int statement : {211, 232}) {
        const auto closing =
            RunBothFaces(statement, [](ReportCriteria& c) { StockValuationTest::Range(c, D(2007, 4, 1), kJune30); });
        EXPECT_TRUE(HasLine(closing, noCost)) << statement << "\n" << Joined(closing);
    }
    for (int other : {264, 288}) {
        const auto shown = RunBothFaces(other, [other](ReportCriteria& c) {
            if (other == 264) StockValuationTest::Upto(c, kJune30);
            else StockValuationTest::Range(c, D(2007, 4, 1), kJune30);
        });
        EXPECT_FALSE(HasLine(shown, "Held at no cost")) << other << "\n" << Joined(shown);
    }
}

// What is held at no cost, line by line: no rate at all (no bill, no price,
// or a price per nought units), a bill at a rate of nought, two godowns, a
// line over-drawn (not held), a remnant of a thousandth (held, though its row
// drops out of the print), goods in transit (still held, named after the
// transit), by Upto date and by class. The valuations whose rows are the
// receipt lines (263, 295) and the lots' (266) name it alike, as the books
// say it (NoCostNote).
TEST_P(StockValuationTest, WhatIsHeldAtNoCostIsNamedAlikeByEveryValuationAtCost) {
    Party("GD0002", "Showroom", "GD");
    Item("IT4", "Chair", 3, 0, 1);
    Item("IT5", "Stool", 5, 20.00, 1);
    Insert(*Company(), "ItemMaster", {{"ItemCode", "IT6"}, {"ItemDesc", ""}, {"ICNo", 3}, {"UOM", ""},
                                      {"PurchasePrice", 5.00}, {"PurchasePricePerUOM", 0}});
    Item("IT7", "Peg", 5, 0, 1);
    Receipt("N", "15/06/2007", "CH-20",
            {{"N1", "IT4", 10}, {"N3", "IT5", 8}, {"N4", "IT6", 3}, {"N5", "IT6", 2}, {"N6", "IT7", 1}});
    {
        TransactionGuard tx(*Company()->Connection());
        Header("NS", "15/06/2007", "11", "SP1", "GD0002");
        Line("N2", "NS", "IT4", 5);
        RecheckStockDraws(*Company()->Connection(), std::vector<std::string>{"N2"});
        tx.Commit();
    }
    PurchaseBill("PN", "16/06/2007", "N3", 8, {0, 0, 0});
    Despatch("DN", "20/06/2007", "DB7", {{"DN-1", "IT7", {{"N6", 0.999}}}});
    Despatch("TN", "20/06/2007", "GD0002", {{"TN-1", "IT4", {{"N1", 4}}}}, false, "36");
    {
        // Over-drawn by 2, as books written before the draw re-check hold it.
        TransactionGuard tx(*Company()->Connection());
        Header("DO", "20/06/2007", "31", "GD0001", "DB7");
        Line("DO-1", "DO", "IT6", 4);
        Insert(*Company(), "StockOut2In", {{"StockItemOutId", "DO-1"}, {"StockItemInId", "N5"}, {"Quantity", 4.0}});
        MoveStockFigures(*Company()->Connection(), std::vector<std::string>{"N5"});
        tx.Commit();
    }
    ASSERT_DOUBLE_EQ(Db().Scalar("SELECT \"QtyLeft\" FROM \"StockItem\" WHERE \"StockItemId\" = 'N5'").DoubleOr(0), -2);

    const std::string why = " (neither a receipt nor the item's purchase price gives them a cost).";
    struct Case {
        Date upto;
        const char* treeId;  // nullptr: "[All]"
        std::string held;    // empty: nothing is named
        bool inTransit;
    };
    const Case cases[] = {
        {D(2007, 6, 10), nullptr, "", false},
        {D(2007, 6, 18), nullptr, "Chair 15.00 Nos, Stool 8.00 Nos, IT6 5.00, Peg 1.00 Nos", false},
        {kJune30, nullptr, "Chair 15.00 Nos, Stool 8.00 Nos, IT6 3.00, Peg 0.00 Nos", true},
        {kJune30, "01", "Chair 15.00 Nos, IT6 3.00", true},
        {kJune30, "02", "Stool 8.00 Nos, Peg 0.00 Nos", false},
    };
    for (const Case& k : cases) {
        const std::optional<std::string> classPath = k.treeId ? std::optional<std::string>(k.treeId) : std::nullopt;
        const std::string said = NoCostNote(Db(), k.upto, classPath);
        EXPECT_EQ(said, k.held.empty() ? "" : "Held at no cost: " + k.held + why) << k.upto;
        for (int report : {263, 295, 266}) {
            SCOPED_TRACE(std::to_string(report) + " " + FormatDate(k.upto, "dd/MM/yyyy") + " " +
                         (k.treeId ? k.treeId : "[All]"));
            const auto lines = RunBothFaces(report, [&k](ReportCriteria& c) {
                StockValuationTest::Upto(c, k.upto);
                if (k.treeId) StockValuationTest::ChooseClass(c, k.treeId);
            });
            EXPECT_EQ(HasLine(lines, "Held at no cost"), !said.empty()) << Joined(lines);
            if (!said.empty()) {
                EXPECT_TRUE(HasLine(lines, said)) << Joined(lines);
            }
            EXPECT_EQ(HasLine(lines, "Goods in transit on 30/06/2007"), k.inTransit) << Joined(lines);
        }
    }
    // The remnant's row is gone from the print, though it is named.
    auto c = Screen(263, true);
    Upto(*c, kJune30);
    EXPECT_FALSE(HasLine(Run(*c), "N | 15/06/2007 | 1.00 |"));
}

DA_ON_BOTH_ENGINES(StockValuationTest);

}  // namespace
}  // namespace veltrano::test
