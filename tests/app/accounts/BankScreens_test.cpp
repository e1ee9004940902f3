// The bank screens on the main window: the bank payment hands its cheques to
// the cheque screen, which prints one job each; another use of the cheque
// screen reopens it; the reconciliation screen displays, ticks, saves and
// matches a statement file through its buttons; the layout design shows
// its position boxes on a pictured cheque leaf.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "app/accounts/AccountsScreens.h"
#include "app/accounts/CashBankRules.h"
#include "app/accounts/frmBankReconciliation.h"
#include "app/accounts/frmChqPrn.h"
#include "app/accounts/zrcashbank.h"
#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/shell/MainWindow.h"
#include "app/shell/frmExtLookup.h"
#include "data/schema/Schema.h"
#include "tests/app/accounts/VoucherFixture.h"
#include "tests/support/GridTyping.h"
#include "tests/support/GrantedLetters.h"
#include "platform/ui/KeyboardEntry.h"
#include "tests/support/ModalSteps.h"

namespace veltrano::test {
namespace {

class BankScreensTest : public VoucherTest {
protected:
    // A bank payment of cheques 100200 (5,000.00 and 2,500.00 to P1) and
    // 100201 (1,200.00 to P2), dated 10/04/2007.
    void SavePayment() {
        CashBankRules payment(g, kPayment);
        payment.mode = FormMode::New;
        payment.header.account = "BK1";
        ASSERT_TRUE(payment.AccountLeft());
        payment.header.date = Date::FromParts(2007, 4, 10);
        payment.header.amount = "8700.00";
        FillGrid(payment.Grid(),
                 {{"P1", "5000.00", "Dr", "N", "", "100200"},
                  {"P1", "2500.00", "Dr", "N", "", "100200"},
                  {"P2", "1200.00", "Dr", "N", "", "100201"}},
                 "Dr");
        ASSERT_TRUE(payment.Ok());
    }

    ScratchDatabase systemDb{DbKind::File};

    template <typename Screen>
    static std::vector<Screen*> Open(zrmdi& window) {
        std::vector<Screen*> out;
        for (QMdiSubWindow* sub : window.MdiArea()->subWindowList())
            if (auto* s = qobject_cast<Screen*>(sub->widget())) out.push_back(s);
        return out;
    }
};

struct CountingPrinter : ChequePrinter {
    int* jobs;
    std::vector<std::string>* texts;
    CountingPrinter(int* j, std::vector<std::string>* t) : jobs(j), texts(t) {}
    bool Setup(const std::string&, double, int) override { return true; }
    double TextWidthCm(const std::string&) override { return 1; }
    bool BeginCheque() override { return true; }
    void Print(const PlacedChequeText& t) override { texts->push_back(t.text); }
    bool EndCheque() override { return ++*jobs, true; }
};

TEST_P(BankScreensTest, ABankPaymentsChequesPrintFromTheChequeScreen) {
    SavePayment();
    Insert(*Company(), "ChequeMaster",
           {{"AccountCode", "BK1"}, {"BankCode", " "}, {"Description", "Other"}, {"FontName", "Arial"},
            {"FontSize", 8.0}, {"PaperLayout", 1}, {"Status", "I"}});
    Insert(*Company(), "ChequeMaster",
           {{"AccountCode", "BK1"}, {"BankCode", " "}, {"Description", "SBI"}, {"PartyLeft", 3.0},
            {"PartyTop", 1.0}, {"FontName", "Arial"}, {"FontSize", 8.0}, {"PaperLayout", 1}, {"Status", "A"}});

    zrmdi window(g, MainWindowOptions{});
    RegisterVoucherScreens(window);
    for (const char* item : {"mnuTBankReco", "mnuMChequeDesign", "mnuRFreeFormatChqRpt"})
        EXPECT_TRUE(window.MenuItem(item)->isEnabled()) << item;

    ASSERT_EQ(DocNoScheme::OpenVoucherByNumber(g, window.VoucherOpeners(), "B4/001"),
              DocNoScheme::OpenOutcome::Shown);
    auto vouchers = Open<zrcashbank>(window);
    ASSERT_EQ(vouchers.size(), 1u);
    Click(*vouchers[0], "CmdChequePrint");

    auto cheques = Open<frmChqPrn>(window);
    ASSERT_EQ(cheques.size(), 1u);
    frmChqPrn& screen = *cheques[0];
    EXPECT_EQ(screen.ChequeType(), 2);
    EXPECT_EQ(screen.windowTitle(), "Cheque Printing - Bank Voucher ");
    EXPECT_EQ(screen.Grid().MaxRows(), 3);  // two cheques and the entry row
    EXPECT_EQ(screen.Grid().Text(kChqAmount, 1), "7500.00");
    EXPECT_EQ(screen.Layouts().Formats().at(0).description, "SBI");  // the default is chosen

    int jobs = 0;
    std::vector<std::string> texts;
    screen.makePrinter = [&] { return std::make_unique<CountingPrinter>(&jobs, &texts); };
    Click(screen, "cmdPrint");
    EXPECT_EQ(jobs, 2);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[2], "7500.00");
    EXPECT_EQ(texts[3], "SEVEN THOUSAND FIVE HUNDRED  Only");

