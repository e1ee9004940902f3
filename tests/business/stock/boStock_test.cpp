// Stock documents saved whole through the business objects: the number and
// ids they draw, the lot ids that run across a document, failures that fail
// the whole save, and removals refused while a despatch still draws on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/core/boStockState.h"
#include "business/items/boItem.h"
#include "business/items/boSalesTax.h"
#include "business/stock/boStock.h"
#include "business/parties/boParty.h"
#include "business/stock/boStockInward.h"
#include "business/stock/boStockInwards.h"
#include "business/stock/boStockItem.h"
#include "business/stock/boStockItemLot.h"
#include "business/stock/boStockItemValue.h"
#include "business/stock/boStockItems.h"
#include "business/stock/boStockOutward.h"
#include "business/stock/boStockOutwards.h"
#include "business/stock/boStocks.h"
#include "data/core/daRecord.h"
#include "data/stock/StockLines.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

// Fixture for stock documents. Its helpers build lots, lines and receipts in memory only, and
// nothing is stored until a test calls Add. Many tests also put rows in directly with Insert, to
// set up states that a normal save would not produce, such as blank ids, clashing keys or draws
// without a despatch document.
class boStockTest : public CompanyTest {
protected:
    void SetUp() override {
        // The base SetUp runs first because the steps after it already work on the company and its
        // database.
        CompanyTest::SetUp();
        // With the year set by Numbering, FY in the style becomes 0708 and the format pads the
        // counter to four digits, so the first receipt is GRF/0708/0001.
        Numbering("GRF/FY/", "0000");
        Insert(*Company(), "ItemMaster", {{"ItemCode", "FAN"}});
        Insert(*Company(), "ItemMaster", {{"ItemCode", "COOLER"}});
    }

    // Rewrites the numbering settings for the whole company: the UPDATE has no WHERE clause, so a
    // second call replaces the first. The financial year stays fixed at 1 April 2007 to 31 March
    // 2008, and test dates have to suit it. Call it before the Add whose number it should shape.
    void Numbering(const std::string& style, const std::string& format) {
        Db().Execute("UPDATE \"Par\" SET \"financialyearfrom\" = ?, \"financialyearto\" = ?, \"PCAutoNumbering\" = ?, "
                     "\"PCNumberStyle\" = ?, \"PCNumberFormat\" = ?",
                     {Value(SqlDate{2007, 4, 1}), Value(SqlDate{2008, 3, 31}), Value(true), Value(style),
                      Value(format)});
    }

    // Quantity is passed as text, as the lot holds it, so a test can also supply values that are
    // no number, such as "abc". The aedAdd flag marks the lot as new, which matters when it joins
    // a line that is then saved through Edit.
    static std::shared_ptr<boStockItemLot> Lot(const std::string& lotNo, const std::string& quantity) {
        auto lot = std::make_shared<boStockItemLot>();
        lot->LotNo = lotNo;
        lot->Quantity = quantity;
        lot->AEDStatus = aedAdd;
        return lot;
    }

    // Leaves StockId and StockItemID blank. A document fills them in during its own Add, while a
    // test that saves the line by itself must set both first.
    static std::shared_ptr<boStockItem> Line(const std::string& item, double quantity,
                                             std::vector<std::shared_ptr<boStockItemLot>> lots = {}) {
        auto line = std::make_shared<boStockItem>();
        line->itemcode()->itemcode = item;
        line->Quantity = quantity;
        int key = 0;
        // K1, K2 and so on are only keys for the list in memory. The stored lot ids are drawn when
        // the line is added.
        for (auto& lot : lots) line->StockItemLots()->Add(lot, "K" + std::to_string(++key));
        return line;
    }

    // A receipt of type "11" dated 01/04/2007 with the given lines.
    std::unique_ptr<boStock> Receipt(std::vector<std::shared_ptr<boStockItem>> lines,
                                     const std::string& date = "01/04/2007") {
        auto doc = std::make_unique<boStock>();
        doc->Initial(Company());
        doc->SetDocType("11");
        // The date stays text, so a test can hand over an impossible one and see the save refused.
        doc->DocDate = date;
        int key = 0;
        for (auto& line : lines) doc->StockItems()->Add(line, "L" + std::to_string(++key));
        return doc;
    }

