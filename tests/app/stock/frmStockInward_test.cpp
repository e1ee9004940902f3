// The stock receipt window offscreen: what each kind shows (the consignor's
// code offered whole, the locked cells grey), a goods receipt
// typed and saved through the window, a bill receipt opened by its StockID
// (the voucher search's way) for Modify, and Print and Save & Print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include "app/shell/frmItemLkUp.h"
#include "app/stock/frmStockInward.h"
#include "app/stock/frmStockOutward.h"
#include "platform/ui/KeyboardEntry.h"
#include "platform/ui/NullableDateEdit.h"
#include "tests/app/stock/StockInwardFixture.h"
#include "tests/support/CodeListPick.h"
#include "tests/support/ItemCellLookup.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/PrintFailure.h"
#include "tests/support/ReportPdf.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/WorkspaceWithChooser.h"

namespace veltrano::test {
namespace {

class StockInwardScreenTest : public StockInwardTest {};

// Types into a field and leaves it.
void TypeAndLeave(QWidget& screen, const char* name, const QString& text) {
    Type(screen, name, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(Child(screen, name), &out);
}

TEST_P(StockInwardScreenTest, EachKindShowsItsOwnFields) {
    frmStockInward grn(g, "GRN (Fresh)");
    grn.show();
    EXPECT_EQ(grn.windowTitle(), "GRN (Fresh) [Inquiry]");
    EXPECT_TRUE(Child<QCheckBox>(grn, "chkRG23D")->isVisible());
    EXPECT_FALSE(Child(grn, "txtOutwardRefNo")->isVisible());
    EXPECT_FALSE(Child(grn, "txtInvoiceNo")->isVisible());
    EXPECT_EQ(grn.findChild<QTabWidget*>("tabSR")->count(), 3);
    // Ticking the register shows the entry number and the duty totals with
    // their captions; unticking hides them again.
    auto labelled = [&grn](const char* text) {
        QLabel* found = nullptr;
        for (QLabel* l : grn.findChildren<QLabel*>())
            if (l->text() == text) found = l;
        return found;
    };
    grn.SwitchMode(FormMode::New);
    for (const bool ticked : {true, false}) {
        Child<QCheckBox>(grn, "chkRG23D")->click();
        for (const char* caption : {"RG23D Entry No.", "Ex. Duty", "GAV", "Edu Cess", "A Duty", "SHEduCess"}) {
            ASSERT_NE(labelled(caption), nullptr) << caption;
            EXPECT_EQ(labelled(caption)->isHidden(), !ticked) << caption;
        }
        EXPECT_EQ(Child(grn, "txtRG23DEntryNo")->isHidden(), !ticked);
        EXPECT_EQ(Child(grn, "txtTotalDuty")->isHidden(), !ticked);
    }
    EXPECT_FALSE(labelled("Total:   Qty.")->isHidden());
    // The consignor's code is offered whole when the box gets the focus.
    QApplication::setActiveWindow(&grn);
    Child<QPushButton>(grn, "cmdCancel")->setFocus();
    auto* consignor = Child(grn, "txtConsignorCode");
    consignor->setText("SP1");
    consignor->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(consignor->selectedText(), "SP1");
    grn.SwitchMode(FormMode::Inquiry);
    // What the clerk cannot type into shows grey.
    const GridModel& lines = grn.Rules().Grid().Lines();
    for (int col : {ircol::kName, ircol::kBalQty, ircol::kUnit, ircol::kAmount, ircol::kDuty, ircol::kNetRate})
        EXPECT_EQ(lines.BackColor(col, 1), std::optional<std::uint32_t>(0xC0C0C0)) << col;
    for (int col : {ircol::kItemCode, ircol::kQty, ircol::kRate, ircol::kLotType})
        EXPECT_EQ(lines.BackColor(col, 1), std::nullopt) << col;

    frmStockInward mtn(g, "MTN Inward");
    mtn.show();
    EXPECT_TRUE(Child(mtn, "txtOutwardRefNo")->isVisible());
    mtn.SwitchMode(FormMode::New);
    EXPECT_TRUE(Child(mtn, "txtOutwardRefNo")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(mtn, "cmdLookup4")->isEnabled());
    mtn.SwitchMode(FormMode::Modify);
    EXPECT_FALSE(Child(mtn, "txtOutwardRefNo")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(mtn, "cmdLookup4")->isEnabled());  // outward chosen only in New

    frmStockInward ret(g, "Sales Return [With Value]");
    ret.show();
    EXPECT_FALSE(Child<QCheckBox>(ret, "chkRG23D")->isVisible());
    EXPECT_TRUE(Child(ret, "txtInvoiceNo")->isVisible());
    EXPECT_EQ(ret.findChild<QTabWidget*>("tabSR")->count(), 6);
    // The party account keeps its one caption on a sales return too.
    bool salesLabel = false, creditorLabel = false, debtorLabel = false, remarksLabel = false;
    for (QLabel* l : ret.findChildren<QLabel*>()) {
        remarksLabel = remarksLabel || l->text() == "Remarks";
        salesLabel = salesLabel || l->text() == "Sales A/c";
        creditorLabel = creditorLabel || l->text() == "Creditor A/c";
        debtorLabel = debtorLabel || l->text() == "Debtor A/c";
    }
    EXPECT_TRUE(salesLabel);
    EXPECT_TRUE(remarksLabel);
    EXPECT_TRUE(creditorLabel);
    EXPECT_FALSE(debtorLabel);
}

TEST_P(StockInwardScreenTest, AGoodsReceiptTypedInTheWindowIsSaved) {
    frmStockInward screen(g, "GRN (Fresh)");
    screen.SwitchMode(FormMode::New);
    EXPECT_TRUE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
    TypeAndLeave(screen, "txtDocNo", "0007");
    TypeAndLeave(screen, "txtConsigneeCode", "gd1");
    EXPECT_EQ(Child(screen, "txtConsigneeName")->text(), "Main Godown");
    auto* consignors = Child<QComboBox>(screen, "cmbConsignor");
    consignors->setCurrentIndex(consignors->findText("Supplier"));
    emit consignors->activated(consignors->currentIndex());
    TypeAndLeave(screen, "txtConsignorCode", "SP1");
    EXPECT_EQ(Child(screen, "txtConsignorName")->text(), "Supplier Party (Dock Road, , , )");
    TypeAndLeave(screen, "txtChallanNo", "CH-7");
    // The dates stay as proposed: the year's last day, the year being over.
    GridModel& m = screen.Rules().Grid().Lines();
    m.SetText(ircol::kItemCode, 1, "it1");
    EXPECT_EQ(m.Text(ircol::kItemCode, 1), "IT1");
    EXPECT_EQ(m.MaxRows(), 2);  // a new entry row below the line
    m.SetText(ircol::kQty, 1, "4");
    // The entry row's item cell left as empty as it came (Tab past the
    // last line) starts no line the save would refuse.
    m.SetText(ircol::kItemCode, 2, "");
    EXPECT_EQ(m.MaxRows(), 2);
    screen.Ok();
    EXPECT_EQ(Count("FROM \"Stock\" WHERE \"DocType\" = '11' AND \"DocNo\" = '0007'"), 1) << prompt.LastMessage();
    EXPECT_EQ(screen.Rules().Grid().LastLine(), 0);
    EXPECT_EQ(screen.windowTitle(), "GRN (Fresh) [Add]");
}

// The item cell says how to reach the item lookup; Insert there opens it and
// its choice fills the line, which gets its key and a new entry row below.
TEST_P(StockInwardScreenTest, TheItemCellOffersTheItemLookup) {
    frmStockInward screen(g, "GRN (Fresh)");
    screen.show();
    screen.SwitchMode(FormMode::New);
    const ItemCellPick pick = PickThroughItemCell(*Child<GridView>(screen, "ssStkRcpt"), ircol::kItemCode, 1, "IT2");
    EXPECT_EQ(pick.opened, std::vector<std::string>{"frmItemLkUp"});
    EXPECT_EQ(pick.hint, kItemLookupHint);
    GridModel& m = screen.Rules().Grid().Lines();
    EXPECT_EQ(m.Text(ircol::kItemCode, 1), "IT2");
    EXPECT_EQ(m.Text(ircol::kName, 1), "Item IT2");
    EXPECT_FALSE(m.Text(ircol::kKey, 1).empty());
    EXPECT_EQ(m.MaxRows(), 2);
    EXPECT_EQ(m.ActiveCol(), ircol::kQty);

    // Outside New and Modify the key opens nothing.
    screen.SwitchMode(FormMode::Inquiry);
    EXPECT_EQ(PickThroughItemCell(*Child<GridView>(screen, "ssStkRcpt"), ircol::kItemCode, 1, "IT1").opened,
              std::vector<std::string>{});
}

TEST_P(StockInwardScreenTest, ABillReceiptOpenedByItsIdShowsItsBill) {
    ASSERT_TRUE(NewReceipt("Purchase Invoice cum Challan", {{"IT1", "10", "100"}})->Ok()) << prompt.LastMessage();
    frmStockInward screen(g, "Purchase Invoice cum Challan");
    screen.SwitchMode(FormMode::Modify);
    screen.DisplayRecordThruQL(QString::fromStdString(StockIdOf("0007", "15")));
    EXPECT_EQ(Child(screen, "txtNumber")->text(), "P4/001");
    EXPECT_EQ(Child(screen, "txtDocNo")->text(), "0007");
    EXPECT_EQ(Child(screen, "txtaccount")->text(), "S1");
    EXPECT_TRUE(Child<QPushButton>(screen, "cmdOK")->isEnabled());
    EXPECT_EQ(screen.Rules().Grid().Text(ircol::kRate, 1), "100.0000");
}

// A print that fails tells its number plainly, no blank before it, then
// " - " and the description, on the receipt and the despatch screens alike.
TEST_P(StockInwardScreenTest, APrintFailureTellsItsNumberPlainly) {
    frmStockInward receipt(g, "GRN (Fresh)");
    frmStockOutward despatch(g, "31");
    for (const auto& run : {receipt.runReport, despatch.runReport}) {
        const std::string told = PrintFailureTold(run, prompt);
        EXPECT_EQ(told.rfind(MissingReportNumber(false) + "The report file cannot be opened", 0), 0u) << told;
    }
}

TEST_P(StockInwardScreenTest, PrintRunsTheShownReceiptAndSaveAndPrintTheOneJustSaved) {
    g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
    ASSERT_TRUE(NewReceipt("GRN (Fresh)", {{"IT1", "10"}})->Ok()) << prompt.LastMessage();
    frmStockInward screen(g, "GRN (Fresh)");
    screen.chooseStationery = [](const std::vector<DocNoScheme::StationeryLayout>& layouts) -> std::optional<std::size_t> {
        return layouts.size() == 1 && layouts[0].fileName == "StkRcpt.rpt" ? std::optional<std::size_t>(0) : std::nullopt;
    };
    screen.preview = [] { return false; };
    std::vector<std::string> selections;
    std::string text;
    screen.runReport = [&](ReportRequest& report) {
        selections.push_back(report.SelectionFormula());
        text = ReportPdfText(report, "receipt-screen");
    };
    Click(screen, "cmdPrint");  // nothing shown yet
    EXPECT_EQ(prompt.LastMessage(), "Please select a valid document to print");
    screen.DisplayRecordThruQL("110704002");
    Click(screen, "cmdPrint");
    EXPECT_EQ(selections, std::vector<std::string>{"{Stock.StockID} = '110704002'"});
    EXPECT_NE(text.find("GOODS RECEIPT NOTE"), std::string::npos) << text;
    EXPECT_NE(text.find("IT1"), std::string::npos) << text;

    // Save & Print: the saved receipt prints in place of the message.
    screen.saveAndPrint = [] { return true; };
    screen.SwitchMode(FormMode::New);
    TypeAndLeave(screen, "txtDocNo", "0008");
    TypeAndLeave(screen, "txtConsigneeCode", "GD1");
    auto* consignors = Child<QComboBox>(screen, "cmbConsignor");
    consignors->setCurrentIndex(consignors->findText("Supplier"));
    emit consignors->activated(consignors->currentIndex());
    TypeAndLeave(screen, "txtConsignorCode", "SP1");
    TypeAndLeave(screen, "txtChallanNo", "CH-8");
    GridModel& m = screen.Rules().Grid().Lines();
    m.SetText(ircol::kItemCode, 1, "IT2");
    m.SetText(ircol::kQty, 1, "4");
    const std::size_t before = prompt.Entries().size();
    screen.Ok();
    ASSERT_EQ(selections.size(), 2u) << prompt.LastMessage();
    EXPECT_EQ(selections[1], "{Stock.StockID} = '" + StockIdOf("0008", "11") + "'");
    EXPECT_NE(text.find("CH-8"), std::string::npos) << text;
    for (std::size_t i = before; i < prompt.Entries().size(); ++i)
        EXPECT_EQ(prompt.Entries()[i].text.find("successfully created"), std::string::npos);
    EXPECT_EQ(screen.Rules().Grid().LastLine(), 0);  // cleared for the next receipt
}

// The party buttons pick from the code list of the party's type and move
// on; with no type chosen the consignor's button says so and goes to the
// type list without opening any list.
TEST_P(StockInwardScreenTest, PartyButtonsPickFromTheCodeListOfTheirType) {
    auto screen = std::make_unique<frmStockInward>(g, "GRN (Fresh)");
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->SwitchMode(FormMode::New);
    auto* consignors = Child<QComboBox>(*screen, "cmbConsignor");
    consignors->setCurrentIndex(-1);
    emit consignors->activated(-1);
    {
        ModalSteps steps;
        Child<QPushButton>(*screen, "cmdLookup1")->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{});
        EXPECT_EQ(prompt.LastMessage(), "Please select type of consignor");
        EXPECT_EQ(screen->focusWidget(), consignors);
    }
    consignors->setCurrentIndex(consignors->findText("Supplier"));
    emit consignors->activated(consignors->currentIndex());
    Insert(*Company(), "PartyMaster", {{"PartyCode", "TR1"}, {"PartyName", "Carrier"}, {"PartyType", "TR"}});
    const struct {
        const char* button;
        const char* code;
        const char* box;
        int tab;
        const char* next;
    } cases[] = {{"cmdLookup1", "SP1", "txtConsignorCode", 0, "txtChallanNo"},
                 {"cmdLookup2", "GD2", "txtConsigneeCode", 0, "chkRG23D"},
                 {"cmdLookup3", "TR1", "txtTransporterCode", 2, "txtLRNo"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Child<QTabWidget>(*screen, "tabSR")->setCurrentIndex(c.tab);
        const CodeListPick pick = PickThroughCodeList(*Child<QPushButton>(*screen, c.button), c.code);
        EXPECT_EQ(pick.opened, std::vector<std::string>{"zrlookup"});
        // Only the codes of the button's own type are offered.
        ASSERT_FALSE(pick.listed.empty());
        for (const std::string& code : pick.listed) EXPECT_EQ(code.substr(0, 2), std::string(c.code).substr(0, 2));
        EXPECT_EQ(Child(*screen, c.box)->text().toStdString(), c.code);
        ASSERT_NE(screen->focusWidget(), nullptr);
        EXPECT_EQ(screen->focusWidget()->objectName().toStdString(), c.next);
    }
}

// The bill's account, amount to pay and credit days offer their whole text
// however the focus comes; Enter in the account is taken by nobody, not even
// the screen's default button.
// The purchase invoice cum challan by keys in the workspace: Tab goes along
// the boxes as a clerk fills them; Alt and a page's digit bring the page forward with the keyboard in it (its tax
// head while it has none), F4 there opens the tax heads' lookup and F4 in
// the supplier's box its code list, never the main window's own F4.
TEST_P(StockInwardScreenTest, PagesAndListsAnswerTheirKeysInsideTheBill) {
    InstallKeyboardEntry();
    WorkspaceWithChooser workspace;
    QMainWindow& main = workspace.main;
    QMdiArea* area = workspace.area;
    const int& chooserOpened = workspace.chooserOpened;
    auto* screen = new frmStockInward(g, "Purchase Invoice cum Challan");
    area->addSubWindow(screen)->show();
    main.show();
    QApplication::setActiveWindow(&main);
    screen->SwitchMode(FormMode::New);
    QCoreApplication::processEvents();
    auto* tabs = Child<QTabWidget>(*screen, "tabSR");
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), k, mods);
        QCoreApplication::processEvents();
    };
    const auto focus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    ModalSteps steps;
    std::vector<std::string> opened;
    const auto seen = [&opened](QDialog& d) {
        opened.push_back(d.objectName().toStdString());
        d.reject();
    };
    steps.On("frmExtLookup", seen);
    steps.On("zrlookup", seen);
    // Tab from the date goes along the bill's boxes, then the parties'.
    screen->findChild<QWidget*>("txtDocDate")->setFocus(Qt::TabFocusReason);
    std::vector<std::string> stops;
    for (int i = 0; i < 12; ++i) {
        key(Qt::Key_Tab);
        QCoreApplication::processEvents();
        stops.push_back(focus().toStdString());
    }
    EXPECT_EQ(stops, (std::vector<std::string>{"cmbPurchaseAccount", "txtInvoiceNo", "txtInvoiceDate", "cmbConsignee",
                                               "txtConsigneeCode", "cmbConsignor", "txtConsignorCode", "txtChallanNo",
                                               "txtChallanDate", "chkRG23D", "txtaccount", "cmdGotoItems"}));
    key(Qt::Key_4, Qt::AltModifier);
    EXPECT_EQ(tabs->currentIndex(), 3);
    EXPECT_EQ(focus(), "cmdlkupcode2");
    key(Qt::Key_F4);
    key(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(focus(), "ssStkRcpt");
    key(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(tabs->currentIndex(), 0);
    Child<QLineEdit>(*screen, "txtaccount")->setFocus();
    key(Qt::Key_F4);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(chooserOpened, 0) << "F4 left the bill";
}

// Bills of the purchase invoice cum challan typed one after another by the
// same keys, one shown by Inquiry in between: each bill's item code,
// quantity and rate are stored as its lines, and the screen emptied by its
// save closes without a question. Before, the next bill's Alt+2 put the
// keyboard in the far-right cell the last bill's grid stood on, and its
// item code, quantity and rate went into the cess cells.
TEST_P(StockInwardScreenTest, BillsTypedOneAfterAnotherByTheSameKeysKeepEachLineInItsCells) {
    InstallKeyboardEntry();
    WorkspaceWithChooser workspace;
    auto* screen = new frmStockInward(g, "Purchase Invoice cum Challan");
    QMdiSubWindow* sub = workspace.area->addSubWindow(screen);
    sub->show();
    workspace.main.show();
    QApplication::setActiveWindow(&workspace.main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&workspace.main));
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), k, mods);
        QCoreApplication::processEvents();
    };
    // Each key to the widget with the keyboard: the first one typed into
    // the grid opens its cell, which takes the rest.
    const auto type = [](const QString& text) {
        for (const QChar c : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    };
    auto* lines = Child<GridView>(*screen, "ssStkRcpt");
    // The bill's header as the other tests fill it, then its line by keys:
    // Alt+2, the item code, Tab, the quantity, Tab, the rate, and Tab on to
    // the row's last cells, as a clerk looks the line over before OK.
    const auto typeBill = [&](const char* docNo, const char* item, const char* qty, const char* rate) {
        TypeAndLeave(*screen, "txtDocNo", docNo);
        TypeAndLeave(*screen, "txtConsigneeCode", "GD1");
        auto* consignors = Child<QComboBox>(*screen, "cmbConsignor");
        consignors->setCurrentIndex(consignors->findText("Supplier"));
        emit consignors->activated(consignors->currentIndex());
        TypeAndLeave(*screen, "txtConsignorCode", "SP1");
        TypeAndLeave(*screen, "txtChallanNo", QString("CH-") + docNo);
        Child<NullableDateEdit>(*screen, "txtChallanDate")->SetValue(QDate(2007, 4, 14));
        auto* accounts = Child<QComboBox>(*screen, "cmbPurchaseAccount");
        accounts->setCurrentIndex(accounts->findText("PU1", Qt::MatchContains));
        emit accounts->activated(accounts->currentIndex());
        TypeAndLeave(*screen, "txtaccount", "S1");
        TypeAndLeave(*screen, "txtInvoiceNo", QString("INV-") + docNo);
        Child<NullableDateEdit>(*screen, "txtInvoiceDate")->SetValue(QDate(2007, 4, 15));
        screen->Rules().TaxHeadChosen("VAT18");
        Child(*screen, "txtInvoiceNo")->setFocus();
        key(Qt::Key_2, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), lines);
        ASSERT_EQ(lines->currentIndex(), lines->IndexOf(ircol::kItemCode, 1)) << "the keys start in another cell";
        type(item);
        key(Qt::Key_Tab);
        type(qty);
        key(Qt::Key_Tab);
        type(rate);
        for (int i = 0; i < 2; ++i) key(Qt::Key_Tab);
        ASSERT_GT(lines->currentIndex().column() + 1, ircol::kRate);
        prompt.Clear();
        key(Qt::Key_K, Qt::AltModifier);
        ASSERT_EQ(Count(std::string("FROM \"Stock\" WHERE \"DocType\" = '15' AND \"DocNo\" = '") + docNo + "'"), 1)
            << prompt.LastMessage();
    };
    screen->SwitchMode(FormMode::New);
    typeBill("0021", "IT1", "500", "200");
    if (HasFatalFailure()) return;
    // The first bill shown by Inquiry, the grid walked to its right.
    screen->SwitchMode(FormMode::Inquiry);
    screen->DisplayRecordThruQL(QString::fromStdString(StockIdOf("0021", "15")));
    screen->Rules().Grid().Lines().SetActiveCell(ircol::kLotNo, 1);
    screen->SwitchMode(FormMode::New);
    typeBill("0022", "IT2", "40", "150");
    if (HasFatalFailure()) return;
    // The next bill straight after a save.
    typeBill("0023", "IT1", "7", "90");
    if (HasFatalFailure()) return;
    std::vector<std::string> saved;
    for (Recordset rs = Db().Query("SELECT s.\"DocNo\", i.\"ItemCode\", i.\"Quantity\", v.\"BaseRate\" FROM \"Stock\" s"
                                   " JOIN \"StockItem\" i ON i.\"StockId\" = s.\"StockID\""
                                   " JOIN \"StockItemValue\" v ON v.\"StockItemId\" = i.\"StockItemId\""
                                   " WHERE s.\"DocType\" = '15' ORDER BY 1");
         !rs.Eof(); rs.MoveNext())
        saved.push_back(rs.Field(0).AsText() + "|" + rs.Field(1).AsText() + "|" + NumberText(rs.Field(2).AsDouble()) +
                        "|" + NumberText(rs.Field(3).AsDouble()));
    EXPECT_EQ(saved, (std::vector<std::string>{"0021|IT1|500|200", "0022|IT2|40|150", "0023|IT1|7|90"}));
    // Emptied by its own save, the screen closes at once.
    prompt.Clear();
    EXPECT_TRUE(sub->close());
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 0u) << prompt.LastMessage();
}

