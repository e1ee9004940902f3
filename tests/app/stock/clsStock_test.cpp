// The stock model: numbering of the series, whole-document saves with their
// ids, the number question, edits that number after the loaded serials, the
// stock re-check, and the manufacturer's document's duties.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/ZRGBL.h"
#include "data/core/ChangeCounter.h"
#include "data/stock/StockDraws.h"
#include "platform/db/DbErrors.h"
#include "platform/db/TransactionGuard.h"
#include "tests/app/stock/StockFixture.h"
#include "tests/support/LockWait.h"

namespace veltrano::test {
namespace {

using StockNumbering = StockTest;

// Each case sets up its own series, runs it and leaves its rows behind, so the Stock table fills
// up as the loop goes on. The expected numbers hold because a series counts only documents of its
// own type and number shape.
TEST_P(StockNumbering, EachStyleFollowsTheLargestSerialOfItsSeries) {
    struct Case {
        // The series letters are the prefix of three Par columns: "PC" sets PCAutoNumbering,
        // PCNumberStyle and PCNumberFormat.
        const char* series;
        // The style is a key and not the text printed: 'DCR/' numbers as RTV/0007, and 'GRR/FY/'
        // as GRV/0708/0007 with the financial year put in.
        const char* style;
        const char* type;
        const char* storedType;  // discrepancy memos of either type count together
        const char* stored;      // the series' last number, serial 6
        const char* next;
    } cases[] = {
        {"PC", "GRF/", "11", "11", "GRF/0006", "GRF/0007"},
        {"SR", "GRR/FY/", "16", "16", "GRV/0708/0006", "GRV/0708/0007"},
        {"PR", "DCR/", "38", "38", "RTV/0006", "RTV/0007"},
        {"SC", "/F-Y", "31", "31", "0006/07-08", "0007/07-08"},
        {"EC", "DC/SrNo/FY", "32", "32", "DC/0006/0708", "DC/0007/0708"},
        {"DM", "DMM/", "37", "14", "DMM/0006", "DMM/0007"},
    };
    // Runs on across the cases, three rows to each, so that no two inserted rows share a StockID.
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const std::string xx = c.series;
        Exec(*Company(), "UPDATE \"Par\" SET \"" + xx + "AutoNumbering\" = ?, \"" + xx + "NumberStyle\" = ?, \"" +
                             xx + "NumberFormat\" = '0000'",
             {true, c.style});
        // Beside the series' number, one of another shape and a larger one
        // of another type: neither counts.
        for (const auto& [no, type] : {std::pair<std::string, std::string>{c.stored, c.storedType},
                                       {std::string(c.stored) + "X", c.type},
                                       {std::string(c.next) + "9", "99"}})
            Insert(*Company(), "Stock", {{"StockID", "ID" + std::to_string(++id)}, {"DocNo", no}, {"DocType", type}});
        clsStocks docs(g);
        // For 'GRF/' the rows are GRF/0006, GRF/0006X and GRF/00079 under type 99. Were the last
        // one counted, its serial 79 would make the next number GRF/0080 instead of GRF/0007.
        EXPECT_EQ(NewDocument(docs, c.type).NewVoucherNo(), c.next);
    }
}

TEST_P(StockNumbering, SerialsCompareAsNumbersAndInvoicesCountForChallansCumInvoice) {
    clsStocks docs(g);
    Insert(*Company(), "Stock", {{"StockID", "A1"}, {"DocNo", "GRF/9999"}, {"DocType", "11"}});
    clsStock& h = NewDocument(docs, "11");
    // The format '0000' is a least width: past 9999 the serial grows to five digits and is neither
    // cut nor started again.
    EXPECT_EQ(h.NewVoucherNo(), "GRF/10000");
    Insert(*Company(), "Stock", {{"StockID", "A2"}, {"DocNo", "GRF/10000"}, {"DocType", "11"}});
    Insert(*Company(), "Stock", {{"StockID", "A3"}, {"DocNo", "GRF/00099"}, {"DocType", "11"}});
    // As text "GRF/9999" and "GRF/00099" sort on other rules than their values. Compared as
    // numbers the serials are 9999, 10000 and 99, so the next is 10001; taking the largest text
    // would give 10000 a second time.
    EXPECT_EQ(h.NewVoucherNo(), "GRF/10001");

    Exec(*Company(), "UPDATE \"Par\" SET \"INAutoNumbering\" = ?, \"INNumberStyle\" = 'KPB/SrNo/F-Y',"
                     " \"INNumberFormat\" = '000', \"IsComInvNoDiff4ExInv\" = ?",
         {true, false});
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "KPB/012/07-08"}, {"Year", 708}, {"SInvID", "I1"},
                                         {"InvoiceType", "43"}});
    // This row differs from the first only in type and serial. With IsComInvNoDiff4ExInv false it
    // is passed over and 012 leads to 013; with the flag true it counts, and 020 leads to 021.
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "KPB/020/07-08"}, {"Year", 708}, {"SInvID", "I2"},
                                         {"InvoiceType", "42"}});
    // The largest serial of the three, but its Year column says 707. Both expected numbers stay
    // below 031, so the year is taken from the column and not from the "07-08" in the text.
    Insert(*Company(), "InvoiceHeader", {{"InvoiceNo", "KPB/030/07-08"}, {"Year", 707}, {"SInvID", "I3"},
                                         {"InvoiceType", "43"}});
    clsStock& invoice = NewDocument(docs, "35");
    EXPECT_EQ(invoice.NewVoucherNo(), "KPB/013/07-08");
    Exec(*Company(), "UPDATE \"Par\" SET \"IsComInvNoDiff4ExInv\" = ?", {true});
    // The Par row was changed after this document was made, so its type is set again before the
    // next number is asked for.
    invoice.SetDocType("35");
    EXPECT_EQ(invoice.NewVoucherNo(), "KPB/021/07-08");
    // With automatic numbering off, NewVoucherNo looks at no series and hands back the DocNo as it
    // stands.
    invoice.AutoNumbering = false;
    invoice.DocNo = "typed";
    EXPECT_EQ(invoice.NewVoucherNo(), "typed");
}