    // Returns the count as text. Adding several calls therefore joins digits instead of summing:
    // four empty tables give "0000", and a wrong digit shows by its position which table still
    // holds rows.
    std::string Count(const char* table) { return One(std::string("SELECT COUNT(*) FROM \"") + table + "\""); }
};

TEST_P(boStockTest, AReceiptIsNumberedAndItsLinesAndLotsKeyedAcrossTheDocument) {
    auto doc = Receipt({Line("FAN", 10, {Lot("L1", "5.50"), Lot("L2", "4.5")}), Line("COOLER", 2, {Lot("L3", "2")})});
    doc->StockInward()->ChallanNo = "CH-1";
    ASSERT_TRUE(doc->Add()) << prompt.LastMessage();
    EXPECT_EQ(doc->DocNo, "GRF/0708/0001");
    // The id joins the document type 11, the year and month 0704 of the document date, and a
    // three-digit running number.
    EXPECT_EQ(doc->StockId(), "110704001");
    EXPECT_EQ(doc->StockInward()->StockId, "110704001");
    EXPECT_EQ(doc->StockOutward()->StockId, "");  // a receipt's id is given to its inward part only
    // The year code is a number, so 0708 loses its leading zero.
    EXPECT_EQ(gFinancialYearCode, 708);
    EXPECT_EQ(Rows("SELECT \"StockItemId\", \"ItemCode\" FROM \"StockItem\" ORDER BY 1"),
              (Lines{"110704001-01001|FAN", "110704001-01002|COOLER"}));
    // A quantity given as "5.50" comes back as 5.5: the stored value is numeric and does not keep
    // the typed text.
    EXPECT_EQ(Rows("SELECT \"StockLotId\", \"StockItemId\", \"LotNo\", \"Quantity\" FROM \"StockItemLot\" ORDER BY 1"),
              (Lines{"110704001-02001|110704001-01001|L1|5.5", "110704001-02002|110704001-01001|L2|4.5",
                     "110704001-02003|110704001-01002|L3|2"}));
    EXPECT_EQ(One("SELECT \"StockID\" FROM \"StockInward\" WHERE \"ChallanNo\" = 'CH-1'"), "110704001");

    boStocks docs;
    docs.Initial(Company());
    // The first argument narrows by document number and the second by stock id; an empty one does
    // not narrow.
    ASSERT_TRUE(docs.ReadAll({}, "110704001"));
    auto back = docs.Item("110704001");
    EXPECT_EQ(back->InOut, "I");
    EXPECT_EQ(back->DocDate, "01/04/2007");
    std::vector<std::string> read;
    for (const auto& line : *back->StockItems()) {
        for (const auto& lot : *line->StockItemLots()) read.push_back(line->StockItemID + ":" + lot->Quantity);
    }
    EXPECT_EQ(read, (Lines{"110704001-01001:5.5", "110704001-01001:4.5", "110704001-01002:2"}));
}

// An empty id given to a reader usually means no filter. A stored row whose own id is empty must
// not load its children that way, or it would show the lines or lots of every other document. The
// normal receipt saved first supplies the line and lot that would then appear.
TEST_P(boStockTest, ABlankIdReadsNoOtherDocumentsLinesOrLots) {
    ASSERT_TRUE(Receipt({Line("FAN", 10, {Lot("L1", "5")})})->Add()) << prompt.LastMessage();
    Insert(*Company(), "Stock",
           {{"StockID", ""}, {"DocNo", "BLANK"}, {"DocType", "11"}, {"DocDate", Value(SqlDate{2007, 4, 2})},
            {"Consignor", ""}, {"Consignee", ""}});
    // The same situation one level down: this line has an empty id and sits under a document of
    // its own, so lot L1 of the receipt must not turn up beneath it.
    Insert(*Company(), "StockItem", {{"StockItemId", ""}, {"StockId", "ODD"}, {"ItemCode", "FAN"}, {"Quantity", 1}});

    boStocks docs;
    docs.Initial(Company());
    ASSERT_TRUE(docs.ReadAll("BLANK")) << prompt.LastMessage();
    EXPECT_EQ(docs.Item("")->StockItems()->Count(), 0);
    boStockItems lines;
    lines.Initial(Company());
    ASSERT_TRUE(lines.ReadAll("ODD")) << prompt.LastMessage();
    EXPECT_EQ(lines.Item("")->StockItemLots()->Count(), 0);
}

