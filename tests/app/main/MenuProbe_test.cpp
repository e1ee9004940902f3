// The probe of the program as a user gets it: a machine set up as the run
// command sets it up, ADMIN logged in through the login dialog, the main
// window built by the program's own assembly routine, a company made by the
// chooser's New through the wizard and opened. Then every menu item that has
// a screen or a command is clicked, one by one: it must open its screen, its
// dialog or its report criteria without an error message, with the OK and
// New buttons of its command bars enabled for ADMIN, and its screen must
// close again. A fault found here and not mended yet stands, with its
// reason, in the expected faults below; everything else must pass.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/SessionRights.h"
#include "app/core/ZRGBL.h"
#include "app/main/Installation.h"
#include "app/main/ProgramAssembly.h"
#include "app/shell/MainWindow.h"
#include "app/shell/MenuMap.h"
#include "app/shell/frmCompany.h"
#include "app/shell/frmWelcome.h"
#include "business/security/boCurrentSession.h"
#include "common/RecordingPrompt.h"
#include "platform/config/IniFile.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ScreenFrame.h"
#include "tests/app/shell/LoginFixture.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/app/main/ProgramSetUp.h"
#include "tests/app/main/WindowCommands.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/SettingsPages.h"

namespace veltrano::test {
namespace {

namespace fs = std::filesystem;

// Messages an item rightly shows in a company with nothing entered yet.
const std::map<std::string, std::string> kFreshCompanyMessages{
    // No item class exists until the user makes one.
    {"mnuRSStockViewer", "Database is empty."},
};

// Items known to fail the probe, with the reason; each is still clicked and
// its faults printed, and one that passes is named so it comes off the list.
// None at present: every fault the probe has found was mended where it lay.
const std::map<std::string, std::string> kExpectedFaults{
};

class MenuProbeTest : public testing::TestWithParam<DbKind> {
protected:
    void SetUp() override {
        SetUpMachineAsRunDoes(folder_.Path(), kPassword,
                              {VELTRANO_COMPANY_TEMPLATE, VELTRANO_TEMPLATES_DIR, VELTRANO_REPORTS_DIR}, GetParam(),
                              "probe");
    }
    void TearDown() override {
        window_.reset();
        g_.CloseCompany();
        if (g_.gSystemDb) g_.gSystemDb->Close();
        if (GetParam() == DbKind::Server) SharedPgCluster().DropDatabase("PROBE0708");
    }

    // ADMIN logs in through the login dialog; the dialog opens the program's
    // main window as start-up does (the chooser is run by the test).
    void LogInAsAdmin() {
        frmWelcome login(g_);
        login.SetOpenMainWindow([this] {
            window_.reset(AssembleMainWindow(g_));
            window_->Load(false);
        });
        Type(login, "txtUserID", "ADMIN");
        Type(login, "txtPassword", kPassword);
        Click(login, "cmdOK");
        ASSERT_EQ(login.result(), QDialog::Accepted) << prompt_.LastMessage();
        ASSERT_TRUE(window_);
    }

