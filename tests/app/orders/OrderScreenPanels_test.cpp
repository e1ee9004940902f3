// The order screens' side buttons offscreen: Options opens the order's own
// settings panel and the screen follows the changed switches at once; Print
// runs the shown (stored) order on its stationery, and a clerk without the
// print right never gets the button; the purchase order's Set Default keeps
// drafting and dispatch for the next New but not the machine's line tax; its
// "Sales Tax" button writes the tax into the terms unless the order carries
// one head, whose code box is then checked when left. The party fields'
// lookups, by their buttons and by Insert in their code boxes, offer only
// their kinds and put the chosen code with its name in place; the sales
// order's lookup lists the customer's order reference and loads the chosen
// order; the transporter box selects its text when entered.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/core/CompanyDbAccess.h"
#include "app/core/SessionRights.h"
#include "app/items/frmAttribute.h"
#include "controls/ucCmd.h"
#include "app/orders/frmPurchaseOrder.h"
#include "app/orders/frmSalesOrder.h"
#include "app/shell/ExtLookup.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "data/schema/Schema.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/NullableDateEdit.h"
#include "tests/app/orders/OrderFixture.h"
#include "tests/support/GrantedLetters.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

class OrderPanelsTest : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        if (HasFatalFailure()) return;
        Insert(*Company(), "SalesTaxMaster",
               {{"TaxID", "VAT4"}, {"SalesTax", "VAT 4%"}, {"Rate", 4.0}, {"Form", "C"}, {"Status", "Y"}});
        MakeParty("G01", "GD", "Main Godown");
        for (const auto& [code, type, name] :
             {std::tuple{"D01", "CE", "Delhi Consignee"}, std::tuple{"T01", "TR", "Fast Carriers"},
              std::tuple{"S01", "SM", "Sunil Sales"}, std::tuple{"A01", "AG", "Ajay Agencies"},
              std::tuple{"B01", "BR", "Bharat Brokers"}, std::tuple{"M01", "MF", "Modern Mfg"}})
            MakeParty(code, type, name);
    }

    static void LeaveBox(QWidget& screen, const char* name) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(Child<QWidget>(screen, name), &out);
    }

    static std::string Stored(const char* key, const char* value) {
        RegHandle h = RegModule::OpenRegistryKey(kHkeyLocalMachine, std::string("SOFTWARE\\VELTRANO\\") + key);
        std::string text = RegModule::ReadRegistryString(h, value);
        RegModule::CloseRegistryKey(h);
        return text;
    }

    // Stands in for the lookup dialog: the listed row whose column `col`
    // reads `text`.
    frmOrder::LookupRow ChooseRow(ExtLookupRequest request, int col, const std::string& text) {
        ExtLookup lookup(std::move(request), CompanyDbOf(g));
        lookup.Load();
        for (int r = 1; r <= lookup.RowCount(); ++r) {
            frmOrder::LookupRow row{};
            lookup.Pick(r, row);
            if (row.at(static_cast<std::size_t>(col)) == text) return row;
        }
        return {};
    }

    // Security on, the clerk holding `letters`.
    void SecureWith(const std::string& letters) {
        {
            Connection c(panelSystemDb_.ConnectionString());
            schema::CreateSystemDatabase(c, schema::DefaultSystemDatabasePassword());
        }
        const std::string& cs = panelSystemDb_.ConnectionString();
        g.gVossysPath = cs.substr(cs.find("Data Source=") + 12);
        g.gSecurityActive = true;
        g.gCurrentSession = std::make_shared<GrantedLetters>(letters);
    }

private:
    ScratchDatabase panelSystemDb_{DbKind::File};
};

TEST_P(OrderPanelsTest, OptionsOpensTheOrdersPanelAndTheScreenFollowsTheChangedSwitches) {
    zrmdi window(g, MainWindowOptions{});
    std::vector<int> panels;
    window.SetCompanySettingsScreen([&](zrmdi&, int panel) {
        panels.push_back(panel);
        Exec(*Company(), "UPDATE \"Par\" SET \"SOLineLevelDisc\" = ?, \"POAgreedRate\" = ?", {true, true});
        return true;
    });
    frmSalesOrder sales(g);
    frmPurchaseOrder purchase(g);
    EXPECT_TRUE(sales.Rules().Items().IsColumnHidden(ocol::kDisc));
    EXPECT_TRUE(purchase.Rules().Items().IsColumnHidden(ocol::kAgreedRate));
    Click(sales, "cmdOptions");
    EXPECT_FALSE(sales.Rules().Items().IsColumnHidden(ocol::kDisc));
    EXPECT_TRUE(purchase.Rules().Items().IsColumnHidden(ocol::kAgreedRate));  // read at its own Options
    Click(purchase, "cmdOptions");
    EXPECT_FALSE(purchase.Rules().Items().IsColumnHidden(ocol::kAgreedRate));
    EXPECT_EQ(panels, (std::vector<int>{16, 14}));
}

