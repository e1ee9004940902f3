// The trading reports on the shipped report files, over the trading company
// of TradingReportsFixture.h: six sales invoices (one a purchase return, one
// cancelled, one late on the last day of June, one on the first of July),
// three purchase bills dated apart from their vouchers, two receipts, three
// despatches partly invoiced and a purchase order partly received. Books run
// to PDF on both engines and both faces; the formula texts the steps hand
// over are checked as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>

#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_Fillers.h"
#include "app/orders/SalesOrderRules.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ChartRules.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/frmChart.h"
#include "app/reports/TradingReports.h"
#include "app/sales/QuotationRules.h"
#include "common/Numbers.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/QtReportOutput.h"
#include "tests/app/reports/TradingReportsFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/QueryPlan.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

class TradingReportsTest : public TradingCompanyTest {
protected:
    void SetUp() override {
        TradingCompanyTest::SetUp();
        RegisterTradingReports(steps);
    }
};

const auto kQuarter = [](ReportCriteria& c) { TradingCompanyTest::Range(c, D(2007, 4, 1), D(2007, 6, 30)); };
const auto kYear = [](ReportCriteria&) {};

// Listed documents: the names in `all` that the lines print as " | name | ".
std::vector<std::string> Listed(const std::vector<std::string>& lines, std::initializer_list<const char*> all) {
    std::vector<std::string> out;
    for (const char* no : all)
        if (HasLine(lines, std::string(" | ") + no + " | ")) out.push_back(no);
    return out;
}
using Names = std::vector<std::string>;

TEST_P(TradingReportsTest, SalesBooksOfTheQuarter) {
    const auto book = RunBothFaces(101, kQuarter);
    // S5 is a purchase return, the purchases' own, and S6 falls in July; the
    // sales return P3 takes its 590.00 back (19,700.00 - 590.00).
    EXPECT_TRUE(HasLine(book, "Total | 19110.00")) << Joined(book);
    EXPECT_NE(pdfText_.find("19110.00"), std::string::npos) << pdfText_;
    EXPECT_EQ(Listed(book, {"S1", "S2", "S3", "S4", "S5", "S6", "P3"}), (Names{"S1", "S2", "S3", "S4", "P3"}))
        << Joined(book);

    const auto narrowed = RunBothFaces(101, [](ReportCriteria& c) {
        kQuarter(c);
        ChooseAccount(c, "SA1");
        Code(c, "DB7", "Apex Traders");
    });
    EXPECT_TRUE(HasLine(narrowed, "Total | 11800.00")) << Joined(narrowed);
    EXPECT_TRUE(HasLine(narrowed, "From  01/04/2007 To  30/06/2007; Sales A/c: Local Sales; Party: Apex Traders"))
        << Joined(narrowed);

    const auto summary = RunBothFaces(255, kQuarter);
    EXPECT_TRUE(HasLine(summary, "SA1 | Local Sales | 17700.00")) << Joined(summary);
    EXPECT_TRUE(HasLine(summary, "SA2 | Service Sales | 2000.00")) << Joined(summary);
    EXPECT_TRUE(Listed(summary, {"S1", "S2", "S3", "S4"}).empty()) << Joined(summary);

    const auto cancelled = RunBothFaces(256, kQuarter);
    EXPECT_EQ(Listed(cancelled, {"S1", "S2", "S3", "S4", "S5", "S6"}), (Names{"S4"})) << Joined(cancelled);

    // Every invoice of the quarter and, negative, the sales return P3; the
    // purchase return S5 is the purchases' own (20,880.00 - 1,180.00 -
    // 590.00). It shows the round off, and says what the tax accounts took
    // (here nothing), but not for one party's invoices alone.
    const auto taxes = RunBothFaces(111, kQuarter);
    EXPECT_TRUE(HasLine(taxes, "Total | 0.00 | 0.00 | 19110.00")) << Joined(taxes);
    EXPECT_TRUE(HasLine(taxes, "Ledger movement of the tax accounts in the period (no head posts its tax): 0.00"))
        << Joined(taxes);
    EXPECT_EQ(Listed(taxes, {"S5", "S6", "P3"}), (Names{"P3"})) << Joined(taxes);
    const auto partyTaxes = RunBothFaces(111, [](ReportCriteria& c) {
        kQuarter(c);
        Code(c, "DB7", "Apex Traders");
    });
    EXPECT_EQ(Joined(partyTaxes).find("Ledger movement"), std::string::npos) << Joined(partyTaxes);

    // The column-wise book reads the tax-summary view: the same documents
    // as 111.
    const auto columns = RunBothFaces(139, kQuarter);
    EXPECT_TRUE(HasLine(columns, "Total | 0.00 | 0.00 | 0.00 | 0.00 | 19110.00")) << Joined(columns);
    EXPECT_TRUE(HasLine(columns, "Ledger movement of the tax accounts in the period (no head posts its tax): 0.00"))
        << Joined(columns);
    EXPECT_EQ(Listed(columns, {"S5", "S6", "P3"}), (Names{"P3"})) << Joined(columns);
}

// The cells of a printed band.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> out;
    for (std::size_t at = 0;;) {
        const std::size_t next = line.find(" | ", at);
        out.push_back(line.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) return out;
        at = next + 3;
    }
}
bool HasCell(const std::vector<std::string>& lines, const std::string& cell) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        const auto cells = Cells(l);
        return std::find(cells.begin(), cells.end(), cell) != cells.end();
    });
}

