#include "app/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include <unistd.h>


#include "app/shell/MenuMap.h"
#include "app/shell/RegModule.h"
#include "app/shell/ProcessChart.h"
#include "app/shell/frmCompany.h"
#include "app/shell/frmProcessChart.h"
#include "app/shell/frmItemLkUp.h"
#include "app/shell/frmUser.h"
#include "business/security/boMstComp.h"
#include "business/session/boMstFY.h"
#include "platform/config/IniFile.h"
#include "platform/config/ServerPasswordFile.h"
#include "platform/db/DbErrors.h"
#include "platform/db/DatabaseAddress.h"
#include "platform/db/ServerSession.h"
#include "platform/db/UnansweredSaves.h"
#include "platform/db/Dialect.h"
#include "platform/grid/GridView.h"
#include "platform/ui/HelpText.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/FakePgServer.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

// ------------------------------------------------------------ menus, no company

class MainWindowMenus : public ShellTest {};

TEST_P(MainWindowMenus, SecurityManagerOnlyForAdminAtLevel99) {
    struct Case {
        const char* user;
        int level;
        bool sees;
    } cases[] = {{"ADMIN", 99, true}, {"ADMIN", 98, false}, {"CLERK", 99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.level));
        LogIn(c.user, c.level);
        NewWindow();
        EXPECT_EQ(Visible("mnu_Security"), c.sees);
        EXPECT_EQ(Visible("mnu_line4"), c.sees);
        EXPECT_TRUE(Visible("mnu_line5"));
    }
}

TEST_P(MainWindowMenus, WithoutCompanyOnlyFileAndHelpAreOffered) {
    NewWindow();
    std::vector<std::string> shown;
    for (QAction* a : window->menuBar()->actions())
        if (a->isVisible()) shown.push_back(a->objectName().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"mnu_file", "mnu_help"}));
    for (const char* item : {"mnu_selectcompany", "mnu_repair", "mnu_compact", "mnu_ChgPwd", "mnu_Logout", "mnu_exit"})
        EXPECT_TRUE(Visible(item)) << item;
    EXPECT_FALSE(Visible("mnu_closecompany"));
    for (int i = 0; i < 6; ++i) {
        auto* b = window->findChild<QPushButton*>(QString("cmdtoolbar(%1)").arg(i));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->isVisibleTo(window.get()), i <= 2) << i;
    }
    EXPECT_FALSE(window->findChild<QToolButton*>("ssrSaveAndPrint")->isVisibleTo(window.get()));
    EXPECT_EQ(window->StatusText(), "Ready");
}

TEST_P(MainWindowMenus, ItemsWithoutTheirScreenStayDisabledUntilRegistered) {
    NewWindow();
    QAction* journal = window->MenuItem("mnu_journal");
    ASSERT_NE(journal, nullptr);
    EXPECT_FALSE(journal->isEnabled());
    EXPECT_EQ(journal->statusTip(), "Not available yet");
    EXPECT_FALSE(window->RunMenuCommand("mnu_journal"));

    int built = 0;
    window->RegisterScreen("mnu_journal", [&](zrmdi&) {
        ++built;
        return new QWidget;
    });
    EXPECT_TRUE(journal->isEnabled());
    EXPECT_TRUE(journal->statusTip().isEmpty());
    journal->trigger();
    journal->trigger();  // the single instance comes forward, no second one
    EXPECT_EQ(built, 1);
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 1);
    EXPECT_THROW(window->RegisterScreen("mnu_nosuchitem", [](zrmdi&) { return nullptr; }), Error);
}

// Whether the wait pointer shows while the screen loads, and whether a
// second click restores a minimized window, follow the item.
TEST_P(MainWindowMenus, OpeningFollowsTheItemsPointerAndFrontMarks) {
    struct Case {
        const char* item;
        bool waitPointer;
        bool restored;
    } cases[] = {
        {"mnu_journal", true, true},
        {"mnu_chartofaccount", false, true},
        {"mnu_balancesheet", false, false},
        {"mnuRLTDSCetificate", true, false},
    };
    NewWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        bool waited = false;
        QWidget* screen = nullptr;
        window->RegisterScreen(c.item, [&](zrmdi&) {
            waited = QApplication::overrideCursor() != nullptr;
            return screen = new QWidget;
        });
        QAction* action = window->MenuItem(c.item);
        action->trigger();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(waited, c.waitPointer);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        ASSERT_NE(sub, nullptr);
        sub->showMinimized();
        action->trigger();
        EXPECT_EQ(!sub->isMinimized(), c.restored);
    }
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 4);
}

TEST_P(MainWindowMenus, ChoiceListItemOnlySetsItsMark) {
    NewWindow();
    QMenu* po = window->Menu("mnuPO");
    ASSERT_NE(po, nullptr);
    EXPECT_FALSE(window->menuBar()->actions().contains(po->menuAction()));
    QAction* reorder = window->MenuItem("mnuPOReorder");
    reorder->trigger();
    EXPECT_TRUE(reorder->isChecked());
    reorder->trigger();  // a second choice before the screen read it keeps the mark
    EXPECT_TRUE(reorder->isChecked());
    EXPECT_FALSE(window->MenuItem("mnuPOQuotation")->isChecked());
}