TEST_P(boStockTest, LotKeysFollowTheCountersTheOwnerHandsOn) {
    // The line is saved here without its document object, so the header row is put in by hand.
    Insert(*Company(), "Stock", {{"StockID", "110704001"}, {"DocNo", "X"}, {"DocType", "11"}});
    auto line = Line("FAN", 9, {Lot("A", "1"), Lot("B", "1"), Lot("C", "1")});
    line->StockId = "110704001";
    line->StockItemID = "110704001-01001";
    line->Initial(Company());
    // The counter holds the last lot number used. Starting from 4, the three lots take 5, 6 and 7,
    // and the caller gets 7 back to hand to the next line. The document counter stays at 0 because
    // the line has no documents.
    std::int32_t lot = 4, doc = 0;
    ASSERT_TRUE(line->Add(lot, doc));
    EXPECT_EQ(lot, 7);
    EXPECT_EQ(doc, 0);
    EXPECT_EQ(Rows("SELECT \"StockLotId\" FROM \"StockItemLot\" ORDER BY 1"),
              (Lines{"110704001-02005", "110704001-02006", "110704001-02007"}));

    // Edit numbers new lots past every id stored, whatever it is handed.
    for (const auto& saved : *line->StockItemLots()) saved->AEDStatus = aedRead;
    auto late = Lot("D", "1");
    line->StockItemLots()->Add(late, "D");
    // Continuing from 0 would give 02001, which is already taken. Edit looks at the stored ids
    // instead, finds 02007 as the highest and gives the new lot 02008.
    std::int32_t restarted = 0;
    ASSERT_TRUE(line->Edit(restarted, doc));
    EXPECT_EQ(late->StockLotID, "110704001-02008");

    // The thousandth lot of a document fails the line.
    auto crowded = Line("FAN", 1, {Lot("Z", "1")});
    crowded->StockId = "110704001";
    crowded->StockItemID = "110704001-01002";
    crowded->Initial(Company());
    // With 999 already used, the next number would be 1000, which does not fit the three digits of
    // the id.
    std::int32_t full = 999;
    EXPECT_FALSE(crowded->Add(full, doc));
    EXPECT_NE(prompt.LastMessage().find("at most 999 lots"), std::string::npos);
    EXPECT_EQ(LastModule(), "Business Object: boStockItem. Method: ADD");
}