// Every book and statement with a tax column prints the tax amount of each
// document and sums it. The invoice and bill screens store the tax head's
// rate in SalesTax and the amount in SalesTaxRate; two invoices and two
// bills at VAT 5 % on 10 June are stored so.
TEST_P(TradingReportsTest, EveryTaxColumnPrintsAndSumsTheTaxAmount) {
    RegisterAccountsReports(steps);
    constexpr double kRate = 5;
    Insert(*Company(), "SalesTaxMaster",
           {{"TaxID", "V5"}, {"SalesTax", "VAT 5%"}, {"Rate", kRate}, {"CST", 0}, {"SetOffFactor", 0.5}});
    struct Document {
        const char* no;
        double taxable;
        double Tax() const { return taxable * kRate / 100; }
        double Total() const { return taxable + Tax(); }
    };
    const std::vector<Document> invoices{{"T1", 10000}, {"T2", 2500}};
    const std::vector<Document> bills{{"B1", 8000}, {"B2", 3000}};
    for (const Document& d : invoices)
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", d.no}, {"Year", 708}, {"SInvID", std::string("I") + d.no}, {"InvoiceType", "44"},
                {"InvoiceDate", SqlDate::Ymd(2007, 6, 10)}, {"SalesAccount", "SA1"}, {"PartyCode", "DB7"},
                {"SubTotal", d.taxable}, {"SalesTaxId", "V5"}, {"SalesTaxDesc", "VAT 5%"}, {"SalesTax", kRate},
                {"SalesTaxRate", d.Tax()}, {"Total", d.Total()}});
    for (const Document& d : bills)
        Insert(*Company(), "PurchaseHeader",
               {{"PNumber", d.no}, {"Year", 708}, {"PInvID", std::string("P") + d.no}, {"InvoiceType", "21"},
                {"PNumberDate", SqlDate::Ymd(2007, 6, 10)}, {"InvoiceDate", SqlDate::Ymd(2007, 6, 10)},
                {"PartyCode", "SP1"}, {"PurchaseAccount", "PA1"}, {"InvoiceNo", std::string("V") + d.no},
                {"SubTotal", d.taxable}, {"SalesTaxId", "V5"}, {"SalesTaxDesc", "VAT 5%"}, {"SalesTax", kRate},
                {"SalesTaxRate", d.Tax()}, {"Total", d.Total()}});
    const auto amount = [](double v) { return FormatNumber(v, "#0.00"); };
    const auto june10 = [](ReportCriteria& c) { Range(c, D(2007, 6, 10), D(2007, 6, 10)); };

    struct Report {
        int no;
        bool purchases;
        bool sumsTax;
    };
    const Report reports[] = {{101, false, false}, {111, false, true}, {139, false, true}, {226, false, true},
                              {233, false, true},  {237, false, true}, {285, false, true}, {102, true, false},
                              {112, true, true},   {140, true, true},  {227, true, true},  {286, true, true}};
    const auto check = [&](const Report& r) {
        SCOPED_TRACE(r.no);
        const std::vector<std::string> lines = RunBothFaces(r.no, june10);
        double sum = 0;
        for (const Document& d : r.purchases ? bills : invoices) {
            sum += d.Tax();
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                const auto cells = Cells(l);
                return std::find(cells.begin(), cells.end(), amount(d.Total())) != cells.end();
            });
            ASSERT_NE(line, lines.end()) << d.no << " is not listed:\n" << Joined(lines);
            EXPECT_TRUE(HasCell({*line}, amount(d.Tax()))) << d.no << "'s tax is not " << amount(d.Tax()) << ":\n"
                                                           << Joined(lines);
            EXPECT_FALSE(HasCell({*line}, amount(kRate))) << d.no << " prints the rate as its tax";
        }
        if (!r.sumsTax) return;
        EXPECT_TRUE(HasCell(lines, amount(sum))) << "the tax does not sum to " << amount(sum) << ":\n"
                                                 << Joined(lines);
        EXPECT_NE(pdfText_.find(amount(sum)), std::string::npos) << pdfText_;
        // V5 posts no tax of its own: the tax registers say the tax went
        // into the sales (a debit: the purchase) account.
        const std::string into = r.purchases ? "purchase account" : "sales or note's own accounts";
        const std::string side = FormatNumber(sum, "#,##0.00") + (r.purchases ? " Dr" : " Cr");
        EXPECT_TRUE(HasLine(lines, "Listed above but booked into the " + into +
                                       " (heads that post no tax of their own): " + side))
            << Joined(lines);
    };
    for (const Report& r : reports) check(r);
    // One party's (for the tax summary, one account's) documents say nothing
    // of the tax accounts, which hold the others' too.
    for (const auto& [no, code] : {std::pair{112, "SP1"}, std::pair{140, "SP1"}, std::pair{227, "PA1"},
                                   std::pair{286, "SP1"}, std::pair{285, "DB7"}}) {
        const auto one = RunBothFaces(no, [&](ReportCriteria& c) {
            june10(c);
            Code(c, code, code);
        });
        EXPECT_EQ(Joined(one).find("Ledger movement"), std::string::npos) << no << ":\n" << Joined(one);
    }
    // The set-off is half the tax: 250.00 and 62.50.
    const auto setoff = RunBothFaces(233, june10);
    for (const Document& d : invoices) EXPECT_TRUE(HasCell(setoff, amount(d.Tax() / 2))) << Joined(setoff);
    // The service tax liability lists the heads of group 2.
    Db().Execute("UPDATE \"SalesTaxMaster\" SET \"CST\" = 2 WHERE \"TaxID\" = 'V5'");
    check({234, false, true});
}

