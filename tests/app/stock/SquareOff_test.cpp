// The sales-without-purchase square-off and Break Lot over stored documents,
// on both engines: what each writes, the edits of the receipts list and the
// checks of the break, and the refusals inside their transactions that keep
// one balance from being spent twice (nothing written on any of them).
#include <gtest/gtest.h>

#include <string>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/stock/BreakLotRules.h"
#include "common/Numbers.h"
#include "app/stock/SwoPRecoRules.h"
#include "data/stock/StockDraws.h"
#include "data/stock/StockFigures.h"
#include "tests/app/stock/StockFixture.h"

namespace veltrano::test {
namespace {

// Fixture shared by both suites in this file: BreakLot derives from it, so it can use the same
// helpers. They write rows directly, which lets a test set up a state, or change one behind the
// back of the rules object, without going through the screens' own logic.
class SquareOff : public StockTest {
protected:
    // IT3 belongs to an item class with lot-wise management off, so its receipts are drawn by
    // line. The tests use IT1 where lots matter; LotWise() tells the two apart below.
    void SetUp() override {
        StockTest::SetUp();
        Insert(*Company(), "ItemMasterClass", {{"ICNo", 2}, {"LotwiseStkMgmt", "N"}});
        Insert(*Company(), "ItemMaster", {{"ItemCode", "IT3"}, {"ItemDesc", "Item IT3"}, {"ICNo", 2}, {"UOM", "Nos"}});
    }
    // A stored despatch line of `item` that draws on nothing; its id.
    std::string Unlinked(const char* item, double quantity) {
        clsStocks docs(g);
        clsStock& h = NewDocument(docs, "31");
        clsStockItem& line = AddLine(h, item, quantity);
        // EXPECT rather than ASSERT, because a googletest ASSERT cannot be used in a function that
        // returns a value. After a failure here the test goes on with whatever id the line has.
        EXPECT_TRUE(h.Add()) << LastMessage();
        return line.StockItemID;
    }
    // Records a manufacturer's document against a receipt line, covering `suppQty` of it. Lots
    // listed under the document are separate StockItemMfgDocLot rows, which the tests add
    // themselves when they need them.
    void Document(const std::string& id, const std::string& line, double suppQty) {
        Insert(*Company(), "StockItemMfgDoc", {{"StockMfgDocId", id}, {"StockItemId", line}, {"SuppQty", suppQty}});
    }
    // Fills the square-off and chooses the despatch line `line`.
    void Choose(SwoPRecoRules& rules, const std::string& line) {
        // The list has to be filled first, since ChooseLine takes a position in it and not an id.
        rules.FillPendingDispatches();
        for (std::size_t i = 0; i < rules.Despatches().size(); ++i)
            if (rules.Despatches()[i].stockItemId == line) rules.ChooseLine(static_cast<int>(i));
        // Fails if the line was not pending. The ASSERT returns from this helper alone, so the
        // calling test still runs on.
        ASSERT_GE(rules.ChosenLine(), 0);
    }
    // Counts what a square-off writes for one despatch line over the link, lot and document tables
    // together, so a leftover in one of them is enough to change the result.
    std::int64_t Links(const std::string& line) {
        return Count("FROM \"StockOut2In\" WHERE \"StockItemOutId\" = ?", {Value(line)}) +
               Count("FROM \"StockOutItemLot\" WHERE \"StockItemOutId\" = ?", {Value(line)}) +
               Count("FROM \"StockOutItemMfgDoc\" WHERE \"StockItemOutId\" = ?", {Value(line)});
    }
    // The -1 keeps a missing figure apart from a stored 0: a SUM over no rows is NULL and comes
    // back as -1.
    double Qty(const std::string& sql, const Params& params) { return Db().Scalar(sql, params).DoubleOr(-1); }
};

TEST_P(SquareOff, AReceiptLineIsDrawnAndItsDocumentsFilledInOrder) {
    const std::string in = ReceiveInLots("IT3", 100);
    // Ids of one receipt share their first nine characters. The tests build lot ids as that prefix
    // with -02001, -02002 and so on, and document ids with -03001 onwards.
    const std::string doc1 = in.substr(0, 9) + "-03001", doc2 = in.substr(0, 9) + "-03002";
    Document(doc1, in, 10);
    Document(doc2, in, 10);
    const std::string out = Unlinked("IT3", 15);
    SwoPRecoRules rules(g);
    Choose(rules, out);
    EXPECT_FALSE(rules.LotWise());
    ASSERT_EQ(rules.Receipts().size(), 1u);
    EXPECT_EQ(rules.QtyRequiredText(), "15.00");
    // Ticking a receipt takes what the despatch line needs, not the whole balance: 15 here, out of
    // 100.
    rules.SetSelected(0, true);
    EXPECT_EQ(rules.QtyAdjustedText(), "15.00");
    ASSERT_TRUE(rules.Update()) << LastMessage();

    EXPECT_EQ(Qty("SELECT \"Quantity\" FROM \"StockOut2In\" WHERE \"StockItemOutId\" = ?", {Value(out)}), 15);
    // The 15 is spread over the documents in id order, each up to its covered quantity: the first
    // gives all of its 10 and the second the remaining 5.
    EXPECT_EQ(Qty("SELECT \"Quantity\" FROM \"StockOutItemMfgDoc\" WHERE \"StockMfgDocId\" = ?", {Value(doc1)}), 10);
    EXPECT_EQ(Qty("SELECT \"Quantity\" FROM \"StockOutItemMfgDoc\" WHERE \"StockMfgDocId\" = ?", {Value(doc2)}), 5);
    // A squared-off line must leave the pending list as part of Update, without another fill by
    // the caller. No line is chosen then, and the required quantity reads 0.
    for (const auto& d : rules.Despatches()) EXPECT_NE(d.stockItemId, out);
    EXPECT_EQ(rules.QtyRequiredText(), "0");
}

TEST_P(SquareOff, TwoLotsOfOneLineGiveOneLinkAndOneDocumentShare) {
    const std::string in = ReceiveInLots("IT1", 100, {50, 50});
    const std::string doc = in.substr(0, 9) + "-03001";
    Document(doc, in, 100);
    // Each lot of 50 is listed under the one document, which covers the full 100.
    for (const char* lot : {"-02001", "-02002"})
        Insert(*Company(), "StockItemMfgDocLot", {{"StockMfgDocId", doc}, {"StockLotId", in.substr(0, 9) + lot}, {"Quantity", 50.0}});
    const std::string out = Unlinked("IT1", 10);
    SwoPRecoRules rules(g);
    Choose(rules, out);
    EXPECT_TRUE(rules.LotWise());
    ASSERT_EQ(rules.Receipts().size(), 2u);
    // The two rows are lots of the same receipt line, and 4 + 6 meets the despatch quantity of 10.
    rules.SetAdjQty(0, 4);
    rules.SetAdjQty(1, 6);
    ASSERT_TRUE(rules.Update()) << LastMessage();
    // Lots keep a row each, while the link to the receipt line and the document share are merged
    // to one row of 10. Writing them per lot would give two rows here.
    EXPECT_EQ(Count("FROM \"StockOutItemLot\" WHERE \"StockItemOutId\" = ?", {Value(out)}), 2);
    EXPECT_EQ(Count("FROM \"StockOut2In\" WHERE \"StockItemOutId\" = ?", {Value(out)}), 1);
    EXPECT_EQ(Qty("SELECT \"Quantity\" FROM \"StockOut2In\" WHERE \"StockItemOutId\" = ?", {Value(out)}), 10);
    EXPECT_EQ(Qty("SELECT SUM(\"Quantity\") FROM \"StockOutItemMfgDoc\" WHERE \"StockItemOutId\" = ?", {Value(out)}), 10);
    EXPECT_EQ(Count("FROM \"StockOutItemMfgDoc\" WHERE \"StockItemOutId\" = ?", {Value(out)}), 1);
}

TEST_P(SquareOff, TheReceiptsListFollowsTheClerksEditsAndUnequalTotalsWriteNothing) {
    // The receipts of 10 and 20 are listed in the order they were made, and the row numbers below
    // depend on that.
    ReceiveInLots("IT3", 10);
    ReceiveInLots("IT3", 20);
    const std::string out = Unlinked("IT3", 25);
    SwoPRecoRules rules(g);
    Choose(rules, out);
    ASSERT_EQ(rules.Receipts().size(), 2u);
    rules.SetAdjQty(0, 50);  // above the balance: cut back, ticked
    EXPECT_EQ(rules.Receipts()[0].adjQty, 10);
    EXPECT_TRUE(rules.Receipts()[0].selected);
    // Row 0 already holds 10 of the 25, so ticking row 1 gives 15, within its balance of 20.
    rules.SetSelected(1, true);  // the rest of the line
    EXPECT_EQ(rules.Receipts()[1].adjQty, 15);
    // A quantity of zero unticks the row. That leaves 10 chosen against 25, so the Update below is
    // refused.
    rules.SetAdjQty(1, 0);
    EXPECT_FALSE(rules.Receipts()[1].selected);
    EXPECT_EQ(rules.QtyAdjustedText(), "10.00");
    EXPECT_FALSE(rules.Update());
    EXPECT_EQ(LastMessage(), "Quantity Selected for Square Off is not equal to the Dispatch Quantity");
    EXPECT_EQ(Links(out), 0);
    // Unticking works the other way round too and clears the quantity.
    rules.SetSelected(0, false);
    EXPECT_EQ(rules.Receipts()[0].adjQty, 0);
    rules.SetAdjQty(1, 20);
    // Row 1 holds 20 of the 25, so this row gets 5 although its balance is 10.
    rules.SetSelected(0, true);  // what the line still needs
    EXPECT_EQ(rules.Receipts()[0].adjQty, 5);
    rules.SetSelected(1, false);
    rules.SetAdjQty(1, 25);  // cut to its balance of 20
    EXPECT_EQ(rules.Receipts()[1].adjQty, 20);
    // The sorted column's heading carries the asterisk and the others stay plain.
    rules.SortBy(5);
    EXPECT_EQ(rules.DespatchHeading(5), "Qty *");
    EXPECT_EQ(rules.DespatchHeading(3), "Doc Date");
}

// Something changes between the fill and Update; each must leave no row.
TEST_P(SquareOff, ChangesSinceTheFillRefuseTheWholeSquareOff) {
    // `number` is the error number expected in the title of the prompt. 0 marks the case where the
    // insert itself fails, for which no number is checked.
    struct Case {
        const char* what;
        long number;
    } cases[] = {
        {"drawn meanwhile", kErrStockOverDrawn},
        {"squared off meanwhile", kErrAlreadySquaredOff},
        {"last insert fails", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string in = ReceiveInLots("IT3", 100);
        const std::string doc1 = in.substr(0, 9) + "-03001", doc2 = in.substr(0, 9) + "-03002";
        Document(doc1, in, 10);
        Document(doc2, in, 10);
        const std::string out = Unlinked("IT3", 15);
        SwoPRecoRules rules(g);
        Choose(rules, out);
        // Receipts of earlier cases are still stored and may be listed too, so the row is found by
        // its id instead of being taken as row 0.
        for (std::size_t i = 0; i < rules.Receipts().size(); ++i)
            if (rules.Receipts()[i].stockItemId == in) rules.SetSelected(static_cast<int>(i), true);
        ASSERT_EQ(rules.QtyAdjustedText(), "15.00");
        // Made after the fill, so the rules object knows nothing of it. Its 90 with the chosen 15
        // comes to 105, more than the 100 received.
        const std::string other = Unlinked("IT3", 90);
        // The second case links `out` to an id other than `in`, so the receipt's balance stays
        // whole and only the check for an existing link can refuse. In the third, the planted row
        // has quantity 0 and uses up none of the document's cover, so the failure comes from the
        // insert.
        if (c.number == kErrStockOverDrawn)
            Insert(*Company(), "StockOut2In", {{"StockItemOutId", other}, {"StockItemInId", in}, {"Quantity", 90.0}});
        else if (c.number == kErrAlreadySquaredOff)
            Insert(*Company(), "StockOut2In", {{"StockItemOutId", out}, {"StockItemInId", other}, {"Quantity", 1.0}});
        else  // the second document's share collides with a row already there
            Insert(*Company(), "StockOutItemMfgDoc",
                   {{"StockItemOutId", out}, {"StockMfgDocId", doc2}, {"StockItemInId", in}, {"Quantity", 0.0}});
        // Taken after the planted change, because the second and third cases already put one row
        // on `out`; a fixed 0 would be wrong for them.
        const std::int64_t before = Links(out);
        EXPECT_FALSE(rules.Update());
        EXPECT_EQ(Links(out), before);
        // Matters most in the third case: the first document's share of 10 comes before the
        // colliding one and must be rolled back with it.
        EXPECT_EQ(Count("FROM \"StockOutItemMfgDoc\" WHERE \"StockMfgDocId\" = ?", {Value(doc1)}), 0);
        if (c.number == kErrAlreadySquaredOff) {
            EXPECT_EQ(prompt.Entries().back().text, "Despatch line " + out + " has already been squared off.");
        }
        if (c.number != 0) {
            EXPECT_NE(prompt.Entries().back().title.find(std::to_string(c.number)), std::string::npos);
        }
        // Removes the links of this pass, planted ones included. Receipts and despatch lines stay
        // for the next case.
        Exec(*Company(), "DELETE FROM \"StockOut2In\"");
        Exec(*Company(), "DELETE FROM \"StockOutItemMfgDoc\"");
    }
}

class BreakLot : public SquareOff {
protected:
    // Empty until Worked() runs, and overwritten by each further call, so they name the latest
    // receipt.
    std::string in, lot1;
    // The worked receipt: lots of 100 and 50, 30 drawn from the first, which
    // a manufacturer's document lists with 100.
    void Worked() {
        in = ReceiveInLots("IT1", 150, {100, 50});
        lot1 = in.substr(0, 9) + "-02001";
        const std::string out = Unlinked("IT1", 30);
        // The draw of 30 is written for the lot here and for the receipt line below, so that both
        // levels tell the same story.
        Insert(*Company(), "StockOutItemLot",
               {{"StockItemOutId", out}, {"StockLotID", lot1}, {"StockItemInId", in}, {"Quantity", 30.0}});
        Insert(*Company(), "StockOut2In", {{"StockItemOutId", out}, {"StockItemInId", in}, {"Quantity", 30.0}});
        Document(in.substr(0, 9) + "-03001", in, 150);
        // Only the first lot is listed under the document, although the document covers the whole
        // line of 150.
        Insert(*Company(), "StockItemMfgDocLot",
               {{"StockMfgDocId", in.substr(0, 9) + "-03001"}, {"StockLotId", lot1}, {"Quantity", 100.0}});
        // The draws written here as a despatch's save would write them,
        // their figures moved as that save would move them.
        BringStockFiguresUpToDate(Db());
    }
    // Sets godown and item before reading the open lots, as the list depends on both. If `lotId`
    // is not open nothing is chosen, and the rules object keeps a balance of 0.
    void Pick(BreakLotRules& rules, const std::string& lotId) {
        rules.ChooseGodown("GD1", "Main Godown");
        rules.ChooseItem("IT1", "Item IT1");
        for (const auto& lot : rules.OpenLots())
            if (lot.stockLotId == lotId) rules.ChooseLot(lot);
    }
    // Gives -1 when the lot does not exist, so a new lot that was not written cannot pass for an
    // empty one.
    double LotQty(const std::string& id) {
        return Qty("SELECT \"Quantity\" FROM \"StockItemLot\" WHERE \"StockLotId\" = ?", {Value(id)});
    }
};

TEST_P(BreakLot, TheLotLookupListsOpenLotsWithTheirDrawsSummedOnce) {
    Worked();
    // The second lot is drawn whole by two despatches; the first gains a
    // second draw, so its total must come from both rows, once each.
    const std::string lot2 = in.substr(0, 9) + "-02002";
    // 20 + 30 uses up the second lot's 50, which takes it off the list. The first lot has 30 + 5
    // drawn, leaving 65 of its 100.
    for (auto [lot, qty] : {std::pair{lot2, 20.0}, {lot2, 30.0}, {lot1, 5.0}}) {
        const std::string out = Unlinked("IT1", qty);
        Insert(*Company(), "StockOutItemLot",
               {{"StockItemOutId", out}, {"StockLotID", lot}, {"StockItemInId", in}, {"Quantity", qty}});
    }
    BringStockFiguresUpToDate(Db());
    BreakLotRules rules(g);
    rules.ChooseGodown("GD1", "Main Godown");
    rules.ChooseItem("IT1", "Item IT1");
    ExtLookup lookup(rules.LotLookup(), CompanyDbOf(g));
    lookup.Load();
    ASSERT_EQ(lookup.RowCount(), 1);
    std::array<std::string, kExtLookupSlots> picked{};
    ASSERT_TRUE(lookup.Pick(1, picked));
    EXPECT_EQ(picked[0], "L1");
    // Slot 1 holds the lot's quantity and slot 2 its draws. Two draw rows must neither double the
    // 100 nor list the lot twice.
    EXPECT_EQ(Val(picked[1]), 100);
    EXPECT_EQ(Val(picked[2]), 35);
    EXPECT_EQ(picked[4], "CH-9");
    rules.ChooseLot(picked);
    EXPECT_EQ(rules.BalanceText(), "65.00");
    EXPECT_EQ(rules.txtLotNo, "L1");

    // The lookup is asked for again because it is built from the godown chosen at that time.
    rules.ChooseGodown("GD2", "Other Godown");  // nothing received there
    ExtLookup elsewhere(rules.LotLookup(), CompanyDbOf(g));
    elsewhere.Load();
    EXPECT_EQ(elsewhere.RowCount(), 0);
}

TEST_P(BreakLot, TheWorkedBreakMovesQuantityIntoNewLotsAndListings) {
    Worked();
    BreakLotRules rules(g);
    Pick(rules, lot1);
    // 100 in the lot less the 30 drawn. The break is measured against this balance, not against
    // the lot quantity.
    EXPECT_EQ(rules.BalanceText(), "70.00");
    EXPECT_EQ(rules.LotQtyText(), "100.00");
    rules.rows = {{"N1", 20}, {"N2", 15}};
    EXPECT_EQ(rules.BreakupQtyText(), "35.00");
    ASSERT_TRUE(rules.OK()) << LastMessage();
    const std::string s = in.substr(0, 9);
    // The 35 broken off leaves 65, which still covers the 30 already drawn. New lots are numbered
    // on from the receipt's last one, -02002.
    EXPECT_EQ(LotQty(lot1), 65);
    EXPECT_EQ(LotQty(s + "-02003"), 20);
    EXPECT_EQ(LotQty(s + "-02004"), 15);
    EXPECT_EQ(Text("SELECT \"LotNo\" FROM \"StockItemLot\" WHERE \"StockLotId\" = ?", {Value(s + "-02004")}), "N2");
    // The document's listing is split the same way: 65 + 20 + 15 is the 100 it listed before.
    for (const auto& [id, q] : {std::pair{lot1, 65.0}, {s + "-02003", 20.0}, {s + "-02004", 15.0}})
        EXPECT_EQ(Qty("SELECT \"Quantity\" FROM \"StockItemMfgDocLot\" WHERE \"StockLotId\" = ?", {Value(id)}), q) << id;
    // A successful break clears the form, whereas a refused one keeps the rows.
    EXPECT_TRUE(rules.txtGodown.empty());
    EXPECT_TRUE(rules.rows.empty());
}

TEST_P(BreakLot, TheChecksStopAtTheFirstFailure) {
    Worked();
    // The balance is 70 throughout. A break of exactly 70 is refused and 69.99 accepted, so
    // something must stay in the source lot. In the second case 60 + 5 stays below 70, which lets
    // the check get as far as the blank lot number. Lot numbers are compared without surrounding
    // blanks, and text that is not a number is reported as such rather than as a zero quantity.
    struct Case {
        std::vector<NewLotRow> rows;
        const char* message;  // empty: accepted
    } cases[] = {
        {{{"N1", 70}}, "Break-up Quantity cannot be greater than or equal to Balance Qty"},
        {{{"N1", 60}, {"  ", 5}}, "New Lot No in Row 2 is blank. Please give a valid Lot No."},
        {{{" L1 ", 5}}, "New Lot No in Row 1 and the existing Lot No are same. Pls give a different Lot No."},
        {{{"N1", 5}, {"N2", 0}}, "Qty in in Row 2 should be greater than zero."},
        {{{"N1", 5}, {"N2", 0.004}}, "Qty in in Row 2 should be greater than zero."},  // 0.00 as the cell keeps it
        {{{"N1", 5}, {"N2", 0, "5x00"}}, "Qty in Row 2 (5x00) is not a number. Please give a valid Qty."},
        {{{"N1", 69.99}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        BreakLotRules rules(g);
        Pick(rules, lot1);
        rules.rows = c.rows;
        // Drops the previous case's message; otherwise the accepted case would not find an empty
        // one.
        prompt.Clear();
        EXPECT_EQ(rules.ValidateBreakup(), std::string(c.message).empty());
        EXPECT_EQ(LastMessage(), c.message);
    }
    BreakLotRules none(g);
    EXPECT_FALSE(none.ValidateBreakup());  // no lot chosen: both 0
}

// A lot of 100 listed under a manufacturer's document with 100, broken
// with a quantity of three decimals: the quantity is taken at two decimals,
// halves away from zero, as the Qty cell shows it, and the source lot, the
// new lot and both listings move by that one figure, so the line's lots
// still hold 100 and stock in hand, the balance and the figures check agree.
TEST_P(BreakLot, AQuantityOfThreeDecimalsMovesTheSourceLotTheNewLotAndTheListingsAlike) {
    // 0.005 is the smallest of these and still counts as 0.01, while the 0.004 in the test above
    // rounds to nothing and is refused.
    const struct {
        double typed, taken;
    } cases[] = {{12.345, 12.35}, {12.344, 12.34}, {0.005, 0.01}};
    int receipts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string line = ReceiveInLots("IT1", 100, {100});
        // Every pass adds another receipt of 100 to the same item and godown, so the stock in hand
        // expected below is 100, 200 and then 300.
        ++receipts;
        const std::string s = line.substr(0, 9), source = s + "-02001", added = s + "-02002", doc = s + "-03001";
        Document(doc, line, 100);
        Insert(*Company(), "StockItemMfgDocLot", {{"StockMfgDocId", doc}, {"StockLotId", source}, {"Quantity", 100.0}});
        BringStockFiguresUpToDate(Db());  // the document makes the line excise stock
        BreakLotRules rules(g);
        Pick(rules, source);
        rules.rows = {{"N1", c.typed}};
        EXPECT_EQ(rules.BreakupQtyText(), FormatNumber(c.taken, "0.00"));
        ASSERT_TRUE(rules.OK()) << LastMessage();
        // The comparison is exact on purpose: a source lot reduced by the typed 12.345 would hold
        // 87.655 and not 87.65.
        EXPECT_EQ(LotQty(source), 100 - c.taken);
        EXPECT_EQ(LotQty(added), c.taken);
        const auto listed = [&](const std::string& lot) {
            return Qty("SELECT \"Quantity\" FROM \"StockItemMfgDocLot\" WHERE \"StockMfgDocId\" = ? AND \"StockLotId\" = ?",
                       {Value(doc), Value(lot)});
        };
        EXPECT_EQ(listed(source), 100 - c.taken);
        EXPECT_EQ(listed(added), c.taken);
        EXPECT_EQ(Qty("SELECT SUM(\"Quantity\") FROM \"StockItemLot\" WHERE \"StockItemId\" = ?", {Value(line)}), 100);
        EXPECT_EQ(Qty("SELECT SUM(\"Quantity\") FROM \"StockItemMfgDocLot\" WHERE \"StockMfgDocId\" = ?", {Value(doc)}),
                  100);
        EXPECT_DOUBLE_EQ(GetStockInHand(g, "IT1", 1, "GD1"), 100.0 * receipts);
        const auto differences = CheckStockFigures(Db());
        // front() is safe on an empty list here, as googletest evaluates the streamed message only
        // when the check fails.
        EXPECT_TRUE(differences.empty()) << StockFigureDifferenceText(differences.front());
    }
}

TEST_P(BreakLot, WhatChangedSinceTheChoiceRefusesTheBreak) {
    struct Case {
        const char* what;
        const char* message;
    } cases[] = {
        {"lot gone", "The lot no longer exists."},
        {"drawn meanwhile", "Break-up Quantity cannot be greater than or equal to Balance Qty"},
        {"listing short", "The lot's manufacturer's document covers less than the break-up quantity."},
        {"999 lots", "This receipt has 999 lots; no more lots can be added."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh receipt for each case, since the changes below spoil the one they are made to.
        // Rows of earlier cases remain, which is why totals are compared with a count taken
        // beforehand.
        Worked();
        BreakLotRules rules(g);
        Pick(rules, lot1);
        // 35 is well within the balance of 70 at this point, so each refusal is due to the change
        // made next.
        rules.rows = {{"N1", 20}, {"N2", 15}};
        const std::string what = c.what;
        if (what == "lot gone") {
            Exec(*Company(), "DELETE FROM \"StockItemLot\" WHERE \"StockLotId\" = ?", {Value(lot1)});
        } else if (what == "drawn meanwhile") {
            // 30 + 40 drawn leaves 30 in the lot, less than the 35 to be broken off.
            Insert(*Company(), "StockOutItemLot", {{"StockItemOutId", Unlinked("IT1", 40)}, {"StockLotID", lot1},
                                                   {"StockItemInId", in}, {"Quantity", 40.0}});
        } else if (what == "listing short") {
            Exec(*Company(), "UPDATE \"StockItemMfgDocLot\" SET \"Quantity\" = 30 WHERE \"StockLotId\" = ?", {Value(lot1)});
        } else {
            // What counts is the highest lot number, not how many lots there are. After -02998
            // there is room for -02999 alone, so the second of the two new lots has no number and
            // neither may be stored.
            Insert(*Company(), "StockItemLot", {{"StockLotId", in.substr(0, 9) + "-02998"}, {"StockItemId", in},
                                                {"LotNo", "X"}, {"Quantity", 0.0}});
        }
        // Counted after the change and before OK(), so that any difference comes from the refused
        // break itself.
        const std::int64_t lots = Rows("StockItemLot");
        const double listed = Qty("SELECT SUM(\"Quantity\") FROM \"StockItemMfgDocLot\"", {});
        EXPECT_FALSE(rules.OK());
        EXPECT_EQ(prompt.Entries().back().text, c.message);
        EXPECT_EQ(Rows("StockItemLot"), lots);
        EXPECT_EQ(Qty("SELECT SUM(\"Quantity\") FROM \"StockItemMfgDocLot\"", {}), listed);
        // In the first case the lot was deleted by the test, so there is no quantity left to
        // compare.
        if (what != "lot gone") {
            EXPECT_EQ(LotQty(lot1), 100);
        }
        EXPECT_EQ(rules.rows.size(), 2u);  // kept for correction
    }
}

DA_ON_BOTH_ENGINES(SquareOff);
// Deriving from SquareOff does not bring BreakLot's tests into the run: googletest instantiates
// parameterized suites by name, so a new fixture needs a line of its own here.
DA_ON_BOTH_ENGINES(BreakLot);

}  // namespace
}  // namespace veltrano::test
