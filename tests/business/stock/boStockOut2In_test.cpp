// A despatched line's draws on a receipt line: the link, its lot draws and
// its document draws written together, read back once each, refused beyond
// what the receipt holds, and removed together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/core/boStockState.h"
#include "business/items/boItem.h"
#include "business/lots/boStockItemMfgDocs.h"
#include "business/lots/boStockItemMfgDocLot.h"
#include "business/lots/boStockOut2In.h"
#include "business/lots/boStockOutDraws.h"
#include "business/parties/boParty.h"
#include "business/stock/boStockItem.h"
#include "business/stock/boStockItemLot.h"
#include "business/stock/boStockItems.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

class boStockOut2InTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        Insert(*Company(), "ItemMaster", {{"ItemCode", "FAN"}});
        // A receipt line of 5 whose document holds lots of 2 and 3; a second
        // document lists the first lot again.
        boStockItem receipt;
        receipt.StockId = "110704001";
        receipt.StockItemID = "110704001-01001";
        receipt.itemcode()->itemcode = "FAN";
        receipt.Quantity = 5;
        auto doc = std::make_shared<boStockItemMfgDoc>();
        doc->SuppQty = 5;
        for (auto [lotNo, quantity] : {std::pair{"L1", 2.0}, std::pair{"L2", 3.0}}) {
            auto lot = std::make_shared<boStockItemMfgDocLot>();
            lot->StockLotNo = lotNo;
            lot->Quantity = quantity;
            doc->StockItemMfgDocLots()->Add(lot, lotNo);
        }
        receipt.StockItemMfgDocs()->Add(doc, "D1");
        receipt.Initial(Company());
        std::int32_t lot = 0, docs = 0;
        EXPECT_TRUE(receipt.Add(lot, docs));
        Insert(*Company(), "StockItemMfgDoc", {{"StockMfgDocId", "110704001-03000"}, {"StockItemId", "110704001-01001"}});
        Insert(*Company(), "StockItemMfgDocLot",
               {{"StockMfgDocId", "110704001-03000"}, {"StockLotId", "110704001-02002"}, {"Quantity", 3}});
    }

    std::shared_ptr<boStockItem> Despatch(double lot1, double lot2, double doc) {
        auto line = std::make_shared<boStockItem>();
        line->StockId = "310704001";
        line->StockItemID = "310704001-01001";
        line->itemcode()->itemcode = "FAN";
        line->Quantity = lot1 + lot2;
        auto link = std::make_shared<boStockOut2In>();
        link->StockItemInId = "110704001-01001";
        link->Quantity = lot1 + lot2;
        for (auto [id, quantity] : {std::pair{"110704001-02001", lot1}, std::pair{"110704001-02002", lot2}}) {
            auto draw = std::make_shared<boStockOutItemLot>();
            draw->StockLotID = id;
            draw->Quantity = quantity;
            link->StockOutItemLots()->Add(draw, id);
        }
        auto docDraw = std::make_shared<boStockOutItemMfgDoc>();
        docDraw->StockMfgDocId = "110704001-03001";
        docDraw->Quantity = doc;
        link->StockOutItemMfgDocs()->Add(docDraw, "D");
        line->StockOut2Ins()->Add(link, "110704001-01001");
        line->Initial(Company());
        return line;
    }

    std::string Draws() {
        return One("SELECT (SELECT COUNT(*) FROM \"StockOut2In\") + (SELECT COUNT(*) FROM \"StockOutItemLot\") + "
                   "(SELECT COUNT(*) FROM \"StockOutItemMfgDoc\")");
    }
};