TEST_P(TradingReportsTest, PurchaseBooksByInvoiceOrVoucherDate) {
    const auto book = RunBothFaces(102, kQuarter);
    // P3 is the value bill of a sales return, the sales' own; the purchase
    // return S5 takes its 1,180.00 back (7,200.00 - 1,180.00).
    EXPECT_TRUE(HasLine(book, "Total | 6020.00")) << Joined(book);
    EXPECT_NE(pdfText_.find("6020.00"), std::string::npos);
    EXPECT_EQ(Listed(book, {"P1", "P2", "P3", "S5"}), (Names{"P1", "P2", "S5"})) << Joined(book);

    const auto byDate = [this](int dateType, Date from, Date to) {
        return Listed(RunBothFaces(102,
                                   [&](ReportCriteria& c) {
                                       Range(c, from, to);
                                       c.Choose(c.cmbDateCriteria, dateType);
                                   }),
                      {"P1", "P2", "P3"});
    };
    // P1 was invoiced on 22/04 and entered on 25/04.
    EXPECT_EQ(byDate(0, D(2007, 4, 1), D(2007, 4, 24)), (Names{"P1"}));
    EXPECT_EQ(byDate(1, D(2007, 4, 1), D(2007, 4, 24)), (Names{}));
    // P2's voucher of 11:00 on the To day is on it.
    EXPECT_EQ(byDate(1, D(2007, 5, 1), D(2007, 5, 15)), (Names{"P2"}));

    // The column-wise book leaves the sales-return bill P3 to the sales and
    // lists the purchase return S5 of 18:00 on the last day, negative
    // (7,200.00 - 1,180.00), dating as the others do.
    const auto columns = RunBothFaces(140, kQuarter);
    EXPECT_TRUE(HasLine(columns, "Total | 0.00 | 0.00 | 0.00 | 6020.00")) << Joined(columns);
    EXPECT_EQ(Listed(columns, {"P1", "P2", "P3", "S5"}), (Names{"P1", "P2", "S5"})) << Joined(columns);
    const auto byVoucher = RunBothFaces(140, [](ReportCriteria& c) {
        Range(c, D(2007, 5, 1), D(2007, 5, 15));
        c.Choose(c.cmbDateCriteria, 1);
    });
    EXPECT_EQ(Listed(byVoucher, {"P1", "P2", "P3"}), (Names{"P2"})) << Joined(byVoucher);
}

TEST_P(TradingReportsTest, BrokerageLeavesOutInvoicesWithoutABroker) {
    const auto lines = RunBothFaces(208, kYear);
    EXPECT_TRUE(HasLine(lines, "Total | 15340.00")) << Joined(lines);
    EXPECT_EQ(Listed(lines, {"S1", "S2", "S3", "S4", "S5", "S6"}), (Names{"S1", "S6"})) << Joined(lines);
    // The criteria field is "criteria" on the control face and "Criteria" on the viewer's.
    auto c = Screen(208, true);
    c->RunSelectedReport();
    EXPECT_EQ(c->rptGeneral.Formulas().at(3), "criteria='From  01/04/2007 To  31/03/2008'");
    EXPECT_EQ(c->rptGeneral.SelectionFormula(),
              "Not IsNull({InvoiceHeader.BrokerCode}) AND {InvoiceHeader.InvoiceDate} >= Date(2007,04,01) and "
              "{InvoiceHeader.InvoiceDate} <= Date(2008,03,31)");
}

TEST_P(TradingReportsTest, ItemRegistersStatusAndSummaries) {
    const auto inward = RunBothFaces(283, [](ReportCriteria& c) {
        c.Choose(c.cmbDateCriteria, 2);
        Code(c, "IT2", "Item IT2");
    });
    EXPECT_EQ(Listed(inward, {"R1", "R2"}), (Names{"R2"})) << Joined(inward);

    const auto outward = RunBothFaces(284, [](ReportCriteria& c) { Code(c, "DB8", "O'Neil & Co"); });
    EXPECT_EQ(Listed(outward, {"D1", "D2", "D3"}), (Names{"D1", "D2"})) << Joined(outward);

    const auto sales = RunBothFaces(281, [](ReportCriteria& c) {
        c.Choose(c.cmbDateCriteria, 1);
        Code(c, "IT1", "Item IT1");
    });
    EXPECT_EQ(Listed(sales, {"S1", "S2", "S3", "S4", "S5", "S6"}), (Names{"S2", "S6"})) << Joined(sales);

    // Only IT1 is still open on PO1: 100 ordered, 60 received.
    const auto open = RunBothFaces(212, [](ReportCriteria& c) { c.txtTitle.text = "IT*"; });
    EXPECT_TRUE(HasLine(open, "IT1 | 40.00")) << Joined(open);
    EXPECT_FALSE(HasLine(open, "IT2")) << Joined(open);
    // As on 30/04, before R2 came in, PO1 is open in full; as on 04/04, the
    // day before it was placed, no order is open at all.
    const auto april = RunBothFaces(212, [](ReportCriteria& c) {
        c.SetToday(D(2007, 4, 30));
        c.txtTitle.text = "IT*";
    });
    EXPECT_TRUE(HasLine(april, "As on 30/04/2007")) << Joined(april);
    EXPECT_TRUE(HasLine(april, "IT1 | 100.00")) << Joined(april);
    EXPECT_TRUE(HasLine(april, "IT2 | 200.00")) << Joined(april);
    const auto beforeOrder = RunBothFaces(212, [](ReportCriteria& c) {
        c.SetToday(D(2007, 4, 4));
        c.txtTitle.text = "IT*";
    });
    EXPECT_FALSE(HasLine(beforeOrder, "IT1 |")) << Joined(beforeOrder);
    EXPECT_FALSE(HasLine(beforeOrder, "IT2 |")) << Joined(beforeOrder);
    for (const int r : {213, 214, 218, 219, 220}) RunBothFaces(r, [](ReportCriteria& c) { c.SetToday(D(2007, 4, 30)); });

    const auto partyItems = RunBothFaces(1002, kYear);
    EXPECT_TRUE(HasLine(partyItems, "DB8 | IT1 | Item IT1 | 95.00")) << Joined(partyItems);
    // The range reaches the selection through FromDate and ToDate; the To day
    // still counts whole: S2 saved at 18:00 on it is in.
    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"InvoiceDate\" = ? WHERE \"InvoiceNo\" = 'S2'",
         {SqlDate::YmdHms(2007, 5, 15, 18, 0, 0)});
    const auto toDay = RunBothFaces(1002, [](ReportCriteria& c) { Range(c, D(2007, 4, 1), D(2007, 5, 15)); });
    EXPECT_TRUE(HasLine(toDay, "DB8 | IT1 | Item IT1 | 70.00")) << Joined(toDay);
}