TEST_P(OrderPanelsTest, PrintRunsTheShownOrderOnItsStationeryToTheRememberedPrinter) {
    SalesOrderRules stored(g);
    NewSO(stored, {{"I1"}});
    ASSERT_TRUE(stored.Ok()) << prompt.LastMessage();
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\DEFAULT", "PrinterName", "Front Desk");

    frmSalesOrder screen(g);
    std::vector<std::string> runs;
    screen.runReport = [&](ReportRequest& r) {
        runs.push_back(r.WindowTitle() + "|" + r.SelectionFormula() + "|" + r.PrinterName() + "|" +
                       std::to_string(static_cast<int>(r.Destination())));
    };
    screen.chooseLayout = [](const std::vector<DocNoScheme::StationeryLayout>&) -> std::optional<std::size_t> {
        return 0;
    };
    screen.preview = [] { return true; };
    Click(screen, "cmdPrint");  // nothing shown yet
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid document to print");
    Type(screen, "txtSONo", "SO/0708/0001");
    LeaveBox(screen, "txtSONo");
    Click(screen, "cmdPrint");
    EXPECT_EQ(runs, std::vector<std::string>{"Sales Order No. SO/0708/0001|{SO.SOID} = '650704001'|Front Desk|0"});

    screen.SwitchMode(FormMode::New);
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdPrint")->isEnabled());
}

TEST_P(OrderPanelsTest, WithoutThePrintRightPrintStaysOffInEveryMode) {
    {
        // Without the inquiry right the opening screen calls up no order.
        SecureWith("NMDP");
        frmSalesOrder sales(g);
        EXPECT_FALSE(Child<QLineEdit>(sales, "txtSONo")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(sales, "cmdLookup(0)")->isEnabled());
    }
    g.gCurrentSession = std::make_shared<GrantedLetters>("NMDI");
    frmPurchaseOrder screen(g);
    EXPECT_TRUE(Child<QLineEdit>(screen, "txtPONo")->isEnabled());
    for (FormMode mode : {FormMode::Inquiry, FormMode::Modify, FormMode::Delete}) {
        screen.SwitchMode(mode);
        EXPECT_FALSE(Child<QPushButton>(screen, "cmdPrint")->isEnabled()) << static_cast<int>(mode);
        EXPECT_TRUE(Child<QPushButton>(screen, "cmdOptions")->isEnabled());
    }
}

TEST_P(OrderPanelsTest, PurchaseOrderSetDefaultKeepsDraftingAndDispatchButNotTheLineTax) {
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\PO", "SalesTaxID", "VAT4");
    frmPurchaseOrder screen(g);
    screen.SwitchMode(FormMode::New);
    Child<QPlainTextEdit>(screen, "txtPrintHeader")->setPlainText("Please supply\nthe following");
    Child<QPlainTextEdit>(screen, "txtPrintFooter")->setPlainText("Thanking you");
    Child<QComboBox>(screen, "cmbSignatory")->setCurrentIndex(0);
    Type(screen, "txtPartyCode", "V001");
    Type(screen, "txtEDGPPartyCode", "G01");
    Click(screen, "cmdSaveDefault");
    EXPECT_EQ(Stored("PO\\Drafting", "Header"), "Please supply\nthe following");
    EXPECT_EQ(Stored("PO\\Drafting", "Footer"), "Thanking you");
    EXPECT_EQ(Stored("PO\\Drafting", "Signatory"), "0");
    EXPECT_EQ(Stored("PO\\DispatchBilling", "Vendor"), "V001");
    EXPECT_EQ(Stored("PO\\DispatchBilling", "Godown"), "G01");
    EXPECT_EQ(Stored("PO", "SalesTaxID"), "VAT4");

    screen.SwitchMode(FormMode::Inquiry);
    EXPECT_EQ(Child<QLineEdit>(screen, "txtPartyCode")->text(), "");
    screen.SwitchMode(FormMode::New);
    EXPECT_EQ(Child<QPlainTextEdit>(screen, "txtPrintHeader")->toPlainText(), "Please supply\nthe following");
    EXPECT_EQ(Child<QComboBox>(screen, "cmbSignatory")->currentText(), "R. Mehta");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtPartyName")->text(), "Vinod Supplies (12 MG Road, , , , )");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtEDGPPartyName")->text(), "Main Godown (12 MG Road, , , , )");
}

