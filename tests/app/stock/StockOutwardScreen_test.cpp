// The despatch screen offscreen: a challan cum invoice entered through its
// boxes and item grid, allocated by the grid's stock button and saved by
// OK; a typed consignee brings its name and tax type; the excise invoice's
// Options open the settings of its series.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <iostream>
#include <memory>

#include "app/shell/MainWindow.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/frmItemLkUp.h"
#include "app/stock/frmStockOutward.h"
#include "data/schema/Schema.h"
#include "platform/grid/GridView.h"
#include "platform/ui/KeyboardEntry.h"
#include "tests/app/stock/StockOutwardFixture.h"
#include "tests/support/CodeListPick.h"
#include "tests/support/GrantedLetters.h"
#include "tests/support/ItemCellLookup.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/QtWarnings.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/SecuredSystemDatabase.h"
#include "tests/support/WorkspaceWithChooser.h"

namespace veltrano::test {
namespace {

using StockOutwardScreen = StockOutwardTest;

TEST_P(StockOutwardScreen, AChallanCumInvoiceIsEnteredAllocatedAndSaved) {
    Insert(*Company(), "PartyMaster", {{"PartyCode", "C2"}, {"PartyName", "Customer Two"}, {"PartyType", "BY"},
                                       {"TaxTypeId", 2}});
    Receive("01/04/2007", 20);
    frmStockOutward screen(g, "35");
    screen.ModeButton(FormMode::New)->click();
    Type(screen, "txtDocDate", "10/04/2007");
    Type(screen, "txtConsignorCode", "GD1");
    Type(screen, "txtConsigneeCode", "c2");
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(Child<QLineEdit>(screen, "txtConsigneeCode"), &leave);
    EXPECT_EQ(Child<QLineEdit>(screen, "txtConsigneeName")->text(), "Customer Two (, , , , )");
    EXPECT_EQ(screen.Rules().header.taxType, "VAT");
    Type(screen, "txtaccount", "CU1");
    screen.Rules().salesAccount = "SALES";
    ASSERT_TRUE(screen.Rules().ChooseTaxHead("TXY"));
    GridModel& items = screen.Rules().Items();
    ASSERT_TRUE(items.TypeText(socol::kItemCode, 1, "F1"));
    EXPECT_EQ(items.Text(socol::kName, 1), "Item F1");
    EXPECT_EQ(items.Text(socol::kStock, 1), "FIFO");
    ASSERT_TRUE(items.TypeText(socol::kQty, 1, "10"));
    ASSERT_TRUE(items.TypeText(socol::kRate, 1, "100"));
    items.ClickButton(socol::kStock, 1);
    EXPECT_EQ(items.Text(socol::kView, 1), "A");
    Click(screen, "cmdOK");
    EXPECT_EQ(LastMessage(), "Challan cum Invoice # 0001 dt 10/04/2007 successfully created\r\n\r\n");
    EXPECT_EQ(Entries("0001"), "1 CU1 1180.00 Dr; 2 SALES 1000.00 Cr; 3 STAX 180.00 Cr; ");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtConsigneeCode")->text(), "");  // cleared for the next
}

// A consignor picked from its list moves on to what this despatch asks
// next: the receipt it goes against for a direct supplier, else the
// consignee while none is given, else the items (Goto Items, which opens
// the item tab on the first line's item code).
TEST_P(StockOutwardScreen, AConsignorPickedMovesOnToTheReceiptOrTheItems) {
    const struct {
        const char* kind;
        const char* type;
        const char* code;
        const char* consignee;
        const char* focus;
    } cases[] = {{"35", "Supplier", "S2", "", "txtInwardDocNo"},
                 {"35", "Godown", "GD1", "C1", "cmdGotoItems"},
                 {"35", "Godown", "GD1", "", "txtConsigneeCode"},
                 {"32", "Godown", "GD1", "", "txtConsigneeCode"},
                 {"34", "Godown", "GD1", "", "txtConsigneeCode"}};
    Insert(*Company(), "PartyMaster", {{"PartyCode", "S2"}, {"PartyName", "Supplier Two"}, {"PartyType", "SP"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.code + " to " + c.consignee);
        auto screen = std::make_unique<frmStockOutward>(g, c.kind);
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        screen->ModeButton(FormMode::New)->click();
        Child<QLineEdit>(*screen, "txtConsigneeCode")->setText(c.consignee);
        auto* types = Child<QComboBox>(*screen, "cmbConsignor");
        types->setCurrentIndex(types->findText(c.type));
        emit types->activated(types->currentIndex());
        auto* code = Child<QLineEdit>(*screen, "txtConsignorCode");
        const CodeListPick pick = PickThroughCodeList(
            [code] {
                code->setFocus();
                QTest::keyClick(code, Qt::Key_Insert);
            },
            c.code);
        EXPECT_EQ(pick.opened, std::vector<std::string>{"zrlookup"});
        EXPECT_EQ(code->text().toStdString(), c.code);
        ASSERT_NE(screen->focusWidget(), nullptr);
        EXPECT_EQ(screen->focusWidget()->objectName().toStdString(), c.focus);
    }
    frmStockOutward screen(g, "35");
    screen.ModeButton(FormMode::New)->click();
    Click(screen, "cmdGotoItems");
    EXPECT_EQ(Child<QTabWidget>(screen, "tabSD")->currentIndex(), 1);
    EXPECT_EQ(screen.Rules().Items().ActiveCol(), socol::kItemCode);
    EXPECT_EQ(screen.Rules().Items().ActiveRow(), 1);
}

// The transporter, bank, broker and salesman buttons pick from the code
// list of their party type and move on to the field after the party.
TEST_P(StockOutwardScreen, PartyButtonsPickFromTheCodeListAndMoveOn) {
    const struct {
        const char* button;
        const char* type;
        const char* code;
        const char* box;
        int tab;
        const char* next;
    } cases[] = {{"cmdLookup(3)", "TR", "TR0001", "txtTransporterCode", 2, "txtLRNo"},
                 {"cmdLookup(6)", "BK", "BK0001", "txtBankCode", 4, "txtPymtTerms"},
                 {"cmdlkupcode(3)", "BR", "BR0001", "txtBrokerCode", 5, "txtSalesManCode"},
                 {"cmdlkupcode(4)", "SM", "SM0001", "txtSalesManCode", 5, "txtRemarks"}};
    for (const auto& c : cases)
        Insert(*Company(), "PartyMaster",
               {{"PartyCode", c.code}, {"PartyName", std::string("Party ") + c.type}, {"PartyType", c.type}});
    auto screen = std::make_unique<frmStockOutward>(g, "35");
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->ModeButton(FormMode::New)->click();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Child<QTabWidget>(*screen, "tabSD")->setCurrentIndex(c.tab);
        const CodeListPick pick = PickThroughCodeList(*Child<QPushButton>(*screen, c.button), c.code);
        EXPECT_EQ(pick.opened, std::vector<std::string>{"zrlookup"});
        EXPECT_EQ(Child(*screen, c.box)->text().toStdString(), c.code);
        ASSERT_NE(screen->focusWidget(), nullptr);
        EXPECT_EQ(screen->focusWidget()->objectName().toStdString(), c.next);
    }
}

// The consignor, transporter, account and credit boxes offer their whole
// text however the focus comes to them; other boxes leave it to the box.
TEST_P(StockOutwardScreen, CodeAndCreditBoxesOfferTheirWholeText) {
    auto screen = std::make_unique<frmStockOutward>(g, "35");
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->ModeButton(FormMode::New)->click();
    const struct {
        const char* box;
        bool offersText;
    } boxes[] = {{"txtConsignorCode", true}, {"txtTransporterCode", true}, {"txtaccount", true},
                 {"txtCredit", true},        {"txtBrokerCode", false}};
    auto* tabs = Child<QTabWidget>(*screen, "tabSD");
    for (const auto& k : boxes) {
        SCOPED_TRACE(k.box);
        auto* box = Child(*screen, k.box);
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->widget(t)->isAncestorOf(box)) tabs->setCurrentIndex(t);
        Child<QPushButton>(*screen, "cmdCancel")->setFocus();  // whatever the tab change focused is left first
        box->setText("12");
        box->setFocus(Qt::MouseFocusReason);  // a click: the box itself selects nothing
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText() == "12", k.offersText);
    }
}