// The order status prints every line whose balance rounds to something at
// three decimals, a line received beyond its order among them, and no line
// whose balance rounds to nothing, though the data source leaves the lines
// done in full on the server.
TEST_P(TradingReportsTest, OrderStatusPrintsEveryLineWithABalanceAtThreeDecimals) {
    Insert(*Company(), "PO", {{"POId", "PO9"}, {"PONo", "PO9"}, {"PODate", SqlDate::Ymd(2007, 4, 6)},
                              {"PartyCode", "SP1"}});
    const struct {
        const char* line;
        double ordered, received;
        const char* printed;  // the line's ordered, received and balance, or nullptr
    } lines[] = {
        {"PO9-1", 10.0, 10.0, nullptr},
        {"PO9-2", 11.0, 11.0004, nullptr},           // -0.0004 rounds to nothing
        {"PO9-3", 12.0, 11.9994, "12.00 | 12.00 | 0.00"},  // 0.0006 rounds to 0.001
        {"PO9-4", 13.0, 15.0, "13.00 | 15.00 | -2.00"},  // received beyond the order
        {"PO9-5", 14.0, 0.0, "14.00 | 0.00 | 14.00"},
    };
    for (const auto& l : lines) {
        Insert(*Company(), "POItem", {{"POItemId", l.line}, {"POId", "PO9"}, {"ItemCode", "IT1"}, {"Quantity", l.ordered}});
        if (l.received != 0)
            Insert(*Company(), "StockItemPOItem", {{"StockItemId", "R2-1"}, {"POItemId", l.line}, {"Quantity", l.received}});
    }
    const auto printed = RunBothFaces(213, [](ReportCriteria& c) { Code(c, "PO9", "06/04/2007"); });
    int count = 0;
    for (const std::string& text : printed) count += text.starts_with("PO9 |");
    int expected = 0;
    for (const auto& l : lines) {
        if (!l.printed) continue;
        ++expected;
        EXPECT_TRUE(HasLine(printed, l.printed)) << l.line << "\n" << Joined(printed);
    }
    EXPECT_EQ(count, expected) << Joined(printed);
}

// Each side's summaries and register with item detail list its own
// documents, its returns negative, and never the other side's: the sales
// return P3 (5 of IT1 at 100.00) takes 500.00 off the sales of S2 and S6
// (5,900.30 + 3,540.00), the purchase return S5 (10 of IT1 at 100.00)
// 1,000.00 off the purchase P1 (50 of IT2 at 100.00). A line is worth its
// rate per unit of measure less its discount: P1's rate is per 2 units less
// 20 % (50 x 250.00 / 2 x 0.8).
TEST_P(TradingReportsTest, EachSidesSummariesListItsOwnReturnsNegative) {
    Insert(*Company(), "InvoiceDetail", {{"InvoiceNo", "S5"}, {"Year", 708}, {"StockItemId", "R1-1"}, {"SInvItemID", "S5-1"},
                                         {"EntryNo", 1}, {"Quantity", 10.0}, {"Rate", 100.0}});
    for (const auto& [no, line, qty, rate, per, disc] :
         {std::tuple{"P3", "R2-1", 5.0, 100.0, 1.0, 0.0}, std::tuple{"P1", "R2-2", 50.0, 250.0, 2.0, 20.0}})
        Insert(*Company(), "PurchaseDetail",
               {{"PNumber", no}, {"Year", 708}, {"PInvItemID", std::string(no) + "-1"}, {"StockItemID", line},
                {"EntryNo", 1}, {"Quantity", qty}, {"Rate", rate}, {"PerUnitOfMeasure", per}, {"DiscPercent", disc}});
    const struct {
        int no;
        std::vector<const char*> totals;
    } reports[] = {
        {1001, {"Total | 8940.30"}},
        {1002, {"Total | 9440.30", "Total | -500.00"}},
        {1003, {"Total | 8940.30"}},
        {1006, {"Total | 8940.30"}},
        {1004, {"Total | 4000.00"}},
        {1005, {"Total | 5000.00", "Total | -1000.00"}},
        {1007, {"Total | 4000.00"}},
        {281, {"Total of the item lines | 8940.30"}},
        {282, {"Total of the item lines | 4000.00"}},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.no);
        const auto lines = RunBothFaces(r.no, kYear);
        for (const char* total : r.totals) EXPECT_TRUE(HasLine(lines, total)) << total << "\n" << Joined(lines);
    }
    const auto sales = RunBothFaces(281, kYear);
    EXPECT_EQ(Listed(sales, {"S5", "P3"}), (Names{"P3"})) << Joined(sales);
    EXPECT_TRUE(HasLine(sales, "-590.00")) << Joined(sales);
    const auto purchases = RunBothFaces(282, kYear);
    EXPECT_EQ(Listed(purchases, {"S5", "P3"}), (Names{"S5"})) << Joined(purchases);
    EXPECT_TRUE(HasLine(purchases, "-1180.00")) << Joined(purchases);
}

