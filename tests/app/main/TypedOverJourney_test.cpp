// Figures typed over on the screens that show the books' figures, through
// the assembled program on both engines, by keys as a clerk types them. On
// the final accounts a cell its statement leaves unlocked takes the figure
// and shows it as typed, and the statement's file writes it marked and
// names the books' figure below the statement; its locked cells keep
// theirs. Every other screen that shows computed figures on a grid takes no
// typing at all: the grid, and the file it writes where it writes one, are
// what they were before the keys.
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/ledger/frmProfitLoss.h"
#include "platform/config/ConfigFolders.h"
#include "tests/app/main/JourneyFixture.h"

namespace veltrano::test {
namespace {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> FileLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(FileText(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every cell's text of a grid, rows by lines.
std::string AllTexts(const GridModel& grid) {
    return grid.MaxRows() > 0 ? grid.TabText(1, 1, grid.MaxCols(), grid.MaxRows()) : std::string();
}

// Every cell's text of a table, rows by lines.
std::string AllTexts(const QTableWidget& table) {
    std::string out;
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c)
            out += (c ? "\t" : "") + (table.item(r, c) ? table.item(r, c)->text().toStdString() : std::string());
        out += "\n";
    }
    return out;
}

// Keys over a table's cell as a clerk would try them: a click on it, the
// figure typed, F2 and the figure again, then Enter.
void KeysOverTableCell(QTableWidget& table, int row, int col, const QString& text) {
    const QRect at = table.visualRect(table.model()->index(row, col));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at.center());
    QTest::keyClicks(&table, text);
    QTest::keyClick(&table, Qt::Key_F2);
    if (QWidget* editor = QApplication::focusWidget(); editor && editor != &table) QTest::keyClicks(editor, text);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &table, Qt::Key_Return);
    QCoreApplication::processEvents();
}

class TypedOverJourneyTest : public JourneyTest {
protected:
    // The supplier's bill (100 bolts at 40.00) and 10 of them sold to the
    // buyer on credit at 60.00: figures in every statement and in the
    // buyer's books.
    void Books() {
        FirstRun();
        if (HasFatalFailure()) return;
        {
            ModalSteps steps;
            PurchaseBill(steps);
        }
        if (HasFatalFailure()) return;
        BoltsSoldOnCredit("0001", "12/04/2007", 10, 60);
    }
};

// Balance Sheet, Refresh, then on each statement's tab a figure its
// statement leaves unlocked typed over: the grid shows it as typed, the
// statement's export writes it marked and, below the statement, what was
// typed and what the books hold. A locked figure takes no keys.
TEST_P(TypedOverJourneyTest, AFigureTypedOverOnTheFinalAccountsIsMarkedInEachFileWithTheBooksFigure) {
    Books();
    if (HasFatalFailure()) return;
    Menu("mnu_balancesheet");
    auto* screen = dynamic_cast<frmProfitLoss*>(Screen("ProfitLoss"));
    ASSERT_NE(screen, nullptr);
    std::vector<std::filesystem::path> opened;
    screen->openFile = [&opened](const std::filesystem::path& path) { opened.push_back(path); };
    Press(*screen, "cmdRefresh");
    const struct {
        const char* tab;
        const char* grid;
        int index;   // of Grid()
        int button;  // cmdView(n)
        const char* file;
        size_t amountWidth;
    } statements[] = {
        {"&2 Trading Account", "ssTradingAccount", 0, 1, "TA.TXT", 12},
        {"&3 Profit && Loss Account", "ssProfitLoss", 1, 2, "PL.TXT", 16},
        {"&4 Balance Sheet", "ssBalanceSheet", 2, 0, "BS.TXT", 16},
    };
    for (const auto& s : statements) {
        SCOPED_TRACE(s.grid);
        ClickTab(*screen, "tabBalanceSheet", s.tab);
        auto* view = Child<GridView>(*screen, s.grid);
        ASSERT_NE(view, nullptr);
        GridModel& grid = screen->Grid(s.index);
        int col = 0, row = 0, locked = 0;
        for (int r = 1; r <= grid.MaxRows() && !col; ++r) {
            for (int c : {2, 5}) {
                if (grid.Text(c, r).empty()) continue;
                if (grid.IsLocked(c, r)) {
                    if (!locked) locked = r * 10 + c;
                } else if (!col && !Trimmed(grid.Text(c - 1, r)).empty()) {
                    col = c;
                    row = r;
                }
            }
        }
        ASSERT_GT(col, 0) << "no unlocked figure on " << s.grid << ":\n" << AllTexts(grid);
        const std::string books = grid.Text(col, row);
        const std::string title = Trimmed(grid.Text(col - 1, row));
        ASSERT_NE(books, "999.00");
        KeysOverCell(*view, col, row, "999");
        EXPECT_EQ(grid.Text(col, row), "999.00");
        EXPECT_EQ(grid.TypedOver(col, row), std::optional<std::string>(books));
        EXPECT_EQ(view->model()->data(view->IndexOf(col, row), Qt::ToolTipRole).toString().toStdString(),
                  "Typed over: the books hold " + books + ".");
        if (locked) {
            const int lc = locked % 10, lr = locked / 10;
            const std::string figure = grid.Text(lc, lr);
            KeysOverCell(*view, lc, lr, "1");
            EXPECT_EQ(grid.Text(lc, lr), figure) << "a locked figure took the keys";
            EXPECT_FALSE(grid.TypedOver(lc, lr));
        }

        ClickTab(*screen, "tabBalanceSheet", "&1 Options");
        opened.clear();
        const std::filesystem::path file = folder.Path() / s.file;
        prompt.QueueFile(file.string());
        Press(*screen, ("cmdView(" + std::to_string(s.button) + ")").c_str());
        ASSERT_EQ(opened, std::vector<std::filesystem::path>{file}) << prompt.LastMessage();
        const std::vector<std::string> lines = FileLines(file);
        ASSERT_GT(lines.size(), 6u + static_cast<size_t>(row));
        const std::string& line = lines[6 + static_cast<size_t>(row) - 1];
        const std::string field =
            col == 2 ? line.substr(48, s.amountWidth) : line.substr(line.size() - s.amountWidth);
        EXPECT_EQ(field, std::string(s.amountWidth - 7, ' ') + "*999.00") << line;
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
                  (std::vector<std::string>{"", "* Typed over on the screen; the books do not hold these figures:",
                                            "  Row " + std::to_string(row) + ", " + title + ": 999.00 typed; the "
                                            "books hold " + books + "."}));
        // Only the typed figure is marked.
        size_t marks = 0;
        for (size_t i = 6; i + 3 < lines.size(); ++i) marks += lines[i].find('*') != std::string::npos;
        EXPECT_EQ(marks, 1u);
    }
    CheckStep("figures typed over on the final accounts");
}

