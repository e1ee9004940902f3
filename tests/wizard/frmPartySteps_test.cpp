// The party and opening stock steps offscreen on both engines: the party
// form's kinds and its save with a bill, Next making only the missing
// default, and the opening stock window from challan to Finish with the
// stock value question.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "platform/grid/GridView.h"
#include "platform/ui/KeyboardEntry.h"
#include "tests/support/BoxesOnTheScreen.h"
#include "tests/support/GridTyping.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScreenControls.h"
#include "tests/wizard/WizardFixture.h"
#include "wizard/frmItemClass.h"
#include "wizard/WizardAccounts.h"
#include "wizard/frmOpeningStock.h"
#include "wizard/frmPartyMaster.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

using PartyScreensTest = WizardTest;

void ChooseKind(wizard::frmPartyMaster& screen, const char* kind) {
    auto* list = Child<QComboBox>(screen, "cmbPartyType");
    list->setCurrentIndex(list->findText(kind));
    emit list->activated(list->currentIndex());
}

TEST_P(PartyScreensTest, KindsShowTheirFieldsAndASupplierSavesWithItsBill) {
    auto step = TradingCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    wizard::frmPartyMaster screen(step);
    screen.show();
    EXPECT_EQ(screen.windowTitle(), "VELTRANO New Company Wizard - Creating Parties");
    auto* addAccount = Child<QCheckBox>(screen, "chkAddAccount");
    auto* invoices = Child<QPushButton>(screen, "cmdOpnInvoices");
    EXPECT_EQ(Child<QComboBox>(screen, "cmbPartyType")->currentText(), "Buyer");
    EXPECT_TRUE(addAccount->isVisible());
    EXPECT_FALSE(invoices->isEnabled());
    EXPECT_FALSE(Child(screen, "txtopeningbalance")->isVisible());
    EXPECT_EQ(Child<QComboBox>(screen, "cmbcrdr")->currentText(), "Dr");
    EXPECT_EQ(Child<QComboBox>(screen, "cmbRegion")->itemText(0), "Others");
    // The general tab shows its fields, all out of reach.
    for (const char* name : {"cmbGroup", "cmbSegment", "cmbCustomerCategory", "txtTransporterCode",
                             "txtTransporterName", "cmdlkupcode(2)"}) {
        EXPECT_FALSE(Child<QWidget>(screen, name)->isEnabledTo(&screen)) << name;
    }

    addAccount->click();
    ChooseKind(screen, "Godown");
    EXPECT_FALSE(addAccount->isVisible());
    EXPECT_EQ(Child<QComboBox>(screen, "cmbcrdr")->currentText(), "Dr");
    ChooseKind(screen, "Supplier");
    EXPECT_TRUE(addAccount->isChecked());
    EXPECT_TRUE(invoices->isEnabled());
    EXPECT_EQ(Child<QComboBox>(screen, "cmbcrdr")->currentText(), "Cr");
    EXPECT_EQ(screen.Bills().Grid().Text(5, 0), "AmtPaid");
    addAccount->click();
    addAccount->click();
    EXPECT_TRUE(Child(screen, "txtopeningbalance")->isVisible());

    Type(screen, "txtPartyName", "Kumar Steel");
    Type(screen, "txtopeningbalance", "25000");
    emit Child(screen, "txtopeningbalance")->editingFinished();
    EXPECT_EQ(Child(screen, "txtopeningbalance")->text(), "25000.00");
    Click(screen, "cmdOpnInvoices");
    GridModel& bills = Grid(screen, "ssPartyMaster");
    bills.TypeText(1, 1, "K/101");
    bills.TypeText(2, 1, "15/02/2007");
    bills.TypeText(3, 1, "SA1");
    EXPECT_EQ(prompt.LastMessage(), "Please enter valid Trading Account Code");
    bills.TypeText(3, 1, " pu1");
    EXPECT_EQ(bills.Text(3, 1), "PU1");
    bills.TypeText(4, 1, "15000");
    bills.TypeText(5, 1, "15000");
    Click(screen, "cmdSave");
    EXPECT_EQ(prompt.LastMessage(), "Amount recieved can not be greater than or equal to invoice amount Row #  1");
    EXPECT_TRUE(RowsOn(*step.gCompanyCommon, "SELECT * FROM \"PartyMaster\"", {}).empty());
    bills.TypeText(5, 1, "2000");
    Click(screen, "cmdSave");
    ASSERT_EQ(prompt.LastMessage(), "Party added Successfully");
    EXPECT_TRUE(step.gSupplierCreated);
    EXPECT_EQ(Child(screen, "txtPartyName")->text(), "");
    EXPECT_FALSE(Child<QGroupBox>(screen, "framOpBill")->isVisible());
    EXPECT_EQ(bills.MaxRows(), 1);
    EXPECT_EQ(Child<QComboBox>(screen, "cmbPartyType")->currentText(), "Supplier");

    // A supplier exists: Next asks nothing and makes the godown alone.
    prompt.Clear();
    Click(screen, "cmdNext");
    EXPECT_EQ(Boxes(), 0u) << prompt.LastMessage();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(RowsOn(*step.gCompanyCommon, "SELECT \"PartyCode\", \"PartyName\", \"AccountCode\" FROM \"PartyMaster\" "
                                           "ORDER BY 1", {}),
              (Lines{"GD0001|Main Godown|", "SP0001|Kumar Steel|SC1"}));
}

