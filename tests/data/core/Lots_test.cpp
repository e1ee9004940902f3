// Lot, manufacturer-document and draw readers on both engines: the three ways
// an argument is tested (always, not empty, not blank), orderings, composite
// keys, the two joins (the document a drawn lot counts under; the supplier
// and challan of the receipt drawn from, with a missing challan date read as
// empty), and each reader's location text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/core/daRecord.h"
#include "data/lots/daStockItemLot.h"
#include "data/lots/daStockItemMfgDoc.h"
#include "data/lots/daStockItemMfgDocLot.h"
#include "data/lots/daStockOut2In.h"
#include "data/lots/daStockOutItemLot.h"
#include "data/lots/daStockOutItemMfgDoc.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

// Receipt lines IN1..IN3 of receipts 110708001..3, one issue line OUT.
constexpr const char* kIn1 = "110708001-01-001";
// The first nine characters of a line id are the id of its receipt, and AddFixture relies on that
// to fill StockId.
constexpr const char* kIn2 = "110708002-01-001";
constexpr const char* kIn3 = "110708003-01-001";
// The issue line exists only as an id in the draw tables; the fixture stores neither a header nor
// an item row for it.
constexpr const char* kOut = "120708001-01-001";
// Lots 1 and 2 belong to line kIn1, lot 3 to kIn2.
constexpr const char* kLot1 = "110708001-03-001";
constexpr const char* kLot2 = "110708001-03-002";
constexpr const char* kLot3 = "110708002-03-001";
// Documents 1 and 2 belong to line kIn1, document 3 to kIn2. The ids sort in the order of their
// numbers, which the ordering checks depend on.
constexpr const char* kDoc1 = "110708001-04-001";
constexpr const char* kDoc2 = "110708001-04-002";
constexpr const char* kDoc3 = "110708002-04-001";

// The tests share one set of rows, and most call AddFixture first. The expected keys and
// quantities below are worked out from it, so a row added there can change results in several
// tests.
class LotReaders : public DaTest {
protected:
    // Two receipts with inward particulars (the second stored without a
    // challan date, as its writer stores an empty one), a third without; lots,
    // documents and what the issue line draws from them.
    void AddFixture() {
        daCommon& db = *Company();
        // The consignor of the receipt header is what a document draw later reports as its
        // supplier code.
        Insert(db, "Stock", {{"StockID", "110708001"}, {"DocNo", "1"}, {"DocType", "11"}, {"Consignor", "S001"}});
        Insert(db, "Stock", {{"StockID", "110708002"}, {"DocNo", "2"}, {"DocType", "11"}, {"Consignor", "S002"}});
        Insert(db, "Stock", {{"StockID", "110708003"}, {"DocNo", "3"}, {"DocType", "11"}, {"Consignor", "S003"}});
        Insert(db, "StockInward",
               {{"StockID", "110708001"}, {"ChallanNo", "CH-7"}, {"ChallanDate", SqlDate::Ymd(2007, 8, 5)}});
        // The challan number is present and only the date is Null, so a reader that drops the
        // whole row can be told from one that reads the date as empty.
        Insert(db, "StockInward", {{"StockID", "110708002"}, {"ChallanNo", "CH-8"}, {"ChallanDate", Value()}});
        for (const char* line : {kIn1, kIn2, kIn3})
            Insert(db, "StockItem", {{"StockItemId", line}, {"StockId", std::string(line).substr(0, 9)}, {"ItemCode", "X"}});

        // Lot number A occurs on two receipt lines, so it singles out a lot only together with the
        // line id.
        AddLot(kLot1, kIn1, "A", 12.5);
        AddLot(kLot2, kIn1, "B", 4);
        AddLot(kLot3, kIn2, "A", 3);
        // Stored with the higher id first: a reader that returned rows as they were inserted would
        // fail the ordering check.
        AddDoc(kDoc2, kIn1, "RG-2");
        AddDoc(kDoc1, kIn1, "RG-1");
        AddDoc(kDoc3, kIn2, "RG-3");
        // Lot 1 is listed under document 1 and lot 3 under document 3. Lot 2 is left out on
        // purpose, as the lot that has no document.
        Insert(db, "StockItemMfgDocLot", {{"StockMfgDocId", kDoc1}, {"StockLotId", kLot1}, {"Quantity", 10}});
        Insert(db, "StockItemMfgDocLot", {{"StockMfgDocId", kDoc3}, {"StockLotId", kLot3}, {"Quantity", 3}});

        // Again the later key goes in first, here kIn2 before kIn1, so that the expected order has
        // to come from the reader. The lot and document draws below do the same.
        Insert(db, "StockOut2In", {{"StockItemOutId", kOut}, {"StockItemInId", kIn2}, {"Quantity", 1}});
        Insert(db, "StockOut2In", {{"StockItemOutId", kOut}, {"StockItemInId", kIn1}, {"Quantity", 3}});
        Insert(db, "StockOutItemLot",
               {{"StockItemOutId", kOut}, {"StockLotID", kLot2}, {"StockItemInId", kIn1}, {"Quantity", 2}});
        Insert(db, "StockOutItemLot",
               {{"StockItemOutId", kOut}, {"StockLotID", kLot1}, {"StockItemInId", kIn1}, {"Quantity", 1}});
        AddDocDraw(kDoc2, kIn1, 2);
        AddDocDraw(kDoc1, kIn1, 1);
        AddDocDraw(kDoc3, kIn2, 1);
        // This draw names a document with no row of its own and a receipt with no inward row. It
        // must still be returned, which an inner join to the inward particulars would prevent.
        AddDocDraw("110708003-04-001", kIn3, 1);
    }