// A failing child fails the whole document; after the caller's rollback
// nothing of it remains.
TEST_P(boStockTest, AFailingLotFailsTheDocument) {
    struct Case {
        const char* what;
        const char* quantity;
        bool clash;
    } cases[] = {{"a lot key already held", "1", true}, {"a quantity that is no number", "1,5", false},
                 {"a quantity that is text", "abc", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins in a new transaction, so a row placed for one case cannot affect the
        // next.
        Company()->RollbackTrans();
        Company()->BeginTrans();
        // The clashing row holds the id that the receipt's second lot will draw. The first lot,
        // 02001, is still free, so the failure comes partway through the save.
        if (c.clash) Insert(*Company(), "StockItemLot", {{"StockLotId", "110704001-02002"}, {"StockItemId", "X"}, {"LotNo", "old"}});
        auto doc = Receipt({Line("FAN", 3, {Lot("L1", "1"), Lot("L2", c.quantity)})});
        EXPECT_FALSE(doc->Add());
        Company()->RollbackTrans();
        Company()->BeginTrans();
        // The clashing row was put in inside the same transaction, so it is gone as well and the
        // lot count is 0 in that case too.
        EXPECT_EQ(Count("Stock") + Count("StockItem") + Count("StockItemLot") + Count("StockInward"), "0000");
    }
}

// Lot ids hold three digits: a document whose lines bring a thousandth lot
// is refused whole, and the caller's rollback leaves nothing of it.
TEST_P(boStockTest, TheThousandthLotFailsTheDocumentAndTheRollbackLeavesNothing) {
    // Neither line passes the limit alone. The first takes lots 1 to 600, the second continues at
    // 601, and its 400th lot would be number 1000. The refusal therefore depends on the counter
    // being carried from line to line.
    std::vector<std::shared_ptr<boStockItemLot>> many, rest;
    for (int n = 1; n <= 600; ++n) many.push_back(Lot("A" + std::to_string(n), "1"));
    for (int n = 1; n <= 400; ++n) rest.push_back(Lot("B" + std::to_string(n), "1"));
    auto doc = Receipt({Line("FAN", 600, many), Line("COOLER", 400, rest)});
    EXPECT_FALSE(doc->Add());
    EXPECT_NE(prompt.LastMessage().find("at most 999 lots"), std::string::npos) << prompt.LastMessage();
    Company()->RollbackTrans();
    Company()->BeginTrans();
    EXPECT_EQ(Count("Stock") + Count("StockItem") + Count("StockItemLot") + Count("StockItemValue") +
                  Count("StockInward"),
              "00000");
}

// The server hands rows back in no fixed order once one was rewritten; the
// readers order by key, so a document reads back as it was saved.
TEST_P(boStockTest, LinesAndLotsComeBackInKeyOrderAfterAnEdit) {
    // The third line repeats FAN so that the later read by item has two lines to find, on either
    // side of the COOLER line.
    auto doc = Receipt({Line("FAN", 1, {Lot("L1", "1"), Lot("L2", "1")}), Line("COOLER", 2), Line("FAN", 3)});
    ASSERT_TRUE(doc->Add()) << prompt.LastMessage();
    auto readBack = [&] {
        // Uses a fresh list on each call, so the ids come from the database and not from the
        // objects edited below.
        boStockItems lines;
        lines.Initial(Company());
        EXPECT_TRUE(lines.ReadAll("110704001"));
        Lines ids;
        for (const auto& line : lines) {
            ids.push_back(line->StockItemID);
            for (const auto& lot : *line->StockItemLots()) ids.push_back(lot->StockLotID);
        }
        return ids;
    };
    boStockItems lines;
    lines.Initial(Company());
    ASSERT_TRUE(lines.ReadAll("110704001"));
    auto second = lines.Item("110704001-01002");
    second->Quantity = 5;
    second->Initial(Company());
    // Both counters can start at 0 because these edits add no lots or documents.
    std::int32_t lot = 0, docs = 0;
    ASSERT_TRUE(second->Edit(lot, docs)) << prompt.LastMessage();
    auto first = lines.Item("110704001-01001");
    first->StockItemLots()->Item("110704001-02001")->Quantity = "0.5";
    // A changed lot has to be flagged as well: Edit acts on each lot according to its own status,
    // not by comparing values.
    first->StockItemLots()->Item("110704001-02001")->AEDStatus = aedEdit;
    first->Initial(Company());
    ASSERT_TRUE(first->Edit(lot, docs)) << prompt.LastMessage();
    EXPECT_EQ(readBack(), (Lines{"110704001-01001", "110704001-02001", "110704001-02002", "110704001-01002",
                                 "110704001-01003"}));
    // Narrowed to one item, then to one line of any document.
    ASSERT_TRUE(lines.ReadAll("110704001", "FAN"));
    // The list held all three lines before this read. A count of 2 shows that a read replaces the
    // contents and does not add to them.
    EXPECT_EQ(lines.Count(), 2);
    EXPECT_TRUE(lines.Contains("110704001-01003"));
    ASSERT_TRUE(lines.ReadAll({}, {}, "110704001-01002"));
    EXPECT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines.Item("110704001-01002")->itemcode()->itemcode, "COOLER");
    // Lists read from the database work inside the caller's connection; a
    // line without lots or value rows makes empty ones of its own, as a new
    // line does.
    EXPECT_FALSE(lines.Item("110704001-01002")->StockItemLots()->Initialised());
    EXPECT_FALSE(lines.Item("110704001-01002")->StockItemValues()->Initialised());
    ASSERT_TRUE(lines.ReadAll("110704001", "FAN"));
    EXPECT_TRUE(lines.Item("110704001-01001")->StockItemLots()->Initialised());
    EXPECT_EQ(lines.Item("110704001-01001")->StockItemLots()->Count(), 2);
}