// Creating parties by the keys alone: Alt+D reaches the address and Alt+A
// adds the party (no two captions share a letter); the next party starts
// as the first did, on its kind with the step's country, and is saved with
// that country too.
TEST_P(PartyScreensTest, PartiesAddedByKeysStartAgainOnTheKindWithTheCountry) {
    InstallKeyboardEntry();
    auto step = TradingCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    for (const char* values : {"(90, 'CY', 'India')", "(91, 'CY', 'Nepal')"})
        step.gCompanyCommon->Connection()->Execute(
            std::string("INSERT INTO \"AttributeDtls\" (\"AttributeNo\", \"AttributeType\", \"AttributeValue\") "
                        "VALUES ") + values);
    wizard::frmPartyMaster screen(step);
    screen.show();
    QApplication::setActiveWindow(&screen);
    auto* country = Child<QComboBox>(screen, "cmbCountry");
    const QString shown = country->currentText();
    ASSERT_FALSE(shown.isEmpty());
    ChooseKind(screen, "Supplier");
    auto* kind = Child<QComboBox>(screen, "cmbPartyType");
    kind->setFocus();
    QCoreApplication::processEvents();
    for (const char* name : {"Asha Traders", "Bala Stores"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(QApplication::focusWidget(), kind);
        QTest::keyClick(kind, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), name);
        EXPECT_EQ(Child(screen, "txtPartyName")->text(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), Child(screen, "txtaddress1"));
        QTest::keyClicks(QApplication::focusWidget(), "MG Road");
        prompt.Clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        ASSERT_EQ(prompt.LastMessage(), "Party added Successfully");
        EXPECT_EQ(Child(screen, "txtPartyName")->text(), "");
        EXPECT_EQ(country->currentText(), shown);
        EXPECT_EQ(Child<QTabWidget>(screen, "ssCustInfo")->currentIndex(), 0);
    }
    EXPECT_EQ(RowsOn(*step.gCompanyCommon,
                     "SELECT p.\"PartyName\", p.\"Address1\", a.\"AttributeValue\" FROM \"PartyMaster\" p"
                     " JOIN \"AttributeDtls\" a ON a.\"AttributeNo\" = p.\"Country\" AND a.\"AttributeType\" = 'CY'"
                     " ORDER BY 1",
                     {}),
              (Lines{"Asha Traders|MG Road|" + shown.toStdString(), "Bala Stores|MG Road|" + shown.toStdString()}));
}

