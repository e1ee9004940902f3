// The company register writer and its dialog on a fresh system database of
// each engine, with an empty company template made from the schema: ids and
// year sharing, an existing file refused and left as it was, and a failed
// registration that leaves neither rows nor a database file behind.
#include "app/shell/clsCompanies.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/core/ZRGBL.h"
#include "app/shell/frmNewCompany.h"
#include "common/RecordingPrompt.h"
#include "tests/data/core/DaFixture.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {
namespace {

// Registers companies through RunDialog and checks what each attempt leaves in the register
// tables, on disk and in the recorded prompts. SetUp makes the template and a KV2003.INI that
// names it, both in a temporary home folder, which is where registration gets the new company's
// database from. Refused and failed attempts must leave the row counts at zero and create no file.
// Files are read back in binary, so an untouched one is compared byte for byte. The last test uses
// the clsCompanies collection alone, without a database.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CompanyRegisterTest : public DaTest {
protected:
    void SetUp() override {
        templateFile = folder / "empty.db";
        CreateFileTestDatabase(templateFile.string(), DbContent::Company);
        {
            // The inner block closes the stream, so the text is on disk before a dialog reads it.
            std::ofstream ini(folder / "KV2003.INI");
            ini << "[PATHS]\nEMPTY=" << templateFile.string() << "\n";
        }
        g.gSystemDb = System()->Connection();
        g.gUserLevel = 99;
    }
    void TearDown() override {
        g.gSystemDb.reset();
        DaTest::TearDown();
    }

    // Fills and confirms the dialog; true when it closed accepted.
    bool RunDialog(const QString& name, const std::filesystem::path& location, QDate first = QDate(2005, 4, 1),
                   QDate last = QDate(2006, 3, 31)) {
        // The dialog is never shown or executed. Its result starts as Rejected and changes only if
        // cmdOK accepts, so a dialog that stays open after a refusal also returns false.
        frmNewCompany dialog(g);
        dialog.findChild<QLineEdit*>("txtCompanyName")->setText(name);
        dialog.findChild<QDateEdit*>("txtFYFrom")->setDate(first);
        dialog.findChild<QDateEdit*>("txtFYTo")->setDate(last);
        // The year code must already follow from the two dates just set; the test does not type
        // it.
        EXPECT_EQ(dialog.findChild<QLineEdit*>("txtFY")->text(), frmNewCompany::YearCode(first, last));
        dialog.findChild<QLineEdit*>("txtLocation")->setText(QString::fromStdString(location.string()));
        dialog.findChild<QPushButton*>("cmdOK")->click();
        return dialog.result() == QDialog::Accepted;
    }
    // A table name cannot be bound as a parameter, so it is joined into the statement; callers
    // pass fixed names.
    std::int64_t Rows(const char* table) {
        return g.gSystemDb->Scalar(std::string("SELECT COUNT(*) FROM \"") + table + "\"").AsInt();
    }

    ZRGBL g;
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    ScopedHome home;  // the configuration folder, holding KV2003.INI and the template
    // Initialised from home, so it must stay declared after it.
    std::filesystem::path folder = home.Folder(), templateFile;
};

