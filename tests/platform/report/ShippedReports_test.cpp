// The report definitions the program ships (reports/), run over a new
// company database on both engines with the selection formulas the ledger
// account screen builds.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/AsciiText.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExport.h"
#include "tests/support/PgTestCluster.h"

namespace veltrano {
namespace {

class ShippedReports : public testing::TestWithParam<DbKind> {
protected:
    void SetUp() override {
        if (GetParam() == DbKind::File) {
            char pattern[] = "/tmp/veltrano-reports-XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            folder_ = pattern;
            test::CreateFileTestDatabase(folder_ + "/co.db", test::DbContent::Company);
            db.SetConnectionString("Provider=Veltrano.File;Data Source=" + folder_ + "/co.db");
        } else {
            dbName_ = test::SharedPgCluster().UniqueName("reports");
            db.SetConnectionString(test::SharedPgCluster().CreateDatabase(dbName_, test::DbContent::Company));
        }
        db.Open();
        const char* categories[][6] = {{"01", "Capital", "01", "Partners", "0", "01"},
                                       {"01", "Capital", "02", "Reserves", "0", "01"},
                                       {"02", "Debtors", "01", "Customers", "-1", "02"}};
        for (const auto& c : categories)
            db.Execute("INSERT INTO \"CategoryMaster\" (\"Categorycode\", \"Categoryname\", \"Subcategorycode\", "
                       "\"Subcategoryname\", \"Crdr\", \"CategoryOrder\", \"Accounttype\", \"Lastaccountno\") "
                       "VALUES (?, ?, ?, ?, ?, ?, 3, 7)",
                       {c[0], c[1], c[2], c[3], std::stoi(c[4]), c[5]});
        struct Account {
            const char* cat;
            const char* sub;
            const char* code;
            const char* title;
            double opening;
            bool openingCredit;
            double closing;
        } accounts[] = {{"01", "01", "A001", "Capital", 1000, true, 1200},
                        {"01", "01", "A002", "Nil One", 0, false, 0},
                        {"01", "02", "A003", "O'Brien, Co", 50, false, -75.5},
                        {"02", "01", "B001", "Other", 10, true, 10}};
        for (const auto& a : accounts)
            db.Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\", "
                       "\"Accounttitle\", \"Openingbal\", \"Obcrdr\", \"Closingbal\") VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {a.cat, a.sub, a.code, a.title, a.opening, a.openingCredit, a.closing});
        request.SetReportFolder(VELTRANO_REPORTS_DIR);
        request.BindConnection(db);
        // The heading formula as the screens give it: the name letter spaced,
        // which a file written from the report holds as the name.
        request.SetFormula(0, "header=" + FormulaString(LetterSpaced("Acme Co")));
    }
    void TearDown() override {
        db.Close();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
        if (!dbName_.empty()) test::SharedPgCluster().DropDatabase(dbName_);
    }

    std::string Csv() { return ExportReport(ReportEngine::Build(request), ExportFormat::Csv); }

    Connection db;
    ReportRequest request;

private:
    std::string folder_, dbName_;
};

TEST_P(ShippedReports, AccountListWithTheScreensSelections) {
    request.SetReportFileName("accmst.rpt");
    // "SubCategory" without nil-balance accounts, as the opening balances panel writes it.
    request.SetSelectionFormula("Not ({@openingbal}=0 and {@closingbal} =0) AND {accountmaster.categorycode}  = '01"
                                "' And {accountmaster.subcategorycode} = '01'");
    EXPECT_EQ(Csv(),
              "Acme Co,List Of Accounts\r\n"
              "Account No.,Account Title,Opening Balance,Closing Balance\r\n"
              "Category 01\r\n"
              "Sub-category 01\r\n"
              "A001,Capital,1000.00 Cr,1200.00 Cr\r\n"
              "Sub-category total,1000.00 Cr,1200.00 Cr\r\n"
              "Category total,1000.00 Cr,1200.00 Cr\r\n"
              "Total,1000.00 Cr,1200.00 Cr\r\n");
    // The balance test stays on the rows; the codes go to the server.
    EXPECT_NE(request.LastStatement().find("WHERE (\"AccountMaster\".\"Categorycode\" = ?)"), std::string::npos);

    // "All" without nil-balance accounts: A002 is left out, a debit shows as Dr.
    request.SetSelectionFormula("Not ({@openingbal}=0 and {@closingbal} =0)");
    const std::string all = Csv();
    EXPECT_EQ(all.find("A002"), std::string::npos);
    EXPECT_NE(all.find("A003,\"O'Brien, Co\",50.00 Dr,75.50 Dr\r\n"), std::string::npos) << all;
    EXPECT_NE(all.find("Total,960.00 Cr,1134.50 Cr\r\n"), std::string::npos) << all;
}

TEST_P(ShippedReports, ChartOfAccountsListsEverySubCategoryBySide) {
    request.SetReportFileName("category.rpt");
    EXPECT_EQ(Csv(),
              "Acme Co,Chart of Accounts\r\n"
              "Code,Sub Category,Account Type,Last Account No.,Schedule\r\n"
              "Assets\r\n"
              "02,Debtors\r\n"
              "01,Customers,Sundry,7,\r\n"
              "Liability\r\n"
              "01,Capital\r\n"
              "01,Partners,Sundry,7,\r\n"
              "02,Reserves,Sundry,7,\r\n"
              "Sub-categories,,,3,\r\n");
}

INSTANTIATE_TEST_SUITE_P(Engines, ShippedReports, testing::Values(DbKind::File, DbKind::Server),
                         [](const auto& info) { return info.param == DbKind::File ? "File" : "Server"; });

}  // namespace
}  // namespace veltrano
