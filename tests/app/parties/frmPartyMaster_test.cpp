// The party master offscreen: what the load offers by kind, the lock label
// and the credit fields by user level, the validation's messages, the checks
// of typed account and party codes, the contact summary, OK adding a
// supplier with its ledger account, the account lookup, and the new-value
// buttons.
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/items/frmAttribute.h"
#include "app/parties/PartyRules.h"
#include "app/parties/frmPartyMaster.h"
#include "app/shell/frmExtLookup.h"
#include "app/shell/zrlookup.h"
#include "controls/ucCmd.h"
#include "data/core/ChangeCounter.h"
#include "tests/app/parties/PartyFixture.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

class frmPartyMasterTest : public PartyTest {
protected:
    void SetUp() override {
        PartyTest::SetUp();
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", "AS"}, {"Categoryname", "Assets"}, {"Subcategorycode", "CH"},
                {"Subcategoryname", "Cash"}, {"Crdr", 0}, {"Accounttype", 4}, {"Lastaccountno", 1}});
        Insert(*Company(), "AccountMaster",
               {{"Accountcode", "SC9"}, {"Accounttitle", "Old Steel"}, {"Categorycode", "LB"},
                {"Subcategorycode", "SC"}, {"CreditLimit", 5000}, {"CreditDays", 30}, {"CreditLock", true},
                {"CreditLockLevel", 2.7}, {"Closed", false}});
        Insert(*Company(), "AccountMaster",
               {{"Accountcode", "CH1"}, {"Accounttitle", "Cash"}, {"Categorycode", "AS"},
                {"Subcategorycode", "CH"}, {"Closed", false}});
        Insert(*Company(), "PartyMaster",
               {{"PartyCode", "SP9"}, {"PartyName", "Old Steel"}, {"PartyType", "SP"}, {"AccountCode", "SC9"}});
        Insert(*Company(), "PartyMaster", {{"PartyCode", "TR1"}, {"PartyName", "Road Lines"}, {"PartyType", "TR"}});
    }
};

TEST_P(frmPartyMasterTest, LoadOffersAddAccountAndBrokerTabByKind) {
    struct Case {
        const char* type;
        bool offered, ticked, brokerTab;
    };
    for (const Case c : {Case{"SP", true, true, false}, Case{"MF", true, false, false},
                         Case{"BR", false, false, true}}) {
        frmPartyMaster screen(g, 0, c.type, "", "New");
        auto* add = Child<QCheckBox>(screen, "chkAddAccount");
        EXPECT_EQ(!add->isHidden(), c.offered) << c.type;
        EXPECT_EQ(add->isChecked(), c.ticked) << c.type;
        EXPECT_EQ(Child<QTabWidget>(screen, "ssCustInfo")->isTabVisible(7), c.brokerTab) << c.type;
        EXPECT_TRUE(screen.CommandBar()->EnableOK());
        EXPECT_FALSE(Child<QWidget>(screen, "txtCreditLimit")->isEnabled());
        // Only the display fills the contact summary.
        EXPECT_EQ(Child<QPlainTextEdit>(screen, "txtContactDisplay")->toPlainText(), "") << c.type;
    }
    {  // A name that a party of the kind holds: the bare question, No empties it.
        frmPartyMaster screen(g, 0, "SP", "", "New");
        Type(screen, "txtPartyName", "Old Steel");
        prompt.QueueAnswer(Answer::No);
        emit Child<QLineEdit>(screen, "txtPartyName")->editingFinished();
        ASSERT_EQ(prompt.LastMessage(), "Party already present. Do you want to continue?");
        EXPECT_EQ(prompt.Entries().back().icon, Icon::None);
        EXPECT_EQ(Child<QLineEdit>(screen, "txtPartyName")->text(), "");
    }
    frmPartyMaster view(g, 3, "SP", "SP9", "View");
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {  // centred on the screen
        const QRect area = screen->geometry();
        EXPECT_EQ(view.pos(), QPoint(area.x() + (area.width() - view.width()) / 2,
                                     area.y() + (area.height() - view.height()) / 2));
    }
    EXPECT_FALSE(view.CommandBar()->EnableOK());
    EXPECT_FALSE(Child<QWidget>(view, "txtaddress1")->isEnabled());
    EXPECT_TRUE(Child<QWidget>(view, "txtPartyName")->isEnabled());
}

