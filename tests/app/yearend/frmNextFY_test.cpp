#include "app/yearend/frmNextFY.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QScreen>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "app/shell/MainWindow.h"
#include "app/yearend/NewYearFill.h"
#include "common/RecordingPrompt.h"
#include "data/system/SystemDatabase.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/ui/QtPrompt.h"
#include "tests/app/yearend/YearEndFixture.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

TEST(frmNextFYLoad, ProposesTheNextYearAndCaptionsTheTransfer) {
    const struct {
        Date from, to;
        QDate nextFrom, nextTo;
    } cases[] = {
        {*Date::FromParts(2007, 4, 1), *Date::FromParts(2008, 3, 31), QDate(2008, 4, 1), QDate(2009, 3, 31)},
        {*Date::FromParts(2007, 3, 1), *Date::FromParts(2008, 2, 29), QDate(2008, 3, 1), QDate(2009, 2, 28)},
    };
    for (const auto& c : cases) {
        ZRGBL g;
        g.gFYFrom = c.from;
        g.gFYTo = c.to;
        frmNextFY screen(g, {});
        EXPECT_EQ(Child<QDateEdit>(screen, "txtFYFrom")->date(), c.nextFrom);
        EXPECT_EQ(Child<QDateEdit>(screen, "txtFYTo")->date(), c.nextTo);
        EXPECT_EQ(screen.windowTitle().toStdString(), "Data Transfer from 2007-2008 to 2008-2009");
        EXPECT_EQ(screen.CurrentFYText(), "2007-2008");
        EXPECT_EQ(screen.NextFYText(), "2008-2009");
        EXPECT_EQ(Child(screen, "txtNewDBFileName")->text(), "");
        EXPECT_TRUE(Child<QAbstractButton>(screen, "cmdRunBankReco")->isEnabled());
        EXPECT_EQ(screen.minimumSize(), screen.maximumSize());  // not sizeable
        const QPoint middle = screen.screen()->availableGeometry().center();
        EXPECT_LE((screen.geometry().center() - middle).manhattanLength(), 2);  // centred on the screen
    }
}

// A run stopped by a failure shows it in a plain box titled with its
// number (a blank before one that is not negative); 20 shows nothing.
// The A/c Bal Trf instructions show in the message board under its own
// title, naming the current year only.
TEST(frmNextFYLoad, AFailedRunIsBoxedUnderItsNumberAndTheInstructionsNameTheCurrentYear) {
    ZRGBL g;
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    frmNextFY screen(g, {});
    RecordingPrompt prompt;
    ScopedPrompt installed(prompt);
    const struct {
        long number;
        const char* title;  // nullptr: no box
    } cases[] = {{3022, " 3022"}, {-5, "-5"}, {20, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const std::size_t before = prompt.Entries().size();
        prompt.QueueAnswer(Answer::Yes);
        screen.RunTransferTab(frmNextFY::BankReco, "Go?", [&](ZRGBL&, const yearend::TransferRequest&,
                                                              const yearend::TransferHooks&) {
            return yearend::TransferOutcome{false, c.number, "It stopped."};
        });
        ASSERT_EQ(prompt.Entries().size(), before + (c.title ? 2 : 1));
        if (!c.title) continue;
        EXPECT_EQ(prompt.Entries().back().text, "It stopped.");
        EXPECT_EQ(prompt.Entries().back().title, c.title);
        EXPECT_EQ(prompt.Entries().back().icon, Icon::None);
    }
    screen.ShowInstructions();
    ASSERT_EQ(prompt.Entries().back().kind, RecordingPrompt::Kind::Board);
    EXPECT_EQ(prompt.Entries().back().title, "");
    EXPECT_EQ(prompt.Entries().back().text,
              "1. Ensure that Accounting Balancing is done for the FY: 2007-2008\r\n\r\n"
              "2. Run Balance Sheet for FY 2007-2008 and note Net Profit\r\n\r\n3. Run Account Transfer\r\n\r\n"
              "4. Change opening balance of Net Profit account in LIABILITIES-Net Profit to the value as noted in "
              "step 2.");
}

// An existing file taken in the chooser is asked about once, by the screen's
// own question, through the real dialogs: No empties the file name box even
// when it held a path, Yes puts the chosen path in it.
TEST(frmNextFYLoad, AnExistingFileChosenIsAskedAboutOnceAndTheAnswerSetsTheBox) {
    ScratchFolder folder;
    const std::string existing = folder.Write("NEXT.mdb", "x").string();
    const struct {
        QMessageBox::StandardButton answer;
        std::string box;
    } cases[] = {{QMessageBox::No, ""}, {QMessageBox::Yes, existing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        ZRGBL g;
        g.gFYFrom = *Date::FromParts(2007, 4, 1);
        g.gFYTo = *Date::FromParts(2008, 3, 31);
        frmNextFY screen(g, {});
        Child<QLineEdit>(screen, "txtNewDBFileName")->setText("/elsewhere/OLD.mdb");
        QtPrompt qt;
        Prompt* before = InstallPrompt(&qt);
        std::vector<std::string> asked;
        bool chosen = false, done = false;
        int polls = 0;
        // Each poll books the next before it acts, since an act may open a
        // box of its own; after five seconds every dialog is turned away.
        // The polls are booked on an object of this case alone: one still
        // booked when the case ends would otherwise answer the next case's
        // box with this case's answer.
        QObject pollsOfThisCase;
        std::function<void()> poll = [&] {
            if (done) return;
            QTimer::singleShot(10, &pollsOfThisCase, poll);
            const bool late = ++polls > 500;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    asked.push_back(box->text().toStdString());
                    QAbstractButton* button = box->button(late ? QMessageBox::No : c.answer);
                    if (button) button->click();
                    else box->reject();
                    return;
                }
                if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
                    if (chosen || late) {
                        dialog->reject();
                        return;
                    }
                    chosen = true;
                    dialog->selectFile(QString::fromStdString(existing));
                    static_cast<QDialog*>(dialog)->accept();
                    return;
                }
            }
        };
        QTimer::singleShot(0, &pollsOfThisCase, poll);
        Click(screen, "cmdNewDBFileName");
        done = true;
        InstallPrompt(before);
        EXPECT_EQ(asked, std::vector<std::string>{"File Already Exists. Do You Want To Overwrite ?"});
        EXPECT_EQ(Child<QLineEdit>(screen, "txtNewDBFileName")->text().toStdString(), c.box);
    }
}

