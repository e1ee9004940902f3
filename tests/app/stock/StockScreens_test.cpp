// The stock enquiry and reconciliation screens offscreen: the viewer's rights
// and the Auto Refresh state it stores, its list after Enter, the square-off
// driven through its grids and its Enter and Escape keys, Break Lot through
// its new-lot grid and Escape, and Product Query's navigator.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "app/core/CompanyDbAccess.h"
#include "app/core/SessionRights.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RegModule.h"
#include "app/stock/frmBreakLot.h"
#include "app/stock/frmProductQuery.h"
#include "app/stock/frmStockView.h"
#include "platform/grid/GridView.h"
#include "platform/ui/MdiScreen.h"
#include "app/stock/frmSwoPReco.h"
#include "data/schema/Schema.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/support/GrantedLetters.h"
#include "tests/support/GridTyping.h"
#include "tests/support/ScopedHome.h"

namespace veltrano::test {
namespace {

class StockScreens : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        Insert(*Company(), "ItemMasterClass", {{"ICNo", 10}, {"ParentICNo", 1}, {"Description", "Metals"}, {"TreeID", "01"}});
        Insert(*Company(), "ItemMaster", {{"ItemCode", "AB1"}, {"ItemDesc", "Desc AB1"}, {"ICNo", 10}, {"UOM", "Kg"}});
    }
    std::shared_ptr<GrantedLetters> Secure(const std::string& letters) {
        if (!systemMade) {
            Connection c(systemDb.ConnectionString());
            schema::CreateSystemDatabase(c, schema::DefaultSystemDatabasePassword());
            systemMade = true;
        }
        const std::string& cs = systemDb.ConnectionString();
        g.gVossysPath = cs.substr(cs.find("Data Source=") + 12);
        g.gSecurityActive = true;
        auto rights = std::make_shared<GrantedLetters>(letters);
        g.gCurrentSession = rights;
        return rights;
    }
    static std::string Stored(const char* value) {
        RegHandle key = RegModule::OpenRegistryKey(kHkeyLocalMachine, kStockViewerKey);
        std::string text = RegModule::ReadRegistryString(key, value);
        RegModule::CloseRegistryKey(key);
        return text;
    }
    // The viewer remembers its switches in the registry: a folder of its own,
    // or the File and Server runs of one case overwrite each other's values.
    ScopedHome home_;
    ScratchDatabase systemDb{DbKind::File};
    bool systemMade = false;

    // Break Lot on IT1's first open lot, as its lookup lists them.
    void ChooseFirstLot(frmBreakLot& screen) {
        screen.Rules().ChooseItem("IT1", "Item IT1");
        screen.pickLot = [this](ExtLookupRequest request) {
            ExtLookup lookup(std::move(request), CompanyDbOf(g));
            lookup.Load();
            std::array<std::string, kExtLookupSlots> first{};
            if (lookup.RowCount() > 0) lookup.Pick(1, first);
            return first;
        };
        screen.LookupLot();
    }
    static std::string Box(QWidget& screen, const char* name) {
        return screen.findChild<QLineEdit*>(name)->text().toStdString();
    }
};

TEST_P(StockScreens, WithoutTheInquiryRightAutoRefreshIsOffAndStoredSo) {
    RegModule::SaveRegistryValue(kStockViewerKey, "Auto Refresh", "1");
    struct Case {
        const char* letters;
        bool refresh;
        const char* stored;
    } cases[] = {{"P", false, "0"}, {"IP", true, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        RegModule::SaveRegistryValue(kStockViewerKey, "Auto Refresh", "1");
        auto rights = Secure(c.letters);
        frmStockView view(g);
        EXPECT_EQ(rights->program, "R0241");
        EXPECT_EQ(view.RefreshButton()->isEnabled(), c.refresh);
        EXPECT_EQ(view.AutoRefresh()->isChecked(), c.refresh);
        view.close();
        EXPECT_EQ(Stored("Auto Refresh"), c.stored);
    }
}

TEST_P(StockScreens, RefreshListsTheChosenClassWithATotalRow) {
    ReceiveInLots("AB1", 12);
    frmStockView view(g);
    view.show();
    ASSERT_NE(view.Tree()->currentItem(), nullptr);
    EXPECT_EQ(view.Tree()->currentItem()->text(0), "Metals");
    // Enter in the tree presses Refresh, the window's default button.
    QTest::keyClick(view.Tree(), Qt::Key_Return);
    ASSERT_EQ(view.List()->rowCount(), 2);
    EXPECT_EQ(view.List()->item(0, 0)->text(), "AB1");
    EXPECT_EQ(view.List()->item(0, 3)->text(), "12");
    EXPECT_EQ(view.List()->item(1, 0)->text(), "Total");
    view.List()->setCurrentCell(1, 0);
    view.ShowReceiptDetails();  // the total row shows nothing
    EXPECT_TRUE(prompt.Entries().empty());
    view.List()->setCurrentCell(0, 0);
    view.ShowReceiptDetails();
    ASSERT_FALSE(prompt.Entries().empty());
    EXPECT_NE(prompt.Entries().back().text.find("=========\r\n12\r\n"), std::string::npos);
}

// The viewer and the square-off open at the workspace's top left over
// another screen; the viewer's frame offers no maximize button.
TEST_P(StockScreens, TheViewerAndTheSquareOffOpenAtTheTopLeft) {
    ReceiveInLots("AB1", 12);
    QMdiArea area;
    area.resize(1400, 900);
    area.show();
    AddScreenWindow(area, new QWidget)->show();
    QMdiSubWindow* viewer = AddScreenWindow(area, new frmStockView(g));
    viewer->show();
    EXPECT_EQ(viewer->pos(), QPoint(0, 0));
    EXPECT_FALSE(viewer->windowFlags() & Qt::WindowMaximizeButtonHint);
    auto* squareOff = new frmSwoPReco(g);
    QMdiSubWindow* sub = AddScreenWindow(area, squareOff);
    sub->show();
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // Its lists take their designed widths in characters.
    auto* sales = squareOff->findChild<QTableWidget*>("ssSales");
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->columnWidth(5), CharacterColumnPixels(*sales, 13, "Consignee"));
    auto* receipts = squareOff->findChild<QTableWidget*>("ssPurchase");
    EXPECT_EQ(receipts->columnWidth(3), CharacterColumnPixels(*receipts, 6.5, "Doc Date"));
}