// The challan cum invoice's item cell: Insert, pressed while typing in it,
// opens the item lookup, and its choice fills the line as a typed code does.
// The allocation button then shows the method the message names.
TEST_P(StockOutwardScreen, TheItemCellOffersTheItemLookup) {
    frmStockOutward screen(g, "35");
    screen.show();
    screen.ModeButton(FormMode::New)->click();
    auto* grid = Child<GridView>(screen, "ssStkDspth");
    const ItemCellPick pick = PickThroughItemCell(*grid, socol::kItemCode, 1, "F1", true);
    EXPECT_EQ(pick.opened, std::vector<std::string>{"frmItemLkUp"});
    EXPECT_EQ(pick.hint, kItemLookupHint);
    GridModel& items = screen.Rules().Items();
    EXPECT_EQ(items.Text(socol::kItemCode, 1), "F1");
    EXPECT_EQ(items.Text(socol::kName, 1), "Item F1");
    EXPECT_EQ(items.ActiveCol(), socol::kQty);
    EXPECT_EQ(items.Text(socol::kStock, 1), "FIFO");
    EXPECT_EQ(grid->model()->data(grid->IndexOf(socol::kStock, 1)).toString(), "FIFO");
}

// The keyboard stays in the line grid through the screen's own handlers, and
// Qt never complains of an editor the grid does not know, up to closing the
// screen with a cell still being typed in.
TEST_P(StockOutwardScreen, TypingLinesKeepsTheKeyboardInTheGrid) {
    WarningLog log;
    auto screen = std::make_unique<frmStockOutward>(g, "35");
    screen->show();
    screen->ModeButton(FormMode::New)->click();
    auto* grid = Child<GridView>(*screen, "ssStkDspth");
    PickThroughItemCell(*grid, socol::kItemCode, 1, "F1");
    // The window comes back to the front once the lookup is gone.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    EXPECT_TRUE(grid->hasFocus());
    GridModel& items = screen->Rules().Items();
    auto keys = [](const char* text) {
        for (const char* c = text; *c; ++c) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "the keyboard left the window";
            if (*c == '\t') {
                QTest::keyClick(focus, Qt::Key_Tab);
            } else if (*c == '\n') {
                QTest::keyClick(focus, Qt::Key_Return);
            } else {
                QTest::keyClick(focus, *c);
            }
            QCoreApplication::processEvents();
        }
    };
    keys("10\n");
    EXPECT_EQ(items.Text(socol::kQty, 1), "10.00");
    items.SetActiveCell(socol::kItemCode, 2);
    keys("it1\n");  // the entry row: a new one grows below
    EXPECT_EQ(items.Text(socol::kItemCode, 2), "IT1");
    EXPECT_EQ(items.MaxRows(), 3);
    keys("\t");
    EXPECT_TRUE(grid->hasFocus());
    items.SetActiveCell(socol::kItemCode, 3);
    keys("F1\n");  // refused: the item is on row 1 already
    EXPECT_EQ(items.Text(socol::kItemCode, 3), "");
    EXPECT_TRUE(grid->hasFocus());
    items.SetActiveCell(socol::kQty, 1);
    keys("12\t7");
    EXPECT_EQ(items.Text(socol::kQty, 1), "12.00");
    screen.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.EditorComplaints(), std::vector<std::string>{});
}