    // The design use reopens the screen rather than reusing the voucher's,
    // once the close question is answered: the clerk had typed into it.
    for (QLineEdit* box : screen.findChildren<QLineEdit*>()) {
        if (box->isEnabled() && !box->isReadOnly()) {
            QTest::keyClick(box, Qt::Key_Space);
            break;
        }
    }
    ASSERT_TRUE(screen.Touched());
    prompt.Clear();
    prompt.QueueAnswer(Answer::No);
    EXPECT_TRUE(window.RunMenuCommand("mnuMChequeDesign"));
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
    EXPECT_EQ(Open<frmChqPrn>(window).at(0)->ChequeType(), 2);
    prompt.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(window.RunMenuCommand("mnuMChequeDesign"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cheques = Open<frmChqPrn>(window);
    ASSERT_EQ(cheques.size(), 1u);
    EXPECT_EQ(cheques[0]->ChequeType(), 1);
    EXPECT_EQ(cheques[0]->windowTitle(), "Cheque Printing [Inquiry]");

    // Insert in the account box opens the bank lookup, except in New.
    frmChqPrn& design = *cheques[0];
    ModalSteps steps;
    steps.On("zrlookup", [](QDialog& lookup) {
        auto* lines = lookup.findChild<QListWidget*>("lstlookup");
        ASSERT_NE(lines, nullptr);
        // Enter on the empty search box lists every bank.
        QTest::keyClick(lookup.findChild<QLineEdit*>("txtlookup"), Qt::Key_Return);
        for (int r = 0; r < lines->count(); ++r)
            if (lines->item(r)->text().startsWith("BK1")) lines->setCurrentRow(r);
        lookup.findChild<QAbstractButton*>("cmdok")->click();
    });
    auto* account = design.findChild<QLineEdit*>("txtaccount");
    account->setFocus();
    QTest::keyClick(account, Qt::Key_Insert);
    EXPECT_EQ(steps.Seen(), std::vector<std::string>{"zrlookup"});
    EXPECT_EQ(account->text(), "BK1");
    EXPECT_EQ(design.Layouts().Formats().size(), 2u);
    Click(design, "cmdNew");
    account->setFocus();
    QTest::keyClick(account, Qt::Key_Insert);
    EXPECT_EQ(steps.Seen().size(), 1u);
}

// A free-format cheque's payee is picked by Insert in its party cell from the
// open parties and cash accounts, by title.
// The cheque screen, from either menu and from a bank payment's Cheque
// Print, is held to the bank payment's letters: with Inquiry alone no layout
// is made, changed or deleted and no cheque printed. Brought forward by the
// payment once the letters were lowered, it holds to the lowered ones.
TEST_P(BankScreensTest, TheChequeScreenIsHeldToTheBankPaymentsLettersAtEveryDoor) {
    SavePayment();
    Insert(*Company(), "ChequeMaster",
           {{"AccountCode", "BK1"}, {"BankCode", " "}, {"Description", "SBI"}, {"PartyLeft", 3.0},
            {"PartyTop", 1.0}, {"FontName", "Arial"}, {"FontSize", 8.0}, {"PaperLayout", 1}, {"Status", "A"}});
    {
        Connection c(systemDb.ConnectionString());
        schema::CreateSystemDatabase(c, schema::DefaultSystemDatabasePassword());
    }
    const std::string& cs = systemDb.ConnectionString();
    g.gVossysPath = cs.substr(cs.find("Data Source=") + 12);
    g.gSecurityActive = true;
    zrmdi window(g, MainWindowOptions{});
    RegisterVoucherScreens(window);
    auto fromPayment = [&] {
        ASSERT_EQ(DocNoScheme::OpenVoucherByNumber(g, window.VoucherOpeners(), "B4/001"),
                  DocNoScheme::OpenOutcome::Shown);
        Click(*Open<zrcashbank>(window).at(0), "CmdChequePrint");
    };
    int jobs = 0;
    std::vector<std::string> texts;
    auto expectHeld = [&](const char* door) {
        SCOPED_TRACE(door);
        auto cheques = Open<frmChqPrn>(window);
        ASSERT_EQ(cheques.size(), 1u);
        frmChqPrn& screen = *cheques[0];
        for (FormMode m : {FormMode::New, FormMode::Modify, FormMode::Delete}) {
            SCOPED_TRACE(static_cast<int>(m));
            ASSERT_NE(screen.ModeButton(m), nullptr);
            EXPECT_FALSE(screen.ModeButton(m)->isEnabled());
            EXPECT_FALSE(screen.SwitchMode(m));
        }
        EXPECT_FALSE(Child<QPushButton>(screen, "cmdPrint")->isEnabled());
        screen.makePrinter = [&] { return std::make_unique<CountingPrinter>(&jobs, &texts); };
        screen.Print();
        EXPECT_EQ(jobs, 0);
    };
    const std::pair<const char*, std::function<void()>> doors[] = {
        {"Cheque Stationery", [&] { window.MenuItem("mnuMChequeDesign")->trigger(); }},
        {"Free Format Cheque", [&] { window.MenuItem("mnuRFreeFormatChqRpt")->trigger(); }},
    };
    for (const auto& [door, open] : doors) {
        auto rights = std::make_shared<GrantedLetters>("NMDIPE", GrantedLetters::PerProgram{{"T0004", "I"}});
        g.gCurrentSession = rights;
        open();
        QCoreApplication::processEvents();
        EXPECT_EQ(rights->program, "T0004") << door;
        expectHeld(door);
        window.MdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
    }
    // From the bank payment: opened with every letter, then brought forward
    // by the payment's Cheque Print after the letters were lowered.
    g.gCurrentSession = std::make_shared<GrantedLetters>("NMDIPE");
    fromPayment();
    ASSERT_EQ(Open<frmChqPrn>(window).size(), 1u);
    EXPECT_TRUE(Child<QPushButton>(*Open<frmChqPrn>(window)[0], "cmdPrint")->isEnabled());
    g.gCurrentSession = std::make_shared<GrantedLetters>("NMDIPE", GrantedLetters::PerProgram{{"T0004", "I"}});
    Click(*Open<zrcashbank>(window).at(0), "CmdChequePrint");
    expectHeld("brought forward");
}

TEST_P(BankScreensTest, InsertInThePayeeCellListsThePartiesAndTakesTheTitle) {
    zrmdi window(g, MainWindowOptions{});
    RegisterVoucherScreens(window);
    ASSERT_TRUE(window.RunMenuCommand("mnuRFreeFormatChqRpt"));
    frmChqPrn& screen = *Open<frmChqPrn>(window).at(0);
    ASSERT_EQ(screen.ChequeType(), 3);
    std::vector<std::string> listed;
    screen.showExtLookup = [&](frmExtLookup& lookup) {
        const GridModel& sheet = lookup.Rules().Sheet();
        for (int r = 1; r <= lookup.Rules().RowCount(); ++r) listed.push_back(sheet.Text(2, r));
        lookup.PickRow(2);
    };
    screen.Grid().SetActiveCell(kChqParty, 1);
    int key = kGridKeyInsert;
    screen.Grid().Events().keyDown(key, 0);
    EXPECT_EQ(listed, (std::vector<std::string>{"Cash in hand", "Party One", "Party Two"}));
    EXPECT_EQ(screen.Grid().Text(kChqParty, 1), "Party One");
    // Insert with Shift, or in another cell, opens nothing.
    listed.clear();
    screen.Grid().Events().keyDown(key, kGridShiftMask);
    screen.Grid().SetActiveCell(kChqAmount, 1);
    screen.Grid().Events().keyDown(key, 0);
    EXPECT_TRUE(listed.empty());
}

// The row buttons work at the active row and leave the cursor in its
// cheque-number cell; the entry row is never deleted.
TEST_P(BankScreensTest, TheChequeRowButtonsWorkAtTheActiveRow) {
    frmChqPrn screen(g, 3);
    GridModel& grid = screen.Grid();
    ASSERT_TRUE(grid.TypeText(kChqNo, 1, "100"));
    ASSERT_TRUE(grid.TypeText(kChqNo, 2, "200"));
    ASSERT_EQ(grid.MaxRows(), 3);
    grid.SetActiveCell(kChqAmount, 2);
    Click(screen, "cmdAddRowItem");
    EXPECT_EQ(grid.MaxRows(), 4);
    EXPECT_EQ(grid.Text(kChqNo, 2), "");
    EXPECT_EQ(grid.Text(kChqNo, 3), "200");
    EXPECT_EQ(std::make_pair(grid.ActiveCol(), grid.ActiveRow()), std::make_pair(int(kChqNo), 2));
    grid.SetActiveCell(kChqAmount, 3);
    Click(screen, "cmdDeleteRowItem");
    EXPECT_EQ(grid.MaxRows(), 3);
    EXPECT_EQ(grid.Text(kChqNo, 3), "");
    EXPECT_EQ(std::make_pair(grid.ActiveCol(), grid.ActiveRow()), std::make_pair(int(kChqNo), 3));
    Click(screen, "cmdDeleteRowItem");  // the entry row stays
    EXPECT_EQ(grid.MaxRows(), 3);
}

TEST_P(BankScreensTest, TheReconciliationScreenTicksSavesAndMatchesAStatement) {
    SavePayment();
    frmBankReconciliation screen(g, *Date::FromParts(2007, 5, 15), nullptr);
    EXPECT_EQ(screen.windowTitle(), "Bank Reconciliation");
    {  // Insert in the account box opens the list of bank accounts.
        screen.show();
        QApplication::setActiveWindow(&screen);
        QWidget* box = Child(screen, "txtaccount");
        box->setFocus();
        ModalSteps steps;
        steps.On("zrlookup", [](QDialog& lookup) { lookup.reject(); });
        QTest::keyClick(box, Qt::Key_Insert);
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"zrlookup"});
    }
    Type(screen, "txtaccount", "BK1");
    {  // Entering the box again offers its whole text for overtyping.
        QLineEdit* box = Child(screen, "txtaccount");
        QApplication::setActiveWindow(&screen);
        Child<QAbstractButton>(screen, "cmdDisplay")->setFocus();
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText(), "BK1");
    }
    Click(screen, "cmdDisplay");
    GridModel& book = screen.BookGrid();
    ASSERT_EQ(book.MaxRows(), 3);
    EXPECT_EQ(book.Text(bcol::kTotal, 1), "-7500.00");
    EXPECT_EQ(Child(screen, "txtBalance")->text(), "-8700.00");  // overdrawn by the payment
    {  // Keys over the book's figures change none of them, by the figures grid's rule.
        auto* tabs = Child<QTabWidget>(screen, "tabBankReco");
        tabs->setCurrentIndex(1);
        QCoreApplication::processEvents();
        auto* view = Child<GridView>(screen, "ssTransactions");
        const std::string before = book.TabText(1, 1, book.MaxCols(), book.MaxRows());
        int typedOver = 0;
        for (int c = 1; c <= bcol::kTotal; ++c) {
            if (book.IsColumnHidden(c) || book.Text(c, 1).empty()) continue;
            KeysOverCell(*view, c, 1, "999");
            EXPECT_FALSE(book.TypedOver(c, 1)) << c;
            ++typedOver;
        }
        EXPECT_GT(typedOver, 0);
        EXPECT_EQ(book.TabText(1, 1, book.MaxCols(), book.MaxRows()), before);
        tabs->setCurrentIndex(0);
    }

