#include "app/ledger/FinalAccounts.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>

#include "app/ledger/frmProfitLoss.h"
#include "app/stock/clsStock.h"
#include "common/Numbers.h"
#include "data/stock/StockValue.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"
#include "tests/app/ledger/LedgerFixture.h"
#include "tests/support/GridTyping.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

// A data folder of its own under /tmp for one test, the old one put back after.
struct TemporaryDataHome {
    TemporaryDataHome() {
        char pattern[] = "/tmp/veltrano-data-XXXXXX";
        if (mkdtemp(pattern)) folder = pattern;
        if (const char* old = getenv("XDG_DATA_HOME")) oldHome = old;
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~TemporaryDataHome() {
        std::filesystem::remove_all(folder);
        if (oldHome) setenv("XDG_DATA_HOME", oldHome->c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    TemporaryDataHome(const TemporaryDataHome&) = delete;
    TemporaryDataHome& operator=(const TemporaryDataHome&) = delete;
    std::string folder;
    std::optional<std::string> oldHome;
};

class FinalAccountsTest : public LedgerTest {
protected:
    // The closing stock's two accounts: CS1 in the trading account's
    // sub-category "Closing Stock", CK1 among the assets.
    void ClosingStockAccounts() {
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", "TR"}, {"Categoryname", "Trading"}, {"Subcategorycode", "07"},
                {"Subcategoryname", "Closing Stock"}, {"Crdr", 2}, {"Consolidated", false}, {"CategoryOrder", "1"},
                {"SubCategoryOrder", "07"}});
        Account("CS1", 0.0, Value(), "TR", "07");
        Account("CK1", 0.0, Value(), "AS", "06");
    }
    void SetUp() override {
        LedgerTest::SetUp();
        const struct {
            const char *cat, *catName, *sub, *subName;
            int side;
            bool consolidated;
            const char* order;
        } chart[] = {{"TR", "Trading", "01", "Purchases", 2, false, "1"},
                     {"TR", "Trading", "02", "Sales", 2, false, "1"},
                     {"PL", "Profit & Loss", "03", "Expenses", 1, false, "2"},
                     {"PL", "Profit & Loss", "04", "Income", 1, false, "2"},
                     {"CA", "Capital", "05", "Proprietor", 0, false, "3"},
                     {"AS", "Assets", "06", "Cash", -1, true, "4"}};
        for (const auto& c : chart)
            Insert(*Company(), "CategoryMaster",
                   {{"Categorycode", c.cat}, {"Categoryname", c.catName}, {"Subcategorycode", c.sub},
                    {"Subcategoryname", c.subName}, {"Crdr", c.side}, {"Consolidated", c.consolidated},
                    {"CategoryOrder", c.order}, {"SubCategoryOrder", c.sub}});
        Account("PUR", 0.0, Value(), "TR", "01");
        Account("SAL", 0.0, Value(), "TR", "02");
        Account("EXP", 0.0, Value(), "PL", "03");
        Account("INC", 0.0, Value(), "PL", "04");
        Account("CAP", 10000.0, Value(), "CA", "05");
        Account("CASH", -10000.0, Value(), "AS", "06");
        // Purchases 6,000 and sales 9,000: gross profit 3,000; expenses
        // 1,000 and income 500: net profit 2,500.
        const struct {
            const char *voucher, *debit, *credit;
            double amount;
        } vouchers[] = {{"V1", "PUR", "CASH", 6000}, {"V2", "CASH", "SAL", 9000},
                        {"V3", "EXP", "CASH", 1000}, {"V4", "CASH", "INC", 500}};
        for (const auto& v : vouchers) {
            Post(v.voucher, 1, Day(2007, 6, 1, 15, 30), v.debit, v.amount, false);
            Post(v.voucher, 2, Day(2007, 6, 1, 15, 30), v.credit, v.amount, true);
        }
    }

    // A second year's openings as the year-end leaves them: the last year's
    // closing stock of 1,600.00 is OP1's opening debit in the trading
    // account (CK1 gave it up) and its profit of 1,600.00 is NP1's opening
    // credit, under the wizard's names.
    void SecondYearOpenings() {
        const struct {
            const char *cat, *catName, *sub, *subName;
            int side;
            const char* order;
        } chart[] = {{"TR", "Trading", "07", "Opening Stock", 2, "1"},
                     {"TR", "Trading", "08", "Closing Stock", 2, "1"},
                     {"LB", "Liabilities", "NP", "Net Profit", 0, "3"},
                     {"CS", "Current Assets", "09", "Stock", -1, "5"}};
        for (const auto& c : chart)
            Insert(*Company(), "CategoryMaster",
                   {{"Categorycode", c.cat}, {"Categoryname", c.catName}, {"Subcategorycode", c.sub},
                    {"Subcategoryname", c.subName}, {"Crdr", c.side}, {"Consolidated", false},
                    {"CategoryOrder", c.order}, {"SubCategoryOrder", c.sub}});
        Account("OP1", -1600.0, Value(), "TR", "07");
        Account("CS1", 0.0, Value(), "TR", "08");
        Account("CK1", 0.0, Value(), "CS", "09");
        Account("NP1", 1600.0, Value(), "LB", "NP");
        for (const auto& [code, title] : {std::pair{"OP1", "Opening Stock"}, std::pair{"CS1", "Closing Stock"},
                                          std::pair{"CK1", "Closing Stock"}, std::pair{"NP1", "Net Profit"}})
            Exec(*Company(), "UPDATE \"AccountMaster\" SET \"Accounttitle\" = ? WHERE \"Accountcode\" = ?",
                 {Value(title), Value(code)});
    }

    // The lines of the statements the screen writes for a view (0 Opening
    // Balance, 1 Current Balance), balance sheet first, then the trading
    // account, each from its first row.
    std::pair<std::vector<std::string>, std::vector<std::string>> ExportedStatements(int viewIndex) {
        const TemporaryDataHome home;
        frmProfitLoss screen(g);
        screen.openFile = [](const std::filesystem::path&) {};
        Child<QComboBox>(screen, "cmbView")->setCurrentIndex(viewIndex);
        screen.Refresh();
        std::vector<std::string> files[2];
        for (int index : {0, 1}) {
            const std::filesystem::path chosen = std::filesystem::path(home.folder) / "statement.txt";
            prompt.QueueFile(chosen.string());
            screen.Export(index);
            std::ifstream in(chosen, std::ios::binary);
            int n = 0;
            for (std::string line; std::getline(in, line); ++n) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (n >= 6) files[index].push_back(line);
            }
        }
        return {files[0], files[1]};
    }