// A signatory added in Master > General while an order is being typed is
// offered as soon as the clerk comes back to the list; the one chosen stays.
TEST_P(OrderPanelsTest, ASignatoryAddedMeanwhileIsOfferedToTheOpenOrder) {
    frmPurchaseOrder screen(g);
    screen.SwitchMode(FormMode::New);
    auto* list = Child<QComboBox>(screen, "cmbSignatory");
    list->setCurrentIndex(list->findText("R. Mehta"));
    ASSERT_GE(list->currentIndex(), 0);
    ASSERT_LT(list->findText("A. Kulkarni"), 0);
    {
        frmAttribute added(g, 0, "SG", 0, "", "Signatory");
        Type(added, "txtAttributeValue", "A. Kulkarni");
        added.Bar()->ClickOK();
        ASSERT_TRUE(added.Saved()) << prompt.LastMessage();
    }
    QFocusEvent comeBack(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(list, &comeBack);
    EXPECT_GE(list->findText("A. Kulkarni"), 0);
    EXPECT_EQ(list->currentText().toStdString(), "R. Mehta");
    list->setCurrentIndex(list->findText("A. Kulkarni"));
    screen.Rules().signatories.selected = list->currentIndex();
    EXPECT_EQ(screen.Rules().signatories.entries.at(static_cast<std::size_t>(list->currentIndex())).text, "A. Kulkarni");
}

TEST_P(OrderPanelsTest, TheSalesTaxButtonWritesTheTaxIntoTheTermsUnlessTheOrderCarriesOneHead) {
    {
        frmPurchaseOrder screen(g);
        EXPECT_FALSE(Child<QPushButton>(screen, "cmdSelectSalesTax")->isHidden());
        EXPECT_TRUE(Child<QLineEdit>(screen, "txtSalesTaxID")->isHidden());
        screen.SwitchMode(FormMode::New);
        screen.lookup = [&](ExtLookupRequest r, int) { return ChooseRow(std::move(r), 3, "VAT4"); };
        GridModel& terms = screen.Rules().Terms(OrderTerms::Commercial);
        Click(screen, "cmdSelectSalesTax");
        EXPECT_EQ(terms.Text(1, 1), "Sales Tax @ 4% Extra (VAT 4%)");
        EXPECT_EQ(terms.MaxRows(), 2);  // it was the entry row: a new one follows
        terms.SetActiveCell(1, 1);
        terms.SetText(1, 1, "Ex works", GridModel::Notify::No);
        Click(screen, "cmdSelectSalesTax");
        EXPECT_EQ(terms.Text(1, 1), "Sales Tax @ 4% Extra (VAT 4%)");
        EXPECT_EQ(terms.MaxRows(), 2);
    }
    Exec(*Company(), "UPDATE \"Par\" SET \"POLevelSalesTax\" = ?", {true});
    frmPurchaseOrder screen(g);
    EXPECT_TRUE(Child<QPushButton>(screen, "cmdSelectSalesTax")->isHidden());
    EXPECT_FALSE(Child<QLineEdit>(screen, "txtSalesTaxID")->isHidden());
    screen.SwitchMode(FormMode::New);
    Type(screen, "txtSalesTaxID", "NOSUCH");
    LeaveBox(screen, "txtSalesTaxID");
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid sales tax");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtSalesTaxID")->text(), "");
    Type(screen, "txtSalesTaxID", "VAT4");
    LeaveBox(screen, "txtSalesTaxID");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtSalesTaxDesc")->text(), "VAT 4%");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtSalesTaxPercent")->text(), "4");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtSalesTaxForm")->text(), "C");
}