    // A tick on the second line of cheque 100200 ticks both with the
    // clearing date (the first of the period).
    ASSERT_TRUE(book.TypeText(bcol::kCleared, 2, "1"));
    EXPECT_EQ(book.Text(bcol::kCleared, 1), "1");
    EXPECT_EQ(book.Text(bcol::kClearDate, 1), "01/04/07");
    EXPECT_EQ(book.Text(bcol::kCleared, 3), "0");
    // A clearing date the cell does not take is refused and the date stays.
    for (const char* typed : {"31/12/1989", "01/01/2101", "32/01/07"}) {
        SCOPED_TRACE(typed);
        prompt.Clear();
        book.TypeText(bcol::kClearDate, 1, typed);
        EXPECT_EQ(prompt.LastMessage(), "Please Enter A Valid Date.");
        EXPECT_EQ(book.Text(bcol::kClearDate, 1), "01/04/07");
    }
    Click(screen, "cmdSave");
    EXPECT_EQ(prompt.LastMessage(), "Changes Saved.");
    EXPECT_EQ(book.MaxRows(), 0);
    EXPECT_EQ(Count("FROM \"CashDetail\" WHERE \"Cleared\" = ?", {true}), 2);

    // The statement clears cheque 100201.
    const std::string file =
        (std::filesystem::temp_directory_path() / ("stmt-" + std::to_string(::getpid()) + ".txt")).string();
    std::ofstream(file) << "12/04/2007\tCHQ PAID\t100201\t1,200.00\t\n";
    Click(screen, "cmdDisplay");
    prompt.QueueFile(file);
    Click(screen, "cmdLoadBankStmt");
    std::filesystem::remove(file);
    EXPECT_EQ(screen.StatementGrid().MaxRows(), 1);
    Click(screen, "cmdRunAutoReco");
    EXPECT_EQ(book.Text(bcol::kMarked, 3), "Y");
    EXPECT_EQ(screen.StatementGrid().Text(6, 1), "B4/001");
    Click(screen, "cmdUpdateAutoReco");
    EXPECT_EQ(book.Text(bcol::kClearDate, 3), "12/04/07");
    Click(screen, "cmdSave");
    EXPECT_EQ(Count("FROM \"CashDetail\" WHERE \"Cleared\" = ?", {true}), 3);
}