    // A statement file's line as its two sides read, blanks trimmed:
    // "title amount | title amount".
    static std::string Sides(const std::string& line) {
        const auto trimmed = [](std::string t) {
            const size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
            return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
        };
        const auto half = [&](const std::string& title, const std::string& amount) {
            const std::string t = trimmed(title), a = trimmed(amount);
            return t.empty() || a.empty() ? t + a : t + " " + a;
        };
        return half(line.substr(0, 48), line.substr(48, 16)) + " | " +
               half(line.substr(68, 48), line.size() > 116 ? line.substr(116) : "");
    }

    static std::string Fit(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

    static std::vector<std::string> Column(const Statement& s, int col) {
        std::vector<std::string> texts;
        for (int r = 1; r <= s.totalsRow; ++r) texts.push_back(s.Text(r, col));
        return texts;
    }
};

TEST_P(FinalAccountsTest, GrossProfitOpensTheProfitAndLossAndNetProfitBalancesTheSheet) {
    const struct {
        const char* name;
        FinalView view;
        Date upto;
    } views[] = {{"Current", FinalView::Current, Day(2007, 4, 1)}, {"Upto the day", FinalView::UptoDate, Day(2007, 6, 1)}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        FinalAccounts fa(g);
        fa.Refresh(v.view, v.upto);
        EXPECT_EQ(Column(fa.trading, 1), (std::vector<std::string>{"Trading", "     Purchases", "", "GROSS PROFIT C/F", ""}));
        EXPECT_EQ(fa.trading.Text(5, 2), "9000.00");
        EXPECT_DOUBLE_EQ(fa.grossProfit, 3000.0);

        EXPECT_EQ(fa.profitLoss.Text(1, 4), "GROSS PROFIT B/F");
        EXPECT_EQ(fa.profitLoss.Text(1, 5), "3000.00");
        const auto left = Column(fa.profitLoss, 1);
        EXPECT_NE(std::find(left.begin(), left.end(), "NET PROFIT"), left.end());
        EXPECT_DOUBLE_EQ(fa.netProfit, 2500.0);
        EXPECT_EQ(fa.profitLoss.Text(fa.profitLoss.totalsRow, 2), "3500.00");

        const Statement& bs = fa.balanceSheet;
        EXPECT_EQ(Column(bs, 1), (std::vector<std::string>{"Capital", "     Title CAP", "Net Profit", "", "", ""}));
        EXPECT_EQ(Column(bs, 4), (std::vector<std::string>{"Assets", "     Cash", "", "", "", ""}));
        EXPECT_EQ(bs.Text(bs.totalsRow, 2), "12500.00");
        EXPECT_EQ(bs.Text(bs.totalsRow, 5), "12500.00");
    }
}

// A balance stands on its own side: an input-tax credit and an overpaid
// supplier of the liabilities are assets, an overdrawn bank of the assets
// is a liability, each after its side's own rows under a heading of the side
// it stands on (never its group's "Liabilities" among the assets) and never
// as a negative figure; the sides still agree, in the grid
// and in the text file. Cash 12,500.00 less VAT 1,325.00 and the supplier's
// 500.00, plus the overdraft's 200.00: 10,875.00.
TEST_P(FinalAccountsTest, ABalanceOnTheOtherSideOfItsGroupStandsOnItsOwnSide) {
    for (const auto& [sub, name] : {std::pair{"07", "Duties & Taxes"}, std::pair{"08", "Sundry Creditors"}})
        Insert(*Company(), "CategoryMaster",
               {{"Categorycode", "LI"}, {"Categoryname", "Liabilities"}, {"Subcategorycode", sub},
                {"Subcategoryname", name}, {"Crdr", 0}, {"Consolidated", false}, {"CategoryOrder", "3"},
                {"SubCategoryOrder", sub}});
    Insert(*Company(), "CategoryMaster",
           {{"Categorycode", "BA"}, {"Categoryname", "Bank Accounts"}, {"Subcategorycode", "09"},
            {"Subcategoryname", "Banks"}, {"Crdr", -1}, {"Consolidated", false}, {"CategoryOrder", "5"},
            {"SubCategoryOrder", "09"}});
    Account("VAT", 0.0, Value(), "LI", "07");
    Exec(*Company(), "UPDATE \"AccountMaster\" SET \"Accounttitle\" = 'VAT 12.5 %' WHERE \"Accountcode\" = 'VAT'");
    Account("SUP", 0.0, Value(), "LI", "08");
    Account("BANK", 0.0, Value(), "BA", "09");
    const struct {
        const char *voucher, *debit, *credit;
        double amount;
    } vouchers[] = {{"V5", "VAT", "CASH", 1325}, {"V6", "SUP", "CASH", 500}, {"V7", "CASH", "BANK", 200}};
    for (const auto& v : vouchers) {
        Post(v.voucher, 1, Day(2007, 7, 1), v.debit, v.amount, false);
        Post(v.voucher, 2, Day(2007, 7, 1), v.credit, v.amount, true);
    }
    for (FinalView view : {FinalView::Current, FinalView::UptoDate}) {
        SCOPED_TRACE(static_cast<int>(view));
        FinalAccounts fa(g);
        fa.Refresh(view, Day(2008, 3, 31));
        const Statement& bs = fa.balanceSheet;
        ASSERT_EQ(bs.totalsRow, 8);
        const std::vector<std::string> left = {"Capital", "     Title CAP", "Current Liabilities", "     Title BANK",
                                               "Net Profit", "", "", ""};
        const std::vector<std::string> leftAmounts = {"", "10000.00", "", "200.00", "2500.00", "", "", "12700.00"};
        const std::vector<std::string> right = {"Assets", "     Cash", "Current Assets", "     VAT 12.5 %",
                                                "     Title SUP", "", "", ""};
        const std::vector<std::string> rightAmounts = {"", "10875.00", "", "1325.00", "500.00", "", "", "12700.00"};
        EXPECT_EQ(Column(bs, 1), left);
        EXPECT_EQ(Column(bs, 2), leftAmounts);
        EXPECT_EQ(Column(bs, 4), right);
        EXPECT_EQ(Column(bs, 5), rightAmounts);
        for (const auto& row : bs.rows)
            for (const StatementCell& cell : row) EXPECT_FALSE(cell.red) << cell.text;

        const auto lines = StatementFileLines(g, bs, bs.totalsRow, "BALANCE SHEET", Day(2008, 3, 31), false);
        ASSERT_EQ(lines.size(), 6u + 8u);
        EXPECT_EQ(lines[9].substr(68), Fit("     VAT 12.5 %", 48) + "         1325.00");
        EXPECT_EQ(lines[13].substr(48, 16), "        12700.00");
        EXPECT_EQ(lines[13].substr(116), "        12700.00");
    }
}

TEST_P(FinalAccountsTest, OpeningViewAndADayBeforeThePostingsShowOnlyTheOpenings) {
    for (auto [view, upto] : {std::pair{FinalView::Opening, Day(2008, 3, 31)}, std::pair{FinalView::UptoDate, Day(2007, 5, 31)}}) {
        FinalAccounts fa(g);
        fa.Refresh(view, upto);
        EXPECT_EQ(fa.grossProfit + fa.grossLoss + fa.netProfit + fa.netLoss, 0.0);
        EXPECT_EQ(fa.balanceSheet.Text(fa.balanceSheet.totalsRow, 2), "10000.00");
        EXPECT_EQ(fa.balanceSheet.Text(fa.balanceSheet.totalsRow, 5), "10000.00");
    }
}

// A second year's Opening Balance view: the stock the year opens with is on
// hand, not lost. The trading account closes with it (no gross loss) and the
// balance sheet lists it among the current assets on CK1's line, the sides
// agreeing without a "Net Loss"; the written files say so.
TEST_P(FinalAccountsTest, TheOpeningsOfASecondYearListItsOpeningStockAsStock) {
    SecondYearOpenings();
    const auto [sheet, trading] = ExportedStatements(0);
    std::vector<std::string> sheetSides;
    for (const std::string& line : sheet) sheetSides.push_back(Sides(line));
    const std::string text = ::testing::PrintToString(sheetSides) + ::testing::PrintToString(trading);
    EXPECT_EQ(sheetSides, (std::vector<std::string>{"Capital | Assets", "Title CAP 10000.00 | Cash 10000.00",
                                                    "Liabilities | Current Assets",
                                                    "Net Profit b/f 1600.00 | Closing Stock 1600.00", " | ", " | ",
                                                    "11600.00 | 11600.00"}))
        << text;
    EXPECT_EQ(text.find("Loss"), std::string::npos) << text;
    EXPECT_EQ(text.find("Difference"), std::string::npos) << text;
    ASSERT_EQ(trading.size(), 4u) << text;
    EXPECT_EQ(trading[0].substr(0, 7), "Trading") << text;
    EXPECT_EQ(trading[1].substr(0, 18), "     Opening Stock") << text;
    EXPECT_EQ(trading[1].substr(48, 12), "     1600.00") << text;
    EXPECT_EQ(trading[1].substr(64, 18), "     Closing Stock") << text;
    EXPECT_EQ(trading[1].substr(119), "     1600.00") << text;
    EXPECT_EQ(trading[3].substr(48, 12), "     1600.00") << text;
}

// A second year's balance sheet holds the profit carried from the last year
// on NP1 (titled "Net Profit", as the wizard names it) and the year's own
// net profit: the carried one reads "Net Profit b/f", the year's "Net
// Profit", in the written file. Gross profit 3,000 less the opening stock of
// 1,600, less expenses 1,000, plus income 500: 900.
TEST_P(FinalAccountsTest, ASecondYearsBalanceSheetTellsTheProfitBroughtForwardFromTheYears) {
    SecondYearOpenings();
    const std::vector<std::string> sheet = ExportedStatements(1).first;
    std::vector<std::string> sides;
    for (const std::string& line : sheet) sides.push_back(Sides(line));
    EXPECT_EQ(sides, (std::vector<std::string>{"Capital | Assets", "Title CAP 10000.00 | Cash 12500.00",
                                               "Liabilities | ", "Net Profit b/f 1600.00 | ", "Net Profit 900.00 | ",
                                               " | ", " | ", "12500.00 | 12500.00"}))
        << ::testing::PrintToString(sheet);
}

// Every class of the chart gets its rows whatever their balances; only the
// balance sheet's rows are held at paise.
TEST_P(FinalAccountsTest, WorkTablesListEveryClassAndRoundOnlyTheBalanceSheet) {
    Insert(*Company(), "CategoryMaster",
           {{"Categorycode", "TR"}, {"Categoryname", "Trading"}, {"Subcategorycode", "07"},
            {"Subcategoryname", "Freight"}, {"Crdr", 2}, {"Consolidated", false}, {"CategoryOrder", "1"},
            {"SubCategoryOrder", "07"}});
    Account("PETTY", -10.005, Value(), "XX", "06");  // its category differs from the Cash line's
    Account("ODD", 10.005, Value(), "CA", "05");
    Account("PLX", 10.005, Value(), "PL", "03");
    FinalAccounts fa(g);
    fa.Refresh(FinalView::Opening, Day(2008, 3, 31));
    const auto figures = [&](const std::string& sql, const std::string& key) {
        Recordset rs = Db().Query(sql, {Value(key)});
        if (rs.Eof()) return std::string("none");
        return FormatNumber(rs.Field(0).DoubleOr(0), "0.000") + "/" + FormatNumber(rs.Field(1).DoubleOr(0), "0.000");
    };
    const struct {
        const char* table;
        const char* key;
        const char* expected;
    } cases[] = {
        {"BS_Trade", "07", "0.000/0.000"},  // a trading sub-category without accounts
        {"BS_PL", "EXP", "0.000/0.000"},    // an account without balance or postings
        {"BS_PL", "PLX", "10.005/0.000"},   // full precision
        {"BS_Main", "06", "-10010.010/0.000"},  // both accounts of code 06, at paise
        {"BS_Main", "ODD", "10.010/0.000"},
        {"BS_Main", "CAP", "10000.000/0.000"},
        {"BS_Main", "PUR", "none"},  // trading and profit and loss accounts stay out
        {"BS_Main", "EXP", "none"},
        {"BS_Main", "CASH", "none"},  // inside its consolidated line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.key);
        const std::string table = c.table;
        const std::string keyColumn =
            table == "BS_Trade" ? "SubCategoryCode" : table == "BS_PL" ? "AccountNo" : "Code";
        EXPECT_EQ(figures("SELECT \"Opening\", \"Total\" FROM \"" + table + "\" WHERE \"" + keyColumn + "\" = ?",
                          c.key),
                  c.expected);
    }
}

// The text file of the profit and loss account: the headings centred on 132
// characters and the rows at their fixed widths.
TEST_P(FinalAccountsTest, StatementFileKeepsItsWidths) {
    char folder[] = "/tmp/veltrano-pl-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const char* old = getenv("XDG_DATA_HOME");
    const std::string oldHome = old ? old : "";
    setenv("XDG_DATA_HOME", folder, 1);
    g.gCompanyNameSpaced = "A C M E ";
    FinalAccounts fa(g);
    fa.Refresh(FinalView::Current, Day(2008, 3, 31));
    const auto path = std::filesystem::path(folder) / "PL.TXT";
    WriteStatementFile(g, fa.profitLoss, fa.profitLoss.totalsRow, path, "PROFIT AND LOSS ACCOUNT", Day(2008, 3, 31),
                       false);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 6u + static_cast<size_t>(fa.profitLoss.totalsRow));
    EXPECT_EQ(lines[2].size(), 131u);
    EXPECT_EQ(lines[2].substr(0, 12), "F.Y. 2007-08");
    EXPECT_EQ(lines[2].substr(119), "A.Y. 2008-09");
    EXPECT_EQ(lines[4], "As On 31/03/2008");
    for (size_t i = 6; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 132u) << i;
    EXPECT_EQ(StatementFileLines(g, fa.trading, fa.trading.totalsRow, "TRADING ACCOUNT", Day(2008, 3, 31), true)[6].size(),
              131u);
    // Written owner-only, as every export is, whatever the umask.
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::remove_all(folder);
    if (old) setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

// The screen's grids take a statement of any length; the export asks where
// (offering the statement's own name in the data folder), writes the grids
// as shown there, says where it wrote and opens the file; cancelled, it
// writes nothing.
TEST_P(FinalAccountsTest, ScreenGridsGrowPastFiveHundredRows) {
    {
        TransactionGuard guard(Db());
        for (int i = 0; i < 520; ++i)
            Account("E" + std::to_string(1000 + i), -1.0, Value(), "PL", "03");
        Account("EBAL", 520.0, Value(), "CA", "05");
        guard.Commit();
    }
    char folder[] = "/tmp/veltrano-pls-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const char* old = getenv("XDG_DATA_HOME");
    const std::string oldHome = old ? old : "";
    setenv("XDG_DATA_HOME", folder, 1);
    frmProfitLoss screen(g);
    EXPECT_EQ(Child<QComboBox>(screen, "cmbView")->currentText(), "Upto Date");
    screen.Refresh();
    GridModel& pl = screen.Grid(1);
    EXPECT_GT(pl.MaxRows(), 520);
    EXPECT_EQ(pl.Text(2, pl.MaxRows()), "3500.00");
    EXPECT_EQ(pl.Text(1, pl.MaxRows() - 1), "NET PROFIT");
    EXPECT_EQ(screen.Grid(0).MaxRows(), 500);  // a short statement in the designed rows
    EXPECT_EQ(screen.Grid(0).Text(2, 5), "9000.00");
    std::vector<std::filesystem::path> opened;
    screen.openFile = [&](const std::filesystem::path& p) { opened.push_back(p); };
    pl.SetText(1, 1, "Typed over");  // the file writes the grid as it shows
    const std::filesystem::path chosen = std::filesystem::path(folder) / "march-pl.txt";
    prompt.QueueFile(chosen.string());
    screen.Export(2);
    ASSERT_EQ(opened, std::vector<std::filesystem::path>{chosen});
    EXPECT_EQ(prompt.LastMessage(), "The Profit and Loss Account was written to " + chosen.string() + ".");
    EXPECT_EQ(prompt.LastFileRequest().startPath, (std::filesystem::path(folder) / "veltrano" / "PL.TXT").string());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / "veltrano" / "PL.TXT"));
    prompt.QueueFile(std::nullopt);
    screen.Export(0);
    EXPECT_EQ(opened.size(), 1u);
    std::ifstream in(opened[0], std::ios::binary);
    std::string line;
    for (int i = 0; i < 7; ++i) std::getline(in, line);
    EXPECT_EQ(line.substr(0, 10), "Typed over");
    std::filesystem::remove_all(folder);
    if (old) setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