TEST_P(boStockTest, NumbersFollowTheStyleAndATypedDespatchNumberStandsWhenTheClerkSaysNo) {
    // This style has no year part and pads to three digits.
    Numbering("GRF/", "000");
    // The document number and the stock id advance separately. Only GRF/004 fits the style, so the
    // next number is GRF/005, while the id follows the highest stored one, 110704002, and becomes
    // 110704003.
    Insert(*Company(), "Stock", {{"StockID", "110704001"}, {"DocNo", "GRF/004"}, {"DocType", "11"}});
    Insert(*Company(), "Stock", {{"StockID", "110704002"}, {"DocNo", "GRF/0708/003"}, {"DocType", "11"}});
    auto receipt = Receipt({});
    ASSERT_TRUE(receipt->Add());
    EXPECT_EQ(receipt->DocNo, "GRF/005");
    EXPECT_EQ(receipt->StockId(), "110704003");

    boStock despatch;
    despatch.Initial(Company());
    despatch.SetDocType("31");
    despatch.DocDate = "02/04/07";
    despatch.DocNo = "GRF/7";
    // The answer must be queued before the question comes up. With No, the typed GRF/7 is kept as
    // it stands, without padding to three digits.
    prompt.QueueAnswer(Answer::No);
    despatch.AskNumberQuestion();
    ASSERT_TRUE(despatch.Add());
    EXPECT_EQ(despatch.DocNo, "GRF/7");
    EXPECT_EQ(One("SELECT \"DocNo\" FROM \"Stock\" WHERE \"StockID\" = '310704001'"), "GRF/7");

    // Month 13 does not exist, so Add fails before a header is stored. The count stays at 4: the
    // two inserted rows, the numbered receipt and the despatch.
    auto undated = Receipt({}, "31/13/2007");
    EXPECT_FALSE(undated->Add());
    EXPECT_EQ(Count("Stock"), "4");
    // Without the settings row there is no numbering to follow, so Add fails even with a valid
    // date.
    Db().Execute("DELETE FROM \"Par\"", {});
    auto noSettings = Receipt({});
    EXPECT_FALSE(noSettings->Add());
    EXPECT_EQ(Count("Stock"), "4");
}

TEST_P(boStockTest, RemovingStockADespatchDrewIsRefused) {
    auto receipt = Receipt({Line("FAN", 10, {Lot("L1", "10")})});
    ASSERT_TRUE(receipt->Add());
    // The draw takes 8 of the receipt's 10. Once the line is removed nothing is left to cover it,
    // so the message reports the full 8 as over-drawn.
    Insert(*Company(), "StockOut2In", {{"StockItemOutId", "310704001-01001"}, {"StockItemInId", "110704001-01001"}, {"Quantity", 8}});
    boStocks docs;
    docs.Initial(Company());
    ASSERT_TRUE(docs.ReadAll({}, "110704001"));
    auto stored = docs.Item("110704001");
    stored->Initial(Company());
    EXPECT_FALSE(stored->Delete());
    EXPECT_NE(prompt.LastMessage().find("Receipt line 110704001-01001 would be over-drawn by 8."), std::string::npos);

    // The link goes first, otherwise the check on the receipt line would refuse again before the
    // draw on the lot could be reported.
    Db().Execute("DELETE FROM \"StockOut2In\"", {});
    Insert(*Company(), "StockOutItemLot", {{"StockItemOutId", "310704001-01001"}, {"StockLotID", "110704001-02001"},
                                           {"StockItemInId", "110704001-01001"}, {"Quantity", 10}});
    // The refused delete above left its removals in the open transaction:
    // the line is stored again so that its own delete reaches the check.
    Insert(*Company(), "StockItem", {{"StockItemId", "110704001-01001"}, {"StockId", "110704001"}, {"ItemCode", "FAN"}, {"Quantity", 10}});
    auto line = stored->StockItems()->Item("110704001-01001");
    line->Initial(Company());
    EXPECT_FALSE(line->Delete());
    EXPECT_NE(prompt.LastMessage().find("Lot 110704001-02001 would be over-drawn by 10."), std::string::npos);
}