TEST_P(MainWindowMenus, ToolbarPopupBringsNextYearBack) {
    NewWindow();
    window->HideNextYearMenu();
    EXPECT_FALSE(Visible("mnuONextFY"));
    bool parametersHiddenDuringPopup = false;
    QTimer::singleShot(0, [&] {
        parametersHiddenDuringPopup = !Visible("mnu_parameters");
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    auto* bar = window->findChild<QToolBar*>("pantoolbar");
    ASSERT_NE(bar, nullptr);
    emit bar->customContextMenuRequested(QPoint(1, 1));
    EXPECT_TRUE(parametersHiddenDuringPopup);
    for (const char* item : {"mnuONextFY", "mnuOLine1", "mnu_parameters", "mnu_line14"}) EXPECT_TRUE(Visible(item)) << item;
}

TEST_P(MainWindowMenus, ClockShowsTwelveHourTime) {
    struct Case {
        int h, m;
        const char* text;
    } cases[] = {{0, 5, "12:05 AM"}, {9, 7, "09:07 AM"}, {12, 30, "12:30 PM"}, {23, 59, "11:59 PM"}};
    for (const Case& c : cases) EXPECT_EQ(zrmdi::ClockText(c.h, c.m), c.text);
}

TEST_P(MainWindowMenus, PrintSwitchesFollowAndWriteTheRegistry) {
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\Document Printing", "Save And Print", "-1");
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\Document Printing", "Preview", "abc");
    NewWindow();
    EXPECT_TRUE(window->SaveAndPrintPressed());
    EXPECT_FALSE(window->PreviewPressed());
    window->findChild<QToolButton*>("ssrPreview")->click();
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Document Printing");
    EXPECT_EQ(RegModule::ReadRegistryString(key, "Preview"), "-1");
    RegModule::CloseRegistryKey(key);
}

// The switches are turned by keys too, as their click does, and only while
// a company is open and they are shown.
TEST_P(MainWindowMenus, PrintSwitchesTurnByTheirKeysWhileShown) {
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\Document Printing", "Save And Print", "0");
    RegModule::SaveRegistryValue("SOFTWARE\\VELTRANO\\Document Printing", "Preview", "0");
    NewWindow();
    window->show();
    QApplication::setActiveWindow(window.get());
    QCoreApplication::processEvents();
    const auto press = [this](Qt::Key key) {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(to, key, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::processEvents();
    };
    press(Qt::Key_S);
    EXPECT_FALSE(window->SaveAndPrintPressed()) << "turned while hidden";
    ASSERT_TRUE(window->MenuManipulation(true));
    QCoreApplication::processEvents();
    press(Qt::Key_S);
    EXPECT_TRUE(window->SaveAndPrintPressed());
    EXPECT_FALSE(window->PreviewPressed());
    press(Qt::Key_P);
    EXPECT_TRUE(window->PreviewPressed());
    RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, "SOFTWARE\\VELTRANO\\Document Printing");
    EXPECT_EQ(RegModule::ReadRegistryString(key, "Save And Print"), "-1");
    EXPECT_EQ(RegModule::ReadRegistryString(key, "Preview"), "-1");
    RegModule::CloseRegistryKey(key);
    press(Qt::Key_S);
    EXPECT_FALSE(window->SaveAndPrintPressed());
}

TEST_P(MainWindowMenus, SecurityManagerRefusesAllButTheAdministrator) {
    struct Case {
        const char* user;
        int level;
        bool opens;
    } cases[] = {{"CLERK", 1, false}, {"ADMIN", 98, false}, {"ADMIN", 99, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.level));
        prompt.Clear();
        LogIn(c.user, c.level);
        NewWindow();
        bool opened = false;
        window->RegisterCommand("mnu_Security", [&opened] { opened = true; });
        window->RunMenuCommand("mnu_Security");
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(prompt.LastMessage(), c.opens ? "" : "Only Level 99 users can use this option");
    }
}

TEST_P(MainWindowMenus, DatabaseToolsRefuseAllButTheAdministrator) {
    LogIn("CLERK", 2);
    NewWindow();
    window->RunMenuCommand("mnu_compact");
    window->RunMenuCommand("mnu_repair");
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::OpenFile), 0u);
    EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 2u);
    EXPECT_EQ(prompt.LastMessage(), "Only Level 99 users can use this option");
}

TEST_P(MainWindowMenus, AdministratorCompactsTheChosenFile) {
    LogIn("ADMIN", 99);
    NewWindow();
    const std::string file = folder_ + "/alpha0708.db";
    prompt.QueueFile(file);
    prompt.QueueAnswer(Answer::Yes);  // empty the work tables
    OnCompany("INSERT INTO \"LedgerOB\" (\"SessionKey\", \"AccountNo\") VALUES ('S1', 'A1')");
    window->RunMenuCommand("mnu_compact");
    EXPECT_EQ(prompt.LastMessage(), "Database Successfully Compacted");
    EXPECT_EQ(window->StatusText(), "Ready");
    EXPECT_TRUE(std::filesystem::exists(file + ".bak"));
    Connection db("Provider=Veltrano.File;Data Source=" + file);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM \"LedgerOB\"").AsInt(), 0);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM \"Par\"").AsInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(File, MainWindowMenus, testing::Values(DbKind::File), ShellKindName);

// ------------------------------------------------------------ process chart and help panel