// Before Refresh each statement's export says nothing was prepared and
// writes nothing: it neither asks for a name nor opens a file.
TEST_P(FinalAccountsTest, AnExportBeforeRefreshSaysNothingWasWritten) {
    const TemporaryDataHome home;
    ASSERT_FALSE(home.folder.empty());
    const std::string folder = home.folder;
    frmProfitLoss screen(g);
    std::vector<std::filesystem::path> opened;
    screen.openFile = [&](const std::filesystem::path& p) { opened.push_back(p); };
    const std::pair<int, const char*> statements[] = {
        {0, "Balance Sheet"}, {1, "Trading Account"}, {2, "Profit and Loss Account"}};
    for (const auto& [index, caption] : statements) {
        SCOPED_TRACE(caption);
        const std::filesystem::path chosen = std::filesystem::path(folder) / "early.txt";
        prompt.Clear();
        prompt.QueueFile(chosen.string());
        screen.Export(index);
        EXPECT_EQ(prompt.LastMessage(), std::string("The ") + caption +
                                            " has not been prepared yet, so nothing was written. Press Refresh, then "
                                            "Export.");
        EXPECT_EQ(prompt.Count(RecordingPrompt::Kind::SaveFile), 0u);
        EXPECT_FALSE(std::filesystem::exists(chosen));
    }
    EXPECT_TRUE(opened.empty());
}

