// Manufacturer's documents of a received line: the lot ids they take from
// the document's shared counter, the lots a lone document takes over from
// its line, and the columns stored on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/core/boStockState.h"
#include "business/items/boItem.h"
#include "business/lots/boStockItemMfgDoc.h"
#include "business/lots/boStockItemMfgDocLot.h"
#include "business/lots/boStockItemMfgDocs.h"
#include "business/parties/boParty.h"
#include "business/stock/boStockItem.h"
#include "business/stock/boStockItemLot.h"
#include "business/stock/boStockItems.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// The tests work below the stock document: they build single lines of document 110704001, save
// them without a boStock around them, and therefore set the ids and counters that it would
// otherwise supply.
class boStockItemMfgDocTest : public CompanyTest {
protected:
    void SetUp() override {
        CompanyTest::SetUp();
        Insert(*Company(), "ItemMaster", {{"ItemCode", "FAN"}});
    }

    std::shared_ptr<boStockItem> NewLine(int serial) {
        auto line = std::make_shared<boStockItem>();
        line->StockId = "110704001";
        // The serial is padded to three digits: 1 gives 110704001-01001 and 12 gives
        // 110704001-01012. The padding covers serials 1 to 99.
        line->StockItemID = "110704001-01" + std::string(serial < 10 ? "00" : "0") + std::to_string(serial);
        line->itemcode()->itemcode = "FAN";
        // The quantity fits the lots 5 and 2.5 of the first test. Other tests save lots with a
        // different total, so saving a line does not depend on the two agreeing.
        line->Quantity = 7.5;
        line->Initial(Company());
        return line;
    }
    // The lot number is also the key, so it must be unique within the line.
    static void AddLot(boStockItem& line, const std::string& lotNo, const std::string& quantity) {
        auto lot = std::make_shared<boStockItemLot>();
        lot->LotNo = lotNo;
        lot->Quantity = quantity;
        line.StockItemLots()->Add(lot, lotNo);
    }
    // Called without lots, this gives a document that takes over its line's lots on saving; with
    // lots, the document keeps its own. The keys run D1, D2 and so on from the current count.
    static std::shared_ptr<boStockItemMfgDoc> AddDocument(boStockItem& line, std::vector<std::pair<std::string, double>> lots = {}) {
        auto doc = std::make_shared<boStockItemMfgDoc>();
        for (const auto& [lotNo, quantity] : lots) {
            auto lot = std::make_shared<boStockItemMfgDocLot>();
            lot->StockLotNo = lotNo;
            lot->Quantity = quantity;
            doc->StockItemMfgDocLots()->Add(lot, lotNo);
        }
        line.StockItemMfgDocs()->Add(doc, "D" + std::to_string(line.StockItemMfgDocs()->Count() + 1));
        return doc;
    }
    // The left join keeps lots that belong to no maker's document and shows "-" for them, so one
    // query tells both whose line and whose document a lot is under.
    std::vector<std::string> LotRows() {
        return Rows("SELECT l.\"StockLotId\", l.\"StockItemId\", l.\"LotNo\", l.\"Quantity\", "
                    "COALESCE(d.\"StockMfgDocId\", '-') FROM \"StockItemLot\" l LEFT JOIN \"StockItemMfgDocLot\" d "
                    "ON d.\"StockLotId\" = l.\"StockLotId\" ORDER BY 1");
    }
};