TEST_P(OrderPanelsTest, OnlyADirectDispatchWithBillingShowsTheBillToAndTheCommission) {
    Exec(*Company(), "UPDATE \"Par\" SET \"POCommission\" = ?", {true});
    {
        frmPurchaseOrder screen(g);
        auto* tabs = Child<QTabWidget>(screen, "tabPO");
        auto* type = Child<QComboBox>(screen, "cmbOrderType");
        const auto commissionShown = [&] {
            return !Child<QLineEdit>(screen, "txtCommAmt")->isHidden() &&
                   !Child<QPushButton>(screen, "cmdLookup(4)")->isHidden();
        };
        type->setCurrentIndex(2);
        EXPECT_FALSE(Child<QLineEdit>(screen, "txtBillToCode")->isHidden());
        EXPECT_FALSE(Child<QPushButton>(screen, "cmdLookup(3)")->isHidden());
        EXPECT_TRUE(commissionShown());
        tabs->setCurrentIndex(4);
        EXPECT_EQ(tabs->tabText(4), "&5 Dispatch && Billing");
        type->setCurrentIndex(1);
        EXPECT_TRUE(Child<QLineEdit>(screen, "txtBillToCode")->isHidden());
        EXPECT_FALSE(commissionShown());
        EXPECT_FALSE(Child<QLineEdit>(screen, "txtEDGPPartyCode")->isHidden());
        EXPECT_EQ(tabs->currentIndex(), 4);  // only "Stock" goes back to the items
        type->setCurrentIndex(0);
        EXPECT_EQ(tabs->currentIndex(), 0);
    }
    Exec(*Company(), "UPDATE \"Par\" SET \"POCommission\" = ?", {false});
    frmPurchaseOrder screen(g);
    Child<QComboBox>(screen, "cmbOrderType")->setCurrentIndex(2);
    EXPECT_FALSE(Child<QLineEdit>(screen, "txtBillToCode")->isHidden());
    EXPECT_TRUE(Child<QLineEdit>(screen, "txtCommAmt")->isHidden());
}