using StockSaves = StockTest;

// Saves one receipt twice with the same objects, first into a planted clash and then cleanly.
// Child ids are the nine-character StockID, a dash, two digits for the kind (01 line, 02 lot, 03
// manufacturer's document) and a three-digit serial that runs over the whole document and does not
// restart on each line.
TEST_P(StockSaves, AReceiptNumbersItsLinesLotsAndDocumentsAcrossTheDocument) {
    clsStocks docs(g);
    clsStock& h = NewDocument(docs, "11");
    h.DocNo = "typed over";
    clsStockItem& one = AddLine(h, "IT1", 6);
    // The letters given to Add are only keys until the save. The stored ids come from the serials,
    // so these three lots become 02001 to 02003 and the next line's two become 02004 and 02005.
    for (const char* lot : {"A", "B", "C"}) {
        auto& l = one.clsStockItemLots().Add(lot);
        l.LotNo = lot;
        l.Quantity = 2;
    }
    clsStockItem& two = AddLine(h, "IT2", 5);
    for (const char* lot : {"D", "E"}) {
        auto& l = two.clsStockItemLots().Add(lot);
        l.LotNo = lot;
        l.Quantity = 2.5;
    }
    // No lots are given to this document. The save copies the line's lots D and E under it, which
    // is why two StockItemMfgDocLot rows are expected later, 2.5 each, making up the SuppQty of 5.
    auto& doc = two.clsStockItemMfgDocs().Add("1");
    doc.MfgrCode = "S1";
    doc.MfgrExInvNo = "EX/1";
    doc.MfgrExInvDate = "01/04/2007";
    doc.SuppQty = 5;
    clsStockItem& three = AddLine(h, "IT1", 1);
    // This link will be stored under the third line's id, 110704001-01003, which can be foretold
    // because the document is the first of its kind. The row planted below uses that same pair of
    // ids.
    auto& po = three.clsStockItemPOItems().Add("PO1-01");
    po.POItemId = "PO1-01";
    po.Quantity = 1;
    // The last write of the save meets a link already stored.
    Insert(*Company(), "StockItemPOItem", {{"StockItemId", "110704001-01003"}, {"POItemId", "PO1-01"}});

    // A clash is passed on, rolled back, for the screen to word once its own
    // transaction is gone too.
    const auto before = prompt.Entries().size();
    // A duplicate key leaves Add as an exception, not as a false result, so a caller has to handle
    // both ways of failing.
    try {
        h.Add();
        ADD_FAILURE() << "the clash was not passed on";
    } catch (const Error& e) {
        EXPECT_TRUE(IsDuplicateKey(e)) << e.Number() << " " << e.Description();
    }
    EXPECT_EQ(prompt.Entries().size(), before);
    // StockItemPOItem is left out of this list because the planted row is still in it.
    for (const char* table : {"Stock", "StockInward", "StockItem", "StockItemLot", "StockItemMfgDoc",
                              "StockItemMfgDocLot"})
        EXPECT_EQ(Rows(table), 0) << table;
    EXPECT_EQ(doc.clsStockItemMfgDocLots().Count(), 0);  // the copy was taken back

    // With the planted row gone the very same document is saved again. Its ids start from 001 once
    // more, so the failed attempt used up no serial, either in the tables or in the objects.
    Exec(*Company(), "DELETE FROM \"StockItemPOItem\"");
    ASSERT_TRUE(h.Add()) << LastMessage();
    EXPECT_EQ(h.StockID(), "110704001");
    EXPECT_EQ(h.DocNo, "GRF/0001");  // a receipt takes the generated number unasked
    EXPECT_EQ(one.StockItemID + " " + two.StockItemID + " " + three.StockItemID,
              "110704001-01001 110704001-01002 110704001-01003");
    EXPECT_EQ(Text("SELECT MIN(\"StockLotId\") || ' ' || MAX(\"StockLotId\") FROM \"StockItemLot\" WHERE"
                   " \"StockItemId\" = '110704001-01001'"),
              "110704001-02001 110704001-02003");
    EXPECT_EQ(doc.StockMfgDocId, "110704001-03001");
    // The inner join lists only lots that hang under a manufacturer's document, so the first
    // line's lots A to C do not appear.
    Recordset lots = Db().Query("SELECT l.\"StockLotId\", l.\"LotNo\", l.\"Quantity\", d.\"StockMfgDocId\""
                                " FROM \"StockItemLot\" l INNER JOIN \"StockItemMfgDocLot\" d"
                                " ON l.\"StockLotId\" = d.\"StockLotId\" ORDER BY l.\"StockLotId\"");
    std::string seen;
    for (; !lots.Eof(); lots.MoveNext())
        seen += lots.Field(0).AsText() + "/" + lots.Field(1).AsText() + "/" + lots.Field(2).AsText() + "/" +
                lots.Field(3).AsText() + " ";
    EXPECT_EQ(seen, "110704001-02004/D/2.5/110704001-03001 110704001-02005/E/2.5/110704001-03001 ");
    EXPECT_EQ(Rows("StockInward"), 1);
    // A receipt of no transfer keeps an empty transfer and transporter; the
    // dates it has none of are Null.
    EXPECT_EQ(Count("FROM \"StockInward\" WHERE \"OutwardStockID\" = '' AND \"Transporter\" = '' AND"
                    " \"LRNo\" = '' AND \"ChallanDate\" IS NULL AND \"LRDate\" IS NULL"),
              1);
    EXPECT_EQ(Rows("StockItemPOItem"), 1);

    // Loaded back: lines, lots, the document with its lots, the party values.
    clsStocks loaded(g);
    // ReadAll returns how many documents it loaded. The first argument chooses receipts ("I") or
    // despatches ("O"); here the receipt is found by its number, and the next call looks for it by
    // StockID on the wrong side and finds nothing.
    ASSERT_EQ(loaded.ReadAll("I", "", "GRF/0001"), 1);
    EXPECT_EQ(loaded.ReadAll("O", "110704001", ""), 0);  // receipts are not despatches
    clsStock& back = loaded.Item(1);
    // Address parts that are empty still keep their separators.
    EXPECT_EQ(back.ConsignorAddress, "Dock Road, , , ");
    EXPECT_EQ(back.ConsigneeTaxType, "");
    EXPECT_EQ(back.ConsignorName.AsText(), "Supplier One");
    clsStockItems& lines = back.clsStockItems();
    ASSERT_EQ(lines.Count(), 3);
    // The largest serials are read back for the document as a whole: three lines, five lots over
    // two lines, one manufacturer's document. An edit numbers new children after them.
    EXPECT_EQ(lines.MaxLineSerial(), 3);
    EXPECT_EQ(lines.MaxLotSerial(), 5);
    EXPECT_EQ(lines.MaxMfgDocSerial(), 1);
    EXPECT_EQ(lines.Item("110704001-01001").clsStockItemLots().TotalQuantity(), 6);
    EXPECT_EQ(lines.Item("110704001-01002").clsStockItemMfgDocs().Item(1).clsStockItemMfgDocLots().Count(), 2);
    // The test never set PONo on the link, so the loader has fetched it from the purchase order.
    EXPECT_EQ(lines.Item("110704001-01003").clsStockItemPOItems().Item("PO1-01").PONo, "PO/1");
}