// A statement's file is headed with the day its figures were built for: a
// date changed after Refresh does not head the older figures, and the
// openings stand at the year's first day.
TEST_P(FinalAccountsTest, AnExportIsHeadedWithTheDayItsFiguresWereBuiltFor) {
    const TemporaryDataHome home;
    ASSERT_FALSE(home.folder.empty());
    frmProfitLoss screen(g);
    screen.openFile = [](const std::filesystem::path&) {};
    auto* view = Child<QComboBox>(screen, "cmbView");
    auto* upto = Child<QDateEdit>(screen, "txtUptoDate");
    const struct {
        int view;
        QDate refreshed, changedTo;
        const char* heading;
    } cases[] = {{2, QDate(2007, 9, 30), QDate(2007, 12, 31), "As On 30/09/2007"},
                 {0, QDate(2008, 3, 31), QDate(2007, 12, 31), "As On 01/04/2007"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        view->setCurrentIndex(c.view);
        upto->setDate(c.refreshed);
        screen.Refresh();
        upto->setDate(c.changedTo);
        const std::filesystem::path chosen = std::filesystem::path(home.folder) / "bs.txt";
        prompt.QueueFile(chosen.string());
        screen.Export(0);
        std::ifstream in(chosen, std::ios::binary);
        std::string line;
        for (int i = 0; i < 5; ++i) std::getline(in, line);
        EXPECT_EQ(line.substr(0, 16), c.heading);
    }
}

// Stock on hand that no closing stock stands against is named below every
// statement, valued as the stock statement values it on the view's day: a
// receipt of 10 at 40.00 (June), a despatch of 4 in July that drew 3 of them
// (the fourth from no receipt, at the item's price of 5.00) and a receipt of
// 5 at the item's price in September. The note goes once CS1 holds a credit
// by the view's day.
TEST_P(FinalAccountsTest, StockOnHandWithoutClosingStockIsNamedBelowEveryStatement) {
    ClosingStockAccounts();
    Insert(*Company(), "ItemMaster", {{"ItemCode", "BOLT"}, {"ItemDesc", "Bolt"}, {"PurchasePrice", 5.0},
                                      {"PurchasePricePerUOM", 1}});
    const struct {
        const char *id, *type;
        SqlDate day;
        double quantity;
    } documents[] = {{"R1", "11", SqlDate::Ymd(2007, 6, 1), 10}, {"D1", "31", SqlDate::Ymd(2007, 7, 1), 4},
                     {"R2", "11", SqlDate::Ymd(2007, 9, 1), 5}};
    for (const auto& d : documents) {
        Insert(*Company(), "Stock", {{"StockID", d.id}, {"DocNo", d.id}, {"DocType", d.type}, {"DocDate", d.day},
                                     {"Consignee", "GD0001"}});
        Insert(*Company(), "StockItem", {{"StockItemId", std::string(d.id) + "-1"}, {"StockId", d.id},
                                         {"ItemCode", "BOLT"}, {"Quantity", d.quantity}});
    }
    Insert(*Company(), "StockItemValue",
           {{"StockItemId", "R1-1"}, {"InvItemID", "R1-1"}, {"Quantity", 10.0}, {"NetRate", 40.0}});
    Insert(*Company(), "StockOut2In", {{"StockItemOutId", "D1-1"}, {"StockItemInId", "R1-1"}, {"Quantity", 3.0}});
    Post("CS", 1, Day(2007, 10, 1), "CK1", 300, false);
    Post("CS", 2, Day(2007, 10, 1), "CS1", 300, true);

    const std::string post =
        "The final accounts leave it out until a journal debits CK1 (Title CK1) and credits CS1 (Title CS1) with it.";
    const struct {
        const char* name;
        FinalView view;
        Date upto;
        double stock;
        std::vector<std::string> note;
    } cases[] = {
        {"June", FinalView::UptoDate, Day(2007, 6, 30), 400,
         {"Closing stock is not posted: stock valuation puts the cost of the stock on hand on 30/06/2007 at 400.00.", post}},
        {"September", FinalView::UptoDate, Day(2007, 9, 30), 300,
         {"Closing stock is not posted: stock valuation puts the cost of the stock on hand on 30/09/2007 at 300.00.", post}},
        {"posted in October", FinalView::UptoDate, Day(2007, 10, 1), 300, {}},
        {"now", FinalView::Current, Day(2007, 4, 1), 300, {}},
        {"the openings", FinalView::Opening, Day(2008, 3, 31), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FinalAccounts fa(g);
        fa.Refresh(c.view, c.upto);
        EXPECT_DOUBLE_EQ(fa.stockOnHand, c.stock);
        EXPECT_EQ(fa.closingStockNote, c.note);
        for (const Statement* st : {&fa.trading, &fa.profitLoss, &fa.balanceSheet}) EXPECT_EQ(st->notes, c.note);
        const auto lines = StatementFileLines(g, fa.profitLoss, fa.profitLoss.totalsRow, "PROFIT AND LOSS ACCOUNT",
                                              c.upto, false);
        const std::vector<std::string> tail(lines.end() - static_cast<long>(c.note.size()), lines.end());
        EXPECT_EQ(tail, c.note);
    }
    // July: 10 - 3 at 40.00, less the despatch's undrawn 1 at 5.00.
    EXPECT_DOUBLE_EQ(StockOnHandValue(Db(), Day(2007, 7, 31)), 275.0);
}

// The closing stock proposed counts the goods a transfer between the
// company's godowns sent on 30/03 and the showroom receives only in the new
// year (5 of 10 lengths of timber at 2,000.00), and names them; chairs the
// workshop made, brought in at no cost, are named under it, and still named
// once a journal has posted the closing stock.
TEST_P(FinalAccountsTest, GoodsInTransitAndGoodsAtNoCostAreNamedWithTheClosingStock) {
    ClosingStockAccounts();
    Insert(*Company(), "ItemMaster", {{"ItemCode", "TIMBER"}, {"ItemDesc", "Teak Timber"}, {"UOM", "Pcs"}});
    Insert(*Company(), "ItemMaster", {{"ItemCode", "CHAIR"}, {"ItemDesc", "Chair"}, {"UOM", "Nos"}});
    const struct {
        const char *id, *type, *item, *from, *to;
        SqlDate day;
        double quantity;
    } documents[] = {{"R1", "11", "TIMBER", "SP1", "GD0001", SqlDate::Ymd(2008, 3, 1), 10},
                     {"T1", "36", "TIMBER", "GD0001", "GD0002", SqlDate::Ymd(2008, 3, 30), 5},
                     {"M1", "14", "CHAIR", "GD0001", "GD0001", SqlDate::Ymd(2008, 3, 31), 10}};
    for (const auto& d : documents) {
        Insert(*Company(), "Stock", {{"StockID", d.id}, {"DocNo", d.id}, {"DocType", d.type}, {"DocDate", d.day},
                                     {"Consignor", d.from}, {"Consignee", d.to}});
        Insert(*Company(), "StockItem", {{"StockItemId", std::string(d.id) + "-1"}, {"StockId", d.id},
                                         {"ItemCode", d.item}, {"Quantity", d.quantity}});
    }
    Insert(*Company(), "StockItemValue",
           {{"StockItemId", "R1-1"}, {"InvItemID", "R1-1"}, {"Quantity", 10.0}, {"NetRate", 2000.0}});
    Insert(*Company(), "StockOut2In", {{"StockItemOutId", "T1-1"}, {"StockItemInId", "R1-1"}, {"Quantity", 5.0}});
    const std::string transit =
        "Goods in transit on 31/03/2008, counted at the cost they left with: T1 of 30/03/2008 from GD0001 to GD0002, "
        "Teak Timber 5.00, 10,000.00.";
    const std::string noCost =
        "Held at no cost: Chair 10.00 Nos (neither a receipt nor the item's purchase price gives them a cost).";
    const Date yearEnd = Day(2008, 3, 31);
    {
        FinalAccounts fa(g);
        fa.Refresh(FinalView::UptoDate, yearEnd);
        EXPECT_DOUBLE_EQ(fa.stockOnHand, 20000.0);
        const std::vector<std::string> note = {
            "Closing stock is not posted: stock valuation puts the cost of the stock on hand on 31/03/2008 at "
            "20,000.00.",
            "The final accounts leave it out until a journal debits CK1 (Title CK1) and credits CS1 (Title CS1) with it.",
            transit, noCost};
        EXPECT_EQ(fa.closingStockNote, note);
        const auto lines = StatementFileLines(g, fa.trading, fa.trading.totalsRow, "TRADING ACCOUNT", yearEnd, false);
        EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), (std::vector<std::string>{transit, noCost}));
    }
    Post("CS", 1, yearEnd, "CK1", 20000, false);
    Post("CS", 2, yearEnd, "CS1", 20000, true);
    FinalAccounts fa(g);
    fa.Refresh(FinalView::UptoDate, yearEnd);
    EXPECT_EQ(fa.closingStockNote, std::vector<std::string>{noCost});
}

