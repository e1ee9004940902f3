// The company settings screen offscreen, over a main window and the company
// chooser: who may open it from the menu and save, the panel shown from the
// menu, from an Options button and after a tree click, and a company whose
// settings are missing, which opens once the screen has stored them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/items/frmItemMaster.h"
#include "app/parties/frmParty.h"
#include "app/sales/frmSales.h"
#include "app/settings/Parameter.h"
#include "app/settings/SettingsScreens.h"
#include "app/shell/frmCompany.h"
#include "app/stock/frmStockInward.h"
#include "app/stock/frmStockOutward.h"
#include "tests/app/shell/ShellFixture.h"

namespace veltrano::test {
namespace {

// Tests follow one order: LogIn, Window, ChooseCompany, then WithScreen around whatever opens the
// settings. The settings screen is modal, so checks made while it is up have to sit in the step
// given to WithScreen; those after it see the state once the screen has closed.
class ParameterScreen : public ShellTest {
protected:
    // Has to run before ChooseCompany or a menu command, which both dereference `window`.
    // Registration is done on each new window, so the menu and Options routes can reach the
    // settings screen.
    zrmdi& Window() {
        NewWindow();
        RegisterSettingsScreens(*window);
        return *window;
    }

    // Runs `step` on the settings screen once it is shown modally by `open`;
    // false when it never showed.
    bool WithScreen(const std::function<void(Parameter&)>& step, const std::function<void()>& open) {
        bool shown = false;
        // The step runs only while this call's locals live: a screen that
        // never showed leaves the timer pending, and it dies with `scope`
        // rather than firing in a later call.
        QObject scope;
        // Queued before open(), because open() does not return until the modal screen closes. The
        // zero timer fires in the event loop that screen runs. It fires once: if another widget,
        // or none, is the active modal one at that moment, `shown` stays false and the step is
        // skipped.
        QTimer::singleShot(0, &scope, [&] {
            auto* screen = qobject_cast<Parameter*>(QApplication::activeModalWidget());
            if (!screen) return;
            shown = true;
            // A failed ASSERT inside a step returns from the step alone, so the screen is still
            // closed below and the test goes on.
            step(*screen);
            // A step that clicked OK may have closed the screen already. Otherwise it is cancelled
            // here, since open() would wait for ever on a screen nobody closes. An empty step
            // therefore means Cancel.
            if (screen->isVisible()) screen->reject();
        });
        open();
        return shown;
    }

    // Drives the chooser through its methods without showing it. The order matters: companies are
    // filled before one is looked up, and years before Select. False means either that Alpha
    // Traders is not listed or that Select refused it.
    bool ChooseCompany() {
        frmCompany chooser(*window);
        chooser.FillCompanies();
        auto* companies = chooser.findChild<QListWidget*>("lvwCompany");
        auto found = companies->findItems("Alpha Traders", Qt::MatchExactly);
        if (found.isEmpty()) return false;
        companies->setCurrentItem(found.front());
        // The years are looked up by the value kept in the item's user role, not by the name
        // displayed.
        chooser.FillYears(found.front()->data(Qt::UserRole).toString().toStdString());
        return chooser.Select();
    }

    // Returns the panel numbers in ascending order, so comparing with a one-element vector also
    // proves that the other panels are hidden. Each number below kPanelCount needs its widget, as
    // the lookup result is used without a null check.
    static std::vector<int> VisiblePanels(Parameter& screen) {
        std::vector<int> shown;
        for (int i = 0; i < kPanelCount; ++i) {
            if (screen.findChild<QWidget*>(QString("picParPanel(%1)").arg(i))->isVisibleTo(&screen)) shown.push_back(i);
        }
        return shown;
    }