TEST_P(frmPartyMasterTest, LockedAccountShowsLevelAndHoldsCreditFieldsBelowIt) {
    g.gUserLevel = 1;
    {
        frmPartyMaster screen(g, 1, "SP", "SP9", "Edit");
        auto* label = Child<QLabel>(screen, "lblCreditLockLevel");
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(label->text().toStdString(), "(Level 2 user can unlock)");
        EXPECT_EQ(Child<QLineEdit>(screen, "txtAccountTitle")->text().toStdString(), "Old Steel");
        EXPECT_EQ(Child<QLineEdit>(screen, "txtCreditDays")->text().toStdString(), "30");
        for (const char* name : {"txtCreditLimit", "txtCreditDays", "chkCreditLock"})
            EXPECT_FALSE(Child<QWidget>(screen, name)->isEnabled()) << name;
        EXPECT_TRUE(Child<QCheckBox>(screen, "chkAddAccount")->isHidden());
    }
    g.gUserLevel = 2;
    frmPartyMaster screen(g, 1, "SP", "SP9", "Edit");
    for (const char* name : {"txtCreditLimit", "txtCreditDays", "chkCreditLock"})
        EXPECT_TRUE(Child<QWidget>(screen, name)->isEnabled()) << name;
}

// Where the limit is typed the clerk learns that it stops nothing while the
// company's Credit Lock parameter is "Not Required".
TEST_P(frmPartyMasterTest, TheCreditLimitSaysWhenTheCompanyChecksNoCredit) {
    for (const auto& [option, told] : {std::pair{0, true}, std::pair{1, false}}) {
        g.gCreditLockOption = option;
        frmPartyMaster screen(g, 1, "SP", "SP9", "Edit");
        auto* note = Child<QLabel>(screen, "lblCreditLockNotRequired");
        EXPECT_EQ(!note->isHidden(), told) << option;
        EXPECT_EQ(note->text().toStdString(), kCreditLockNotRequired);
    }
}

TEST_P(frmPartyMasterTest, ValidationStopsAtTheFirstMissingField) {
    frmPartyMaster buyer(g, 0, "BY", "", "New");
    bool error = false;
    buyer.Validation(error);
    EXPECT_TRUE(error);
    EXPECT_EQ(prompt.LastMessage(), "Party Code cannot be blank");
    Type(buyer, "txtPartyCode", "BY1");
    buyer.Validation(error);
    EXPECT_EQ(prompt.LastMessage(), "Party Name cannot be blank");
    Type(buyer, "txtPartyName", "Alpha");
    Child<QTabWidget>(buyer, "ssCustInfo")->setCurrentIndex(2);
    buyer.Validation(error);
    EXPECT_TRUE(error);
    EXPECT_EQ(prompt.LastMessage(), "Region cannot be blank");
    EXPECT_EQ(Child<QTabWidget>(buyer, "ssCustInfo")->currentIndex(), 0);

    // A region typed over a chosen one that names no entry chooses none,
    // and is told as not in the list rather than as blank.
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 7}, {"AttributeValue", "West"}, {"AttributeType", "RG"}});
    frmPartyMaster west(g, 0, "BY", "", "New");
    Type(west, "txtPartyCode", "BY1");
    Type(west, "txtPartyName", "Alpha");
    auto* region = Child<QComboBox>(west, "cmbRegion");
    region->setCurrentIndex(region->findText("West"));
    region->setEditText("Nowhere");
    west.Validation(error);
    EXPECT_TRUE(error);
    EXPECT_EQ(prompt.LastMessage(), "Region \"Nowhere\" is not in the list. Choose a Region from the list, or add "
                                    "it to the list with the + button beside the box.");
    region->setEditText("");
    west.Validation(error);
    EXPECT_EQ(prompt.LastMessage(), "Region cannot be blank");
    region->setEditText("West");
    west.Validation(error);
    EXPECT_FALSE(error);

    frmPartyMaster supplier(g, 0, "SP", "", "New");
    Type(supplier, "txtPartyCode", "SP1");
    Type(supplier, "txtPartyName", "Alpha");
    supplier.Validation(error);
    EXPECT_FALSE(error);
}

