// The main window's test bed: a private configuration folder, a system
// database with one company, one year and one company-year whose database is
// a fresh company on the engine the case runs for (a SQLite file or a
// database of the throwaway PostgreSQL cluster), a logged-in session and a
// main window over it, with a RecordingPrompt answering questions. The
// system database is on the case's engine too (SystemKind): a file for a desk
// alone, a server database for a server installation.
// Read next: MainWindow_test.cpp.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/ZRGBL.h"
#include "app/shell/MainWindow.h"
#include "app/core/SessionRights.h"
#include "business/security/boCurrentSession.h"
#include "business/security/boMstUser.h"
#include "common/Date.h"
#include "common/RecordingPrompt.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "tests/support/DesksServer.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {

inline std::string ShellKindName(const testing::TestParamInfo<DbKind>& info) {
    return info.param == DbKind::File ? "File" : "Server";
}

// A screen whose close the test decides, as a screen with unsaved data
// answering No to its discard question would.
class StubbornScreen : public QWidget {
public:
    bool refuse = true;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (refuse) {
            event->ignore();
        } else {
            event->accept();
        }
    }
};

class ShellTest : public testing::TestWithParam<DbKind> {
protected:
    void SetUp() override {
        // VOSSYS names the data folder's system database file on every desk;
        // a server installation keeps the database itself on the server.
        const std::string systemPath = folder_ + "/vossys.db";
        if (SystemKind() == DbKind::File) {
            CreateFileTestDatabase(systemPath, DbContent::System);
            g.gSystemDb = std::make_shared<Connection>("Provider=Veltrano.File;Data Source=" + systemPath);
        } else {
            systemPgName_ = SharedPgCluster().UniqueName("shellsys");
            g.gSystemDb = std::make_shared<Connection>(SharedPgCluster().CreateDatabase(systemPgName_, DbContent::System));
        }
        g.gSystemDb->Open();
        g.gVossysPath = systemPath;

        // The desk names the cluster it reaches the server companies on.
        if (GetParam() == DbKind::Server) NameDesksServer(SharedPgCluster());
        Sys("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C1', 'Alpha Traders', 'A')");
        Sys("INSERT INTO \"MstFY\" (\"FYId\", \"FYName\", \"Status\") VALUES ('F1', '2007-2008', 'A')");
        companyConnection_ = MakeCompanyDatabase();
        Sys("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
            " \"DBType\") VALUES ('CF0001', 'C1', 'F1', ?, 'A', ?)",
            {companyConnection_, std::string(KindCode(GetParam()))});

        g.gCurrentSession = std::make_shared<SessionRights>();
        LogIn("CLERK", 1);
    }

    void TearDown() override {
        window.reset();
        g.CloseCompany();
        if (g.gSystemDb) g.gSystemDb->Close();
        if (!pgName_.empty()) SharedPgCluster().DropDatabase(pgName_);
        if (!systemPgName_.empty()) SharedPgCluster().DropDatabase(systemPgName_);
    }

    // Where the system database is: with the company on the server, on the
    // server too, as the desks of a server installation share it.
    virtual DbKind SystemKind() const { return GetParam(); }

    // The user as a login leaves him: his active row in MstUser at `level`
    // (each screen's opening reads level and status again), and the context.
    void LogIn(const std::string& user, int level) {
        if (g.gSystemDb->Query("SELECT 1 FROM \"MstUser\" WHERE \"sUserID\" = ?", {user}).Eof()) {
            Sys("INSERT INTO \"MstUser\" (\"sUserID\", \"sUserName\", \"sPassword\", \"Level\", \"Status\")"
                " VALUES (?, ?, '', ?, 'A')",
                {user, user, level});
        } else {
            Sys("UPDATE \"MstUser\" SET \"Level\" = ?, \"Status\" = 'A' WHERE \"sUserID\" = ?", {level, user});
        }
        g.gUserId = user;
        g.gUserLevel = level;
        CurrentSession(g).User()->sUserID = user;
    }

    // A new main window, loaded without running the chooser.
    zrmdi& NewWindow() {
        MainWindowOptions options;
        options.iniFile = folder_ + "/KV2003.INI";
        options.systemDatabasePassword = schema::DefaultSystemDatabasePassword();
        window = std::make_unique<zrmdi>(g, options);
        QObject::connect(window.get(), &zrmdi::statusTextChanged,
                         [this](const QString& text) { statusTexts.push_back(text.toStdString()); });
        window->Load(false);
        return *window;
    }

    void Sys(const std::string& sql, const Params& params = {}) { g.gSystemDb->Execute(sql, params); }

    // Runs `sql` on the company database through a connection of its own.
    void OnCompany(const std::string& sql, const Params& params = {}) {
        Connection db(companyConnection_);
        db.Open();
        db.Execute(sql, params);
        db.Close();
    }

    bool Visible(const char* item) const {
        QAction* a = window->MenuItem(item);
        return a && a->isVisible();
    }

    // A child screen that refuses to close until told otherwise.
    StubbornScreen* OpenStubbornScreen() {
        auto* screen = new StubbornScreen;
        window->OpenScreen(screen);
        return screen;
    }

    ZRGBL g;
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    std::unique_ptr<zrmdi> window;
    std::vector<std::string> statusTexts;
    ScopedHome home_;
    std::string folder_ = home_.Folder().string();

private:
    std::string MakeCompanyDatabase() {
        std::string connection;
        if (GetParam() == DbKind::File) {
            const std::string path = folder_ + "/alpha0708.db";
            CreateFileTestDatabase(path, DbContent::Company);
            connection = "Provider=Veltrano.File;Data Source=" + path;
        } else {
            auto& cluster = SharedPgCluster();
            pgName_ = cluster.UniqueName("shell");
            connection = cluster.CreateDatabase(pgName_, DbContent::Company);
        }
        Connection db(connection);
        db.Open();
        db.Execute("UPDATE \"Par\" SET \"name\" = 'Alpha Traders', \"financialyearfrom\" = ?, \"financialyearto\" = ?",
                   {SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31)});
        db.Close();
        return connection;
    }

    std::string companyConnection_;
    std::string pgName_;
    std::string systemPgName_;
};

}  // namespace veltrano::test

#define SHELL_ON_BOTH_ENGINES(Suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, testing::Values(veltrano::DbKind::File, veltrano::DbKind::Server), \
                             veltrano::test::ShellKindName)