// The clerk moves the period on from the one the screen opened with: the
// Clearing Date box moves into it; a tick takes that day, a day typed
// outside the period is refused at Save in words with nothing written, and
// once corrected every cleared line is stored with its day.
TEST_P(BankScreensTest, EveryClearedLineIsSavedWithADayInsideThePeriodShown) {
    SavePayment();
    InstallKeyboardEntry();
    frmBankReconciliation screen(g, *Date::FromParts(2007, 3, 15), nullptr);
    screen.show();
    QApplication::setActiveWindow(&screen);
    // A click on the box, then its digits and Tab, as the clerk types a date.
    const auto typeDate = [](QDateEdit* box, const char* digits) {
        auto* text = box->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(6, text->height() / 2));
        QCoreApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), digits);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    auto* from = Child<QDateEdit>(screen, "txtFrom");
    auto* to = Child<QDateEdit>(screen, "txtTo");
    auto* clearing = Child<QDateEdit>(screen, "txtClearingDate");
    EXPECT_EQ(clearing->date(), QDate(2007, 2, 1));
    typeDate(to, "28042007");
    ASSERT_EQ(to->date(), QDate(2007, 4, 28));
    EXPECT_EQ(clearing->date(), QDate(2007, 2, 1));  // still inside 01/02 to 28/04
    typeDate(from, "01042007");
    ASSERT_EQ(from->date(), QDate(2007, 4, 1));
    EXPECT_EQ(clearing->date(), QDate(2007, 4, 1));
    Type(screen, "txtaccount", "BK1");
    Click(screen, "cmdDisplay");
    GridModel& book = screen.BookGrid();
    ASSERT_EQ(book.MaxRows(), 3);
    ASSERT_TRUE(book.TypeText(bcol::kCleared, 3, "1"));
    EXPECT_EQ(book.Text(bcol::kClearDate, 3), "01/04/07");
    ASSERT_TRUE(book.TypeText(bcol::kClearDate, 1, "12/05/2007"));
    EXPECT_EQ(book.Text(bcol::kCleared, 2), "1");
    EXPECT_EQ(book.Text(bcol::kClearDate, 2), "12/05/07");
    Click(screen, "cmdSave");
    EXPECT_THAT(prompt.LastMessage(), ::testing::HasSubstr("is marked cleared on 12/05/2007, outside the period."));
    EXPECT_EQ(Count("FROM \"CashDetail\" WHERE \"Cleared\" = ?", {true}), 0);
    EXPECT_EQ(book.MaxRows(), 3);
    ASSERT_TRUE(book.TypeText(bcol::kClearDate, 2, "28/04/2007"));
    Click(screen, "cmdSave");
    EXPECT_EQ(prompt.LastMessage(), "Changes Saved.");
    EXPECT_EQ(Count("FROM \"CashDetail\" WHERE \"Cleared\" = ? AND \"ClearingDate\" IS NOT NULL", {true}), 3);
    EXPECT_EQ(Count("FROM \"CashDetail\" WHERE \"ClearingDate\" = ?", {SqlDate::Ymd(2007, 4, 28)}), 2);
}

