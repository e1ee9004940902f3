// A proprietary concern's opening position through the chooser's New,
// offscreen on both engines: capital, cash and bank, a fixed asset, loans,
// advances and the closing stock with its two vouchers, each entered in its
// own step; the openings tally and the closing message names only the steps
// the wizard does not take yet.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cmath>

#include "app/accounts/OpeningBalances.h"
#include "app/main/NewCompanyLink.h"
#include "app/shell/frmCompany.h"
#include "common/Numbers.h"
#include "data/core/daCommon.h"
#include "platform/grid/GridView.h"
#include "tests/app/main/NewCompanyFixture.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/ScreenControls.h"
#include "wizard/invokeQVInstallKit.h"

namespace veltrano::test {
namespace {

using NewCompanyOpeningsTest = NewCompanyFixture;

GridModel& Grid(QDialog& step, const char* name) { return Child<GridView>(step, name)->Model(); }

TEST_P(NewCompanyOpeningsTest, ProprietorsOpeningsTally) {
    NewWindow();
    RegisterNewCompanyWizard(*window);
    Sys("DELETE FROM \"Comp2FY\"");
    Sys("DELETE FROM \"MstFY\"");
    Sys("DELETE FROM \"MstComp\"");
    made_ = {"ACMO0708"};
    LogIn("ADMIN", 99);
    frmCompany chooser(*window);
    chooser.FillCompanies();

    ModalSteps steps;
    steps.On("frmParameter", [&](QDialog& step) { FillSettings(step, "Acme Traders", "ACMO", 0); });
    steps.On("frmAccounts", [&](QDialog& step) {
        Type(step, "TxtBalance", "100251");
        Click(step, "cmdOK");
    });
    steps.On("frmAssets", [&](QDialog& step) {
        auto* cash = Child(step, "TxtCash");
        Type(step, "TxtCash", "15000.5");
        emit cash->editingFinished();
        EXPECT_EQ(cash->text(), "15000.50");
        GridModel& banks = Grid(step, "ssBank");
        int col = 2;
        for (const char* cell : {"State Bank", "MG Road", "0012345", "", "Pune", "Maharashtra", "100000"}) {
            banks.TypeText(col++, 1, cell);
        }
        Click(step, "cmdOK");
    });
    steps.On("frmFixedAsset", [&](QDialog& step) {
        GridModel& grid = Grid(step, "ssFAStd");
        for (int row = 1; row < grid.MaxRows(); ++row) {
            if (grid.Text(3, row) == "Computers") grid.TypeText(4, row, "25000");
        }
        Click(step, "cmdOK");
    });
    steps.On("frmLoans", [&](QDialog& step) {
        GridModel& given = Grid(step, "ssLoanGiven");
        given.TypeText(2, 1, "Staff loan");
        given.TypeText(3, 1, "9");
        given.TypeText(4, 1, "10000");
        GridModel& taken = Grid(step, "ssLoanTaken");
        taken.TypeText(2, 1, "Bank loan");
        taken.TypeText(3, 1, "12");
        taken.TypeText(4, 1, "50000");
        Click(step, "cmdOK");
    });
    steps.On("frmAdvance", [&](QDialog& step) {
        Grid(step, "ssAdvanceGiven").TypeText(2, 1, "Advance to Ravi");
        Grid(step, "ssAdvanceGiven").TypeText(3, 1, "4000");
        Grid(step, "ssAdvanceTaken").TypeText(2, 1, "Advance from Gupta");
        Grid(step, "ssAdvanceTaken").TypeText(3, 1, "5000");
        Click(step, "cmdOK");
    });
    steps.On("frmTrading", [&](QDialog& step) {
        Type(step, "TxtClosingStock", "1250.5");
        prompt.QueueAnswer(Answer::No);
        prompt.QueueAnswer(Answer::No);
        Click(step, "cmdOK");
    });
    steps.On("frmExpense", [&](QDialog& step) { Click(step, "cmdOK"); });
    steps.On("frmAtrribMaster", [&](QDialog& step) {
        for (int page = 0; page < 4; ++page) Click(step, "cmdNext");
    });
    Click(chooser, "cmdNew");
    EXPECT_EQ(steps.Seen(), (std::vector<std::string>{"frmParameter", "frmAccounts", "frmAssets", "frmFixedAsset",
                                                      "frmLoans", "frmAdvance", "frmTrading", "frmExpense",
                                                      "frmAtrribMaster"}));
    EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
    EXPECT_EQ(prompt.LastMessage(), std::string(wizard::kCreatedText) +
                                        "\n\nNot entered by the wizard yet:\nItem Classes\nParties\nOpening Stock");

    auto* companies = Child<QListWidget>(chooser, "lvwCompany");
    const auto found = companies->findItems("Acme Traders", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    companies->setCurrentItem(found.front());
    chooser.FillYears(found.front()->data(Qt::UserRole).toString().toStdString());
    ASSERT_TRUE(chooser.Select()) << prompt.LastMessage();
    Connection& db = *g.gCompanyDb;
    const auto rows = [&](const std::string& sql, const std::vector<Value>& params = {}) {
        Lines out;
        for (Recordset r = db.Query(sql, params); !r.Eof(); r.MoveNext()) {
            std::string line;
            for (int i = 0; i < r.FieldCount(); ++i) line += (i ? "|" : "") + r.Field(i).AsText();
            out.push_back(line);
        }
        return out;
    };
    // Opening and closing balance of each account, with their sides.
    Lines accounts;
    for (Recordset r = db.Query("SELECT \"Accountcode\", \"Accounttitle\", \"Openingbal\", \"Obcrdr\", "
                                "\"Closingbal\" FROM \"AccountMaster\" ORDER BY \"Accountcode\"",
                                {});
         !r.Eof(); r.MoveNext()) {
        const double closing = r.Field(4).AsDouble();
        accounts.push_back(r.Field(0).AsText() + "|" + r.Field(1).AsText() + "|" +
                           FormatNumber(r.Field(2).AsDouble(), "#,##0.00") + (r.Field(3).AsBool() ? " Cr" : " Dr") +
                           "|" + FormatNumber(std::fabs(closing), "#,##0.00") + (closing >= 0 ? " Cr" : " Dr"));
    }
    EXPECT_EQ(accounts, (Lines{"AD1|Advance from Gupta|5,000.00 Cr|5,000.00 Cr",
                               "AG1|Advance to Ravi|4,000.00 Dr|4,000.00 Dr",
                               "BK1|State Bank|100,000.00 Dr|100,000.00 Dr",
                               "CA1|Cash In Hand|15,000.50 Dr|15,000.50 Dr",
                               "CK1|Closing Stock|1,250.50 Dr|0.00 Cr",
                               "CP1|Owner`s Capital|100,251.00 Cr|100,251.00 Cr",
                               "CS1|Closing Stock|0.00 Cr|0.00 Cr",
                               "FA1|Computers|25,000.00 Dr|25,000.00 Dr",
                               "LG1|Staff loan|10,000.00 Dr|10,000.00 Dr",
                               "LT1|Bank loan|50,000.00 Cr|50,000.00 Cr",
                               "OP1|Opeing Stock|0.00 Dr|1,250.50 Dr",
                               "PU1|Purchase A/C|0.00 Dr|0.00 Cr",
                               "SA1|Sales A/C|0.00 Dr|0.00 Cr"}));
    EXPECT_EQ(rows("SELECT \"accountcode\", TRIM(\"bankname\"), TRIM(\"branchmanager\"), TRIM(\"accountno\"), "
                   "TRIM(\"address3\"), TRIM(\"address4\") FROM \"BankMaster\""),
              (Lines{"BK1|State Bank|MG Road|0012345|Pune|Maharashtra"}));
    EXPECT_EQ(rows("SELECT \"accountcode\", \"InterestRate\" FROM \"CustomerMaster\" ORDER BY 1"),
              (Lines{"LG1|9", "LT1|12"}));
    const std::string postings = GetParam() == DbKind::File ? "\"Transaction\"" : "\"Txn\"";
    EXPECT_EQ(rows("SELECT \"Voucherno\", \"Year\", \"Accountno\", \"Amount\", \"Crdr\" FROM " + postings +
                       " WHERE \"Date\" = ? ORDER BY 1, \"Entryno\"",
                   {Value(SqlDate::Ymd(2007, 4, 1))}),
              (Lines{"J4/001|708|CK1|1250.5|True", "J4/001|708|CS1|1250.5|False", "J4/002|708|CS1|1250.5|True",
                     "J4/002|708|OP1|1250.5|False"}));
    EXPECT_EQ(rows("SELECT \"VoucherNo\", \"Year\" FROM \"JournalHeader\" ORDER BY 1"),
              (Lines{"J4/001|708", "J4/002|708"}));

    // The openings tally: 155,251.00 on each side, and the check is silent.
    double debits = 0, credits = 0;
    for (Recordset r = db.Query("SELECT \"Openingbal\", \"Obcrdr\" FROM \"AccountMaster\"", {}); !r.Eof();
         r.MoveNext()) {
        (r.Field(1).AsBool() ? credits : debits) += r.Field(0).AsDouble();
    }
    EXPECT_EQ(FormatNumber(debits, "#,##0.00"), "155,251.00");
    EXPECT_EQ(FormatNumber(credits, "#,##0.00"), "155,251.00");
    EXPECT_EQ(CheckOpeningTally(db), "");
}

SHELL_ON_BOTH_ENGINES(NewCompanyOpeningsTest);

}  // namespace
}  // namespace veltrano::test