// A new party starts in the company's state with the company's own tax type
// (VAT, or LST for a company with only a local sales-tax number), as the
// wizard's parties do; a party of another state follows with CST, and a tax
// type the clerk picked stays whatever state follows. OK stores them.
TEST_P(frmPartyMasterTest, ANewPartyStartsInTheCompanysStateWithItsTaxType) {
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 91}, {"AttributeValue", "Maharashtra"}, {"AttributeType", "ST"}});
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 92}, {"AttributeValue", "Goa"}, {"AttributeType", "ST"}});
    if (Count("FROM \"Par\"") == 0) Insert(*Company(), "Par", {{"name", "Pune Traders"}});
    const auto choose = [](QComboBox* combo, const char* text) {
        combo->setCurrentIndex(combo->findText(text));
        emit combo->activated(combo->currentIndex());
    };
    const struct {
        const char *vatTin, *salesTaxReg, *local;
    } cases[] = {{"27000111", "LST/9", "VAT"}, {" ", "LST/9", "LST"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local);
        Exec(*Company(), "UPDATE \"Par\" SET \"State\" = ' maharashtra', \"VATTIN\" = ?, \"SalesTaxReg\" = ?",
             {std::string(c.vatTin), std::string(c.salesTaxReg)});
        frmPartyMaster screen(g, 0, "SP", "", "New");
        auto* state = Child<QComboBox>(screen, "cmbState");
        auto* taxType = Child<QComboBox>(screen, "cmbTaxType");
        EXPECT_EQ(state->currentText(), "Maharashtra");
        EXPECT_EQ(taxType->currentText(), c.local);
        choose(state, "Goa");
        EXPECT_EQ(taxType->currentText(), "CST");
        choose(state, "Maharashtra");
        EXPECT_EQ(taxType->currentText(), c.local);
    }
    frmPartyMaster picked(g, 0, "SP", "", "New");
    choose(Child<QComboBox>(picked, "cmbTaxType"), "Tax Exempt");
    choose(Child<QComboBox>(picked, "cmbState"), "Goa");
    EXPECT_EQ(Child<QComboBox>(picked, "cmbTaxType")->currentText(), "Tax Exempt");
    frmPartyMaster local(g, 0, "SP", "", "New");
    Type(local, "txtPartyCode", "SP5");
    Type(local, "txtPartyName", "Pune Paints");
    Child<QCheckBox>(local, "chkAddAccount")->setChecked(false);
    local.CommandBar()->ClickOK();
    ASSERT_TRUE(local.Saved()) << prompt.LastMessage();
    EXPECT_EQ(Db().Scalar("SELECT \"State\" FROM \"PartyMaster\" WHERE \"PartyCode\" = 'SP5'").AsInt(), 91);
    EXPECT_EQ(Db().Scalar("SELECT \"TaxTypeId\" FROM \"PartyMaster\" WHERE \"PartyCode\" = 'SP5'").AsInt(), 1);
}

TEST_P(frmPartyMasterTest, TypedCodesAreCheckedAgainstTheirKind) {
    frmPartyMaster screen(g, 0, "BY", "", "New");
    Type(screen, "txtAccountCode", "sc9");
    screen.AccountCodeLeft();
    EXPECT_EQ(Child<QLineEdit>(screen, "txtAccountCode")->text().toStdString(), "SC9");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtAccountTitle")->text().toStdString(), "Old Steel");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtCreditLimit")->text().toStdString(), "5000");

    Type(screen, "txtAccountCode", "CH1");  // a cash account
    screen.AccountCodeLeft();
    EXPECT_EQ(prompt.LastMessage(), "Party Code Not Valid");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtAccountCode")->text().toStdString(), "");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtAccountTitle")->text().toStdString(), "");

    Type(screen, "txtBankName", "kept");
    Type(screen, "txtBankCode", "TR1");  // a transporter, not a bank
    screen.PartyCodeLeft(1);
    EXPECT_EQ(Child<QLineEdit>(screen, "txtBankCode")->text().toStdString(), "");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtBankName")->text().toStdString(), "");
    Type(screen, "txtTransporterCode", "tr1");
    screen.PartyCodeLeft(2);
    EXPECT_EQ(Child<QLineEdit>(screen, "txtTransporterCode")->text().toStdString(), "TR1");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtTransporterName")->text().toStdString(), "Road Lines");
}

TEST_P(frmPartyMasterTest, ContactSummaryLines) {
    EXPECT_EQ(ContactSummary({}), "Phone: ;  Fax: ;  Resi/Direct: \r\nMobile: ;  email: \r\nLST: ;  CST: \r\n");
    ContactTexts t;
    t.phone = "020 1";
    t.eccNo = "   ";
    t.ceRegNo = " R9 ";
    EXPECT_EQ(ContactSummary(t),
              "Phone: 020 1;  Fax: ;  Resi/Direct: \r\nMobile: ;  email: \r\nLST: ;  CST: \r\nCE Reg No.: R9;");
    t.eccNo = "E1";
    EXPECT_TRUE(ContactSummary(t).ends_with("\r\nECC No.: E1;"));

    frmPartyMaster screen(g, 0, "SP", "", "New");
    Type(screen, "txtMobile", "98");
    screen.RefreshContactSummary();
    EXPECT_NE(Child<QPlainTextEdit>(screen, "txtContactDisplay")->toPlainText().toStdString().find("Mobile: 98;"),
              std::string::npos);
}