// The screen by keys: the boxes that only show a figure stay out of the way
// of Tab in a new document; Goto Items and Tab on the Item tab put the
// keyboard in the grid's item cell; Space on the stock cell allocates the
// line as a click on it does.
TEST_P(StockOutwardScreen, TheItemsAreReachedAndAllocatedByKeys) {
    InstallKeyboardEntry();
    Receive("01/04/2007", 20);
    // In a workspace, as the main window holds it: Alt and a letter are
    // the screen's before Qt's own shortcuts.
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    auto* held = new frmStockOutward(g, "35");
    frmStockOutward& screen = *held;
    area->addSubWindow(held)->show();
    main.show();
    QApplication::setActiveWindow(&main);
    screen.ModeButton(FormMode::New)->click();
    QCoreApplication::processEvents();
    for (const char* shown : {"txtaccountname", "txtaccountbalance", "txtConsigneeName", "txtConsignorName",
                              "txtDueDate", "txtInwardDocDate", "txtTotalAmt"})
        EXPECT_TRUE(Child<QLineEdit>(screen, shown)->isReadOnly()) << shown;
    EXPECT_FALSE(Child<QLineEdit>(screen, "txtaccount")->isReadOnly());
    auto* grid = Child<GridView>(screen, "ssStkDspth");
    GridModel& items = screen.Rules().Items();
    auto* tabs = Child<QTabWidget>(screen, "tabSD");

    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(items.ActiveCol(), socol::kItemCode);
    EXPECT_EQ(items.ActiveRow(), 1);

    tabs->tabBar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tabs->tabBar(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), grid);

    Type(screen, "txtDocDate", "10/04/2007");
    Type(screen, "txtConsignorCode", "GD1");
    ASSERT_TRUE(items.TypeText(socol::kItemCode, 1, "F1"));
    ASSERT_TRUE(items.TypeText(socol::kQty, 1, "10"));
    ASSERT_TRUE(items.TypeText(socol::kRate, 1, "100"));
    items.SetActiveCell(socol::kStock, 1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(items.Text(socol::kView, 1), "A");
}