// The summaries read their lines through one list of both sides' documents,
// which the server knows no figures of: joined to the parties' accounts on
// its party column, it guessed one line in two hundred had an account, and
// on large books a plan made for that few looked each line's stock line up
// one at a time. Each side's documents here all name an account, as a
// clerk's do; the server plans for the lines it reads.
TEST_P(TradingReportsTest, TheServerPlansTheSummariesForTheLinesTheyRead) {
    if (Db().Kind() != DbKind::Server) return;
    constexpr int kLines = 120;
    {
        TransactionGuard tx(*Company()->Connection());
        for (int i = 0; i < kLines; ++i) {
            const std::string n = std::to_string(i), sale = "X" + n, despatch = "DX" + n, bill = "Y" + n,
                              receipt = "RY" + n;
            const char* party = i % 2 ? "DB7" : "DB8";
            const SqlDate day = SqlDate::Ymd(2007, 4 + i % 6, 1 + i % 28);
            Invoice(sale.c_str(), day, "44", "SA1", party, " ", 100);
            Stock(despatch.c_str(), "31", day, "GD0001", party, {{"IT1", 1}});
            InvoiceLine(sale.c_str(), (despatch + "-1").c_str(), 1, 100);
            Bill(bill.c_str(), day, day, "21", 100);
            Stock(receipt.c_str(), "11", day, "SP1", "GD0001", {{"IT2", 1}});
            Insert(*Company(), "PurchaseDetail",
                   {{"PNumber", bill}, {"Year", 708}, {"PInvItemID", bill + "-1"}, {"StockItemID", receipt + "-1"},
                    {"EntryNo", 1}, {"Quantity", 1.0}, {"Rate", 100.0}});
        }
        tx.Commit();
    }
    Exec(*Company(), "ANALYZE");
    for (const int no : {1002, 1003, 1006, 1004, 1005, 1007}) {
        SCOPED_TRACE(no);
        auto c = Screen(no, true);
        ASSERT_FALSE(Run(*c).empty());
        const PlannedRows rows = ServerPlannedRows(Db(), c->rptGeneral.LastStatement(), c->rptGeneral.LastParams());
        EXPECT_GE(rows.read, kLines) << rows.top;
        EXPECT_GE(rows.planned * 4, rows.read) << rows.top;
    }
}

