// The sales invoice screen offscreen: it opens in Inquiry with OK off, New
// turns OK on and Print off, a challan picked through the screen fills the
// lines and OK saves the invoice; shown again in Delete after money was
// received, OK stays off; Options opens the invoice series' settings. The
// picks run their typed lookups against the database as the dialog would
// (only what the checks accept is listed), a tab click moves the focus into
// the tab while entering, and Save & Print prints the invoice just saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QPushButton>
#include <QTabWidget>

#include "app/core/CompanyDbAccess.h"
#include "app/sales/frmSales.h"
#include "common/Numbers.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "app/sales/frmInvoiceScreens.h"
#include "platform/ui/NullableDateEdit.h"
#include "app/shell/frmItemLkUp.h"
#include "platform/grid/GridFormula.h"
#include "platform/grid/GridView.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/sales/SalesInvoiceFixture.h"
#include "tests/support/GridTyping.h"
#include "tests/support/ScopedHome.h"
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
    EXPECT_EQ(screen.focusWidget(), Child<QDateTimeEdit>(screen, "txtInvoiceDate"));  // the next one's date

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

TEST_P(SalesInvoiceScreenTest, AChallansPartyIsCheckedBeforeTheQuestionOfItsLines) {
    daCommon& c = *Company();
    Insert(c, "PartyMaster", {{"PartyCode", "C2"}, {"PartyName", "No Profile"}, {"PartyType", "CU"},
                              {"AccountCode", "NOPROF"}});
    Insert(c, "Stock", {{"StockID", "310805008"}, {"DocNo", "DC/8"}, {"DocDate", SqlDate::Ymd(2008, 5, 2)},
                        {"DocType", "31"}, {"Consignor", "GD1"}, {"Consignee", "C2"}});
    Insert(c, "StockItem", {{"StockItemId", "310805008-01001"}, {"StockId", "310805008"}, {"ItemCode", "IT1"},
                            {"Quantity", 3.0}});
    Insert(c, "StockOutward", {{"StockID", "310805008"}, {"HasComDtls", false}});

    frmSales screen(g);
    Click(screen, "cmdNew");
    screen.pick = PickWhere(1, "DC/8");
    prompt.QueueAnswer(Answer::No);
    const std::size_t before = prompt.Entries().size();
    screen.SelectChallan(1);
    std::vector<std::string> shown;
    for (std::size_t i = before; i < prompt.Entries().size(); ++i) shown.push_back(prompt.Entries()[i].text);
    EXPECT_EQ(shown, (std::vector<std::string>{"Party Code Not Valid",
                                               "Do you want to select all the items from the challan?"}));
    EXPECT_EQ(Child(screen, "txtaccount")->text(), "");
    EXPECT_EQ(screen.Rules().Lines().Text(sicol::kChallanNo, 1), "DC/8");
    EXPECT_EQ(screen.Rules().Lines().MaxRows(), 2);  // the entry row follows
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
        EXPECT_TRUE(ShownAsTyped(t, shown)) << shown;
        const std::string before = Text("SELECT COUNT(*) FROM \"InvoiceHeader\"");
        Click(screen, "cmdOK");
        if (!t.number) {
            EXPECT_EQ(prompt.LastMessage(), RefusalOf(t, "Rate", 1, "Please enter Rate greater than zero in Row # 1"));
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

// Opening proposes the year's default dates (its last day, once the year has
// passed) and the remembered sales account while the list offers it; a
// number typed over a shown invoice shows that invoice when the box is left.
TEST_P(SalesInvoiceScreenTest, OpeningProposesTheDefaultsAndANumberTypedOverAShownInvoiceShowsIt) {
    ScopedHome home;
    daCommon& c = *Company();
    Insert(c, "CategoryMaster", {{"Categorycode", "SA"}, {"Subcategorycode", "01"}, {"Accounttype", 6}});
    Insert(c, "AccountMaster", {{"Categorycode", "SA"}, {"Subcategorycode", "01"}, {"Accountcode", "SALE6"},
                                {"Accounttitle", "Goods sold"}});
    RegModule::CreateRegistryKey("SOFTWARE\\VELTRANO\\Sales", kHkeyLocalMachine);
    const struct {
        const char* remembered;
        const char* chosen;
    } cases[] = {{"SALE6", "SALE6"}, {"SALES", ""}};  // SALES is of no sales category: not offered
    for (const auto& k : cases) {
        SCOPED_TRACE(k.remembered);
        RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\Sales", "Sales Account", k.remembered);
        frmSales screen(g);
        EXPECT_EQ(Child<QDateTimeEdit>(screen, "txtInvoiceDate")->dateTime().toString("dd/MM/yyyy HH:mm"),
                  "31/03/2009 18:00");
        EXPECT_EQ(Child<NullableDateEdit>(screen, "txtOrderDate")->Value().toString("dd/MM/yyyy"), "31/03/2009");
        EXPECT_EQ(SalesAccountOfEntry(Child<QComboBox>(screen, "cmbSalesAccount")->currentText()), k.chosen);
        EXPECT_EQ(Child<QComboBox>(screen, "cmbStatus")->currentText(), "Pending");
        Click(screen, "cmdNew");
        EXPECT_EQ(screen.Rules().SalesAccountCode(), k.chosen);
        EXPECT_EQ(Child<QComboBox>(screen, "cmbStatus")->currentIndex(), -1);  // the clearing chooses none
    }

    for (const char* stockId : {"310805001", "310805002"}) {
        SalesInvoiceRules rules(g);
        rules.SetMode(FormMode::New);
        Fill(rules, stockId);
        ASSERT_TRUE(rules.Ok()) << Messages();
    }
    frmSales screen(g);
    screen.show();
    Click(screen, "cmdInquiry");
    auto* number = Child(screen, "txtInvoiceNo");
    const auto leave = [&](const char* typed) {
        number->setText(typed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(number, &out);
        return Grid(screen, "ssSales").Text(sicol::kChallanNo, 1);
    };
    EXPECT_EQ(leave("0001"), "DC/1");
    EXPECT_EQ(leave("0002"), "DC/2");
    EXPECT_EQ(leave("0001"), "DC/1");
    QApplication::setActiveWindow(&screen);
    Child<QPushButton>(screen, "cmdCancel")->setFocus();
    EXPECT_EQ(leave("0009"), "");  // refused: the box gets the focus back
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt.LastMessage(), "Invoice No. Not Present");
    EXPECT_EQ(screen.focusWidget(), number);
    number->setText("0001");
    Child<QPushButton>(screen, "cmdCancel")->setFocus();
    number->setFocus(Qt::MouseFocusReason);  // a click: the box itself selects nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(number->selectedText(), "0001");
}

// Leaving the broker or salesman box keeps only a party of that box's type,
// in its stored spelling; an invoice picked from its lookup takes the focus
// on to where the mode goes next; the item-details check box shows the
// hidden columns at their widths.
TEST_P(SalesInvoiceScreenTest, HeaderBoxesKeepOnlyTheirPartiesAndAPickedInvoiceMovesTheFocusOn) {
    daCommon& c = *Company();
    Insert(c, "PartyMaster", {{"PartyCode", "BR1"}, {"PartyName", "Broker One"}, {"PartyType", "BR"}});
    Insert(c, "PartyMaster", {{"PartyCode", "SM1"}, {"PartyName", "Seller One"}, {"PartyType", "SM"}});
    frmSales screen(g);
    screen.show();
    Click(screen, "cmdNew");
    const std::size_t told = prompt.Entries().size();
    const struct {
        const char* box;
        const char* nameBox;
        const char* typed;
        const char* code;
        const char* name;
    } cases[] = {
        {"txtBrokerCode", "txtBrokerName", "br1", "BR1", "Broker One"},
        {"txtBrokerCode", "txtBrokerName", "SM1", "", ""},  // a salesman is no broker
        {"txtBrokerCode", "txtBrokerName", "", "", ""},
        {"txtSalesManCode", "txtSalesManName", "SM1", "SM1", "Seller One"},
        {"txtSalesManCode", "txtSalesManName", "XX", "", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.box) + " '" + k.typed + "'");
        Type(screen, k.nameBox, "stale");
        Type(screen, k.box, k.typed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(Child(screen, k.box), &out);
        EXPECT_EQ(Child(screen, k.box)->text(), k.code);
        EXPECT_EQ(Child(screen, k.nameBox)->text(), k.name);
    }
    EXPECT_EQ(prompt.Entries().size(), told);  // the broker and salesman checks say nothing

    SalesInvoiceRules rules(g);
    rules.SetMode(FormMode::New);
    Fill(rules);
    ASSERT_TRUE(rules.Ok()) << Messages();
    screen.pick = PickWhere(0, "0001");
    Click(screen, "cmdModify");
    SalesLookupButton(screen, 0)->click();
    EXPECT_EQ(screen.focusWidget(), Child<QDateTimeEdit>(screen, "txtInvoiceDate"));
    Click(screen, "cmdInquiry");
    SalesLookupButton(screen, 0)->click();
    EXPECT_EQ(Child(screen, "txtInvoiceNo")->text(), "0001");
    EXPECT_EQ(screen.focusWidget(), Child<GridView>(screen, "ssSales"));

    GridModel& lines = Grid(screen, "ssSales");
    for (bool on : {true, false}) {
        Child<QCheckBox>(screen, "chkDisplaySpecs")->click();
        for (auto [col, width] : {std::pair{sicol::kName, 20.0}, {sicol::kAddlSpecs, 20.0},
                                  {sicol::kAfterDiscRate, 10.375}, {sicol::kNetRate, 10.375}}) {
            EXPECT_EQ(lines.IsColumnHidden(col), !on) << col;
            EXPECT_DOUBLE_EQ(lines.ColumnWidth(col), width) << col;
        }
    }
}

DA_ON_BOTH_ENGINES(SalesInvoiceScreenTest);

}  // namespace
}  // namespace veltrano::test
