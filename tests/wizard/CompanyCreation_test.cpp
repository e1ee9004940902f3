// Company creation on both engines: what a new company holds (register rows,
// parameters, categories), the ids shared and drawn, and that every failure
// leaves no company, year, company-year, file or server database behind, so
// the same location or alias works again afterwards.
#include "wizard/CompanyCreation.h"

#include "tests/wizard/WizardFixture.h"

namespace veltrano::test {
namespace {

using CompanyCreationTest = WizardTest;

// Runs once for each engine. GetParam picks the expectations that differ, and the rest must hold
// on both.
TEST_P(CompanyCreationTest, MakesTheCompanyWithItsRegisterParametersAndCategories) {
    const auto request = Request();
    const auto made = Create(request);
    ASSERT_TRUE(made) << prompt.LastMessage();
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_EQ(made->CompanyId, "C200708001");
    EXPECT_EQ(made->FYId, "F200708001");
    EXPECT_EQ(made->Comp2FYId, "CF0001");
    EXPECT_EQ(Register(), (Lines{"CF0001|C200708001|F200708001|" + made->DBType + "|Acme Traders"}));
    // The stored string must equal the one handed back, as later openings rely on the register.
    const auto stored = RowsOn(*System(), "SELECT \"ConnectionString\" FROM \"Comp2FY\"", {});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], made->ConnectionString);
    // The first letter is left out so that both "Password" and "password" would be found; no
    // password may reach the register.
    EXPECT_EQ(stored[0].find("assword"), std::string::npos);
    if (GetParam() == DbKind::File) {
        EXPECT_EQ(made->DBType, "ACC");
        EXPECT_EQ(made->ConnectionString, "Provider=Veltrano.File;Data Source=" + request.location);
        struct stat info{};
        // An assertion, because the mode read below means nothing if stat failed.
        ASSERT_EQ(stat(request.location.c_str(), &info), 0);
        // The mask drops the file type bits, leaving the permissions: read and write for the
        // owner, nothing for group or others.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    } else {
        EXPECT_EQ(made->DBType, "SQL");
        // The register names the database alone; the wizard reaches it on
        // the administrator's server as the product role.
        EXPECT_EQ(made->ConnectionString, RegisteredServerCompany(alias_ + "0708"));
        const auto address = AddressOf(wizard::CompanyConnectionOf(*made, request.server));
        EXPECT_EQ(address.database, alias_ + "0708");
        EXPECT_EQ(address.user, role_);
        EXPECT_EQ(address.host, AddressOf(request.server.adminConnectionString).host);
    }

    // The company is opened through CompanyConnectionOf and not by the registered string, which on
    // the server names the database without saying how to reach it.
    daCommon company;
    company.SetConnectionString(wizard::CompanyConnectionOf(*made, request.server));
    company.OpenConnection();
    EXPECT_EQ(RowsOn(company, "SELECT \"name\", \"CompanyType\", \"City\" FROM \"Par\"", {}),
              (Lines{"Acme Traders|PAR|Pune"}));
    const auto days = RowsOn(company, "SELECT \"financialyearfrom\", \"financialyearto\" FROM \"Par\"", {});
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].substr(0, 10), "2007-04-01");  // the server adds the time of day
    // The end day is searched for behind the column separator, because on the server the first
    // day's time stands between the two dates.
    EXPECT_NE(days[0].find("|2008-03-31"), std::string::npos);
    const auto categories = RowsOn(company,
                                   "SELECT \"Categorycode\", \"Subcategorycode\", \"Subcategoryname\", \"Crdr\", "
                                   "\"Accounttype\", \"CategoryOrder\", \"SubCategoryOrder\", "
                                   "\"Relatedcategorycode\" FROM \"CategoryMaster\" "
                                   "ORDER BY \"CategoryOrder\", \"SubCategoryOrder\"",
                                   {});
    // The size is asserted before rows are picked by index. The query sorts by both order columns,
    // so the indexes below are fixed: row 7 is the eighth liability, with sub-order 08.
    ASSERT_EQ(categories.size(), 21u);  // every row of Partner_ship.csv
    // The order numbers are held with two digits, and the last column is a single blank where the
    // category has no related one.
    EXPECT_EQ(categories[0], "LB|CP|Partner`s Capital|0|2|01|01| ");
    EXPECT_EQ(categories[7], "LB|NP|Net Profit|0|2|01|08| ");
    EXPECT_EQ(categories[9], "AS|CA|Cash-in-Hand|-1|4|02|02| ");
    // The year-end carries each year's result into NP1.
    EXPECT_EQ(RowsOn(company, "SELECT \"Accountcode\", \"Accounttitle\", \"Categorycode\", \"Subcategorycode\", "
                              "\"Openingbal\" FROM \"AccountMaster\"", {}),
              (Lines{"NP1|Net Profit|LB|NP|0"}));
    company.CloseConnection();
}