// The texts the steps hand to the files, on the control face (the viewer
// face gets the same, as the runs above show).
TEST_P(TradingReportsTest, FormulaTextsHandedToTheFiles) {
    auto book = Screen(101, true);
    kQuarter(*book);
    ChooseAccount(*book, "SA1");
    Code(*book, "DB7", "Apex Traders");
    book->RunSelectedReport();
    EXPECT_EQ(book->rptGeneral.SelectionFormula(),
              "{InvoiceHeader.SalesAccount} = 'SA1' AND {InvoiceHeader.PartyCode} = 'DB7' AND "
              "{invoiceheader.invoicetype} <> '47' and {invoiceheader.invoicedate} >= Date(2007,04,01) and "
              "{invoiceheader.invoicedate} <= Date(2007,06,30)");
    EXPECT_EQ(book->rptGeneral.Formulas(),
              (std::map<int, std::string>{{0, "title='Sales Book'"},
                                          {1, "header=" + FormulaString(g.gCompanyNameSpaced)},
                                          {2, "printdate=''"},
                                          {3, "IsSummary=False "},
                                          {4, "criteria='From  01/04/2007 To  30/06/2007; Sales A/c: Local Sales; "
                                              "Party: Apex Traders'"},
                                          // One party's invoices are not what the account took.
                                          {40, "note1='A party was chosen: its sales accounts hold other parties'' "
                                               "documents too; the ledger is not compared.'"},
                                          {41, "note2=''"},
                                          {42, "note3=''"},
                                          {43, "note4=''"},
                                          {44, "note5=''"},
                                          {45, "note6=''"}}));

    // A quote in a name is doubled; the literal stays one literal.
    Code(*book, "DB8", "O'Neil & Co");
    book->RunSelectedReport();
    EXPECT_EQ(book->rptGeneral.Formulas().at(4),
              "criteria='From  01/04/2007 To  30/06/2007; Sales A/c: Local Sales; Party: O''Neil & Co'");

    // The column-wise books name the tax-summary views' fields.
    auto sales = Screen(139, true);
    kQuarter(*sales);
    ChooseAccount(*sales, "SA1");
    Code(*sales, "DB7", "Apex Traders");
    sales->RunSelectedReport();
    EXPECT_EQ(sales->rptGeneral.SelectionFormula(),
              "{SalesTaxSummary.SalesAccount} = 'SA1' AND {SalesTaxSummary.PartyCode} = 'DB7' AND "
              "{SalesTaxSummary.vdate} >= Date(2007,04,01) and {SalesTaxSummary.vdate} <= Date(2007,06,30)");
    EXPECT_EQ(sales->rptGeneral.Formulas().at(0), "title='Sales Tax Columnwise'");
    auto purchases = Screen(140, true);
    kQuarter(*purchases);
    Code(*purchases, "SP1", "Supplier");
    purchases->RunSelectedReport();
    EXPECT_EQ(purchases->rptGeneral.SelectionFormula(),
              "{PurchaseTaxSummary.PartyCode} = 'SP1' AND {@PDate} >= Date(2007,04,01) and {@PDate} <= Date(2007,06,30)");

    // The date type changes SelectDate and nothing else.
    std::map<int, std::string> formulas[2];
    std::string selections[2];
    for (int type : {0, 1}) {
        auto c = Screen(102, true);
        c->Choose(c->cmbDateCriteria, type);
        c->RunSelectedReport();
        formulas[type] = c->rptGeneral.Formulas();
        selections[type] = c->rptGeneral.SelectionFormula();
    }
    EXPECT_EQ(selections[0], selections[1]);
    EXPECT_EQ(formulas[0].at(3), "SelectDate='InvoiceDate'");
    EXPECT_EQ(formulas[1].at(3), "SelectDate='VoucherDate'");
    formulas[1][3] = formulas[0][3];
    EXPECT_EQ(formulas[0], formulas[1]);
    EXPECT_EQ(formulas[0].at(5), "IsSummary=False");

    auto inward = Screen(283, true);
    inward->Choose(inward->cmbDateCriteria, 1);
    Code(*inward, "GD0001", "Main Godown");
    inward->RunSelectedReport();
    EXPECT_EQ(inward->rptGeneral.SelectionFormula(),
              "{Stock.Consignee} = 'GD0001' AND  ({Stock.DocType}[1 to 1]= '1') And {Stock.DocDate} >= "
              "Date(2007,04,01) and {Stock.DocDate} <= Date(2008,03,31)");
    EXPECT_EQ(inward->rptGeneral.Formulas().at(3), "criteria='From  01/04/2007 To 31/03/2008; Godown: Main Godown'");

    auto quotations = Screen(280, true);
    quotations->Choose(quotations->cmbOpt2, 1);
    quotations->RunSelectedReport();
    EXPECT_EQ(quotations->rptGeneral.Formulas().at(3), "criteria='From  01/04/2007 To  31/03/2008; Salesperson-wise'");
    EXPECT_EQ(quotations->rptGeneral.Formulas().at(4), "SuperGroupId='SM'");
    EXPECT_EQ(quotations->rptGeneral.SelectionFormula(),
              "{Quotation.QuotationDate} >= Date(2007,04,01) and {Quotation.QuotationDate} <= Date(2008,03,31) And "
              "{Quotation.Status}=0");
    Code(*quotations, "SM1", "Sunil Sales");
    quotations->Choose(quotations->cmbDateCriteria, 4);
    Code(*quotations, "SM1", "Sunil Sales");
    quotations->RunSelectedReport();
    EXPECT_EQ(quotations->rptGeneral.SelectionFormula(),
              "{Quotation.QuotationDate} >= Date(2007,04,01) and {Quotation.QuotationDate} <= Date(2008,03,31) And "
              "{SalesManMaster.PartyCode}='SM1'");
    // The order status files take the heading first, then the title; the
    // order-wise criteria names the number and its date.
    auto orders = Screen(213, true);
    orders->SetClock(D(2008, 3, 31, 18, 5));
    Code(*orders, "PO/7", "01/05/2007");
    orders->RunSelectedReport();
    EXPECT_EQ(orders->rptGeneral.SelectionFormula(), "{@BalQty} <> 0 AND {POStatus.PONo} = 'PO/7'");
    EXPECT_EQ(orders->rptGeneral.Formulas(),
              (std::map<int, std::string>{{0, "header=" + FormulaString(g.gCompanyNameSpaced)},
                                          {1, "title='PO Status (PO-wise)'"},
                                          {2, "printdate=''"},
                                          {3, "criteria='As on 31/03/2008; PO No. = PO/7 dt 01/05/2007'"},
                                          {4, "SortBy={POStatus.PONo}"},
                                          {5, "AsOnDate=Date(2008,03,31)"}}));
}

// The quotation register reads each quotation's value and status from the
// quotation: three typed on the quotation screen's rules (100 of IT1 at
// 300.00 for Apex, 50 of IT2 at 100.00 for O'Neil, and 1,000 of IT1 at 1.00
// per 3 for Apex, whose unit rate is held at 0.33), the "Quot. Value" box
// left at 0.00; the first picked into a sales order, whose save awards it.
// The order's own lines are in the order status report.
TEST_P(TradingReportsTest, TheQuotationRegisterShowsWhatEachQuotationComesToAndWhetherItWasOrdered) {
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 501}, {"AttributeType", "SG"}, {"AttributeValue", "R. Mehta"}});
    struct Typed {
        const char *no, *party, *item, *qty, *rate, *per;
    };
    std::vector<std::string> ids;
    for (const Typed& t : {Typed{"Q/1", "DB7", "IT1", "100", "300", "1"}, Typed{"Q/2", "DB8", "IT2", "50", "100", "1"},
                           Typed{"Q/3", "DB7", "IT1", "1000", "1", "3"}}) {
        QuotationRules q(g);
        q.Load(false);
        q.mode = FormMode::New;
        q.ClearScreen();
        q.settings.autoNumbering = false;
        q.header.quotationNo = t.no;
        q.header.date = D(2007, 4, 15);
        q.header.partyCode = t.party;
        q.PartyLeft();
        GridModel& m = q.Items();
        m.SetMaxRows(2);
        m.SetText(qcol::kItemCode, 1, t.item, GridModel::Notify::No);
        m.SetText(qcol::kQty, 1, t.qty, GridModel::Notify::No);
        m.SetText(qcol::kRate, 1, t.rate, GridModel::Notify::No);
        m.SetText(qcol::kPer, 1, t.per, GridModel::Notify::No);
        q.signatories.selected = 0;
        ASSERT_TRUE(q.Ok()) << prompt.LastMessage();
    }
    Recordset first = Db().Query("SELECT \"QuotationID\" FROM \"Quotation\" WHERE \"QuotationNo\" = ?", {"Q/1"});
    ASSERT_FALSE(first.Eof());

    SalesOrderRules so(g);
    so.Load();
    so.mode = FormMode::New;
    so.ClearScreen();
    ASSERT_TRUE(so.PickFromQuotation(first["QuotationID"].AsText(), ""));
    so.settings.autoNumbering = false;
    so.header.soNo = "SO/1";
    so.header.date = D(2007, 4, 20);
    ASSERT_TRUE(so.Ok()) << prompt.LastMessage();
    // A second order picked and then cleared awards nothing.
    ASSERT_TRUE(so.PickFromQuotation("", "Q/2"));
    so.ClearScreen();
    Recordset picked = Db().Query("SELECT \"Status\" FROM \"Quotation\" WHERE \"QuotationNo\" = ?", {"Q/2"});
    EXPECT_EQ(picked["Status"].AsInt(), 0);

    const auto all = RunBothFaces(280, [](ReportCriteria& c) { c.Choose(c.cmbDateCriteria, 4); });
    EXPECT_TRUE(HasLine(all, "15/04/2007 | Q/1 | Apex Traders | Awarded | 30000.00")) << Joined(all);
    EXPECT_TRUE(HasLine(all, "15/04/2007 | Q/2 | O'Neil & Co | Open | 5000.00")) << Joined(all);
    EXPECT_TRUE(HasLine(all, "15/04/2007 | Q/3 | Apex Traders | Open | 330.00")) << Joined(all);
    EXPECT_TRUE(HasLine(all, "Total | 35330.00")) << Joined(all);
    const auto open = RunBothFaces(280, [](ReportCriteria&) {});
    EXPECT_FALSE(HasLine(open, "Q/1")) << Joined(open);
    EXPECT_TRUE(HasLine(open, "Total | 5330.00")) << Joined(open);

    const auto order = RunBothFaces(219, [](ReportCriteria&) {});
    EXPECT_TRUE(HasLine(order, "SO/1 | 20/04/2007 | IT1 | 100.00 | 0.00 | 100.00")) << Joined(order);
}

