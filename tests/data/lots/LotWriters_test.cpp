// The writers of lots, manufacturer's documents, draws and order links: what
// an update may change (a lot keeps its line, a link only its quantity, a
// document all but its key), the round-offs stored at three decimals, a draw
// stored under its lot's first listing, and failures that carry the member's
// location text and write nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"
#include "data/lots/daStockItemLot.h"
#include "data/lots/daStockItemMfgDoc.h"
#include "data/lots/daStockItemMfgDocLot.h"
#include "data/lots/daStockItemPOItem.h"
#include "data/lots/daStockItemSOItem.h"
#include "data/lots/daStockOut2In.h"
#include "data/lots/daStockOutItemLot.h"
#include "data/lots/daStockOutItemMfgDoc.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

// Stores lots, manufacturer's documents, draws and order links through their own classes and
// compares chosen columns as one line of text. Tests insert starting rows, change or misuse the
// same objects and then look at the table, so what an update ignores is as visible as what it
// writes. The id constants tie the rows of one test together: a lot and its links refer to the
// same line, and draws refer to the same outgoing line.
constexpr const char* kLine = "110704001-01001";
constexpr const char* kLot = "110704001-02001";
constexpr const char* kOut = "310704001-01001";

class LotWriters : public DaTest {
protected:
    // Returns the chosen columns in the order asked, joined by a bar. The names and the condition
    // are SQL text, so mixed-case names need their own quotes, and values go into params.
    std::string Row(const std::string& table, const char* columns, const std::string& where, const Params& params) {
        return RowText(*Company(), table, columns, where, params);
    }
    template <typename T>
    T Made() {
        // Starts from the class's default values and binds the Company holder. Any class with an
        // Initial member can be made this way, and the row is not stored until a writer is called.
        T row;
        row.Initial(Company());
        return row;
    }
    // Gives an unsaved document on the standard line. The invoice date is day-first text, and the
    // stored form checked later is 2007-07-30.
    daStockItemMfgDoc Doc(const std::string& id) {
        auto d = Made<daStockItemMfgDoc>();
        d.StockMfgDocId = id;
        d.StockItemId = kLine;
        d.MfgrExInvDate = "30/07/2007";
        d.UnitAssVal = 50;
        return d;
    }
};