// A click or Tab into the address box selects its text; into the pin code
// box it leaves the caret where it fell.
TEST_P(frmPartyMasterTest, SomeBoxesSelectTheirTextOnFocus) {
    frmPartyMaster screen(g, 0, "SP", "", "New");
    screen.show();
    QApplication::setActiveWindow(&screen);
    for (const auto& [name, selects] : {std::pair{"txtaddress1", true}, std::pair{"txtPincode", false}}) {
        auto* box = Child<QLineEdit>(screen, name);
        Child<QTabWidget>(screen, "ssCustInfo")->setCurrentIndex(0);
        Type(screen, name, "411001");
        Child<QLineEdit>(screen, "txtPartyName")->setFocus();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText() == "411001", selects) << name;
        Child<QLineEdit>(screen, "txtPartyName")->setFocus();
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText() == "411001", selects) << name << " by Tab";
    }
}

TEST_P(frmPartyMasterTest, OkAddsSupplierWithItsAccount) {
    frmPartyMaster screen(g, 0, "SP", "", "New");
    Type(screen, "txtPartyCode", "SP10");
    Type(screen, "txtPartyName", "Zorvan Steel");
    Child<QComboBox>(screen, "cmbTaxType")->setCurrentIndex(2);  // "VAT"
    screen.CommandBar()->ClickOK();
    ASSERT_TRUE(screen.Saved()) << prompt.LastMessage();
    EXPECT_EQ(Db().Scalar("SELECT \"AccountCode\" FROM \"PartyMaster\" WHERE \"PartyCode\" = 'SP10'").AsText(),
              "SC15");
    EXPECT_EQ(Db().Scalar("SELECT \"TaxTypeId\" FROM \"PartyMaster\" WHERE \"PartyCode\" = 'SP10'").AsInt(), 2);
    EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"BasicKey\" = 'SP10' AND \"Operation\" = 'A'"), 1);
    frmPartyMaster view(g, 3, "SP", "SP10", "View");
    EXPECT_EQ(Child<QComboBox>(view, "cmbTaxType")->currentText().toStdString(), "VAT");
}

// A modify that fails is told by the command bar: the description under the
// number, the information icon; the screen stays open and nothing is stored.
TEST_P(frmPartyMasterTest, AFailedModifyIsReportedByTheCommandBar) {
    frmPartyMaster screen(g, 1, "SP", "SP9", "Edit");
    Type(screen, "txtPartyName", "New Steel");
    Exec(*Company(), "UPDATE \"PartyMaster\" SET \"ChangeCount\" = \"ChangeCount\" + 1 WHERE \"PartyCode\" = 'SP9'");
    screen.CommandBar()->ClickOK();
    EXPECT_FALSE(screen.Saved());
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
    const auto& box = prompt.Entries().back();
    EXPECT_EQ(box.title, " 3197");
    EXPECT_EQ(box.icon, Icon::Information);
    EXPECT_EQ(box.text, kTextChangedSinceDisplay);
    EXPECT_EQ(Db().Scalar("SELECT \"PartyName\" FROM \"PartyMaster\" WHERE \"PartyCode\" = 'SP9'").AsText(),
              "Old Steel");
}

TEST_P(frmPartyMasterTest, AFailedAddLeavesTheAccountBoxAsBeforeOk) {
    Exec(*Company(), "DROP TABLE \"EventLog\"");
    frmPartyMaster screen(g, 0, "SP", "", "New");
    Type(screen, "txtPartyCode", "SP10");
    Type(screen, "txtPartyName", "Zorvan Steel");
    screen.CommandBar()->ClickOK();
    EXPECT_FALSE(screen.Saved());
    EXPECT_EQ(Child<QLineEdit>(screen, "txtAccountCode")->text().toStdString(), "");
    EXPECT_EQ(Count("FROM \"AccountMaster\" WHERE \"Accountcode\" = 'SC15'"), 0);
}