// Three parties typed one after another by the same keys, each with its
// address, sales tax and excise numbers: every number is stored in its own
// box's column. Before, Alt and a page's digit brought the page forward
// with the keyboard on the box the last party ended on there, so the second
// party's C.Ex. number went into ECC and its ECC into Range, and its VAT
// TIN one box down.
TEST_P(PartyScreensTest, PartiesTypedOneAfterAnotherKeepEachNumberInItsOwnBox) {
    InstallKeyboardEntry();
    auto step = TradingCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    wizard::frmPartyMaster screen(step);
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    ChooseKind(screen, "Supplier");
    auto* kind = Child<QComboBox>(screen, "cmbPartyType");
    kind->setFocus();
    QCoreApplication::processEvents();
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QCoreApplication::processEvents();
    };
    const auto type = [](const std::string& text) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(text));
    };
    // One box after another by Tab from the first one a page's digit reaches.
    const auto along = [&](Qt::Key page, const std::vector<std::string>& texts) {
        press(page, Qt::AltModifier);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i > 0) press(Qt::Key_Tab);
            type(texts[i]);
        }
    };
    Lines expected;
    for (const std::string n : {"1", "2", "3"}) {
        SCOPED_TRACE(n);
        ASSERT_EQ(QApplication::focusWidget(), kind);
        press(Qt::Key_Tab);
        type("Party " + n);
        press(Qt::Key_D, Qt::AltModifier);
        type("Road " + n);
        along(Qt::Key_5, {"CST" + n, "LST" + n, "AUTH" + n, "VAT" + n});
        along(Qt::Key_6, {"CEX" + n, "ECC" + n, "RANGE" + n, "RADDR" + n});
        prompt.Clear();
        press(Qt::Key_A, Qt::AltModifier);
        ASSERT_EQ(prompt.LastMessage(), "Party added Successfully");
        // The save keeps each registration with the blank it stores after it.
        std::string row = "Party " + n + "|Road " + n;
        for (const char* box : {"CST", "LST", "AUTH", "VAT", "CEX", "ECC", "RANGE", "RADDR"}) row += "|" + (box + n) + " ";
        expected.push_back(row);
    }
    EXPECT_EQ(RowsOn(*step.gCompanyCommon,
                     "SELECT \"PartyName\", \"Address1\", \"CSTNo\", \"STNo\", \"STAuthNo\", \"VATTIN\", "
                     "\"CERegNo\", \"ECCNo\", \"CERange\", \"CERangeAddr1\" FROM \"PartyMaster\" ORDER BY 1",
                     {}),
              expected);
}

// A city typed in the box, not picked from its list, is stored with the
// party: added to the cities once, found again whatever its case, and
// offered to the next party.
TEST_P(PartyScreensTest, ACityTypedForAPartyIsStoredAndOfferedAgain) {
    auto step = TradingCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    wizard::frmPartyMaster screen(step);
    screen.show();
    auto* city = Child<QComboBox>(screen, "cmbCity");
    for (const char* typed : {"Nashik Road", "nashik road"}) {
        ChooseKind(screen, "Supplier");
        Type(screen, "txtPartyName", QString("Supplier in ") + typed);
        city->setFocus();
        city->lineEdit()->clear();
        QTest::keyClicks(city->lineEdit(), typed);
        Click(screen, "cmdSave");
        ASSERT_EQ(prompt.LastMessage(), "Party added Successfully") << typed;
    }
    EXPECT_EQ(RowsOn(*step.gCompanyCommon,
                     "SELECT p.\"PartyName\", a.\"AttributeValue\" FROM \"PartyMaster\" p JOIN \"AttributeDtls\" a"
                     " ON a.\"AttributeNo\" = p.\"City\" AND a.\"AttributeType\" = 'CI' ORDER BY 1",
                     {}),
              (Lines{"Supplier in Nashik Road|Nashik Road", "Supplier in nashik road|Nashik Road"}));
    EXPECT_EQ(RowsOn(*step.gCompanyCommon,
                     "SELECT COUNT(*) FROM \"AttributeDtls\" WHERE \"AttributeValue\" = 'Nashik Road'", {}),
              (Lines{"1"}));
    EXPECT_GE(city->findText("Nashik Road"), 0);
}