TEST_P(boStockOut2InTest, ALinkWritesItsLotAndDocumentDrawsAndDeleteRemovesThemAll) {
    auto line = Despatch(1, 2, 3);
    std::int32_t lot = 0, doc = 0;
    ASSERT_TRUE(line->Add(lot, doc)) << prompt.LastMessage();
    // The lot listed under two documents counts under its first listing.
    EXPECT_EQ(Rows("SELECT \"StockLotID\", \"Quantity\", \"StockMfgDocId\" FROM \"StockOutItemLot\" ORDER BY 1"),
              (Lines{"110704001-02001|1|110704001-03001", "110704001-02002|2|110704001-03000"}));
    EXPECT_EQ(Draws(), "4");

    boStockItems lines;
    lines.Initial(Company());
    ASSERT_TRUE(lines.ReadAll("310704001"));
    auto back = lines.Item("310704001-01001");
    auto link = back->StockOut2Ins()->Item("310704001-01001110704001-01001");
    ASSERT_TRUE(link);
    EXPECT_FALSE(back->StockOut2Ins()->Item("110704001-01001")) << "the receipt line alone is no key";
    prompt.Clear();
    EXPECT_EQ(link->StockOutItemLots()->Count(), 2);
    EXPECT_EQ(link->StockOutItemLots()->Item("310704001-01001110704001-02002")->LotNo, "L2");
    EXPECT_EQ(link->StockOutItemMfgDocs()->Count(), 1);
    EXPECT_EQ(back->StockItemLots()->Count(), 0);
    EXPECT_EQ(link->QtyBeforeAdjustment, 0);

    // A link row without a despatch id takes none of the draws the despatch
    // line above made on the same receipt line.
    Insert(*Company(), "StockOut2In", {{"StockItemOutId", ""}, {"StockItemInId", "110704001-01001"}, {"Quantity", 1}});
    boStockOut2Ins orphans;
    orphans.Initial(Company());
    ASSERT_TRUE(orphans.ReadAll(""));
    ASSERT_EQ(orphans.Count(), 1);
    auto orphan = orphans.Item("110704001-01001");
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->StockOutItemLots()->Count(), 0);
    EXPECT_EQ(orphan->StockOutItemMfgDocs()->Count(), 0);
    Db().Execute("DELETE FROM \"StockOut2In\" WHERE \"StockItemOutId\" = ''", {});

    back->Initial(Company());
    ASSERT_TRUE(back->Delete());
    EXPECT_EQ(Draws(), "0");
}

TEST_P(boStockOut2InTest, DrawingMoreThanALotHoldsFailsTheLine) {
    auto line = Despatch(3, 1, 4);  // lot L1 holds 2
    std::int32_t lot = 0, doc = 0;
    EXPECT_FALSE(line->Add(lot, doc));
    EXPECT_NE(prompt.LastMessage().find("Lot 110704001-02001 would be over-drawn by 1."), std::string::npos);
    EXPECT_EQ(LastModule(), "Business Object: boStockOut2In. Method: ADD");
}

// A link given a padded despatch line id: the link's row and its document
// draws keep it as given, the lot draws get it without the padding. A failing
// Delete shows nothing itself: the failure reaches the owner.
TEST_P(boStockOut2InTest, LotDrawsGetTheDespatchIdUnpaddedAndDeleteLeavesItsFailureToTheOwner) {
    auto line = Despatch(1, 2, 3);
    auto link = line->StockOut2Ins()->Item("110704001-01001");
    ASSERT_TRUE(link);
    link->StockItemOutId = "310704001-01001  ";
    link->Initial(Company());
    ASSERT_TRUE(link->Add()) << prompt.LastMessage();
    EXPECT_EQ(Rows("SELECT 'link', \"StockItemOutId\" FROM \"StockOut2In\" UNION ALL "
                   "SELECT \"StockLotID\", \"StockItemOutId\" FROM \"StockOutItemLot\" UNION ALL "
                   "SELECT \"StockMfgDocId\", \"StockItemOutId\" FROM \"StockOutItemMfgDoc\" ORDER BY 1"),
              (Lines{"110704001-02001|310704001-01001", "110704001-02002|310704001-01001",
                     "110704001-03001|310704001-01001  ", "link|310704001-01001  "}));

    boStockOut2In unbound;
    EXPECT_THROW(unbound.Delete(), Error);
    EXPECT_EQ(prompt.LastMessage(), "");
}

// A read-back despatch line changed draw by draw: each flagged lot or
// document draw is rewritten, added or removed through the line's Edit, and
// a change beyond what the receipt holds is refused.
TEST_P(boStockOut2InTest, EditAppliesEachDrawsFlagAndRechecksTheReceipt) {
    auto line = Despatch(1, 2, 3);
    std::int32_t lot = 0, doc = 0;
    ASSERT_TRUE(line->Add(lot, doc)) << prompt.LastMessage();

    auto readBack = [&] {
        boStockItems lines;
        lines.Initial(Company());
        EXPECT_TRUE(lines.ReadAll("310704001"));
        auto back = lines.Item("310704001-01001");
        back->Initial(Company());
        return back;
    };
    auto back = readBack();
    auto link = back->StockOut2Ins()->Item("310704001-01001110704001-01001");
    link->AEDStatus = aedEdit;
    link->Quantity = 2;
    auto first = link->StockOutItemLots()->Item("310704001-01001110704001-02001");
    first->Quantity = 2;
    first->AEDStatus = aedEdit;
    link->StockOutItemLots()->Item("310704001-01001110704001-02002")->AEDStatus = aedDelete;
    auto drawnDoc = link->StockOutItemMfgDocs()->Item("310704001-01001110704001-03001");
    drawnDoc->Quantity = 2;
    drawnDoc->AEDStatus = aedEdit;
    ASSERT_TRUE(back->Edit(lot, doc)) << prompt.LastMessage();
    EXPECT_EQ(Rows("SELECT 'link', \"Quantity\" FROM \"StockOut2In\" UNION ALL "
                   "SELECT \"StockLotID\", \"Quantity\" FROM \"StockOutItemLot\" UNION ALL "
                   "SELECT \"StockMfgDocId\", \"Quantity\" FROM \"StockOutItemMfgDoc\" ORDER BY 1"),
              (Lines{"110704001-02001|2", "110704001-03001|2", "link|2"}));

    // Lot L1 holds 2: drawing 3 from it is refused, the line's Edit fails.
    back = readBack();
    link = back->StockOut2Ins()->Item("310704001-01001110704001-01001");
    link->AEDStatus = aedEdit;
    first = link->StockOutItemLots()->Item("310704001-01001110704001-02001");
    first->Quantity = 3;
    first->AEDStatus = aedEdit;
    EXPECT_FALSE(back->Edit(lot, doc));
    EXPECT_NE(prompt.LastMessage().find("Lot 110704001-02001 would be over-drawn by 1."), std::string::npos);
    EXPECT_EQ(LastModule(), "Business Object: boStockOutItemLot. Method: Edit");
}