// The pages and what a clerk meets on them: a click on a page in New or
// Modify goes to its first box and elsewhere moves nothing; the delivery
// date is shown only for stored orders; the terms grids' row buttons and
// Ctrl+Delete keep the entry row last.
TEST_P(OrderPanelsTest, ThePagesTakeTheClerkToTheirFirstBoxAndTheTermsKeepTheirEntryRow) {
    frmPurchaseOrder screen(g);
    screen.show();
    auto* tabs = Child<QTabWidget>(screen, "tabPO");
    const QStringList pages = {"&1 Items", "&2 Commercial Terms", "&3 Payment Terms", "&4 Drafting",
                               "&5 Dispatch && Billing", "&6 Ref. SO"};
    ASSERT_EQ(tabs->count(), pages.size());
    for (int i = 0; i < tabs->count(); ++i) EXPECT_EQ(tabs->tabText(i), pages[i]);
    const auto clickTab = [&](int index) {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCoreApplication::processEvents();
    };
    screen.SwitchMode(FormMode::Inquiry);
    clickTab(3);
    EXPECT_FALSE(Child<QLineEdit>(screen, "txtContactPerson")->hasFocus());
    EXPECT_FALSE(screen.Rules().Items().IsColumnHidden(pocol::kDeliveryDate));
    screen.SwitchMode(FormMode::New);
    EXPECT_TRUE(screen.Rules().Items().IsColumnHidden(pocol::kDeliveryDate));
    for (const auto& [box, shown] : {std::pair{"txtPOValue", "0.00"}, std::pair{"txtTotalQty", "0.00"},
                                     std::pair{"txtExDutyPercent", "0"}, std::pair{"txtCommAmt", ""},
                                     std::pair{"txtCommJVAmt", ""}})
        EXPECT_EQ(Child<QLineEdit>(screen, box)->text(), shown) << box;
    clickTab(3);
    EXPECT_TRUE(Child<QLineEdit>(screen, "txtContactPerson")->hasFocus());
    clickTab(4);
    EXPECT_TRUE(Child<QLineEdit>(screen, "txtEDGPPartyCode")->hasFocus());
    // The delivery place takes lines as the stored column does; the drafting
    // texts are held to their 500 characters.
    auto* deliveryAt = Child<QPlainTextEdit>(screen, "txtDeliveryAt");
    deliveryAt->setFocus();
    QTest::keyClicks(deliveryAt, "Plot 4");
    QTest::keyClick(deliveryAt, Qt::Key_Return);
    QTest::keyClicks(deliveryAt, "MIDC Pune");
    EXPECT_EQ(deliveryAt->toPlainText(), "Plot 4\nMIDC Pune");
    auto* header = Child<QPlainTextEdit>(screen, "txtPrintHeader");
    header->setPlainText(QString(600, 'x'));
    EXPECT_EQ(header->toPlainText().size(), 500);

    GridModel& terms = screen.Rules().Terms(OrderTerms::Payment);
    clickTab(2);
    Click(screen, "cmdAddRowPT");  // on the only row: a blank row before the entry row
    EXPECT_EQ(terms.MaxRows(), 2);
    terms.SetText(1, 1, "30 days", GridModel::Notify::No);
    terms.SetActiveCell(1, 2);
    Click(screen, "cmdDeleteRowPT");  // the entry row stays
    EXPECT_EQ(terms.MaxRows(), 2);
    terms.SetActiveCell(1, 1);
    Click(screen, "cmdDeleteRowPT");
    EXPECT_EQ(terms.MaxRows(), 1);
    terms.SetText(1, 1, "typed", GridModel::Notify::No);
    int key = kGridKeyDelete;
    terms.Events().keyDown(key, kGridCtrlMask);  // the only row is emptied
    EXPECT_EQ(terms.MaxRows(), 1);
    EXPECT_EQ(terms.Text(1, 1), "");

    // The sales order's channel page goes to the salesman, whose code (as
    // the broker's) is the shorter one.
    frmSalesOrder sales(g);
    sales.show();
    sales.SwitchMode(FormMode::Modify);
    auto* salesTabs = Child<QTabWidget>(sales, "tabSO");
    QTabBar* bar = salesTabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(4).center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Child<QLineEdit>(sales, "txtSalesManCode")->hasFocus());
    EXPECT_EQ(Child<QLineEdit>(sales, "txtSalesManCode")->maxLength(), 7);
    EXPECT_EQ(Child<QLineEdit>(sales, "txtBrokerCode")->maxLength(), 7);
    // The commission boxes show with their labels by the basis.
    auto* basis = Child<QComboBox>(sales, "cmbCommBasis");
    for (const auto& [index, rate, amount, diff] :
         {std::tuple{0, false, false, false}, std::tuple{1, false, true, false}, std::tuple{2, true, true, false},
          std::tuple{3, false, false, true}}) {
        SCOPED_TRACE(index);
        basis->setCurrentIndex(index);
        EXPECT_EQ(!Child<QWidget>(sales, "lblCommRate")->isHidden(), rate);
        EXPECT_EQ(!Child<QWidget>(sales, "txtCommRate")->isHidden(), rate);
        EXPECT_EQ(!Child<QWidget>(sales, "lblCommAmt")->isHidden(), amount);
        EXPECT_EQ(!Child<QWidget>(sales, "lblRateDiff")->isHidden(), diff);
        EXPECT_EQ(!Child<QWidget>(sales, "txtRateDiff")->isHidden(), diff);
    }
}