// The stored DC/07 has serial 7, so the next generated number is DC/8. The typed DC/7 has the same
// serial but is a different text, so answering No can still save it without a clash.
TEST_P(StockSaves, TheNumberQuestionComesBeforeTheSaveAndItsAnswerIsKept) {
    Insert(*Company(), "Stock", {{"StockID", "X1"}, {"DocNo", "DC/07"}, {"DocType", "31"}});
    // Both answers must start from the same books. Each pass therefore deletes its document and
    // clears the prompt; a DC/8 left behind by the Yes pass would turn the next question's "New
    // Document No." into DC/9.
    for (Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        clsStocks docs(g);
        clsStock& h = NewDocument(docs, "31");
        AddLine(h, "IT1", 1);
        h.DocNo = "DC/7";
        prompt.QueueAnswer(answer);
        // The question is asked as a step of its own before Add, so no transaction is held open
        // while the user makes up his mind.
        h.AskNumberQuestion();
        ASSERT_EQ(prompt.Entries().size(), 1u);
        EXPECT_EQ(prompt.Entries().back().text,
                  "Number displayed/entered in Document Number field is different from Auto Generated Number. \r\n"
                  "Displayed/Entered No.: DC/7\r\nNew Document No.: DC/8\r\n"
                  "Do you want to use Auto Generated Number?");
        EXPECT_EQ(prompt.Entries().back().icon, Icon::Question);
        ASSERT_TRUE(h.Add()) << LastMessage();
        EXPECT_EQ(prompt.Entries().size(), 1u);  // nothing asked inside the save
        EXPECT_EQ(h.DocNo, answer == Answer::Yes ? "DC/8" : "DC/7");
        ASSERT_TRUE(h.Delete());
        prompt.Clear();
    }
    // Never asked: the generated number.
    clsStocks docs(g);
    clsStock& h = NewDocument(docs, "31");
    h.DocNo = "DC/7";
    // When AskNumberQuestion was not called first, Add replaces the typed DC/7 with the generated
    // number and says nothing. This document also has no lines, and it still saves.
    ASSERT_TRUE(h.Add());
    EXPECT_EQ(h.DocNo, "DC/8");
    EXPECT_TRUE(prompt.Entries().empty());
    // Despatch details left empty are stored empty, their dates Null.
    EXPECT_EQ(Count("FROM \"StockOutward\" WHERE \"Transporter\" = '' AND \"InwardStockID\" = '' AND"
                    " \"Remarks\" = '' AND \"LRDate\" IS NULL AND \"OrderDate\" IS NULL"),
              1);
}