// A receipt line's lots, narrowed by lot number or lot id; an empty line id
// reads every line's.
TEST_P(boStockOut2InTest, ReceiptLotsNarrowToALotNumberOrALotId) {
    Insert(*Company(), "StockItemLot", {{"StockLotId", "110704002-02001"}, {"StockItemId", "110704002-01001"},
                                        {"LotNo", "L1"}, {"Quantity", 7}});
    struct Case {
        const char* line;
        const char* lotNo;
        const char* lotId;
        Lines ids;
    };
    const Case cases[] = {
        {"110704001-01001", "", "", {"110704001-02001", "110704001-02002"}},
        {"110704001-01001", "L2", "", {"110704001-02002"}},
        {"110704001-01001", "  ", "", {"110704001-02001", "110704001-02002"}},
        {"", "L1", "", {"110704001-02001", "110704002-02001"}},
        {"", "", "110704002-02001", {"110704002-02001"}},
        {"110704001-01001", "L1", "110704001-02002", {}},
        {"110704001-01001", "L9", "", {}},
    };
    boStockItemLots lots;
    lots.Initial(Company());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + "/" + c.lotNo + "/" + c.lotId);
        EXPECT_EQ(lots.ReadAll(c.line, c.lotNo, c.lotId), !c.ids.empty());
        Lines ids;
        for (const auto& lot : lots) ids.push_back(lot->StockLotID);
        EXPECT_EQ(ids, c.ids);
    }
    ASSERT_TRUE(lots.ReadAll("", "", "110704002-02001"));
    EXPECT_EQ(lots.Item("110704002-02001")->LotNo, "L1");
    EXPECT_EQ(lots.Item("110704002-02001")->Quantity, "7");
    EXPECT_EQ(prompt.LastMessage(), "");
}

// The lot draws read into one list are keyed by despatch line and lot, so
// two despatch lines drawing on one lot stand side by side; each draw's lot
// number is looked up among its own receipt line's lots.
TEST_P(boStockOut2InTest, LotDrawsAreKeyedByDespatchLineAndLot) {
    auto line = Despatch(1, 2, 3);
    std::int32_t lot = 0, doc = 0;
    ASSERT_TRUE(line->Add(lot, doc)) << prompt.LastMessage();
    // Another despatch line draws on lot L2 too; a third names a lot that its
    // receipt line (110704002-01001) does not hold.
    Insert(*Company(), "StockOutItemLot", {{"StockItemOutId", "310704002-01001"}, {"StockItemInId", "110704001-01001"},
                                           {"StockLotID", "110704001-02002"}, {"Quantity", 1}});
    Insert(*Company(), "StockOutItemLot", {{"StockItemOutId", "310704003-01001"}, {"StockItemInId", "110704002-01001"},
                                           {"StockLotID", "110704001-02001"}, {"Quantity", 1}});

    boStockOutItemLots draws;
    draws.Initial(Company());
    ASSERT_TRUE(draws.ReadAll("310704001-01001"));
    ASSERT_EQ(draws.Count(), 2);
    Lines seen;
    for (const auto& d : draws)
        seen.push_back(d->StockLotID + "|" + d->LotNo + "|" + std::to_string(static_cast<int>(d->Quantity)) + "|" +
                       d->StockMfgDocId);
    EXPECT_EQ(seen, (Lines{"110704001-02001|L1|1|110704001-03001", "110704001-02002|L2|2|110704001-03000"}));
    auto second = draws.Item("310704001-01001110704001-02002");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->StockItemInId, "110704001-01001");
    EXPECT_EQ(second->QtyBeforeAdjustment, 0);
    EXPECT_EQ(second->AEDStatus, aedRead);
    EXPECT_EQ(prompt.LastMessage(), "");
    EXPECT_FALSE(draws.Item("110704001-02002")) << "the lot id alone is no key";
    EXPECT_EQ(LastModule(), "Business Object: boStockOutItemLots. Property: Get Item ");

    prompt.Clear();
    ASSERT_TRUE(draws.ReadAll("", "110704001-01001", "110704001-02002"));
    EXPECT_EQ(draws.Count(), 2);
    EXPECT_TRUE(draws.Contains("310704001-01001110704001-02002"));
    EXPECT_TRUE(draws.Contains("310704002-01001110704001-02002"));
    EXPECT_EQ(prompt.LastMessage(), "");

    ASSERT_TRUE(draws.ReadAll("310704003-01001"));
    ASSERT_EQ(draws.Count(), 1);
    EXPECT_EQ(draws.Item("310704003-01001110704001-02001")->LotNo, "") << "not a lot of its receipt line";

    EXPECT_FALSE(draws.ReadAll("310704009-01001"));
    EXPECT_EQ(draws.Count(), 0);
}