class MainWindowChildren : public ShellTest {
protected:
    frmProcessChart* Chart() const { return window->findChild<frmProcessChart*>("frmProcessChart"); }
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// However the chart goes away, the Options item loses its mark and no empty
// frame stays behind; the item brings it back.
TEST_P(MainWindowChildren, ChartFollowsItsOptionsItem) {
    NewWindow();
    QAction* item = window->MenuItem("mnu_BusProChart");
    struct Case {
        const char* how;
        std::function<void()> close;
    } cases[] = {
        {"menu item", [&] { item->trigger(); }},
        {"close box", [&] { qobject_cast<QMdiSubWindow*>(Chart()->parentWidget())->close(); }},
        {"close all", [&] { window->CloseAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        item->trigger();
        ASSERT_NE(Chart(), nullptr);
        EXPECT_TRUE(item->isChecked());
        // A fresh chart sits in the corner of a fixed frame.
        auto* frame = qobject_cast<QMdiSubWindow*>(Chart()->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->pos(), QPoint(0, 0));
        EXPECT_FALSE(frame->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        c.close();
        Settle();
        EXPECT_FALSE(item->isChecked());
        EXPECT_EQ(Chart(), nullptr);
        EXPECT_TRUE(window->MdiArea()->subWindowList().isEmpty());
    }
}

// A box of the chart runs the window's own handler of its menu item.
TEST_P(MainWindowChildren, ChartBoxesRunTheWindowsMenuCommands) {
    NewWindow();
    int runs = 0;
    window->RegisterCommand("mnu_chartofaccount", [&runs] { ++runs; });
    window->MenuItem("mnu_BusProChart")->trigger();
    const ChartArea* box = nullptr;
    for (const ChartArea& a : ProcessChart::Areas())
        if (a.action == ChartAction::Menu && a.menu == "mnu_chartofaccount") box = &a;
    ASSERT_NE(box, nullptr);
    auto* button = Chart()->findChild<QPushButton*>(QString::fromStdString(box->control));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(runs, 1);
}

// A screen's help texts reach panhelp whether it was opened through the
// window or put into the MDI area by its own opener, once each.
TEST_P(MainWindowChildren, ScreenHelpTextsReachThePanel) {
    NewWindow();
    for (bool throughWindow : {true, false}) {
        SCOPED_TRACE(throughWindow ? "OpenScreen" : "MDI area");
        auto* user = new frmUser(g);
        if (throughWindow) {
            window->OpenScreen(user);
        } else {
            QMdiSubWindow* sub = window->MdiArea()->addSubWindow(user);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->show();
            window->MdiArea()->setActiveSubWindow(sub);
        }
        statusTexts.clear();
        emit user->helpText("Enter User Id.");
        EXPECT_EQ(window->StatusText(), "Enter User Id.");
        EXPECT_EQ(statusTexts.size(), 1u);
        window->CloseAll();
        EXPECT_EQ(window->StatusText(), "Ready");
        Settle();
    }
}

// A screen that comes to the front shows the tag of the control holding its
// focus, and empties the panel when that control has none; a screen with
// nothing focused leaves the panel alone.
TEST_P(MainWindowChildren, ActivatedScreenShowsItsFocusedControlsTag) {
    NewWindow();
    struct Case {
        const char* tag;
        bool focused;
        const char* shown;
    } cases[] = {{"Account Code.", true, "Account Code."}, {nullptr, true, ""}, {nullptr, false, "Before"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        window->SetStatusText("Before");
        auto* screen = new QWidget;
        auto* field = new QLineEdit(screen);
        if (c.tag) field->setProperty("tag", c.tag);
        if (c.focused) field->setFocus();
        window->OpenScreen(screen);
        EXPECT_EQ(window->StatusText(), c.shown);
        window->CloseAll();
        Settle();
    }
}

// As the keyboard reaches a control of any screen or dialog of the window,
// the panel shows the control's tag (an empty one empties it) and what
// Insert opens there after it; a control without a tag, one marked so, or
// one left out of a screen that lists its own keeps the panel's text; the
// program's questions never touch it.
TEST_P(MainWindowChildren, FocusedControlsShowTheirHelpTexts) {
    NewWindow();
    window->show();
    QApplication::setActiveWindow(window.get());
    auto* screen = new QWidget;
    auto* layout = new QVBoxLayout(screen);
    const auto add = [&](QWidget* parent, const char* name, const char* tag) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(name);
        if (tag) SetHelpTagText(box, tag);
        if (parent->layout()) parent->layout()->addWidget(box);
        return box;
    };
    add(screen, "tagged", "Account Code.");
    add(screen, "untagged", nullptr);
    add(screen, "emptyTag", "");
    KeepHelpPanelOnFocus(add(screen, "kept", "Account Title."));
    SetInsertLookupHint(add(screen, "lookup", nullptr), kInsertListsHint);
    SetInsertLookupHint(add(screen, "taggedLookup", "Account Number."), kInsertListsHint);
    GridModel cells(2, 2);
    cells.SetLookupHint(2, kItemLookupHint);
    auto* grid = new GridView(cells, screen);
    SetHelpTagText(grid, "Detailed Entries Of Transactions.");
    layout->addWidget(grid);
    window->OpenScreen(screen);

    auto* listing = new QWidget;
    new QVBoxLayout(listing);
    ShowHelpOnlyForListedControls(listing);
    ShowHelpOnFocus(add(listing, "listed", "Voucher Number."));
    add(listing, "unlisted", "Total Amount.");
    window->OpenScreen(listing);

    auto* dialog = new QDialog(window.get());
    new QVBoxLayout(dialog);
    add(dialog, "inDialog", "Enter User Id.");
    GridModel dialogCells(1, 1);
    dialogCells.SetLookupHint(1, kInsertListsHint);
    auto* dialogGrid = new GridView(dialogCells, dialog);
    dialog->layout()->addWidget(dialogGrid);
    auto* question = new QMessageBox(QMessageBox::Question, "Question", "Go on?", QMessageBox::Yes, window.get());

    // Each case moves the keyboard itself and gives the control it reached.
    const auto reach = [&](QWidget* control) {
        for (QMdiSubWindow* frame : window->MdiArea()->subWindowList())
            if (frame->isAncestorOf(control)) window->MdiArea()->setActiveSubWindow(frame);
        // Coming to the front may have given it the keyboard already.
        if (control->hasFocus()) control->clearFocus();
        window->SetStatusText("Before");
        control->setFocus(Qt::TabFocusReason);
        return control;
    };
    const auto box = [&](QWidget* in, const char* name) { return reach(in->findChild<QWidget*>(name)); };
    struct Case {
        std::function<QWidget*()> reach;
        const char* shown;
    } cases[] = {
        {[&] { return box(screen, "tagged"); }, "Account Code."},
        {[&] { return box(screen, "untagged"); }, "Before"},
        {[&] { return box(screen, "emptyTag"); }, ""},
        {[&] { return box(screen, "kept"); }, "Before"},
        {[&] { return box(screen, "lookup"); }, kInsertListsHint},
        {[&] { return box(screen, "taggedLookup"); }, "Account Number. Press Insert to choose it from the list"},
        {[&] {
             grid->setCurrentIndex(grid->IndexOf(2, 1));
             return reach(grid);
         },
         "Detailed Entries Of Transactions. Press Insert to choose the item from the Item Lookup"},
        {[&] {
             // A cell being typed in speaks for its grid.
             grid->setCurrentIndex(grid->IndexOf(1, 1));
             window->SetStatusText("Before");
             grid->edit(grid->IndexOf(1, 1));
             return QApplication::focusWidget();
         },
         "Detailed Entries Of Transactions."},
        {[&] { return box(listing, "listed"); }, "Voucher Number."},
        {[&] { return box(listing, "unlisted"); }, "Before"},
        {[&] {
             dialog->show();
             QApplication::setActiveWindow(dialog);
             return box(dialog, "inDialog");
         },
         "Enter User Id."},
        {[&] {
             // A grid without a help text of its own, in a dialog: its cell
             // still says what Insert opens.
             dialogGrid->setCurrentIndex(dialogGrid->IndexOf(1, 1));
             return reach(dialogGrid);
         },
         kInsertListsHint},
        {[&] {
             question->show();
             QApplication::setActiveWindow(question);
             return reach(question->findChild<QPushButton*>());
         },
         "Before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QWidget* control = c.reach();
        QCoreApplication::processEvents();
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), control);
        EXPECT_EQ(window->StatusText(), c.shown);
    }
    question->close();
    delete dialog;  // its grid goes before the grid's model
    window->CloseAll();
    Settle();
}

// A screen that agreed to close leaves "Ready", or, with another screen
// behind it, that screen's text as it comes to the front; one that refused
// leaves the panel alone.
TEST_P(MainWindowChildren, ClosedScreenLeavesReady) {
    NewWindow();
    window->show();
    QApplication::setActiveWindow(window.get());
    class Refusing : public QWidget {
    public:
        bool refuse = false;

    protected:
        void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuse); }
    };
    const auto open = [&](const char* tag) {
        auto* screen = new Refusing;
        auto* box = new QLineEdit(screen);
        SetHelpTagText(box, tag);
        box->setFocus();
        window->OpenScreen(screen);
        return screen;
    };
    struct Case {
        bool behind;
        bool refuse;
        const char* shown;
    } cases[] = {{false, false, "Ready"}, {true, false, "Voucher Number."}, {false, true, "Before"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.behind) open("Voucher Number.");
        // A screen that agrees to close is deleted with its frame.
        QPointer<Refusing> screen = open("Account Code.");
        screen->refuse = c.refuse;
        window->SetStatusText("Before");
        qobject_cast<QMdiSubWindow*>(screen->parentWidget())->close();
        QCoreApplication::processEvents();
        Settle();
        EXPECT_EQ(window->StatusText(), c.shown);
        EXPECT_EQ(screen.isNull(), !c.refuse);
        if (screen) screen->refuse = false;
        window->CloseAll();
        Settle();
    }
}

// Deleting the window with screens still open (start-up deletes it after
// Logout or Exit) takes the screens down only after the window's own body
// and members are gone. The MDI area changes its active sub-window on the
// way; had the window still been listening then, its handler would have run
// on a destroyed window. The probe runs after the window's handler (which was
// connected first) and asks whether the window was still among the listeners.
TEST_P(MainWindowChildren, ScreensGoingWithTheWindowNoLongerReachIt) {
    NewWindow();
    for (const char* tag : {"Account Code.", "Item Code."}) {
        auto* screen = new frmUser(g);
        auto* field = new QLineEdit(screen);
        field->setProperty("tag", tag);
        field->setFocus();
        window->OpenScreen(screen);
    }
    window->MenuItem("mnu_BusProChart")->trigger();
    ASSERT_EQ(window->MdiArea()->subWindowList().size(), 3);
    QMdiArea* area = window->MdiArea();
    const QObject* dying = window.get();
    bool deleting = false;
    int changes = 0;
    int reached = 0;
    QObject probe;
    QObject::connect(area, &QMdiArea::subWindowActivated, &probe, [&] {
        if (!deleting) return;
        ++changes;
        if (QObject::disconnect(area, &QMdiArea::subWindowActivated, dying, nullptr)) ++reached;
    });
    deleting = true;
    window.reset();
    EXPECT_GT(changes, 0);
    EXPECT_EQ(reached, 0);
}

INSTANTIATE_TEST_SUITE_P(File, MainWindowChildren, testing::Values(DbKind::File), ShellKindName);

// ------------------------------------------------------------ the company chooser

class CompanyChooser : public ShellTest {
protected:
    // Opens the company-year through the chooser as a click on Select does.
    bool ChooseCompany(const char* companyText = "Alpha Traders") {
        frmCompany chooser(*window);
        chooser.FillCompanies();
        auto* companies = chooser.findChild<QListWidget*>("lvwCompany");
        auto found = companies->findItems(companyText, Qt::MatchExactly);
        if (found.isEmpty()) return false;
        companies->setCurrentItem(found.front());
        chooser.FillYears(found.front()->data(Qt::UserRole).toString().toStdString());
        return chooser.Select();
    }
};

TEST_P(CompanyChooser, SelectOpensTheCompanyAndItsMenusByParSwitches) {
    OnCompany("UPDATE \"Par\" SET \"ServicesInvoice\" = ?, \"DNReqd\" = ?", {true, false});
    NewWindow();
    ASSERT_TRUE(ChooseCompany());

    ASSERT_GE(statusTexts.size(), 2u);
    EXPECT_NE(std::find(statusTexts.begin(), statusTexts.end(), "Opening Alpha Traders"), statusTexts.end());
    EXPECT_EQ(statusTexts.back(), "Ready");
    EXPECT_TRUE(window->CompanyOpen());
    for (const char* menu : {"mnu_master", "mnu_transaction", "mnu_reports", "mnuMIS", "mnu_options", "mnu_window",
                             "mnu_closecompany"})
        EXPECT_TRUE(Visible(menu)) << menu;
    EXPECT_FALSE(Visible("mnu_repair"));
    EXPECT_FALSE(Visible("mnuONextFY"));
    EXPECT_TRUE(Visible("mnuTSServicesInvoice"));
    EXPECT_TRUE(Visible("mnuTSLine2"));
    EXPECT_FALSE(Visible("mnuTStkDN"));
    EXPECT_TRUE(window->windowTitle().endsWith("[Alpha Traders]"));
    ASSERT_TRUE(g.gCompanyDb);
    EXPECT_EQ(g.gCompanyDb->Kind(), GetParam());
    EXPECT_EQ(g.gComp2FYId, "CF0001");
    EXPECT_EQ(CurrentSession(g).Company()->CompanyId, "C1");
    EXPECT_EQ(CurrentSession(g).FYear()->FYId, "F1");
}

// A save whose commit answer an earlier run of the program lost, left
// unknown when that run ended, is settled when the company is next opened:
// the clerk is told on the message board, by the save's name, what became of
// it (here: never stored), once. The file kind keeps no such saves.
TEST_P(CompanyChooser, OpeningTheCompanyTellsWhatBecameOfASaveAnEarlierRunLeftUnknown) {
    const DatabaseAddress at = AddressOf(
        g.gSystemDb->Scalar("SELECT \"ConnectionString\" FROM \"Comp2FY\" WHERE \"Comp2FYId\" = 'CF0001'").AsText());
    {
        veltrano::detail::UnansweredSaveFile left;
        left.Keep({"0123456789abcdef0123456789abcdef", at.host, at.port, at.database,
                   ServerSignInRole(at.host, at.port, at.user, ""), "Sales Invoice 17", "2026-12-30 10:00:00"});
    }
    const bool server = GetParam() == DbKind::Server;
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        NewWindow();
        prompt.Clear();
        ASSERT_TRUE(ChooseCompany());
        std::vector<std::string> boards;
        for (const auto& entry : prompt.Entries())
            if (entry.kind == RecordingPrompt::Kind::Board) boards.push_back(entry.text);
        if (server && opening == 1) {
            ASSERT_EQ(boards.size(), 1u);
            EXPECT_NE(boards[0].find("Sales Invoice 17: it was not stored. Enter it again."), std::string::npos)
                << boards[0];
        } else {
            EXPECT_TRUE(boards.empty()) << boards.front();
        }
        g.CloseCompany();
    }
}