// Both requests cover the same financial year, so the year row is reused while the company and
// company-year numbers move on from 001 to 002 and from CF0001 to CF0002.
TEST_P(CompanyCreationTest, ASecondCompanySharesTheYearAndDrawsTheNextIds) {
    ASSERT_TRUE(Create(Request()));
    auto second = Request("BETA0708.mdb");
    second.particulars.CompanyName = "Beta Stores";
    // On the server the database name is made from alias and year, so a new file name alone would
    // still collide with the first company's database.
    if (GetParam() == DbKind::Server) second.alias = alias_ + "B";
    const auto made = Create(second);
    ASSERT_TRUE(made) << prompt.LastMessage();
    EXPECT_EQ(made->CompanyId, "C200708002");
    EXPECT_EQ(made->FYId, "F200708001");
    EXPECT_EQ(made->Comp2FYId, "CF0002");
    EXPECT_EQ(CountOf("MstFY"), 1u);
}

TEST_P(CompanyCreationTest, AnExistingDatabaseIsRefusedAndLeftAsItWas) {
    const auto request = Request();
    ASSERT_TRUE(Create(request));
    // Taken before the second attempt, so the comparison shows that the refusal neither added nor
    // removed a register row.
    const auto registerBefore = Register();
    const auto again = Create(request);  // same location (file) or alias and year (server)
    EXPECT_FALSE(again);
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(Register(), registerBefore);
    if (GetParam() == DbKind::File) {
        EXPECT_EQ(prompt.LastMessage(), "File already exists");
        // Clean-up after a failure must not reach a database that this attempt did not make.
        EXPECT_TRUE(fs::exists(request.location));  // the first company's file stays
    } else {
        EXPECT_EQ(prompt.LastMessage(), "The server already holds a database named " + alias_ + "0708.");
        EXPECT_TRUE(ServerDatabaseExists(alias_ + "0708"));
    }
}

// The template holds the same row twice. The first copy is a valid row, as the mended template
// shows, so the failure comes after work has begun and there is something to undo.
TEST_P(CompanyCreationTest, ARefusedCategoryRowLeavesNothingAndTheMendedTemplateWorks) {
    auto request = Request();
    const std::string header =
        "CategoryCode,categoryname,subcategorycode,subcategoryname,relatedcategorycode,relatedsubcategorycode,"
        "crdr,consolidated,lastaccountno,accounttype,onemany,CategoryOrder,SubCategoryOrder\n";
    const std::string row = "LB,Liabilities,CP,Partner`s Capital,,,0,0,0,2,1,1,1\n";
    request.templatesFolder = TemplatesWith(header + row + row);
    EXPECT_FALSE(Create(request));
    const auto shown = MessagesShown();
    ASSERT_FALSE(shown.empty());
    // The last message is compared, since boxes from lower layers may come before the creation's
    // own.
    EXPECT_EQ(shown.back(), "Error in adding records into CategoryMaster.");
    ExpectNothingMade(request.location);

    // The request still points at the folder set above, so this call mends the template in place
    // and its result is not needed.
    TemplatesWith(header + row);
    // Drops the boxes of the failed attempt, so that a message printed below belongs to the second
    // one.
    prompt.Clear();
    const auto made = Create(request);
    ASSERT_TRUE(made) << prompt.LastMessage();
    EXPECT_EQ(made->CompanyId, "C200708001");  // the failed attempt used no id

    // A template without the net profit's sub-category (one installed and
    // kept before it had one): the company gets it after the liabilities.
    daCommon company;
    company.SetConnectionString(wizard::CompanyConnectionOf(*made, request.server));
    company.OpenConnection();
    // The single template row has sub-order 1, so the added Net Profit row takes 02, the next free
    // place among the liabilities.
    EXPECT_EQ(RowsOn(company,
                     "SELECT \"Categorycode\", \"Categoryname\", \"Subcategorycode\", \"Subcategoryname\", \"Crdr\", "
                     "\"Accounttype\", \"Onemany\", \"CategoryOrder\", \"SubCategoryOrder\" FROM \"CategoryMaster\" "
                     "ORDER BY \"SubCategoryOrder\"",
                     {}),
              (Lines{"LB|Liabilities|CP|Partner`s Capital|0|2|True|01|01", "LB|Liabilities|NP|Net Profit|0|2|True|01|02"}));
    // The NP1 account is opened under the added sub-category, just as with a full template.
    EXPECT_EQ(RowsOn(company, "SELECT \"Accountcode\", \"Accounttitle\" FROM \"AccountMaster\"", {}),
              (Lines{"NP1|Net Profit"}));
    company.CloseConnection();
}