// Every other screen that shows the books' figures on a grid: keys typed
// over its figures change nothing, mark nothing, and what it writes from
// the grid (where it writes anything) is what it wrote before them.
TEST_P(TypedOverJourneyTest, KeysOverTheFiguresOfEveryOtherReportGridChangeNothing) {
    Books();
    if (HasFatalFailure()) return;
    struct Case {
        const char* name;
        // Opens the screen from its menu and fills its grid; the grid.
        std::function<GridView*()> open;
        // The file the screen writes from the grid, when it writes one.
        std::function<std::optional<std::string>(QWidget&)> written;
        const char* screenName;
    };
    const auto noFile = [](QWidget&) { return std::optional<std::string>(); };
    const Case cases[] = {
        {"quick ledger",
         [this]() -> GridView* {
             Menu("mnuRQuickLedger");
             QWidget* s = Screen("QuickLedger");
             if (!s) return nullptr;
             TypeAndLeave(*s, "txtaccount", "SD1");
             Press(*s, "cmdDisplayQL");
             return Child<GridView>(*s, "ssQuickLedger");
         },
         noFile, "QuickLedger"},
        {"bills receivable",
         [this]() -> GridView* {
             Menu("mnuRChitthiRpt");
             QWidget* s = Screen("frmBillsReceivable");
             if (!s) return nullptr;
             TypeAndLeave(*s, "txtaccount", "SD1");
             Press(*s, "cmdDisplayInv");
             Press(*s, "cmdSelectAll");
             return Child<GridView>(*s, "ssChitthiPrint");
         },
         [this](QWidget& s) -> std::optional<std::string> {
             // The reminder letters of the bills ticked, written by Generate.
             prompt.QueueAnswer(Answer::Yes);
             Press(s, "cmdGenerate");
             const std::filesystem::path file = DataFolder() / "Chitthi.Txt";
             return std::filesystem::exists(file) ? FileText(file) : std::string("no letters written");
         },
         "frmBillsReceivable"},
        {"customer profile",
         [this]() -> GridView* {
             Menu("mnuMISSCustProf");
             QWidget* s = Screen("frmCustProfile");
             if (!s) return nullptr;
             TypeAndLeave(*s, "txtPartyCode", "SD1");
             ClickNode(*Child<QTreeWidget>(*s, "tvwCustProf"), "All Invoices", "Sales Invoice");
             return Child<GridView>(*s, "ssCustProfile");
         },
         noFile, "frmCustProfile"},
        {"sales chart",
         [this]() -> GridView* {
             Menu("mnuMISCSales");
             QWidget* s = Screen("frmChart");
             if (!s) return nullptr;
             Press(*s, "cmdDisplay");
             Press(*s, "cmdDatasheet");
             return Child<GridView>(*s, "ssDatasheet");
         },
         noFile, "frmChart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.Clear();
        GridView* view = c.open();
        ASSERT_NE(view, nullptr) << prompt.LastMessage();
        QWidget* screen = Screen(c.screenName);
        ASSERT_NE(screen, nullptr);
        GridModel& grid = view->Model();
        ASSERT_GT(grid.MaxRows(), 0) << "the grid shows nothing; " << prompt.LastMessage();
        const std::string before = AllTexts(grid);
        const std::optional<std::string> fileBefore = c.written(*screen);
        if (fileBefore) {
            EXPECT_NE(*fileBefore, "no letters written") << prompt.LastMessage();
        }
        // Keys over every figure and title of the first rows.
        int typedOver = 0;
        for (int r = 1; r <= std::min(grid.MaxRows(), 3); ++r) {
            for (int col = 1; col <= grid.MaxCols(); ++col) {
                if (grid.IsColumnHidden(col) || grid.Text(col, r).empty()) continue;
                const GridCellType type = grid.KindAt(col, r).type;
                if (type == GridCellType::CheckBox || type == GridCellType::Button) continue;
                KeysOverCell(*view, col, r, "999");
                ++typedOver;
                EXPECT_FALSE(grid.TypedOver(col, r)) << col << "," << r;
            }
        }
        EXPECT_GT(typedOver, 0);
        EXPECT_EQ(AllTexts(grid), before);
        EXPECT_EQ(c.written(*screen), fileBefore);
        if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) frame->close();
        else screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    CheckStep("keys over the report grids");
}

// The stock screens that show the books' quantities on a table of their
// own, the stock viewer's balances and the product query's stock per
// godown: keys typed over their figures change none of them. Neither
// writes a file of its table.
TEST_P(TypedOverJourneyTest, KeysOverTheFiguresOfTheStockTablesChangeNothing) {
    Books();
    if (HasFatalFailure()) return;
    // Keys over the first rows' cells that show something; the cells typed over.
    const auto keysOver = [](QTableWidget& table) {
        int typedOver = 0;
        for (int r = 0; r < std::min(table.rowCount(), 3); ++r)
            for (int c = 0; c < table.columnCount(); ++c) {
                if (table.isColumnHidden(c) || !table.item(r, c) || table.item(r, c)->text().isEmpty()) continue;
                KeysOverTableCell(table, r, c, "999");
                ++typedOver;
            }
        return typedOver;
    };
    {
        SCOPED_TRACE("stock viewer");
        Menu("mnuRSStockViewer");
        QWidget* viewer = Screen("frmStockView");
        ASSERT_NE(viewer, nullptr) << prompt.LastMessage();
        auto* tree = Child<QTreeWidget>(*viewer, "tvw");
        auto* list = Child<QTableWidget>(*viewer, "lvw");
        // The first class of the tree whose balances show the bolts.
        QStringList classes;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) != "Selective Items") classes << (*it)->text(0);
        for (const QString& node : classes) {
            if (list->rowCount() > 0) break;
            ClickNode(*tree, node);
            Click(*viewer, "cmdDisplay");
        }
        ASSERT_GT(list->rowCount(), 0) << prompt.LastMessage();
        const std::string before = AllTexts(*list);
        EXPECT_GT(keysOver(*list), 0);
        EXPECT_EQ(AllTexts(*list), before);
        EXPECT_TRUE(Screen("frmStockView")) << "the keys closed the viewer";
        if (auto* frame = qobject_cast<QMdiSubWindow*>(viewer->parentWidget())) frame->close();
        QCoreApplication::processEvents();
    }
    {
        SCOPED_TRACE("product query");
        ModalSteps steps;
        std::string before, after;
        int typedOver = 0;
        steps.On("frmProductQuery", [&](QDialog& dialog) {
            TypeAndLeave(dialog, "txtProductCriteria", "BOLT10");
            Press(dialog, "cmdQuery");
            auto* table = Child<QTableWidget>(dialog, "ssProductBreakup");
            before = AllTexts(*table);
            typedOver = keysOver(*table);
            after = AllTexts(*table);
            dialog.reject();
        });
        Menu("mnuRSProdQuery");
        EXPECT_EQ(steps.Seen(), (std::vector<std::string>{"frmProductQuery"}));
        EXPECT_TRUE(steps.Unexpected().empty()) << prompt.LastMessage();
        // The bolts in the godown: 100 bought, 10 sold.
        EXPECT_NE(before.find("\t90.00\t"), std::string::npos) << before;
        EXPECT_GT(typedOver, 0);
        EXPECT_EQ(after, before);
    }
    CheckStep("keys over the stock tables");
}

JOURNEYS_ON_BOTH_ENGINES(TypedOverJourneyTest);

}  // namespace
}  // namespace veltrano::test