// A server company is reached where this desk's configuration says, never
// where the register's row says, and with the one protected sign-in: a host
// list or an address in the desk's INI sends the desk's password to no
// program posing as the server.
class ChooserOnAFakeServer : public CompanyChooser {};

TEST_P(ChooserOnAFakeServer, AHostListOrAnAddressOfTheDeskSendsNoPasswordFromACompanyOpen) {
    const TestCertificates certificates = MakeTestCertificates(folder_, "fake");
    Sys("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C2', 'Server Traders', 'A')");
    // The row names a server of its own; the desk's INI decides.
    Sys("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
        " \"DBType\") VALUES ('CF0002', 'C2', 'F1', ?, 'A', 'SQL')",
        {std::string("Provider=PostgreSQL;Host=/run/postgresql;Port=5432;Database=srv0708;User ID=qv")});
    NewWindow();
    struct Form {
        const char* host;
        const char* hostaddr;  // PGHOSTADDR, nullptr: unset
    };
    const Form forms[] = {{"127.0.0.1", nullptr}, {"/x,127.0.0.1", nullptr}, {"127.0.0.1,/x", nullptr},
                          {"/x", "127.0.0.1"}};
    const std::pair<FakePgServer::Tls, FakePgServer::Asks> fakes[] = {
        {FakePgServer::Tls::Refused, FakePgServer::Asks::ClearText},
        {FakePgServer::Tls::Offered, FakePgServer::Asks::Md5},
        {FakePgServer::Tls::Offered, FakePgServer::Asks::ScramWithoutBinding},
    };
    const std::string ini = folder_ + "/KV2003.INI";
    for (const Form& form : forms) {
        if (form.hostaddr) ::setenv("PGHOSTADDR", form.hostaddr, 1);
        for (const auto& [tls, asks] : fakes) {
            SCOPED_TRACE(std::string(form.host) + (form.hostaddr ? " hostaddr 127.0.0.1" : ""));
            FakePgServer fake(tls, asks, certificates);
            const std::string port = std::to_string(fake.Port());
            WriteProfileString(ini, "GLOBAL", "SERVER", form.host);
            WriteProfileString(ini, "GLOBAL", "ServerPort", port);
            WriteProfileString(ini, "GLOBAL", "ServerLogin", "qv_desk1");
            StoreServerPassword(ServerLogin{form.host, port, {}, "qv_desk1"}, RandomPassword());
            prompt.Clear();
            EXPECT_FALSE(ChooseCompany("Server Traders"));
            EXPECT_FALSE(window->CompanyOpen());
            // The desk's own role is named, not the one the row shares.
            EXPECT_EQ(prompt.LastMessage(), "3434 - " + ServerInsecureText(ServerPlace(form.host, port, "srv0708"), "",
                                                                           "qv_desk1", tls == FakePgServer::Tls::Offered));
            EXPECT_GT(fake.Startups(), 0);
            EXPECT_EQ(fake.Passwords(), 0);
        }
        ::unsetenv("PGHOSTADDR");
    }
}

