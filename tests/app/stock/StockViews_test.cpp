// The stock balance views on both engines: every receipt line and lot counted
// once, the excise and non-excise views splitting the overall ones exactly,
// the breakup views agreeing with the split, and the stock-in-hand routine
// reading the same balance.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "app/core/ZRGBL_LedgerWork.h"
#include "tests/app/stock/StockFixture.h"

namespace veltrano::test {
namespace {

class StockViews : public StockTest {
protected:
    using Key = std::pair<std::string, std::string>;  // item, godown

    // A stored receipt into `godown` of one line of IT1 in lots of the given
    // sizes; the line's id.
    std::string Receive(const char* godown, std::initializer_list<double> lots, bool excise) {
        double total = 0;
        for (double q : lots) total += q;
        const std::string line = ReceiveInLots("IT1", total, lots, godown);
        if (excise)
            Insert(*Company(), "StockItemMfgDoc",
                   {{"StockMfgDocId", line.substr(0, 9) + "-03001"}, {"StockItemId", line}, {"SuppQty", total}});
        return line;
    }
    // A stored despatch drawing `quantity` from lot 1 of `receiptLine`.
    void Draw(const std::string& receiptLine, double quantity) {
        clsStocks docs(g);
        clsStock& h = DrawingDespatch(docs, receiptLine, quantity);
        const std::string lotId = receiptLine.substr(0, 9) + "-02001";
        auto& lot = h.clsStockItems().Item(1).clsStockOut2Ins().Item(1).clsStockOutItemLots().Add(lotId);
        lot.StockLotID = lotId;
        lot.Quantity = quantity;
        EXPECT_TRUE(h.Add()) << LastMessage();
    }

    std::map<Key, double> Balances(const std::string& from, const char* extra = "") {
        std::map<Key, double> out;
        Recordset rs = Db().Query("SELECT \"ItemCode\", \"Consignee\", SUM(\"QtyRcd\" - COALESCE(\"QtySold\", 0))"
                                  " FROM \"" + from + "\"" + extra + " GROUP BY \"ItemCode\", \"Consignee\"");
        for (; !rs.Eof(); rs.MoveNext())
            out[{rs.Field(0).TextOr(""), rs.Field(1).TextOr("")}] = rs.Field(2).DoubleOr(0);
        return out;
    }
    static std::map<Key, double> Sum(std::map<Key, double> a, const std::map<Key, double>& b) {
        for (const auto& [k, v] : b) a[k] += v;
        return a;
    }
    static void ExpectSame(const std::map<Key, double>& want, const std::map<Key, double>& got) {
        ASSERT_EQ(want.size(), got.size());
        for (const auto& [k, v] : want) {
            ASSERT_TRUE(got.count(k)) << k.first << " " << k.second;
            EXPECT_NEAR(got.at(k), v, 1e-9) << k.first << " " << k.second;
        }
    }
};

TEST_P(StockViews, TheSplitViewsAddUpToTheOverallOnesPerItemAndGodown) {
    Insert(*Company(), "PartyMaster", {{"PartyCode", "GD2"}, {"PartyName", "Far Godown"}, {"PartyType", "GD"}});
    const std::string excise = Receive("GD1", {60, 40}, true);
    const std::string plain = Receive("GD1", {50}, false);
    const std::string far = Receive("GD2", {30, 5}, false);
    Receive("GD2", {12}, true);
    Draw(excise, 20);
    Draw(excise, 5);
    Draw(plain, 10);
    Draw(far, 30);

    const auto overall = Balances("OverallStock");
    ExpectSame(std::map<Key, double>{{{"IT1", "GD1"}, 115}, {{"IT1", "GD2"}, 17}}, overall);
    ExpectSame(overall, Sum(Balances("RG23DStock"), Balances("NonRG23DStock")));
    ExpectSame(overall, Balances("OverallStockLot"));
    ExpectSame(Balances("OverallStockLot"), Sum(Balances("RG23DStockLot"), Balances("NonRG23DStockLot")));
    ExpectSame(overall, Balances("OverallStockWithRGNonRGBrkup"));
    ExpectSame(Balances("OverallStockLot"), Balances("OverallStockLotWithRGNonRGBrkup"));
    ExpectSame(Balances("RG23DStock"), Balances("OverallStockWithRGNonRGBrkup", " WHERE \"RGType\" = 'RG'"));
    ExpectSame(Balances("NonRG23DStockLot"),
               Balances("OverallStockLotWithRGNonRGBrkup", " WHERE \"RGType\" = 'NonRG'"));

    // Each line and lot once, however many despatches drew on it.
    EXPECT_EQ(Count("FROM \"OverallStock\" WHERE \"StockItemId\" = ?", {Value(excise)}), 1);
    EXPECT_EQ(Count("FROM \"OverallStockLot\" WHERE \"StockItemId\" = ?", {Value(excise)}), 2);
    EXPECT_EQ(Count("FROM \"OverallStock\" WHERE \"QtySold\" IS NULL"), 1);

    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 1, ""), 132);
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 1, "GD2"), 17);
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 2, ""), 87);
    EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT2", 1, ""), 0);
}

DA_ON_BOTH_ENGINES(StockViews);

}  // namespace
}  // namespace veltrano::test
