// The whole program as a user meets it, offscreen on both engines: a machine
// set up in temporary folders by the set-up routine with an ADMIN password
// file (what scripts/run.sh does), the banner and the login, and the main
// window as main() builds it (AssembleMainWindow), the company chooser and
// the new-company wizard; screens are opened by their menu items and driven
// by their controls' object names, modal windows through ModalSteps and the
// operating system's dialogs through the scripted prompt. Nothing is
// registered, granted or installed by the test itself.
//
// Every Qt warning is kept. A check after each step of a journey fails on
// any SQLite file the program holds open without its locks, and on the item
// views' "closeEditor called with an editor that does not belong to this
// view".
//
// A desk is one installation of the program: its configuration and data
// folders, its context and its main window. Several desks run in one process
// by turns: the environment names the folders of the desk being driven
// (UseDesk), and the fixture's steps act on that desk.
// Read next: Journey_test.cpp, TwoDesks_test.cpp, app/main/ProgramAssembly.h.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QContextMenuEvent>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/accounts/JournalRules.h"
#include "app/core/ZRGBL.h"
#include "app/main/Installation.h"
#include "app/main/ProgramAssembly.h"
#include "app/stock/StockInwardGrid.h"
#include "app/stock/StockOutwardGrid.h"
#include "app/yearend/frmNextFY.h"
#include "app/shell/MainWindow.h"
#include "app/shell/frmBanner.h"
#include "common/Numbers.h"
#include "common/RecordingPrompt.h"
#include "platform/config/IniFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridView.h"
#include "platform/ui/NullableDateEdit.h"
#include "tests/support/GridTyping.h"
#include "security/RightsRules.h"
#include "security/frmSecurityManager.h"
#include "tests/app/shell/LoginFixture.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/PdfText.h"
#include "tests/app/main/ProgramSetUp.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/SqliteLocks.h"
#include "wizard/invokeQVInstallKit.h"
#include "tests/support/SettingsPages.h"

namespace veltrano::test {

inline std::string JourneyKindName(const testing::TestParamInfo<DbKind>& info) {
    return info.param == DbKind::File ? "File" : "Server";
}

// Qt's warnings while a journey runs, kept for the checks.
class QtWarnings {
public:
    QtWarnings() {
        Current() = this;
        previous_ = qInstallMessageHandler(&QtWarnings::Handle);
    }
    ~QtWarnings() {
        qInstallMessageHandler(previous_);
        Current() = nullptr;
    }
    // The warnings holding `text`.
    std::vector<std::string> Matching(const std::string& text) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> found;
        for (const std::string& m : messages_) {
            if (m.find(text) != std::string::npos) found.push_back(m);
        }
        return found;
    }

private:
    static QtWarnings*& Current() {
        static QtWarnings* current = nullptr;
        return current;
    }
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (QtWarnings* self = Current()) {
            std::lock_guard lock(self->mutex_);
            self->messages_.push_back(message.toStdString());
            if (self->previous_) self->previous_(type, context, message);
        }
    }

    QtMessageHandler previous_ = nullptr;
    mutable std::mutex mutex_;
    std::vector<std::string> messages_;
};

// One desk: the program's configuration folder, its data folder and the XDG
// configuration folder below `root`, the context and the main window.
struct Desk {
    explicit Desk(std::filesystem::path folder) : root(std::move(folder)) {}
    std::filesystem::path Config() const { return root / "config"; }
    std::filesystem::path Data() const { return root / "data"; }
    // Points the environment at this desk's folders, as its own process
    // would find them.
    void Use() const {
        setenv("VELTRANO_HOME", Config().c_str(), 1);
        setenv("XDG_DATA_HOME", Data().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "xdg-config").c_str(), 1);
    }

    std::filesystem::path root;
    ZRGBL g;
    QPointer<zrmdi> window;
};

// A clerk the security manager makes: a user, a group holding him, and that
// group's rights on one year of one company (the boxes counted from New).
// Boxes of one row of the security manager's rights page (0 New ... 5
// Execute), the row found by its id: a company-year's or a program's; each
// to be ticked, or cleared when `on` is false.
struct RightsTicks {
    std::string id;
    std::vector<int> boxes;
    bool on = true;
};

struct ClerkAdmission {
    std::string user;
    std::string fullName;
    std::string password;
    std::string group;
    std::string company;
    std::string year;
    std::vector<int> boxes;
    std::vector<RightsTicks> programs = {};
};

class JourneyTest : public testing::TestWithParam<DbKind> {
protected:
    static constexpr const char* kAdminPassword = "Adm1n-jrny";
    static constexpr const char* kCompanyName = "Journey Traders";

    void SetUp() override {
        std::filesystem::create_directories(folder.Path() / "config");
        SetUpMachineAsRunDoes(folder.Path(), kAdminPassword,
                              {VELTRANO_COMPANY_TEMPLATE, VELTRANO_WIZARD_TEMPLATES,
                               std::filesystem::path(VELTRANO_SOURCE_DIR) / "reports"},
                              GetParam(), "jr");
    }

    void TearDown() override {
        UseDesk(desk_);
        CloseProgram();
        if (GetParam() == DbKind::Server) {
            for (const std::string& name : serverDatabases_) Cluster().DropDatabase(name);
        }
    }

    // The server of the server kind's companies.
    virtual PgTestCluster& Cluster() { return SharedPgCluster(); }

    // The desk the steps act on from now on. The other desk's window is
    // hidden meanwhile: each desk is a program of its own, and a main window
    // that opens a company closes every other window it can see.
    void UseDesk(Desk& desk) {
        if (current_ != &desk && current_->window) current_->window->hide();
        desk.Use();
        current_ = &desk;
        if (desk.window) desk.window->show();
    }
    Desk& Current() { return *current_; }

    // The company of the journeys: its alias names the database (a file
    // beside the system database, or a server database), so each case has
    // its own.
    std::string Alias() const { return alias_; }
    void UseAlias(const std::string& alias) {
        alias_ = alias;
        if (GetParam() == DbKind::Server) {
            const std::string name = alias + "0708";
            // Left by a run that was cut short; gone before the wizard makes
            // it again, so that no drop still under way ends the new one.
            Cluster().DropDatabaseAndWait(name);
            serverDatabases_.push_back(name);
        }
    }

    // Where Next Financial Year makes the journey's company's next year: a
    // file beside the year's own, or a server database dropped when the
    // case ends.
    std::string NextYearTarget() {
        const std::string name = alias_ + "0809";
        if (GetParam() != DbKind::Server) return (folder.Path() / "companies" / name).string();
        Cluster().DropDatabaseAndWait(name);
        serverDatabases_.push_back(name);
        return name;
    }