DA_ON_BOTH_ENGINES(TradingReportsTest);

// The sales chart over the same company and its sales postings: credits of
// 10,000 in April, 5,000 and 2,000 in May less a debit of 500, and 3,000 in
// July.
class ChartTest : public TradingReportsTest {
protected:
    void SetUp() override {
        TradingReportsTest::SetUp();
        rules.from = g.gFYFrom;
        rules.to = g.gFYTo;
    }
    // The datasheet's rows as "label | value [| percentage]".
    std::vector<std::string> Sheet() {
        GridModel& grid = rules.Datasheet();
        std::vector<std::string> rows;
        for (int r = 1; r <= grid.MaxRows(); ++r) {
            std::string row = grid.Text(1, r) + " | " + grid.Text(2, r);
            if (grid.MaxCols() >= 3) row += " | " + grid.Text(3, r);
            rows.push_back(row);
        }
        return rows;
    }
    ChartRules rules{kSalesChart};
};

TEST_P(ChartTest, SalesByMonthScaledWithShares) {
    ASSERT_TRUE(rules.Refresh(Db()));
    EXPECT_EQ(Sheet(), (Names{"Apr | 10000.00", "May | 6500.00", "Jul | 3000.00", "Total | 19500.00"}));

    // Whole thousands, halves to even: 6,500 shows as 6; the total adds what is shown.
    rules.scale = 1;
    ASSERT_TRUE(rules.Refresh(Db()));
    EXPECT_EQ(Sheet(), (Names{"Apr | 10.00", "May | 6.00", "Jul | 3.00", "Total | 19.00"}));
    EXPECT_EQ(ScaledValue(1500, 1), 2);
    EXPECT_EQ(ScaledValue(2500, 1), 2);

    rules.scale = 0;
    rules.showPercentage = true;
    ASSERT_TRUE(rules.Refresh(Db()));
    EXPECT_EQ(Sheet(), (Names{"Apr | 10000.00 | 51.28", "May | 6500.00 | 33.33", "Jul | 3000.00 | 15.38",
                              "Total | 19500.00 | "}));
    rules.ShowPercentage(false);
    EXPECT_EQ(rules.Datasheet().MaxCols(), 2);

    // The painted page holds the month and its value.
    const std::string pdf = (std::filesystem::temp_directory_path() / ("chart-" + std::to_string(::getpid()) + ".pdf")).string();
    {
        QPdfWriter writer(QString::fromStdString(pdf));
        ChartPainter::PaintOn(writer, rules.Points());
    }
    const std::string text = PdfText(pdf);
    std::filesystem::remove(pdf);
    EXPECT_NE(text.find("May"), std::string::npos) << text;
    EXPECT_NE(text.find("6500.00"), std::string::npos) << text;
}

