// The lot dialog's modes over stored documents, on both engines: the lots an
// issue may draw on (balances with the line's own draw added back, one row
// per lot whatever its valuation rows) and the flags Close leaves on drawn
// lots, links and the line; the purchase- and sales-order set-offs with
// their over-total and over-balance refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/stock/LotRules.h"
#include "common/Numbers.h"
#include "tests/app/stock/StockFixture.h"

namespace veltrano::test {
namespace {

class LotSelection : public StockTest {
protected:
    std::string receiptLine;
    std::string lotId(int n) { return receiptLine.substr(0, 9) + "-0200" + std::to_string(n); }

    // A receipt of three lots of 100 (challan of 05/04/2007, two valuation
    // rows on its line) and a despatch drawing `elsewhere` from lot 1.
    void Receive(double elsewhere) {
        clsStocks docs(g);
        clsStock& h = NewDocument(docs, "11");
        h.clsStockInward().ChallanNo = "CH-1";
        h.clsStockInward().ChallanDate = "05/04/2007";
        clsStockItem& line = AddLine(h, "IT1", 300);
        for (const char* no : {"1", "2", "3"}) {
            auto& lot = line.clsStockItemLots().Add(no);
            lot.LotNo = std::string("L") + no;
            lot.Quantity = 100;
        }
        ASSERT_TRUE(h.Add()) << LastMessage();
        receiptLine = line.StockItemID;
        Insert(*Company(), "SalesTaxMaster", {{"TaxID", "T1"}, {"SalesTax", "VAT 4%"}});
        for (const char* inv : {"V1", "V2"})
            Insert(*Company(), "StockItemValue", {{"StockItemId", receiptLine}, {"InvItemID", inv}, {"SalesTaxID", "T1"}});
        Despatch(elsewhere);
    }
    // A stored despatch of one line drawing `quantity` from lot 1; its id.
    std::string Despatch(double quantity) {
        clsStocks docs(g);
        clsStock& h = DrawingDespatch(docs, receiptLine, quantity);
        auto& lot = h.clsStockItems().Item(1).clsStockOut2Ins().Item(1).clsStockOutItemLots().Add(lotId(1));
        lot.StockLotID = lotId(1);
        lot.Quantity = quantity;
        EXPECT_TRUE(h.Add()) << LastMessage();
        return h.StockID();
    }
    void OpenIssue(LotRules& rules, clsStockItem& line, const char* total, std::int32_t domain = 1,
                   const char* godown = "GD1") {
        rules.StockItemOrMfgrItem = kIssueLots;
        rules.LocalMode = 2;
        rules.xclsStockItem = &line;
        rules.ItemCode = "IT1";
        rules.Consignor = godown;
        rules.OutDocDate = "12/04/2007";
        rules.mStockDomain = domain;
        rules.txtTotal = total;
        rules.Load();
    }
};

TEST_P(LotSelection, AStoredDrawIsOfferedWithItsOwnQuantityAddedBack) {
    Receive(30);
    const std::string ours = Despatch(10);
    struct Case {
        const char* what;
        const char* total;
        const char* qty;   // typed into row 1
        int lotFlag, linkFlag, lineFlag;
    } cases[] = {
        {"unchanged", "10.00", "10", kUnchanged, kUnchanged, kUnchanged},
        {"more", "20.00", "20", kToEdit, kToEdit, kToEdit},
        {"none", "0.00", "0", kToDelete, kToDelete, kToEdit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clsStocks loaded(g);
        ASSERT_EQ(loaded.ReadAll("O", ours, ""), 1);
        clsStockItem& line = loaded.Item(1).clsStockItems().Item(1);
        LotRules rules(&Db());
        OpenIssue(rules, line, c.total);
        GridModel& grid = rules.Grid();
        ASSERT_EQ(grid.MaxRows(), 4);  // three lots and the total row
        EXPECT_EQ(grid.Text(lotcol::kLotId, 1), lotId(1));
        EXPECT_EQ(grid.Value(lotcol::kBalance, 1), 70);  // 100 - (30 + 10) + 10
        EXPECT_EQ(grid.Value(lotcol::kQty, 1), 10);
        EXPECT_EQ(grid.Text(lotcol::kSalesTax, 1), "VAT 4%");
        EXPECT_EQ(grid.Text(lotcol::kDocNo, 1), "CH-1");
        EXPECT_EQ(grid.Text(lotcol::kDocDate, 1), "05/04/2007");
        EXPECT_EQ(grid.Text(lotcol::kParty, 1), "Supplier One");
        EXPECT_EQ(grid.Value(lotcol::kBalance, 4), 270);  // the total row's formula
        ASSERT_TRUE(grid.TypeText(lotcol::kQty, 1, c.qty));
        EXPECT_EQ(rules.txtAdjust, c.total);
        ASSERT_TRUE(rules.Close()) << prompt.LastMessage();
        clsStockOut2In& link = line.clsStockOut2Ins().Item(1);
        EXPECT_EQ(link.clsStockOutItemLots().Item(1).AEDStatus, c.lotFlag);
        EXPECT_EQ(link.AEDStatus, c.linkFlag);
        EXPECT_EQ(line.AEDStatus, c.lineFlag);
        EXPECT_EQ(rules.Changed(), c.lineFlag != kUnchanged);
    }
}

TEST_P(LotSelection, CloseRefusesMismatchAndExcessAndChangesNothing) {
    Receive(0);
    clsStocks docs(g);
    clsStock& h = NewDocument(docs, "31");
    clsStockItem& line = AddLine(h, "IT1", 100.01);
    LotRules rules(&Db());
    OpenIssue(rules, line, "100.01");
    GridModel& grid = rules.Grid();
    // The oldest lots come drawn to the quantity; put back, the lots are
    // chosen by hand.
    EXPECT_EQ(rules.txtAdjust, "100.01");
    for (int row : {1, 2}) ASSERT_TRUE(grid.TypeText(lotcol::kQty, row, "0"));
    ASSERT_TRUE(grid.TypeText(lotcol::kQty, 3, "100.01"));
    EXPECT_FALSE(rules.Close());
    EXPECT_EQ(prompt.LastMessage(), "You have specified Adjusted Qty more than the Balance Quantity in Row No.3");
    EXPECT_EQ(grid.ActiveRow(), 3);
    ASSERT_TRUE(grid.TypeText(lotcol::kQty, 3, "100"));
    EXPECT_FALSE(rules.Close());
    EXPECT_EQ(prompt.LastMessage(), "Lot-wise Breakup Quantity doesn't match with Total Item Quantity");
    EXPECT_EQ(line.clsStockOut2Ins().Count(), 0);
    // A double click fills "Qty." from "Bal. Qty" and "Adjusted" follows.
    grid.DoubleClick(lotcol::kParty, 2);
    EXPECT_EQ(rules.txtAdjust, "200.00");
    grid.DoubleClick(lotcol::kParty, 4);  // the total row
    EXPECT_EQ(rules.txtAdjust, "200.00");
}

// A line that draws on no lot yet opens on the oldest lots drawn to its
// quantity, each up to what is left of it; a line already drawing, or the
// dialog opened to look only, shows what is there. Without the dialog the
// same draws are written when they cover the line, and nothing when they
// do not.
TEST_P(LotSelection, ANewLineTakesTheOldestLotsFirst) {
    Receive(30);
    const std::string ours = Despatch(10);
    struct Case {
        const char* what;
        const char* total;
        std::int32_t mode;
        bool stored;  // the line of the despatch drawing 10 from lot 1
        std::vector<double> drawn;
        bool written;
    } cases[] = {
        {"within the first lot", "50.00", 1, false, {50, 0, 0}, true},
        {"over two lots", "150.00", 1, false, {60, 90, 0}, true},
        {"all the lots", "260.00", 2, false, {60, 100, 100}, true},
        {"more than the lots", "300.00", 1, false, {60, 100, 100}, false},
        {"looked at only", "50.00", 0, false, {0, 0, 0}, false},
        {"already drawing", "50.00", 2, true, {10, 0, 0}, false},
    };
    // Lot 1 holds 100 less the 30 and 10 drawn elsewhere.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clsStocks docs(g);
        clsStocks loaded(g);
        clsStockItem* line = nullptr;
        if (c.stored) {
            ASSERT_EQ(loaded.ReadAll("O", ours, ""), 1);
            line = &loaded.Item(1).clsStockItems().Item(1);
        } else {
            line = &AddLine(NewDocument(docs, "31"), "IT1", Val(c.total));
        }
        LotRules rules(&Db());
        OpenIssue(rules, *line, c.total);
        rules.LocalMode = c.mode;
        rules.Load();
        for (int row = 1; row <= 3; ++row) EXPECT_EQ(rules.Grid().Value(lotcol::kQty, row), c.drawn[row - 1]) << row;
        LotRules headless(&Db());
        OpenIssue(headless, *line, c.total);
        headless.LocalMode = c.mode;
        EXPECT_EQ(headless.DrawOldestFirstAndClose(), c.written);
        if (c.stored) continue;
        double total = 0;
        for (auto& link : line->clsStockOut2Ins()) total += link.clsStockOutItemLots().TotalQuantity();
        EXPECT_EQ(total, c.written ? Val(c.total) : 0);
    }
}

// Excise stock: only lots listed under a document, each once however many
// documents list it, and only from the godown named (the mixed godown too).
TEST_P(LotSelection, ExciseStockListsALotUnderTwoDocumentsOnce) {
    Receive(0);
    for (const char* serial : {"-03001", "-03002"}) {
        const std::string doc = receiptLine.substr(0, 9) + serial;
        Insert(*Company(), "StockItemMfgDoc",
               {{"StockMfgDocId", doc}, {"StockItemId", receiptLine}, {"MfgrCode", "S1"}, {"SuppQty", 100}});
        Insert(*Company(), "StockItemMfgDocLot", {{"StockMfgDocId", doc}, {"StockLotId", lotId(1)}, {"Quantity", 100}});
    }
    clsStocks docs(g);
    clsStock& h = NewDocument(docs, "32");
    clsStockItem& line = AddLine(h, "IT1", 0);
    struct Case {
        std::int32_t domain;
        const char* godown;
        int lots;
    } cases[] = {{2, "GD1", 1}, {2, "GD0000", 0}, {1, "GD0000", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.domain) + " " + c.godown);
        LotRules rules(&Db());
        OpenIssue(rules, line, "0.00", c.domain, c.godown);
        EXPECT_EQ(rules.Grid().MaxRows(), c.lots + 1);
        if (c.lots == 1) {
            EXPECT_EQ(rules.Grid().Text(lotcol::kLotId, 1), lotId(1));
        }
    }
}

class OrderSetoff : public StockTest {
protected:
    void SetUp() override {
        StockTest::SetUp();
        daCommon& c = *Company();
        Exec(c, "UPDATE \"PartyMaster\" SET \"AccountCode\" = 'A1' WHERE \"PartyCode\" = 'S1'");
        Exec(c, "UPDATE \"PartyMaster\" SET \"AccountCode\" = 'A2' WHERE \"PartyCode\" = 'C1'");
        // An order placed on another party of the consignor's account.
        Insert(c, "PartyMaster", {{"PartyCode", "S2"}, {"PartyName", "Supplier Two"}, {"PartyType", "SU"},
                                  {"AccountCode", "A1"}});
        Insert(c, "PO", {{"POId", "PO2"}, {"PONo", "PO/2"}, {"PartyCode", "S2"}});
        Insert(c, "POItem", {{"POItemId", "PO2-01001"}, {"POId", "PO2"}, {"ItemCode", "IT1"}, {"Quantity", 60.0}});
        Insert(c, "POItem", {{"POItemId", "PO2-01002"}, {"POId", "PO2"}, {"ItemCode", "IT1"}, {"Quantity", 70.0}});
        Insert(c, "SO", {{"SOId", "SO1"}, {"SONo", "SO/1"}, {"PartyCode", "C1"}});
        Insert(c, "SOItem", {{"SOItemId", "SO1-01001"}, {"SOId", "SO1"}, {"ItemCode", "IT1"}, {"Quantity", 40.0}});
    }
    void Open(LotRules& rules, std::int32_t mode, const char* total) {
        rules.StockItemOrMfgrItem = mode;
        rules.LocalMode = 1;
        rules.ItemCode = "IT1";
        rules.Consignor = "S1";
        rules.Consignee = "C1";
        rules.Accountcode = "A2";
        rules.txtTotal = total;
        rules.Load();
    }
};

TEST_P(OrderSetoff, OnlyAnExcessIsRefused) {
    struct Case {
        const char* first;
        const char* second;
        bool closes;
        const char* message;
        std::int32_t links;
    } cases[] = {
        {"60", "40", true, "", 2},
        {"60", "50", false, "PO-wise Breakup Quantity doesn't match with Total Item Quantity", 0},
        {"30", "0", true, "", 1},
        {"0", "80", false, "You have specified Adjusted Qty more than the Balance Quantity in Row No.2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "+" + c.second);
        prompt.Clear();
        clsStockItemPOItems links;
        LotRules rules(&Db());
        rules.xclsStockItemPOItems = &links;
        Open(rules, kPOSetoff, "100.00");
        EXPECT_EQ(rules.Caption(), "PO Setoff");
        GridModel& grid = rules.Grid();
        ASSERT_EQ(grid.MaxRows(), 3);  // PO1 names no party: not offered
        EXPECT_EQ(grid.Value(lotcol::kOrderBalance, 1), 60);
        EXPECT_EQ(grid.Value(lotcol::kOrderBalance, 2), 70);
        ASSERT_TRUE(grid.TypeText(lotcol::kOrderQty, 1, c.first));
        ASSERT_TRUE(grid.TypeText(lotcol::kOrderQty, 2, c.second));
        EXPECT_EQ(rules.Close(), c.closes);
        EXPECT_EQ(prompt.LastMessage(), c.message);
        ASSERT_EQ(links.Count(), c.links);
        for (const auto& link : links) EXPECT_EQ(link.AEDStatus, kToAdd);
    }
}

// A despatch line taken over from a sales order holds its link without a
// key: Close replaces it by a keyed one, or by none when set to 0.
TEST_P(OrderSetoff, ATakenOverSetoffIsReplacedOrDropped) {
    for (const char* qty : {"40", "0"}) {
        SCOPED_TRACE(qty);
        clsStockItemSOItems links;
        auto& taken = links.Add("");
        taken.SOItemId = "SO1-01001";
        taken.Quantity = 40;
        LotRules rules(&Db());
        rules.xclsStockItemSOItems = &links;
        Open(rules, kSOSetoff, "40.00");
        GridModel& grid = rules.Grid();
        ASSERT_EQ(grid.MaxRows(), 2);
        EXPECT_EQ(grid.Value(lotcol::kOrderQty, 1), 40);
        ASSERT_TRUE(grid.TypeText(lotcol::kOrderQty, 1, qty));
        ASSERT_TRUE(rules.Close());
        if (std::string(qty) == "0") {
            EXPECT_EQ(links.Count(), 0);
        } else {
            ASSERT_EQ(links.Count(), 1);
            EXPECT_EQ(links.KeyAt(1), "SO1-01001");
            EXPECT_EQ(links.Item(1).AEDStatus, kToAdd);
        }
    }
}

DA_ON_BOTH_ENGINES(LotSelection);
DA_ON_BOTH_ENGINES(OrderSetoff);

}  // namespace
}  // namespace veltrano::test