// Chairs made in the workshop come in on a discrepancy memo, which no bill
// values: they stand at the purchase price the chair had when the memo was
// saved. The price raised after the closing stock was journaled moves
// neither the stock at cost of that day nor the statements built on it,
// while goods received after the change come in at the new price.
TEST_P(FinalAccountsTest, APurchasePriceChangedLaterNeverMovesStockReceivedBefore) {
    ClosingStockAccounts();
    Insert(*Company(), "PartyMaster", {{"PartyCode", "GD0001"}, {"PartyName", "Workshop"}, {"PartyType", "GD"}});
    Insert(*Company(), "ItemMaster", {{"ItemCode", "CHAIR"}, {"ItemDesc", "Chair"}, {"UOM", "Nos"},
                                      {"PurchasePrice", 80.0}, {"PurchasePricePerUOM", 1}});
    Exec(*Company(), "UPDATE \"Par\" SET \"DMAutoNumbering\" = ?, \"DMNumberStyle\" = 'DMM/',"
                     " \"DMNumberFormat\" = '0000'",
         {true});
    const auto made = [&](const char* date, double quantity) {
        clsStocks docs(g);
        clsStock& memo = docs.Add("");
        memo.SetDocType("14");
        memo.DocDate = date;
        memo.Consignor = memo.Consignee = "GD0001";
        clsStockItem& line = memo.clsStockItems().Add("1");
        line.ItemCode = "CHAIR";
        line.Quantity = quantity;
        line.AEDStatus = kToAdd;
        ASSERT_TRUE(memo.Add());
    };
    made("10/03/2008", 10);
    const Date yearEnd = Day(2008, 3, 31);
    const double atCost = 10 * 80.0;
    EXPECT_DOUBLE_EQ(StockOnHandValue(Db(), yearEnd), atCost);
    Post("CS", 1, yearEnd, "CK1", atCost, false);
    Post("CS", 2, yearEnd, "CS1", atCost, true);
    const auto texts = [](const Statement& s) {
        std::vector<std::string> out;
        for (int r = 1; r <= s.totalsRow; ++r)
            for (int c = 1; c <= 5; ++c) out.push_back(s.Text(r, c));
        out.insert(out.end(), s.notes.begin(), s.notes.end());
        return out;
    };
    FinalAccounts before(g);
    before.Refresh(FinalView::UptoDate, yearEnd);
    ASSERT_DOUBLE_EQ(before.stockOnHand, atCost);

    Exec(*Company(), "UPDATE \"ItemMaster\" SET \"PurchasePrice\" = 90 WHERE \"ItemCode\" = 'CHAIR'");
    EXPECT_DOUBLE_EQ(StockOnHandValue(Db(), yearEnd), atCost);
    FinalAccounts after(g);
    after.Refresh(FinalView::UptoDate, yearEnd);
    EXPECT_DOUBLE_EQ(after.stockOnHand, atCost);
    EXPECT_EQ(texts(after.trading), texts(before.trading));
    EXPECT_EQ(texts(after.balanceSheet), texts(before.balanceSheet));
    EXPECT_DOUBLE_EQ(after.grossProfit, before.grossProfit);
    EXPECT_DOUBLE_EQ(after.netProfit, before.netProfit);

    // Chairs made after the change stand at 90.00.
    made("31/03/2008", 2);
    EXPECT_DOUBLE_EQ(StockOnHandValue(Db(), yearEnd), atCost + 2 * 90.0);
    EXPECT_DOUBLE_EQ(StockOnHandValue(Db(), Day(2008, 3, 30)), atCost);
}