    void AddLot(const char* id, const char* line, const char* number, double quantity) {
        Insert(*Company(), "StockItemLot",
               {{"StockLotId", id}, {"StockItemId", line}, {"LotNo", number}, {"Quantity", quantity}});
    }
    // Fills only the columns that a plain document needs. The duty, cess, brought-forward and
    // charge columns are left out, and the round trip expects them to read as zero. The parameter
    // ends in an underscore because register is a reserved word.
    void AddDoc(const char* id, const char* line, const char* register_) {
        Insert(*Company(), "StockItemMfgDoc",
               {{"StockMfgDocId", id}, {"StockItemId", line}, {"RG23DNo", register_}, {"MfgrCode", "M01"},
                {"MfgrExInvNo", "EX-1"}, {"MfgrExInvDate", SqlDate::Ymd(2007, 7, 30)}, {"MfgrExInvQty", 100},
                {"SuppQty", 20}, {"UnitAssVal", 1234.5}});
    }
    // The draw is always made by the issue line kOut; callers vary only the document, the receipt
    // line and the quantity.
    void AddDocDraw(const char* doc, const char* in, double quantity) {
        Insert(*Company(), "StockOutItemMfgDoc",
               {{"StockItemOutId", kOut}, {"StockMfgDocId", doc}, {"StockItemInId", in}, {"Quantity", quantity}});
    }
};

// Empty and blank arguments are told apart. An empty line id gives all three lots, while one of
// two blanks is compared as a value and finds none. For documents even the empty id is compared,
// so it finds nothing although document 1 is named as well.
TEST_P(LotReaders, ArgumentTestsOrderingsAndKeys) {
    AddFixture();
    auto reader = ReaderOn(Company());

    // Each entry has a label, a call and the expected keys. SortedKeys is for readers whose row
    // order isn't checked, KeysInOrder for those whose order is part of the result. Draws are
    // keyed by two ids joined through K, as one issue line draws from several lots. Lot number "b"
    // finds lot B, so case plays no part. The calls only read, so entries can be added or moved
    // freely.
    ExpectKeysOfEach({
        {"lots, every argument empty: every lot", [&] { return SortedKeys(reader.GetStockItemLot("")); },
         {kLot1, kLot2, kLot3}},
        {"lots, lot id alone", [&] { return SortedKeys(reader.GetStockItemLot("", "", kLot3)); }, {kLot3}},
        {"lots, lot number of blanks adds nothing", [&] { return SortedKeys(reader.GetStockItemLot(kIn1, "  ")); },
         {kLot1, kLot2}},
        {"lots, line id of blanks is a value", [&] { return SortedKeys(reader.GetStockItemLot("  ")); }, {}},
        {"lots, line and number", [&] { return SortedKeys(reader.GetStockItemLot(kIn1, "b")); }, {kLot2}},
        {"documents, ordered by id", [&] { return KeysInOrder(reader.GetStockItemMfgDoc(kIn1)); }, {kDoc1, kDoc2}},
        {"documents, empty line id is always compared",
         [&] { return KeysInOrder(reader.GetStockItemMfgDoc("", kDoc1)); }, {}},
        {"documents, register number", [&] { return KeysInOrder(reader.GetStockItemMfgDoc(kIn1, " ", "RG-2")); },
         {kDoc2}},
        {"document lots, one document", [&] { return SortedKeys(reader.GetStockItemMfgDocLot(kDoc1)); }, {kLot1}},
        {"document lots, empty document id is always compared",
         [&] { return SortedKeys(reader.GetStockItemMfgDocLot("", kLot1)); }, {}},
        {"draws by line, ordered by receipt line", [&] { return KeysInOrder(reader.GetStockOut2In(kOut)); },
         {K({kOut, kIn1}), K({kOut, kIn2})}},
        {"draws by line, one receipt line", [&] { return KeysInOrder(reader.GetStockOut2In(kOut, kIn2)); },
         {K({kOut, kIn2})}},
        {"draws by line, empty issue line id is always compared",
         [&] { return KeysInOrder(reader.GetStockOut2In("")); }, {}},
        {"draws by lot, ordered by lot", [&] { return KeysInOrder(reader.GetStockOutItemLot(kOut, kIn1)); },
         {K({kOut, kLot1}), K({kOut, kLot2})}},
        {"draws by lot, lot alone", [&] { return KeysInOrder(reader.GetStockOutItemLot("", "", kLot2)); },
         {K({kOut, kLot2})}},
        {"draws by document, ordered by document",
         [&] { return KeysInOrder(reader.GetStockOutItemMfgDoc(kOut, kIn1)); }, {K({kOut, kDoc1}), K({kOut, kDoc2})}},
        // The draw stands whatever the receipt lacks: losing it would hide
        // stock a despatch took.
        {"draws by document, receipt without inward particulars",
         [&] { return KeysInOrder(reader.GetStockOutItemMfgDoc(kOut, kIn3)); }, {K({"120708001-01-001", "110708003-04-001"})}},
    });
}