// Everything hanging on a line goes with it, also what a loader cannot
// show: lots listed only under its documents and its own valuation row.
TEST_P(boStockTest, DeletingALineLeavesNothingOfItBehind) {
    const std::string line = "110704001-01001";
    Insert(*Company(), "StockItem", {{"StockItemId", line}, {"StockId", "110704001"}, {"ItemCode", "FAN"}, {"Quantity", 5}});
    Insert(*Company(), "StockItemMfgDoc", {{"StockMfgDocId", "110704001-03001"}, {"StockItemId", line}});
    Insert(*Company(), "StockItemMfgDocLot", {{"StockMfgDocId", "110704001-03001"}, {"StockLotId", "110704001-02001"}, {"Quantity", 5}});
    // This lot names the document id, not the line id, as its owner. A read by line id misses it,
    // and only the document's lot row leads to it, so Delete has to follow that path too.
    Insert(*Company(), "StockItemLot", {{"StockLotId", "110704001-02001"}, {"StockItemId", "110704001-03001"}, {"LotNo", "L1"}, {"Quantity", 5}});
    Insert(*Company(), "StockItemValue", {{"StockItemId", line}, {"InvItemID", line}, {"Quantity", 5}});
    // A valuation row of a neighbouring line, which must survive. It is the final 1 in the
    // expected "00001".
    Insert(*Company(), "StockItemValue", {{"StockItemId", "110704001-01002"}, {"InvItemID", "110704001-01002"}, {"Quantity", 1}});

    boStockItems lines;
    lines.Initial(Company());
    ASSERT_TRUE(lines.ReadAll("110704001"));
    auto read = lines.Item(line);
    read->Initial(Company());
    ASSERT_TRUE(read->Delete());
    EXPECT_EQ(Count("StockItem") + Count("StockItemLot") + Count("StockItemMfgDoc") + Count("StockItemMfgDocLot") +
                  Count("StockItemValue"),
              "00001");
}