TEST_P(StockInwardScreenTest, BillBoxesOfferTheirWholeTextAndEnterInTheAccountDoesNothing) {
    auto screen = std::make_unique<frmStockInward>(g, "Purchase Invoice cum Challan");
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->SwitchMode(FormMode::New);
    auto* tabs = Child<QTabWidget>(*screen, "tabSR");
    for (const char* name : {"txtaccount", "txtAmtToPay", "txtCredit", "txtChallanNo"}) {
        SCOPED_TRACE(name);
        auto* box = Child<QLineEdit>(*screen, name);
        for (int t = 0; t < tabs->count(); ++t)
            if (tabs->widget(t)->isAncestorOf(box)) tabs->setCurrentIndex(t);
        Child<QPushButton>(*screen, "cmdCancel")->setFocus();
        box->setText("12");
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText() == "12", std::string(name) != "txtChallanNo");
    }
    tabs->setCurrentIndex(0);
    auto* account = Child<QLineEdit>(*screen, "txtaccount");
    account->setFocus();
    const std::size_t before = prompt.Entries().size();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(QCoreApplication::sendEvent(account, &enter) && enter.isAccepted());
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt.Entries().size(), before);
    EXPECT_EQ(screen->focusWidget(), account);
}

DA_ON_BOTH_ENGINES(StockInwardScreenTest);

}  // namespace
}  // namespace veltrano::test