    // QLineEdit::setText does not emit textEdited, which Qt keeps for the user's own typing. It is
    // emitted by hand so that handlers listening for typing run as well.
    static void Type(Parameter& screen, const char* box, const char* text) {
        auto* edit = screen.findChild<QLineEdit*>(box);
        edit->setText(text);
        emit edit->textEdited(text);
    }
};

TEST_P(ParameterScreen, TheMenuOpensItForLevel99OnTheBlankPanel) {
    LogIn("ADMIN", 50);
    Window();
    ASSERT_TRUE(ChooseCompany());
    bool shown = WithScreen([](Parameter&) {}, [&] { window->RunMenuCommand("mnu_parameters"); });
    EXPECT_FALSE(shown);
    EXPECT_EQ(prompt.LastMessage(), "Only Level 99 users can use this option");

    // The same window and company stay in use; the new level alone turns the refusal into an
    // opening.
    LogIn("ADMIN", 99);
    shown = WithScreen(
        [](Parameter& screen) {
            EXPECT_EQ(screen.windowTitle(), "Parameters");
            EXPECT_EQ(screen.CurrentPanel(), kBlankPanel);
            EXPECT_EQ(VisiblePanels(screen), std::vector<int>{kBlankPanel});
            auto* tree = screen.findChild<QTreeWidget*>("tvwPar");
            ASSERT_NE(tree->currentItem(), nullptr);
            EXPECT_EQ(tree->currentItem()->text(0), "Company Settings");
            EXPECT_TRUE(screen.findChild<QPushButton*>("cmdOK")->isEnabled());

            // Leaves the blank panel first, so the result {31} after the click shows that panel 12
            // was hidden, not merely that 31 was added.
            screen.ShowPanel(12);
            auto global = tree->findItems("Global Settings", Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(global.size(), 1);
            emit tree->itemClicked(global.front(), 0);
            EXPECT_EQ(VisiblePanels(screen), std::vector<int>{31});

            // A charge box entered by the mouse has its whole text selected.
            screen.ShowPanel(25);
            auto* charge = screen.findChild<QLineEdit*>("txtCharge(0)");
            QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(charge, &focus);
            // Lets a selection posted for after the focus event take place before the text is
            // read.
            QCoreApplication::processEvents();
            EXPECT_EQ(charge->selectedText(), charge->text());
            // Without this, an empty box would pass the comparison above with two empty strings.
            EXPECT_FALSE(charge->text().isEmpty());
        },
        [&] { window->RunMenuCommand("mnu_parameters"); });
    EXPECT_TRUE(shown);

    // Demoted since the login: the next opening already refuses.
    Sys("UPDATE \"MstUser\" SET \"Level\" = 1 WHERE \"sUserID\" = 'ADMIN'");
    // The refusal at level 50 left the same text, so the record is emptied to make sure the
    // message comes from this opening.
    prompt.Clear();
    shown = WithScreen([](Parameter&) {}, [&] { window->RunMenuCommand("mnu_parameters"); });
    EXPECT_FALSE(shown);
    EXPECT_EQ(prompt.LastMessage(), "Only Level 99 users can use this option");
}

TEST_P(ParameterScreen, FromAnOptionsButtonBelowLevel99ItOnlyShows) {
    LogIn("CLERK", 50);
    Window();
    ASSERT_TRUE(ChooseCompany());
    // Starts true, so the false expected below can only come from ShowCompanySettings, whose
    // screen the step leaves to be cancelled.
    bool saved = true;
    const bool shown = WithScreen(
        [](Parameter& screen) {
            EXPECT_EQ(VisiblePanels(screen), std::vector<int>{12});
            EXPECT_FALSE(screen.findChild<QPushButton*>("cmdOK")->isEnabled());
            // The load ran: the stored name shows.
            EXPECT_EQ(screen.findChild<QLineEdit*>("txtParameter(20)")->text(), "Alpha Traders");
        },
        [&] { saved = window->ShowCompanySettings(12); });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(saved);
}

// The Options of the item master, the party explorer (a double click on its
// Options node), the sales invoice and each kind of stock receipt and
// despatch open the settings on the panel of their own series; every user
// may look, level 99 alone may save.
TEST_P(ParameterScreen, EachScreensOptionsOpenItsOwnPanelWithOkForLevel99Alone) {
    using Press = std::function<void(QWidget&)>;
    const Press button = [](QWidget& screen) { screen.findChild<QPushButton*>("cmdOptions")->click(); };
    // Without MatchRecursive only top-level nodes are searched. If Options is not found exactly
    // once, nothing is opened and the caller's check of `shown` fails too.
    const Press optionsNode = [](QWidget& screen) {
        auto* tree = screen.findChild<QTreeWidget*>("tvw");
        const auto found = tree->findItems("Options", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        emit tree->itemDoubleClicked(found.front(), 0);
    };
    // Returns a factory that keeps only the pointer to `kind`, so the text must outlive it; the
    // string literals in the table do.
    const auto receipt = [](const char* kind) {
        return [kind](ZRGBL& g) -> std::unique_ptr<QWidget> { return std::make_unique<frmStockInward>(g, kind); };
    };
    const auto despatch = [](const char* kind, bool withComDtls = false) {
        return [kind, withComDtls](ZRGBL& g) -> std::unique_ptr<QWidget> {
            return std::make_unique<frmStockOutward>(g, kind, withComDtls);
        };
    };
    // Panels are not unique to a screen: the sales invoice and despatch 35 share 19, and GRN
    // (Return) and Sales Return share 21. Commercial details leave despatch 31 on 23.
    const struct {
        const char* screen;
        std::function<std::unique_ptr<QWidget>(ZRGBL&)> open;
        Press press;
        int panel;
    } cases[] = {
        {"item master", [](ZRGBL& g) { return std::make_unique<frmItemMaster>(g); }, button, 12},
        {"party explorer", [](ZRGBL& g) { return std::make_unique<frmParty>(g); }, optionsNode, 13},
        {"sales invoice", [](ZRGBL& g) { return std::make_unique<frmSales>(g); }, button, 19},
        {"GRN (Fresh)", receipt("GRN (Fresh)"), button, 20},
        {"GRN (Return)", receipt("GRN (Return)"), button, 21},
        {"MTN Inward", receipt("MTN Inward"), button, 22},
        {"Discrepancy Memo (+ Qty)", receipt("Discrepancy Memo (+ Qty)"), button, 27},
        {"Purchase Invoice cum Challan", receipt("Purchase Invoice cum Challan"), button, 0},
        {"Sales Return [With Value]", receipt("Sales Return [With Value]"), button, 21},
        {"despatch 31", despatch("31"), button, 23},
        {"despatch 31 with commercial details", despatch("31", true), button, 23},
        {"despatch 32", despatch("32"), button, 17},
        {"despatch 33", despatch("33"), button, 24},
        {"despatch 34", despatch("34"), button, 18},
        {"despatch 35", despatch("35"), button, 19},
        {"despatch 36", despatch("36"), button, 28},
        {"despatch 37", despatch("37"), button, 27},
        {"despatch 38", despatch("38"), button, 24},
    };
    LogIn("CLERK", 99);
    Window();
    ASSERT_TRUE(ChooseCompany());
    // One window and one chosen company serve both levels, 18 cases each, so 36 openings in all.
    for (const int level : {99, 1}) {
        LogIn("CLERK", level);  // read again as the screen opens
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.screen) + " at level " + std::to_string(level));
            // Cleared before the screen is built, so a message raised during its construction
            // fails the case as well.
            prompt.Clear();
            std::unique_ptr<QWidget> screen = c.open(g);
            const bool shown = WithScreen(
                [&](Parameter& settings) {
                    EXPECT_EQ(VisiblePanels(settings), std::vector<int>{c.panel});
                    EXPECT_EQ(settings.findChild<QPushButton*>("cmdOK")->isEnabled(), level == 99);
                },
                [&] { c.press(*screen); });
            EXPECT_TRUE(shown);
            // Unlike the menu, which refuses a lower level with a message, this route stays silent
            // at level 1 and only disables OK.
            EXPECT_TRUE(prompt.Entries().empty()) << prompt.LastMessage();
        }
    }
}

TEST_P(ParameterScreen, ACompanyWithoutSettingsOpensOnceTheyAreStored) {
    OnCompany("DELETE FROM \"Par\"");
    // With no WHERE, every year row gets these dates, the same ones typed into the settings
    // further down.
    Sys("UPDATE \"MstFY\" SET \"FYFromDate\" = ?, \"FYToDate\" = ?",
        {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
    LogIn("ADMIN", 99);
    Window();

    bool opened = true;
    // Choosing the company is itself what brings up the settings screen here, so it is passed as
    // `open`. The empty step cancels it.
    EXPECT_TRUE(WithScreen([](Parameter&) {}, [&] { opened = ChooseCompany(); }));  // Cancel
    EXPECT_FALSE(opened);
    EXPECT_EQ(prompt.LastMessage(), kCompanySettingsMissing);
    EXPECT_FALSE(window->CompanyOpen());
    // A cancelled opening must leave no company connection behind, so that the second attempt
    // starts from nothing.
    EXPECT_FALSE(g.gCompanyDb);

    const bool shown = WithScreen(
        [](Parameter& screen) {
            // No row is stored, so the name box starts empty, where a company with settings shows
            // its name.
            EXPECT_EQ(screen.findChild<QLineEdit*>("txtParameter(20)")->text(), "");
            Type(screen, "txtParameter(20)", "Acme");
            Type(screen, "txtDate(0)", "01/04/2007");
            Type(screen, "txtDate(1)", "31/03/2008");
            Type(screen, "txtMemoCaption", "Bill");
            screen.findChild<QPushButton*>("cmdOK")->click();
            // OK has to close the screen by itself; left open, it would be cancelled by WithScreen
            // and the company would not open.
            EXPECT_FALSE(screen.isVisible());
        },
        [&] { opened = ChooseCompany(); });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(window->CompanyOpen());
    // The year code joins the two ends of the year: 2007-08 gives 7 and 08, so 708.
    EXPECT_EQ(g.gYearCode, 708);
    EXPECT_EQ(g.gCompanyName, "Acme");
    EXPECT_EQ(window->findChild<QLabel*>("panFinYear")->text(), "2007-2008");
    EXPECT_EQ(window->MenuItem("mnuTSCashMemo")->text(), "Bill");
    EXPECT_TRUE(window->windowTitle().endsWith("[Acme]"));
}

TEST_P(ParameterScreen, SavingFromTheMenuRefreshesCaptionAndMemoItem) {
    LogIn("ADMIN", 99);
    Window();
    ASSERT_TRUE(ChooseCompany());
    const bool shown = WithScreen(
        [](Parameter& screen) {
            // The outer spaces are there to be trimmed: the title must end in [Beta Stores] with
            // none inside the brackets.
            Type(screen, "txtParameter(20)", "  Beta Stores  ");
            Type(screen, "txtMemoCaption", "Slip");
            screen.findChild<QPushButton*>("cmdOK")->click();
        },
        [&] { window->RunMenuCommand("mnu_parameters"); });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(window->windowTitle().endsWith("[Beta Stores]"));
    EXPECT_EQ(window->MenuItem("mnuTSCashMemo")->text(), "Slip");
    EXPECT_EQ(window->StatusText(), "Ready");
}

// Enable Service Invoices ticked and saved shows the Services Invoice item
// at once, with its separator; cleared and saved, it goes again, without the
// company being opened anew.
TEST_P(ParameterScreen, TheServicesInvoiceSwitchShowsItsMenuItemAtOnce) {
    LogIn("ADMIN", 99);
    Window();
    ASSERT_TRUE(ChooseCompany());
    // The order matters: the second pass starts from the ticked box the first one stored, so
    // clearing it is a real change.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        const bool shown = WithScreen(
            [on](Parameter& screen) {
                screen.ShowPanel(29);
                auto* box = screen.findChild<QCheckBox*>("chkEnableSerInv");
                ASSERT_NE(box, nullptr);
                // A click toggles the box, so it is made only when the state differs; a box
                // already right would otherwise be turned the wrong way.
                if (box->isChecked() != on) box->click();
                screen.findChild<QPushButton*>("cmdOK")->click();
            },
            [&] { window->RunMenuCommand("mnu_parameters"); });
        ASSERT_TRUE(shown);
        EXPECT_EQ(window->MenuItem("mnuTSServicesInvoice")->isVisible(), on);
        // The separator follows the item both ways, so switching off leaves no stray line in the
        // menu.
        EXPECT_EQ(window->MenuItem("mnuTSLine2")->isVisible(), on);
    }
}

// TEST_P only defines the cases; without an instantiation none of them would run.
SHELL_ON_BOTH_ENGINES(ParameterScreen);

}  // namespace
}  // namespace veltrano::test