TEST_P(StockScreens, TheListMenuIsTheMainWindowsStockViewerMenuAndItsMarkIsCleared) {
    ReceiveInLots("AB1", 12);
    QTemporaryDir folder;
    MainWindowOptions options;
    options.iniFile = folder.filePath("KV2003.INI").toStdString();
    zrmdi window(g, options);
    QAction* copy = window.MenuItem("mnuSVCopyItem");
    ASSERT_NE(copy, nullptr);
    frmStockView view(g);
    view.RefreshButton()->click();
    view.List()->setCurrentCell(0, 0);
    QMenu* shown = nullptr;
    QAction* choice = nullptr;
    view.popupMenu = [&](QMenu& menu, const QPoint&) {
        shown = &menu;
        if (choice) choice->trigger();
    };
    struct Case {
        QAction* choice;
        const char* clipboard;
    } cases[] = {{nullptr, "before"}, {copy, "AB1"}};
    for (const Case& c : cases) {
        QApplication::clipboard()->setText("before");
        choice = c.choice;
        emit view.List()->customContextMenuRequested(QPoint(1, 1));
        EXPECT_EQ(shown, window.Menu("mnuStkVwr"));
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.clipboard);
        EXPECT_FALSE(copy->isChecked());
    }
}

TEST_P(StockScreens, TheSquareOffRunsThroughItsGrids) {
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 2}, {"LotwiseStkMgmt", "N"}});
    Insert(*Company(), "ItemMaster", {{"ItemCode", "IT3"}, {"ItemDesc", "Item IT3"}, {"ICNo", 2}});
    ReceiveInLots("IT3", 40);
    clsStocks docs(g);
    clsStock& h = NewDocument(docs, "31");
    AddLine(h, "IT3", 25);
    ASSERT_TRUE(h.Add()) << LastMessage();
    frmSwoPReco screen(g);
    screen.show();
    // Enter presses Fill Sales and Escape Close, as the screen's default
    // and cancel buttons.
    QTest::keyClick(screen.Sales(), Qt::Key_Return);
    ASSERT_EQ(screen.Sales()->rowCount(), 1);
    screen.Sales()->setCurrentCell(0, 1);
    ASSERT_EQ(screen.Purchase()->rowCount(), 1);
    screen.Purchase()->item(0, 8)->setCheckState(Qt::Checked);
    EXPECT_EQ(screen.Purchase()->item(0, 7)->text(), "25.00");
    screen.Update();
    EXPECT_EQ(screen.Sales()->rowCount(), 0);
    EXPECT_EQ(Count("FROM \"StockOut2In\""), 1);
    QTest::keyClick(screen.Sales(), Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
}