    // The chooser's New through the wizard's every step, as a new user would
    // pass them: a proprietorship with nothing entered; then Select opens it.
    void MakeAndOpenCompany() {
        frmCompany chooser(*window_);
        chooser.FillCompanies();
        ModalSteps steps;
        steps.On("frmParameter", [&](QDialog& step) {
            Type(step, "txtParameter(20)", "Probe Traders");
            Type(step, "txtAbbr", "PROBE");
            Child<QComboBox>(step, "CmbCompType")->setCurrentIndex(0);
            Child<QDateEdit>(step, "DTPickFromDate")->setDate(QDate(2007, 4, 1));
            Child<QDateEdit>(step, "DTPickToDate")->setDate(QDate(2008, 3, 31));
            if (GetParam() == DbKind::Server) {
                Child<QComboBox>(step, "cmbDBType")->setCurrentIndex(1);
            } else {
                prompt_.QueueFile((folder_.Path() / "PROBE0708").string());
            }
            Click(step, "cmdLookup(0)");
            NextThroughSettings(step);
        });
        for (const char* name : {"frmAccounts", "frmAssets", "frmLoans", "frmAdvance", "frmFixedAsset", "frmExpense"})
            steps.On(name, [](QDialog& step) { Click(step, "cmdOK"); });
        steps.On("frmTrading", [&](QDialog& step) {
            prompt_.QueueAnswer(Answer::No);
            prompt_.QueueAnswer(Answer::No);
            Click(step, "cmdOK");
        });
        steps.On("frmAtrribMaster", [](QDialog& step) {
            for (int page = 0; page < 4; ++page) Click(step, "cmdNext");
        });
        steps.On("frmItemClass", [](QDialog& step) { Click(step, "cmdNext"); });
        steps.On("frmPartyMaster", [&](QDialog& step) {
            prompt_.QueueAnswer(Answer::No);
            Click(step, "cmdNext");
        });
        steps.On("frmOpeningStock", [](QDialog& step) { Click(step, "cmdFinish"); });
        Click(chooser, "cmdNew");
        ASSERT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt_.LastMessage();

        auto* companies = Child<QListWidget>(chooser, "lvwCompany");
        const auto found = companies->findItems("Probe Traders", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << prompt_.LastMessage();
        companies->setCurrentItem(found.front());
        chooser.FillYears(found.front()->data(Qt::UserRole).toString().toStdString());
        ASSERT_TRUE(chooser.Select()) << prompt_.LastMessage();
        ASSERT_TRUE(window_->CompanyOpen());
    }

    // The buttons of `screen` that ADMIN's rights must leave on but finds
    // disabled: OK and New of the command bars, and the run buttons of the
    // report criteria and ledger screens (window, printer, file; the ledger's
    // build and Quick Ledger's display).
    static std::vector<std::string> DisabledButtons(QWidget& screen, const std::string& where) {
        static const std::set<QString> kGranted{"cmdOK",       "cmdNew",    "cmdonscreen", "cmdtoprinter",
                                                "cmdtofile",   "cmdledger", "cmdDisplayQL"};
        std::vector<std::string> faults;
        for (auto* button : screen.findChildren<QAbstractButton*>()) {
            const QString name = button->objectName();
            if (!kGranted.count(name)) continue;
            if (!button->isVisibleTo(&screen)) continue;
            if (!button->isEnabled()) faults.push_back(where + ": " + name.toStdString() + " disabled");
        }
        return faults;
    }

    // The messages shown since the prompt was last cleared that tell of a
    // failure; the rest (questions, notes) are only listed in `notes`.
    std::vector<std::string> ErrorMessages(const std::string& item, const std::string& when,
                                           std::vector<std::string>& notes) const {
        std::vector<std::string> faults;
        const auto rightly = kFreshCompanyMessages.find(item);
        for (const auto& entry : prompt_.Entries()) {
            if (entry.kind != RecordingPrompt::Kind::Message) continue;
            const std::string line = when + " \"" + entry.text + "\" (" + entry.title + ")";
            const bool expected = rightly != kFreshCompanyMessages.end() && rightly->second == entry.text;
            if (!expected && (entry.icon == Icon::Critical || entry.icon == Icon::Exclamation))
                faults.push_back("error " + line);
            else
                notes.push_back("message " + line);
        }
        return faults;
    }

    std::vector<QWidget*> OpenScreens() const {
        std::vector<QWidget*> screens;
        for (QMdiSubWindow* sub : window_->MdiArea()->subWindowList()) screens.push_back(sub);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != window_.get() && top->isVisible() && !qobject_cast<QDialog*>(top)) screens.push_back(top);
        }
        return screens;
    }