// The stock on hand the statements quote is the total the stock statement
// prints: its lines' values (a quantity times a rate of four places) added
// as they stand and rounded once, not each line rounded to paise first,
// which over a year of receipts parts the two by paise.
TEST_P(FinalAccountsTest, TheStockOnHandQuotedIsTheTotalTheStockStatementPrints) {
    Insert(*Company(), "ItemMaster", {{"ItemCode", "NUT"}, {"ItemDesc", "Nut"}, {"PurchasePrice", 1.0},
                                      {"PurchasePricePerUOM", 1}});
    for (const char* id : {"R1", "R2", "R3"}) {
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", "11"},
                                     {"DocDate", SqlDate::Ymd(2007, 6, 1)}, {"Consignee", "GD0001"}});
        Insert(*Company(), "StockItem",
               {{"StockItemId", std::string(id) + "-1"}, {"StockId", id}, {"ItemCode", "NUT"}, {"Quantity", 1.0}});
        Insert(*Company(), "StockItemValue", {{"StockItemId", std::string(id) + "-1"}, {"InvItemID", std::string(id) + "-1"},
                                              {"Quantity", 1.0}, {"NetRate", 0.3333}});
    }
    // 0.9999 printed as 1.00; three lines rounded first would give 0.99.
    EXPECT_DOUBLE_EQ(StockOnHandValue(Db(), Day(2007, 6, 30)), 1.0);
}