// Compares field by field what was stored with what the readers return, once for a document with
// the bare columns and once for a full one.
TEST_P(LotReaders, LotsAndDocumentsRoundTrip) {
    AddFixture();
    // The figures in this row all differ, so a column read into the wrong field shows up in the
    // checks on the full document.
    Insert(*Company(), "StockItemMfgDoc",
           {{"StockMfgDocId", "110708001-04-003"}, {"StockItemId", kIn1}, {"RG23DNo", "RG-4"}, {"MfgrCode", "M02"},
            {"MfgrExInvNo", "EX-2"}, {"MfgrExInvDate", SqlDate::Ymd(2007, 7, 31)}, {"MfgrExInvQty", 50.5},
            {"SuppQty", 25}, {"UnitAssVal", 99}, {"ExDutyPercent", 16}, {"ExDutyAmt", 125.5}, {"ExDutyEduCess", 2},
            {"ExDutyEduCessAmt", 2.51}, {"SuppRG23DNo", "SRG-9"}, {"SuppQtyBF", 5}, {"AddlDuty1UnitVal", 1.75},
            {"AddlDuty1Percent", 4.1}, {"PFCharges", 30}, {"SHEduCessPercent", 1}, {"SHEduCessAmt", 1.26}});
    auto reader = ReaderOn(Company());

    auto lots = reader.GetStockItemLot(kIn1, "A");
    // The count is asserted, not merely expected, so that a wrong result ends the test before Item
    // is asked for a key that may be absent.
    ASSERT_EQ(lots.Count(), 1u);
    const daStockItemLot& lot = lots.Item(kLot1);
    EXPECT_EQ(lot.StockItemId, kIn1);
    EXPECT_EQ(lot.LotNo, "A");
    EXPECT_EQ(lot.Quantity, 12.5);

    auto docs = reader.GetStockItemMfgDoc(kIn1);
    // Documents 1 and 2 come from the fixture, the third from the insert above.
    ASSERT_EQ(docs.Count(), 3u);
    const daStockItemMfgDoc& bare = docs.Item(kDoc1);
    EXPECT_EQ(bare.StockItemId, kIn1);
    EXPECT_EQ(bare.RG23DNo, "RG-1");
    EXPECT_EQ(bare.MfgrCode, "M01");
    EXPECT_EQ(bare.MfgrExInvNo, "EX-1");
    // Dates are stored as dates but read as text, day first: 30 July 2007 becomes 30/07/2007.
    EXPECT_EQ(bare.MfgrExInvDate, "30/07/2007");
    EXPECT_EQ(bare.MfgrExInvQty, 100);
    EXPECT_EQ(bare.SuppQty, 20);
    EXPECT_EQ(bare.UnitAssVal, 1234.5);
    EXPECT_EQ(bare.SuppRG23DNo, "");
    // These ten columns were never given a value by AddDoc, and the reader has to turn that into
    // zero.
    for (double number : {bare.ExDutyPercent, bare.ExDutyEduCess, bare.SuppQtyBF, bare.AddlDuty1UnitVal,
                          bare.AddlDuty1Percent, bare.PFCharges, bare.SHEduCessPercent, bare.SHEduCessAmt,
                          bare.ExDutyAmt, bare.ExDutyEduCessAmt}) {
        EXPECT_EQ(number, 0);
    }
    const daStockItemMfgDoc& full = docs.Item("110708001-04-003");
    EXPECT_EQ(full.MfgrExInvQty, 50.5);
    EXPECT_EQ(full.UnitAssVal, 99);
    EXPECT_EQ(full.ExDutyPercent, 16);
    EXPECT_EQ(full.ExDutyAmt, 125.5);
    EXPECT_EQ(full.ExDutyEduCess, 2);
    // Exact comparison of doubles is intended: 2.51 has to come back from either engine as the
    // same value that was stored.
    EXPECT_EQ(full.ExDutyEduCessAmt, 2.51);
    EXPECT_EQ(full.SuppRG23DNo, "SRG-9");
    EXPECT_EQ(full.SuppQtyBF, 5);
    EXPECT_EQ(full.AddlDuty1UnitVal, 1.75);
    EXPECT_EQ(full.AddlDuty1Percent, 4.1);
    EXPECT_EQ(full.PFCharges, 30);
    EXPECT_EQ(full.SHEduCessPercent, 1);
    EXPECT_EQ(full.SHEduCessAmt, 1.26);

    auto docLots = reader.GetStockItemMfgDocLot(kDoc3, kLot3);
    ASSERT_EQ(docLots.Count(), 1u);
    // Within one document the lot id alone is the key, unlike the two-part keys of the draws.
    EXPECT_EQ(docLots.Item(kLot3).StockMfgDocId, kDoc3);
    EXPECT_EQ(docLots.Item(kLot3).Quantity, 3);
}