// Each party field's lookup, opened by its button or by Insert in its code
// box as a clerk does: the list holds only the field's kinds, and the picked
// code lands in the box with its name (and address where the field shows it).
TEST_P(OrderPanelsTest, ThePartyLookupsOfferTheirKindsAndPutTheChoiceInPlace) {
    frmSalesOrder sales(g);
    frmPurchaseOrder purchase(g);
    const std::string address = " (12 MG Road, , , , )";
    struct Case {
        ScreenFrame& screen;
        const char* box;
        const char* button;  // nullptr: Insert in the box
        const char* pick;
        std::vector<std::string> listed;
        std::string name;
        const char* nameBox;
    } const cases[] = {
        {sales, "txtDispatchToCode", "cmdLookup(2)", "D01", {"C001", "D01"}, "Delhi Consignee" + address,
         "txtDispatchToName"},
        {sales, "txtDispatchToCode", nullptr, "C001", {"C001", "D01"}, "Kiran Traders" + address, "txtDispatchToName"},
        {sales, "txtTransporterCode", "cmdLookup(3)", "T01", {"T01"}, "Fast Carriers" + address, "txtTransporterName"},
        {sales, "txtTransporterCode", nullptr, "T01", {"T01"}, "Fast Carriers" + address, "txtTransporterName"},
        {sales, "txtSalesManCode", "cmdLookup(4)", "S01", {"S01"}, "Sunil Sales", "txtSalesManName"},
        {sales, "txtSalesManCode", nullptr, "S01", {"S01"}, "Sunil Sales", "txtSalesManName"},
        {sales, "txtCommAgentCode", "cmdLookup(5)", "A01", {"A01"}, "Ajay Agencies", "txtCommAgentName"},
        {sales, "txtCommAgentCode", nullptr, "A01", {"A01"}, "Ajay Agencies", "txtCommAgentName"},
        {sales, "txtBrokerCode", "cmdLookup(7)", "B01", {"B01"}, "Bharat Brokers", "txtBrokerName"},
        {sales, "txtBrokerCode", nullptr, "B01", {"B01"}, "Bharat Brokers", "txtBrokerName"},
        {sales, "txtVendorCode", "cmdLookup(8)", "M01", {"M01", "V001"}, "Modern Mfg", "txtVendorName"},
        {sales, "txtVendorCode", nullptr, "V001", {"M01", "V001"}, "Vinod Supplies", "txtVendorName"},
        {purchase, "txtTransporterCode", nullptr, "T01", {"T01"}, "Fast Carriers" + address, "txtTransporterName"},
    };
    for (ScreenFrame* s : {static_cast<ScreenFrame*>(&sales), static_cast<ScreenFrame*>(&purchase)}) {
        s->show();
        s->SwitchMode(FormMode::New);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen.objectName().toStdString()) + " " + c.box + " " +
                     (c.button ? c.button : "Insert"));
        auto* box = Child<QLineEdit>(c.screen, c.box);
        box->clear();
        Child<QTabWidget>(c.screen, &c.screen == &sales ? "tabSO" : "tabPO")->setCurrentWidget(box->parentWidget());
        ModalSteps steps;
        std::vector<std::string> listed;
        steps.On("zrlookup", [&](QDialog& lookup) {
            auto* search = Child<QLineEdit>(lookup, "txtlookup");
            search->setFocus();
            QTest::keyClick(search, Qt::Key_Return);
            QCoreApplication::processEvents();
            auto* lines = Child<QListWidget>(lookup, "lstlookup");
            for (int r = 0; r < lines->count(); ++r) {
                const std::string code = lines->item(r)->text().section('\t', 0, 0).trimmed().toStdString();
                listed.push_back(code);
                if (code == c.pick) lines->setCurrentRow(r);
            }
            QTest::mouseClick(Child<QPushButton>(lookup, "cmdok"), Qt::LeftButton);
        });
        if (c.button) {
            QTest::mouseClick(Child<QPushButton>(c.screen, c.button), Qt::LeftButton);
        } else {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Insert);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"zrlookup"});
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(box->text().toStdString(), c.pick);
        EXPECT_EQ(Child<QLineEdit>(c.screen, c.nameBox)->text().toStdString(), c.name);
    }

    // Entered by a click, the transporter box selects its code for retyping.
    auto* transporter = Child<QLineEdit>(sales, "txtTransporterCode");
    Child<QTabWidget>(sales, "tabSO")->setCurrentWidget(transporter->parentWidget());
    sales.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sales));
    Child<QPlainTextEdit>(sales, "txtDeliveryAt")->setFocus();
    QTest::mouseClick(transporter, Qt::LeftButton, {}, QPoint(4, transporter->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(transporter->hasFocus());
    EXPECT_EQ(transporter->selectedText(), "T01");
    // So do the other code boxes and the customer's order number.
    for (const char* name : {"txtPartyPONo", "txtSalesManCode"}) {
        SCOPED_TRACE(name);
        auto* box = Child<QLineEdit>(sales, name);
        if (box->parentWidget() != &sales) Child<QTabWidget>(sales, "tabSO")->setCurrentWidget(box->parentWidget());
        box->setText("S01");
        Child<QPlainTextEdit>(sales, "txtDeliveryAt")->setFocus();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText(), "S01");
    }
}