// A document draw reads back with its receipt's consignor as a party, the
// receipt's challan and the drawn document itself; a draw whose receipt has
// no consignor, or whose document is gone, reads back without them.
TEST_P(boStockOut2InTest, DocumentDrawsReadBackTheirSupplierAndInwardDocument) {
    Insert(*Company(), "PartyMaster", {{"PartyCode", "S0001"}, {"PartyName", "Supplier One"}, {"PartyType", "S"}});
    Insert(*Company(), "Stock", {{"StockID", "110704001"}, {"DocNo", "R1"}, {"DocType", "11"}, {"Consignor", "S0001"}});
    Insert(*Company(), "StockInward", {{"StockID", "110704001"}, {"ChallanNo", "CH-9"}});
    Insert(*Company(), "Stock", {{"StockID", "110704002"}, {"DocNo", "R2"}, {"DocType", "11"}});
    Insert(*Company(), "StockInward", {{"StockID", "110704002"}});
    auto line = Despatch(1, 2, 3);
    std::int32_t lot = 0, doc = 0;
    ASSERT_TRUE(line->Add(lot, doc)) << prompt.LastMessage();
    Insert(*Company(), "StockOutItemMfgDoc", {{"StockItemOutId", "310704001-01001"}, {"StockItemInId", "110704002-01001"},
                                              {"StockMfgDocId", "110704002-03001"}, {"Quantity", 4}});

    boStockOutItemMfgDocs draws;
    draws.Initial(Company());
    ASSERT_TRUE(draws.ReadAll("310704001-01001", ""));
    ASSERT_EQ(draws.Count(), 2);
    auto drawn = draws.Item("310704001-01001110704001-03001");
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->Quantity, 3);
    EXPECT_EQ(drawn->QtyBeforeAdjustment, 0);
    EXPECT_EQ(drawn->AEDStatus, aedRead);
    EXPECT_EQ(drawn->Supplier()->PartyCode, "S0001");
    EXPECT_EQ(drawn->Supplier()->PartyName, "Supplier One");
    EXPECT_EQ(drawn->SupplierDocNo, "CH-9");
    const auto inward = drawn->StockItemMfgInwardDetails();
    ASSERT_EQ(inward->Count(), 1);
    auto inwardDoc = inward->Item("110704001-03001");
    ASSERT_TRUE(inwardDoc);
    EXPECT_EQ(inwardDoc->SuppQty, 5);
    EXPECT_EQ(inwardDoc->StockItemMfgDocLots()->Count(), 2);

    auto bare = draws.Item("310704001-01001110704002-03001");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->Quantity, 4);
    EXPECT_EQ(bare->Supplier()->PartyCode, "");
    EXPECT_EQ(bare->SupplierDocNo, "");
    EXPECT_EQ(bare->StockItemMfgInwardDetails()->Count(), 0);
    EXPECT_EQ(prompt.LastMessage(), "");

    // Narrowed to one document; the document id alone is no key.
    ASSERT_TRUE(draws.ReadAll("310704001-01001", "", "110704002-03001"));
    EXPECT_EQ(draws.Count(), 1);
    EXPECT_FALSE(draws.Item("110704002-03001"));
    EXPECT_EQ(LastModule(), "Business Object: boStockOutItemMfgDocs. Property: Get Item ");

    // Delete answers -1 when the row is gone and 0 once it is missing.
    bare->Initial(Company());
    EXPECT_EQ(bare->Delete(), -1);
    EXPECT_EQ(bare->Delete(), 0);
    EXPECT_EQ(LastModule(), "Business Object: boStockOutItemMfgDoc. Method: Delete");
}

DA_ON_BOTH_ENGINES(boStockOut2InTest);

}  // namespace
}  // namespace veltrano::test