// The load's last step chooses the first country: without any it says so
// and the step opens with an empty list.
TEST_P(PartyScreensTest, EscOnTheClassificationStepLeavesNothing) {
    auto step = TradingCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    wizard::frmItemClass screen(step);
    screen.show();
    QTest::keyClick(&screen, Qt::Key_Escape);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.result(), 0);
    EXPECT_EQ(prompt.Entries().size(), 0u);
}

TEST_P(PartyScreensTest, WithoutACountryTheLoadSaysSoAndTheStepStillOpens) {
    auto step = TradingCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    step.gCompanyCommon->Connection()->Execute(
        "INSERT INTO \"AttributeDtls\" (\"AttributeNo\", \"AttributeType\", \"AttributeValue\") "
        "VALUES (90, 'CY', 'India')");
    for (const bool countries : {true, false}) {
        SCOPED_TRACE(countries ? "countries listed" : "no country");
        if (!countries) {
            step.gCompanyCommon->Connection()->Execute(
                "DELETE FROM \"AttributeDtls\" WHERE \"AttributeType\" = 'CY'");
        }
        prompt.Clear();
        wizard::frmPartyMaster screen(step);
        auto* list = Child<QComboBox>(screen, "cmbCountry");
        EXPECT_EQ(list->currentIndex(), countries ? 0 : -1);
        EXPECT_EQ(list->count() > 0, countries);
        EXPECT_EQ(prompt.Entries().size(), countries ? 0u : 1u);
        if (!countries) {
            EXPECT_EQ(prompt.LastMessage().rfind("Error in Creating Account", 0), 0u) << prompt.LastMessage();
        }
        EXPECT_EQ(Child<QComboBox>(screen, "cmbPartyType")->currentText(), "Buyer");
    }
}

TEST_P(PartyScreensTest, NextAsksForASupplierAndWritesBothDefaults) {
    auto step = TradingCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    wizard::frmPartyMaster screen(step);
    Type(screen, "txtPartyName", "Half typed");
    prompt.QueueAnswer(Answer::No);
    Click(screen, "cmdNext");
    EXPECT_EQ(prompt.LastMessage(), "You have Unsaved Data,Do You want to Continue?");
    EXPECT_NE(screen.result(), QDialog::Accepted);
    prompt.QueueAnswer(Answer::Yes);
    prompt.QueueAnswer(Answer::Yes);
    Click(screen, "cmdNext");
    EXPECT_EQ(prompt.LastMessage(),
              "If you want to enter Opening Stock, there must be atleast one Sudry Creditors,\nDo You want to Create "
              "it Now?");
    EXPECT_TRUE(RowsOn(*step.gCompanyCommon, "SELECT * FROM \"PartyMaster\"", {}).empty());
    prompt.QueueAnswer(Answer::Yes);
    prompt.QueueAnswer(Answer::No);
    Click(screen, "cmdNext");
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_TRUE(step.gSupplierCreated);
    EXPECT_EQ(RowsOn(*step.gCompanyCommon, "SELECT \"PartyCode\", \"PartyName\" FROM \"PartyMaster\" ORDER BY 1", {}),
              (Lines{"GD0001|Main Godown", "SP0001|Default Supplier"}));
}