TEST_P(CompanyRegisterTest, RegistersCompanyYearAndParAndSharesAKnownYear) {
    ASSERT_TRUE(RunDialog("Alpha Traders", folder / "ALP0506.mdb")) << prompt.LastMessage();
    ASSERT_TRUE(RunDialog("Beta Stores", folder / "BET0506.mdb")) << prompt.LastMessage();

    Recordset rs = g.gSystemDb->Query(
        "SELECT c.\"Comp2FYId\", c.\"CompanyId\", c.\"FYId\", c.\"ConnectionString\", c.\"Status\", m.\"CompanyName\""
        " FROM \"Comp2FY\" c INNER JOIN \"MstComp\" m ON m.\"CompanyId\" = c.\"CompanyId\" ORDER BY c.\"Comp2FYId\"");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs["Comp2FYId"].AsText(), "CF0001");
    // The id is built from C, the year 2005-06 as 200506, and a running number 001. The second
    // company gets 002, while both rows carry the same year id F200506001.
    EXPECT_EQ(rs["CompanyId"].AsText(), "C200506001");
    EXPECT_EQ(rs["FYId"].AsText(), "F200506001");
    EXPECT_EQ(rs["CompanyName"].AsText(), "Alpha Traders");
    EXPECT_EQ(rs["Status"].AsText(), "A");
    EXPECT_NE(rs["ConnectionString"].AsText().find((folder / "ALP0506.mdb").string()), std::string::npos);
    rs.MoveNext();
    EXPECT_EQ(rs["Comp2FYId"].AsText(), "CF0002");
    EXPECT_EQ(rs["CompanyId"].AsText(), "C200506002");
    EXPECT_EQ(rs["FYId"].AsText(), "F200506001");
    // Two companies with the same dates, but one year row: the second registration found the first
    // one's year and reused it.
    EXPECT_EQ(Rows("MstFY"), 1);
    EXPECT_EQ(g.gSystemDb->Scalar("SELECT \"FYName\" FROM \"MstFY\"").AsText(), "2005-2006");

    // Opens the second company's file on its own connection, to show that its Par row holds its
    // own name and not the first company's.
    Connection made("Provider=Veltrano.File;Data Source=" + (folder / "BET0506.mdb").string());
    Recordset par = made.Query("SELECT \"name\", \"financialyearfrom\", \"financialyearto\" FROM \"Par\"");
    ASSERT_GE(par.RecordCount(), 1);
    EXPECT_EQ(par["name"].AsText(), "Beta Stores");
    EXPECT_EQ(par["financialyearfrom"].AsDate(), SqlDate::Ymd(2005, 4, 1));
    EXPECT_EQ(par["financialyearto"].AsDate(), SqlDate::Ymd(2006, 3, 31));
    // Masked to the permission bits, the mode must be exactly 0600: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(std::filesystem::status(folder / "BET0506.mdb").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_P(CompanyRegisterTest, ExistingFileIsRefusedAndLeftUnchanged) {
    const auto existing = folder / "KEEP0506.mdb";
    {
        std::ofstream out(existing, std::ios::binary);
        out << "books of another company";
    }
    EXPECT_FALSE(RunDialog("Gamma", existing));
    EXPECT_EQ(prompt.LastMessage(), "58 File already exists");
    EXPECT_EQ(ReadAll(existing), "books of another company");
    EXPECT_EQ(Rows("MstComp"), 0);
    EXPECT_EQ(Rows("Comp2FY"), 0);

    // A bare file name without a folder is refused too, and nothing may appear in the working
    // directory.
    EXPECT_FALSE(RunDialog("Gamma", "GAM0506.mdb"));
    EXPECT_EQ(prompt.LastMessage(), "75 Path/File access error");
    EXPECT_FALSE(std::filesystem::exists("GAM0506.mdb"));
}

TEST_P(CompanyRegisterTest, FailedRegistrationLeavesNoRowsAndNoFile) {
    // The cases share one fixture, so their damage adds up: the template still lacks its Par row
    // when the second case takes its path out of the INI file.
    struct Case {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"template without a Par row",
         [&] {
             Connection t("Provider=Veltrano.File;Data Source=" + templateFile.string());
             t.Execute("DELETE FROM \"Par\"");
         }},
        {"no template named in the INI file",
         [&] { std::ofstream(folder / "KV2003.INI") << "[PATHS]\n"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        const auto location = folder / "NEW0506.mdb";
        prompt.Clear();
        EXPECT_FALSE(RunDialog("Delta", location));
        // The wording is left open; what counts is that the user is told something.
        EXPECT_FALSE(prompt.LastMessage().empty());
        EXPECT_FALSE(std::filesystem::exists(location));
        EXPECT_EQ(Rows("MstComp"), 0);
        EXPECT_EQ(Rows("MstFY"), 0);
        EXPECT_EQ(Rows("Comp2FY"), 0);
    }
}

TEST_P(CompanyRegisterTest, OnlyAnAdministratorMayRegister) {
    // Any valid name and location would do here: the level alone must stop the registration before
    // a file is made.
    g.gUserLevel = 1;
    EXPECT_FALSE(RunDialog("Epsilon", folder / "EPS0506.mdb"));
    EXPECT_EQ(prompt.LastMessage(), "Only an administrator can create a company.");
    EXPECT_FALSE(std::filesystem::exists(folder / "EPS0506.mdb"));
}

TEST(CompanyCollection, KeysAreOptionalAndFoundWithoutCase) {
    clsCompanies companies;
    companies.Add("A", "", "", "01/04/2005", "31/03/2006", "0506", "alpha");
    // B and C are both added without a key, which does not count as a duplicate.
    companies.Add("B", "", "", "01/04/2005", "31/03/2006", "0506");
    companies.Add("C", "", "", "01/04/2005", "31/03/2006", "0506");
    EXPECT_EQ(companies.Count(), 3u);
    EXPECT_EQ(companies.Item("ALPHA").CompanyName, "A");
    // Positions count from 1, so 3 is the last of the three.
    EXPECT_EQ(companies.Item(3).CompanyName, "C");
    // Duplicates are also compared without case: "Alpha" clashes with "alpha".
    EXPECT_THROW(companies.Add("D", "", "", "", "", "", "Alpha"), Error);
    companies.Remove("alpha");
    // Removing A closes the gap, so B moves from position 2 to 1.
    EXPECT_EQ(companies.Item(1).CompanyName, "B");
    // An empty key matches nothing, although B was added without one.
    EXPECT_THROW(companies.Item(""), Error);
}

// Runs the register tests once for each engine; the collection test is a plain TEST and runs once.
DA_ON_BOTH_ENGINES(CompanyRegisterTest);

}  // namespace
}  // namespace veltrano::test