// One receipt goes through four stages that depend on each other: saved with three lines, edited
// from a fresh load, edited again from the stale first copy, and deleted while some of its lines
// cannot be shown.
TEST_P(StockSaves, EditNumbersNewLinesAfterTheLoadedOnesAndDeletesWhatHangsOnALine) {
    clsStocks docs(g);
    clsStock& h = NewDocument(docs, "11");
    for (int i = 0; i < 3; ++i) AddLine(h, "IT1", 1);
    auto& po = h.clsStockItems().Item(2).clsStockItemPOItems().Add("PO1-01");
    po.POItemId = "PO1-01";
    po.Quantity = 1;
    ASSERT_TRUE(h.Add());
    // The purchase order is gone: the loader no longer shows the link.
    Exec(*Company(), "DELETE FROM \"POItem\"");

    clsStocks loaded(g);
    ASSERT_EQ(loaded.ReadAll("I", h.StockID(), ""), 1);
    clsStock& back = loaded.Item(1);
    EXPECT_EQ(back.clsStockItems().Item(2).clsStockItemPOItems().Count(), 0);
    // Marking a line for deletion does not take it out of the collection. The two lines added next
    // are therefore Item(4) and Item(5), also after the save.
    back.clsStockItems().Item(2).AEDStatus = kToDelete;
    AddLine(back, "IT2", 4);
    AddLine(back, "IT2", 5);
    back.clsStockInward().ChallanNo = "CH/9";
    ASSERT_TRUE(back.Edit()) << LastMessage();
    // Numbering goes on after the largest loaded serial, 003. The deleted line's 01002 is not
    // given out again.
    EXPECT_EQ(back.clsStockItems().Item(4).StockItemID, "110704001-01004");
    EXPECT_EQ(back.clsStockItems().Item(5).StockItemID, "110704001-01005");
    EXPECT_EQ(Text("SELECT MIN(\"StockItemId\") || MAX(\"StockItemId\") FROM \"StockItem\""),
              "110704001-01001110704001-01005");
    // Three lines, less one deleted, plus two added.
    EXPECT_EQ(Rows("StockItem"), 4);
    // The loader did not show this link, yet it went with its line, so the delete works on the
    // stored rows of the line and not on the loaded collection.
    EXPECT_EQ(Rows("StockItemPOItem"), 0);
    EXPECT_EQ(Text("SELECT \"ChallanNo\" FROM \"StockInward\""), "CH/9");
    EXPECT_EQ(Count("FROM \"StockInward\" WHERE \"LRNo\" = '' AND \"LRDate\" IS NULL"), 1);

    // The first load's counter is spent: its edit is refused and writes nothing.
    AddLine(h, "IT2", 1);
    // The edit made through the other copy has moved the document's change counter on, so this
    // copy no longer matches. Edit returns false with a message, and the line just added is not
    // stored.
    EXPECT_FALSE(h.Edit());
    EXPECT_EQ(LastMessage(), std::to_string(kErrChangedSinceDisplay) + " : " + kTextChangedSinceDisplay);
    EXPECT_EQ(Rows("StockItem"), 4);

    // Lines the loader cannot show still go with their document.
    Exec(*Company(), "DELETE FROM \"ItemMaster\" WHERE \"ItemCode\" = 'IT2'");
    clsStocks last(g);
    ASSERT_EQ(last.ReadAll("I", h.StockID(), ""), 1);
    // Four rows are stored, but the two IT2 lines have lost their item and are not loaded. The row
    // count of zero after Delete shows that they went all the same.
    EXPECT_EQ(last.Item(1).clsStockItems().Count(), 2);
    ASSERT_TRUE(last.Item(1).Delete());
    EXPECT_EQ(Rows("StockItem") + Rows("Stock") + Rows("StockInward"), 0);
}

// A receipt line keeps the cost a unit of its item stood at when it was
// saved: an edit that leaves the item keeps it, whatever the price became
// since; a line given another item takes that item's price; a despatch's
// line records none.
TEST_P(StockSaves, AReceiptLineKeepsTheCostItCameInAt) {
    // The cost of one unit is the price divided by PurchasePricePerUOM: 160 / 2 = 80.
    Exec(*Company(), "UPDATE \"ItemMaster\" SET \"PurchasePrice\" = 160, \"PurchasePricePerUOM\" = 2"
                     " WHERE \"ItemCode\" = 'IT1'");
    Exec(*Company(), "UPDATE \"ItemMaster\" SET \"PurchasePrice\" = 50 WHERE \"ItemCode\" = 'IT2'");
    const std::string line = ReceiveInLots("IT1", 10);
    const auto cost = [this](const std::string& id) {
        return Db().Scalar("SELECT \"ReceivedCost\" FROM \"StockItem\" WHERE \"StockItemId\" = ?", {id});
    };
    // The fallback of -1 makes a Null cost fail the comparison instead of passing for some real
    // figure.
    EXPECT_DOUBLE_EQ(cost(line).DoubleOr(-1), 80.0);
    clsStocks despatches(g);
    clsStock& out = DrawingDespatch(despatches, line, 4);
    ASSERT_TRUE(out.Add()) << LastMessage();
    EXPECT_TRUE(cost(out.clsStockItems().Item(1).StockItemID).IsNull());

    // The unit price is now 200 / 2 = 100. An edit that worked the cost out afresh would store 100
    // where 80 is expected.
    Exec(*Company(), "UPDATE \"ItemMaster\" SET \"PurchasePrice\" = 200 WHERE \"ItemCode\" = 'IT1'");
    const std::string receipt = Text("SELECT \"StockId\" FROM \"StockItem\" WHERE \"StockItemId\" = ?", {line});
    // The order of the passes matters. The IT1 edit runs while 4 units are still drawn on the
    // line; the IT2 pass first has to delete the despatch, which cannot be done twice.
    for (const auto& [item, quantity, expected] : {std::tuple{"IT1", 12.0, 80.0}, std::tuple{"IT2", 12.0, 50.0}}) {
        SCOPED_TRACE(item);
        clsStocks loaded(g);
        ASSERT_EQ(loaded.ReadAll("I", receipt, ""), 1);
        clsStockItem& edited = loaded.Item(1).clsStockItems().Item(1);
        edited.ItemCode = item;
        edited.Quantity = quantity;
        edited.AEDStatus = kToEdit;
        // The despatch drew IT1: the line keeps its item while it is drawn on.
        if (std::string(item) == "IT2") {
            clsStocks gone(g);
            ASSERT_EQ(gone.ReadAll("O", out.StockID(), ""), 1);
            ASSERT_TRUE(gone.Item(1).Delete()) << LastMessage();
        }
        ASSERT_TRUE(loaded.Item(1).Edit()) << LastMessage();
        EXPECT_DOUBLE_EQ(cost(line).DoubleOr(-1), expected);
    }
}

