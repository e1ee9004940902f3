// The security manager of a desk whose installation keeps its system database
// on the server: the desk's INI names it, the product role signs in with the
// password the installation keeps (the cluster asks for passwords, and the
// user has no libpq password file), and the administrator's work lands in the
// database the desks share.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <set>

#include "business/security/CompanyAdmission.h"
#include "business/security/boUserSecurity.h"
#include "controls/ucCmd.h"
#include "data/core/daCommon.h"
#include "data/system/SystemDatabaseOpen.h"
#include "platform/grid/GridView.h"
#include "security/RightsRules.h"
#include "security/clsInvokeSecManger.h"
#include "security/frmGroup2User.h"
#include "security/frmGroups.h"
#include "security/frmSecurityManager.h"
#include "security/frmSecurityWelcome.h"
#include "security/frmUsers.h"
#include "tests/app/shell/LoginFixture.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ServerInstallationDesk.h"

namespace veltrano::test {
namespace {

// Runs login, security manager and menu entry against a PostgreSQL cluster that demands passwords,
// with the system database found through the desk's installation. The cluster is started once for
// the suite, while each test makes its own desk on it and fills it with Seed before anything signs
// in. Login or the menu entry then puts the open connection into g, which the windows share.
// Results are read back through that connection or a second one, so what counts is what reached
// the server.
class ServerSystemDatabase : public testing::Test {
protected:
    static void SetUpTestSuite() {
        cluster_ = std::make_unique<PgTestCluster>(PgTestCluster::Statistics::Frozen, PgTestCluster::Logins::Password);
    }
    // Ends the cluster with the suite, instead of leaving a static object to be destroyed at
    // program exit.
    static void TearDownTestSuite() { cluster_.reset(); }

    // Rows as the desk that made the company left them, written as the role.
    void Seed(const ServerInstallationDesk& desk) {
        Connection db(desk.ConnectionString());
        // The password is handed over separately and has to be set before Open, because the server
        // refuses the role without it. The connection is local and goes away when seeding is done.
        db.SetServerPassword(desk.Password());
        db.Open();
        db.Execute("INSERT INTO \"MstUser\" (\"sUserID\", \"sUserName\", \"sPassword\", \"Level\", \"Status\")"
                   " VALUES ('ADMIN', 'Administrator', ?, 99, 'A')",
                   {HashPassword("secret")});
        // Clears the programs already listed, so that T0001 is the one program in the table.
        db.Execute("DELETE FROM \"MstProg\"");
        db.Execute("INSERT INTO \"MstProg\" (\"ProgId\", \"ProgramName\", \"Status\") VALUES ('T0001', 'Journal', 'A')");
        db.Execute("INSERT INTO \"MstComp\" (\"CompanyId\", \"CompanyName\", \"Status\") VALUES ('C', 'Acme', 'A')");
        db.Execute("INSERT INTO \"MstFY\" (\"FYId\", \"FYName\", \"Status\") VALUES ('F1', '2007-2008', 'A')");
        // Joins company C and year F1 under the id CF0001, which is the id the rights page and the
        // admission check use for the pair.
        db.Execute("INSERT INTO \"Comp2FY\" (\"Comp2FYId\", \"CompanyId\", \"FYId\", \"ConnectionString\", \"Status\","
                   " \"DBType\") VALUES ('CF0001', 'C', 'F1', 'Provider=PostgreSQL;Host=/tmp;Database=acme0708', 'A',"
                   " 'SQL')");
    }

    // Presses OK without running the dialog's own event loop, so the result can be read straight
    // away. It works on the shared g, where a successful login leaves the open system database.
    bool LogIn(const char* password) {
        frmSecurityWelcome login(g);
        login.findChild<QLineEdit*>("txtPassword")->setText(password);
        login.findChild<QPushButton*>("cmdOK")->click();
        return login.result() == QDialog::Accepted;
    }

