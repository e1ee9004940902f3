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
// Read next: Journey_test.cpp, app/main/ProgramAssembly.h.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/ZRGBL.h"
#include "app/main/Installation.h"
#include "app/main/ProgramAssembly.h"
#include "app/shell/MainWindow.h"
#include "app/shell/frmBanner.h"
#include "common/RecordingPrompt.h"
#include "platform/config/IniFile.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/GridView.h"
#include "platform/ui/NullableDateEdit.h"
#include "tests/app/shell/LoginFixture.h"
#include "tests/support/ModalSteps.h"
#include "tests/app/main/ProgramSetUp.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/SqliteLocks.h"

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

class JourneyTest : public testing::TestWithParam<DbKind> {
protected:
    static constexpr const char* kAdminPassword = "Adm1n-jrny";

    void SetUp() override {
        std::filesystem::create_directories(folder.Path() / "config");
        SetUpMachineAsRunDoes(folder.Path(), kAdminPassword,
                              {VELTRANO_COMPANY_TEMPLATE, VELTRANO_WIZARD_TEMPLATES,
                               std::filesystem::path(VELTRANO_SOURCE_DIR) / "reports"},
                              GetParam(), "jr");
    }

    void TearDown() override {
        CloseProgram();
        if (GetParam() == DbKind::Server) {
            for (const std::string& name : serverDatabases_) SharedPgCluster().DropDatabase(name);
        }
    }

    // The company of the journeys: its alias names the database (a file
    // beside the system database, or a server database), so each case has
    // its own.
    std::string Alias() const { return alias_; }
    void UseAlias(const std::string& alias) {
        alias_ = alias;
        if (GetParam() == DbKind::Server) {
            const std::string name = alias + "0708";
            SharedPgCluster().DropDatabase(name);  // left by a run that was cut short
            serverDatabases_.push_back(name);
        }
    }

    // The program's start: the banner, then the login, whose OK builds the
    // main window through the assembly routine and loads it (the chooser
    // runs modally in the load). `steps` hands over the login, the chooser
    // and whatever they open; returns once the window is loaded and the
    // banner gone.
    void StartProgram([[maybe_unused]] ModalSteps& steps) {
        bool loaded = false;
        QPointer<frmBanner> banner = StartLoginCycle(g, [this, &loaded] {
            window = AssembleMainWindow(g);
            window->Load();
            loaded = true;
        });
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while ((banner || !loaded) && std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_TRUE(loaded) << "the main window never loaded; last message: " << prompt.LastMessage();
        ASSERT_FALSE(banner) << "the banner stayed";
        ASSERT_TRUE(window);
        // The window the user works in has the keyboard, as on a desktop.
        window->activateWindow();
        QApplication::setActiveWindow(window);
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
        if (window) {
            prompt.QueueAnswer(Answer::Yes);
            window->close();
            delete window.data();
            QCoreApplication::processEvents();
        }
        g.CloseCompany();
        if (g.gSystemDb) g.gSystemDb->Close();
        g.gSystemDb.reset();
    }

    // Runs the menu item `name` as its click does; the item must be enabled.
    void Menu(const char* name) {
        QAction* item = window->MenuItem(name);
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(item->isEnabled()) << name << ": " << window->StatusText().toStdString();
        item->trigger();
        QCoreApplication::processEvents();
    }

    // The MDI screen whose object name is `name` (the active one first).
    QWidget* Screen(const char* name) const {
        if (QMdiSubWindow* active = window->MdiArea()->activeSubWindow()) {
            if (active->widget() && active->widget()->objectName() == name) return active->widget();
        }
        for (QMdiSubWindow* sub : window->MdiArea()->subWindowList()) {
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

    // Puts the grid on a cell as a person does: a click on it, even when the
    // grid already stands there.
    static void GoToCell(GridView& view, const QModelIndex& index, int col, int row) {
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
        ASSERT_EQ(view.currentIndex(), index) << "the cell " << col << "," << row << " did not take the click";
        view.setFocus(Qt::MouseFocusReason);
    }

    // Types `text` into a grid cell as a person does: the cell reached, the
    // keys (the first one opens the cell's editor), then Enter.
    static void TypeInCell(GridView& view, int col, int row, const QString& text) {
        const QModelIndex index = view.IndexOf(col, row);
        ASSERT_TRUE(index.isValid()) << col << "," << row;
        GoToCell(view, index, col, row);
        const auto openEditor = [&view] {
            QLineEdit* editor = nullptr;
            for (QLineEdit* e : view.findChildren<QLineEdit*>()) {
                if (e->isVisible()) editor = e;
            }
            return editor;
        };
        // A cell the grid opened by itself while the person paused is typed
        // into straight away.
        if (QLineEdit* open = openEditor()) {
            open->selectAll();
            QTest::keyClicks(open, text);
            if (text.isEmpty()) open->clear();
            QTest::keyClick(open, Qt::Key_Return);
            QCoreApplication::processEvents();
            return;
        }
        QTest::keyClick(&view, text.isEmpty() ? QChar(' ').toLatin1() : text.at(0).toLatin1());
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr) << "no editor opened in " << col << "," << row << " (grid "
                                   << view.objectName().toStdString() << (view.isEnabled() ? " enabled" : " disabled")
                                   << (view.isVisible() ? " visible" : " hidden") << ", cell "
                                   << (view.model()->flags(index) & Qt::ItemIsEditable ? "editable" : "locked")
                                   << (view.model()->flags(index) & Qt::ItemIsEnabled ? "" : " disabled")
                                   << (view.isPersistentEditorOpen(index) ? ", persistent editor" : "")
                                   << ", edit triggers " << static_cast<int>(view.editTriggers())
                                   << ", focus in " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("nothing")) << ")";
        if (text.isEmpty()) editor->clear();
        if (text.size() > 1) QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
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
    // What, Filter, a click on the row listing it, OK.
    static void PickInLookup(QDialog& lookup, const QString& code) {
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

    // After each step: the program still holds SQLite's locks on every
    // SQLite file it has open, and no item view was handed an editor of
    // another view.
    void CheckStep(const std::string& step) {
        SCOPED_TRACE(step);
        const std::vector<std::string> unlocked = UnlockedSqliteFiles();
        EXPECT_TRUE(unlocked.empty()) << "open without their locks after " << step << ": "
                                      << DescribeUnlocked(unlocked);
        const auto warnings = warnings_.Matching("closeEditor called with an editor that does not belong to this view");
        EXPECT_TRUE(warnings.empty()) << warnings.size() << " closeEditor warnings by " << step;
    }

    // Rows of the open company's database, cells joined by "|".
    std::vector<std::string> Rows(const std::string& sql, const Params& params = {}) {
        std::vector<std::string> out;
        for (Recordset r = g.gCompanyDb->Query(sql, params); !r.Eof(); r.MoveNext()) {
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
    ZRGBL g;
    QPointer<zrmdi> window;

private:
    std::string alias_ = "JRNY";
    std::vector<std::string> serverDatabases_;
};

}  // namespace veltrano::test

#define JOURNEYS_ON_BOTH_ENGINES(Suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, testing::Values(veltrano::DbKind::File, veltrano::DbKind::Server), \
                             veltrano::test::JourneyKindName)