TEST_P(StockOutwardScreen, OptionsOpenTheSettingsOfTheKindsSeries) {
    zrmdi window(g, MainWindowOptions{});
    std::vector<int> panels;
    window.SetCompanySettingsScreen([&](zrmdi&, int panel) {
        panels.push_back(panel);
        return false;
    });
    frmStockOutward screen(g, "32");
    Click(screen, "cmdOptions");
    EXPECT_EQ(panels, std::vector<int>{17});
}

// The modes as the clerk meets them: New starts at the number, or at the
// date where an excise invoice's number is the series' alone (the number
// box then closed to typing); leaving the date proposes the number; a tab
// opened puts the keyboard on its first field; outside New a number typed
// and left opens that despatch, or says there is none.
TEST_P(StockOutwardScreen, ModesStartAtTheirFieldAndANumberLeftOpensItsDespatch) {
    auto screen = std::make_unique<frmStockOutward>(g, "35");
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->ModeButton(FormMode::New)->click();
    auto* number = Child<QLineEdit>(*screen, "txtDocNo");
    auto* date = Child<QLineEdit>(*screen, "txtDocDate");
    EXPECT_EQ(screen->focusWidget(), number);
    date->setFocus();
    date->setText("10/04/2007");
    Child<QLineEdit>(*screen, "txtConsignorCode")->setFocus();
    EXPECT_EQ(number->text(), "0001");
    const struct {
        int tab;
        const char* first;
    } tabs[] = {{1, "ssStkDspth"}, {2, "txtTransporterCode"}, {3, "cmdlkupcode(2)"}, {4, "txtCredit"},
                {5, "txtOrderNo"}, {0, "cmbConsignee"}};
    auto* tabSD = Child<QTabWidget>(*screen, "tabSD");
    for (const auto& t : tabs) {
        tabSD->setCurrentIndex(t.tab);
        ASSERT_NE(screen->focusWidget(), nullptr);
        EXPECT_EQ(screen->focusWidget()->objectName().toStdString(), t.first);
    }
    // The charges open on the tax head while there is none, then on the
    // discounts.
    ASSERT_TRUE(screen->Rules().ChooseTaxHead("TXY"));
    tabSD->setCurrentIndex(3);
    EXPECT_EQ(screen->focusWidget()->objectName().toStdString(), "ssDiscount");
    tabSD->setCurrentIndex(0);

    screen->ModeButton(FormMode::Modify)->click();
    EXPECT_EQ(screen->focusWidget(), number);
    number->setText("0404");
    date->setFocus();
    EXPECT_EQ(LastMessage(), "Document does not exist");
    EXPECT_EQ(number->text(), "");

    // An excise invoice numbered by its series takes no typed number; one
    // whose series numbers nothing (a company the wizard has just made)
    // opens its number box, where it refused a save for the number it
    // could not take.
    for (const bool numbered : {true, false}) {
        SCOPED_TRACE(numbered ? "numbered by the series" : "numbered by hand");
        Exec(*Company(), "UPDATE \"Par\" SET \"ECAutoNumbering\" = ?", {numbered});
        auto excise = std::make_unique<frmStockOutward>(g, "32");
        excise->Rules().docNoOverride = false;
        excise->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(excise.get()));
        excise->ModeButton(FormMode::New)->click();
        EXPECT_EQ(Child<QLineEdit>(*excise, "txtDocNo")->isEnabled(), !numbered);
        EXPECT_EQ(excise->focusWidget(), Child<QLineEdit>(*excise, numbered ? "txtDocDate" : "txtDocNo"));
        excise->ModeButton(FormMode::Modify)->click();
        EXPECT_TRUE(Child<QLineEdit>(*excise, "txtDocNo")->isEnabled());
    }
}