TEST_P(boStockItemMfgDocTest, ALoneDocumentTakesItsLinesLotsUnderTheSharedCounter) {
    auto line = NewLine(1);
    AddLot(*line, "L1", "5");
    AddLot(*line, "L2", "2.5");
    AddDocument(*line);
    // Both counters are passed by reference and hold the last serial drawn. Starting from 0, two
    // lots and one document leave them at 2 and 1.
    std::int32_t lot = 0, doc = 0;
    ASSERT_TRUE(line->Add(lot, doc)) << prompt.LastMessage();
    EXPECT_EQ(lot, 2);
    EXPECT_EQ(doc, 1);
    EXPECT_EQ(LotRows(), (Lines{"110704001-02001|110704001-01001|L1|5|110704001-03001",
                                "110704001-02002|110704001-01001|L2|2.5|110704001-03001"}));

    // A line whose document has two lots, then a line with two lots: one run.
    Company()->RollbackTrans();
    // The second part draws the same ids again, so the rows of the first must be rolled back
    // before a new transaction starts.
    Company()->BeginTrans();
    auto first = NewLine(1);
    AddDocument(*first, {{"A", 1}, {"B", 2}});
    auto second = NewLine(2);
    AddLot(*second, "C", "3");
    AddLot(*second, "D", "4");
    // The same two variables go through both saves. The first line takes lots 1 and 2, and the
    // second carries on with 3 and 4; starting again from 0 would give it ids already in use.
    lot = doc = 0;
    ASSERT_TRUE(first->Add(lot, doc));
    ASSERT_TRUE(second->Add(lot, doc));
    EXPECT_EQ(LotRows(), (Lines{"110704001-02001|110704001-01001|A|1|110704001-03001",
                                "110704001-02002|110704001-01001|B|2|110704001-03001",
                                "110704001-02003|110704001-01002|C|3|-", "110704001-02004|110704001-01002|D|4|-"}));

    // Read back, the first line shows its lots under its document only.
    boStockItems lines;
    lines.Initial(Company());
    ASSERT_TRUE(lines.ReadAll("110704001"));
    auto back = lines.Item("110704001-01001");
    // The lot rows carry the line's id too, so reading them under both the line and its document
    // would count them twice.
    EXPECT_EQ(back->StockItemLots()->Count(), 0);
    EXPECT_EQ(back->StockItemMfgDocs()->Item("110704001-03001")->StockItemMfgDocLots()->Count(), 2);
    EXPECT_EQ(lines.Item("110704001-01002")->StockItemLots()->Count(), 2);

    // Deleting it leaves nothing of it behind.
    back->Initial(Company());
    // A line read through the list needs its own Initial before it can delete itself.
    ASSERT_TRUE(back->Delete());
    // Counts cannot be negative, so a sum of 0 means that each of the four is 0. The document
    // tables are counted whole because only this line had a document; lots and lines are narrowed
    // to its id because the second line remains.
    EXPECT_EQ(One("SELECT (SELECT COUNT(*) FROM \"StockItemMfgDoc\") + (SELECT COUNT(*) FROM \"StockItemMfgDocLot\") + "
                  "(SELECT COUNT(*) FROM \"StockItemLot\" WHERE \"StockItemId\" = '110704001-01001') + "
                  "(SELECT COUNT(*) FROM \"StockItem\" WHERE \"StockItemId\" = '110704001-01001')"),
              "0");
}

TEST_P(boStockItemMfgDocTest, AFailedSaveTakesBackTheLotsItHandedToTheDocument) {
    auto line = NewLine(1);
    AddLot(*line, "L1", "5");
    auto doc = AddDocument(*line);
    // This row already holds the id that the first document draws from a counter at 0, so the save
    // fails after the lots have been handed over.
    Insert(*Company(), "StockItemMfgDoc", {{"StockMfgDocId", "110704001-03001"}, {"StockItemId", "other"}});
    std::int32_t lot = 0, docs = 0;
    EXPECT_FALSE(line->Add(lot, docs));
    EXPECT_FALSE(doc->HasLots());  // a retry hands them over afresh
}

TEST_P(boStockItemMfgDocTest, StoredColumnsRoundTheDutiesAndMarkTheSupplierNumberOnAddOnly) {
    // EDRoundOff is stored in the column ExDutyAmt, rounded to three decimals with halves away
    // from zero: 0.4567 becomes 0.457 and 0.0005 becomes 0.001, while -0.25 stays as it is.
    struct Case {
        double edRoundOff;
        const char* stored;
    } cases[] = {{0.4567, "0.457"}, {-0.25, "-0.25"}, {0.0005, "0.001"}};
    int serial = 0;
    for (const auto& c : cases) {
        boStockItemMfgDoc doc;
        doc.Initial(Company());
        doc.StockItemID = "110704001-01001";
        // The serial fills a single digit, so the list of cases can grow to nine at most.
        doc.StockMfgDocId = "110704001-0300" + std::to_string(++serial);
        doc.EDRoundOff = c.edRoundOff;
        doc.SuppRG23DNo = "R/12";
        doc.SuppQty = 25;
        doc.ExDutyEduCess = 2.1;
        std::int32_t lot = 0;
        ASSERT_TRUE(doc.Add(lot));
        EXPECT_EQ(One("SELECT \"ExDutyAmt\" FROM \"StockItemMfgDoc\" WHERE \"StockMfgDocId\" = ?", {doc.StockMfgDocId}),
                  c.stored);
    }
    // Add appends a blank to the supplier's number, and the supplied quantity goes into SuppQtyBF.
    EXPECT_EQ(One("SELECT \"SuppRG23DNo\", \"SuppQtyBF\", \"ExDutyEduCess\" FROM \"StockItemMfgDoc\" "
                  "WHERE \"StockMfgDocId\" = '110704001-03001'"),
              "R/12 |25|2.1");
    boStockItemMfgDocs docs;
    docs.Initial(Company());
    ASSERT_TRUE(docs.ReadAll("110704001-01001", "110704001-03001"));
    auto back = docs.Item("110704001-03001");
    back->Initial(Company());
    // The number is set again without the blank, because Edit stores it as given and adds none.
    back->SuppRG23DNo = "R/12";
    std::int32_t lot = 0;
    ASSERT_TRUE(back->Edit(lot));
    EXPECT_EQ(One("SELECT \"SuppRG23DNo\" FROM \"StockItemMfgDoc\" WHERE \"StockMfgDocId\" = '110704001-03001'"), "R/12");
}