    // The program's start: the banner, then the login, whose OK builds the
    // main window through the assembly routine and loads it (the chooser
    // runs modally in the load). `steps` hands over the login, the chooser
    // and whatever they open; returns once the window is loaded and the
    // banner gone.
    void StartProgram([[maybe_unused]] ModalSteps& steps) {
        bool loaded = false;
        Desk& desk = Current();
        QPointer<frmBanner> banner = StartLoginCycle(desk.g, [&desk, &loaded] {
            desk.window = AssembleMainWindow(desk.g);
            desk.window->Load();
            loaded = true;
        });
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while ((banner || !loaded) && std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_TRUE(loaded) << "the main window never loaded; last message: " << prompt.LastMessage();
        ASSERT_FALSE(banner) << "the banner stayed";
        ASSERT_TRUE(desk.window);
        // The window the user works in has the keyboard, as on a desktop.
        desk.window->activateWindow();
        QApplication::setActiveWindow(desk.window);
        QCoreApplication::processEvents();
    }

    // The login dialog's handler: ADMIN and the password of the set-up.
    void LogInAs(ModalSteps& steps, const char* user, const char* password) {
        steps.On("frmWelcome", [user, password](QDialog& welcome) {
            Type(welcome, "txtUserID", user);
            Type(welcome, "txtPassword", password);
            Click(welcome, "cmdOK");
        });
    }

    // Ends the program as Exit does (the quit question answered Yes): the
    // window closes and goes, and with the process would go its databases.
    void CloseProgram() {
        Desk& desk = Current();
        if (desk.window) {
            prompt.QueueAnswer(Answer::Yes);
            desk.window->close();
            delete desk.window.data();
            QCoreApplication::processEvents();
        }
        desk.g.CloseCompany();
        if (desk.g.gSystemDb) desk.g.gSystemDb->Close();
        desk.g.gSystemDb.reset();
    }

    // Runs the menu item `name` as its click does; the item must be enabled.
    void Menu(const char* name) {
        QAction* item = Current().window->MenuItem(name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isEnabled()) << name << ": " << Current().window->StatusText().toStdString();
        item->trigger();
        QCoreApplication::processEvents();
    }

    // A right click on the toolbar pops up the Options menu, which the clerk
    // closes again (Escape); its closing shows Next Financial Year.
    void ShowNextYearItem() {
        auto* bar = Current().window->findChild<QToolBar*>("pantoolbar");
        ASSERT_NE(bar, nullptr);
        bool popped = false;
        QTimer::singleShot(0, [&popped] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popped = true;
                QTest::keyClick(popup, Qt::Key_Escape);
            }
        });
        const QPoint at(4, bar->height() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
        QApplication::sendEvent(bar, &click);
        QCoreApplication::processEvents();
        ASSERT_TRUE(popped) << "no pop-up menu on a right click of the toolbar";
    }

    // Next Financial Year from its menu item: the new year's database typed
    // into its box, Run, the question answered Yes when `confirm`, and the
    // question on stock in hand that no closing stock journal carries
    // answered Yes too when `unjournaledStock`; returns the New FY tab's
    // status lines once the run has ended.
    std::vector<std::string> RunNextFinancialYear(const std::string& target, bool confirm,
                                                  bool unjournaledStock = false) {
        std::vector<std::string> lines;
        WithNextFinancialYear([&](QDialog& dialog) {
            auto& screen = dynamic_cast<frmNextFY&>(dialog);
            TypeAndLeave(screen, "txtNewDBFileName", QString::fromStdString(target));
            if (confirm) prompt.QueueAnswer(Answer::Yes);
            if (confirm && unjournaledStock) prompt.QueueAnswer(Answer::Yes);
            Click(screen, "cmdRun");
            const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
            while (screen.Running() && std::chrono::steady_clock::now() < until) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            auto* list = Child<QListWidget>(screen, "lstStatusNextFY");
            for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
        });
        return lines;
    }

    // Next Financial Year opened from its menu item of the open year, `work`
    // done on it, and the dialog closed.
    void WithNextFinancialYear(const std::function<void(QDialog&)>& work) {
        ModalSteps steps;
        steps.On("frmNextFY", [&](QDialog& dialog) {
            work(dialog);
            dialog.reject();
        });
        ShowNextYearItem();
        Menu("mnuONextFY");
        QCoreApplication::processEvents();
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmNextFY"}) << prompt.LastMessage();
        EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
    }

    // A transfer tab of Next Financial Year: its caption, its Run button and
    // its status list.
    struct TransferTab {
        const char* caption;
        const char* run;
        const char* status;
    };
    static constexpr TransferTab kAccBalTrf{"&3 A/c Bal Trf", "cmdRunAccBalTrf", "lstStatusAccBalTrf"};
    static constexpr TransferTab kArApTrf{"&4 AR/AP Trf", "cmdRunARAPTrf", "lstARAPTrf"};

    // The transfer tabs of Next Financial Year run from its menu item of the
    // open year, in turn, each switched to and run with Yes to its
    // question; their status lines, one tab's after another's.
    std::vector<std::string> RunTransferTabs(std::initializer_list<TransferTab> tabs) {
        std::vector<std::string> lines;
        WithNextFinancialYear([&](QDialog& dialog) {
            auto* shownTabs = Child<QTabWidget>(dialog, "tabNextFY");
            for (const TransferTab& tab : tabs) {
                ClickTab(dialog, "tabNextFY", tab.caption);
                ASSERT_EQ(shownTabs->tabText(shownTabs->currentIndex()), tab.caption);
                prompt.QueueAnswer(Answer::Yes);
                Press(dialog, tab.run);
                auto* shown = Child<QListWidget>(dialog, tab.status);
                for (int i = 0; i < shown->count(); ++i) lines.push_back(shown->item(i)->text().toStdString());
            }
        });
        return lines;
    }

    // A journal of `amount` on `day` debiting `debit` and crediting `credit`,
    // typed into the journal screen opened from its menu and saved with OK,
    // its message naming `number`; the screen is left open for its Cancel.
    QWidget* SaveTwoLineJournal(const char* debit, const char* credit, const QString& amount, const QDate& day,
                                const std::string& number) {
        Menu("mnu_journal");
        QWidget* screen = Screen("frmJournal");
        EXPECT_NE(screen, nullptr);
        if (!screen) return nullptr;
        Click(*screen, "cmdNew");
        SetDate(*screen, "TxtDate", day);
        auto& grid = *Child<GridView>(*screen, "ssjournal");
        int row = 1;
        for (const auto& [account, side] : {std::pair{debit, "Dr"}, std::pair{credit, "Cr"}}) {
            TypeInCell(grid, jcol::kAccount, row, account);
            TypeInCell(grid, jcol::kAmount, row, amount);
            TypeInCell(grid, jcol::kCrDr, row, side);
            ++row;
        }
        Click(*screen, "cmdOK");
        EXPECT_EQ(prompt.LastMessage(), "The Voucher No. Is : " + number);
        return screen;
    }

    // Every entry of a picker list whose text holds `start` selected, then
    // moved across with `move`.
    static void PickAll(QWidget& s, const char* list, const QString& start, const char* move) {
        auto* entries = Child<QListWidget>(s, list);
        ASSERT_NE(entries, nullptr) << list;
        bool found = false;
        for (int i = 0; i < entries->count(); ++i) {
            if (entries->item(i)->text().contains(start, Qt::CaseInsensitive)) {
                entries->item(i)->setSelected(true);
                found = true;
            }
        }
        std::string listed;
        for (int i = 0; i < entries->count(); ++i) listed += " [" + entries->item(i)->text().toStdString() + "]";
        ASSERT_TRUE(found) << start.toStdString() << " is not in " << list << ":" << listed;
        Click(s, move);
    }

