// Product Query on both engines: the godown rows and their colours, the
// search (classes without a parent row included) and its navigator, and the
// per-godown figures built from receipt lines and their draws.
#include <gtest/gtest.h>

#include <string>

#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>

#include "app/stock/ProductQueryRules.h"
#include "app/stock/frmProductQuery.h"
#include "tests/app/stock/StockFixture.h"

namespace veltrano::test {
namespace {

class ProductQuery : public StockTest {
protected:
    // Stored rows, written as they stand: a document of `type` in `consignee`
    // from `consignor`, dated `date`, with one line of IT1.
    void Line(const std::string& id, const char* type, SqlDate date, const char* consignor, const char* consignee,
              double quantity) {
        Insert(*Company(), "Stock", {{"StockID", id}, {"DocNo", id}, {"DocType", type}, {"Consignor", consignor},
                                     {"Consignee", consignee}, {"DocDate", date}});
        Insert(*Company(), "StockItem", {{"StockItemId", id + "-01001"}, {"StockId", id}, {"ItemCode", "IT1"},
                                         {"Quantity", quantity}});
    }
    void Link(const std::string& out, const std::string& in, double quantity) {
        Insert(*Company(), "StockOut2In",
               {{"StockItemOutId", out + "-01001"}, {"StockItemInId", in + "-01001"}, {"Quantity", quantity}});
    }
    const ProductGodownRow& Row(const ProductQueryRules& rules, const char* code) {
        for (const auto& r : rules.Rows())
            if (r.code == code) return r;
        static ProductGodownRow none;
        ADD_FAILURE() << code;
        return none;
    }
};

TEST_P(ProductQuery, GodownsSplitExciseStockAndAnOverallRowSumsThem) {
    Insert(*Company(), "PartyMaster", {{"PartyCode", "GD2"}, {"PartyName", "Far Godown"}, {"PartyType", "GD"},
                                       {"PartyAbbr", "FAR"}});
    Line("R1", "11", SqlDate::Ymd(2007, 4, 10), "S1", "GD1", 100);
    Insert(*Company(), "StockItemMfgDoc", {{"StockMfgDocId", "R1-03001"}, {"StockItemId", "R1-01001"}});
    Insert(*Company(), "StockItemMfgDoc", {{"StockMfgDocId", "R1-03002"}, {"StockItemId", "R1-01001"}});
    Line("R2", "12", SqlDate::Ymd(2007, 4, 11), "S1", "GD2", 50);
    Line("D1", "31", SqlDate::Ymd(2007, 4, 12), "GD1", "C1", 30);
    Link("D1", "R1", 30);

    ProductQueryRules rules(g);
    rules.LoadGodowns();
    ASSERT_EQ(rules.Rows().size(), 3u);
    EXPECT_EQ(rules.Rows()[0].name, "Overall");
    EXPECT_EQ(rules.Rows()[2].name, "FAR");
    EXPECT_EQ(rules.RowColour(0), ProductRowColour::OverallYellow);
    EXPECT_EQ(rules.RowColour(1), ProductRowColour::White);
    EXPECT_EQ(rules.RowColour(2), ProductRowColour::Silver);
    ASSERT_TRUE(rules.Search("IT"));
    EXPECT_EQ(rules.RecordsFetched(), "1 of 2");
    EXPECT_EQ(rules.ProductText(), "IT1 - Item IT1");
    const auto& all = rules.Rows()[0];
    const auto& gd1 = Row(rules, "GD1");
    const auto& gd2 = Row(rules, "GD2");
    EXPECT_EQ(*gd1.rg, 70);
    EXPECT_EQ(*gd1.nonRg, 0);
    EXPECT_EQ(*gd2.rg, 0);
    EXPECT_EQ(*gd2.nonRg, 50);
    EXPECT_EQ(*all.rg, 70);
    EXPECT_EQ(*all.nonRg, 50);
    EXPECT_EQ(all.OverAll(), 120);
    EXPECT_TRUE(rules.Totalled());
    {
        // A godown that received none of the item: blank balances, but its
        // overall reads 0.00 beside the godowns that have figures.
        Insert(*Company(), "PartyMaster", {{"PartyCode", "GD3"}, {"PartyName", "Empty Godown"}, {"PartyType", "GD"}});
        frmProductQuery screen(g);
        screen.findChild<QLineEdit*>("txtProductCriteria")->setText("IT");
        screen.Query();
        const QTableWidget* grid = screen.Grid();
        ASSERT_EQ(grid->rowCount(), 4);
        EXPECT_EQ(grid->item(3, 1)->text(), "Empty Godown");
        EXPECT_EQ(grid->item(3, 2)->text(), "");
        EXPECT_EQ(grid->item(3, 4)->text(), "0.00");
        EXPECT_EQ(grid->item(0, 4)->text(), "120.00");
        screen.Navigator()->setValue(2);  // IT2 has no receipts anywhere
        EXPECT_EQ(screen.Rules().Current()->itemCode, "IT2");
        EXPECT_EQ(grid->item(3, 4)->text(), "");
        EXPECT_EQ(grid->item(1, 4)->text(), "");
    }

    rules.Navigate(2);  // IT2 has no receipts: its cells stay empty
    EXPECT_EQ(rules.RecordsFetched(), "2 of 2");
    EXPECT_FALSE(gd1.rg.has_value());
    EXPECT_FALSE(gd2.outward.has_value());
    EXPECT_FALSE(rules.Totalled());  // nor is any "OverAll" shown
}

TEST_P(ProductQuery, TheYearsMovementSplitsDrawsAtItsFirstDay) {
    Line("R1", "11", SqlDate::Ymd(2007, 3, 15), "S1", "GD1", 100);
    Line("D1", "31", SqlDate::Ymd(2007, 3, 20), "GD1", "C1", 20);
    Line("D2", "31", SqlDate::Ymd(2007, 4, 12), "GD1", "C1", 30);
    Link("D1", "R1", 20);
    Link("D2", "R1", 30);
    {
        ProductQueryRules before(g);
        before.LoadGodowns();
        ASSERT_TRUE(before.Search("IT1"));
        const auto& gd1 = before.Rows()[0];
        EXPECT_EQ(gd1.opening.value_or(-1), 80);
        EXPECT_EQ(gd1.inward.value_or(0), 0);
        EXPECT_EQ(gd1.outward.value_or(-1), 30);
        EXPECT_EQ(gd1.OverAll(), 50);
    }
    // A receipt on the year's first day is the year's, not the opening's.
    Line("R2", "11", SqlDate::Ymd(2007, 4, 1), "S1", "GD1", 10);
    ProductQueryRules rules(g);
    rules.LoadGodowns();
    ASSERT_EQ(rules.Rows().size(), 1u);  // one godown: no "Overall" row
    EXPECT_EQ(rules.RowColour(0), ProductRowColour::Silver);
    ASSERT_TRUE(rules.Search("IT1"));
    const auto& gd1 = rules.Rows()[0];
    EXPECT_EQ(*gd1.opening, 80);
    EXPECT_EQ(*gd1.inward, 10);
    EXPECT_EQ(*gd1.outward, 30);
    EXPECT_EQ(gd1.OverAll(), 60);
    EXPECT_EQ(*gd1.opening + *gd1.inward - *gd1.outward, gd1.OverAll());
}

TEST_P(ProductQuery, TheSearchFindsOrphanClassesAndTheNavigatorStepsOneAtATime) {
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 7}, {"ParentICNo", 99}, {"Description", "Loose"}});
    for (const char* code : {"A_1", "AB2", "AB3", "AB4", "AB5"})
        Insert(*Company(), "ItemMaster", {{"ItemCode", code}, {"ItemDesc", code}, {"ICNo", 7}});
    ProductQueryRules rules(g);
    rules.LoadGodowns();
    ASSERT_TRUE(rules.Search("A"));
    EXPECT_EQ(rules.Count(), 5);
    EXPECT_EQ(rules.Current()->classText, "Loose");
    ASSERT_TRUE(rules.Search("A_"));  // the underscore is itself, not any character
    EXPECT_EQ(rules.Count(), 1);
    ASSERT_TRUE(rules.Search("AB"));
    EXPECT_EQ(rules.Count(), 4);
    rules.Navigate(3);  // a jump still moves one item
    EXPECT_EQ(rules.Current()->itemCode, "AB3");
    rules.Navigate(4);
    EXPECT_EQ(rules.Current()->itemCode, "AB5");
    rules.Navigate(2);
    EXPECT_EQ(rules.Current()->itemCode, "AB4");
    rules.Navigate(1);
    EXPECT_EQ(rules.Current()->itemCode, "AB2");
    EXPECT_FALSE(rules.Search("ZZ"));
    EXPECT_EQ(rules.RecordsFetched(), "No Records");
}

DA_ON_BOTH_ENGINES(ProductQuery);

}  // namespace
}  // namespace veltrano::test