TEST_P(LotWriters, UpdatesChangeOnlyWhatEachTableLets) {
    auto lot = Made<daStockItemLot>();
    lot.StockLotId = kLot;
    lot.StockItemId = kLine;
    lot.LotNo = "";
    lot.Quantity = 12.5;
    ASSERT_TRUE(lot.InsertRecords());
    // An empty lot number leaves nothing before the bar, so "|12.5" shows the empty text and the
    // quantity side by side.
    EXPECT_EQ(Row("StockItemLot", "\"LotNo\", \"Quantity\"", "\"StockLotId\" = ?", {kLot}), "|12.5");

    auto docLot = Made<daStockItemMfgDocLot>();
    docLot.StockMfgDocId = "110704001-03001";
    docLot.StockLotId = kLot;
    docLot.Quantity = 4;
    ASSERT_TRUE(docLot.InsertRecords());
    auto po = Made<daStockItemPOItem>();
    po.StockItemId = kLine;
    po.POItemId = "550704001-01001";
    ASSERT_TRUE(po.InsertRecords());  // a quantity never set stores 0
    auto so = Made<daStockItemSOItem>();
    so.StockItemId = kOut;
    so.SOItemId = "650704001-01001";
    so.Quantity = 3;
    ASSERT_TRUE(so.InsertRecords());
    auto link = Made<daStockOut2In>();
    link.StockItemOutId = kOut;
    link.StockItemInId = kLine;
    link.Quantity = 5;
    ASSERT_TRUE(link.InsertRecords());

    // Pairs a change with the query that shows its effect. The key belongs to the query's
    // condition, and stored is the line Row must return afterwards.
    struct Case {
        const char* what;
        std::function<void()> update;
        const char* table;
        const char* columns;
        const char* where;
        Params key;
        const char* stored;
    };
    // The closures hold references to the objects inserted above, so those objects must live as
    // long as this table. Each case touches a different table, so the order of the cases does not
    // matter.
    const Case cases[] = {
        {"a lot keeps its line", [&] {
             // The new line id is offered together with two permitted changes. The stored row must
             // show L-9 and 7.25 but still the line it was inserted with.
             lot.StockItemId = "999999999-01001";
             lot.LotNo = "L-9";
             lot.Quantity = 7.25;
             lot.UpdateRecords();
         },
         "StockItemLot", "\"StockItemId\", \"LotNo\", \"Quantity\"", "\"StockLotId\" = ?", {kLot},
         "110704001-01001|L-9|7.25"},
        {"a document's lot changes its quantity", [&] {
             docLot.Quantity = 2.5;
             docLot.UpdateRecords();
         },
         "StockItemMfgDocLot", "\"StockLotId\", \"Quantity\"", "\"StockMfgDocId\" = ?", {"110704001-03001"},
         "110704001-02001|2.5"},
        {"a purchase-order link changes its quantity", [&] {
             // The link was inserted with 0, so 6 can come only from this update.
             po.Quantity = 6;
             po.UpdateRecords();
         },
         "StockItemPOItem", "\"POItemId\", \"Quantity\"", "\"StockItemId\" = ?", {kLine}, "550704001-01001|6"},
        {"a sales-order link changes its quantity", [&] {
             so.Quantity = 1.5;
             so.UpdateRecords();
         },
         "StockItemSOItem", "\"SOItemId\", \"Quantity\"", "\"StockItemId\" = ?", {kOut}, "650704001-01001|1.5"},
        {"a draw on a line changes its quantity", [&] {
             link.Quantity = 4;
             link.UpdateRecords();
         },
         "StockOut2In", "\"StockItemInId\", \"Quantity\"", "\"StockItemOutId\" = ?", {kOut}, "110704001-01001|4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The change runs first, and the row is then read from the table rather than from the
        // object, which would show the new values even if nothing had been written.
        c.update();
        EXPECT_EQ(Row(c.table, c.columns, c.where, c.key), c.stored);
    }
}

// The three round-offs are stored at three decimals by insert and update
// alike; every other value as given, the invoice date as a date.
TEST_P(LotWriters, DocumentRoundOffsAreStoredAtThreeDecimals) {
    auto d = Doc("110704001-03001");
    // The value is rounded, not cut: 0.1236 becomes 0.124.
    d.ExDutyAmt = 0.1236;
    // This lies halfway between two steps and goes away from zero to -0.001. Rounding halves to
    // the even digit would give 0.
    d.ExDutyEduCessAmt = -0.0005;
    d.SHEduCessAmt = 2.3334;
    // A percentage is not one of the rounded amounts, so all four decimals must come back.
    d.AddlDuty1Percent = 4.1234;
    ASSERT_TRUE(d.InsertRecords());
    const char* columns = "\"ExDutyAmt\", \"ExDutyEduCessAmt\", \"SHEduCessAmt\", \"AddlDuty1Percent\", \"MfgrExInvDate\", "
                          "\"UnitAssVal\", \"StockItemId\"";
    EXPECT_EQ(Row("StockItemMfgDoc", columns, "\"StockMfgDocId\" = ?", {"110704001-03001"}),
              "0.124|-0.001|2.333|4.1234|2007-07-30|50|110704001-01001");
    // Goes down to 1.234, while 0.0015 below goes up to 0.002. ExDutyEduCessAmt is not set again,
    // so the update rounds the object's original -0.0005 once more and stores the same -0.001.
    d.ExDutyAmt = 1.2344;
    d.SHEduCessAmt = 0.0015;
    d.StockItemId = "110704001-01002";  // a document may move to another line
    ASSERT_TRUE(d.UpdateRecords());
    EXPECT_EQ(Row("StockItemMfgDoc", columns, "\"StockMfgDocId\" = ?", {"110704001-03001"}),
              "1.234|-0.001|0.002|4.1234|2007-07-30|50|110704001-01002");
    EXPECT_EQ(d.ExDutyAmt, 1.2344);  // the object keeps what it was given
}

// A lot listed under two documents: its draw records the first, and the
// reader returns the draw once, whatever the property held.
TEST_P(LotWriters, ADrawIsStoredUnderItsLotsFirstListing) {
    // The higher document id is inserted first on purpose. The draw must record 03001, so first
    // means lowest by id and not earliest inserted.
    for (const char* doc : {"110704001-03002", "110704001-03001"}) {
        auto listing = Made<daStockItemMfgDocLot>();
        listing.StockMfgDocId = doc;
        listing.StockLotId = kLot;
        listing.Quantity = 10;
        ASSERT_TRUE(listing.InsertRecords());
    }
    auto draw = Made<daStockOutItemLot>();
    draw.StockItemOutId = kOut;
    draw.StockItemInId = kLine;
    draw.StockLotId = kLot;
    // The property names the second listing, and the stored row must not follow it.
    draw.StockMfgDocId = "110704001-03002";
    draw.Quantity = 10;
    ASSERT_TRUE(draw.InsertRecords());
    // The copy keeps the document id 03002, but its lot is on no document. The stored column must
    // therefore show no document instead of the id the object carried.
    auto unlisted = draw;
    unlisted.StockLotId = "110704001-02002";
    ASSERT_TRUE(unlisted.InsertRecords());
    EXPECT_EQ(Row("StockOutItemLot", "\"StockMfgDocId\"", "\"StockLotID\" = ?", {kLot}), "110704001-03001");
    EXPECT_EQ(Row("StockOutItemLot", "\"StockMfgDocId\"", "\"StockLotID\" = ?", {"110704001-02002"}), "-");

    // A row stored before the column was filled reads by the same rule.
    Company()->Connection()->Execute("UPDATE \"StockOutItemLot\" SET \"StockMfgDocId\" = NULL");
    // The column is now Null in both draws, so the document id the reader returns has to come from
    // the lot's listings.
    daReadAll reader;
    reader.Initial(Company());
    auto read = reader.GetStockOutItemLot(kOut);
    // There are two draws, and one of their lots is listed twice. Joining each draw to all its
    // listings would return three rows.
    ASSERT_EQ(read.Count(), 2u);
    // Draws are looked up by outgoing line and lot together, because both draws here share the
    // outgoing line.
    EXPECT_EQ(read.Item(K({kOut, kLot})).StockMfgDocId, "110704001-03001");
    EXPECT_EQ(read.Item(K({kOut, kLot})).Quantity, 10);
    // A lot without any listing reads as an empty text, and its draw is still returned.
    EXPECT_EQ(read.Item(K({kOut, "110704001-02002"})).StockMfgDocId, "");
}

TEST_P(LotWriters, FailuresCarryTheirMembersLocationTextsAndWriteNothing) {
    auto lot = Made<daStockItemLot>();
    lot.StockLotId = kLot;
    lot.StockItemId = kLine;
    lot.LotNo = "A";
    lot.Quantity = 5;
    ASSERT_TRUE(lot.InsertRecords());
    auto po = Made<daStockItemPOItem>();
    po.StockItemId = kLine;
    po.POItemId = "550704001-01001";
    ASSERT_TRUE(po.InsertRecords());

    // The copy differs from the stored lot in its id, so update and delete find no row. The
    // changed lot number would be seen in the final check if the update reached the stored lot.
    auto missing = lot;
    missing.StockLotId = "110704001-02009";
    missing.LotNo = "changed";
    // This document is built but never inserted, so its update has no row to change.
    auto missingDoc = Doc("110704001-03009");
    auto so = Made<daStockItemSOItem>();
    so.StockItemId = kOut;
    so.SOItemId = "650704001-01001";
    daStockOut2In unset;  // never given a holder
    unset.StockItemOutId = kOut;
    // Like the object above, this one has no holder, so its delete fails before any row could be
    // looked for.
    daStockItemSOItem unsetSo;
    auto drawMissing = Made<daStockOutItemLot>();
    drawMissing.StockItemOutId = kOut;
    struct Case {
        const char* location;
        std::function<bool()> write;
    };
    // The cases mix three causes: rows that do not exist, keys already stored and objects without
    // a holder. The spaces before the full stops differ between members and are part of the
    // comparison.
    const Case cases[] = {
        {"Data Acces:daStockItemLot. Function: UpdateRecodrs.", [&] { return missing.UpdateRecords(); }},
        {"Data Acces:daStockItemLot . Function: DeleteRecodrs.", [&] { return missing.DeleteRecords(); }},
        {"Data Acces:daStockItemLot . Function: InsertRecodrs.", [&] { return lot.InsertRecords(); }},
        {"Data Acces:daStockItemMfgDoc. Function: UpdateRecodrs.", [&] { return missingDoc.UpdateRecords(); }},
        {"Data Acces:daStockOut2In. Function: InsertRecodrs.", [&] { return unset.InsertRecords(); }},
        {"Data Acces:daStockItemPOItem. Function: InsertRecodrs.", [&] { return po.InsertRecords(); }},
        {"Data Acces:daStockItemSOItem. Function: UpdateRecodrs.", [&] { return so.UpdateRecords(); }},
        {"Data Acces:daStockItemSOItem. Function: DeleteRecodrs.", [&] { return unsetSo.DeleteRecords(); }},
        {"Data Acces:daStockOutItemLot. Function: UpdateRecodrs.", [&] { return drawMissing.UpdateRecords(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const Error e = ErrorOf(c.write);
        // Whatever the cause, the caller sees the same error number; the first line of the
        // description tells which member failed.
        EXPECT_EQ(e.Number(), kDataAccessError);
        EXPECT_EQ(e.Description().rfind(std::string(c.location) + "\r\n", 0), 0u) << e.Description();
    }
    // The duplicate under the wrapper is the engine's 3022.
    EXPECT_EQ(ErrorOf([&] { InsertRow(Company().get(), po); }).Number(), kErrDuplicateKey);
    // Count and lowest lot number are read in one row. "1|A" means that the duplicate insert added
    // nothing, the delete removed nothing and the name "changed" was not written.
    EXPECT_EQ(Row("StockItemLot", "COUNT(*), MIN(\"LotNo\")", "1 = 1", {}), "1|A");
    EXPECT_EQ(Row("StockItemPOItem", "COUNT(*)", "1 = 1", {}), "1");
    // The link without a holder is the only one this test tries to store, so the table must still
    // be empty.
    EXPECT_EQ(Row("StockOut2In", "COUNT(*)", "1 = 1", {}), "0");
}

// Supplies the engines for the parameterised tests above, which do not run without it.
DA_ON_BOTH_ENGINES(LotWriters);

}  // namespace
}  // namespace veltrano::test
