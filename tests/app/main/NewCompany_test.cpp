// The chooser's New offscreen on both engines: the administrator runs the
// wizard from it through every built step (a partnership with its capital,
// fixed assets, expenses and general masters, the opening steps passed
// empty), the steps not built yet are named in the closing message, and the
// company it made is listed and opened by Select. Other users get no New.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/main/NewCompanyLink.h"
#include "app/shell/frmCompany.h"
#include "business/security/boMstComp.h"
#include "business/session/boMstFY.h"
#include "common/Numbers.h"
#include "data/core/daCommon.h"
#include "data/system/CompanyAddress.h"
#include "data/system/ServerLogin.h"
#include "platform/grid/GridView.h"
#include "tests/app/main/NewCompanyFixture.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScreenControls.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

using NewCompanyTest = NewCompanyFixture;

// The handlers for the wizard's dialogs are registered first, then one click on cmdNew runs them
// all. What the steps typed is then checked in three places: the system register, the company
// database read over a connection of the test's own, and the session after Select.
TEST_P(NewCompanyTest, AdministratorMakesACompanyThatSelectOpens) {
    NewWindow();
    RegisterNewCompanyWizard(*window);
    {
        // This chooser lives in its own scope and is gone before the login, so the disabled button
        // is judged with no user signed in.
        frmCompany chooser(*window);
        chooser.FillCompanies();
        EXPECT_FALSE(Child<QPushButton>(chooser, "cmdNew")->isEnabled());
    }
    // A system database without companies: the register's first numbers.
    Sys("DELETE FROM \"Comp2FY\"");
    Sys("DELETE FROM \"MstFY\"");
    Sys("DELETE FROM \"MstComp\"");
    const bool server = GetParam() == DbKind::Server;
    // The name is the abbreviation followed by the two-digit start and end years: ACME with 07 and
    // 08 gives ACME0708.
    made_ = {"ACME0708"};

    LogIn("ADMIN", 99);
    frmCompany chooser(*window);
    chooser.FillCompanies();
    ASSERT_TRUE(Child<QPushButton>(chooser, "cmdNew")->isEnabled());
    ModalSteps steps;
    steps.On("frmParameter", [&](QDialog& step) { FillSettings(step, "Acme Traders", "ACME"); });
    steps.On("frmAccounts", [&](QDialog& step) {
        // The year starts on 1 April 2007, so opening balances are stated as on the day before.
        EXPECT_EQ(Child<QLabel>(step, "LblNote")->text(), "Balance As on '31/03/2007'");
        Type(step, "TxtBalance", "200000");
        // Grid cells are addressed column first, then row: TypeText(2, 1, ...) fills column 2 of
        // row 1.
        GridModel& partners = Child<GridView>(step, "ssPartner")->Model();
        partners.TypeText(2, 1, "Ram");
        partners.SetActiveCell(3, 1);
        partners.TypeText(3, 1, "25");
        // The active cell moves off the share before the amount beside it is read.
        partners.SetActiveCell(4, 1);
        // 25 percent of the 200000 typed as capital is 50000.00.
        EXPECT_EQ(partners.Text(4, 1), "50000.00");
        partners.TypeText(2, 2, "Shyam");
        partners.SetActiveCell(3, 2);
        partners.TypeText(3, 2, "25");
        // Shyam's amount is not read here; the opening of CP3 checks it later.
        partners.SetActiveCell(4, 2);
        // This row comes back twice: as account CL1 with 100000.00 Cr, and as the 12.5 interest
        // rate in CustomerMaster.
        GridModel& loans = Child<GridView>(step, "ssLoan")->Model();
        loans.TypeText(2, 1, "Ram");
        loans.TypeText(3, 1, "12.5");
        loans.TypeText(4, 1, "100000");
        GridModel& currents = Child<GridView>(step, "ssCurrent")->Model();
        currents.TypeText(2, 1, "Ram");
        currents.TypeText(3, 1, "5000");
        Click(step, "cmdOK");
    });
    // The cash the partners' money and the loan are held in, less the
    // computers, so that the openings tally; the steps between passed with
    // their entries empty.
    steps.On("frmAssets", [&](QDialog& step) {
        // Debits are 180000 cash and 25000 computers, 205000 in all. Credits are 50000 for each
        // partner, the 100000 loan and 5000 on Ram's current account, also 205000. Changing one of
        // these amounts means changing another to match.
        Type(step, "TxtCash", "180000");
        Click(step, "cmdOK");
    });
    // Handlers are matched by dialog name, not by order of registration: frmFixedAsset is
    // registered after these two yet is expected before them.
    for (const char* name : {"frmLoans", "frmAdvance"}) {
        steps.On(name, [&](QDialog& step) { Click(step, "cmdOK"); });
    }
    steps.On("frmTrading", [&](QDialog& step) {
        // Answers are queued before the click because the questions come up while it is running.
        prompt.QueueAnswer(Answer::No);
        prompt.QueueAnswer(Answer::No);
        Click(step, "cmdOK");
    });
    steps.On("frmFixedAsset", [&](QDialog& step) {
        GridModel& grid = Child<GridView>(step, "ssFAStd")->Model();
        // The row is found by its text, so the order of the list does not matter. If no row reads
        // Computers, nothing is typed and the FA1 check further down fails.
        for (int row = 1; row < grid.MaxRows(); ++row) {
            if (grid.Text(3, row) == "Computers") grid.TypeText(4, row, "25000");
        }
        Click(step, "cmdOK");
    });
    steps.On("frmExpense", [&](QDialog& step) {
        GridModel& grid = Child<GridView>(step, "ssExpenseStd")->Model();
        // Three rows are marked in column 2, and the first and third also in column 4. The account
        // list later holds one EX code and two TS codes.
        for (int row : {1, 2, 3}) grid.TypeText(2, row, "1");
        grid.TypeText(4, 1, "1");
        grid.TypeText(4, 3, "1");
        Click(step, "cmdOK");
    });
    steps.On("frmAtrribMaster", [&](QDialog& step) {
        // Only this one attribute is typed. The values Others and India, read back at the end,
        // come without an entry here.
        Child<GridView>(step, "ssAttribCC")->Model().TypeText(2, 1, "Electrical");
        for (int page = 0; page < 4; ++page) Click(step, "cmdNext");
    });
    // The last steps passed with nothing entered: the defaults on Next.
    steps.On("frmItemClass", [&](QDialog& step) { Click(step, "cmdNext"); });
    steps.On("frmPartyMaster", [&](QDialog& step) {
        prompt.QueueAnswer(Answer::No);
        Click(step, "cmdNext");
    });
    steps.On("frmOpeningStock", [&](QDialog& step) { Click(step, "cmdFinish"); });
    // The click returns only after the last dialog has closed, so every handler must be in place
    // before it, and the steps seen can be compared straight after.
    Click(chooser, "cmdNew");
    EXPECT_EQ(steps.Seen(), (std::vector<std::string>{"frmParameter", "frmAccounts", "frmAssets", "frmFixedAsset",
                                                      "frmLoans", "frmAdvance", "frmTrading", "frmExpense",
                                                      "frmAtrribMaster", "frmItemClass", "frmPartyMaster",
                                                      "frmOpeningStock"}));
    EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
    const std::string closing = prompt.LastMessage();
    EXPECT_EQ(closing, wizard::kCreatedText);

    // The register: first company, year and company-year, no password kept.
    Recordset rs = g.gSystemDb->Query(
        "SELECT \"Comp2FYId\", \"CompanyId\", \"FYId\", \"DBType\", \"ConnectionString\" FROM \"Comp2FY\"");
    ASSERT_FALSE(rs.Eof());
    // The company and year numbers are a letter, the year span and a serial: C, 200708 and 001
    // give C200708001.
    EXPECT_EQ(rs.Field(0).AsText() + "|" + rs.Field(1).AsText() + "|" + rs.Field(2).AsText() + "|" +
                  rs.Field(3).AsText(),
              std::string("CF0001|C200708001|F200708001|") + (server ? "SQL" : "ACC"));
    const std::string stored = rs.Field(4).AsText();
    // The first letter is left out of the search so that both Password and password are found.
    EXPECT_EQ(stored.find("assword"), std::string::npos) << stored;
    if (server) {
        // Where it lives is each desk's to know: the register names the database alone.
        EXPECT_EQ(stored, RegisteredServerCompany("ACME0708"));
    } else {
        const auto file = std::filesystem::path(folder_) / "ACME0708.mdb";
        // This must stop the test when the file is absent, since reading the permissions of a
        // missing file would throw.
        ASSERT_TRUE(std::filesystem::exists(file));
        // The comparison is exact: owner read and write, 0600, and no bit for group or others.
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    // The company database: its type, the partnership's categories and the
    // accounts the steps made.
    daCommon company;
    company.SetConnectionString(CompanyConnectionString(stored));
    // The registered string carries no password, so on the server the connection is given the
    // installation's before it is opened.
    if (server) {
        auto connection = std::make_shared<Connection>(CompanyConnectionString(stored));
        UseInstallationPassword(*connection);
        company.SetConnection(connection);
    }
    company.OpenConnection();
    // Each record becomes one string with its fields joined by a bar, such as CL1|12.5. The lambda
    // uses the company connection, so it works only until that is closed.
    const auto rows = [&](const std::string& sql) {
        std::vector<std::string> out;
        for (Recordset r = company.GetRecordset(sql); !r.Eof(); r.MoveNext()) {
            std::string line;
            for (int i = 0; i < r.FieldCount(); ++i) line += (i ? "|" : "") + r.Field(i).AsText();
            out.push_back(line);
        }
        return out;
    };
    EXPECT_EQ(rows("SELECT \"CompanyType\" FROM \"Par\""), (std::vector<std::string>{"PAR"}));
    // The template's 21 and the duties and taxes the tax heads post to.
    EXPECT_EQ(rows("SELECT \"Subcategorycode\" FROM \"CategoryMaster\"").size(), 22u);
    std::vector<std::string> accounts;
    for (Recordset r = company.GetRecordset("SELECT \"Accountcode\", \"Accounttitle\", \"Openingbal\", \"Obcrdr\" "
                                            "FROM \"AccountMaster\" ORDER BY \"Accountcode\"");
         !r.Eof(); r.MoveNext()) {
        // The opening is formatted to two decimals so that both engines compare as the same text;
        // a true Obcrdr reads as Cr.
        accounts.push_back(r.Field(0).AsText() + "|" + r.Field(1).AsText() + "|" +
                           FormatNumber(r.Field(2).AsDouble(), "#0.00") + "|" + (r.Field(3).AsBool() ? "Cr" : "Dr"));
    }
    // The checks below index up to 22, so a wrong count has to stop the test here. The fixed
    // positions also rely on the query's order by account code.
    ASSERT_EQ(accounts.size(), 23u);
    EXPECT_EQ(accounts[0], "CA1|Cash In Hand|180000.00|Dr");
    EXPECT_EQ(accounts[1], "CK1|Closing Stock|0.00|Dr");
    EXPECT_EQ(accounts[2], "CL1|Ram|100000.00|Cr");
    // The partners' shares hold the capital; the capital account opens nil.
    EXPECT_EQ(accounts[3], "CP1|Partner`s Capital|0.00|Dr");
    EXPECT_EQ(accounts[4], "CP2|Ram|50000.00|Cr");
    EXPECT_EQ(accounts[5], "CP3|Shyam|50000.00|Cr");
    EXPECT_EQ(accounts[6], "CS1|Closing Stock|0.00|Cr");
    EXPECT_EQ(accounts[7], "CU1|Ram|5000.00|Cr");
    // A tax account for each installed head that charges tax, titled as the head.
    EXPECT_EQ(accounts[8], "DT1|VAT 4%|0.00|Cr");
    EXPECT_EQ(accounts[14], "DT7|Service Tax 12.36%|0.00|Cr");
    // rfind with position 0 tests only how the string begins, so the title and amount are left
    // open.
    EXPECT_EQ(accounts[15].rfind("EX1|", 0), 0u);
    EXPECT_EQ(accounts[16], "FA1|Computers|25000.00|Dr");
    EXPECT_EQ(accounts[17], "NP1|Net Profit|0.00|Cr");
    EXPECT_EQ(accounts[18], "OP1|Opening Stock|0.00|Dr");
    EXPECT_EQ(accounts[19], "PU1|Purchase A/C|0.00|Dr");
    EXPECT_EQ(accounts[20], "SA1|Sales A/C|0.00|Dr");
    EXPECT_EQ(accounts[21].rfind("TS1|", 0), 0u);
    EXPECT_EQ(accounts[22].rfind("TS2|", 0), 0u);
    EXPECT_EQ(rows("SELECT \"accountcode\", \"InterestRate\" FROM \"CustomerMaster\""),
              (std::vector<std::string>{"CL1|12.5"}));
    company.CloseConnection();

    // The test does not fill the list again after New, so finding the company also shows that New
    // refreshed it.
    auto* companies = Child<QListWidget>(chooser, "lvwCompany");
    const auto found = companies->findItems("Acme Traders", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    companies->setCurrentItem(found.front());
    // The item's user data is the key by which the years are filled, which is done before Select.
    chooser.FillYears(found.front()->data(Qt::UserRole).toString().toStdString());
    ASSERT_TRUE(chooser.Select()) << prompt.LastMessage();
    EXPECT_TRUE(window->CompanyOpen());
    EXPECT_EQ(CurrentSession(g).Company()->CompanyId, "C200708001");
    EXPECT_EQ(CurrentSession(g).FYear()->FYId, "F200708001");
    EXPECT_TRUE(window->windowTitle().endsWith("[Acme Traders]"));

    // The general masters are in the company the chooser opened.
    std::vector<std::string> attributes;
    for (Recordset r = g.gCompanyDb->Query("SELECT \"AttributeNo\", \"AttributeType\", \"AttributeValue\" FROM "
                                           "\"AttributeDtls\" WHERE \"AttributeNo\" <= 3 ORDER BY \"AttributeNo\"",
                                           {});
         !r.Eof(); r.MoveNext()) {
        attributes.push_back(r.Field(0).AsText() + "|" + r.Field(1).AsText() + "|" + r.Field(2).AsText());
    }
    EXPECT_EQ(attributes, (std::vector<std::string>{"1|CC|Electrical", "2|RG|Others", "3|CY|India"}));
    // Neither this tax nor the tariff heading below was typed in a step.
    EXPECT_FALSE(g.gCompanyDb->Query("SELECT 1 FROM \"SalesTaxMaster\" WHERE \"TaxID\" = 'VAT01'", {}).Eof());
    EXPECT_FALSE(g.gCompanyDb->Query("SELECT 1 FROM \"ExciseMaster\" WHERE \"ExTariffHeading\" = '8471'", {}).Eof());
}

TEST_P(NewCompanyTest, TemplatesComeFromTheRootOrElseTheSetting) {
    EXPECT_EQ(WizardFolderOf(g), std::filesystem::path(g.gRootPath));
    // With the root pointing to a folder without templates, the result is empty until the setting
    // names a usable one.
    g.gRootPath = folder_ + "/elsewhere";
    EXPECT_TRUE(WizardFolderOf(g).empty());
    Sys("UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = ? WHERE \"SettingsKeyId\" = 'NCWIZPATH'",
        {folder_ + "/root"});
    EXPECT_EQ(WizardFolderOf(g), std::filesystem::path(folder_ + "/root"));
}

TEST_P(NewCompanyTest, NewWithoutTemplatesSaysWhereItLookedAndHowToGetThem) {
    g.gRootPath = folder_ + "/elsewhere";
    NewWindow();
    RegisterNewCompanyWizard(*window);
    LogIn("ADMIN", 99);
    frmCompany chooser(*window);
    chooser.FillCompanies();
    const std::string root = folder_ + "/elsewhere/Templates (the data folder)";
    const std::string how = "run scripts/run.sh: it installs the templates into the data folder";
    struct Case {
        std::string setting;
        std::string lookedAt;
    };
    // A setting naming a folder without Templates finds nothing either.
    for (const Case& c : {Case{"", "the setting NEWCOMPWIZ/NCWIZPATH is empty"},
                          Case{folder_ + "/root/Templates", folder_ + "/root/Templates/Templates (setting "}}) {
        SCOPED_TRACE(c.setting);
        // The setting must name the folder that holds Templates. Given root/Templates itself, the
        // search goes to root/Templates/Templates and finds nothing.
        Sys("UPDATE \"SettingsKeyValue\" SET \"SettingsKeyValue\" = ? WHERE \"SettingsKeyId\" = 'NCWIZPATH'",
            {c.setting});
        // The prompt keeps its messages across both cases, so the count is taken before the click
        // and must grow by exactly one.
        const std::size_t boxes = prompt.Count(RecordingPrompt::Kind::Message);
        ModalSteps steps;
        Click(chooser, "cmdNew");
        // No wizard dialog may open when the templates are not found.
        EXPECT_TRUE(steps.Seen().empty());
        ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Message), boxes + 1);
        const std::string said = prompt.LastMessage();
        // One message must carry all three parts: the root searched, what came of the setting, and
        // the remedy.
        for (const std::string& part : {root, c.lookedAt, how}) {
            EXPECT_NE(said.find(part), std::string::npos) << part << "\n" << said;
        }
        EXPECT_TRUE(Register().empty());
    }
}

// TEST_P bodies run only for the parameters an instantiation supplies; GetParam then tells the
// test which engine it is on.
SHELL_ON_BOTH_ENGINES(NewCompanyTest);

}  // namespace
}  // namespace veltrano::test