TEST_P(boStockTest, ValueRowsReadBackWithTheirHeadAndNarrowToAPricingLine) {
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "VAT04"}, {"CST", 1}, {"Rate", 12.5}});
    auto head = std::make_shared<boSalesTax>();
    // Only the id is set on the head. The rate of 12.5 checked after reading must therefore come
    // from the master row.
    head->TaxID = "VAT04";
    boStockItemValue priced;
    priced.StockItemID = "110704001-01001";
    priced.InvItemID = "INV-7";
    priced.Quantity = 3;
    priced.BaseRate = 100;
    priced.NetRate = 90.5;
    priced.SalesTaxRate = 4;  // the line's own rate, not the head's
    priced.SetSalesTaxId(head);
    priced.Initial(Company());
    ASSERT_TRUE(priced.Add());
    boStockItemValue bare;
    bare.StockItemID = "110704001-01001";
    bare.InvItemID = "110704001-01001";
    bare.Initial(Company());
    ASSERT_TRUE(bare.Add());  // no head: an empty one is read and stored as Null
    EXPECT_NE(bare.SalesTaxId(), nullptr);
    // Uses the same pricing line INV-7 under another stock line, with a tax id that the master
    // does not hold.
    Insert(*Company(), "StockItemValue", {{"StockItemId", "110704001-01002"}, {"InvItemID", "INV-7"},
                                          {"SalesTaxID", "GONE"}, {"Quantity", 1}});

    boStockItemValues values;
    values.Initial(Company());
    ASSERT_TRUE(values.ReadAll("110704001-01001"));
    ASSERT_EQ(values.Count(), 2);
    // The key needs both ids: one stock line can have several value rows, and one pricing line can
    // appear under several stock lines.
    auto back = values.Item(CompositeKey({"110704001-01001", "INV-7"}));
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->Quantity, 3);
    EXPECT_DOUBLE_EQ(back->NetRate, 90.5);
    EXPECT_DOUBLE_EQ(back->SalesTaxRate, 4);
    EXPECT_EQ(back->SalesTaxId()->TaxID, "VAT04");
    EXPECT_DOUBLE_EQ(back->SalesTaxId()->Rate, 12.5);
    EXPECT_EQ(values.Item(CompositeKey({"110704001-01001", "110704001-01001"}))->SalesTaxId()->TaxID, "");

    // A pricing line across stock lines; a head gone from the master reads empty.
    ASSERT_TRUE(values.ReadAll("", "INV-7"));
    EXPECT_EQ(values.Count(), 2);
    EXPECT_EQ(values.Item(CompositeKey({"110704001-01002", "INV-7"}))->SalesTaxId()->TaxID, "");
    ASSERT_TRUE(values.ReadAll("110704001-01001", "INV-7"));
    EXPECT_EQ(values.Count(), 1);
    EXPECT_FALSE(values.ReadAll("110704001-01009"));
    EXPECT_EQ(values.Count(), 0);
}

// A line whose key is not stored: Edit and Delete fail with their own module
// texts instead of reporting a write that touched nothing.
TEST_P(boStockTest, EditOrDeleteOfALineThatIsNotStoredFails) {
    boStockItem line;
    line.StockId = "110704001";
    line.StockItemID = "110704001-01009";
    line.Initial(Company());
    std::int32_t lots = 0, docs = 0;
    EXPECT_FALSE(line.Edit(lots, docs));
    EXPECT_EQ(LastModule(), "Business Object: boStockItem. Method: Edit");
    EXPECT_FALSE(line.Delete());
    EXPECT_EQ(LastModule(), "Business Object: boStockItem. Method: Delete");
    // One box for each refused call, so a failure is not shown a second time on its way up.
    EXPECT_EQ(Boxes(), 2u);
}

// Both copies are read with the same counter. The first Edit moves the stored counter on, so the
// second copy no longer matches and can neither edit nor delete. The first copy keeps up with its
// own change, which is why its Delete still succeeds without reading again.
TEST_P(boStockTest, EditAndDeleteRequireTheCounterTheyWereReadWith) {
    auto receipt = Receipt({Line("FAN", 1)});
    ASSERT_TRUE(receipt->Add());
    boStocks first, second;
    first.Initial(Company());
    second.Initial(Company());
    ASSERT_TRUE(first.ReadAll({}, "110704001"));
    ASSERT_TRUE(second.ReadAll({}, "110704001"));
    auto mine = first.Item("110704001");
    auto theirs = second.Item("110704001");
    mine->Initial(Company());
    theirs->Initial(Company());
    // Only the inward part changes, yet that is enough to make the other copy out of date.
    mine->StockInward()->ChallanNo = "CH-2";
    ASSERT_TRUE(mine->Edit());
    EXPECT_FALSE(theirs->Edit());
    EXPECT_FALSE(theirs->Delete());
    EXPECT_EQ(Count("Stock"), "1");
    ASSERT_TRUE(mine->Delete());
    EXPECT_EQ(Count("Stock") + Count("StockItem") + Count("StockInward"), "000");
}