    static std::unique_ptr<PgTestCluster> cluster_;
    ScopedHome home;
    // Names a file that is not created, so libpq cannot pick up a password from the account
    // running the test. It uses home's folder and so has to be declared after home, as members are
    // initialised in that order.
    ScopedEnv noPgpass{"PGPASSFILE", (home.Folder() / "none.pgpass").string()};
    RecordingPrompt prompt;
    // Declared after the prompt it installs, so it is destroyed first and does not refer to a
    // prompt that is gone.
    ScopedPrompt scoped{prompt};
    ZRGBL g;
};

std::unique_ptr<PgTestCluster> ServerSystemDatabase::cluster_;

// The grid row of `id` on the rights page.
int RightsRow(GridModel& grid, const std::string& id) {
    // Data rows start at 1. An unknown id is recorded as a failure and gives 0, so the caller
    // carries on with a row that holds no data.
    for (int row = 1; row <= grid.MaxRows(); ++row)
        if (grid.Text(kRightsIdCol, row) == id) return row;
    ADD_FAILURE() << id;
    return 0;
}

void Tick(GridView& view, const std::string& id, int col) {
    // Sets the tick rather than toggling it, so ticking twice changes nothing. It does not look at
    // the item's flags; use it for boxes a user may check.
    const QModelIndex index = view.IndexOf(col, RightsRow(view.Model(), id));
    view.model()->setData(index, Qt::Checked, Qt::CheckStateRole);
}

TEST_F(ServerSystemDatabase, TheAdministratorMakesAClerkAGroupAndTheirRightsInTheSharedDatabase) {
    ServerInstallationDesk desk(*cluster_, "secsys");
    Seed(desk);
    // Comes before the good login to show that a wrong password is turned down as an invalid user,
    // not as a server that cannot be reached.
    ASSERT_FALSE(LogIn("wrong"));
    EXPECT_EQ(prompt.LastMessage(), "Invalid User");
    prompt.Clear();
    ASSERT_TRUE(LogIn("secret")) << prompt.LastMessage();
    ASSERT_TRUE(g.gSystemDb && g.gSystemDb->Kind() == DbKind::Server);
    // The server sees the product's role, not the person at the desk: ADMIN is a row in MstUser
    // and not a database login.
    EXPECT_EQ(AddressOf(g.gSystemDb->ConnectionString()).user, desk.Role());

    {
        // This window lives just for the block. The next one is built after the group exists, so
        // the group is there when its tree is read.
        frmSecurityManager window(g);
        window.ClickNode("U");
        window.showDialog = [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("txtUserId")->setText("clerk");
            dialog.findChild<QLineEdit*>("txtFullName")->setText("Counter Clerk");
            dialog.findChild<QLineEdit*>("txtPassword")->setText("pass9");
            dialog.findChild<QLineEdit*>("txtConfirm")->setText("pass9");
            dynamic_cast<frmUsers&>(dialog).Bar()->ClickOK();
        };
        window.RunEntry(PopupSource::Tree, MaintainEntry::New);
        window.ClickNode("G");
        window.showDialog = [](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("txtGroupName")->setText("Counter");
            dynamic_cast<frmGroups&>(dialog).Bar()->ClickOK();
        };
        window.RunEntry(PopupSource::Tree, MaintainEntry::New);
    }
    ASSERT_TRUE(prompt.Entries().empty()) << prompt.LastMessage();
    // The id is given when the group is saved, and the test needs it for the tree node, the group
    // list and the queries, so it is looked up by name.
    const std::string group =
        g.gSystemDb->Scalar("SELECT \"GroupID\" FROM \"MstGroup\" WHERE \"GroupName\" = 'Counter'").TextOr("");
    ASSERT_FALSE(group.empty());

    frmSecurityManager window(g);
    window.ClickNode("M" + group);
    // Saving a member is followed by the question whether to add another; without this answer
    // ready the dialog could not finish.
    prompt.QueueAnswer(Answer::No);  // no more members
    window.showDialog = [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("txtUserId")->setText("clerk");
        dynamic_cast<frmGroup2User&>(dialog).Bar()->ClickOK();
    };
    window.RunEntry(PopupSource::Tree, MaintainEntry::New);

    // The company-year admitted and the journal given, as the clicks say.
    window.ClickNode("S");
    for (auto [name, id] : {std::pair{"cmbCompany", std::string("C")}, std::pair{"cmbGroup", group}}) {
        auto* box = window.findChild<QComboBox*>(name);
        // Selects by stored id. An id missing from the list gives -1 and an empty choice, and Tick
        // would then report the missing rows.
        box->setCurrentIndex(box->findData(QString::fromStdString(id)));
    }
    auto* grid = window.findChild<GridView*>("ssUserRights");
    Tick(*grid, "CF0001", 5);  // I
    Tick(*grid, "T0001", 2);   // N
    window.findChild<QPushButton*>("cmdUpdate")->click();
    EXPECT_EQ(prompt.LastMessage(), "Successfully  Updated");

    // Another desk reading the shared database sees the clerk, his group and his rights.
    const std::shared_ptr<Connection> other = OpenSystemDatabase();
    // Built on a connection opened afresh, so the rights are worked out from committed rows and
    // not from anything the manager's window still holds.
    auto holder = std::make_shared<daCommon>();
    holder->SetConnection(other);
    boUserSecurity security;
    security.Initial(holder);
    // Has to come before HasRight, which answers for the program, user, company and year read
    // here.
    security.ReadPermission("T0001", "CLERK", "C", "F1");
    EXPECT_EQ(AdmittedCompanyYears(holder, "CLERK"), std::set<std::string>{"CF0001"});
    EXPECT_TRUE(security.HasRight("I")) << "admitted to the year, and the journal given";
    EXPECT_EQ(other->Scalar("SELECT \"Permission\" FROM \"Comp2Group2Prog\" WHERE \"CompanyId\" = 'C' AND"
                            " \"GroupId\" = ? AND \"ProgId\" = 'T0001'",
                            {group})
                  .TextOr(""),
              "NIP");
    EXPECT_EQ(other->Scalar("SELECT \"Permission\" FROM \"Comp2FY2Group\" WHERE \"Comp2FYId\" = 'CF0001' AND"
                            " \"GroupID\" = ?",
                            {group})
                  .TextOr(""),
              "IP");
}

TEST_F(ServerSystemDatabase, TheMenuEntryOpensTheManagerOnTheSharedDatabase) {
    ServerInstallationDesk desk(*cluster_, "secsys");
    Seed(desk);
    // Set by hand because this test skips the login. The entry turns away users below level 99,
    // and g has no open system database yet.
    g.gUserId = "ADMIN";
    g.gUserLevel = 99;
    std::string shownCompany;
    ModalSteps steps;
    // Registered first because the manager is shown and closed inside the call below. Closing asks
    // a question, so Yes is queued before reject, or the window would stay open.
    steps.On("frmSecurityManager", [&](QDialog& window) {
        dynamic_cast<frmSecurityManager&>(window).ClickNode("S");
        auto* companies = window.findChild<QComboBox*>("cmbCompany");
        // The first company's id is copied out while the window exists. If the list is missing or
        // empty the string stays empty and the last check fails.
        if (companies && companies->count() > 0) shownCompany = companies->itemData(0).toString().toStdString();
        prompt.QueueAnswer(Answer::Yes);
        window.reject();
    });
    clsInvokeSecManger entry;
    entry.OpenQVSecurityManager(g);
    EXPECT_TRUE(steps.Unexpected().empty());
    ASSERT_TRUE(g.gSystemDb);
    // The entry has opened the database by itself, and the equal string shows that it is the
    // desk's own on the server.
    EXPECT_EQ(g.gSystemDb->ConnectionString(), desk.ConnectionString());
    EXPECT_EQ(shownCompany, "C");
}

TEST_F(ServerSystemDatabase, WithoutTheInstallationsPasswordTheLoginSaysWhatToCheckInOurWords) {
    ServerInstallationDesk desk(*cluster_, "secsys");
    Seed(desk);
    // Removed after seeding, which brings its own password. The user's password below is the right
    // one, so the login can fail only over the missing server password.
    std::filesystem::remove(ServerPasswordFilePath());
    EXPECT_FALSE(LogIn("secret"));
    EXPECT_EQ(prompt.LastMessage(), SystemDatabaseUnreachableText(desk.ConnectionString()));
    // The text has to name the database and the role, which are what someone at the desk needs in
    // order to check the installation.
    EXPECT_NE(prompt.LastMessage().find(desk.Database()), std::string::npos);
    EXPECT_NE(prompt.LastMessage().find(desk.Role()), std::string::npos);
    // Pieces of the wording that libpq and the server use for failed sign-ins; none may reach the
    // user.
    for (const char* engineWord : {"no password supplied", "authentication failed", "fe_sendauth", "FATAL", "connection to server"})
        EXPECT_EQ(prompt.LastMessage().find(engineWord), std::string::npos) << engineWord;
    // A failed opening must leave no connection behind, since the windows would take a filled
    // pointer for a usable database.
    EXPECT_FALSE(g.gSystemDb);
}

}  // namespace
}  // namespace veltrano::test
