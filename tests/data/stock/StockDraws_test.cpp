// The stock re-check: draws of all despatches on a receipt line, on its lots
// and on its manufacturer's documents must stay within what each holds, at
// three decimals; one that is gone holds nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/stock/StockDraws.h"
#include "data/stock/StockFigures.h"
#include "platform/db/TransactionGuard.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

class StockDraws : public DaTest {
protected:
    void SetUp() override {
        daCommon& c = *Company();
        Insert(c, "StockItem", {{"StockItemId", "110704001-01001"}, {"StockId", "110704001"}, {"ItemCode", "IT1"},
                                {"Quantity", 10.0}});
        Insert(c, "StockItemLot", {{"StockLotId", "110704001-02001"}, {"StockItemId", "110704001-01001"},
                                   {"LotNo", "L1"}, {"Quantity", 4.0}});
        Insert(c, "StockItemMfgDoc", {{"StockMfgDocId", "110704001-03001"}, {"StockItemId", "110704001-01001"},
                                      {"SuppQty", 5.0}});
    }
    // The text the re-check raised for the receipt line; "" when it passed.
    std::string Recheck() {
        Connection& db = *Company()->Connection();
        TransactionGuard guard(db);
        const std::vector<std::string> ids{"110704001-01001", " ", "110704001-01001"};
        try {
            RecheckStockDraws(db, ids);
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), kErrStockOverDrawn);
            return e.Description();
        }
        return "";
    }
    void Draw(const char* table, const char* out, const char* idColumn, const char* id, double quantity) {
        Insert(*Company(), table, {{"StockItemOutId", out}, {"StockItemInId", "110704001-01001"},
                                   {idColumn, id}, {"Quantity", quantity}});
    }
};

TEST_P(StockDraws, DrawsWithinWhatIsHeldPassAndBeyondItFail) {
    Insert(*Company(), "StockOut2In",
           {{"StockItemOutId", "310704001-01001"}, {"StockItemInId", "110704001-01001"}, {"Quantity", 6.0}});
    Insert(*Company(), "StockOut2In",
           {{"StockItemOutId", "310704002-01001"}, {"StockItemInId", "110704001-01001"}, {"Quantity", 4.0004}});
    Draw("StockOutItemLot", "310704001-01001", "StockLotID", "110704001-02001", 4);
    Draw("StockOutItemMfgDoc", "310704001-01001", "StockMfgDocId", "110704001-03001", 5);
    EXPECT_EQ(Recheck(), "");  // 10.0004 is 10 at three decimals

    Exec(*Company(), "UPDATE \"StockItem\" SET \"Quantity\" = 7.5");
    EXPECT_EQ(Recheck(), "Receipt line 110704001-01001 would be over-drawn by 2.5.");
    Exec(*Company(), "UPDATE \"StockItem\" SET \"Quantity\" = 10");

    Draw("StockOutItemLot", "310704002-01001", "StockLotID", "110704001-02001", 0.25);
    EXPECT_EQ(Recheck(), "Lot 110704001-02001 would be over-drawn by 0.25.");
    Exec(*Company(), "DELETE FROM \"StockOutItemLot\" WHERE \"StockItemOutId\" = '310704002-01001'");

    Exec(*Company(), "DELETE FROM \"StockItemMfgDoc\"");
    EXPECT_EQ(Recheck(), "Manufacturer's document 110704001-03001 would be over-drawn by 5.");

    Exec(*Company(), "DELETE FROM \"StockItemLot\"");
    EXPECT_EQ(Recheck(), "Lot 110704001-02001 would be over-drawn by 4.");
    Exec(*Company(), "DELETE FROM \"StockItem\"");
    EXPECT_EQ(Recheck(), "Receipt line 110704001-01001 would be over-drawn by 10.");
}

// One line named twice, in two cases, is one line: what it holds and what
// it counted are taken once, its balance moves once. (No lot or document
// is held anywhere here: the re-check then reads none.)
TEST_P(StockDraws, ALineNamedInTwoCasesCountsOnce) {
    daCommon& c = *Company();
    Exec(c, "DELETE FROM \"StockItemLot\"");
    Exec(c, "DELETE FROM \"StockItemMfgDoc\"");
    Insert(c, "Stock", {{"StockID", "ab1"}, {"DocNo", "GRN/1"}, {"DocType", "11"}, {"Consignor", "S1"},
                        {"Consignee", "GD1"}});
    Insert(c, "StockItem", {{"StockItemId", "ab1-01001"}, {"StockId", "ab1"}, {"ItemCode", "IT2"}, {"Quantity", 10.0}});
    Connection& db = *c.Connection();
    const std::vector<std::string> ids{"ab1-01001", "AB1-01001"};
    auto recheck = [&] {
        TransactionGuard guard(db);
        RecheckStockDraws(db, ids);
        guard.Commit();
    };
    recheck();
    Insert(c, "StockOut2In", {{"StockItemOutId", "310704001-01001"}, {"StockItemInId", "ab1-01001"}, {"Quantity", 6.0}});
    recheck();
    EXPECT_DOUBLE_EQ(db.Scalar("SELECT \"QtyLeft\" FROM \"StockBalance\" WHERE \"ItemCode\" = 'IT2'").AsDouble(), 4);
    EXPECT_TRUE(CheckStockFigures(db).empty());
    Exec(c, "UPDATE \"StockOut2In\" SET \"Quantity\" = 15 WHERE \"StockItemInId\" = 'ab1-01001'");
    EXPECT_EQ(ErrorOf(recheck).Description(), "Receipt line ab1-01001 would be over-drawn by 5.");
}

TEST_P(StockDraws, RunsOnlyInsideATransaction) {
    const std::vector<std::string> ids{"110704001-01001"};
    EXPECT_NE(ErrorOf([&] { RecheckStockDraws(*Company()->Connection(), ids); }).Number(), 0);
}

DA_ON_BOTH_ENGINES(StockDraws);

}  // namespace
}  // namespace veltrano::test