// A challan that sales invoices were made from opens on its Transporter
// tab, whatever tab was current, with the tabs it may no longer change
// closed; in Delete the tabs stay as they are and OK is closed.
TEST_P(StockOutwardScreen, AnInvoicedChallanOpensOnItsTransporterTab) {
    clsStocks docs(g);
    clsStock& h = NewDocument(docs, "31");
    AddLine(h, "F1", 10);
    ASSERT_TRUE(h.Add()) << LastMessage();
    const std::string id = h.StockID();
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "0007"}, {"Year", 708}, {"InvoiceType", "44"},
                                         {"SInvID", "440704001"}, {"InvoiceDate", SqlDate::Ymd(2007, 4, 12)}});
    Insert(*Company(), "InvoiceDetail", {{"InvoiceNo", "0007"}, {"Year", 708}, {"EntryNo", 1},
                                         {"SInvItemID", "440704001-01001"}, {"StockItemId", id + "-01001"},
                                         {"Quantity", 10.0}});
    const struct {
        FormMode mode;
        int tabBefore;
        int tabAfter;
        bool tabsOpen;
        bool ok;
    } cases[] = {
        {FormMode::Modify, 5, 2, false, true},   {FormMode::Modify, 0, 2, false, true},
        {FormMode::Inquiry, 5, 2, false, false}, {FormMode::Delete, 5, 5, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " from tab " + std::to_string(c.tabBefore));
        frmStockOutward screen(g, "31");
        screen.ModeButton(c.mode)->click();
        auto* tabs = Child<QTabWidget>(screen, "tabSD");
        tabs->setCurrentIndex(c.tabBefore);
        screen.DisplayRecordThruQL(QString::fromStdString(id));
        EXPECT_EQ(tabs->currentIndex(), c.tabAfter);
        for (int t : {0, 1, 3, 4}) EXPECT_EQ(tabs->isTabEnabled(t), c.tabsOpen) << t;
        EXPECT_EQ(Child<QPushButton>(screen, "cmdOK")->isEnabled(), c.ok);
    }
}

// The lock opens the Transporter tab once, as the challan is shown: the
// clerk who then goes to the General tab and leaves its boxes one after the
// other stays there; the next challan shown opens on its Transporter tab
// again.
TEST_P(StockOutwardScreen, LeavingTheGeneralBoxesOfAnInvoicedChallanKeepsThatTab) {
    clsStocks docs(g);
    clsStock& h = NewDocument(docs, "31");
    AddLine(h, "F1", 10);
    ASSERT_TRUE(h.Add()) << LastMessage();
    const std::string id = h.StockID();
    const std::string number = h.DocNo;
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "0007"}, {"Year", 708}, {"InvoiceType", "44"},
                                         {"SInvID", "440704001"}, {"InvoiceDate", SqlDate::Ymd(2007, 4, 12)}});
    Insert(*Company(), "InvoiceDetail", {{"InvoiceNo", "0007"}, {"Year", 708}, {"EntryNo", 1},
                                         {"SInvItemID", "440704001-01001"}, {"StockItemId", id + "-01001"},
                                         {"Quantity", 10.0}});
    auto screen = std::make_unique<frmStockOutward>(g, "31");
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->ModeButton(FormMode::Modify)->click();
    auto* tabs = Child<QTabWidget>(*screen, "tabSD");
    screen->DisplayRecordThruQL(QString::fromStdString(id));
    ASSERT_EQ(tabs->currentIndex(), 2);
    tabs->setCurrentIndex(5);
    for (const char* box : {"txtBrokerCode", "txtSalesManCode", "txtRemarks", "txtOrderNo"}) {
        SCOPED_TRACE(box);
        Child<QLineEdit>(*screen, box)->setFocus();
        EXPECT_EQ(tabs->currentIndex(), 5);
    }
    Child<QLineEdit>(*screen, "txtRemarks")->setText("sent by road");
    Child<QLineEdit>(*screen, "txtBrokerCode")->setFocus();
    EXPECT_EQ(tabs->currentIndex(), 5);

    // Typed and left in the number box, the challan is shown again: locked,
    // it opens on its Transporter tab.
    auto* docNo = Child<QLineEdit>(*screen, "txtDocNo");
    screen->ModeButton(FormMode::Modify)->click();
    tabs->setCurrentIndex(5);
    docNo->setFocus();
    docNo->setText(QString::fromStdString(number));
    Child<QLineEdit>(*screen, "txtDocDate")->setFocus();
    EXPECT_EQ(tabs->currentIndex(), 2);
}