// The balance check covers every way of upsetting it: 8 + 8 drawn from 10 is 6 too many, a receipt
// cut to 7 with 8 drawn is short by 1, and a deleted receipt is short by the full 8.
TEST_P(StockSaves, DrawsBeyondAReceiptLineAreRefusedWhoeverMakesThem) {
    const std::string receipt = SavedReceipt(10);
    const std::string line = receipt + "-01001";
    clsStocks a(g), b(g);
    clsStock& first = DrawingDespatch(a, line, 8);
    clsStock& second = DrawingDespatch(b, line, 8, "13/04/2007");
    ASSERT_TRUE(first.Add()) << LastMessage();
    EXPECT_FALSE(second.Add());
    EXPECT_EQ(LastMessage(), std::to_string(kErrStockOverDrawn) + " : Receipt line " + line +
                                 " would be over-drawn by 6.");
    // The receipt and the first despatch; the refused one left neither its header nor its link.
    EXPECT_EQ(Rows("Stock"), 2);
    EXPECT_EQ(Rows("StockOut2In"), 1);

    // The receipt lowered below what is drawn, or deleted.
    clsStocks loaded(g);
    ASSERT_EQ(loaded.ReadAll("I", receipt, ""), 1);
    clsStock& r = loaded.Item(1);
    r.clsStockItems().Item(1).Quantity = 7;
    r.clsStockItems().Item(1).AEDStatus = kToEdit;
    EXPECT_FALSE(r.Edit());
    EXPECT_EQ(LastMessage(), std::to_string(kErrStockOverDrawn) + " : Receipt line " + line +
                                 " would be over-drawn by 1.");
    // Delete raises the refusal as an exception, where Add and Edit show it and return false. If
    // nothing is thrown the lambda returns an empty Error, and the comparison of descriptions
    // fails.
    const Error e = [&] {
        try {
            r.Delete();
        } catch (const Error& error) {
            return error;
        }
        return Error(0, "", "");
    }();
    EXPECT_EQ(e.Description(), "Receipt line " + line + " would be over-drawn by 8.");
    // Still the first quantity, so the refused edit to 7 and the refused delete were both rolled
    // back.
    EXPECT_EQ(Text("SELECT \"Quantity\" FROM \"StockItem\" WHERE \"StockItemId\" = ?", {line}), "10");

    // Once the despatch is gone, the receipt may go too.
    clsStocks despatch(g);
    ASSERT_EQ(despatch.ReadAll("O", first.StockID(), ""), 1);
    // A loaded link remembers the quantity it drew when it was read, here 8.
    EXPECT_EQ(despatch.Item(1).clsStockItems().Item(1).clsStockOut2Ins().Item(line).QtyBeforeAdjustment, 8);
    ASSERT_TRUE(despatch.Item(1).Delete());
    clsStocks again(g);
    ASSERT_EQ(again.ReadAll("I", receipt, ""), 1);
    // Without its details row the delete fails with the engine's own error,
    // not a data-access location, and keeps the receipt.
    Db().Execute("DELETE FROM \"StockInward\" WHERE \"StockID\" = ?", {receipt});
    try {
        again.Item(1).Delete();
        ADD_FAILURE() << "a receipt without its details row was deleted";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), kErrNoCurrentRow);
        EXPECT_EQ(error.Description(), kTextNoCurrentRecord);
    }
    EXPECT_EQ(Rows("Stock"), 1);
    Db().Execute("INSERT INTO \"StockInward\" (\"StockID\") VALUES (?)", {receipt});
    // The same loaded object deletes successfully once its details row is back, so the failed
    // attempt did not spoil it for another try.
    EXPECT_TRUE(again.Item(1).Delete());
    EXPECT_EQ(Rows("StockItem") + Rows("StockOut2In") + Rows("Stock"), 0);
}