// Reading back: narrowed by the own RG23D entry, the maker as the full party
// (a code naming none kept as it stands), the round-offs as stored.
TEST_P(boStockItemMfgDocTest, ReadingBackNarrowsByEntryAndBringsTheMakerParty) {
    Insert(*Company(), "PartyMaster", {{"PartyCode", "M0001"}, {"PartyName", "Maker One"}, {"PartyType", "MF"}});
    // Two of the three documents share entry R/1. One maker exists, one code names no party and
    // one is blank, which covers each outcome of the lookup.
    struct Stored {
        const char* id;
        const char* entry;
        const char* maker;
    } stored[] = {{"110704001-03001", "R/1", "M0001"}, {"110704001-03002", "R/2", "GONE"}, {"110704001-03003", "R/1", ""}};
    for (const auto& s : stored) {
        boStockItemMfgDoc doc;
        doc.Initial(Company());
        doc.StockItemID = "110704001-01001";
        doc.StockMfgDocId = s.id;
        doc.RG23DNo = s.entry;
        doc.MfgrCode()->PartyCode = s.maker;
        // Neither round-off has more than three decimals, so rounding on save leaves them
        // unchanged and they can be compared exactly below.
        doc.EDRoundOff = 12.345;
        doc.ECRoundOff = 0.25;
        ASSERT_TRUE(doc.Add());
    }
    boStockItemMfgDocs docs;
    docs.Initial(Company());
    // The blank second argument leaves the document id open, and the third keeps only entry R/1,
    // so 03001 and 03003 are read and 03002 is not.
    ASSERT_TRUE(docs.ReadAll("110704001-01001", "", "R/1"));
    std::string read;
    for (const auto& doc : docs) read += doc->StockMfgDocId + ":" + doc->MfgrCode()->PartyName + ";";
    EXPECT_EQ(read, "110704001-03001:Maker One;110704001-03003:;");
    EXPECT_EQ(docs.Item("110704001-03001")->EDRoundOff, 12.345);
    EXPECT_EQ(docs.Item("110704001-03001")->ECRoundOff, 0.25);
    ASSERT_TRUE(docs.ReadAll("110704001-01001", "110704001-03002"));
    EXPECT_EQ(docs.Item("110704001-03002")->MfgrCode()->PartyCode, "GONE");
    // The list still holds a document from the read before. A read without a line id fails and
    // must also leave the list empty.
    EXPECT_FALSE(docs.ReadAll(""));
    EXPECT_EQ(docs.Count(), 0);
}

// Without the stock document's counter a document's lots count from 1; a
// line id without a stock document part fails the save.
TEST_P(boStockItemMfgDocTest, LotsCountFromOneWithoutACounterAndNeedTheDocumentPart) {
    // The line is a temporary that is gone after this statement; the returned pointer keeps the
    // document alive. Its ids are therefore set by hand below.
    auto doc = AddDocument(*NewLine(1), {{"A", 2}, {"B", 3}});
    doc->Initial(Company());
    doc->StockItemID = "110704001-01001";
    doc->StockMfgDocId = "110704001-03001";
    ASSERT_TRUE(doc->Add());
    // The lot ids take the part of the line id before the dash, 110704001, and count from 02001.
    EXPECT_EQ(Rows("SELECT \"StockLotId\" FROM \"StockItemLot\" ORDER BY 1"),
              (Lines{"110704001-02001", "110704001-02002"}));
    boStockItemMfgDocLots lots;
    lots.Initial(Company());
    ASSERT_TRUE(lots.ReadAll("110704001-03001", "110704001-02002"));
    ASSERT_EQ(lots.Count(), 1);
    EXPECT_EQ(lots.Item("110704001-02002")->StockLotNo, "B");
    // Only the line's lot is deleted. The document's own lot row remains and is still found, but
    // the lot number came from the deleted row.
    Exec(*Company(), "DELETE FROM \"StockItemLot\" WHERE \"StockLotId\" = '110704001-02002'");
    ASSERT_TRUE(lots.ReadAll("110704001-03001", "110704001-02002"));  // a lot gone from the line reads without number
    EXPECT_EQ(lots.Item("110704001-02002")->StockLotNo, "");
    // The document carries a lot on purpose, since it is the lot's id that Add has to build from
    // the line id.
    auto bare = AddDocument(*NewLine(2), {{"C", 1}});
    bare->Initial(Company());
    bare->StockItemID = "110704001";
    bare->StockMfgDocId = "110704001-03002";
    EXPECT_FALSE(bare->Add());
}

DA_ON_BOTH_ENGINES(boStockItemMfgDocTest);

}  // namespace
}  // namespace veltrano::test