// Each kind shows the fields it uses: the buyer and sales account on the
// invoicing kinds, the approval status on all of them but the purchase
// return, the challan number on the excise invoice and the challan cum
// invoice, the invoices made on the delivery challan.
TEST_P(StockOutwardScreen, EachKindShowsTheFieldsItUses) {
    const struct {
        const char* kind;
        bool comDtls, buyer, status, challan, invoices, amount;
    } kinds[] = {
        {"31", false, false, false, false, true, false}, {"31", true, false, false, false, true, true},
        {"32", false, true, true, true, false, true},    {"34", false, true, true, false, false, true},
        {"35", false, true, true, true, false, true},    {"36", false, false, false, false, false, false},
        {"37", false, false, false, false, false, false}, {"38", false, true, false, false, false, true},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(std::string(k.kind) + (k.comDtls ? " with commercial details" : ""));
        frmStockOutward screen(g, k.kind, k.comDtls);
        auto shown = [&](const char* name) { return !Child<QWidget>(screen, name)->isHidden(); };
        EXPECT_EQ(shown("txtaccount"), k.buyer);
        EXPECT_EQ(shown("cmbSalesAccount"), k.buyer);
        EXPECT_EQ(shown("cmbStatus"), k.status);
        EXPECT_EQ(shown("txtChallanNo"), k.challan);
        EXPECT_EQ(shown("txtInvoiceDetails"), k.invoices);
        EXPECT_EQ(shown("txtTotalAmt"), k.amount);
    }
}

// An excise invoice numbered apart as a commercial invoice shows that
// number and its date under their own captions, and one chosen by that
// number leaves the keyboard on the document list as the list itself
// does; without it neither shows.
TEST_P(StockOutwardScreen, ACommercialNumberApartShowsItsCaptions) {
    Insert(*Company(), "PartyMaster", {{"PartyCode", "C4"}, {"PartyName", "Customer Four"}, {"PartyType", "BY"}});
    Insert(*Company(), "Stock", {{"StockID", "320704001"}, {"DocNo", "EX/1"}, {"DocType", "32"},
                                 {"DocDate", SqlDate::Ymd(2007, 4, 12)}, {"Consignor", "GD1"}, {"Consignee", "C4"}});
    Insert(*Company(), "StockOutward",
           {{"StockID", "320704001"}, {"HasComDtls", false}, {"NoOfPkgs", 0}, {"Freight", 0.0}});
    Insert(*Company(), "StockItem", {{"StockItemId", "320704001-01001"}, {"StockId", "320704001"},
                                     {"ItemCode", "F1"}, {"Quantity", 1.0}});
    Insert(*Company(), "InvoiceDetail", {{"InvoiceNo", "INV/7"}, {"Year", 708}, {"EntryNo", 1},
                                         {"SInvItemID", "420704001-01001"}, {"StockItemId", "320704001-01001"}});
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart);
        Exec(*Company(), "UPDATE \"Par\" SET \"IsComInvNoDiff4ExInv\" = ?", {apart});
        frmStockOutward screen(g, "32");
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        auto* number = Child<QLineEdit>(screen, "txtComInvNo");
        QLabel* numberCaption = nullptr;
        QLabel* dateCaption = nullptr;
        for (QLabel* l : number->parentWidget()->findChildren<QLabel*>()) {
            if (l->text() == "Comm. In&v. No.") numberCaption = l;
            if (l->text() == "Date") dateCaption = l;
        }
        ASSERT_NE(numberCaption, nullptr);
        ASSERT_NE(dateCaption, nullptr);
        EXPECT_EQ(numberCaption->buddy(), number);
        EXPECT_EQ(numberCaption->isHidden(), !apart);
        EXPECT_EQ(dateCaption->isHidden(), !apart);
        EXPECT_EQ(Child(screen, "txtComInvDate")->isHidden(), !apart);
        if (!apart) continue;
        screen.ModeButton(FormMode::Inquiry)->click();
        ModalSteps steps;
        int listed = 0;
        steps.On("frmExtLookup", [&](QDialog& d) {
            auto& lookup = static_cast<frmExtLookup&>(d);
            listed = lookup.Rules().RowCount();
            lookup.PickRow(1);
        });
        Child<QPushButton>(screen, "cmdLookup(5)")->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmExtLookup"});
        EXPECT_EQ(listed, 1) << LastMessage();
        EXPECT_EQ(Child<QLineEdit>(screen, "txtDocNo")->text(), "EX/1") << LastMessage();
        EXPECT_EQ(screen.focusWidget(), Child<QPushButton>(screen, "cmdLookup(0)"));
    }
}

