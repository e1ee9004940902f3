// The close of a year through the screens of the assembled program, on both
// engines: the final accounts of a month with stock on hand, which say the
// closing stock is not posted until a journal posts it; a company the wizard
// made runs Next Financial Year from its menu item, its result carried into
// the net profit account; an earlier company without that account is told
// exactly what to make, and nothing is written.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QDateEdit>
#include <QLabel>
#include <QListWidget>

#include "app/accounts/CategoryTreeView.h"
#include "app/accounts/JournalRules.h"
#include "app/ledger/frmProfitLoss.h"
#include "app/yearend/frmNextFY.h"
#include "tests/app/main/JourneyFixture.h"

namespace veltrano::test {
namespace {

class YearCloseJourneyTest : public JourneyTest {
protected:
    void TearDown() override {
        JourneyTest::TearDown();
        if (GetParam() == DbKind::Server && !nextYearDb_.empty()) SharedPgCluster().DropDatabase(nextYearDb_);
    }

    // What the New FY tab's box is given: a file beside the company's, or a
    // server database named after the alias and the new year.
    std::string NextYearTarget() {
        if (GetParam() == DbKind::File) return (folder.Path() / "companies" / (Alias() + "0809.sdb")).string();
        nextYearDb_ = Alias() + "0809";
        SharedPgCluster().DropDatabaseAndWait(nextYearDb_);  // left by a run that was cut short
        return nextYearDb_;
    }

    bool NextYearExists(const std::string& target) {
        if (GetParam() == DbKind::File) return std::filesystem::exists(target);
        Connection admin(SharedPgCluster().ConnectionString());
        admin.Open();
        return !admin.Query("SELECT 1 FROM pg_database WHERE datname = ?", {target}).Eof();
    }

    // The years of the journey's company, as the system database registers them.
    std::vector<std::string> RegisteredYears() {
        std::vector<std::string> years;
        for (Recordset r = g.gSystemDb->Query(
                 "SELECT f.\"FYName\", c.\"Status\" FROM \"Comp2FY\" c JOIN \"MstFY\" f ON f.\"FYId\" = c.\"FYId\""
                 " JOIN \"MstComp\" m ON m.\"CompanyId\" = c.\"CompanyId\" WHERE m.\"CompanyName\" = ?"
                 " ORDER BY f.\"FYFromDate\"",
                 {Value(kCompanyName)});
             !r.Eof(); r.MoveNext()) {
            years.push_back(r.Field(0).AsText() + "|" + r.Field(1).AsText());
        }
        return years;
    }

    // Rows of the new year's database, cells joined by "|".
    std::vector<std::string> NextYearRows(const std::string& target, const std::string& sql) {
        Connection db(GetParam() == DbKind::File ? "Provider=Veltrano.File;Data Source=" + target
                                                 : SharedPgCluster().ConnectionString(target));
        db.Open();
        std::vector<std::string> out;
        for (Recordset r = db.Query(sql); !r.Eof(); r.MoveNext()) {
            std::string line;
            for (int i = 0; i < r.FieldCount(); ++i) line += (i ? "|" : "") + r.Field(i).AsText();
            out.push_back(line);
        }
        db.Close();
        return out;
    }

    // The final accounts screen of the menu, Upto Date on `day`, refreshed;
    // the trading account written to its file by its button and read back,
    // each line without its trailing blanks.
    std::vector<std::string> TradingAccountFile(const QDate& day, std::string* note) {
        if (!Screen("ProfitLoss")) Menu("mnu_balancesheet");
        auto* screen = dynamic_cast<frmProfitLoss*>(Screen("ProfitLoss"));
        EXPECT_NE(screen, nullptr);
        if (!screen) return {};
        std::vector<std::filesystem::path> opened;
        // Where the desktop's viewer would open the file, the test reads it.
        screen->openFile = [&opened](const std::filesystem::path& path) { opened.push_back(path); };
        SetDate(*screen, "txtUptoDate", day);
        Press(*screen, "cmdRefresh");
        // The export asks where; the name it offers is taken.
        prompt.QueueFile((folder.Path() / "TA.TXT").string());
        Press(*screen, "cmdView(1)");
        EXPECT_EQ(opened.size(), 1u);
        auto* label = Child<QLabel>(*screen, "lblClosingStock");
        *note = label && label->isVisible() ? label->text().toStdString() : std::string();
        std::vector<std::string> lines;
        if (opened.size() != 1) return lines;
        EXPECT_EQ(opened[0].filename(), "TA.TXT");
        std::ifstream in(opened[0], std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            lines.push_back(line);
        }
        // The headings (company, year, "As On"), then the rows.
        return lines.size() > 6 ? std::vector<std::string>(lines.begin() + 6, lines.end()) : lines;
    }