INSTANTIATE_TEST_SUITE_P(File, ChooserOnAFakeServer, testing::Values(DbKind::File), ShellKindName);

TEST_P(CompanyChooser, LoadRunsTheChooserAndSelectClosesIt) {
    MainWindowOptions options;
    options.iniFile = folder_ + "/KV2003.INI";
    window = std::make_unique<zrmdi>(g, options);
    bool clicked = false;
    QTimer::singleShot(0, [&] {
        auto* chooser = window->findChild<frmCompany*>("frmCompany");
        if (!chooser || !chooser->isVisible()) return;
        chooser->findChild<QPushButton*>("cmdSelect")->click();
        clicked = true;
    });
    window->Load();  // returns once the chooser has closed
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(window->CompanyOpen());
    EXPECT_FALSE(window->findChild<frmCompany*>("frmCompany")->isVisible());
}

// Close and Esc only hide the chooser: Select Company shows it again with
// the year as it was left. Once a company has been opened, the next showing
// lists afresh, the last year selected.
TEST_P(CompanyChooser, AClosedChooserKeepsItsChoiceUntilACompanyOpens) {
    Sys("INSERT INTO \"MstFY\" (\"FYId\", \"FYName\", \"Status\") VALUES ('F2', '2008-2009', 'A')");
    Sys("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
        " \"DBType\") VALUES ('CF0002', 'C1', 'F2', 'Provider=Veltrano.File;Data Source=none.db', 'A', 'ACC')");
    NewWindow();
    std::vector<std::string> shown;
    const auto showChooser = [&](const char* button) {
        ModalSteps steps;
        steps.On("frmCompany", [&](QDialog& chooser) {
            auto* years = chooser.findChild<QListWidget*>("lvwFY");
            shown.push_back(years->currentItem() ? years->currentItem()->text().toStdString() : "");
            years->setCurrentRow(0);
            if (button)
                chooser.findChild<QPushButton*>(button)->click();
            else
                QTest::keyClick(&chooser, Qt::Key_Escape);
        });
        window->RunMenuCommand("mnu_selectcompany");
        EXPECT_TRUE(steps.Unexpected().empty());
    };
    showChooser(nullptr);
    showChooser("cmdClose");
    showChooser("cmdSelect");
    EXPECT_TRUE(window->CompanyOpen());
    showChooser(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"2008-2009", "2007-2008", "2007-2008", "2008-2009"}));
}

// New steps the chooser aside while the wizard's steps run, then shows it
// again, modally, with the company the wizard made in its list.
TEST_P(CompanyChooser, NewHidesTheChooserForTheWizardAndShowsItAgain) {
    LogIn("ADMIN", 99);
    NewWindow();
    bool chooserHidden = false;
    window->SetNewCompanyWizard([&](zrmdi&, QWidget* parent) {
        QDialog step(parent);
        step.setObjectName("frmWizardStep");
        step.exec();
        Sys("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C2', 'Beta Traders', 'A')");
    });
    std::vector<std::vector<std::string>> lists;
    ModalSteps steps;
    steps.On("frmCompany", [&](QDialog& chooser) {
        auto* companies = chooser.findChild<QListWidget*>("lvwCompany");
        std::vector<std::string> texts;
        for (int i = 0; i < companies->count(); ++i) texts.push_back(companies->item(i)->text().toStdString());
        lists.push_back(texts);
        chooser.findChild<QPushButton*>(lists.size() == 1 ? "cmdNew" : "cmdClose")->click();
    });
    steps.On("frmWizardStep", [&](QDialog& step) {
        chooserHidden = !window->findChild<frmCompany*>("frmCompany")->isVisible();
        step.reject();
    });
    window->RunMenuCommand("mnu_selectcompany");
    EXPECT_TRUE(chooserHidden);
    EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"Alpha Traders"}, {"Alpha Traders", "Beta Traders"}}));
    EXPECT_TRUE(steps.Unexpected().empty());
    EXPECT_FALSE(window->findChild<frmCompany*>("frmCompany")->isVisible());
}