// The status panel follows each builder and then its statement, in the
// order trading, profit and loss, balance sheet, in every view; only the
// Upto Date view adds the postings of the individual entries.
TEST_P(FinalAccountsTest, StatusTextsFollowEachBuilderAndStatementInEveryView) {
    const std::vector<std::string> trading = {
        "Trading Accounts ...", "Extracting Trading Accounts ...", "Opening Balance Of Trading Accounts ...",
        "Closing Balance Of Trading Accounts ...", "Generating Trading Accounts Sheet ...", "Ready",
        "Profit And Loss Accounts ...", "Extracting Profit And Loss Accounts ...",
        "Closing Balance Of Profit And Loss Accounts ...", "Generating Profit And Loss Accounts Sheet ...", "Ready",
        "Balance Sheet ...", "Extracting Titles For Consolidated Entries ...",
        "Opening Balance Of Consolidated Entries ...", "Closing Balance Of Consolidated Entries ...",
        "Extracting Titles and Opening Balances of Individual Entries ..."};
    const std::vector<std::string> sheets = {"Ready", "Generating Balance Sheet ...", "Ready"};
    for (FinalView view : {FinalView::Opening, FinalView::Current, FinalView::UptoDate}) {
        SCOPED_TRACE(static_cast<int>(view));
        std::vector<std::string> expected = trading;
        if (view == FinalView::UptoDate) expected.push_back("Calculating Closing Balances of Individual Entries ...");
        expected.insert(expected.end(), sheets.begin(), sheets.end());
        std::vector<std::string> shown;
        FinalAccounts fa(g);
        fa.Refresh(view, Day(2008, 3, 31), [&](const std::string& line) { shown.push_back(line); });
        EXPECT_EQ(shown, expected);
    }
}

