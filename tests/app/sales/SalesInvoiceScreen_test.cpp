// The sales invoice screen offscreen: it opens in Inquiry with OK off, New
// turns OK on and Print off, a challan picked through the screen fills the
// lines and OK saves the invoice; shown again in Delete after money was
// received, OK stays off; Options opens the invoice series' settings. The
// picks run their typed lookups against the database as the dialog would
// (only what the checks accept is listed), a tab click moves the focus into
// the tab while entering, and Save & Print prints the invoice just saved.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include "app/core/CompanyDbAccess.h"
#include "app/sales/frmSales.h"
#include "common/Numbers.h"
#include "app/shell/MainWindow.h"
#include "app/shell/frmItemLkUp.h"
#include "platform/grid/GridFormula.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/sales/SalesInvoiceFixture.h"
#include "tests/support/GridTyping.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/TypedNumbers.h"

namespace veltrano::test {
namespace {

using SalesLookupRow = std::array<std::string, kExtLookupSlots>;

class SalesInvoiceScreenTest : public SalesInvoiceTest {
protected:
    // Stands in for the lookup dialog: runs the request without a window,
    // keeps column `shownCol` of every row listed in `listed`, and picks
    // the row whose column `col` reads `text` (nothing when none does).
    std::function<SalesLookupRow(ExtLookupRequest, int)> PickWhere(int col, std::string text, int shownCol = -1) {
        return [this, col, text, shownCol](ExtLookupRequest request, int) {
            ExtLookup lookup(std::move(request), CompanyDbOf(g));
            lookup.Load();
            listed.clear();
            SalesLookupRow chosen{};
            for (int r = 1; r <= lookup.RowCount(); ++r) {
                SalesLookupRow row{};
                lookup.Pick(r, row);
                listed.push_back(row.at(static_cast<std::size_t>(shownCol < 0 ? col : shownCol)));
                if (row.at(static_cast<std::size_t>(col)) == text) chosen = row;
            }
            return chosen;
        };
    }