TEST_P(PartyScreensTest, OpeningStockFromChallanToFinish) {
    auto step = TradingCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    ASSERT_TRUE(wizard::CreateDefaultParties(step.gCompanyCommon, true, true));
    step.gSupplierCreated = true;
    // Insert in a code column opens the program's look-up for that column.
    std::vector<std::string> asked;
    step.lookup = [&](const wizard::WizardLookup& request, const std::shared_ptr<daCommon>&) {
        asked.push_back(request.codePrefix);
        return std::array<std::string, 2>{"GD0001", "Main Godown"};
    };
    wizard::frmOpeningStock screen(step);
    screen.show();
    EXPECT_EQ(screen.windowTitle(), "VELTRANO New Company Wizard - Opening Stock");
    EXPECT_EQ(Child<QLabel>(screen, "LblNote")->text(), "Stock As on '31/03/2007'");
    auto* save = Child<QPushButton>(screen, "cmdSave");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(Child<QGroupBox>(screen, "FramItem")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(screen, "cmdCancel")->isVisible());
    // The row buttons are captionless pictures; the header's one is live but
    // bound to nothing.
    for (const char* name : {"CmdDeleteRowParty", "cmdAddRowItem", "CmdDeleteRowItem"}) {
        auto* button = Child<QPushButton>(screen, name);
        EXPECT_TRUE(button->text().isEmpty() && !button->icon().isNull() && button->isEnabled()) << name;
    }

    GridModel& party = Grid(screen, "ssParty");
    int insert = 45;
    party.SetActiveCell(2, 1);
    party.KeyDown(insert, 0);
    EXPECT_TRUE(asked.empty());
    party.SetActiveCell(1, 1);
    insert = 45;
    party.KeyDown(insert, 0);
    EXPECT_EQ(asked, (std::vector<std::string>{"GD"}));
    EXPECT_EQ(party.TabText(1, 1, 2, 1), "GD0001\tMain Godown");
    EXPECT_EQ(party.ActiveCol(), 3);
    party.TypeText(3, 1, "SP0001");
    party.TypeText(5, 1, "OB/1");
    EXPECT_TRUE(Child<QGroupBox>(screen, "FramItem")->isVisible());
    GridModel& items = Grid(screen, "ssItem");
    items.TypeText(1, 1, "BOLT10");
    items.TypeText(3, 1, "25");
    EXPECT_TRUE(save->isEnabled());
    items.TypeText(6, 1, "10");
    items.SetActiveCell(1, 2);
    items.TypeText(1, 2, "nothing");
    EXPECT_EQ(prompt.LastMessage(), "Please enter a valid Item Code.");
    EXPECT_EQ(items.MaxRows(), 3);
    Click(screen, "cmdSave");
    EXPECT_EQ(prompt.LastMessage(), "Please enter a valid Item Code in Row  2");
    EXPECT_EQ(items.ActiveRow(), 2);
    items.SetActiveCell(1, 2);
    int key = 46;
    items.KeyDown(key, 2);
    EXPECT_EQ(items.MaxRows(), 2);
    Click(screen, "cmdSave");
    EXPECT_FALSE(Child<QGroupBox>(screen, "FramItem")->isVisible());
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(RowsOn(*step.gCompanyCommon, "SELECT \"StockID\", \"Consignee\" FROM \"Stock\"", {}),
              (Lines{"110703001|GD0001"}));

    // 250.00 saved against 1,250.50 entered: No stays, Yes brings the
    // vouchers to the stock, which the owner's capital stands for.
    ASSERT_TRUE(wizard::SaveStep(step.gCompanyCommon, [&] {
        return wizard::CreateNewAccount(step.gCompanyCommon, {"LB", "CP", "Owner`s Capital", 250, false}).has_value();
    }));
    prompt.QueueAnswer(Answer::No);
    Click(screen, "cmdFinish");
    EXPECT_EQ(prompt.LastMessage(), wizard::StockValueQuestion(250, 1250.5));
    EXPECT_NE(screen.result(), QDialog::Accepted);
    prompt.QueueAnswer(Answer::Yes);
    Click(screen, "cmdFinish");
    // Finish announces the company itself, then closes.
    EXPECT_EQ(prompt.LastMessage(), wizard::kCreatedText);
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(step.openingStock.value, 250);
    EXPECT_EQ(RowsOn(*step.gCompanyCommon, "SELECT DISTINCT \"Amount\" FROM \"JournalDetail\"", {}), (Lines{"250"}));
}