// "+" (14) and "-" (37) discrepancy memos number in one series: a number
// either kind holds is refused to the other, drawn or typed, and two clerks
// drawing one of each at once wait for each other on the series' lock.
TEST_P(StockSaves, DiscrepancyMemosOfEitherKindNeverShareANumber) {
    Exec(*Company(), "UPDATE \"Par\" SET \"DMAutoNumbering\" = ?, \"DMNumberStyle\" = 'DMM/',"
                     " \"DMNumberFormat\" = '0000'",
         {true});
    // Builds an unsaved memo of one line. A "+" memo brings in 5 units of its own; a "-" memo
    // passes the receipt line it draws 1 unit from, and its link quantity has to match the line's.
    auto memo = [&](clsStocks& docs, const char* type, const std::string& fromLine = "") -> clsStock& {
        clsStock& h = NewDocument(docs, type);
        clsStockItem& line = AddLine(h, "IT1", fromLine.empty() ? 5 : 1);
        if (!fromLine.empty()) {
            clsStockOut2In& link = line.clsStockOut2Ins().Add(fromLine);
            link.StockItemInId = fromLine;
            link.Quantity = 1;
            link.AEDStatus = kToAdd;
        }
        return h;
    };
    clsStocks a(g), b(g), c(g);
    clsStock& plus = memo(a, "14");
    ASSERT_TRUE(plus.Add()) << LastMessage();
    EXPECT_EQ(plus.DocNo, "DMM/0001");
    const std::string received = plus.clsStockItems().Item(1).StockItemID;

    // A "-" memo drawn from its own clerk's screen while the "+" memo's save
    // is still open waits for it and numbers after it.
    auto other = OtherClerk(2);
    clsStocks theirs(*other);
    // Built here and not in the thread, so that the thread does nothing but the save whose waiting
    // is being measured.
    clsStock& minus = memo(theirs, "37", received);
    bool minusSaved = false;
    {
        // This outer transaction keeps the second "+" memo's number DMM/0002 uncommitted, and the
        // series' lock held, until Commit.
        TransactionGuard open(Db());
        clsStock& second = memo(b, "14");
        ASSERT_TRUE(second.Add()) << LastMessage();
        const LockWaitProbe probe(Company()->ConnectionString());
        std::thread clerk([&] { minusSaved = minus.Add(); });
        EXPECT_TRUE(probe.WaitUntilBlocked()) << "the \"-\" memo's save never waited for the \"+\" memo's";
        // The commit has to come before the join. The clerk's save waits for what this transaction
        // holds, so joining first would leave the two waiting for each other for good. minusSaved
        // is read only after the join.
        open.Commit();
        clerk.join();
    }
    EXPECT_TRUE(minusSaved);
    // Number 0002 went to the memo that was still open, so the waiting save read the series after
    // that commit.
    EXPECT_EQ(minus.DocNo, "DMM/0003");
    other->CloseCompany();

    // A "-" memo typed with the "+" memo's number is refused and leaves
    // nothing behind.
    clsStock& typed = memo(c, "37", received);
    typed.DocNo = "DMM/0001";
    // Answering No keeps the typed number, so the save really does try to store DMM/0001 again.
    prompt.QueueAnswer(Answer::No);
    typed.AskNumberQuestion();
    bool refused = true;
    try {
        refused = !typed.Add();
    } catch (const Error&) {
        // The clash may also be passed on to the screen's OK, which words it.
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(Count("FROM \"Stock\" WHERE \"DocNo\" = 'DMM/0001'"), 1);
    // DMM/0001, 0002 and 0003; the refused memo added no row.
    EXPECT_EQ(Rows("Stock"), 3);
}

// The file engine lets one writer in at a time; two clerks meet on the server.
using StockServerClerks = StockTest;

TEST_P(StockServerClerks, OfTwoDrawingTheSameBalanceOneCommits) {
    const std::string line = SavedReceipt(10) + "-01001";
    // The second clerk needs a session of his own with its own connection. On a shared connection
    // both saves would fall into one transaction and neither would wait.
    ZRGBL other;
    other.gCompanyDb = std::make_shared<Connection>(Company()->ConnectionString());
    other.gCompanyDb->Open();
    other.gUserId = "CLERK2";
    ASSERT_EQ(other.LoadCompanyParameters(), ParLoad::Loaded);

    clsStocks mine(g), theirs(other);
    clsStock& first = DrawingDespatch(mine, line, 6);
    clsStock& second = DrawingDespatch(theirs, line, 6, "10/05/2007");
    second.SetDocType("31");
    // With a typed number and automatic numbering off, the second despatch does not ask for the
    // number the first one takes. What the two then compete for is the balance of the line.
    second.AutoNumbering = false;
    second.DocNo = "DC/OTHER";
    bool secondSaved = true;
    {
        TransactionGuard screen(Db());
        ASSERT_TRUE(first.Add());
        const LockWaitProbe probe(Company()->ConnectionString());
        std::thread clerk([&] { secondSaved = second.Add(); });
        EXPECT_TRUE(probe.WaitUntilBlocked()) << "the second save never waited for the first";
        // Releasing the first save lets the second go on, and it must then check against the
        // balance as committed: 6 + 6 from 10 is 2 too many. A check on figures read before the
        // wait would have let both through.
        screen.Commit();
        clerk.join();
    }
    EXPECT_FALSE(secondSaved);
    EXPECT_EQ(LastMessage(), std::to_string(kErrStockOverDrawn) + " : Receipt line " + line +
                                 " would be over-drawn by 2.");
    EXPECT_EQ(Text("SELECT SUM(\"Quantity\") FROM \"StockOut2In\""), "6");
    other.CloseCompany();
}

// The rows of StockOutItemMfgDoc are derived by the save from the drawn lots, one for each link
// and manufacturer's document, holding the sum of the lots drawn under it. The test sets none of
// them itself.
TEST_P(StockSaves, DrawnLotsGiveTheirLinksOwnDocumentRowsAndNoOther) {
    // Two receipts, each of one line with one manufacturer's document over two lots.
    std::vector<std::string> lines;
    for (int r = 0; r < 2; ++r) {
        clsStocks docs(g);
        clsStock& h = NewDocument(docs, "11");
        clsStockItem& line = AddLine(h, "IT1", 10);
        for (const char* no : {"A", "B"}) {
            auto& lot = line.clsStockItemLots().Add(no);
            lot.LotNo = no;
            lot.Quantity = 5;
        }
        auto& doc = line.clsStockItemMfgDocs().Add("1");
        doc.MfgrCode = "S1";
        doc.MfgrExInvNo = "EX";
        doc.MfgrExInvDate = "01/04/2007";
        doc.SuppQty = 10;
        ASSERT_TRUE(h.Add()) << LastMessage();
        lines.push_back(line.StockItemID);
    }
    // One despatch line draws 3 + 2 from the first receipt's lots and 4 from
    // the second's first lot.
    clsStocks docs(g);
    clsStock& h = NewDocument(docs, "31");
    clsStockItem& out = AddLine(h, "IT1", 9);
    // Each entry is an index into lines, followed by pairs of lot serial and quantity. Together
    // they make 3 + 2 + 4 = 9, the quantity of the despatch line.
    const std::pair<int, std::vector<std::pair<int, double>>> draws[] = {{0, {{1, 3}, {2, 2}}}, {1, {{1, 4}}}};
    for (const auto& [receipt, lots] : draws) {
        auto& link = out.clsStockOut2Ins().Add(lines[receipt]);
        link.StockItemInId = lines[receipt];
        for (const auto& [lotNo, quantity] : lots) {
            auto& lot = link.clsStockOutItemLots().Add(std::to_string(lotNo));
            // A lot's id shares the first nine characters, the StockID, with its receipt line. The
            // fixed "-0200" works for one-digit serials only.
            lot.StockLotID = lines[receipt].substr(0, 9) + "-0200" + std::to_string(lotNo);
            lot.Quantity = quantity;
            link.Quantity += quantity;
        }
    }
    ASSERT_TRUE(h.Add()) << LastMessage();
    // Sorted by receipt line, so the text compared does not depend on the order in which the
    // engine returns rows.
    auto drawnDocs = [&] {
        std::string seen;
        for (Recordset rs = Db().Query("SELECT \"StockItemInId\", \"StockMfgDocId\", \"Quantity\""
                                       " FROM \"StockOutItemMfgDoc\" ORDER BY \"StockItemInId\"");
             !rs.Eof(); rs.MoveNext())
            seen += rs.Field(0).AsText() + ":" + rs.Field(1).AsText() + "=" + rs.Field(2).AsText() + " ";
        return seen;
    };
    EXPECT_EQ(drawnDocs(), lines[0] + ":110704001-03001=5 " + lines[1] + ":110704002-03001=4 ");

    // Editing the first link rebuilds its own row and leaves the other link's.
    clsStocks loaded(g);
    ASSERT_EQ(loaded.ReadAll("O", h.StockID(), ""), 1);
    clsStockItem& back = loaded.Item(1).clsStockItems().Item(1);
    clsStockOut2In& first = back.clsStockOut2Ins().Item(lines[0]);
    EXPECT_EQ(first.clsStockOutItemMfgDocs().Item(1).GetMfgDocDetails(StockDb{Company(), Db()}),
              "EX, 01/04/2007, S1, Supplier One");
    // Dropping the second lot (2 units) leaves 3 on the link. The link's own quantity is lowered
    // by hand to agree, and both the link and its line are marked as edited.
    first.clsStockOutItemLots().Item(2).AEDStatus = kToDelete;
    first.Quantity = 3;
    first.AEDStatus = kToEdit;
    back.AEDStatus = kToEdit;
    ASSERT_TRUE(loaded.Item(1).Edit()) << LastMessage();
    EXPECT_EQ(drawnDocs(), lines[0] + ":110704001-03001=3 " + lines[1] + ":110704002-03001=4 ");
}

// A lot listed under two documents of its line: the draw records the first,
// loads as one drawn lot and is counted once under that document.
TEST_P(StockSaves, ALotListedTwiceIsDrawnAndCountedOnce) {
    clsStocks receipts(g);
    clsStock& r = NewDocument(receipts, "11");
    clsStockItem& line = AddLine(r, "IT1", 10);
    auto& doc = line.clsStockItemMfgDocs().Add("1");
    doc.MfgrCode = "S1";
    doc.MfgrExInvNo = "EX";
    doc.MfgrExInvDate = "01/04/2007";
    doc.SuppQty = 10;
    // The lot is entered under the document and not on the line. The save creates the line's lot
    // from it, as the id 02001 used next shows.
    auto& only = doc.clsStockItemMfgDocLots().Add("O");
    only.StockLotNo = "L";
    only.Quantity = 10;
    ASSERT_TRUE(r.Add()) << LastMessage();
    const std::string lotId = line.StockID + "-02001";
    const std::string second = line.StockID + "-03002";
    Insert(*Company(), "StockItemMfgDoc", {{"StockMfgDocId", second}, {"StockItemId", line.StockItemID},
                                           {"MfgrCode", "S1"}, {"SuppQty", 10}});
    // Now two documents list the one lot. A plain join from the drawn lot to its documents would
    // give two rows, so the draw would load as two lots and count 20 instead of 10.
    Insert(*Company(), "StockItemMfgDocLot", {{"StockMfgDocId", second}, {"StockLotId", lotId}, {"Quantity", 10}});

    clsStocks docs(g);
    clsStock& h = NewDocument(docs, "31");
    clsStockItem& out = AddLine(h, "IT1", 10);
    auto& link = out.clsStockOut2Ins().Add(line.StockItemID);
    link.StockItemInId = line.StockItemID;
    link.Quantity = 10;
    // No manufacturer's document is named for the draw. The save finds it from the lot and takes
    // the lowest id, 03001, not 03002.
    auto& drawn = link.clsStockOutItemLots().Add(lotId);
    drawn.StockLotID = lotId;
    drawn.Quantity = 10;
    ASSERT_TRUE(h.Add()) << LastMessage();

    EXPECT_EQ(Text("SELECT \"StockMfgDocId\" FROM \"StockOutItemLot\""), line.StockID + "-03001");
    EXPECT_EQ(Text("SELECT COUNT(*) FROM \"StockOutItemMfgDoc\""), "1");
    EXPECT_EQ(Text("SELECT \"StockMfgDocId\" FROM \"StockOutItemMfgDoc\""), line.StockID + "-03001");
    EXPECT_EQ(Text("SELECT \"Quantity\" FROM \"StockOutItemMfgDoc\""), "10");
    clsStocks loaded(g);
    ASSERT_EQ(loaded.ReadAll("O", h.StockID(), ""), 1);
    auto& loadedLots = loaded.Item(1).clsStockItems().Item(1).clsStockOut2Ins().Item(1).clsStockOutItemLots();
    EXPECT_EQ(loadedLots.Count(), 1);

    // The drawn document of one drawn lot is the one it counts under, loose.
    const clsStockOutItemLot& loadedLot = loadedLots.Item(1);
    const auto outDoc = loadedLot.GetOutMfgDoc(StockDb{Company(), Db()});
    ASSERT_TRUE(outDoc);
    EXPECT_EQ(outDoc->StockMfgDocId, line.StockID + "-03001");
    EXPECT_EQ(outDoc->StockItemInId, line.StockItemID);
    EXPECT_EQ(outDoc->StockItemOutId, loadedLot.StockItemOutId);
    EXPECT_EQ(outDoc->Quantity, 10);
    EXPECT_EQ(outDoc->QtyBeforeAdjustment, 10);
    EXPECT_EQ(outDoc->AEDStatus, kUnchanged);
    // No document lists this lot id, so there is no drawn document to return and the result is
    // empty.
    clsStockOutItemLot unlisted;
    unlisted.StockLotID = line.StockID + "-02009";
    EXPECT_FALSE(unlisted.GetOutMfgDoc(StockDb{Company(), Db()}));
}

// Excise duty is charged on the assessable value plus the PFCharges, and both cesses on the duty:
// 100 × 25.5 = 2550; 16% of 2600 = 416; 2% of 416 = 8.32; 1% of 416 = 4.16.
TEST_P(StockSaves, AManufacturersDocumentComputesItsDutiesAndStoresItsFiguresRounded) {
    clsStocks docs(g);
    clsStock& h = NewDocument(docs, "11");
    clsStockItem& line = AddLine(h, "IT1", 100);
    auto& doc = line.clsStockItemMfgDocs().Add("1");
    doc.MfgrCode = "S1";
    doc.MfgrExInvNo = "EX/1";
    doc.MfgrExInvDate = "01/04/2007";
    doc.SuppQty = 100;
    doc.UnitAssVal = 25.5;
    doc.PFCharges = 50;
    doc.ExDutyPercent = 16;
    doc.ExDutyEduCessPercent = 2;
    doc.SHEduCessPercent = 1;
    EXPECT_DOUBLE_EQ(doc.GrossAssVal(), 2550);
    EXPECT_DOUBLE_EQ(doc.ExDuty(), 416);
    EXPECT_DOUBLE_EQ(doc.ExDutyEduCess(), 8.32);
    EXPECT_DOUBLE_EQ(doc.SHEduCess(), 4.16);
    // Figures with more than two decimals, to show what is stored: 12.3456 comes back as 12.35,
    // 1.2345 as 1.23 and -0.25049 as -0.25.
    doc.PFCharges = 12.3456;
    doc.SHEduCessPercent = 1.2345;
    doc.EDRoundOff = -0.25049;
    ASSERT_TRUE(h.Add()) << LastMessage();

    clsStocks loaded(g);
    ASSERT_EQ(loaded.ReadAll("I", h.StockID(), ""), 1);
    clsStockItemMfgDoc& back = loaded.Item(1).clsStockItems().Item(1).clsStockItemMfgDocs().Item(1);
    EXPECT_DOUBLE_EQ(back.PFCharges, 12.35);
    EXPECT_DOUBLE_EQ(back.SHEduCessPercent, 1.23);
    EXPECT_DOUBLE_EQ(back.EDRoundOff, -0.25);
    EXPECT_EQ(back.MfgrName, "Supplier One");
    EXPECT_EQ(back.SuppQtyBF, 100);

    // A date text that is no date fails the save on both engines.
    clsStocks more(g);
    clsStock& bad = NewDocument(more, "11");
    AddLine(bad, "IT1", 1).clsStockItemMfgDocs().Add("1").MfgrExInvDate = "31/02/2007";
    bad.clsStockItems().Item(1).clsStockItemMfgDocs().Item(1).MfgrCode = "S1";
    EXPECT_FALSE(bad.Add());
    // Only the first receipt is stored; the one with the impossible date left no header behind.
    EXPECT_EQ(Rows("Stock"), 1);
}

// Child ids keep their fifteen characters: the thousandth of a kind fails.
TEST(StockChildIds, StayFifteenCharactersLong) {
    // The counter holds the last serial given out and is moved on by the call itself, so 998
    // yields 999. A serial of 1000 would need a sixteenth character.
    std::int32_t counter = 998;
    EXPECT_EQ(NextChildId("110704001", "02", counter, "lots"), "110704001-02999");
    EXPECT_EQ(counter, 999);
    try {
        NextChildId("110704001", "02", counter, "lots");
        ADD_FAILURE() << "the thousandth lot was numbered";
    } catch (const Error& e) {
        EXPECT_EQ(e.Description(), "A stock document can hold at most 999 lots; save the rest as another document.");
    }
    // The refused call leaves the counter where it was.
    EXPECT_EQ(counter, 999);
}

// The suites are aliases of one fixture, but each name is a suite of its own to GoogleTest and
// needs its own line here; a TEST_P suite without one has no parameters to run with.
DA_ON_BOTH_ENGINES(StockNumbering);
DA_ON_BOTH_ENGINES(StockSaves);
INSTANTIATE_TEST_SUITE_P(Engines, StockServerClerks, testing::Values(DbKind::Server), DaKindName);

}  // namespace
}  // namespace veltrano::test