    // A journal on 30/04/2007 debiting `debit` and crediting `credit` with `amount`.
    void JournalOf(const char* debit, const char* credit, const char* amount, const std::string& number) {
        QWidget* screen = SaveTwoLineJournal(debit, credit, amount, QDate(2007, 4, 30), number);
        ASSERT_NE(screen, nullptr);
        // Cancel, and Yes to dropping the new voucher it would start.
        prompt.QueueAnswer(Answer::Yes);
        Click(*screen, "cmdCancel");
        prompt.Clear();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(Screen("frmJournal"), nullptr) << "the journal stayed after Cancel";
    }

    // A trading account row as the file lays it out: 48, 12, 4, 55, 12.
    static std::string TradingRow(const std::string& left, const std::string& leftAmount, const std::string& right = "",
                                  const std::string& rightAmount = "") {
        auto fit = [](const std::string& text, size_t width, bool alignRight) {
            const std::string pad(width - text.size(), ' ');
            return alignRight ? pad + text : text + pad;
        };
        std::string line = fit(left, 48, false) + fit(leftAmount, 12, true) + "    " + fit(right, 55, false) +
                           fit(rightAmount, 12, true);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line;
    }

    std::string nextYearDb_;
};

// The supplier's bill brings 100 bolts at 40.00 into the godown and 4,000.00
// into the purchases; April's trading account read from its file shows that
// purchase against no closing stock, and says plainly that the stock on hand
// is not posted and how to post it. The journal the note names brings the
// stock in: the trading account closes at nil, and the note is gone.
TEST_P(YearCloseJourneyTest, AMonthWithStockOnHandShowsItsClosingStockOrSaysItIsNotPosted) {
    FirstRun();
    if (HasFatalFailure()) return;
    {
        ModalSteps steps;
        PurchaseBill(steps);
    }
    if (HasFatalFailure()) return;
    const std::string notPosted =
        "Closing stock is not posted: stock valuation puts the cost of the stock on hand on 30/04/2007 at 4,000.00.";
    const std::string howToPost =
        "The final accounts leave it out until a journal debits CK1 (Closing Stock) and credits CS1 (Closing Stock) "
        "with it.";
    std::string note;
    EXPECT_EQ(TradingAccountFile(QDate(2007, 4, 30), &note),
              (std::vector<std::string>{TradingRow("Trading", "", "", ""),
                                        TradingRow("     Purchase Accounts", "4000.00"), TradingRow("", ""),
                                        TradingRow("", "", "GROSS LOSS C/F", "4000.00"),
                                        TradingRow("", "4000.00", "", "4000.00"), "", notPosted, howToPost}));
    EXPECT_EQ(note, notPosted + "\n" + howToPost);
    CheckStep("closing stock not posted");

    JournalOf("CK1", "CS1", "4000", "J4/001");
    if (HasFatalFailure()) return;
    EXPECT_EQ(TradingAccountFile(QDate(2007, 4, 30), &note),
              (std::vector<std::string>{TradingRow("Trading", "", "Trading", ""),
                                        TradingRow("     Purchase Accounts", "4000.00", "     Closing Stock", "4000.00"),
                                        TradingRow("", ""), TradingRow("", "4000.00", "", "4000.00")}));
    EXPECT_EQ(note, "");
    CheckStep("closing stock posted");
}

// The wizard's company carries a net loss of 4,000.00 (the supplier's bill
// and nothing sold) into the next year: NP1 opens at it on the debit side,
// the purchases start again at nothing.
TEST_P(YearCloseJourneyTest, AWizardMadeCompanyRunsNextFinancialYearWithItsResultInNetProfit) {
    FirstRun();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Rows("SELECT a.\"Accountcode\", a.\"Accounttitle\", c.\"Categorycode\", c.\"Subcategoryname\", "
                   "c.\"Crdr\" FROM \"AccountMaster\" a JOIN \"CategoryMaster\" c ON c.\"Categorycode\" = "
                   "a.\"Categorycode\" AND c.\"Subcategorycode\" = a.\"Subcategorycode\" WHERE a.\"Accountcode\" IN "
                   "('NP1', 'CS1', 'CK1', 'OP1') ORDER BY 1"),
              (std::vector<std::string>{"CK1|Closing Stock|AS|Cheques in Hand|-1", "CS1|Closing Stock|TR|Closing Stock|2",
                                        "NP1|Net Profit|LB|Net Profit|0", "OP1|Opening Stock|TR|Opening Stock|2"}));
    {
        ModalSteps steps;
        PurchaseBill(steps);
    }
    if (HasFatalFailure()) return;
    const std::string target = NextYearTarget();
    // The bolts bought are in hand and no closing stock is journaled: the
    // run asks about them, and Yes carries the year as its books stand.
    const std::vector<std::string> lines = RunNextFinancialYear(target, true, true);
    ASSERT_FALSE(lines.empty()) << prompt.LastMessage();
    EXPECT_EQ(lines.back(), "New Financial Year Created") << prompt.LastMessage();
    EXPECT_EQ(RegisteredYears(), (std::vector<std::string>{"2007-2008|A", "2008-2009|A"}));
    EXPECT_EQ(NextYearRows(target, "SELECT \"Accountcode\", \"Openingbal\", \"Obcrdr\" FROM \"AccountMaster\" WHERE "
                                   "\"Accountcode\" IN ('NP1', 'PU1', 'SC1') ORDER BY 1"),
              (std::vector<std::string>{"NP1|4000|False", "PU1|0|True", "SC1|4000|True"}));
    CheckStep("the new year");
}

// A company made before the wizard made NP1: Run names the account, its
// sub-category and its category before the question, and nothing is made;
// once they are made as it says, through the screens, the year runs.
TEST_P(YearCloseJourneyTest, ACompanyWithoutTheNetProfitAccountIsToldWhatToMakeAndNothingIsWritten) {
    FirstRun();
    if (HasFatalFailure()) return;
    {
        ModalSteps steps;
        PurchaseBill(steps);
    }
    if (HasFatalFailure()) return;
    g.gCompanyDb->Execute("DELETE FROM \"AccountMaster\" WHERE \"Accountcode\" = 'NP1'");
    g.gCompanyDb->Execute("DELETE FROM \"CategoryMaster\" WHERE \"Subcategorycode\" = 'NP'");
    const std::string target = NextYearTarget();
    prompt.Clear();
    EXPECT_EQ(RunNextFinancialYear(target, false), std::vector<std::string>{});
    std::vector<std::string> shown;
    for (const auto& entry : prompt.Entries()) shown.push_back(entry.text);
    EXPECT_EQ(shown, std::vector<std::string>{
                         "The net profit account NP1 does not exist, so the year's net loss of 4,000.00 has no account "
                         "to go to. In the chart of accounts add the sub-category NP \"Net Profit\" to the category LB "
                         "\"Liabilities\" (a balance sheet liability), then add the account \"Net Profit\" to it as its "
                         "first account, which takes the code NP1. Then run New FY again; nothing has been written."});
    EXPECT_EQ(RegisteredYears(), std::vector<std::string>{"2007-2008|A"});
    EXPECT_FALSE(NextYearExists(target));
    EXPECT_EQ(Rows("SELECT COALESCE(\"NextFYDB\", '') FROM \"Par\""), std::vector<std::string>{""});
    CheckStep("the refusal");

    // What it names, made through the chart of accounts and the ledger
    // account screen, lets the year go through.
    Menu("mnu_chartofaccount");
    QWidget* chart = Screen("zrCategory");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(Child<QLabel>(*chart, "lblCategory(1)")->text(), "Balance Sheet\\Liability");
    Click(*chart, "cmdNew");
    Type(*chart, "txtCategoryCode", "LB");
    Type(*chart, "txtCategoryName", "Liabilities");
    Type(*chart, "txtsubcategorycode", "NP");
    Type(*chart, "txtsubcategoryname", "Net Profit");
    Click(*chart, "cmdOK");
    EXPECT_EQ(Rows("SELECT \"Categorycode\", \"Crdr\" FROM \"CategoryMaster\" WHERE \"Subcategorycode\" = 'NP'"),
              std::vector<std::string>{"LB|0"})
        << prompt.LastMessage();
    prompt.QueueAnswer(Answer::Yes);
    Click(*chart, "cmdCancel");
    prompt.Clear();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    Menu("mnu_account");
    QWidget* accounts = Screen("zraccountmaster");
    ASSERT_NE(accounts, nullptr);
    auto* tree = accounts->findChild<CategoryTreeView*>();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->ClickKey("CT0,LB,NP"));
    Click(*accounts, "cmdNew");
    EXPECT_EQ(Child(*accounts, "txtCode")->text(), "NP1");
    TypeAndLeave(*accounts, "txtAccountTitle", "Net Profit");
    Click(*accounts, "cmdOK");
    EXPECT_EQ(prompt.LastMessage(), "Account Number Is : NP1");
    prompt.QueueAnswer(Answer::Yes);
    Click(*accounts, "cmdCancel");
    prompt.Clear();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    const std::vector<std::string> lines = RunNextFinancialYear(target, true, true);
    ASSERT_FALSE(lines.empty()) << prompt.LastMessage();
    EXPECT_EQ(lines.back(), "New Financial Year Created") << prompt.LastMessage();
    EXPECT_EQ(NextYearRows(target, "SELECT \"Accountcode\", \"Openingbal\", \"Obcrdr\" FROM \"AccountMaster\" WHERE "
                                   "\"Accountcode\" = 'NP1'"),
              std::vector<std::string>{"NP1|4000|False"});
    CheckStep("the new year");
}

JOURNEYS_ON_BOTH_ENGINES(YearCloseJourneyTest);

}  // namespace
}  // namespace veltrano::test