// A product of the clerk's own, made from the opening stock step by keys
// alone: Alt+P opens New Product, a blank description is refused with the
// window kept, and the product in a new batch-wise class fills the entry
// row with its lot cells open, so its opening lots save with the challan.
TEST_P(PartyScreensTest, OwnProductMadeByKeysInTheOpeningStockTakesItsLots) {
    auto step = TradingCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    ASSERT_TRUE(wizard::CreateDefaultParties(step.gCompanyCommon, true, true));
    step.gSupplierCreated = true;
    wizard::frmOpeningStock screen(step);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    GridModel& party = Grid(screen, "ssParty");
    party.TypeText(1, 1, "GD0001");
    party.TypeText(3, 1, "SP0001");
    party.TypeText(5, 1, "OB/7");
    ASSERT_TRUE(Child<QGroupBox>(screen, "FramItem")->isVisible());
    prompt.Clear();
    ModalSteps steps;
    std::vector<std::string> refusals;
    steps.On("frmOwnProduct", [&](QDialog& window) {
        QWidget* field = QApplication::focusWidget();
        ASSERT_EQ(field, Child(window, "TxtCode"));
        QTest::keyClicks(field, "varnish1l");
        QTest::keyClick(field, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the description left blank
        QTest::keyClicks(QApplication::focusWidget(), "Ltr");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Child<QComboBox>(window, "CboClass"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);  // "(a new class)"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "Varnishes");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Child<QComboBox>(window, "CboMethod"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // batch-wise lots
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        refusals.push_back(prompt.LastMessage());
        ASSERT_TRUE(window.isVisible());
        QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
        QTest::keyClicks(QApplication::focusWidget(), "Varnish 1 Ltr");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    Child<GridView>(screen, "ssItem")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    QTest::qWait(300);  // a button's letter presses it a tenth of a second late
    EXPECT_TRUE(steps.Unexpected().empty());
    EXPECT_EQ(refusals, (std::vector<std::string>{"Product Description cannot be blank"}));
    GridModel& items = Grid(screen, "ssItem");
    EXPECT_EQ(items.TabText(1, 1, 2, 1), "VARNISH1L\tVarnish 1 Ltr");
    EXPECT_FALSE(items.IsLocked(wizard::itemcol::kLotNo, 1));
    EXPECT_EQ(items.MaxRows(), 2);
    items.TypeText(wizard::itemcol::kQty, 1, "6");
    items.TypeText(wizard::itemcol::kLotNo, 1, "V1");
    items.TypeText(wizard::itemcol::kLotQty, 1, "6");
    items.TypeText(wizard::itemcol::kRate, 1, "120");
    Click(screen, "cmdSave");
    EXPECT_EQ(RowsOn(*step.gCompanyCommon,
                     "SELECT i.\"ItemCode\", l.\"LotNo\", l.\"Quantity\", c.\"Description\", c.\"LotwiseStkMgmt\" "
                     "FROM \"StockItem\" i JOIN \"StockItemLot\" l ON l.\"StockItemId\" = i.\"StockItemId\" "
                     "JOIN \"ItemMaster\" m ON m.\"ItemCode\" = i.\"ItemCode\" "
                     "JOIN \"ItemMasterClass\" c ON c.\"ICNo\" = m.\"ICNo\"",
                     {}),
              (Lines{"VARNISH1L|V1|6|Varnishes|B"}));
}

// The opening bill typed as a clerk types it, the message boxes on the
// screen: Tab from cell to cell along the row, the trading account by its
// code (as stored once checked) or through the list Insert opens in the
// cell being typed in, and on into the entry row, which is left blank
// (passed through, or a blank row put before it with "+"). Add Party saves
// the party with its one bill and shows nothing but its own message.
TEST_P(PartyScreensTest, ABillTypedAlongItsRowSavesWithTheBlankEntryRowLeftBehind) {
    struct Case {
        const char* what;
        const char* bill;
        std::function<void(GridView&)> account;
        std::function<void(wizard::frmPartyMaster&, GridView&)> thenKeys;
    } cases[] = {
        {"the entry row tabbed through", "K/101",
         [](GridView& view) { TypeInCell(view, wizard::billcol::kTradeAccount, 1, " pu1 "); },
         [](wizard::frmPartyMaster&, GridView& view) {
             ASSERT_NE(OpenEditor(view), nullptr) << "Tab left the entry row's number closed";
             QTest::keyClick(OpenEditor(view), Qt::Key_Tab);
         }},
        {"a blank row put before the entry row with +", "K/102",
         [](GridView& view) {
             const int col = wizard::billcol::kTradeAccount;
             GoToCell(view, view.IndexOf(col, 1), col, 1);
             QTest::keyClick(&view, Qt::Key_F2);  // open for typing, as a pause after the click leaves it
             ASSERT_NE(OpenEditor(view), nullptr);
             QTest::keyClick(OpenEditor(view), Qt::Key_Insert);
             QCoreApplication::processEvents();
         },
         [](wizard::frmPartyMaster& screen, GridView& view) {
             ASSERT_NE(OpenEditor(view), nullptr) << "Tab left the entry row's number closed";
             QTest::keyClick(OpenEditor(view), Qt::Key_Return);
             QTest::mouseClick(Child<QPushButton>(screen, "cmdAddRowPartyMaster"), Qt::LeftButton);
             EXPECT_EQ(view.Model().MaxRows(), 3);
         }},
    };
    auto step = TradingCompany();
    ASSERT_TRUE(step.gCompanyCommon);
    // The account list, a modal window that takes the keyboard while it is
    // up, chooses the purchase account.
    std::vector<int> listed;
    step.lookup = [&listed](const wizard::WizardLookup& request, const std::shared_ptr<daCommon>&) {
        listed.push_back(request.accountType);
        QDialog lookup(QApplication::activeWindow());
        lookup.setObjectName("frmExtLookup");
        lookup.exec();
        return std::array<std::string, 2>{"PU1", "Purchase A/C"};
    };
    std::string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wizard::frmPartyMaster screen(step);
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        prompt.Clear();
        BoxesOnTheScreen boxes(prompt);
        ModalSteps steps;
        std::vector<std::string> shown;
        steps.OnAny([&shown](QDialog& box) {
            if (auto* message = qobject_cast<QMessageBox*>(&box)) shown.push_back(message->text().toStdString());
            QTest::keyClick(&box, Qt::Key_Return);
        });
        steps.On("frmExtLookup", [](QDialog& lookup) { lookup.accept(); });
        ChooseKind(screen, "Supplier");
        Type(screen, "txtPartyName", QString("Supplier of ") + c.bill);
        Child<QCheckBox>(screen, "chkAddAccount")->click();
        Click(screen, "cmdOpnInvoices");
        auto& view = *Child<GridView>(screen, "ssPartyMaster");
        TypeAlongRow(view, wizard::billcol::kInvoiceNo, 1, {c.bill, "15/02/2007"});
        c.account(view);
        TypeAlongRow(view, wizard::billcol::kAmount, 1, {"15000", "2000"});
        // The credit days, then Tab on into the entry row's number.
        QTest::keyClick(&view, Qt::Key_Tab);
        QTest::keyClick(&view, Qt::Key_3);
        ASSERT_NE(OpenEditor(view), nullptr) << "no editor in the credit days";
        QTest::keyClicks(OpenEditor(view), "0");
        QTest::keyClick(OpenEditor(view), Qt::Key_Tab);
        ASSERT_EQ(view.currentIndex(), view.IndexOf(wizard::billcol::kInvoiceNo, 2));
        c.thenKeys(screen, view);
        EXPECT_EQ(view.Model().Text(wizard::billcol::kTradeAccount, 1), "PU1");
        QTest::mouseClick(Child<QPushButton>(screen, "cmdSave"), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown, std::vector<std::string>{"Party added Successfully"});
        expected += std::string(c.bill) + "|PU1|15000|2000;";
    }
    std::string stored;
    for (const std::string& line : RowsOn(*step.gCompanyCommon,
                                          "SELECT \"PNumber\", \"PurchaseAccount\", \"Total\", \"AmountPaid\" FROM "
                                          "\"PurchaseHeader\" ORDER BY 1",
                                          {}))
        stored += line + ";";
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(listed, std::vector<int>{5});  // purchase accounts, for a supplier
}

// The opening stock typed as a clerk types it: Insert in a party code cell
// being typed in opens the look-up alone, and its choice stands; a
// lot-wise item given the lot "NA" is refused with a message saying it is
// kept lot-wise, and saves once its lot is typed.
TEST_P(PartyScreensTest, OpeningStockTypedWithTheKeysTellsWhatItWants) {
    auto step = TradingCompany(500);
    ASSERT_TRUE(step.gCompanyCommon);
    ASSERT_TRUE(wizard::CreateDefaultParties(step.gCompanyCommon, true, true));
    step.gSupplierCreated = true;
    // The look-up is a modal window that takes the keyboard while it is up,
    // and is closed with its choice.
    ModalSteps steps;
    steps.On("frmExtLookup", [](QDialog& lookup) { lookup.accept(); });
    QWidget* owner = nullptr;
    step.lookup = [&owner](const wizard::WizardLookup& request, const std::shared_ptr<daCommon>&) {
        QDialog lookup(owner);
        lookup.setObjectName("frmExtLookup");
        lookup.exec();
        return request.codePrefix == "GD" ? std::array<std::string, 2>{"GD0001", "Main Godown"}
                                          : std::array<std::string, 2>{"SP0001", "Default Supplier"};
    };
    wizard::frmOpeningStock screen(step);
    owner = &screen;
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    prompt.Clear();
    auto& party = *Child<GridView>(screen, "ssParty");
    for (const int col : {wizard::partycol::kConsignee, wizard::partycol::kConsignor}) {
        GoToCell(party, party.IndexOf(col, 1), col, 1);
        QTest::keyClick(&party, Qt::Key_F2);  // the cell open for typing, as a pause after the click leaves it
        ASSERT_NE(OpenEditor(party), nullptr);
        QTest::keyClick(OpenEditor(party), Qt::Key_Insert);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(steps.Seen(), (std::vector<std::string>{"frmExtLookup", "frmExtLookup"}));
    EXPECT_EQ(party.Model().TabText(1, 1, 4, 1), "GD0001\tMain Godown\tSP0001\tDefault Supplier");
    EXPECT_EQ(prompt.Entries().size(), 0u) << prompt.LastMessage();
    TypeInCell(party, wizard::partycol::kChallan, 1, "OB/1");

    auto& items = *Child<GridView>(screen, "ssItem");
    ASSERT_TRUE(items.isVisible());
    TypeInCell(items, wizard::itemcol::kItem, 1, "PAINT1L");
    TypeInCell(items, wizard::itemcol::kQty, 1, "5");
    TypeInCell(items, wizard::itemcol::kLotNo, 1, "NA");
    TypeInCell(items, wizard::itemcol::kRate, 1, "100");
    QTest::mouseClick(Child<QPushButton>(screen, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(prompt.LastMessage(), "Item PAINT1L is kept lot-wise: please enter its LotNo (not NA) in Row No. : 1");
    EXPECT_TRUE(RowsOn(*step.gCompanyCommon, "SELECT * FROM \"Stock\"", {}).empty());
    TypeInCell(items, wizard::itemcol::kLotNo, 1, "L1");
    TypeInCell(items, wizard::itemcol::kLotQty, 1, "5");
    QTest::mouseClick(Child<QPushButton>(screen, "cmdSave"), Qt::LeftButton);
    EXPECT_EQ(RowsOn(*step.gCompanyCommon,
                     "SELECT s.\"Consignee\", l.\"LotNo\" FROM \"Stock\" s JOIN \"StockItem\" i ON i.\"StockId\" = "
                     "s.\"StockID\" JOIN \"StockItemLot\" l ON l.\"StockItemId\" = i.\"StockItemId\"",
                     {}),
              (Lines{"GD0001|L1"}));
}

DA_ON_BOTH_ENGINES(PartyScreensTest);

}  // namespace
}  // namespace veltrano::test