// The header stops after two columns. The message gives the file and the first missing column, and
// the request is otherwise valid, so the template alone causes the refusal.
TEST_P(CompanyCreationTest, ADamagedTemplateNamesItsFaultAndLeavesNothing) {
    auto request = Request();
    request.templatesFolder = TemplatesWith("CategoryCode,categoryname\nLB,Liabilities\n");
    EXPECT_FALSE(Create(request));
    EXPECT_EQ(prompt.LastMessage(), "Partner_ship.csv: the column \"subcategorycode\" is missing");
    ExpectNothingMade(request.location);
}

TEST_P(CompanyCreationTest, AFailedRegistrationRemovesTheNewDatabase) {
    // The register table gone: the company-year cannot be written after the
    // company and year rows were.
    System()->Connection()->Execute(GetParam() == DbKind::Server ? "DROP TABLE \"Comp2FY\" CASCADE"
                                                                  : "DROP TABLE \"Comp2FY\"");
    const auto request = Request();
    EXPECT_FALSE(Create(request));
    EXPECT_EQ(prompt.LastMessage(), "Error in adding records into Company2FY.");
    // The company and year rows were already written when the company-year failed, so zero rows
    // here proves they were undone along with the new database.
    EXPECT_EQ(CountOf("MstComp"), 0u);
    EXPECT_EQ(CountOf("MstFY"), 0u);
    if (GetParam() == DbKind::File) {
        EXPECT_FALSE(fs::exists(request.location));
    } else {
        EXPECT_FALSE(ServerDatabaseExists(alias_ + "0708"));
    }
}

// The administrator's rights come with the registration, all or nothing:
// his group (made when none holds him) gets every right on the company-year
// and the programs; a rights row that cannot be written undoes the company.
TEST_P(CompanyCreationTest, TheRegistrationGivesAdminsGroupEveryRightOrNothingIsMade) {
    const auto made = Create(Request());
    ASSERT_TRUE(made) << prompt.LastMessage();
    // The group is found through the ADMIN membership and its name, so the test does not depend on
    // the id it was given.
    const Lines groups = RowsOn(*System(),
                                "SELECT m.\"GroupID\" FROM \"Group2User\" m JOIN \"MstGroup\" g ON g.\"GroupID\" ="
                                " m.\"GroupID\" WHERE m.\"sUserID\" = 'ADMIN' AND g.\"GroupName\" = 'Administrators'",
                                {});
    // Exactly one group must hold the user; the next query reads the first entry.
    ASSERT_EQ(groups.size(), 1u);
    // The right on the company-year has six letters, while the program checked below has five,
    // without the E.
    EXPECT_EQ(RowsOn(*System(), "SELECT \"Comp2FYId\", \"GroupID\", \"Permission\" FROM \"Comp2FY2Group\"", {}),
              (Lines{"CF0001|" + groups[0] + "|NMDIPE"}));
    EXPECT_EQ(RowsOn(*System(), "SELECT \"Permission\" FROM \"Comp2Group2Prog\" WHERE \"ProgId\" = 'M0002'", {}),
              (Lines{"NMDIP"}));
    // One rights row for each program while there is a single company-year.
    EXPECT_EQ(CountOf("Comp2Group2Prog"), CountOf("MstProg"));

    // A second company: the same group, no second one.
    auto second = Request("BETA0708.mdb");
    second.particulars.CompanyName = "Beta Stores";
    if (GetParam() == DbKind::Server) second.alias = alias_ + "B";
    ASSERT_TRUE(Create(second)) << prompt.LastMessage();
    EXPECT_EQ(CountOf("MstGroup"), 1u);
    EXPECT_EQ(CountOf("Comp2FY2Group"), 2u);

    // Removes the table of program rights, so the third company fails after its company and
    // year-group rows could be written. On the server CASCADE lets the drop pass when other
    // objects depend on the table.
    System()->Connection()->Execute(GetParam() == DbKind::Server ? "DROP TABLE \"Comp2Group2Prog\" CASCADE"
                                                                  : "DROP TABLE \"Comp2Group2Prog\"");
    auto third = Request("GAMMA0708.mdb");
    if (GetParam() == DbKind::Server) third.alias = alias_ + "G";
    EXPECT_FALSE(Create(third));
    EXPECT_EQ(prompt.LastMessage(), "Error in adding the administrator's rights.");
    // The counts stay at the two earlier companies: the third one's rows are undone and the others
    // are untouched.
    EXPECT_EQ(CountOf("MstComp"), 2u);
    EXPECT_EQ(CountOf("Comp2FY2Group"), 2u);
    if (GetParam() == DbKind::File) {
        EXPECT_FALSE(fs::exists(third.location));
    } else {
        EXPECT_FALSE(ServerDatabaseExists(alias_ + "G0708"));
    }
}