// The layout design shows a blank cheque leaf with each pair of position
// boxes over the place its item is printed.
TEST_P(BankScreensTest, TheLayoutDesignPlacesEachPairOfBoxesOnThePicturedLeaf) {
    frmChqPrn screen(g, 1);
    auto* leaf = screen.findChild<QWidget*>("PictCheque");
    ASSERT_NE(leaf, nullptr);
    auto box = [&](const char* name) {
        auto* b = screen.findChild<QLineEdit*>(name);
        EXPECT_NE(b, nullptr) << name;
        EXPECT_EQ(b ? b->parentWidget() : nullptr, leaf) << name;
        return b ? b->geometry() : QRect();
    };
    for (const char* name : {"txtPartyLeft", "txtPartyTop", "txtChqDtLeft", "txtChqDtTop", "txtAmtLeft", "txtAmtTop",
                             "txtWordAmtLeft", "txtWordAmtTop"})
        EXPECT_TRUE(leaf->rect().contains(box(name))) << name;
    const int middle = leaf->width() / 2;
    EXPECT_LT(box("txtPartyLeft").bottom(), box("txtWordAmtLeft").top()) << "the payee line lies above the rupees";
    EXPECT_GT(box("txtChqDtLeft").left(), middle) << "the date sits at the right";
    EXPECT_LT(box("txtChqDtTop").top(), box("txtPartyTop").top()) << "the date sits at the top";
    EXPECT_GT(box("txtAmtLeft").left(), middle) << "the amount box sits at the right";
    EXPECT_EQ(box("txtPartyLeft").top(), box("txtPartyTop").top());
    // Each box carries its caption at its left.
    int captions = 0;
    for (auto* label : leaf->findChildren<QLabel*>())
        captions += label->text() == "LeftPos" || label->text() == "TopPos";
    EXPECT_EQ(captions, 8);
    // The leaf is drawn: its picture holds more than the background.
    const QImage picture = leaf->grab().toImage();
    std::set<QRgb> colours;
    for (int x = 0; x < picture.width(); x += 3) colours.insert(picture.pixel(x, picture.height() / 3));
    EXPECT_GT(colours.size(), 2u);
}

DA_ON_BOTH_ENGINES(BankScreensTest);

}  // namespace
}  // namespace veltrano::test