// With security on, a clerk is offered only the companies and years his
// groups are admitted to, and Select checks again; the administrator is
// offered every one.
TEST_P(CompanyChooser, OnlyAdmittedCompaniesAndYearsAreOfferedAndOpened) {
    Sys("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C2', 'Beta Traders', 'A')");
    Sys("INSERT INTO \"MstFY\" (\"FYId\", \"FYName\", \"Status\") VALUES ('F2', '2008-2009', 'A')");
    // Listed only: their databases are never opened.
    for (const char* row : {"'CF0002', 'C1', 'F2'", "'CF0003', 'C2', 'F1'"}) {
        Sys(std::string("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\","
                        " \"Status\", \"DBType\") VALUES (") + row + ", 'Provider=Veltrano.File;Data Source=none.db', 'A', 'ACC')");
    }
    Sys("INSERT INTO \"MstGroup\" (\"GroupID\", \"GroupName\", \"Status\") VALUES ('G1', 'Clerks', 'A')");
    Sys("INSERT INTO \"Group2User\" (\"GroupID\", \"sUserID\", \"Status\") VALUES ('G1', 'CLERK', 'A')");
    Sys("INSERT INTO \"Comp2FY2Group\" (\"Comp2FYId\", \"GroupID\", \"Permission\", \"Status\")"
        " VALUES ('CF0001', 'G1', 'NMDIPE', 'A')");
    g.gSecurityActive = true;
    NewWindow();
    frmCompany chooser(*window);
    const auto texts = [&chooser](const char* list) {
        std::vector<std::string> out;
        auto* view = chooser.findChild<QListWidget*>(list);
        for (int i = 0; i < view->count(); ++i) out.push_back(view->item(i)->text().toStdString());
        return out;
    };
    using Texts = std::vector<std::string>;
    chooser.FillCompanies();
    EXPECT_EQ(texts("lvwCompany"), Texts{"Alpha Traders"}) << "no admission to Beta Traders";
    EXPECT_EQ(texts("lvwFY"), Texts{"2007-2008"}) << "admitted to the first year only";

    // Listed, then taken away: Select refuses and nothing opens.
    Sys("UPDATE \"Comp2FY2Group\" SET \"Status\" = 'I'");
    EXPECT_FALSE(chooser.Select());
    EXPECT_EQ(prompt.LastMessage(), kCompanyYearNotAdmitted);
    EXPECT_FALSE(window->CompanyOpen());
    EXPECT_FALSE(g.gCompanyDb);
    chooser.FillCompanies();
    EXPECT_TRUE(texts("lvwCompany").empty());

    // A group suspended or a membership ended admits nowhere either.
    Sys("UPDATE \"Comp2FY2Group\" SET \"Status\" = 'A'");
    for (const char* table : {"MstGroup", "Group2User"}) {
        SCOPED_TRACE(table);
        Sys(std::string("UPDATE \"") + table + "\" SET \"Status\" = 'I'");
        chooser.FillCompanies();
        EXPECT_TRUE(texts("lvwCompany").empty());
        Sys(std::string("UPDATE \"") + table + "\" SET \"Status\" = 'A'");
    }

    Sys("INSERT INTO \"Comp2FY2Group\" (\"Comp2FYId\", \"GroupID\", \"Permission\", \"Status\")"
        " VALUES ('CF0002', 'G1', 'I', 'A')");
    chooser.FillCompanies();
    EXPECT_EQ(texts("lvwCompany"), Texts{"Alpha Traders"});
    EXPECT_EQ(texts("lvwFY"), (Texts{"2007-2008", "2008-2009"}));

    LogIn("ADMIN", 99);
    chooser.FillCompanies();
    EXPECT_EQ(texts("lvwCompany"), (Texts{"Alpha Traders", "Beta Traders"}));
    g.gSecurityActive = false;
    LogIn("CLERK", 1);
    chooser.FillCompanies();
    EXPECT_EQ(texts("lvwCompany"), (Texts{"Alpha Traders", "Beta Traders"})) << "security off: no rights apply";
}