    std::vector<std::string> listed;
};

// The six lookup buttons share one name and differ by index.
QPushButton* SalesLookupButton(QWidget& screen, int index) {
    for (auto* b : screen.findChildren<QPushButton*>("cmdlkupcode"))
        if (b->property("index").toInt() == index) return b;
    ADD_FAILURE() << "no lookup button " << index;
    return nullptr;
}

TEST_P(SalesInvoiceScreenTest, ModesSaveThroughTheScreenAndTheReceiptLockHoldsOk) {
    frmSales screen(g);
    screen.pick = PickWhere(1, "DC/1");
    prompt.QueueAnswer(Answer::Yes);  // every line of the challan
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdOK")->isEnabled());

    Click(screen, "cmdNew");
    EXPECT_TRUE(screen.windowTitle().endsWith("[Add]")) << screen.windowTitle().toStdString();
    EXPECT_TRUE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdPrint")->isEnabled());
    screen.Rules().SetSalesAccountCode("SALES");
    screen.SelectChallan(1);
    EXPECT_EQ(Child(screen, "txtaccount")->text(), "CU1");
    ASSERT_TRUE(screen.Rules().ChooseTaxHead("TXY"));
    Click(screen, "cmdOK");
    EXPECT_EQ(Text("SELECT \"Total\" FROM \"InvoiceHeader\""), "1180");
    EXPECT_EQ(prompt.Entries().back().text.rfind("Sales Invoice # 0001 dt ", 0), 0u) << prompt.Entries().back().text;
    EXPECT_EQ(Child(screen, "txtInvoiceNo")->text(), "");  // cleared for the next one

    Exec(*Company(), "UPDATE \"InvoiceHeader\" SET \"AmountReceived\" = 500");
    Click(screen, "cmdDelete");
    screen.DisplayRecordThruQL("0001");
    EXPECT_EQ(Child(screen, "txtAmtRcd")->text(), "500.00");
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
    EXPECT_EQ(prompt.Entries().back().text,
              "Part Receipt against this Invoice is made.\r\nYou cannot delete this Invoice.");

    zrmdi window(g, MainWindowOptions{});
    std::vector<int> panels;
    window.SetCompanySettingsScreen([&](zrmdi&, int panel) {
        panels.push_back(panel);
        return false;
    });
    Click(screen, "cmdOptions");
    EXPECT_EQ(panels, std::vector<int>{19});
}

TEST_P(SalesInvoiceScreenTest, PicksListOnlyWhatTheChecksAcceptAndOfferWhatIsLeftToInvoice) {
    daCommon& c = *Company();
    Insert(c, "CategoryMaster", {{"Categorycode", "CR"}, {"Subcategorycode", "01"}, {"Accounttype", 3}, {"Crdr", 0}});
    Insert(c, "CategoryMaster", {{"Categorycode", "CA"}, {"Subcategorycode", "01"}, {"Accounttype", 4}, {"Crdr", 0}});
    struct Account {
        const char* code;
        const char* category;
        bool closed;
        bool profile;
    } accounts[] = {{"CASH", "CA", false, true},   // cash, listed
                    {"NOPROF", "SD", false, false},  // a debtor the check refuses: no customer profile
                    {"SHUT", "SD", true, true},     // closed
                    {"SUPP", "CR", false, true}};   // a creditor
    for (const Account& a : accounts) {
        Insert(c, "AccountMaster", {{"Categorycode", a.category}, {"Subcategorycode", "01"}, {"Accountcode", a.code},
                                    {"Accounttitle", std::string("Title ") + a.code}, {"Closed", a.closed}});
        if (a.profile) Insert(c, "CustomerMaster", {{"accountcode", a.code}});
    }
    // DC/2 is fully invoiced, DC/1 has 4 of its 10 invoiced, a return to the
    // vendor is never invoiced.
    AddChallan("330805001", "RV/1", 10, "33");
    for (auto [line, qty] : {std::pair{"310805001-01001", 4.0}, {"310805002-01001", 10.0}})
        Insert(c, "InvoiceDetail", {{"InvoiceNo", "0009"}, {"Year", g.gYearCode}, {"StockItemId", line},
                                    {"SInvItemID", std::string("44080500") + line[8] + "-01001"}, {"EntryNo", line[8] - '0'},
                                    {"Quantity", qty}, {"Rate", 100.0}, {"PerUnitOfMeasure", 1.0}, {"DiscPercent", 0.0}});

    frmSales screen(g);
    Click(screen, "cmdNew");
    screen.pick = PickWhere(0, "CU1");
    SalesLookupButton(screen, 1)->click();
    EXPECT_EQ(listed, (std::vector<std::string>{"CASH", "CU1"})) << Messages();
    EXPECT_EQ(Child(screen, "txtaccount")->text(), "CU1");
    EXPECT_EQ(Child(screen, "txtaccountname")->text(), "Title CU1 (Mill Road, , , )");

    screen.pick = PickWhere(1, "DC/1");
    prompt.QueueAnswer(Answer::No);  // the line is picked by itself below
    screen.SelectChallan(1);
    EXPECT_EQ(listed, std::vector<std::string>{"DC/1"});
    GridModel& lines = screen.Rules().Lines();
    EXPECT_EQ(lines.Text(sicol::kStockID, 1), "310805001");
    EXPECT_EQ(lines.Text(sicol::kItemCode, 1), "");

    // The invoice's item comes from the challan, as its cell says.
    EXPECT_EQ(lines.LookupHint(sicol::kItemCode), kChallanItemLookupHint);
    screen.pick = PickWhere(3, "310805001-01001", 1);
    lines.SetActiveCell(sicol::kItemCode, 1);
    int key = kGridKeyInsert;
    lines.Events().keyDown(key, 0);
    EXPECT_EQ(listed.size(), 1u);
    EXPECT_EQ(lines.Text(sicol::kItemCode, 1), "IT1");
    EXPECT_EQ(GridLeadingNumber(lines.Text(sicol::kQty, 1)), 6);

    screen.pick = PickWhere(1, "nothing");  // a cancelled lookup changes nothing
    SalesLookupButton(screen, 1)->click();
    EXPECT_EQ(Child(screen, "txtaccount")->text(), "CU1");
}

TEST_P(SalesInvoiceScreenTest, ATabClickMovesTheFocusIntoItOnlyWhileEntering) {
    frmSales screen(g);
    auto* tabs = Child<QTabWidget>(screen, "tabSales");
    QWidget* const targets[] = {Child<GridView>(screen, "ssSales"), Child<GridView>(screen, "ssDiscount"),
                                Child(screen, "txtCredit"), Child(screen, "txtOrderNo")};
    emit tabs->tabBarClicked(2);
    EXPECT_NE(screen.focusWidget(), targets[2]);  // Inquiry: nothing moves
    for (FormMode mode : {FormMode::New, FormMode::Modify})
        for (int t : {3, 2, 1, 0}) {
            screen.SwitchMode(mode);
            emit tabs->tabBarClicked(t);
            EXPECT_EQ(screen.focusWidget(), targets[t]) << t;
        }
}

TEST_P(SalesInvoiceScreenTest, SaveAndPrintPrintsTheInvoiceJustSaved) {
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    frmSales screen(g);
    screen.pick = PickWhere(1, "DC/1");
    screen.saveAndPrint = [] { return true; };
    screen.preview = [] { return false; };
    screen.chooseStationery = [](const std::vector<DocNoScheme::StationeryLayout>&) -> std::optional<std::size_t> { return 0; };
    std::string selection;
    std::int64_t storedWhenPrinted = -1;
    screen.runReport = [&](ReportRequest& report) {
        selection = report.SelectionFormula();
        storedWhenPrinted = Rows("InvoiceHeader");
    };
    Click(screen, "cmdNew");
    screen.Rules().SetSalesAccountCode("SALES");
    prompt.QueueAnswer(Answer::Yes);
    screen.SelectChallan(1);
    ASSERT_TRUE(screen.Rules().ChooseTaxHead("TXY"));
    Click(screen, "cmdOK");
    EXPECT_EQ(storedWhenPrinted, 1);
    EXPECT_NE(selection.find("{InvoiceHeader.InvoiceNo} = '0001'"), std::string::npos) << selection;

}

// The table of typed texts through the line's rate, typed into the lines
// grid of an invoice made from a challan: a number is saved as the cell
// rounds it, any other text leaves the cell empty and OK refuses the line
// with the screen's message, writing no invoice.
TEST_P(SalesInvoiceScreenTest, ATypedRateIsSavedWholeOrRefused) {
    AddChallan("310805003", "DC/3", 10);  // one challan per invoice saved, and one left over
    int invoices = 0;
    for (const TypedNumber& t : kTypedNumbers) {
        SCOPED_TRACE(std::string("'") + t.typed + "'");
        frmSales screen(g);
        screen.show();
        screen.pick = PickWhere(1, "DC/" + std::to_string(invoices + 1));
        prompt.QueueAnswer(Answer::Yes);  // every line of the challan
        Click(screen, "cmdNew");
        screen.Rules().SetSalesAccountCode("SALES");
        screen.SelectChallan(1);
        ASSERT_TRUE(screen.Rules().ChooseTaxHead("TXY"));
        auto& lines = *Child<GridView>(screen, "ssSales");
        TypeInCell(lines, sicol::kRate, 1, QString::fromLatin1(t.typed));
        const std::string shown = lines.Model().Text(sicol::kRate, 1);
        EXPECT_TRUE(shown.empty() || PlainNumber(shown)) << shown;
        const std::string before = Text("SELECT COUNT(*) FROM \"InvoiceHeader\"");
        Click(screen, "cmdOK");
        if (!t.number) {
            EXPECT_EQ(prompt.LastMessage(), "Please enter Rate greater than zero in Row # 1");
            EXPECT_EQ(Text("SELECT COUNT(*) FROM \"InvoiceHeader\""), before);
            continue;
        }
        ++invoices;
        EXPECT_EQ(NumberText(Db().Scalar("SELECT MAX(\"Rate\") FROM \"InvoiceDetail\" WHERE \"InvoiceNo\" = ?",
                                         {"000" + std::to_string(invoices)})
                                 .AsDouble()),
                  NumberText(RoundHalfAway(*t.number, 4)))
            << prompt.LastMessage();
    }
}

DA_ON_BOTH_ENGINES(SalesInvoiceScreenTest);

}  // namespace
}  // namespace veltrano::test