// The three draw readers differ in what they join: by line nothing further is checked, by lot the
// document is looked up, and by document the supplier and challan come from the receipt.
TEST_P(LotReaders, DrawsCarryTheLotsDocumentAndTheReceiptsSupplierAndChallan) {
    AddFixture();
    auto reader = ReaderOn(Company());

    auto byLine = reader.GetStockOut2In(kOut);
    ASSERT_EQ(byLine.Count(), 2u);
    // Three were drawn from kIn1 and one from kIn2, so the quantity shows that the key leads to
    // the right row.
    EXPECT_EQ(byLine.Item(K({kOut, kIn1})).Quantity, 3);
    EXPECT_EQ(byLine.Item(K({kOut, kIn2})).StockItemInId, kIn2);

    auto byLot = reader.GetStockOutItemLot(kOut, kIn1);
    ASSERT_EQ(byLot.Count(), 2u);
    const daStockOutItemLot& underDoc = byLot.Item(K({kOut, kLot1}));
    EXPECT_EQ(underDoc.StockLotId, kLot1);
    EXPECT_EQ(underDoc.StockItemInId, kIn1);
    // This is the quantity drawn, 1, and not the 10 that the link between lot and document
    // carries.
    EXPECT_EQ(underDoc.Quantity, 1);
    // The draw was stored without a document. The reader finds it through the lot: lot 1 is listed
    // under document 1.
    EXPECT_EQ(underDoc.StockMfgDocId, kDoc1);
    EXPECT_EQ(byLot.Item(K({kOut, kLot2})).StockMfgDocId, "");  // a lot under no document

    auto byDoc = reader.GetStockOutItemMfgDoc(kOut, kIn1);
    ASSERT_EQ(byDoc.Count(), 2u);
    const daStockOutItemMfgDoc& d = byDoc.Item(K({kOut, kDoc2}));
    EXPECT_EQ(d.StockItemInId, kIn1);
    EXPECT_EQ(d.Quantity, 2);
    // The way to the supplier runs from the draw's receipt line kIn1 to receipt 110708001 and its
    // consignor S001; the challan number and date come from that receipt's inward row.
    EXPECT_EQ(d.SupplierCode, "S001");
    EXPECT_EQ(d.SupplierDocNo, "CH-7");
    EXPECT_EQ(d.SupplierDocDate, "05/08/2007");

    // The receipt stored without a challan date loads; the date reads empty.
    auto noDate = reader.GetStockOutItemMfgDoc(kOut, kIn2);
    ASSERT_EQ(noDate.Count(), 1u);
    const daStockOutItemMfgDoc& n = noDate.Item(K({kOut, kDoc3}));
    // Supplier and challan number are checked too, to show that the Null date empties just its own
    // field.
    EXPECT_EQ(n.SupplierCode, "S002");
    EXPECT_EQ(n.SupplierDocNo, "CH-8");
    EXPECT_EQ(n.SupplierDocDate, "");
}