// Level and status are read again at each screen's opening: a level-99 user
// demoted, made inactive or deleted is refused the level-99 tools at once.
TEST_P(CompanyChooser, ALevelTakenAwayClosesTheLevel99ToolsAtTheNextOpening) {
    LogIn("ADMIN", 99);
    NewWindow();
    int seenLevel = -1;
    window->RegisterCommand("mnu_Security", [&] { seenLevel = g.gUserLevel; });
    window->RunMenuCommand("mnu_Security");
    EXPECT_EQ(seenLevel, 99);
    struct Case {
        const char* change;
        int level;
    } cases[] = {
        {"UPDATE \"MstUser\" SET \"Level\" = 2", 2},
        {"UPDATE \"MstUser\" SET \"Level\" = 99, \"Status\" = 'I'", 0},
        {"DELETE FROM \"MstUser\"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        LogIn("ADMIN", 99);
        Sys(c.change);
        seenLevel = -1;
        prompt.Clear();
        window->RunMenuCommand("mnu_Security");
        EXPECT_EQ(seenLevel, -1) << "the security manager opened";
        EXPECT_EQ(prompt.LastMessage(), "Only Level 99 users can use this option");
        EXPECT_EQ(g.gUserLevel, c.level);
        prompt.Clear();
        window->RunMenuCommand("mnu_compact");
        EXPECT_EQ(prompt.LastMessage(), "Only Level 99 users can use this option");
    }
}

// A level that cannot be read is said to be unreadable, never taken for a
// missing one: the clerk of a system database that failed is not told he
// lacks the level, and gets the screen once the database answers again.
TEST_P(CompanyChooser, ALevelThatCannotBeReadOpensNothingAndSaysSo) {
    LogIn("ADMIN", 99);
    NewWindow();
    bool opened = false;
    window->RegisterCommand("mnu_Security", [&] { opened = true; });
    Sys("ALTER TABLE \"MstUser\" RENAME TO \"MstUserAway\"");
    prompt.Clear();
    window->RunMenuCommand("mnu_Security");
    EXPECT_FALSE(opened);
    EXPECT_EQ(prompt.LastMessage().rfind("Your user level could not be read from the system database", 0), 0u)
        << prompt.LastMessage();
    EXPECT_EQ(ReadFailureWordsIn(prompt.LastMessage()), "");
    Sys("ALTER TABLE \"MstUserAway\" RENAME TO \"MstUser\"");
    prompt.Clear();
    window->RunMenuCommand("mnu_Security");
    EXPECT_TRUE(opened) << prompt.LastMessage();
}

// A list the system database cannot give is no empty list: the chooser
// lists nothing, says the companies could not be read in our words (never
// "Please create a new Company", never the engine's), Select Company opens no
// chooser, and once the table is back the same list is offered. A year that
// cannot be read at Select opens nothing either.
TEST_P(CompanyChooser, ListsThatCannotBeReadShowNothingAndSaySo) {
    struct Case {
        const char* table;
        bool security;
    } cases[] = {{"MstComp", false}, {"Comp2FY", false}, {"MstFY", false}, {"Comp2FY2Group", true}};
    NewWindow();
    Sys("INSERT INTO \"MstGroup\" (\"GroupID\", \"GroupName\", \"Status\") VALUES ('G1', 'Clerks', 'A')");
    Sys("INSERT INTO \"Group2User\" (\"GroupID\", \"sUserID\", \"Status\") VALUES ('G1', 'CLERK', 'A')");
    Sys("INSERT INTO \"Comp2FY2Group\" (\"Comp2FYId\", \"GroupID\", \"Permission\", \"Status\")"
        " VALUES ('CF0001', 'G1', 'NMDIPE', 'A')");
    frmCompany chooser(*window);
    auto* companies = chooser.findChild<QListWidget*>("lvwCompany");
    auto* years = chooser.findChild<QListWidget*>("lvwFY");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        g.gSecurityActive = c.security;
        const std::string name = Dialect::QuoteIdentifier(c.table);
        const std::string away = Dialect::QuoteIdentifier(std::string(c.table) + "Away");
        Sys("ALTER TABLE " + name + " RENAME TO " + away);
        prompt.Clear();
        EXPECT_FALSE(chooser.FillCompanies());
        EXPECT_EQ(companies->count(), 0);
        EXPECT_EQ(years->count(), 0);
        EXPECT_EQ(prompt.LastMessage(), std::string(kCompaniesUnread) + kTextDatabaseCannotDoIt);
        EXPECT_EQ(ReadFailureWordsIn(prompt.LastMessage()), "");
        bool chooserShown = false;
        QTimer::singleShot(0, [&] {
            for (auto* shown : window->findChildren<frmCompany*>())
                if (shown->isVisible()) {
                    chooserShown = true;
                    shown->reject();
                }
        });
        window->RunMenuCommand("mnu_selectcompany");
        QApplication::processEvents();
        EXPECT_FALSE(chooserShown);
        EXPECT_FALSE(window->CompanyOpen());

        Sys("ALTER TABLE " + away + " RENAME TO " + name);
        prompt.Clear();
        EXPECT_TRUE(chooser.FillCompanies());
        ASSERT_EQ(companies->count(), 1);
        EXPECT_EQ(companies->item(0)->text(), "Alpha Traders");
        EXPECT_EQ(years->count(), 1);
        EXPECT_EQ(prompt.LastMessage(), "");
    }

    Sys("ALTER TABLE \"Comp2FY\" RENAME TO \"Comp2FYAway\"");
    prompt.Clear();
    EXPECT_FALSE(chooser.Select());
    EXPECT_EQ(prompt.LastMessage(), std::to_string(kErrEngine) + " - " + kTextDatabaseCannotDoIt);
    EXPECT_FALSE(window->CompanyOpen());
    EXPECT_FALSE(g.gCompanyDb);
    Sys("ALTER TABLE \"Comp2FYAway\" RENAME TO \"Comp2FY\"");
    EXPECT_TRUE(chooser.Select()) << prompt.LastMessage();
    EXPECT_TRUE(window->CompanyOpen());
}

TEST_P(CompanyChooser, CompanyWithoutSettingsIsNotOpened) {
    OnCompany("DELETE FROM \"Par\"");
    NewWindow();
    EXPECT_FALSE(ChooseCompany());
    EXPECT_EQ(prompt.LastMessage(), kCompanySettingsMissing);
    EXPECT_FALSE(window->CompanyOpen());
    EXPECT_FALSE(Visible("mnu_master"));
    EXPECT_FALSE(g.gCompanyDb);
    EXPECT_EQ(window->StatusText(), "Ready");
}

TEST_P(CompanyChooser, CompanyWithoutYearAsksForANewCompany) {
    Sys("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C2', 'Beta Stores', 'A')");
    NewWindow();
    EXPECT_FALSE(ChooseCompany("Beta Stores"));
    EXPECT_EQ(prompt.LastMessage(), kNoCompanyYear);
    EXPECT_FALSE(window->CompanyOpen());
}

// A click that leads to a screen not built yet says so in the status panel
// instead of doing nothing: a box of the process chart, and the voucher
// button with the number of a journal voucher.
TEST_P(CompanyChooser, ScreensNotBuiltYetSaySoInTheStatusPanel) {
    NewWindow();
    ASSERT_TRUE(ChooseCompany());
    OnCompany("INSERT INTO " + Dialect::QuoteIdentifier(Dialect(GetParam()).PostingTable()) +
                  " (\"Voucherno\", \"Year\", \"Entryno\", \"Accountno\", \"Amount\", \"Crdr\", \"Type\")"
                  " VALUES ('JV1', 708, 1, 'A1', 1.0, ?, 'J')",
              {false});
    struct Case {
        const char* click;
        std::function<void()> run;
    } cases[] = {
        {"chart box", [&] {
             window->MenuItem("mnu_BusProChart")->trigger();
             auto* chart = window->findChild<frmProcessChart*>("frmProcessChart");
             ASSERT_NE(chart, nullptr);
             chart->findChild<QPushButton*>("imgTxn(0)")->click();  // Journal Voucher
         }},
        {"voucher button", [&] {
             prompt.QueueInput("JV1");
             window->findChild<QPushButton*>("cmdtoolbar(4)")->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click);
        window->SetStatusText("Ready");
        c.run();
        EXPECT_EQ(window->StatusText(), "Not available yet");
    }
    EXPECT_EQ(prompt.Entries().size(), 1u);  // the voucher number's input box, nothing else
}

TEST_P(CompanyChooser, RefusingScreenKeepsTheCompanyOpen) {
    NewWindow();
    ASSERT_TRUE(ChooseCompany());
    StubbornScreen* screen = OpenStubbornScreen();

    EXPECT_FALSE(window->CloseCompany());
    EXPECT_TRUE(window->CompanyOpen());
    EXPECT_TRUE(Visible("mnu_master"));
    ASSERT_TRUE(g.gCompanyDb);
    EXPECT_TRUE(g.gCompanyDb->IsOpen());

    // Choosing a company again must not swap the database under that screen.
    auto before = g.gCompanyDb;
    EXPECT_FALSE(ChooseCompany());
    EXPECT_EQ(g.gCompanyDb, before);
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 1);

    screen->refuse = false;
    EXPECT_TRUE(window->CloseCompany());
    EXPECT_FALSE(window->CompanyOpen());
    EXPECT_FALSE(Visible("mnu_master"));
    EXPECT_TRUE(Visible("mnu_repair"));
    EXPECT_FALSE(g.gCompanyDb);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(kProductTitle));
}