TEST_P(ChartTest, BrokersEmptyPeriodsAndZeroTotals) {
    rules.ChooseKind(3);
    ASSERT_TRUE(rules.Refresh(Db()));
    EXPECT_EQ(Sheet(), (Names{"NA | 9080.00", "Ravi Brokers | 15340.00", "Total | 24420.00"}));
    // Labels list without regard to case, as the engines compare text.
    Party("BR2", "apex agents", "BR");
    Invoice("S9", SqlDate::Ymd(2007, 7, 2), "44", "SA1", "DB7", "BR2", 100);
    ASSERT_TRUE(rules.Refresh(Db()));
    EXPECT_EQ(Sheet(),
              (Names{"apex agents | 100.00", "NA | 9080.00", "Ravi Brokers | 15340.00", "Total | 24520.00"}));

    // A period without sales: "Data not found", and the chart keeps what it showed.
    rules.from = D(2007, 9, 1);
    rules.to = D(2007, 9, 30);
    EXPECT_FALSE(rules.DisplayChart(Db()));
    EXPECT_EQ(prompt.LastMessage(), "Data not found");
    EXPECT_EQ(prompt.Entries().back().icon, Icon::Exclamation);
    EXPECT_EQ(rules.Points().size(), 3u);
    EXPECT_EQ(Sheet().back(), "Total | 24520.00");

    // August's sale and its reversal come to nothing: no shares, no failure.
    Post("C6", D(2007, 8, 5), 700, true);
    Post("C7", D(2007, 8, 6), 700, false);
    rules.ChooseKind(0);
    rules.from = D(2007, 8, 1);
    rules.to = D(2007, 8, 31);
    rules.showPercentage = true;
    const size_t messages = prompt.Entries().size();
    EXPECT_TRUE(rules.DisplayChart(Db()));
    EXPECT_EQ(prompt.Entries().size(), messages);
    EXPECT_EQ(Sheet(), (Names{"Aug | 0.00 | ", "Total | 0.00 | "}));

    // September takes the sale back: a total of nothing over a first row of
    // something is no share either, and the division's failure is said.
    Post("C8", D(2007, 8, 7), 700, true);
    Post("C9", D(2007, 9, 7), 700, false);
    rules.to = D(2007, 9, 30);
    EXPECT_TRUE(rules.DisplayChart(Db()));
    EXPECT_EQ(prompt.LastMessage(), " 11 - Division by zero");
    EXPECT_EQ(prompt.Entries().back().icon, Icon::Critical);
    EXPECT_EQ(Sheet(), (Names{"Aug | 700.00 | ", "Sep | -700.00 | ", "Total | 0.00 | "}));
}

// Every kind's statement is one the engine accepts; the ordered kinds put
// the largest first.
TEST_P(ChartTest, EveryKindOnTheEngine) {
    for (int type : {kSalesChart, kPurchaseChart}) {
        ChartRules chart(type);
        chart.from = g.gFYFrom;
        chart.to = g.gFYTo;
        for (int k = 0; k < static_cast<int>(chart.kinds.size()); ++k) {
            chart.ChooseKind(k);
            EXPECT_NO_THROW(chart.Refresh(Db())) << type << " " << chart.kinds[static_cast<size_t>(k)];
        }
    }
    rules.ChooseKind(5);
    ASSERT_TRUE(rules.Refresh(Db()));
    EXPECT_EQ(Sheet(), (Names{"Apex Traders | 13800.00", "O'Neil & Co | 9440.00", "Bharat Metals | 1180.00",
                              "Total | 24420.00"}));
    rules.ChooseKind(8);
    ASSERT_TRUE(rules.Refresh(Db()));
    EXPECT_EQ(Sheet(), (Names{"Local Sales | 19500.00", "Total | 19500.00"}));
}

TEST_P(ChartTest, TheWindow) {
    frmChart window(g, kSalesChart);
    EXPECT_EQ(window.windowTitle(), "Chart - Sales");
    EXPECT_EQ(window.size(), QSize(640, 388));
    EXPECT_EQ(Child<QComboBox>(window, "cmbShow")->count(), 9);
    EXPECT_EQ(Child<QComboBox>(window, "cmbBasis")->currentText(), "Month");
    EXPECT_EQ(Child<QDateEdit>(window, "txtTo")->date(), QDate(2008, 3, 31));
    // Each label's access key goes to the control it names.
    std::map<QString, QString> buddies;
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->buddy()) buddies[l->text()] = l->buddy()->objectName();
    EXPECT_EQ(buddies, (std::map<QString, QString>{{"Using transactions &from", "txtFrom"},
                                                    {"&to", "txtTo"},
                                                    {"&Show", "cmbShow"},
                                                    {"&based on", "cmbBasis"}}));
    // Class-wise kinds go by period; the scale chosen before falls back to Unit.
    Child<QComboBox>(window, "cmbValueIn")->setCurrentIndex(2);
    Child<QComboBox>(window, "cmbShow")->setCurrentIndex(1);
    EXPECT_EQ(Child<QComboBox>(window, "cmbBasis")->currentText(), "Period");
    EXPECT_EQ(Child<QComboBox>(window, "cmbValueIn")->currentText(), "Unit");
    Child<QComboBox>(window, "cmbShow")->setCurrentIndex(0);
    Click(window, "cmdDisplay");
    ASSERT_EQ(window.Shown().size(), 3u);
    EXPECT_EQ(window.Shown()[1].label, "May");
    Click(window, "cmdDatasheet");
    EXPECT_EQ(Child<QPushButton>(window, "cmdDatasheet")->text(), "Chart");
    EXPECT_FALSE(Child<QWidget>(window, "ssDatasheet")->isHidden());
    EXPECT_TRUE(Child<QWidget>(window, "mscChart")->isHidden());
    // A double-click on the criteria frame fills the percentages with the box unticked.
    ASSERT_FALSE(Child<QCheckBox>(window, "chkPercentage")->isChecked());
    QTest::mouseDClick(Child<QWidget>(window, "fraCriteria"), Qt::LeftButton);
    GridModel& sheet = window.Rules().Datasheet();
    EXPECT_EQ(sheet.MaxCols(), 3);
    EXPECT_TRUE(sheet.KindAt(2, 1).alignRight);
    EXPECT_EQ(sheet.KindAt(2, 1).maxLength, 12);
    EXPECT_EQ(sheet.KindAt(3, 1).type, GridCellType::Number);
    EXPECT_FALSE(sheet.Text(3, 1).empty());
    EXPECT_TRUE(sheet.Text(3, sheet.MaxRows()).empty());  // the Total row has none
}

DA_ON_BOTH_ENGINES(ChartTest);


}  // namespace
}  // namespace veltrano::test
