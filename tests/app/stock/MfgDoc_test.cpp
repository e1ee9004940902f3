// The manufacturer's document dialog: the duty arithmetic and its totals,
// the manufacturer check with the code bound, new rows and their defaults,
// the marks Close and the lookup leave, the close box that undoes a visit,
// and the two dialogs driven offscreen through their widgets.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/shell/zrlookup.h"
#include "app/stock/MfgDocRules.h"
#include "app/stock/frmLot.h"
#include "app/stock/frmMfgDoc.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/support/ScreenControls.h"

namespace veltrano::test {
namespace {

constexpr const char* kStoredDoc = "110704001-03001";

class MfgDocs : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        Insert(*Company(), "PartyMaster", {{"PartyCode", "M1"}, {"PartyName", "Maker One"}, {"PartyType", "MF"}});
        Insert(*Company(), "PartyMaster", {{"PartyCode", "I1"}, {"PartyName", "Importer"}, {"PartyType", "IM"}});
    }
    std::int32_t counter = 0;
    clsStockItemMfgDocs docs;

    void Open(MfgDocRules& rules, const char* total, std::int32_t localMode = 2) {
        rules.xclsStockItemMfgDocs = &docs;
        rules.LocalMode = localMode;
        rules.AllowLotEntry = true;
        rules.txtUAV = "50";
        rules.txtDutyPercent = "10";
        rules.txtEduCess = "2";
        rules.txtSHEduCess = "1";
        rules.TxtTotal = total;
        rules.Load();
    }
    clsStockItemMfgDoc& Stored() {
        auto& d = docs.Add(kStoredDoc);
        d.StockMfgDocId = kStoredDoc;
        d.SuppRG23DNo = "S-1";
        d.MfgrCode = "M1";
        d.MfgrName = "Maker One";
        d.MfgrExInvNo = "EX";
        d.MfgrExInvDate = "01/04/2007";
        d.MfgrExInvQty = 100;
        d.SuppQty = 100;
        d.UnitAssVal = 50;
        d.ExDutyPercent = 10;
        return d;
    }
};

TEST_P(MfgDocs, ANewRowTakesTheHeaderRatesAndTotalsFollowTheDuty) {
    MfgDocRules rules(&Db(), counter);
    Open(rules, "100.00");
    GridModel& grid = rules.Grid();
    EXPECT_EQ(rules.txtTotalGAV, "0.000");
    ASSERT_TRUE(grid.TypeText(mfgcol::kSuppRG23DNo, 1, "S-1"));
    EXPECT_EQ(grid.MaxRows(), 2);
    ASSERT_EQ(docs.Count(), 1);
    EXPECT_EQ(docs.KeyAt(1), "1");
    EXPECT_EQ(docs.Item(1).AEDStatus, kToAdd);
    for (const auto& [col, text] : {std::pair{mfgcol::kSuppQty, "100"}, {mfgcol::kPFCharges, "200"}})
        ASSERT_TRUE(grid.TypeText(col, 1, text));
    EXPECT_EQ(rules.txtAdjust, "100.00");
    EXPECT_EQ(rules.txtTotalGAV, "5000.000");
    EXPECT_EQ(rules.txtTotalDuty, "520.000");
    EXPECT_EQ(rules.txtTotalEduCess, "10.400");
    EXPECT_EQ(rules.txtTotalSHEduCess, "5.200");
    ASSERT_TRUE(grid.TypeText(mfgcol::kEDRoundOff, 1, "-0.2"));
    EXPECT_EQ(rules.txtTotalDuty, "519.800");
    EXPECT_EQ(rules.txtTotalEduCess, "10.400");  // the cesses stay on the computed duty
    ASSERT_TRUE(grid.TypeText(mfgcol::kADUnitVal, 1, "1.5"));
    ASSERT_TRUE(grid.TypeText(mfgcol::kADPercent, 1, "7"));
    EXPECT_EQ(rules.txtTotalAD1, "150.000");

    // A row from the add button has no defaults, and keys go on.
    rules.AddRow();
    EXPECT_EQ(grid.Text(mfgcol::kKey, 1), "2");
    EXPECT_EQ(grid.Text(mfgcol::kUnitAV, 1), "");
}