// Keys typed over the trading account: a cell the statement leaves unlocked
// takes them and shows the figure as typed; its totals' locked amount keeps
// its figure. The file writes the typed figures marked, and below the
// statement names each with what the books hold.
TEST_P(FinalAccountsTest, AFigureTypedOverIsMarkedInItsFileWithTheBooksFigure) {
    const TemporaryDataHome home;
    ASSERT_FALSE(home.folder.empty());
    frmProfitLoss screen(g);
    std::vector<std::filesystem::path> opened;
    screen.openFile = [&](const std::filesystem::path& p) { opened.push_back(p); };
    screen.show();
    screen.Refresh();
    Child<QTabWidget>(screen, "tabBalanceSheet")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto* view = Child<GridView>(screen, "ssTradingAccount");
    ASSERT_NE(view, nullptr);
    const GridModel& ta = screen.Grid(0);
    const int totals = screen.Rules().trading.totalsRow;
    ASSERT_EQ(ta.Text(1, 2), "     Purchases");
    ASSERT_EQ(ta.Text(4, 2), "     Sales");
    ASSERT_TRUE(ta.IsLocked(5, totals));
    KeysOverCell(*view, 2, 2, "999");
    KeysOverCell(*view, 4, 2, "Salez");
    KeysOverCell(*view, 5, totals, "1");
    EXPECT_EQ(ta.Text(2, 2), "999.00");
    EXPECT_EQ(ta.TypedOver(2, 2), std::optional<std::string>("6000.00"));
    EXPECT_EQ(ta.Text(4, 2), "Salez");
    EXPECT_EQ(ta.Text(5, totals), "9000.00");
    EXPECT_FALSE(ta.TypedOver(5, totals));

    const std::filesystem::path chosen = std::filesystem::path(home.folder) / "TA.TXT";
    prompt.QueueFile(chosen.string());
    screen.Export(1);
    ASSERT_EQ(opened, std::vector<std::filesystem::path>{chosen});
    std::ifstream in(chosen, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.size() - 1));
    ASSERT_EQ(lines.size(), 6u + static_cast<size_t>(totals) + 4u);
    // The row keeps its widths: the mark stands in front of what was typed.
    EXPECT_EQ(lines[7], Fit("     Purchases", 48) + "     *999.00" + "    " + Fit("*Salez", 55) + "     9000.00");
    EXPECT_EQ(lines[6 + static_cast<size_t>(totals) - 1].substr(119), "     9000.00");
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"", "* Typed over on the screen; the books do not hold these figures:",
                                        "  Row 2, Purchases: 999.00 typed; the books hold 6000.00.",
                                        "  Row 2, title: \"Salez\" typed; the books hold \"Sales\"."}));

    // A refresh lays the books' figures out again, with no mark.
    screen.Refresh();
    EXPECT_EQ(ta.Text(2, 2), "6000.00");
    EXPECT_FALSE(ta.TypedOver(2, 2));
}

DA_ON_BOTH_ENGINES(FinalAccountsTest);

}  // namespace
}  // namespace veltrano::test