// Pick Using takes the sales order's lines and leaves the number
// and date the clerk typed in the header.
TEST_P(StockOutwardScreen, PickUsingKeepsTheTypedNumberAndDate) {
    daCommon& c = *Company();
    Insert(c, "PartyMaster", {{"PartyCode", "C2"}, {"PartyName", "Customer Two"}, {"PartyType", "BY"}, {"TaxTypeId", 2}});
    Insert(c, "SO", {{"SOId", "SO1"}, {"SONo", "SO/1"}, {"SODate", SqlDate::Ymd(2007, 4, 2)}, {"PartyCode", "C2"}});
    Insert(c, "SOItem", {{"SOItemId", "SO1-01"}, {"SOId", "SO1"}, {"ItemCode", "F1"}, {"Quantity", 5.0}, {"Rate", 100.0}});
    frmStockOutward screen(g, "35");
    screen.ModeButton(FormMode::New)->click();
    auto* number = Child<QLineEdit>(screen, "txtDocNo");
    ASSERT_TRUE(number->isEnabled());
    Type(screen, "txtDocNo", "DC/77");
    Type(screen, "txtDocDate", "12/04/2007");
    ModalSteps steps;
    steps.On("frmExtLookup", [](QDialog& d) { static_cast<frmExtLookup&>(d).PickRow(1); });
    Click(screen, "cmdPick");
    QCoreApplication::processEvents();
    EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmExtLookup"});
    EXPECT_EQ(screen.Rules().Items().Text(socol::kItemCode, 1), "F1") << LastMessage();
    EXPECT_EQ(number->text(), "DC/77");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtDocDate")->text(), "12/04/2007");
}

// The excise invoice's ECC label is empty until a consignee is brought in,
// then reads "ECCNo.: " and the number, and is emptied with a code not found.
TEST_P(StockOutwardScreen, TheEccLabelShowsTheConsigneesNumberOnly) {
    Insert(*Company(), "PartyMaster", {{"PartyCode", "C3"}, {"PartyName", "Customer Three"}, {"PartyType", "BY"},
                                       {"ECCNo", "ECC123456"}});
    frmStockOutward screen(g, "32");
    screen.ModeButton(FormMode::New)->click();
    auto* label = Child<QLabel>(screen, "lblECCNo");
    EXPECT_EQ(label->text(), "");
    for (auto [typed, shown] : {std::pair{"C3", "ECCNo.: ECC123456"}, {"ZZ9", ""}}) {
        Type(screen, "txtConsigneeCode", typed);
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(Child<QLineEdit>(screen, "txtConsigneeCode"), &leave);
        EXPECT_EQ(label->text().toStdString(), shown) << typed;
    }
}

// Without the inquiry right the document can be neither picked nor typed;
// with it both are open. The rights are asked under the kind's program.
TEST_P(StockOutwardScreen, TheInquiryRightOpensTheDocumentNumberAndItsList) {
    SecuredSystemDatabase systemDb(g);
    for (const auto& [letters, open] : {std::pair{"NMDP", false}, {"NMDIP", true}}) {
        SCOPED_TRACE(letters);
        auto rights = std::make_shared<GrantedLetters>(letters);
        g.gCurrentSession = rights;
        frmStockOutward screen(g, "34");
        EXPECT_EQ(rights->program, "T0041");
        EXPECT_EQ(Child(screen, "txtDocNo")->isEnabled(), open);
        EXPECT_EQ(Child<QPushButton>(screen, "cmdLookup(0)")->isEnabled(), open);
    }
    g.gSecurityActive = false;
}