// The parts come back through their own collections with their parties as
// objects; a code that names no party is kept so a later Edit does not blank it.
TEST_P(boStockTest, PartsComeBackWithTheirPartiesThroughTheirCollections) {
    Insert(*Company(), "PartyMaster", {{"PartyCode", "T1"}, {"PartyType", "TR"}, {"PartyName", "Lorry Co"}});
    Insert(*Company(), "PartyMaster", {{"PartyCode", "B1"}, {"PartyType", "BK"}, {"PartyName", "City Bank"}});
    auto doc = Receipt({Line("FAN", 1)});
    doc->StockInward()->Transporter()->PartyCode = "T1";
    // This field has no stored counterpart: it is set before the save and reads back empty below.
    doc->StockInward()->OutwardDocNo = "kept in memory";
    ASSERT_TRUE(doc->Add()) << prompt.LastMessage();
    EXPECT_EQ(One("SELECT \"Transporter\" FROM \"StockInward\""), "T1");

    boStockInwards inwards;
    inwards.Initial(Company());
    ASSERT_TRUE(inwards.ReadAll("110704001"));
    EXPECT_EQ(inwards.Item("110704001")->Transporter()->PartyName, "Lorry Co");
    EXPECT_EQ(inwards.Item("110704001")->OutwardDocNo, "");
    prompt.Clear();
    EXPECT_TRUE(inwards.ReadAll("110704001"));  // adds to what is held: the same id is refused, shown once
    EXPECT_EQ(inwards.Count(), 1);
    EXPECT_EQ(prompt.Entries().size(), 1u);
    // A read that finds nothing returns false but leaves the held entry in place, unlike the
    // outward list at the end of this test.
    EXPECT_FALSE(inwards.ReadAll("NONE"));
    EXPECT_EQ(inwards.Count(), 1);

    Insert(*Company(), "Stock",
           {{"StockID", "310704001"}, {"DocNo", "DC/1"}, {"DocType", "31"}, {"DocDate", Value(SqlDate{2007, 4, 2})},
            {"Consignor", "S1"}, {"Consignee", "C1"}});
    boStockOutward out;
    out.Initial(Company());
    // The part is saved without its document, so the test gives it the id of the header row
    // inserted above.
    out.StockId = "310704001";
    out.Transporter()->PartyCode = "T1";
    out.Bank()->PartyCode = "B1";
    out.BrokerCode()->PartyCode = "GONE";
    out.HasComDtls = true;
    out.DONo = "DO-7";
    out.TotaxValue = 12.5;
    out.DiscPercent = 0.1;
    out.Credit = 45;
    ASSERT_TRUE(out.Add()) << prompt.LastMessage();
    EXPECT_EQ(Rows("SELECT \"Transporter\", \"Bank\", \"BrokerCode\", \"DONo\", \"TotaxValue\", \"DiscPercent\", "
                   "\"Credit\" FROM \"StockOutward\""),
              (Lines{"T1|B1|GONE|DO-7|12.5|0.1|45"}));

    boStocks docs;
    docs.Initial(Company());
    ASSERT_TRUE(docs.ReadAll({}, "310704001")) << prompt.LastMessage();
    // A reference into an object that docs owns, so the checks on it come before docs is read
    // again.
    auto& part = *docs.Item("310704001")->StockOutward();
    EXPECT_EQ(part.Transporter()->PartyName, "Lorry Co");
    EXPECT_EQ(part.Bank()->PartyName, "City Bank");
    EXPECT_EQ(part.BrokerCode()->PartyCode, "GONE");
    EXPECT_EQ(part.SalesManCode()->PartyCode, "");
    EXPECT_TRUE(part.HasComDtls);
    EXPECT_EQ(part.DONo, "DO-7");
    EXPECT_EQ(part.TotaxValue, 12.5);
    EXPECT_EQ(part.Credit, 45);
    ASSERT_TRUE(docs.ReadAll({}, "110704001"));
    EXPECT_EQ(docs.Item("110704001")->StockInward()->Transporter()->PartyName, "Lorry Co");

    boStockOutwards outwards;
    outwards.Initial(Company());
    ASSERT_TRUE(outwards.ReadAll("310704001"));
    EXPECT_FALSE(outwards.ReadAll("NONE"));  // each read replaces the last
    EXPECT_EQ(outwards.Count(), 0);
}

// Runs every TEST_P above once per engine; without an instantiation those bodies would not run.
DA_ON_BOTH_ENGINES(boStockTest);

}  // namespace
}  // namespace veltrano::test