TEST_P(frmPartyMasterTest, InsertKeyOpensTheBoxLookupExceptForTransporter) {
    frmPartyMaster screen(g, 0, "SP", "", "New");
    int shown = 0;
    screen.showLookup = [&](zrlookup&) {
        ++shown;
        g.gLookupCode = "BK1";
        g.gLookupName = "First Bank";
    };
    auto press = [&](const char* box) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
        QCoreApplication::sendEvent(Child<QLineEdit>(screen, box), &key);
    };
    press("txtTransporterCode");
    EXPECT_EQ(shown, 0);
    press("txtBankCode");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Child<QLineEdit>(screen, "txtBankName")->text().toStdString(), "First Bank");
    EXPECT_TRUE(g.gLookupCode.empty());
}

// The account lookup lists the accounts of party categories (not cash or
// bank) under the headings it has always shown, and the pick fills the
// account and its credit terms. On the server its fields are found only in
// the schema's case.
TEST_P(frmPartyMasterTest, TheAccountLookupListsPartyAccountsAndFillsThePick) {
    frmPartyMaster screen(g, 0, "SP", "", "New");
    std::vector<std::string> headings;
    int rows = 0;
    screen.showExtLookup = [&](frmExtLookup& lookup) {
        headings = lookup.Rules().ColumnNames();
        rows = lookup.Rules().Sheet().MaxRows();
        lookup.PickRow(1);
    };
    screen.Lookup(0);
    EXPECT_EQ(headings, (std::vector<std::string>{"Account Code", "Account Title", "Credit Limit", "Credit Days"}));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(Child<QLineEdit>(screen, "txtAccountCode")->text().toStdString(), "SC9");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtAccountTitle")->text().toStdString(), "Old Steel");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtCreditLimit")->text().toStdString(), "5000.00");
    EXPECT_EQ(Child<QLineEdit>(screen, "txtCreditDays")->text().toStdString(), "30.00");
}

// A new-value button opens the value dialog for its own attribute; a saved
// value is listed for the user to pick, the list read again from empty so
// that nothing stays chosen; a cancelled dialog leaves the combo as it was.
TEST_P(frmPartyMasterTest, NewValueButtonAddsToItsComboAndLeavesNothingChosen) {
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 1}, {"AttributeValue", "Goa"}, {"AttributeType", "ST"}});
    frmPartyMaster screen(g, 0, "SP", "", "New");
    auto* state = Child<QComboBox>(screen, "cmbState");
    state->setCurrentIndex(state->findText("Goa"));
    struct RunnerReset {
        ~RunnerReset() { InstallAttributeDialogRunner({}); }
    } reset;

    InstallAttributeDialogRunner([](frmAttribute& d) { d.reject(); });
    Click(screen, "cmdNewMaster(1)");
    EXPECT_EQ(state->currentText().toStdString(), "Goa");

    InstallAttributeDialogRunner([](frmAttribute& d) {
        EXPECT_EQ(d.AttributeType, "ST");
        EXPECT_EQ(d.LocalMode, 0);
        EXPECT_EQ(d.windowTitle().toStdString(), "State");
        Type(d, "txtAttributeValue", "Kerala");
        d.Bar()->ClickOK();
    });
    Click(screen, "cmdNewMaster(1)");
    EXPECT_EQ(state->count(), 2);
    EXPECT_GE(state->findText("Kerala"), 0);
    EXPECT_EQ(state->currentIndex(), -1);
    EXPECT_EQ(Child<QComboBox>(screen, "cmbCity")->count(), 0);

    frmPartyMaster view(g, 3, "SP", "SP9", "View");
    EXPECT_FALSE(Child<QWidget>(view, "cmdNewMaster(1)")->isEnabled());
}

// Tab goes through the Sales Tax page as it reads, the tax type after the
// CST TIN, and from there to OK.
TEST_P(frmPartyMasterTest, TabReachesTheTaxTypeAfterTheSalesTaxPagesBoxes) {
    frmPartyMaster screen(g, 1, "SP", "SP9", "Edit");
    screen.show();
    QApplication::setActiveWindow(&screen);
    Child<QTabWidget>(screen, "ssCustInfo")->setCurrentIndex(4);
    Child<QLineEdit>(screen, "txtcstno")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    std::vector<std::string> reached;
    for (int i = 0; i < 7; ++i) {
        reached.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"txtcstno", "txtbstno", "txtAuthorisationNo", "txtVATTIN", "txtCSTTIN",
                                                 "cmbTaxType", "cmdOK"}));
}