// The sales order's lookup lists the customer's order reference beside the
// number and loads the chosen order by its internal id.
TEST_P(OrderPanelsTest, TheSalesOrderLookupListsTheCustomersReferenceAndLoadsTheChoice) {
    SalesOrderRules stored(g);
    NewSO(stored, {{"I1"}});
    stored.header.partyPONo = "PO-77";
    stored.header.partyPODate = Date::FromParts(2007, 4, 2);
    ASSERT_TRUE(stored.Ok()) << prompt.LastMessage();

    frmSalesOrder screen(g);
    screen.SwitchMode(FormMode::Modify);
    std::vector<std::string> columns;
    frmOrder::LookupRow row{};
    screen.lookup = [&](ExtLookupRequest r, int lookIn) {
        EXPECT_EQ(lookIn, 0);
        ExtLookup shown(r, CompanyDbOf(g));
        columns = shown.ColumnNames();
        row = ChooseRow(std::move(r), 0, "SO/0708/0001");
        return row;
    };
    Click(screen, "cmdLookup(0)");
    EXPECT_EQ(columns, (std::vector<std::string>{"SO No", "SO Date", "Party PO No", "Party PO Date", "Party Name",
                                                 "SO Id", "Order Type"}));
    EXPECT_EQ(row[2], "PO-77");
    EXPECT_EQ(row[6], "Regular");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtSONo")->text(), "SO/0708/0001");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtPartyPONo")->text(), "PO-77");
    EXPECT_EQ(screen.Rules().Items().Text(ocol::kItemCode, 1), "I1");
}

// The purchase order's lookup lists the open year's orders with the vendor
// and the gate-pass party and loads the choice with every party's address.
TEST_P(OrderPanelsTest, ThePurchaseOrderLookupListsTheYearsOrdersAndLoadsTheChoice) {
    PurchaseOrderRules stored(g);
    NewPO(stored, {{"I1"}});
    stored.header.edgpPartyCode = "G01";
    ASSERT_TRUE(stored.Ok()) << prompt.LastMessage();
    Insert(*Company(), "PO",
           {{"POId", "550604001"}, {"PONo", "OLD/1"}, {"PODate", SqlDate::Ymd(2006, 4, 1)}, {"PartyCode", "V001"},
            {"OrderType", 0}});

    frmPurchaseOrder screen(g);
    screen.SwitchMode(FormMode::Modify);
    std::vector<std::string> columns;
    int listed = 0;
    frmOrder::LookupRow row{};
    screen.lookup = [&](ExtLookupRequest r, int lookIn) {
        EXPECT_EQ(lookIn, 0);
        ExtLookup shown(r, CompanyDbOf(g));
        columns = shown.ColumnNames();
        shown.Load();
        listed = shown.RowCount();
        row = ChooseRow(std::move(r), 0, "PO/ABC/0001");
        return row;
    };
    Click(screen, "cmdLookup(0)");
    EXPECT_EQ(columns, (std::vector<std::string>{"PO No", "PO Date", "Vendor Name", "DispatchTo PartyName", "PO Id",
                                                 "Order Type"}));
    EXPECT_EQ(listed, 1);  // the order of the year before is not offered
    EXPECT_EQ(row[3], "Main Godown");
    EXPECT_EQ(row[5], "Stock");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtPONo")->text(), "PO/ABC/0001");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtPartyName")->text(), "Vinod Supplies (12 MG Road, , , , )");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtEDGPPartyName")->text(), "Main Godown (12 MG Road, , , , )");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtBillToName")->text(), " (, , , , )");
}

TEST_P(OrderPanelsTest, TheCommissionVoucherLookupHeadsItsColumnsAndLooksInTheDate) {
    frmPurchaseOrder screen(g);
    screen.SwitchMode(FormMode::New);
    std::vector<std::string> columns;
    int lookIn = -1;
    screen.lookup = [&](ExtLookupRequest r, int in) {
        columns = ExtLookup(std::move(r), CompanyDbOf(g)).ColumnNames();
        lookIn = in;
        return frmOrder::LookupRow{};
    };
    Click(screen, "cmdLookup(4)");
    EXPECT_EQ(columns, (std::vector<std::string>{"Voucher No", "Date", "Amount", "Financial Year"}));
    EXPECT_EQ(lookIn, 1);
}