TEST_P(CompanyCreationTest, RefusesBeforeMakingAnything) {
    auto reversed = Request();
    // Swapping the two days leaves a request whose sole fault is their order.
    std::swap(reversed.from, reversed.to);
    EXPECT_FALSE(Create(reversed));
    EXPECT_EQ(prompt.LastMessage(), "The financial year's first day lies after its last day.");
    ExpectNothingMade(reversed.location);
    if (GetParam() == DbKind::Server) {
        // A separator, a quote, an inner blank and an empty alias are each refused before a
        // database name is built from them.
        for (const char* alias : {"AC;ME", "AC'ME", "AC ME", ""}) {
            auto request = Request();
            request.alias = alias;
            EXPECT_FALSE(Create(request)) << alias;
            EXPECT_EQ(prompt.LastMessage(), "The alias of a server company may hold letters and digits only.");
        }
        // Counted after the loop, so it covers the four refused aliases together.
        EXPECT_EQ(CountOf("MstComp"), 0u);
    }
}

// Parameterised tests run only once they are instantiated, so this line is what makes the cases
// above run.
DA_ON_BOTH_ENGINES(CompanyCreationTest);

// A plain test, since these helpers need no database.
TEST(CompanyNames, TypeCodesTemplatesAndServerNames) {
    const std::vector<std::pair<int, std::string>> types = {
        {0, "PRO"}, {1, "PAR"}, {2, "PRL"}, {3, "PUL"}, {4, "IND"}, {5, "PRO"}, {-1, "PRO"}};
    // Indexes outside the list, such as 5 and -1, fall back to PRO.
    for (const auto& [index, code] : types) EXPECT_EQ(wizard::CompanyTypeCode(index), code) << index;
    EXPECT_EQ(wizard::CategoryTemplateName("PAR"), "Partner_ship");
    EXPECT_EQ(wizard::CategoryTemplateName("IND"), "Individual");
    // An unknown company type uses the proprietor's template.
    EXPECT_EQ(wizard::CategoryTemplateName("XYZ"), "Proprietory");
    // Blanks around either part are dropped before joining, which fits IsPlainAlias accepting "
    // ACME " below.
    EXPECT_EQ(wizard::ServerDatabaseName(" AB", "0708 "), "AB0708");
    // The code joins the last two digits of the two years: 2007 and 2008 give 0708, the ending of
    // the server database names above.
    EXPECT_EQ(wizard::YearCodeOf(*Date::FromParts(2007, 4, 1), *Date::FromParts(2008, 3, 31)), "0708");
    EXPECT_TRUE(wizard::IsPlainAlias(" ACME "));
    EXPECT_FALSE(wizard::IsPlainAlias("AC-ME"));
}

}  // namespace
}  // namespace veltrano::test
