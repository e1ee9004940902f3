// The lot dialog's rules in modes 1 and 2, driven through the grid as the
// user types: the totals and row checks of Close and what they report, the
// marks and removals that deleting and editing leave on the caller's lots,
// the run-long key counter, and the two ways out (Close, close box).
#include <gtest/gtest.h>

#include <string>

#include "app/stock/LotRules.h"
#include "common/Numbers.h"
#include "common/RecordingPrompt.h"

namespace veltrano::test {
namespace {

constexpr const char* kStored = "110704001-02001";

class LotBreakup : public ::testing::Test {
protected:
    RecordingPrompt prompt;
    ScopedPrompt scoped{prompt};
    std::int32_t counter = 0;
    LotRules rules{nullptr, counter};
    clsStockItemLots lots;
    clsStockItemMfgDocLots docLots;

    GridModel& Grid() { return rules.Grid(); }
    void Open(const char* total, std::int32_t mode = kLinesLots, std::int32_t localMode = 1) {
        rules.StockItemOrMfgrItem = mode;
        rules.LocalMode = localMode;
        rules.xclsStockItemLots = &lots;
        rules.xclsStockItemMfgDocLots = &docLots;
        rules.txtTotal = total;
        rules.Load();
    }
    // Types a lot number and a quantity into `row` (the entry row makes a lot).
    void Type(int row, const char* lotNo, const char* quantity) {
        if (*lotNo) {
            ASSERT_TRUE(Grid().TypeText(lotcol::kLotNo, row, lotNo));
        }
        ASSERT_TRUE(Grid().TypeText(lotcol::kQuantity, row, quantity));
    }
    void AddStored(const char* lotNo, double quantity) {
        auto& lot = lots.Add(kStored);
        lot.StockLotID = kStored;
        lot.LotNo = lotNo;
        lot.Quantity = quantity;
    }
    std::string Keys() const {
        std::string out;
        for (std::int32_t i = 1; i <= lots.Count(); ++i) {
            const auto& l = lots.Item(static_cast<std::size_t>(i));
            out += lots.KeyAt(static_cast<std::size_t>(i)) + ":" + l.LotNo + "=" + NumberText(l.Quantity) + "/" +
                   std::to_string(l.AEDStatus) + " ";
        }
        return out;
    }
};

// Only the first failing check speaks, the total before the rows.
TEST_F(LotBreakup, CloseChecksTheTotalThenEachRow) {
    struct Row {
        const char* lotNo;
        const char* quantity;
    };
    struct Case {
        const char* total;
        std::vector<Row> rows;
        const char* message;  // empty: the dialog closes
        int col, row;
    } cases[] = {
        {"10.00", {{"A", "4"}, {"B", "6"}}, "", 0, 0},
        {"10.00", {{"A", "4"}, {"B", "5"}}, "Lot-wise Breakup Quantity doesn't match with Total Item Quantity", 3, 1},
        {"10.00", {{"A", "4"}, {"", "6"}}, "Lot Number should not be blank. Row Number 2", 2, 2},
        {"4.00", {{"A", "4"}, {"B", "0"}}, "Lot Quantity should not be less than or equal to zero. Row Number 2", 3, 2},
        {"9.00", {{"", "4"}, {"", "6"}}, "Lot-wise Breakup Quantity doesn't match with Total Item Quantity", 3, 1},
        {"0.00", {}, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.total) + " " + c.message);
        lots.Clear();
        prompt.Clear();
        Open(c.total);
        for (std::size_t i = 0; i < c.rows.size(); ++i) Type(static_cast<int>(i) + 1, c.rows[i].lotNo, c.rows[i].quantity);
        const bool closed = rules.Close();
        EXPECT_EQ(closed, *c.message == '\0');
        EXPECT_EQ(prompt.LastMessage(), c.message);
        if (!closed) {
            EXPECT_EQ(Grid().ActiveCol(), c.col);
            EXPECT_EQ(Grid().ActiveRow(), c.row);
        }
    }
    // The accepted case wrote each row into its lot, new lots flagged 1.
    lots.Clear();
    Open("10.00");
    Type(1, "A", "4");
    Type(2, "B", "6");
    ASSERT_TRUE(rules.Close());
    EXPECT_EQ(Keys(), "11:A=4/1 12:B=6/1 ");
    EXPECT_TRUE(rules.Changed());
}

TEST_F(LotBreakup, DeletingAndEditingMarkStoredLotsAndRemoveNewOnes) {
    AddStored("S", 4);
    Open("10.00");
    EXPECT_EQ(Grid().Text(lotcol::kLotNo, 1), "S");
    EXPECT_EQ(rules.txtAdjust, "4.00");
    ASSERT_TRUE(Grid().TypeText(lotcol::kLotNo, 1, "S2"));
    ASSERT_TRUE(Grid().TypeText(lotcol::kQuantity, 1, "5"));  // a second edit keeps 2
    Type(2, "N", "5");
    EXPECT_EQ(Keys(), "110704001-02001:S=4/2 1:=0/1 ");
    EXPECT_EQ(rules.txtAdjust, "10.00");

    // The entry row deletes nothing; a stored lot is marked, a new one goes.
    Grid().SetActiveCell(lotcol::kQuantity, 3);
    rules.DeleteRow();
    EXPECT_EQ(Grid().MaxRows(), 3);
    Grid().SetActiveCell(lotcol::kLotNo, 2);
    rules.DeleteRow();
    Grid().SetActiveCell(lotcol::kLotNo, 1);
    rules.DeleteRow();
    EXPECT_EQ(Keys(), "110704001-02001:S=4/3 ");
    EXPECT_EQ(rules.txtAdjust, "0.00");
    EXPECT_EQ(Grid().MaxRows(), 1);
    // Not shown at the next opening; the owner's save deletes it.
    Open("0.00");
    EXPECT_EQ(Grid().MaxRows(), 1);
    EXPECT_TRUE(rules.Close());
    EXPECT_EQ(Keys(), "110704001-02001:S=4/3 ");
}

// Keys come from one counter for the run: a new opening goes on from it, and
// the close box of mode 1 drops the rows made (they have no number yet) but
// keeps deletion marks.
TEST_F(LotBreakup, KeysContinueAcrossOpeningsAndTheCloseBoxKeepsMarks) {
    AddStored("S", 4);
    Open("4.00");
    rules.AddRow();
    rules.AddRow();
    EXPECT_EQ(Grid().Text(lotcol::kKey, 1), "2");  // inserted at the current row
    EXPECT_EQ(Grid().Text(lotcol::kKey, 2), "1");
    Grid().SetActiveCell(lotcol::kLotNo, 3);
    rules.DeleteRow();
    rules.CloseBox();
    EXPECT_EQ(Keys(), "110704001-02001:S=4/3 ");
    EXPECT_TRUE(rules.Changed());

    Open("0.00");
    rules.AddRow();
    EXPECT_EQ(Grid().Text(lotcol::kKey, 1), "3");
    EXPECT_EQ(counter, 3);
}

// In mode 2 the close box keeps the marks and removals made, as mode 1
// does, and drops the lots made in the visit (they have no number yet); the
// "O" lot of a line survives mode 1's drop of lots without a number.
TEST_F(LotBreakup, TheCloseBoxOfDocumentLotsKeepsMarksAndDropsNewLots) {
    auto& stored = docLots.Add(kStored);
    stored.StockLotID = kStored;
    stored.StockLotNo = "S";
    stored.Quantity = 4;
    auto& earlier = docLots.Add("7");
    earlier.StockLotID = "7";
    earlier.StockLotNo = "E";
    earlier.Quantity = 1;
    earlier.AEDStatus = kToAdd;
    Open("5.00", kMfgDocLots);
    Type(3, "N", "3");
    Grid().SetActiveCell(lotcol::kLotNo, 1);
    rules.DeleteRow();
    EXPECT_EQ(docLots.Count(), 3);
    rules.CloseBox();
    ASSERT_EQ(docLots.Count(), 2);
    EXPECT_EQ(docLots.KeyAt(1), kStored);
    EXPECT_EQ(docLots.Item(1).AEDStatus, kToDelete);
    EXPECT_EQ(docLots.KeyAt(2), "7");
    EXPECT_EQ(docLots.Item(2).StockLotNo, "E");
    EXPECT_TRUE(rules.Changed());

    auto& one = lots.Add("O");
    one.StockLotID = "O";
    one.Quantity = 2;
    Open("2.00");
    rules.CloseBox();
    EXPECT_EQ(Keys(), "O:=2/0 ");
}

// Inquiry and delete modes make the grid a list; the row buttons still act.
TEST_F(LotBreakup, InquiryGridsTakeNoTypingButRowsStillAdd) {
    Open("0.00", kLinesLots, 0);
    EXPECT_EQ(Grid().Mode(), GridMode::ReadOnlyRowSelect);
    EXPECT_FALSE(Grid().TypeText(lotcol::kLotNo, 1, "A"));
    rules.AddRow();
    EXPECT_EQ(lots.Count(), 1);
    EXPECT_EQ(rules.Caption(), "Lot");
}

}  // namespace
}  // namespace veltrano::test