TEST_P(MfgDocs, TheManufacturerMustBeAMakerOrImporter) {
    MfgDocRules rules(&Db(), counter);
    Stored();
    Open(rules, "100.00");
    GridModel& grid = rules.Grid();
    struct Case {
        const char* typed;
        const char* code;
        const char* name;
    } cases[] = {{"m1", "M1", "Maker One"}, {"I1", "I1", "Importer"}, {"S1", "", ""}, {"M1' OR '1", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(grid.TypeText(mfgcol::kMfgrCode, 1, c.typed));
        EXPECT_EQ(grid.Text(mfgcol::kMfgrCode, 1), c.code);
        EXPECT_EQ(grid.Text(mfgcol::kMfgrName, 1), c.name);
    }
    EXPECT_EQ(docs.Item(1).AEDStatus, kToEdit);
}

TEST_P(MfgDocs, CloseChecksRowsThenCopiesThemAndTheirLotsBack) {
    auto& d = Stored();
    for (const char* id : {"110704001-02001", "110704001-02002"}) {
        auto& lot = d.clsStockItemMfgDocLots().Add(id);
        lot.StockLotID = id;
        lot.StockLotNo = id;
        lot.Quantity = 50;
    }
    MfgDocRules rules(&Db(), counter);
    Open(rules, "90.00");
    GridModel& grid = rules.Grid();
    EXPECT_EQ(grid.Text(mfgcol::kLotType, 1), "Many");
    EXPECT_FALSE(rules.Close());
    EXPECT_EQ(prompt.LastMessage(), "Supplier Quantity Breakup doesn't match with Total Item Quantity");
    ASSERT_TRUE(grid.TypeText(mfgcol::kSuppQty, 1, "90"));
    ASSERT_TRUE(grid.TypeText(mfgcol::kMfgrQty, 1, "80"));
    EXPECT_FALSE(rules.Close());
    EXPECT_EQ(prompt.LastMessage(), "Supplier Qty cannot be greater than Mfgr Document Qty in Row # 1");
    ASSERT_TRUE(grid.TypeText(mfgcol::kMfgrQty, 1, "90"));
    // "One" keeps the first lot with the row's quantity and marks the other.
    ASSERT_TRUE(grid.TypeText(mfgcol::kLotType, 1, "One"));
    ASSERT_TRUE(grid.TypeText(mfgcol::kLotNo, 1, "LOT-A"));
    ASSERT_TRUE(rules.Close()) << prompt.LastMessage();
    EXPECT_EQ(d.SuppQty, 90);
    EXPECT_EQ(d.AEDStatus, kToEdit);
    auto& lots = d.clsStockItemMfgDocLots();
    EXPECT_EQ(lots.Item(1).StockLotNo, "LOT-A");
    EXPECT_EQ(lots.Item(1).Quantity, 90);
    EXPECT_EQ(lots.Item(1).AEDStatus, kToEdit);
    EXPECT_EQ(lots.Item(2).AEDStatus, kToDelete);
    EXPECT_TRUE(rules.Changed());

    // A blank lot type marks stored lots for deletion instead of dropping them.
    MfgDocRules again(&Db(), counter);
    Open(again, "90.00");
    again.AllowLotEntry = false;
    again.Load();
    ASSERT_TRUE(again.Grid().TypeText(mfgcol::kLotType, 1, ""));
    ASSERT_TRUE(again.Close()) << prompt.LastMessage();
    ASSERT_EQ(lots.Count(), 2);
    EXPECT_EQ(lots.Item(1).AEDStatus, kToDelete);
}

// The close box undoes the visit: new documents go, marks come off.
TEST_P(MfgDocs, TheCloseBoxPutsTheDocumentsBack) {
    Stored();
    MfgDocRules rules(&Db(), counter);
    Open(rules, "100.00");
    GridModel& grid = rules.Grid();
    ASSERT_TRUE(grid.TypeText(mfgcol::kSuppRG23DNo, 2, "S-2"));
    grid.SetActiveCell(mfgcol::kSuppRG23DNo, 1);
    rules.DeleteRow();
    EXPECT_EQ(docs.Item(1).AEDStatus, kToDelete);
    EXPECT_EQ(docs.Count(), 2);
    rules.CloseBox();
    ASSERT_EQ(docs.Count(), 1);
    EXPECT_EQ(docs.Item(1).AEDStatus, kUnchanged);
    EXPECT_FALSE(rules.Changed());
}

// The dialogs through their widgets: the caller's boxes, Close, the close
// box, the lookup placing a manufacturer, and the lot dialog of a "Many" row.
TEST_P(MfgDocs, TheDialogsWorkThroughTheirWidgets) {
    clsStockItemLots lineLots;
    frmLot lot(g);
    lot.StockItemOrMfgrItem = kLinesLots;
    lot.LocalMode = 1;
    lot.xclsStockItemLots = &lineLots;
    lot.txtTotal->setText("10.00");
    lot.LoadDialog();
    GridModel& lotGrid = lot.Rules().Grid();
    ASSERT_TRUE(lotGrid.TypeText(lotcol::kLotNo, 1, "A"));
    ASSERT_TRUE(lotGrid.TypeText(lotcol::kQuantity, 1, "10"));
    EXPECT_EQ(Child(lot, "txtAdjust")->text(), "10.00");
    Click(lot, "cmdClose");
    EXPECT_EQ(lot.result(), QDialog::Accepted);
    EXPECT_EQ(lineLots.Count(), 1);
    EXPECT_TRUE(lot.Rules().Changed());
    EXPECT_EQ(lot.windowTitle(), "Lot");

    auto& d = Stored();
    frmMfgDoc dialog(g);
    dialog.xclsStockItemMfgDocs = &docs;
    dialog.LocalMode = 2;
    dialog.AllowLotEntry = true;
    dialog.TxtTotal->setText("100.00");
    dialog.LoadDialog();
    EXPECT_EQ(Child(dialog, "txtTotalGAV")->text(), "5000.000");
    GridModel& grid = dialog.Rules().Grid();
    grid.SetActiveCell(mfgcol::kMfgrCode, 1);
    dialog.showLookup = [&](zrlookup&) {
        g.gLookupCode = "I1";
        g.gLookupName = "Importer";
    };
    int key = kGridKeyInsert;
    grid.KeyDown(key, 0);
    EXPECT_EQ(grid.Text(mfgcol::kMfgrName, 1), "Importer");
    EXPECT_EQ(d.AEDStatus, kToEdit);
    EXPECT_EQ(g.gLookupCode, "");

    // "Many" on a document without lots makes lot "O" and opens the lot
    // dialog. Escape leaves it open; left by the close box, it keeps the
    // removal of lot "O" made there and drops the row added there, which has
    // no number yet.
    bool opened = false;
    dialog.showLots = [&](frmLot& lots) {
        opened = true;
        EXPECT_EQ(lots.StockItemOrMfgrItem, kMfgDocLots);
        EXPECT_EQ(lots.txtTotal->text(), "100.00");
        lots.LoadDialog();
        GridModel& rows = lots.Rules().Grid();
        rows.SetActiveCell(lotcol::kLotNo, rows.MaxRows());
        Click(lots, "cmdAddRow");
        EXPECT_EQ(d.clsStockItemMfgDocLots().Count(), 2);
        rows.SetActiveCell(lotcol::kLotNo, 1);
        ASSERT_EQ(rows.Text(lotcol::kKey, 1), "O");
        Click(lots, "cmdDeleteRow");
        QTest::keyClick(&lots, Qt::Key_Escape);
        EXPECT_EQ(d.clsStockItemMfgDocLots().Count(), 1);
        lots.reject();
    };
    ASSERT_TRUE(grid.TypeText(mfgcol::kLotType, 1, "Many"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(d.clsStockItemMfgDocLots().Count(), 0);
    QTest::keyClick(&dialog, Qt::Key_Escape);  // no cancel button: nothing
    EXPECT_EQ(docs.Item(1).AEDStatus, kToEdit);
    dialog.reject();
    EXPECT_EQ(docs.Item(1).AEDStatus, kUnchanged);
    EXPECT_EQ(docs.Item(1).clsStockItemMfgDocLots().Count(), 0);
}

DA_ON_BOTH_ENGINES(MfgDocs);

}  // namespace
}  // namespace veltrano::test
