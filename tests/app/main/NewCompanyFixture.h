// The fixture of the chooser's New tests: a program root holding the
// installed templates, the INI's empty company file, and on the server kind
// the test cluster with a product role of the case's own. Each case names
// the server databases it makes in made_ (names no other case of the
// program uses, as the server is shared); they are dropped at its end.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/config/IniFile.h"
#include "platform/config/ServerPasswordFile.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/ScreenControls.h"
#include "tests/support/TestDatabases.h"
#include "tests/support/SettingsPages.h"

namespace veltrano::test {

class NewCompanyFixture : public ShellTest {
protected:
    using Lines = std::vector<std::string>;

    void SetUp() override {
        ShellTest::SetUp();
        g.gRootPath = folder_ + "/root";
        std::filesystem::create_directories(g.gRootPath);
        std::filesystem::create_directory_symlink(VELTRANO_TEMPLATES_DIR, g.gRootPath + "/Templates");
        const std::string ini = folder_ + "/KV2003.INI";
        WriteProfileString(ini, "PATHS", "EMPTY", FileTemplatePath(DbContent::Company));
        if (GetParam() == DbKind::Server) {
            auto& cluster = SharedPgCluster();
            g.gSqlServer = cluster.SocketDir();
            WriteProfileString(ini, "GLOBAL", "ServerPort", std::to_string(cluster.Port()));
            std::string role = cluster.UniqueName("qv");
            std::erase(role, '_');
            WriteProfileString(ini, "GLOBAL", "ServerLogin", role);
            // The installation's password for the role, as set-up keeps it.
            StoreServerPassword(ServerLogin{cluster.SocketDir(), std::to_string(cluster.Port()), {}, role},
                                RandomPassword());
        }
    }
    void TearDown() override {
        window.reset();
        g.CloseCompany();
        if (GetParam() == DbKind::Server) {
            for (const std::string& name : made_) SharedPgCluster().DropDatabase(name);
        }
        ShellTest::TearDown();
    }

    // Fills the settings step with a company of 2007-08 under `alias` (a
    // partnership unless `typeIndex` chooses another type) and presses Next.
    void FillSettings(QDialog& step, const std::string& name, const std::string& alias, int typeIndex = 1) {
        Type(step, "txtParameter(20)", QString::fromStdString(name));
        Type(step, "txtAbbr", QString::fromStdString(alias));
        Child<QComboBox>(step, "CmbCompType")->setCurrentIndex(typeIndex);
        Child<QDateEdit>(step, "DTPickFromDate")->setDate(QDate(2007, 4, 1));
        Child<QDateEdit>(step, "DTPickToDate")->setDate(QDate(2008, 3, 31));
        if (GetParam() == DbKind::Server) {
            Child<QComboBox>(step, "cmbDBType")->setCurrentIndex(1);
        } else {
            prompt.QueueFile(folder_ + "/" + alias + "0708");
        }
        Click(step, "cmdLookup(0)");
        NextThroughSettings(step);
    }

    // The steps after the settings step, in the order the wizard shows them.
    static const Lines& LaterSteps() {
        static const Lines names{"frmAccounts",     "frmAssets", "frmFixedAsset",   "frmLoans",
                                 "frmAdvance",      "frmTrading", "frmExpense",     "frmAtrribMaster",
                                 "frmItemClass",    "frmPartyMaster", "frmOpeningStock"};
        return names;
    }
    // Passes a later step of a proprietary concern (settings type 0) with
    // only what it requires: the capital's balance and the cash it is held
    // in (so that the openings tally), no to the trading step's questions
    // and the party step's default supplier, Finish last.
    void PassStep(QDialog& step) {
        const std::string name = step.objectName().toStdString();
        if (name == "frmAccounts") {
            Type(step, "TxtBalance", "1000");
        } else if (name == "frmAssets") {
            Type(step, "TxtCash", "1000");
        } else if (name == "frmTrading") {
            prompt.QueueAnswer(Answer::No);
            prompt.QueueAnswer(Answer::No);
        } else if (name == "frmPartyMaster") {
            prompt.QueueAnswer(Answer::No);
        }
        if (name == "frmAtrribMaster") {
            for (int page = 0; page < 4; ++page) Click(step, "cmdNext");
        } else if (name == "frmOpeningStock") {
            Click(step, "cmdFinish");
        } else {
            auto* next = step.findChild<QAbstractButton*>("cmdOK");
            Click(step, next ? "cmdOK" : "cmdNext");
        }
    }
    // The step's own Cancel button (the party step spells it CmdCancel).
    static void CancelStep(QDialog& step) {
        auto* cancel = step.findChild<QAbstractButton*>("cmdCancel");
        if (!cancel) cancel = step.findChild<QAbstractButton*>("CmdCancel");
        ASSERT_NE(cancel, nullptr) << step.objectName().toStdString();
        cancel->click();
    }
    // Passes every later step from `first` (an index of LaterSteps()) on.
    void PassLaterSteps(ModalSteps& steps, std::size_t first = 0) {
        for (std::size_t at = first; at < LaterSteps().size(); ++at) {
            steps.On(LaterSteps()[at], [this](QDialog& step) { PassStep(step); });
        }
    }

    Lines SystemRows(const std::string& sql) {
        Lines rows;
        for (Recordset rs = g.gSystemDb->Query(sql, {}); !rs.Eof(); rs.MoveNext()) {
            std::string line;
            for (int i = 0; i < rs.FieldCount(); ++i) line += (i ? "|" : "") + rs.Field(i).AsText();
            rows.push_back(line);
        }
        return rows;
    }
    // The company-years made by the case (the fixture's own is CF0001).
    Lines Register() {
        return SystemRows("SELECT \"Comp2FYId\", \"CompanyId\", \"FYId\", \"DBType\" FROM \"Comp2FY\" "
                          "WHERE \"CompanyId\" <> 'C1' ORDER BY \"Comp2FYId\"");
    }
    bool DatabaseMade(const std::string& alias) {
        if (GetParam() == DbKind::File) return std::filesystem::exists(folder_ + "/" + alias + "0708.mdb");
        Connection admin(SharedPgCluster().ConnectionString("postgres"));
        admin.Open();
        return !admin.Query("SELECT 1 FROM pg_database WHERE datname = ?", {Value(alias + "0708")}).Eof();
    }

    std::vector<std::string> made_;
};

}  // namespace veltrano::test
