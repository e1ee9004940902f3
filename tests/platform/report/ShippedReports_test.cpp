// The report definitions the program ships (reports/), run over a new
// company database on both engines with the selection formulas the ledger
// account screen builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "common/AsciiText.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExport.h"
#include "tests/support/PgTestCluster.h"
#include "tests/support/PlacedItems.h"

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

// The long registers and lists a clerk pages through, each over hundreds of
// rows, with rows alike in every key where the report's keys allow them and
// the selection its screen gives it: the viewer lays page 1 out from the
// first rows on the file engine (the server hands them over whole), ends with
// the pages Build makes, and those are the pages the same definition made
// before it named its ties, read in the statement's own order (through the
// index the selection reaches) and sorted.
TEST_P(ShippedReports, LongRegistersAreLaidOutFromTheirFirstRowsAndEndWithThePagesTheyHad) {
    constexpr int kRows = 1200;
    // Row i, spread so that the written order is not the report's: three
    // documents of each number and date, one a year; every other one the
    // party P1's, the first two of each four without a form; the amounts
    // fall as the rows are written.
    const auto spread = [](int i) { return (i * 7919) % kRows; };
    const auto day = [](int k) { return SqlDate::Ymd(2007, 4, 1 + (k % 400) % 28); };
    const auto number = [](int k) { return "N" + std::to_string(1000 + k % 400); };
    const auto party = [](int k) { return "P" + std::to_string(k % 2); };
    const auto amount = [](int i) { return kRows - i + 0.5; };
    const auto headers = [&](const char* table, const char* no, const char* id, const char* date,
                             const char* form) {
        return [=, this] {
            db.Execute("INSERT INTO \"SalesTaxMaster\" (\"TaxID\", \"Form\") VALUES ('CST01', 'C')");
            for (int i = 0; i < kRows; ++i) {
                const int k = spread(i);
                db.Execute(std::string("INSERT INTO \"") + table + "\" (\"" + no + "\", \"Year\", \"" + id + "\", \"" +
                               date + "\", \"PartyCode\", \"" + form +
                               "\", \"SalesTaxId\", \"Total\") VALUES (?, ?, ?, ?, ?, ?, 'CST01', ?)",
                           {number(k), 707 + k / 400, "H" + std::to_string(i), day(k), party(k),
                            k % 4 < 2 ? std::string() : "F" + std::to_string(k % 4), amount(i)});
            }
        };
    };
    const auto range = [](const std::string& field) {
        return "{" + field + "} >= Date(2007,4,1) and {" + field + "} <= Date(2008,3,31)";
    };
    const auto named = [](const std::string& field) {
        return "(Not IsNull({" + field + "}) and Trim({" + field + "}) <> '')";
    };
    const auto none = [](const std::string& field) { return "(IsNull({" + field + "}) or Trim({" + field + "}) = '')"; };
    const struct {
        const char* report;
        std::function<void()> fill;
        std::string selection;
        bool alikeInEveryKey = false;
    } cases[] = {
        {"Crdr.rpt",
         [&] {
             for (int i = 0; i < kRows; ++i) {
                 const int k = spread(i);
                 db.Execute("INSERT INTO \"CrDrNoteHdr\" (\"VoucherNo\", \"Year\", \"VoucherDate\", \"AccountCode\", "
                            "\"Total\", \"CrDr\", \"Inward\") VALUES (?, ?, ?, ?, ?, True, True)",
                            {number(k), 707 + k / 400, day(k), "A001", amount(i)});
             }
         },
         "{CrDrNoteHdr.CrDr} = True AND {CrDrNoteHdr.Inward} = True  And " + range("CrDrNoteHdr.VoucherDate")},
        {"ptfrptsl.rpt", headers("PurchaseHeader", "PNumber", "PInvID", "PNumberDate", "STFormno"),
         named("PurchaseHeader.STFormNo") + " And {PurchaseHeader.SalesTaxID} = 'CST01' AND " +
             range("Purchaseheader.Pnumberdate")},
        {"ptfpensl.rpt", headers("PurchaseHeader", "PNumber", "PInvID", "PNumberDate", "STFormno"),
         none("PurchaseHeader.STFormNo") + " And {PurchaseHeader.SalesTaxID} = 'CST01' AND " +
             range("Purchaseheader.Pnumberdate")},
        {"stfrptsl.rpt", headers("InvoiceHeader", "InvoiceNo", "SInvID", "InvoiceDate", "STFormNo"),
         named("InvoiceHeader.STFormNo") + " AND " + range("invoiceheader.invoicedate") +
             " AND {InvoiceHeader.SalesTaxID} = 'CST01'"},
        // Three entries alike in voucher, date and entry, one a year.
        {"JOURBOOK.RPT",
         [&] {
             for (int i = 0; i < kRows; ++i) {
                 const int k = spread(i);
                 db.Execute("INSERT INTO \"JournalDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"VoucherDate\", "
                            "\"accountNo\", \"Amount\", \"Crdr\") VALUES (?, ?, ?, ?, ?, ?, ?)",
                            {"J" + std::to_string(k % 200), 707 + k / 200 % 3, 1 + k / 600, day(k % 200), party(k),
                             amount(i), k / 600 == 1});
             }
         },
         range("journaldetail.voucherdate"), true},
        // Lists by code: no two rows alike.
        {"accmst.rpt",
         [&] {
             for (int i = 0; i < kRows; ++i) {
                 const int k = spread(i);
                 db.Execute("INSERT INTO \"AccountMaster\" (\"Categorycode\", \"Subcategorycode\", \"Accountcode\", "
                            "\"Accounttitle\", \"Openingbal\") VALUES (?, ?, ?, ?, ?)",
                            {k % 3 == 2 ? "02" : "01", k % 3 == 1 ? "02" : "01", "M" + std::to_string(10000 + k),
                             "Account " + std::to_string(k), amount(i)});
             }
         },
         ""},
        {"Item.rpt",
         [&] {
             for (int i = 0; i < kRows; ++i)
                 db.Execute("INSERT INTO \"ItemMaster\" (\"ItemCode\", \"ItemDesc\") VALUES (?, ?)",
                            {"I" + std::to_string(10000 + spread(i)), "Item " + std::to_string(i)});
         },
         ""},
    };
    const std::string before = std::filesystem::temp_directory_path() / ("veltrano-untied-" + std::to_string(getpid()));
    std::filesystem::create_directories(before);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        for (const char* table : {"CrDrNoteHdr", "PurchaseHeader", "InvoiceHeader", "SalesTaxMaster", "JournalDetail"})
            db.Execute(std::string("DELETE FROM \"") + table + "\"");
        {
            TransactionGuard tx(db);
            c.fill();
            tx.Commit();
        }
        // The definition as it was before it named its ties.
        std::ifstream in(std::string(VELTRANO_REPORTS_DIR) + "/" + c.report);
        std::ostringstream untied;
        bool tied = false;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("ties = ", 0) == 0) {
                tied = true;
                continue;
            }
            untied << line << "\n";
        }
        ASSERT_TRUE(tied);
        std::ofstream(before + "/" + c.report) << untied.str();
        request.SetReportFileName(c.report);
        request.SetSelectionFormula(c.selection);
        request.SetReportFolder(before);
        const ReportDocument had = ReportEngine::Build(request);
        request.SetReportFolder(VELTRANO_REPORTS_DIR);
        const ReportDocument built = ReportEngine::Build(request);

        std::unique_ptr<ReportLayout> layout = ReportLayout::Start(request, 1, true);
        EXPECT_GE(layout->PagesReady(), 1);
        const size_t forPageOne = layout->RowsRead();
        EXPECT_TRUE(layout->LayOutPages(std::numeric_limits<int>::max()));
        EXPECT_LT(forPageOne, layout->RowsRead());
        EXPECT_GT(built.pages.size(), 3u);
        EXPECT_EQ(test::PlacedItems(layout->Document()), test::PlacedItems(built));
        // Rows alike in every key come in the order they were written. The
        // server's plain read found them in the order of whichever plan it
        // took, which was not that one for the journal's entries.
        if (GetParam() == DbKind::File || !c.alikeInEveryKey) {
            EXPECT_EQ(test::PlacedItems(built), test::PlacedItems(had));
        }
    }
    std::filesystem::remove_all(before);
}

INSTANTIATE_TEST_SUITE_P(Engines, ShippedReports, testing::Values(DbKind::File, DbKind::Server),
                         [](const auto& info) { return info.param == DbKind::File ? "File" : "Server"; });

}  // namespace
}  // namespace veltrano