    // Clicks the item, checks what it opened and closes it again; the faults found.
    std::vector<std::string> Probe(const std::string& item, std::vector<std::string>& notes) {
        std::vector<std::string> faults;
        prompt_.Clear();
        const std::vector<QWidget*> before = OpenScreens();
        ModalSteps dialogs;
        std::vector<std::string> dialogFaults;
        dialogs.OnAny([&](QDialog& dialog) {
            if (dialog.objectName().isEmpty()) dialogFaults.push_back("a dialog without an object name");
            const std::string name = "dialog " + dialog.objectName().toStdString();
            notes.push_back("opened " + name);
            for (auto& f : DisabledButtons(dialog, name)) dialogFaults.push_back(f);
            dialog.reject();
        });
        // A visible item is clicked; one the new company's switches hide is
        // run as the process chart runs it, under the same guard.
        QAction* action = window_->MenuItem(QString::fromStdString(item));
        if (action->isVisible() && action->isEnabled()) {
            action->trigger();
        } else {
            notes.push_back("hidden in a new company");
            RunGuarded([&] { window_->RunMenuCommand(QString::fromStdString(item)); });
        }
        QApplication::processEvents();

        std::vector<QPointer<QWidget>> opened;
        for (QWidget* w : OpenScreens())
            if (std::find(before.begin(), before.end(), w) == before.end()) opened.emplace_back(w);
        for (const QPointer<QWidget>& w : opened) {
            auto* sub = qobject_cast<QMdiSubWindow*>(w.data());
            QWidget* screen = sub ? sub->widget() : w.data();
            if (!screen) {
                faults.push_back("an empty window frame");
                continue;
            }
            // Tests and the process chart find screens by their names.
            if (screen->objectName().isEmpty()) faults.push_back("a screen without an object name");
            const std::string name = "screen " + screen->objectName().toStdString();
            notes.push_back("opened " + name);
            // The caption names the screen, in the close question too.
            auto* frame = qobject_cast<ScreenFrame*>(screen);
            if (frame ? frame->Tag().trimmed().isEmpty() : screen->windowTitle().trimmed().isEmpty())
                faults.push_back(name + ": no caption");
            // A screen opens in Inquiry, where OK is off: New must turn it on.
            for (auto* button : screen->findChildren<QAbstractButton*>("cmdNew")) {
                if (!button->isVisibleTo(screen) || !button->isEnabled()) continue;
                notes.push_back("New pressed");
                button->click();
                QApplication::processEvents();
                break;
            }
            for (auto& f : DisabledButtons(*screen, name)) faults.push_back(f);
        }
        const std::vector<std::string> shown = ErrorMessages(item, "on opening:", notes);
        faults.insert(faults.begin(), shown.begin(), shown.end());
        faults.insert(faults.end(), dialogFaults.begin(), dialogFaults.end());

        // The discard question a close may ask in New is answered Yes; whether
        // it should be asked at all is the screens' own tests' business.
        prompt_.Clear();
        for (const QPointer<QWidget>& w : opened) {
            if (!w) continue;
            prompt_.QueueAnswer(Answer::Yes);
            w->close();
            QApplication::processEvents();
            if (w && w->isVisible()) {
                faults.push_back("refused to close");
                delete w.data();
            }
        }
        QApplication::processEvents();
        for (auto& f : ErrorMessages(item, "on closing:", notes)) faults.push_back(f);
        for (QWidget* w : OpenScreens()) {
            if (std::find(before.begin(), before.end(), w) != before.end()) continue;
            auto* sub = qobject_cast<QMdiSubWindow*>(w);
            faults.push_back(sub && !sub->widget() ? "an empty window frame left after closing"
                                                   : "a window left open after closing");
            delete w;
        }
        if (!dialogs.Unexpected().empty()) faults.push_back("a dialog left open: " + dialogs.Unexpected().front());
        return faults;
    }

    static constexpr const char* kPassword = "Probe-7";
    TempFolder folder_;
    ScopedEnv home_{"VELTRANO_HOME", (folder_.Path() / "config").string()};
    ScopedEnv data_{"XDG_DATA_HOME", (folder_.Path() / "data").string()};
    ZRGBL g_;
    RecordingPrompt prompt_;
    ScopedPrompt scoped_{prompt_};
    std::unique_ptr<zrmdi> window_;
};

TEST_P(MenuProbeTest, AdminOpensEveryMenuItemOfANewCompany) {
    LogInAsAdmin();
    ASSERT_FALSE(HasFatalFailure());
    MakeAndOpenCompany();
    ASSERT_FALSE(HasFatalFailure());

    std::vector<std::string> probed;
    std::vector<std::string> withoutScreen;
    for (const MenuEntry& entry : MenuMapEntries()) {
        if (entry.kind != MenuEntryKind::Item || (entry.flags & kMenuChoice)) continue;
        const std::string item(entry.name);
        if (kWindowCommands.count(item)) continue;
        ASSERT_NE(window_->MenuItem(QString::fromStdString(item)), nullptr) << item;
        if (!window_->HasMenuCommand(QString::fromStdString(item))) {
            withoutScreen.push_back(item);
            continue;
        }
        probed.push_back(item);
        std::vector<std::string> notes;
        const std::vector<std::string> faults = Probe(item, notes);
        std::string told;
        for (const auto& n : notes) told += "\n    " + n;
        for (const auto& f : faults) told += "\n    FAULT " + f;
        const auto expected = kExpectedFaults.find(item);
        if (expected != kExpectedFaults.end()) {
            std::cout << item << " (expected to fail: " << expected->second << ")"
                      << (faults.empty() ? "\n    passes now: take it off the expected faults" : told) << "\n";
            continue;
        }
        EXPECT_TRUE(faults.empty()) << item << told;
        if (faults.empty()) std::cout << item << told << "\n";
    }
    std::string list;
    for (const auto& item : withoutScreen) list += " " + item;
    std::cout << "Without a screen yet:" << list << "\n";
    EXPECT_GT(probed.size(), 60u);
    EXPECT_TRUE(window_->CompanyOpen());
}

INSTANTIATE_TEST_SUITE_P(Engines, MenuProbeTest, testing::Values(DbKind::File, DbKind::Server),
                         ShellKindName);

}  // namespace
}  // namespace veltrano::test