class frmNextFYTest : public YearEndTest {
protected:
    NewYearSetup ScreenSetup() {
        NewYearSetup s;
        s.emptyTemplate = Request().emptyTemplate;
        s.adminConnectionString = Request().adminConnectionString;
        return s;
    }
    std::vector<std::string> Lines(QWidget& screen) {
        std::vector<std::string> out;
        auto* list = Child<QListWidget>(screen, "lstStatusNextFY");
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
        return out;
    }
};

TEST_P(frmNextFYTest, RunsTheNewYearOffTheScreenAndRefusesItsOwnDatabase) {
    zrmdi window(g, MainWindowOptions{});
    std::vector<std::string> panel;
    QObject::connect(&window, &zrmdi::statusTextChanged,
                     [&panel](const QString& text) { panel.push_back(text.toStdString()); });
    frmNextFY screen(g, ScreenSetup());
    // The open year's own database: refused before any question.
    const DatabaseAddress own = AddressOf(g.gConnectionString);
    Type(screen, "txtNewDBFileName", QString::fromStdString(GetParam() == DbKind::File ? own.file : own.database));
    Click(screen, "cmdRun");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
    EXPECT_EQ(prompt.LastMessage(), "The open year's own database cannot be the next year's.");
    EXPECT_TRUE(Lines(screen).empty());

    Type(screen, "txtNewDBFileName", QString::fromStdString(target));
    prompt.QueueAnswer(Answer::Yes);
    Click(screen, "cmdRun");
    const std::vector<std::string> lines = Lines(screen);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "New Financial Year Created");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 2u);  // the question only
    EXPECT_FALSE(screen.Running());
    EXPECT_TRUE(Child<QAbstractButton>(screen, "cmdRun")->isEnabled());
    EXPECT_EQ(Child(screen, "txtNewDBFileName")->text().toStdString(), target);
    EXPECT_FALSE(g.gNextFYDB.empty());
    // The main window's status panel while the run works, and after.
    EXPECT_EQ(panel, (std::vector<std::string>{"Creating New Financial Year ...", "Ready"}));
}