// A text the wizard stored as one blank shows as an empty box; a value typed
// into it is stored without a blank before it, and every box left empty is
// stored empty, while a text of the party's own stays as it was.
TEST_P(frmPartyMasterTest, AnEditStoresEmptyBoxesEmptyAndTypedValuesWithoutABlankBefore) {
    Exec(*Company(), "UPDATE \"PartyMaster\" SET \"ECCNo\" = ' ', \"VATTIN\" = ' ', \"Delivery\" = ' ',"
                     " \"Address3\" = ' ', \"CSTTIN\" = ' ', \"Bank\" = ' ', \"Address1\" = 'Station Road '"
                     " WHERE \"PartyCode\" = 'SP9'");
    frmPartyMaster screen(g, 1, "SP", "SP9", "Edit");
    screen.show();
    QApplication::setActiveWindow(&screen);
    const struct {
        const char* box;
        int page;
        const char* typed;
    } typedIn[] = {{"txtECCNo", 5, "AAACS1234EXM001"}, {"txtVATTIN", 4, "27123"}};
    for (const auto& t : typedIn) {
        auto* box = Child<QLineEdit>(screen, t.box);
        EXPECT_EQ(box->text().toStdString(), "") << t.box;
        Child<QTabWidget>(screen, "ssCustInfo")->setCurrentIndex(t.page);
        box->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(box, t.typed);
    }
    screen.CommandBar()->ClickOK();
    ASSERT_TRUE(screen.Saved()) << prompt.LastMessage();
    const struct {
        const char* column;
        const char* stored;
    } after[] = {{"ECCNo", "AAACS1234EXM001"}, {"VATTIN", "27123"}, {"Delivery", ""}, {"Address3", ""},
                 {"CSTTIN", ""},                {"Bank", ""},        {"Address1", "Station Road "}};
    for (const auto& a : after) {
        EXPECT_EQ(Db().Scalar(std::string("SELECT \"") + a.column + "\" FROM \"PartyMaster\" WHERE \"PartyCode\" = 'SP9'")
                      .AsText(),
                  a.stored)
            << a.column;
    }
}

// A value typed into one of the lists that names none of its entries is
// refused in words at OK, its page brought forward and the keyboard on it;
// nothing is stored. An empty box and a listed value pass.
TEST_P(frmPartyMasterTest, AValueTypedIntoAListThatLacksItIsRefusedInWords) {
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 11}, {"AttributeValue", "Mumbai"}, {"AttributeType", "CI"}});
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 12}, {"AttributeValue", "Retail"}, {"AttributeType", "CC"}});
    const struct {
        const char* combo;
        const char* typed;
        int page;
        const char* refusal;  // nullptr: saved
    } cases[] = {
        {"cmbCity", "Pune", 0,
         "City \"Pune\" is not in the list. Choose a City from the list, or add it to the list with the + button "
         "beside the box."},
        {"cmbCustomerCategory", "Wholesale", 6,
         "Category \"Wholesale\" is not in the list. Choose a Category from the list."},
        {"cmbCity", "Mumbai", 0, nullptr},
        {"cmbCity", "", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.combo) + " '" + c.typed + "'");
        frmPartyMaster screen(g, 1, "SP", "SP9", "Edit");
        screen.show();
        QApplication::setActiveWindow(&screen);
        auto* combo = Child<QComboBox>(screen, c.combo);
        Child<QTabWidget>(screen, "ssCustInfo")->setCurrentIndex(2);
        combo->setEditText(c.typed);
        prompt.Clear();
        screen.CommandBar()->ClickOK();
        if (!c.refusal) {
            EXPECT_TRUE(screen.Saved()) << prompt.LastMessage();
            continue;
        }
        EXPECT_FALSE(screen.Saved());
        EXPECT_EQ(prompt.LastMessage(), c.refusal);
        EXPECT_EQ(Child<QTabWidget>(screen, "ssCustInfo")->currentIndex(), c.page);
        QCoreApplication::processEvents();
        EXPECT_TRUE(combo->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == combo);
        EXPECT_EQ(Count("FROM \"EventLog\" WHERE \"BasicKey\" = 'SP9'"), 0);
    }
    EXPECT_EQ(Db().Scalar("SELECT \"City\" FROM \"PartyMaster\" WHERE \"PartyCode\" = 'SP9'").AsInt(), 0);
}

DA_ON_BOTH_ENGINES(frmPartyMasterTest);

}  // namespace
}  // namespace veltrano::test