TEST_P(StockScreens, BreakLotTakesItsRowsFromTheGridAndClearsAfterOk) {
    ReceiveInLots("IT1", 100, {100});
    frmBreakLot screen(g);
    screen.show();
    ChooseFirstLot(screen);
    GridView& grid = *screen.Grid();
    // A quantity alone leaves the entry row as it is; a lot number makes it
    // a row with a fresh entry row below.
    TypeInCell(grid, breakcol::kQty, 1, "30");
    EXPECT_EQ(grid.Model().MaxRows(), 1);
    TypeInCell(grid, breakcol::kLotNo, 1, "N1");
    EXPECT_EQ(grid.Model().MaxRows(), 2);
    EXPECT_EQ(Box(screen, "txtBreakupQty"), "30.00");
    // Add Row opens a row above the active one; Delete Row takes it away.
    GoToCell(grid, grid.IndexOf(breakcol::kLotNo, 1), breakcol::kLotNo, 1);
    QTest::mouseClick(screen.findChild<QPushButton*>("cmdAddRow"), Qt::LeftButton);
    EXPECT_EQ(grid.Model().MaxRows(), 3);
    EXPECT_EQ(grid.Model().Text(breakcol::kLotNo, 2), "N1");
    QTest::mouseClick(screen.findChild<QPushButton*>("cmdDeleteRow"), Qt::LeftButton);
    EXPECT_EQ(grid.Model().MaxRows(), 2);
    EXPECT_EQ(grid.Model().Text(breakcol::kLotNo, 1), "N1");
    QTest::mouseClick(screen.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(Count("FROM \"StockItemLot\""), 2);
    EXPECT_EQ(grid.Model().MaxRows(), 1);
    EXPECT_TRUE(screen.Rules().ItemCode.empty());
    // Escape presses Clear, not Cancel: the screen stays for the next break.
    screen.Rules().ChooseItem("IT1", "Item IT1");
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_TRUE(screen.Rules().ItemCode.empty());
    // Its new lot numbers take their designed width; shown over a window in
    // a corner, it stands in the middle of the screen, not of that window.
    EXPECT_EQ(grid.columnWidth(0), CharacterColumnPixels(grid, 14.75, "New Lot"));
    QWidget owner;
    owner.setGeometry(0, 0, 200, 150);
    owner.show();
    frmBreakLot over(g, &owner);
    over.show();
    const QRect screenArea = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE(std::abs(over.frameGeometry().center().x() - screenArea.center().x()), 10);
}

// Typed into the Qty cell, 12.345 is taken as the cell shows it, 12.35, and
// the lot of 100 becomes 87.65 and 12.35; a text that is no number stays in
// the cell as typed and OK refuses it with its row, writing nothing.
TEST_P(StockScreens, BreakLotTakesATypedQuantityAsItsCellShowsItAndRefusesNoNumberInWords) {
    const std::string line = ReceiveInLots("IT1", 100, {100});
    const std::string source = line.substr(0, 9) + "-02001", added = line.substr(0, 9) + "-02002";
    frmBreakLot screen(g);
    screen.show();
    ChooseFirstLot(screen);
    GridView& grid = *screen.Grid();
    auto* ok = screen.findChild<QPushButton*>("cmdOK");
    TypeInCell(grid, breakcol::kLotNo, 1, "N1");
    TypeInCell(grid, breakcol::kQty, 1, "5x00");
    EXPECT_EQ(grid.Model().Text(breakcol::kQty, 1), "5x00");
    prompt.Clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(LastMessage(), "Qty in Row 1 (5x00) is not a number. Please give a valid Qty.");
    EXPECT_EQ(Count("FROM \"StockItemLot\""), 1);
    EXPECT_EQ(grid.Model().Text(breakcol::kQty, 1), "5x00");
    EXPECT_EQ(grid.Model().Text(breakcol::kLotNo, 1), "N1");

    TypeInCell(grid, breakcol::kQty, 1, "12.345");
    EXPECT_EQ(grid.Model().Text(breakcol::kQty, 1), "12.35");
    EXPECT_EQ(Box(screen, "txtBreakupQty"), "12.35");
    prompt.Clear();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(prompt.Entries().empty()) << LastMessage();
    const auto lot = [&](const std::string& id) {
        return Db().Scalar("SELECT \"Quantity\" FROM \"StockItemLot\" WHERE \"StockLotId\" = ?", {Value(id)}).DoubleOr(-1);
    };
    EXPECT_EQ(lot(source), 87.65);
    EXPECT_EQ(lot(added), 12.35);
    EXPECT_EQ(Db().Scalar("SELECT SUM(\"Quantity\") FROM \"StockItemLot\" WHERE \"StockItemId\" = ?", {Value(line)})
                  .DoubleOr(-1),
              100);
    EXPECT_EQ(grid.Model().MaxRows(), 1);
}

TEST_P(StockScreens, ProductQueryNavigatesByItsScrollBar) {
    frmProductQuery query(g);
    query.Query();
    EXPECT_EQ(query.Rules().Count(), 3);  // AB1, IT1, IT2
    query.Navigator()->setValue(3);
    EXPECT_EQ(query.Rules().Current()->itemCode, "IT2");
    EXPECT_EQ(query.Grid()->rowCount(), 1);
}

DA_ON_BOTH_ENGINES(StockScreens);

}  // namespace
}  // namespace veltrano::test