// The keys of a document stay in it, in the main window as the program
// holds two of them: Alt and a page's digit bring that page of the screen
// with the keyboard forward (another screen's page of the same digit took
// it); F4 in a box that lists its codes opens the list, and F4 or Enter on
// the tax head's "..." its lookup, never the main window's own F4.
TEST_P(StockOutwardScreen, PagesAndListsAnswerTheirKeysInsideTheDocument) {
    InstallKeyboardEntry();
    WorkspaceWithChooser workspace;
    QMainWindow& main = workspace.main;
    QMdiArea* area = workspace.area;
    const int& chooserOpened = workspace.chooserOpened;
    auto* other = new frmStockOutward(g, "35");
    area->addSubWindow(other)->show();
    auto* held = new frmStockOutward(g, "32");
    area->addSubWindow(held)->show();
    main.show();
    QApplication::setActiveWindow(&main);
    other->ModeButton(FormMode::New)->click();
    held->ModeButton(FormMode::New)->click();
    area->setActiveSubWindow(area->subWindowList().back());
    QCoreApplication::processEvents();
    auto* tabs = Child<QTabWidget>(*held, "tabSD");
    auto* otherTabs = Child<QTabWidget>(*other, "tabSD");
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), k, mods);
        QCoreApplication::processEvents();
    };
    for (const auto& [digit, page] : {std::pair{Qt::Key_4, 3}, {Qt::Key_2, 1}, {Qt::Key_1, 0}, {Qt::Key_4, 3}}) {
        key(digit, Qt::AltModifier);
        EXPECT_EQ(tabs->currentIndex(), page) << digit;
        EXPECT_EQ(otherTabs->currentIndex(), 0) << digit;
        EXPECT_TRUE(tabs->currentWidget()->isAncestorOf(QApplication::focusWidget())) << digit;
    }

    ModalSteps steps;
    std::vector<std::string> heads;
    steps.On("frmExtLookup", [&heads](QDialog& lookup) {
        heads.push_back(lookup.windowTitle().toStdString());
        lookup.reject();
    });
    auto* taxHead = Child<QPushButton>(*held, "cmdlkupcode(2)");
    for (Qt::Key k : {Qt::Key_F4, Qt::Key_Return}) {
        taxHead->setFocus();
        key(k);
    }
    EXPECT_EQ(heads.size(), 2u);
    key(Qt::Key_1, Qt::AltModifier);
    Child<QLineEdit>(*held, "txtConsigneeCode")->setFocus();
    key(Qt::Key_F4);
    EXPECT_EQ(heads.size(), 3u) << "F4 did not list the consignees";
    EXPECT_EQ(chooserOpened, 0) << "F4 left the document";
    EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
}

// A purchase return typed by keys: its consignee type, which opens with none
// chosen, is the stop of Tab just before the consignee's code, so before the
// buyer and the purchase account; a maker's code typed before any type is
// chosen stays, names its party and chooses its type.
TEST_P(StockOutwardScreen, APurchaseReturnsPartiesAreTypedInTheOrderOfTheirRows) {
    Insert(*Company(), "PartyMaster", {{"PartyCode", "MF1"}, {"PartyName", "Maker One"}, {"PartyType", "MF"}});
    frmStockOutward screen(g, "38");
    screen.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    screen.ModeButton(FormMode::New)->click();
    auto* types = Child<QComboBox>(screen, "cmbConsignee");
    EXPECT_EQ(types->currentIndex(), -1);
    Child<QLineEdit>(screen, "txtDocDate")->setFocus();
    std::vector<std::string> stops;
    for (int i = 0; i < 12 && stops.size() < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const std::string name = QApplication::focusWidget()->objectName().toStdString();
        for (const char* wanted : {"txtConsignorCode", "cmbConsignee", "txtConsigneeCode", "txtaccount",
                                   "cmbSalesAccount"})
            if (name == wanted) stops.push_back(name);
        if (name == "cmbSalesAccount") break;
    }
    EXPECT_EQ(stops, (std::vector<std::string>{"txtConsignorCode", "cmbConsignee", "txtConsigneeCode",
                                               "txtaccount", "cmbSalesAccount"}));

    auto* code = Child<QLineEdit>(screen, "txtConsigneeCode");
    code->setFocus();
    QTest::keyClicks(code, "mf1");
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->text(), "MF1");
    EXPECT_TRUE(Child<QLineEdit>(screen, "txtConsigneeName")->text().startsWith("Maker One"));
    EXPECT_EQ(types->currentText(), "Manufacturer");
    // A code no party of the list's types holds is refused as before.
    code->setFocus();
    types->setCurrentIndex(-1);
    code->selectAll();
    QTest::keyClicks(code, "GD1");
    QTest::keyClick(code, Qt::Key_Tab);
    EXPECT_EQ(code->text(), "");
    EXPECT_EQ(types->currentIndex(), -1);
}

DA_ON_BOTH_ENGINES(StockOutwardScreen);

}  // namespace
}  // namespace veltrano::test