// The items page comes forward with every clearing (a number not stored
// included, which keeps the clerk in the number box) and with a stock order
// called up by its number.
TEST_P(OrderPanelsTest, EveryClearingAndATypedStockOrderBringTheItemsPageForward) {
    PurchaseOrderRules stored(g);
    NewPO(stored, {{"I1"}});
    ASSERT_TRUE(stored.Ok()) << prompt.LastMessage();
    frmPurchaseOrder po(g);
    frmSalesOrder so(g);
    for (ScreenFrame* screen : std::initializer_list<ScreenFrame*>{&po, &so}) {
        SCOPED_TRACE(screen->objectName().toStdString());
        screen->show();
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
        screen->SwitchMode(FormMode::Inquiry);
        auto* tabs = Child<QTabWidget>(*screen, screen == &po ? "tabPO" : "tabSO");
        tabs->setCurrentIndex(2);
        auto* number = Child<QLineEdit>(*screen, screen == &po ? "txtPONo" : "txtSONo");
        number->setFocus();
        number->setText("NONE/1");
        Child<QPushButton>(*screen, "cmdPrint")->setFocus();  // the number box left
        QCoreApplication::processEvents();
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_TRUE(number->hasFocus());
        screen->hide();
    }
    auto* tabs = Child<QTabWidget>(po, "tabPO");
    tabs->setCurrentIndex(3);
    Child<QLineEdit>(po, "txtPONo")->setText("PO/ABC/0001");
    LeaveBox(po, "txtPONo");
    EXPECT_EQ(Child<QComboBox>(po, "cmbOrderType")->currentIndex(), 0);
    EXPECT_EQ(tabs->currentIndex(), 0);
}

// A pick from another document (Pick Using) takes its party and lines and
// leaves the number and date the clerk typed in the header, on each screen
// that picks: the sales order from a quotation, the purchase order from a
// quotation and from a sales order.
TEST_P(OrderPanelsTest, PickUsingKeepsTheTypedNumberAndDate) {
    Exec(*Company(), "UPDATE \"Par\" SET \"SOAutoNumbering\" = ?, \"POAutoNumbering\" = ?", {false, false});
    Insert(*Company(), "Quotation", {{"QuotationID", "600704001"}, {"QuotationNo", "Q/1"}, {"PartyCode", "C001"}});
    Insert(*Company(), "QuotationItem",
           {{"QuotationItemID", "600704001-01001"}, {"QuotationId", "600704001"}, {"ItemCode", "I2"}, {"Quantity", 3},
            {"Rate", 100}, {"DiscPercent", 0}});
    SalesOrderRules stored(g);
    NewSO(stored, {{"I1"}});
    stored.header.soNo = "SO/STORED";
    ASSERT_TRUE(stored.Ok()) << prompt.LastMessage();
    frmSalesOrder so(g);
    frmPurchaseOrder po(g);
    struct Pick {
        const char* what;
        frmOrder* screen;
        const char *number, *date, *lines, *picker;  // the picker: a button, or an action of the pick menu
        int col;
        const char* chosen;
    };
    const Pick picks[] = {{"a sales order from a quotation", &so, "txtSONo", "txtSODate", "ssSO", "cmdPick", 0, "Q/1"},
                          {"a purchase order from a quotation", &po, "txtPONo", "txtPODate", "ssPO", "mnuPOQuotation",
                           0, "Q/1"},
                          {"a purchase order from a sales order", &po, "txtPONo", "txtPODate", "ssPO",
                           "mnuPOSalesOrder", 0, "SO/STORED"}};
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.what);
        frmOrder& screen = *p.screen;
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        screen.SwitchMode(FormMode::New);
        auto* number = Child<QLineEdit>(screen, p.number);
        ASSERT_TRUE(number->isEnabled());
        number->setFocus();
        QTest::keyClicks(number, "MY/7");
        QTest::keyClick(number, Qt::Key_Tab);
        auto* date = Child<NullableDateEdit>(screen, p.date);
        date->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(date, "20052007");
        QTest::keyClick(date, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(date->Value(), QDate(2007, 5, 20));
        screen.lookup = [&](ExtLookupRequest r, int) { return ChooseRow(std::move(r), p.col, p.chosen); };
        if (auto* action = screen.findChild<QAction*>(p.picker)) action->trigger();
        else Click(screen, p.picker);
        QCoreApplication::processEvents();
        EXPECT_NE(Child<GridView>(screen, p.lines)->Model().Text(ocol::kItemCode, 1), "");  // the lines were taken
        EXPECT_EQ(number->text(), "MY/7");
        EXPECT_EQ(date->Value(), QDate(2007, 5, 20));
        screen.hide();
    }
}

DA_ON_BOTH_ENGINES(OrderPanelsTest);

}  // namespace
}  // namespace veltrano::test