    // The item `code` put into the despatch grid's first item cell as a
    // clerk does: a click on the cell, Insert, and the code picked in the
    // lookup that opens.
    static void InsertFirstItem(GridView& items, ModalSteps& steps, const char* code) {
        steps.On("frmExtLookup", [code](QDialog& lookup) { PickInLookup(lookup, code); });
        steps.On("frmItemLkUp", [code](QDialog& lookup) { PickInLookup(lookup, code); });
        const QModelIndex itemCell = items.IndexOf(socol::kItemCode, 1);
        QTest::mouseClick(items.viewport(), Qt::LeftButton, {}, items.visualRect(itemCell).center());
        QTest::keyClick(&items, Qt::Key_Insert);
        QCoreApplication::processEvents();
    }

    // A cell of the grid clicked as a person does; the stock cell hands its
    // click on to the allocation, so where the grid then stands is not asked.
    static void ClickCell(GridView& grid, int col, int row) {
        const QModelIndex cell = grid.IndexOf(col, row);
        grid.scrollTo(cell);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
        QCoreApplication::processEvents();
    }

    // The MDI screen whose object name is `name` (the active one first).
    QWidget* Screen(const char* name) {
        zrmdi* main = Current().window;
        if (QMdiSubWindow* active = main->MdiArea()->activeSubWindow()) {
            if (active->widget() && active->widget()->objectName() == name) return active->widget();
        }
        for (QMdiSubWindow* sub : main->MdiArea()->subWindowList()) {
            if (sub->widget() && sub->widget()->objectName() == name) return sub->widget();
        }
        return nullptr;
    }

    // What a person does in a list: clicks the entry reading `text`.
    static void ClickEntry(QListWidget& list, const QString& text) {
        const auto found = list.findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list.scrollToItem(found.front());
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
    }

    // Picks the entry `text` of a drop-down list as a click in its list does.
    static void Choose(QComboBox& box, const QString& text) {
        const int index = box.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box.setCurrentIndex(index);
        emit box.activated(index);
    }

    // Types into a text box and leaves it, as Tab does.
    static void TypeAndLeave(QWidget& screen, const char* name, const QString& text) {
        QLineEdit* box = Child(screen, name);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        emit box->editingFinished();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }

    // Picks `text` in a grid cell that holds a drop-down list: a click on
    // the cell, F2 to open its list, the entry, Enter.
    static void ChooseInCell(GridView& view, int col, int row, const QString& text) {
        const QModelIndex index = view.IndexOf(col, row);
        ASSERT_TRUE(index.isValid()) << col << "," << row;
        GoToCell(view, index, col, row);
        view.edit(index);
        QComboBox* editor = nullptr;
        for (QComboBox* e : view.findChildren<QComboBox*>()) {
            if (e->isVisible()) editor = e;
        }
        ASSERT_NE(editor, nullptr) << "no list opened in " << col << "," << row;
        const int entry = editor->findText(text);
        ASSERT_GE(entry, 0) << text.toStdString();
        editor->setCurrentIndex(entry);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // A button or check box pressed with the mouse, as a person does: a
    // check box laid out wider than its caption takes a click on its box
    // and caption only, so it is clicked there, and must then have turned.
    static void Press(QWidget& screen, const char* name) {
        auto* button = Child<QAbstractButton>(screen, name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name << " is not on the screen";
        ASSERT_TRUE(button->isEnabled()) << name << " is disabled";
        QPoint at = button->rect().center();
        if (auto* box = qobject_cast<QCheckBox*>(button)) {
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            at = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center();
        }
        const bool was = button->isChecked();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        if (button->isCheckable()) {
            ASSERT_NE(button->isChecked(), was) << name << " did not take the click";
        }
    }

    // A tab of a screen's tab box brought to the front by a click on it.
    static void ClickTab(QWidget& screen, const char* tabs, const QString& caption) {
        auto* box = Child<QTabWidget>(screen, tabs);
        ASSERT_NE(box, nullptr) << tabs;
        int page = -1;
        for (int i = 0; i < box->count(); ++i) {
            if (box->tabText(i) == caption) page = i;
        }
        ASSERT_GE(page, 0) << caption.toStdString();
        QTest::mouseClick(box->tabBar(), Qt::LeftButton, {}, box->tabBar()->tabRect(page).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(box->currentIndex(), page) << caption.toStdString();
    }

    // A date box (or date and time box) set as typed, then left.
    static void SetDate(QWidget& screen, const char* name, const QDate& date) {
        auto* box = Child<QDateTimeEdit>(screen, name);
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        if (auto* nullable = qobject_cast<NullableDateEdit*>(box)) nullable->SetValue(date);
        else box->setDate(date);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }

    // A lookup dialog's pick as a person makes it: the code typed into Find
    // What, Filter, a click on the row listing it, OK. The code and name
    // lookup lists on Enter in its empty search box, its lines reading the
    // code, a tab and the name; one that opens listing is picked from
    // straight away.
    static void PickInLookup(QDialog& lookup, const QString& code) {
        if (auto* search = lookup.findChild<QLineEdit*>("txtlookup")) {
            auto* lines = lookup.findChild<QListWidget*>("lstlookup");
            ASSERT_NE(lines, nullptr);
            if (lines->count() == 0) {
                search->setFocus();
                QTest::keyClick(search, Qt::Key_Return);
                QCoreApplication::processEvents();
            }
            std::string listed;
            QListWidgetItem* found = nullptr;
            for (int r = 0; r < lines->count(); ++r) {
                listed += " [" + lines->item(r)->text().toStdString() + "]";
                if (lines->item(r)->text().section('\t', 0, 0) == code) found = lines->item(r);
            }
            ASSERT_NE(found, nullptr) << code.toStdString() << " is not listed; the list holds" << listed;
            lines->scrollToItem(found);
            QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(found).center());
            Click(lookup, "cmdok");
            return;
        }
        if (auto* find = lookup.findChild<QLineEdit*>("txtFindWhat")) {
            find->setText(code);
            if (auto* filter = lookup.findChild<QAbstractButton*>("cmdFilter")) filter->click();
        }
        QAbstractItemView* list = nullptr;
        for (const char* name : {"ssExtLookup", "ssItems"}) {
            if (!list) list = lookup.findChild<QAbstractItemView*>(name);
        }
        ASSERT_NE(list, nullptr) << lookup.objectName().toStdString();
        QAbstractItemModel* model = list->model();
        QModelIndex found;
        for (int r = 0; r < model->rowCount() && !found.isValid(); ++r) {
            for (int c = 0; c < model->columnCount(); ++c) {
                if (model->index(r, c).data().toString().trimmed() == code) found = model->index(r, c);
            }
        }
        std::string listed;
        for (int r = 0; r < model->rowCount() && r < 10; ++r) listed += " [" + model->index(r, 0).data().toString().toStdString() + "]";
        ASSERT_TRUE(found.isValid()) << code.toStdString() << " is not listed; the list holds" << listed;
        list->scrollTo(found);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(found).center());
        Click(lookup, "cmdOK");
    }

    // The export dialog answered: `file` as a PDF.
    static void SaveAsPdf(QDialog& dialog, const std::string& file) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr) << dialog.objectName().toStdString();
        for (const QString& filter : files->nameFilters()) {
            if (filter.startsWith("PDF")) files->selectNameFilter(filter);
        }
        // The file's name typed into the dialog's name box, then Save.
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(file));
        auto* box = files->findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_NE(box, nullptr);
        QPushButton* save = box->button(QDialogButtonBox::Save);
        if (!save) save = box->button(QDialogButtonBox::Open);
        ASSERT_NE(save, nullptr);
        save->click();
    }

    // The report viewer when it is on the screen, else null.
    QWidget* ShownViewer() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "ReportViewer" && w->isVisible()) return w;
        }
        QWidget* inside = Current().window ? Current().window->findChild<QWidget*>("ReportViewer") : nullptr;
        return inside && inside->isVisible() ? inside : nullptr;
    }

    // The text of the report the viewer shows, written by its Export to
    // `pdf` as a person saves it; the viewer is closed after.
    static std::string ViewerPdfText(QWidget& viewer, const std::string& pdf) {
        std::filesystem::remove(pdf);
        ModalSteps steps;
        steps.On("QFileDialog", [&pdf](QDialog& dialog) { SaveAsPdf(dialog, pdf); });
        Click(viewer, "cmdExport");
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
        viewer.close();
        return PdfText(pdf);
    }

    // After each step: the program still holds SQLite's locks on every
    // SQLite file it has open, and no item view was handed an editor of
    // another view.
    void CheckStep(const std::string& step) {
        SCOPED_TRACE(step);
        const std::vector<std::string> unlocked = LastingUnlockedSqliteFiles();
        EXPECT_TRUE(unlocked.empty()) << "open without their locks after " << step << ": "
                                      << DescribeUnlocked(unlocked);
        const auto warnings = warnings_.Matching("closeEditor called with an editor that does not belong to this view");
        EXPECT_TRUE(warnings.empty()) << warnings.size() << " closeEditor warnings by " << step;
    }

    // The settings step: the journey's company of 2007-08, a proprietary
    // concern unless `type` names another, on the case's engine; Next
    // through every page.
    void SettingsStep(QDialog& step, const QString& type = {}) {
        Type(step, "txtParameter(20)", QString::fromStdString(companyName_));
        Type(step, "txtAbbr", QString::fromStdString(Alias()));
        auto& types = *Child<QComboBox>(step, "CmbCompType");
        Choose(types, type.isEmpty() ? types.itemText(0) : type);
        Child<QDateEdit>(step, "DTPickFromDate")->setDate(QDate(2007, 4, 1));
        Child<QDateEdit>(step, "DTPickToDate")->setDate(QDate(2008, 3, 31));
        if (GetParam() == DbKind::Server) {
            Choose(*Child<QComboBox>(step, "cmbDBType"), Child<QComboBox>(step, "cmbDBType")->itemText(1));
        } else {
            // The folder dialog of Select Location, answered by the script.
            prompt.QueueFile((folder.Path() / "companies" / (Alias() + "0708")).string());
            std::filesystem::create_directories(folder.Path() / "companies");
        }
        Click(step, "cmdLookup(0)");
        // The server administrator's password, asked when the company's database is made.
        if (!serverAdminPassword_.empty()) prompt.QueueSecret(serverAdminPassword_);
        NextThroughSettings(step);
    }

    // The wizard's steps for a proprietor with cash and a bank account, a
    // supplier and a customer with their accounts, and the hardware items.
    // The step named by `cancelAt` (when set) is cancelled instead, its
    // question answered Yes.
    void WizardSteps(ModalSteps& steps, const std::string* cancelAt = nullptr) {
        WizardStep(steps, cancelAt, "frmParameter", [this](QDialog& step) { SettingsStep(step); });
        WizardStep(steps, cancelAt, "frmAccounts", [](QDialog& step) {
            Type(step, "TxtBalance", "150000");
            Click(step, "cmdOK");
        });
        WizardStep(steps, cancelAt, "frmAssets", [](QDialog& step) {
            TypeAndLeave(step, "TxtCash", "50000");
            auto& banks = *Child<GridView>(step, "ssBank");
            int col = 2;
            for (const char* cell : {"State Bank", "MG Road", "0012345", "", "Pune", "Maharashtra", "100000"}) {
                if (*cell) TypeInCell(banks, col, 1, cell);
                ++col;
            }
            Click(step, "cmdOK");
        });
        for (const char* name : {"frmFixedAsset", "frmLoans", "frmAdvance", "frmExpense"}) {
            WizardStep(steps, cancelAt, name, [](QDialog& step) { Click(step, "cmdOK"); });
        }
        WizardStep(steps, cancelAt, "frmTrading", [this](QDialog& step) {
            // Its questions (opening stock and the trading accounts) answered
            // No; what they left unasked is not kept for a later question.
            prompt.QueueAnswer(Answer::No);
            prompt.QueueAnswer(Answer::No);
            Click(step, "cmdOK");
            prompt.Clear();
        });
        WizardStep(steps, cancelAt, "frmAtrribMaster", [](QDialog& step) {
            for (int page = 0; page < 4; ++page) Click(step, "cmdNext");
        });
        WizardStep(steps, cancelAt, "frmItemClass", [](QDialog& step) {
            auto* list = Child<QListWidget>(step, "lstItemClass");
            const auto found = list->findItems("General Hardware", Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            found.front()->setCheckState(Qt::Checked);
            Click(step, "cmdNext");
        });
        WizardStep(steps, cancelAt, "frmPartyMaster", [this](QDialog& step) {
            WizardParty(step, "Supplier", "Kumar Steel", "", true);
            WizardParty(step, "Buyer", "Sharma Stores", "27123", true);
            WizardParty(step, "Godown", "Main Godown", "", false);
            Click(step, "cmdNext");
        });
        WizardStep(steps, cancelAt, "frmOpeningStock", [](QDialog& step) { Click(step, "cmdFinish"); });
    }

    // One party saved on the wizard's party step, what the step said kept
    // in `partyMessages_`: a buyer of the region Others with his VAT TIN
    // `tin`, which his invoices print; with `account`, its ledger account.
    void WizardParty(QDialog& step, const char* kind, const char* name, const char* tin, bool account) {
        ClickTab(step, "ssCustInfo", "&1 Address");
        Choose(*Child<QComboBox>(step, "cmbPartyType"), kind);
        Type(step, "txtPartyName", name);
        if (QString(kind) == "Buyer") {
            Choose(*Child<QComboBox>(step, "cmbRegion"), "Others");
            ClickTab(step, "ssCustInfo", "&5 Sales Tax");
            TypeAndLeave(step, "txtVATTIN", tin);
            ClickTab(step, "ssCustInfo", "&1 Address");
        }
        if (account) Child<QCheckBox>(step, "chkAddAccount")->click();
        Click(step, "cmdSave");
        partyMessages_.push_back(prompt.LastMessage());
    }

    void WizardStep(ModalSteps& steps, const std::string* cancelAt, const std::string& name,
                    std::function<void(QDialog&)> work) {
        steps.On(name, [this, cancelAt, name, work = std::move(work)](QDialog& step) {
            if (!cancelAt || *cancelAt != name) return work(step);
            prompt.Clear();
            prompt.QueueAnswer(Answer::Yes);  // leave the wizard
            QPushButton* cancel = step.findChild<QPushButton*>("cmdCancel");
            if (!cancel) cancel = step.findChild<QPushButton*>("CmdCancel");
            ASSERT_NE(cancel, nullptr) << name;
            ASSERT_TRUE(cancel->isVisible()) << name;
            cancel->click();
        });
    }

    // The cases run at one moment against one server, so each makes its
    // company under an alias of its own, drawn from its name: three letters
    // of the name's hash after the J, where two letters gave a few pairs of
    // cases one alias, and one case dropped the other's database as it began.
    static std::string CaseAlias() {
        const testing::TestInfo& info = *testing::UnitTest::GetInstance()->current_test_info();
        const std::string suite = info.test_suite_name();
        const std::string name = info.name();
        std::uint32_t hash = 2166136261u;
        for (const char c : suite.substr(suite.find('/') + 1) + "." + name.substr(0, name.find('/')))
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        return std::string("J") + static_cast<char>('A' + hash % 26) + static_cast<char>('A' + hash / 26 % 26) +
               static_cast<char>('A' + hash / 676 % 26);
    }

    // The chooser's New runs the wizard, which on the way never says that
    // the openings typed do not tally, and `company` is then selected;
    // `closing` receives what New said last.
    void NewCompanyChosen(ModalSteps& steps, const QString& company, std::string& closing) {
        steps.On("frmCompany", [this, company, said = &closing](QDialog& chooser) {
            prompt.Clear();
            Click(chooser, "cmdNew");
            *said = prompt.LastMessage();
            for (const auto& e : prompt.Entries())
                EXPECT_EQ(e.text.find("does not tally"), std::string::npos) << "the openings typed tally: " << e.text;
            ClickEntry(*Child<QListWidget>(chooser, "lvwCompany"), company);
            Click(chooser, "cmdSelect");
        });
    }

    // The first run to the open company: ADMIN logs in, the chooser's New
    // runs the wizard, and the company it made is selected. `vary` may put
    // a step of its own in place of one of WizardSteps.
    void FirstRun(const std::function<void(ModalSteps&)>& vary = {}) {
        UseAlias(CaseAlias());
        ModalSteps steps;
        LogInAs(steps, "ADMIN", kAdminPassword);
        WizardSteps(steps);
        if (vary) vary(steps);
        std::string closing;
        steps.On("frmCompany", [&](QDialog& chooser) {
            auto* companies = Child<QListWidget>(chooser, "lvwCompany");
            EXPECT_EQ(companies->count(), 0);
            ASSERT_TRUE(Child<QPushButton>(chooser, "cmdNew")->isEnabled());
            prompt.Clear();
            Click(chooser, "cmdNew");
            closing = prompt.LastMessage();
            ClickEntry(*companies, kCompanyName);
            Click(chooser, "cmdSelect");
        });
        StartProgram(steps);
        EXPECT_EQ(steps.Seen(), (std::vector<std::string>{"frmWelcome", "frmCompany", "frmParameter", "frmAccounts",
                                                          "frmAssets", "frmFixedAsset", "frmLoans", "frmAdvance",
                                                          "frmTrading", "frmExpense", "frmAtrribMaster",
                                                          "frmItemClass", "frmPartyMaster", "frmOpeningStock"}));
        EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
        EXPECT_EQ(closing, wizard::kCreatedText);
        EXPECT_EQ(partyMessages_, (std::vector<std::string>(3, "Party added Successfully")));
        ASSERT_TRUE(Current().window->CompanyOpen()) << prompt.LastMessage();
        CheckStep("first run");
    }

    // The node of a tree reading `text` (below `parent` when given), clicked.
    static void ClickNode(QTreeWidget& tree, const QString& text, const QString& parent = {}) {
        QTreeWidgetItem* found = nullptr;
        std::string listed;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            listed += "[" + (*it)->text(0).toStdString() + "]";
            if (!parent.isEmpty() && (!(*it)->parent() || (*it)->parent()->text(0) != parent)) continue;
            if ((*it)->text(0) == text && !found) found = *it;
        }
        ASSERT_NE(found, nullptr) << text.toStdString() << " is not in the tree:" << listed;
        for (QTreeWidgetItem* up = found->parent(); up; up = up->parent()) up->setExpanded(true);
        tree.scrollToItem(found);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(found).center());
        QCoreApplication::processEvents();
    }

    // Options > Parameters, Sales: Enable Service Invoices ticked and OK; the
    // Services Invoice item is in the Sales menu at once.
    void SwitchServicesOn() {
        ModalSteps steps;
        steps.On("Parameter", [](QDialog& dialog) {
            auto* tree = Child<QTreeWidget>(dialog, "tvwPar");
            ASSERT_NE(tree, nullptr);
            ClickNode(*tree, "Sales", "Company Settings");
            Press(dialog, "chkEnableSerInv");
            Press(dialog, "cmdOK");
        });
        EXPECT_FALSE(Current().window->MenuItem("mnuTSServicesInvoice")->isVisible());
        Menu("mnu_parameters");
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"Parameter"}) << prompt.LastMessage();
        EXPECT_TRUE(Current().window->MenuItem("mnuTSServicesInvoice")->isVisible());
    }

    // The node of the general masters' tree reading `caption`, clicked.
    static void ClickMasterNode(QWidget& screen, const QString& caption) {
        auto* tree = Child<QTreeWidget>(screen, "tvw");
        ASSERT_NE(tree, nullptr);
        const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.empty()) << caption.toStdString();
        tree->scrollToItem(found.front());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
        QCoreApplication::processEvents();
    }

    // A right click into the general masters' list, then a click on the
    // menu's entry `entry`.
    static void ChooseFromListMenu(QWidget& screen, const QString& entry) {
        auto* list = Child<QTreeWidget>(screen, "lvw");
        ASSERT_NE(list, nullptr);
        std::string offered;
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* action : menu->actions()) {
                offered += " [" + action->text().toStdString() + "]";
                if (action->text() != entry || !action->isEnabled()) continue;
                chosen = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
            menu->close();
        });
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(20, 60));
        QCoreApplication::processEvents();
        ASSERT_TRUE(chosen) << entry.toStdString() << " was not offered:" << offered;
    }

    // The next pop-up menu to open: its entry `caption` made the current
    // one and Enter pressed, as the keyboard picks it. `listed` becomes
    // "chosen", or lists the menu's entries when `caption` was not there.
    void ChooseInNextPopup(const QString& caption, std::shared_ptr<std::string> listed) {
        auto* poll = new QTimer;
        auto tries = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, [poll, caption, listed, tries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                if (++*tries > 400) poll->deleteLater();
                return;
            }
            poll->stop();
            poll->deleteLater();
            for (QAction* a : menu->actions()) {
                *listed += "[" + a->text().toStdString() + "]";
                if (a->text() == caption && a->isEnabled()) {
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    *listed = "chosen";
                    return;
                }
            }
            menu->close();
        });
        poll->start(5);
    }

    // A new party of the kind of the party explorer's chosen node: the list's
    // pop-up menu by a right click, its entry `caption` ("New Godown"), and
    // the party master it shows, which `master` fills and saves.
    void NewPartyInExplorer(QWidget& explorer, const QString& caption, const std::function<void(QDialog&)>& master) {
        ModalSteps steps;
        steps.On("frmPartyMaster", master);
        auto listed = std::make_shared<std::string>();
        ChooseInNextPopup(caption, listed);
        QWidget* list = Child<QTreeWidget>(explorer, "lvw")->viewport();
        const QPoint at(10, 10);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, list->mapToGlobal(at));
        QApplication::sendEvent(list, &click);
        QCoreApplication::processEvents();
        EXPECT_EQ(*listed, "chosen");
        EXPECT_EQ(steps.Seen(), std::vector<std::string>{"frmPartyMaster"}) << prompt.LastMessage();
        EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
    }

    // Closes a screen as its window's close box does. A screen the program
    // keeps for its next opening is only hidden.
    void CloseMaster(QWidget& screen) {
        QPointer<QMdiSubWindow> frame;
        for (QMdiSubWindow* sub : Current().window->MdiArea()->subWindowList()) {
            if (sub->widget() == &screen) frame = sub;
        }
        ASSERT_TRUE(frame) << "the screen has no frame";
        frame->close();
        QCoreApplication::processEvents();
        // What the event loop does once the close's handlers are done: the
        // closed screen goes, so that its menu item opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(!frame || !frame->isVisible()) << "a screen stayed on after its close";
    }

    // Cancel on a document screen still in New after its save: the screen
    // asks whether to drop what is on it, is told Yes, and goes.
    void CancelAsked(QWidget& screen) {
        // A screen with nothing to drop closes without asking, and is gone.
        const std::string name = screen.objectName().toStdString();
        prompt.QueueAnswer(Answer::Yes);
        Click(screen, "cmdCancel");
        prompt.Clear();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(Current().window->MdiArea()->subWindowList().size(), 0)
            << "a frame stayed after Cancel of " << name;
    }

    // The name of the widget that holds the keyboard on `screen`.
    static std::string FocusOn(QWidget& screen) {
        QWidget* focus = screen.focusWidget();
        return focus ? focus->objectName().toStdString() : std::string("nothing");
    }

    // A key pressed in `box`, as the keyboard delivers it.
    static void KeyIn(QWidget& box, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&box, &event);
        QCoreApplication::processEvents();
    }

    // Alt and the letter of the button `name`, as the focused control
    // receives it; the button clicks itself a moment later, as it shows the
    // press, and the step goes on once it has.
    static void AltKey(QWidget& window, Qt::Key key, const char* name) {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QSignalSpy clicked(Child<QAbstractButton>(window, name), &QAbstractButton::clicked);
        QTest::keyClick(to, key, Qt::AltModifier);
        if (clicked.isEmpty()) clicked.wait();
        QCoreApplication::processEvents();
    }

    // The quick ledger of `account` opened from its menu: the code typed,
    // Enter in the account box refreshes it, Escape closes the screen; the
    // closing balance it read.
    std::string QuickLedgerClosing(const QString& account) {
        SCOPED_TRACE("the quick ledger");
        Menu("mnuRQuickLedger");
        QWidget* screen = Screen("QuickLedger");
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        QPointer<QWidget> alive(screen);
        QLineEdit* box = Child(*screen, "txtaccount");
        box->setFocus();
        QTest::keyClicks(box, account);
        KeyIn(*box, Qt::Key_Return);
        const std::string closing = Child(*screen, "txtClosing")->text().toStdString();
        KeyIn(*box, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(alive.isNull() || !alive->isVisible()) << "Escape left the quick ledger open";
        EXPECT_EQ(Current().window->MdiArea()->subWindowList().size(), 0) << "a frame stayed after Escape";
        return closing;
    }

    // The entry of a drop-down list whose text holds `part`.
    static void ChooseHolding(QComboBox& box, const QString& part) {
        for (int i = 0; i < box.count(); ++i) {
            if (box.itemText(i).contains(part, Qt::CaseInsensitive)) return Choose(box, box.itemText(i));
        }
        ADD_FAILURE() << "no entry holding " << part.toStdString() << " in " << box.objectName().toStdString();
    }

    // A new receipt on `screen` numbered `docNo` of `day` into `godown`, from
    // the party of kind `kind` coded `party`.
    void StartReceipt(QWidget& screen, const QString& docNo, const QDate& day, const QString& godown,
                      const QString& kind, const QString& party) {
        Click(screen, "cmdNew");
        TypeAndLeave(screen, "txtDocNo", docNo);
        SetDate(screen, "txtDocDate", day);
        TypeAndLeave(screen, "txtConsigneeCode", godown);
        Choose(*Child<QComboBox>(screen, "cmbConsignor"), kind);
        TypeAndLeave(screen, "txtConsignorCode", party);
    }

    // The receipt's bill and its challan numbered `bill`, of the party's
    // ledger account `account`, against the account that holds `holding`.
    void ReceiptBill(QWidget& screen, const QString& bill, const QString& holding, const QString& account) {
        TypeAndLeave(screen, "txtChallanNo", bill);
        ChooseHolding(*Child<QComboBox>(screen, "cmbPurchaseAccount"), holding);
        TypeAndLeave(screen, "txtaccount", account);
        TypeAndLeave(screen, "txtInvoiceNo", bill);
    }

    // A new purchase invoice cum challan from the supplier into the main
    // godown on `day` (10 April 2007 unless given), its challan and bill
    // numbered `bill` of that day, left on the item tab.
    void StartSuppliersReceipt(QWidget& screen, const QString& docNo, const QString& bill,
                               const QDate& day = QDate(2007, 4, 10)) {
        StartReceipt(screen, docNo, day, "GD0001", "Supplier", "SP0001");
        TypeAndLeave(screen, "txtChallanNo", bill);
        SetDate(screen, "txtChallanDate", day);
        ChooseHolding(*Child<QComboBox>(screen, "cmbPurchaseAccount"), "Purchase");
        TypeAndLeave(screen, "txtaccount", "SC1");
        TypeAndLeave(screen, "txtInvoiceNo", bill);
        SetDate(screen, "txtInvoiceDate", day);
        ClickTab(screen, "tabSR", "&2 Item");
    }

    // A new despatch numbered `docNo` from the main godown to the buyer on `day`.
    void StartDespatchToBuyer(QWidget& screen, const QString& day, const QString& docNo = "0001") {
        Click(screen, "cmdNew");
        TypeAndLeave(screen, "txtDocNo", docNo);
        TypeAndLeave(screen, "txtDocDate", day);
        TypeAndLeave(screen, "txtConsignorCode", "GD0001");
        TypeAndLeave(screen, "txtConsigneeCode", "BY0001");
    }

    // Ten tins of paint at 60.00 received into the godown under lot P1 (the
    // supplier's bill KS/2, receipt 0002).
    void PaintReceipt(ModalSteps& steps) {
        Menu("mnuTPInvoiceChallan");
        QWidget* screen = Screen("frmStockInward");
        ASSERT_NE(screen, nullptr);
        StartSuppliersReceipt(*screen, "0002", "KS/2");
        auto& lines = *Child<GridView>(*screen, "ssStkRcpt");
        TypeInCell(lines, ircol::kItemCode, 1, "PAINT1L");
        // The lot-type cell is a list that keeps its editor open: chosen as the list would.
        ASSERT_TRUE(lines.Model().TypeText(ircol::kLotType, 1, "One"));
        TypeInCell(lines, ircol::kLotNo, 1, "P1");
        TypeInCell(lines, ircol::kQty, 1, "10");
        TypeInCell(lines, ircol::kRate, 1, "60");
        ClickTab(*screen, "tabSR", "&4 Charges");
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "Tax Exempt"); });
        Click(*screen, "cmdlkupcode2");
        Click(*screen, "cmdOK");
        const std::string message = prompt.LastMessage();
        CancelAsked(*screen);
        ASSERT_EQ(Rows("SELECT l.\"LotNo\", l.\"Quantity\", l.\"QtyLeft\" FROM \"StockItemLot\" l JOIN \"StockItem\" si"
                       " ON si.\"StockItemId\" = l.\"StockItemId\" WHERE si.\"ItemCode\" = 'PAINT1L'"),
                  (std::vector<std::string>{"P1|10|10"}))
            << message;
    }

    // The message boxes shown since the prompt was last cleared.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& e : prompt.Entries()) {
            if (e.kind == RecordingPrompt::Kind::Message) out.push_back(e.text);
        }
        return out;
    }

    // A purchase invoice cum challan `docNo` of `day` from the supplier
    // under his bill `bill`: `qty` bolts at `rate` into the main godown, the
    // exempt tax head picked; the messages its OK showed.
    std::vector<std::string> BoltsBought(const QString& docNo, const QString& bill, const QDate& day, double qty,
                                         double rate) {
        ModalSteps steps;
        Menu("mnuTPInvoiceChallan");
        QWidget* screen = Screen("frmStockInward");
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        StartSuppliersReceipt(*screen, docNo, bill, day);
        auto& lines = *Child<GridView>(*screen, "ssStkRcpt");
        TypeInCell(lines, ircol::kItemCode, 1, "BOLT10");
        TypeInCell(lines, ircol::kQty, 1, AmountText(qty));
        TypeInCell(lines, ircol::kRate, 1, AmountText(rate));
        ClickTab(*screen, "tabSR", "&4 Charges");
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "Tax Exempt"); });
        Click(*screen, "cmdlkupcode2");
        prompt.Clear();
        Click(*screen, "cmdOK");
        const std::vector<std::string> said = Shown();
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
        CancelAsked(*screen);
        return said;
    }

    // A challan cum invoice `docNo` of `day` to the buyer on credit: `qty`
    // bolts at `rate` drawn from the main godown into Sales, the exempt tax
    // head picked (the buyer's usual type is another: Yes to going on); the
    // messages its OK showed.
    std::vector<std::string> BoltsSoldOnCredit(const QString& docNo, const QString& day, double qty, double rate) {
        ModalSteps steps;
        Menu("mnuTSChallan_cum_Invoice");
        QWidget* screen = Screen("frmStockOutward");
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        StartDespatchToBuyer(*screen, day, docNo);
        TypeAndLeave(*screen, "txtaccount", "SD1");
        ChooseHolding(*Child<QComboBox>(*screen, "cmbSalesAccount"), "Sales");
        ClickTab(*screen, "tabSD", "&2 Item");
        auto& items = *Child<GridView>(*screen, "ssStkDspth");
        TypeInCell(items, socol::kItemCode, 1, "BOLT10");
        TypeInCell(items, socol::kQty, 1, AmountText(qty));
        TypeInCell(items, socol::kRate, 1, AmountText(rate));
        ClickCell(items, socol::kStock, 1);
        EXPECT_EQ(items.Model().Text(socol::kView, 1), "A") << "the stock was not drawn; " << prompt.LastMessage();
        ClickTab(*screen, "tabSD", "&4 Charges");
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "Tax Exempt"); });
        Child<QPushButton>(*screen, "cmdlkupcode(2)")->click();
        QCoreApplication::processEvents();
        prompt.Clear();
        prompt.QueueAnswer(Answer::Yes);
        Click(*screen, "cmdOK");
        const std::vector<std::string> said = Shown();
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front();
        CancelAsked(*screen);
        return said;
    }

    // An amount as a clerk types it: "18000", "8000.5".
    static QString AmountText(double amount) { return QString::fromStdString(FormatNumber(amount, "0.##")); }

    // The supplier's bill for 100 bolts at 40.00 with their receipt into the
    // godown, the item typed by its code.
    void PurchaseBill(ModalSteps& steps) {
        Menu("mnuTPInvoiceChallan");
        QWidget* screen = Screen("frmStockInward");
        ASSERT_NE(screen, nullptr);
        StartSuppliersReceipt(*screen, "0001", "KS/1");
        EXPECT_EQ(Child(*screen, "txtConsigneeName")->text(), "Main Godown");
        auto& lines = *Child<GridView>(*screen, "ssStkRcpt");
        TypeInCell(lines, ircol::kItemCode, 1, "BOLT10");
        EXPECT_EQ(lines.Model().Text(ircol::kItemCode, 1), "BOLT10");
        TypeInCell(lines, ircol::kQty, 1, "100");
        TypeInCell(lines, ircol::kRate, 1, "40");
        // The tax head of the charges, picked through its lookup.
        ClickTab(*screen, "tabSR", "&4 Charges");
        steps.On("frmExtLookup", [](QDialog& lookup) { PickInLookup(lookup, "Tax Exempt"); });
        const std::size_t seenBefore = steps.Seen().size();
        Click(*screen, "cmdlkupcode2");
        EXPECT_EQ(steps.Seen().size(), seenBefore + 1) << "the tax head lookup did not open";
        Click(*screen, "cmdOK");
        purchaseMessage_ = prompt.LastMessage();
        CancelAsked(*screen);
        EXPECT_EQ(Rows("SELECT \"PartyCode\", \"Total\" FROM \"PurchaseHeader\""),
                  (std::vector<std::string>{"SC1|4000"}))
            << purchaseMessage_;
    }

    // ADMIN, in the security manager opened from its menu item, makes the
    // clerk, his group and the group's rights on the year.
    void AdmitClerk(const ClerkAdmission& clerk) {
        ModalSteps steps;
        steps.On("frmUsers", [&clerk](QDialog& users) {
            Type(users, "txtUserId", QString::fromStdString(clerk.user));
            Type(users, "txtFullName", QString::fromStdString(clerk.fullName));
            Type(users, "txtPassword", QString::fromStdString(clerk.password));
            Type(users, "txtConfirm", QString::fromStdString(clerk.password));
            Click(users, "cmdOK");
        });
        steps.On("frmGroups", [&clerk](QDialog& groups) {
            Type(groups, "txtGroupName", QString::fromStdString(clerk.group));
            Click(groups, "cmdOK");
        });
        steps.On("frmGroup2User", [this, &clerk](QDialog& members) {
            Type(members, "txtUserId", QString::fromStdString(clerk.user));
            prompt.QueueAnswer(Answer::No);  // no more members
            Click(members, "cmdOK");
        });
        std::string updated;
        steps.On("frmSecurityManager", [&](QDialog& dialog) {
            auto& manager = dynamic_cast<frmSecurityManager&>(dialog);
            // At its designed 11880 by 6795 twips, less the 20 it gives up once centred.
            EXPECT_GE(manager.width(), (11880 - 20) / 15);
            EXPECT_GE(manager.height(), (6795 - 20) / 15);
            manager.ClickNode("U");
            manager.RunEntry(PopupSource::Tree, MaintainEntry::New);
            manager.ClickNode("G");
            manager.RunEntry(PopupSource::Tree, MaintainEntry::New);
            std::string group;
            for (Recordset r = Current().g.gSystemDb->Query(
                     "SELECT \"GroupID\" FROM \"MstGroup\" WHERE \"GroupName\" = ?", {Value(clerk.group)});
                 !r.Eof(); r.MoveNext()) {
                group = r.Field(0).AsText();
            }
            ASSERT_FALSE(group.empty()) << prompt.LastMessage();
            manager.ClickNode("M" + group);
            manager.RunEntry(PopupSource::Tree, MaintainEntry::New);
            std::vector<RightsTicks> ticks{{clerk.year, clerk.boxes}};
            ticks.insert(ticks.end(), clerk.programs.begin(), clerk.programs.end());
            ToggleRights(manager, clerk.company, group, ticks);
            Click(manager, "cmdUpdate");
            updated = prompt.LastMessage();
            prompt.QueueAnswer(Answer::Yes);  // close the security manager
            Click(manager, "cmdCancel");
        });
        OpenSecurityManager();
        EXPECT_EQ(steps.Seen(), (std::vector<std::string>{"frmSecurityManager", "frmUsers", "frmGroups",
                                                          "frmGroup2User"}));
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << prompt.LastMessage();
        EXPECT_EQ(updated, "Successfully  Updated");
    }

    // The rights page: the company and the group chosen, then each box of
    // `ticks` not yet as wanted toggled from the keyboard, its cell made
    // current and Space pressed, as an administrator goes down the grid.
    static void ToggleRights(frmSecurityManager& manager, const std::string& company, const std::string& group,
                             const std::vector<RightsTicks>& ticks) {
        manager.ClickNode("S");
        EXPECT_TRUE(Child<QLabel>(manager, "lblRightsRule")->isVisible());
        for (auto [box, id] : {std::pair{"cmbCompany", company}, std::pair{"cmbGroup", group}}) {
            auto* combo = Child<QComboBox>(manager, box);
            const int index = combo->findData(QString::fromStdString(id));
            ASSERT_GE(index, 0) << box << " " << id;
            combo->setCurrentIndex(index);
        }
        auto* rights = Child<GridView>(manager, "ssUserRights");
        rights->setFocus();
        for (const RightsTicks& row : ticks) {
            int at = 0;
            for (int r = 1; r <= rights->Model().MaxRows(); ++r) {
                if (rights->Model().Text(kRightsIdCol, r) == row.id) at = r;
            }
            ASSERT_GT(at, 0) << row.id << " is not on the rights page";
            for (const int box : row.boxes) {
                const QModelIndex cell = rights->IndexOf(kRightsFirstBoxCol + box, at);
                rights->setCurrentIndex(cell);
                const auto ticked = [&] { return rights->Model().Text(kRightsFirstBoxCol + box, at) == "1"; };
                if (ticked() != row.on) QTest::keyClick(rights, Qt::Key_Space);
                EXPECT_EQ(ticked(), row.on) << "Space did not toggle box " << box << " of " << row.id;
            }
        }
    }

    // File > Security Manager; a server's administrator password, when the
    // test's server asks one, is typed into the box it opens with.
    void OpenSecurityManager() {
        if (!serverAdminPassword_.empty()) prompt.QueueSecret(serverAdminPassword_);
        Menu("mnu_Security");
    }

    // The company of the open year, as the system database registers it.
    std::string OpenCompanyId() {
        ZRGBL& context = Current().g;
        for (Recordset r = context.gSystemDb->Query(
                 "SELECT \"CompanyId\" FROM \"Comp2FY\" WHERE \"Comp2FYId\" = ?", {Value(context.gComp2FYId)});
             !r.Eof(); r.MoveNext()) {
            return r.Field(0).AsText();
        }
        return {};
    }

    // Rows of the open company's database, cells joined by "|".
    std::vector<std::string> Rows(const std::string& sql, const Params& params = {}) {
        std::vector<std::string> out;
        for (Recordset r = Current().g.gCompanyDb->Query(sql, params); !r.Eof(); r.MoveNext()) {
            std::string line;
            for (int i = 0; i < r.FieldCount(); ++i) line += (i ? "|" : "") + r.Field(i).AsText();
            out.push_back(line);
        }
        return out;
    }

    QtWarnings warnings_;
    TempFolder folder;
    ScopedEnv home{"VELTRANO_HOME", (folder.Path() / "config").string()};
    ScopedEnv data{"XDG_DATA_HOME", (folder.Path() / "data").string()};
    ScopedEnv config{"XDG_CONFIG_HOME", (folder.Path() / "xdg-config").string()};
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    // The first desk, the only one of most journeys.
    Desk desk_{folder.Path()};
    ZRGBL& g = desk_.g;
    QPointer<zrmdi>& window = desk_.window;

    std::vector<std::string> partyMessages_;
    std::string companyName_ = kCompanyName;
    std::string purchaseMessage_;
    // The server administrator's password, typed where the wizard asks it
    // (empty: nothing typed).
    std::string serverAdminPassword_;

private:
    Desk* current_ = &desk_;
    std::string alias_ = "JRNY";
    std::vector<std::string> serverDatabases_;
};

}  // namespace veltrano::test

#define JOURNEYS_ON_BOTH_ENGINES(Suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, testing::Values(veltrano::DbKind::File, veltrano::DbKind::Server), \
                             veltrano::test::JourneyKindName)