// The document's own writer leaves an empty date Null: it reads empty. Its
// register entry, manufacturer, invoice number and assessable value are
// always written, so a Null there is a row no writer made and fails the read.
TEST_P(LotReaders, DocumentWithoutDateReadsEmptyAndANullInAWrittenColumnFails) {
    AddFixture();
    // Only document 1 loses its date. This change is made outside a transaction and stays in place
    // during the loop below.
    Exec(*Company(), "UPDATE \"StockItemMfgDoc\" SET \"MfgrExInvDate\" = NULL WHERE \"StockMfgDocId\" = ?", {kDoc1});
    auto reader = ReaderOn(Company());
    EXPECT_EQ(reader.GetStockItemMfgDoc(kIn1, kDoc1).Item(kDoc1).MfgrExInvDate, "");

    for (const char* column : {"RG23DNo", "MfgrCode", "MfgrExInvNo", "UnitAssVal"}) {
        SCOPED_TRACE(column);
        // Each pass empties one column and takes it back by rollback. Without that, the column
        // emptied first would make every later pass fail whatever its own column does. The reader
        // works on the same connection and so sees the uncommitted change.
        Company()->BeginTrans();
        Exec(*Company(), std::string("UPDATE \"StockItemMfgDoc\" SET \"") + column +
                             "\" = NULL WHERE \"StockMfgDocId\" = ?", {kDoc1});
        // The error is caught and kept first, so that the rollback is reached before anything is
        // checked.
        Error e = ErrorOf([&] { reader.GetStockItemMfgDoc(kIn1); });
        Company()->RollbackTrans();
        EXPECT_EQ(e.Number(), kDataAccessError);
        // The failure is raised while the row is being read, yet it carries the reader's location
        // like an engine error does.
        EXPECT_EQ(e.Description(), "Data Acces:daReadAll . Function: GetStockItemMfgDoc.\r\nInvalid use of Null");
    }
}

// A lot listed under two documents: a draw stored without its document (as
// rows written before the draw recorded it) reads once, under the first.
TEST_P(LotReaders, DrawOfALotUnderTwoDocumentsReadsOnceUnderTheFirst) {
    AddFixture();
    // Lot 1 now has two links, to documents 1 and 2. A plain join would return its draw twice,
    // making three rows in all.
    Insert(*Company(), "StockItemMfgDocLot", {{"StockMfgDocId", kDoc2}, {"StockLotId", kLot1}, {"Quantity", 2}});
    auto reader = ReaderOn(Company());
    auto draws = reader.GetStockOutItemLot(kOut, kIn1);
    // One draw of lot 1 and one of lot 2, the same count as with a single link.
    ASSERT_EQ(draws.Count(), 2u);
    EXPECT_EQ(draws.Item(K({kOut, kLot1})).StockMfgDocId, kDoc1);
    // The draw's own quantity, neither added up over the two links nor taken from one of them.
    EXPECT_EQ(draws.Item(K({kOut, kLot1})).Quantity, 1);
}

// The fixture isn't loaded, as the calls have to fail before any row counts.
TEST_P(LotReaders, EachReaderFailsWithItsLocationAndTheEngineSource) {
    auto reader = ReaderOn(Company());
    // Each entry pairs a table with the location text expected and a call that reads it. The
    // spelling and the final full stop are part of the comparison, and a new reader needs an entry
    // here.
    ExpectEachFailsAtItsLocationWithoutItsTable(*Company(), {
        {"StockItemLot", "Data Acces:daReadAll . Function: GetStockItemLot.", [&] { reader.GetStockItemLot(kIn1); }},
        {"StockItemMfgDoc", "Data Acces:daReadAll . Function: GetStockItemMfgDoc.",
         [&] { reader.GetStockItemMfgDoc(kIn1); }},
        {"StockItemMfgDocLot", "Data Acces:daReadAll . Function: GetStockItemMfgDocLot.",
         [&] { reader.GetStockItemMfgDocLot(kDoc1); }},
        {"StockOut2In", "Data Acces:daReadAll . Function: GetStockOut2In.", [&] { reader.GetStockOut2In(kOut); }},
        {"StockOutItemLot", "Data Acces:daReadAll . Function: GetStockOutItemLot.",
         [&] { reader.GetStockOutItemLot(kOut); }},
        {"StockOutItemMfgDoc", "Data Acces:daReadAll . Function: GetStockOutItemMfgDoc.",
         [&] { reader.GetStockOutItemMfgDoc(kOut, kIn1); }},
    });
}

// Runs each test above once per engine, so expectations have to hold for both.
DA_ON_BOTH_ENGINES(LotReaders);

}  // namespace
}  // namespace veltrano::test