TEST_P(CompanyChooser, ExitAnsweredNoLeavesTheWindowWithoutCompany) {
    NewWindow();
    ASSERT_TRUE(ChooseCompany());
    bool exited = false;
    QObject::connect(window.get(), &zrmdi::exited, [&] { exited = true; });
    prompt.QueueAnswer(Answer::No);
    window->RunMenuCommand("mnu_exit");
    EXPECT_EQ(prompt.LastMessage(), "Do you want to quit the application?");
    EXPECT_FALSE(exited);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->CompanyOpen());
    EXPECT_FALSE(g.gCompanyDb);
}

TEST_P(CompanyChooser, LogoutClosesWithoutTheQuitQuestionUnlessAScreenRefuses) {
    NewWindow();
    ASSERT_TRUE(ChooseCompany());
    int loggedOut = 0;
    QObject::connect(window.get(), &zrmdi::loggedOut, [&] { ++loggedOut; });
    StubbornScreen* screen = OpenStubbornScreen();

    prompt.QueueAnswer(Answer::Yes);
    window->RunMenuCommand("mnu_Logout");
    EXPECT_EQ(loggedOut, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->CompanyOpen());

    screen->refuse = false;
    prompt.Clear();
    prompt.QueueAnswer(Answer::Yes);
    window->RunMenuCommand("mnu_Logout");
    EXPECT_EQ(loggedOut, 1);
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), 1u);
    EXPECT_EQ(prompt.LastMessage(), "Logout will close all the open windows. Do you want to continue?");
    EXPECT_FALSE(g.gCompanyDb);
}

SHELL_ON_BOTH_ENGINES(CompanyChooser);

// A company file whose pages were overwritten is refused when it is chosen,
// in words that name the file and what to do, and nothing is written to it.
class DamagedCompanyFile : public CompanyChooser {
protected:
    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_P(DamagedCompanyFile, ChooserRefusesItNamingTheFileAndLeavesItUntouched) {
    const std::string path = folder_ + "/alpha0708.db";
    std::string bytes = Bytes(path);
    constexpr size_t kPage = 4096;
    ASSERT_GT(bytes.size(), 16 * kPage);
    const size_t middle = bytes.size() / kPage / 2 * kPage;
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(middle),
              bytes.begin() + static_cast<std::ptrdiff_t>(middle + 4 * kPage), '\xA5');
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    NewWindow();

    EXPECT_FALSE(ChooseCompany());
    EXPECT_EQ(prompt.LastMessage(), std::to_string(kErrFileDamaged) + " - " + FileDamagedText(path));
    EXPECT_FALSE(window->CompanyOpen());
    EXPECT_FALSE(g.gCompanyDb);
    EXPECT_EQ(Bytes(path), bytes);
}

// A company file that is gone, a folder in its place, or a folder that may
// not be read: the chooser refuses it naming the file, in our words.
TEST_P(DamagedCompanyFile, ChooserRefusesAFileItCannotOpenNamingIt) {
    const std::string path = folder_ + "/alpha0708.db";
    struct Case {
        const char* name;
        bool permission;  // permissions do not bind root: there the case is left out
        std::function<void()> spoil, mend;
    };
    const std::string aside = path + ".aside";
    const std::vector<Case> cases = {
        {"removed", false, [&] { std::filesystem::rename(path, aside); }, [&] { std::filesystem::rename(aside, path); }},
        {"a folder in its place", false,
         [&] {
             std::filesystem::rename(path, aside);
             std::filesystem::create_directory(path);
         },
         [&] {
             std::filesystem::remove(path);
             std::filesystem::rename(aside, path);
         }},
        {"its folder unreadable", true,
         [&] { std::filesystem::permissions(folder_, std::filesystem::perms::none); },
         [&] { std::filesystem::permissions(folder_, std::filesystem::perms::owner_all); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.permission && geteuid() == 0) continue;
        NewWindow();
        c.spoil();
        prompt.Clear();
        const bool opened = ChooseCompany();
        c.mend();
        EXPECT_FALSE(opened);
        EXPECT_EQ(prompt.LastMessage(), std::to_string(kErrFileCannotOpen) + " - " + FileCannotOpenText(path));
        EXPECT_EQ(prompt.LastMessage().find("unable to open"), std::string::npos);
        EXPECT_FALSE(window->CompanyOpen());
        EXPECT_FALSE(g.gCompanyDb);
    }
    // Put back, it opens.
    NewWindow();
    EXPECT_TRUE(ChooseCompany()) << prompt.LastMessage();
}

// A company file on a disk with no room for the 32 KB of shared memory a
// company file needs beside it to be read (0, 8 and 24 KB left): the
// chooser tells the full disk, naming the file, not a damaged file to be
// restored. With room again it opens.
TEST_P(DamagedCompanyFile, ChooserTellsACompanyFileOnAFullDiskAsAFullDiskAndOpensItWithRoomAgain) {
    SmallDisk disk(16 * 1024 * 1024);
    ASSERT_TRUE(disk.Mounted());
    const std::string path = disk.Folder() + "/alpha0708.db";
    std::filesystem::copy_file(folder_ + "/alpha0708.db", path);
    Sys("UPDATE \"Comp2FY\" SET \"ConnectionString\" = ? WHERE \"Comp2FYId\" = 'CF0001'",
        {"Provider=Veltrano.File;Data Source=" + path});
    for (const std::uint64_t kb : {0, 8, 24}) {
        SCOPED_TRACE(std::to_string(kb) + " KB left");
        // As the file was when the disk filled up: the pages of shared
        // memory a refused open got before the room ran out go, with the log
        // beside it, which that open left empty.
        std::filesystem::remove(path + "-shm");
        if (std::filesystem::exists(path + "-wal")) {
            ASSERT_EQ(std::filesystem::file_size(path + "-wal"), 0u);
            std::filesystem::remove(path + "-wal");
        }
        ASSERT_EQ(disk.LeaveRoom(kb * 1024), kb * 1024);
        NewWindow();
        prompt.Clear();
        EXPECT_FALSE(ChooseCompany());
        EXPECT_EQ(prompt.LastMessage(), std::to_string(kErrDiskFull) + " - " + DiskFullText(path));
        EXPECT_FALSE(window->CompanyOpen());
        EXPECT_FALSE(g.gCompanyDb);
    }
    disk.Empty();
    NewWindow();
    prompt.Clear();
    EXPECT_TRUE(ChooseCompany()) << prompt.LastMessage();
    EXPECT_TRUE(window->CompanyOpen());
    // Closed while its disk is still there.
    window.reset();
    g.CloseCompany();
}

INSTANTIATE_TEST_SUITE_P(File, DamagedCompanyFile, testing::Values(DbKind::File), ShellKindName);

}  // namespace
}  // namespace veltrano::test