// Stock in hand and no closing stock journaled: after the run's question the
// screen asks again, naming the stock valuation's figure, before anything is
// written. No makes no next year, no register row and no Par.NextFYDB; Yes
// runs, its status list saying what to do after the stock lines.
TEST_P(frmNextFYTest, StockInHandWithoutAClosingStockJournalIsAskedAboutAndNoWritesNothing) {
    Insert(*Company(), "ItemMaster",
           {{"ItemCode", "IT1"}, {"PurchasePrice", 40.0}, {"PurchasePricePerUOM", 1}});
    Insert(*Company(), "Stock", {{"StockID", "R1"}, {"DocNo", "R1"}, {"DocType", "11"},
                                 {"DocDate", SqlDate::Ymd(2007, 6, 1)}, {"Consignee", "GD1"}});
    Insert(*Company(), "StockItem",
           {{"StockItemId", "R1-1"}, {"StockId", "R1"}, {"ItemCode", "IT1"}, {"Quantity", 100.0}});
    const auto registered = [&] { return g.gSystemDb->Scalar("SELECT COUNT(*) FROM \"Comp2FY\"").AsInt(); };
    const auto successor = [&] { return Db().Scalar("SELECT COALESCE(\"NextFYDB\", '') FROM \"Par\"").TextOr(""); };
    const std::string before = successor();
    frmNextFY screen(g, ScreenSetup());
    Type(screen, "txtNewDBFileName", QString::fromStdString(target));
    prompt.QueueAnswer(Answer::Yes);
    prompt.QueueAnswer(Answer::No);
    Click(screen, "cmdRun");
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 2u);
    const RecordingPrompt::Entry& asked = prompt.Entries().back();
    EXPECT_EQ(asked.text.rfind("The stock valuation puts the stock on hand on 31/03/2008 at 4,000.00 (at cost). ", 0), 0u)
        << asked.text;
    EXPECT_EQ(asked.buttons, Buttons::YesNo);
    EXPECT_EQ(asked.defaultAnswer, Answer::No);
    EXPECT_TRUE(Lines(screen).empty());
    EXPECT_TRUE(g.gNextFYDB.empty());
    EXPECT_FALSE(NextExists(target));
    EXPECT_EQ(registered(), 1);
    EXPECT_EQ(successor(), before);

    prompt.QueueAnswer(Answer::Yes);
    prompt.QueueAnswer(Answer::Yes);
    Click(screen, "cmdRun");
    const std::vector<std::string> lines = Lines(screen);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "New Financial Year Created");
    const auto unjournaled = std::find(lines.begin(), lines.end(), "Closing Stock Account - CK1 - does not exist!");
    ASSERT_NE(unjournaled, lines.end());
    EXPECT_EQ(*(unjournaled + 1), yearend::kClosingStockAdvice);
}

// The administrator finds, as the screen opens, the documents of the open
// year that never reached the next one, by their kind and number.
TEST_P(frmNextFYTest, AtLoadTheNewFYTabNamesTheDocumentsOwedToTheNextYear) {
    g.gFYFrom = *Date::FromParts(2007, 4, 1);
    g.gFYTo = *Date::FromParts(2008, 3, 31);
    g.gNextFYDB = target;
    Insert(*Company(), "Stock", {{"StockID", "350700004"}, {"DocNo", "0004"}, {"DocType", "35"},
                                 {"Consignor", "GD0001"}, {"Consignee", "BY0001"}, {"DocDate", SqlDate::Ymd(2008, 3, 30)}});
    Insert(*Company(), "NextYearOwed", {{"DocKind", "I"}, {"DocumentId", "350700004"}});
    frmNextFY screen(g, ScreenSetup());
    EXPECT_EQ(Lines(screen), (std::vector<std::string>{"Saved in 2007-2008 but not yet in 2008-2009 (the Run of 3 "
                                                       "A/c Bal Trf, or of any tab from 2 to 5, carries them):",
                                                       "Challan cum Invoice 0004 of 30/03/2008"}));
}

DA_ON_BOTH_ENGINES(frmNextFYTest);

// The administrator's connection is the server's alone.
class frmNextFYServerTest : public frmNextFYTest {};

TEST_P(frmNextFYServerTest, AnAdministratorRoleThatMayNotCreateDatabasesIsToldSoBeforeAnythingIsMade) {
    auto& cluster = SharedPgCluster();
    const std::string role = cluster.UniqueName("weak");
    Connection su(cluster.ConnectionString());
    su.Execute("CREATE ROLE \"" + role + "\" LOGIN");
    NewYearSetup setup = ScreenSetup();
    const std::string port = std::to_string(cluster.Port());
    setup.adminConnectionString = ServerConnectionString({cluster.SocketDir(), port}, "postgres", role);
    {
        frmNextFY screen(g, setup);
        Type(screen, "txtNewDBFileName", QString::fromStdString(target));
        Click(screen, "cmdRun");
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);  // no question asked
        EXPECT_EQ(prompt.LastMessage(), "The role " + role + " may not create databases on the server " +
                                            cluster.SocketDir() + ":" + port +
                                            ". Name an administrator role that may (CREATEDB).");
        EXPECT_TRUE(Lines(screen).empty());
        EXPECT_TRUE(g.gNextFYDB.empty());
    }
    EXPECT_TRUE(su.Query("SELECT 1 FROM pg_database WHERE datname LIKE ?", {Value(target + "%")}).Eof());
    su.Execute("DROP ROLE \"" + role + "\"");
}

INSTANTIATE_TEST_SUITE_P(Engines, frmNextFYServerTest, testing::Values(veltrano::DbKind::Server),
                         veltrano::test::DaKindName);

}  // namespace
}  // namespace veltrano::test
