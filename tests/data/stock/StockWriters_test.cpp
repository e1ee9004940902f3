// The writers of stock documents: what each column receives on insert and on
// update (Null, empty text, trimmed key, dates), that keys set once stay, and
// that a missing row or a refused row fails with the member's location text
// and writes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/stock/daStock.h"
#include "data/stock/daStockInward.h"
#include "data/stock/daStockItem.h"
#include "data/stock/daStockItemValue.h"
#include "data/stock/daStockOutItemComDtl.h"
#include "data/stock/daStockOutward.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

// Fills row objects member by member, writes them with InsertRecords, UpdateRecords or
// DeleteRecords, and then reads the table itself, so the checks rest on what was stored and not on
// what the object holds. Made supplies a row already tied to the test company, and Row turns the
// stored columns into one text. In that text a bar parts the columns, a dash is Null, nothing
// between two bars is an empty text, and "none" means no row was found. Tests often write one
// object several times, so members set in an earlier step go into the later writes too.
class StockWriters : public DaTest {
protected:
    std::string Row(const std::string& table, const char* columns, const std::string& where, const Params& params) {
        return RowText(*Company(), table, columns, where, params);
    }
    template <typename T>
    T Made() {
        T row;
        // Without this call a row has no company to write through; the failure test leaves it out
        // on purpose to make an insert fail.
        row.Initial(Company());
        return row;
    }
};

TEST_P(StockWriters, HeaderKeepsNumberAndKeyAndTheLineKeepsItsDocument) {
    auto h = Made<daStock>();
    h.StockID = "110704001";
    h.DocNo = "GRF/0001";
    h.DocDate = "05/04/2007";
    h.DocType = "11";
    h.Consignor = " S1 ";
    h.Consignee = "";
    ASSERT_TRUE(h.InsertRecords());
    // Texts go in as held: blanks kept, an empty one an empty text, not Null.
    EXPECT_EQ(Row("Stock", "\"Consignor\", \"Consignee\"", "\"StockID\" = ?", {"110704001"}), " S1 |");
    // The new number must not reach the table: the update stores the changed date and consignee,
    // yet DocNo reads back as GRF/0001.
    h.DocNo = "GRF/0099";
    h.DocDate = "06/04/2007";
    h.Consignee = "GD1";
    ASSERT_TRUE(h.UpdateRecords());
    EXPECT_EQ(Row("Stock", "\"DocNo\", \"DocDate\", \"DocType\", \"Consignor\", \"Consignee\"", "\"StockID\" = ?",
                  {"110704001"}),
              "GRF/0001|2007-04-06|11| S1 |GD1");

    auto line = Made<daStockItem>();
    line.StockItemId = "110704001-01001";
    line.StockID = "110704001";
    line.ItemCode = "IT1";
    line.Quantity = 10;
    ASSERT_TRUE(line.InsertRecords());
    // The line stays with document 110704001 although the member now names another, while
    // narration and quantity from the same update are stored.
    line.StockID = "999999999";
    line.Narration = "moved";
    line.Quantity = 7.5;
    ASSERT_TRUE(line.UpdateRecords());
    EXPECT_EQ(Row("StockItem", "\"StockId\", \"Narration\", \"Quantity\"", "\"StockItemId\" = ?",
                  {"110704001-01001"}),
              "110704001|moved|7.5");
}

// Empty texts are not treated alike. On insert an empty Transporter or OutwardStockID becomes Null
// but an empty ChallanNo stays an empty text; on update the first two become empty texts as well.
TEST_P(StockWriters, ReceiptDetailsTellInsertFromUpdateForEmptyTexts) {
    auto r = Made<daStockInward>();
    r.StockID = "110704001";
    r.ChallanNo = "";
    r.ChallanDate = "";
    r.Transporter = "";
    r.LRno = " ";
    r.LRDate = "";
    r.OutwardStockID = "";
    ASSERT_TRUE(r.InsertRecords());
    const char* columns =
        "\"ChallanNo\", \"ChallanDate\", \"Transporter\", \"LRNo\", \"LRDate\", \"Freight\", \"OutwardStockID\"";
    EXPECT_EQ(Row("StockInward", columns, "\"StockID\" = ?", {"110704001"}), "|-|-| |-|0|-");
    // LRNo goes the other way from Transporter: its single blank was kept on insert, and emptying
    // it stores Null on update. Empty dates are Null in both writes.
    r.LRno = "";
    ASSERT_TRUE(r.UpdateRecords());
    EXPECT_EQ(Row("StockInward", columns, "\"StockID\" = ?", {"110704001"}), "|-||-|-|0|");
    // Dates are read day first, so 03/04/2007 is stored as 2007-04-03.
    r.ChallanDate = "03/04/2007";
    r.Freight = 120.5;
    ASSERT_TRUE(r.UpdateRecords());
    EXPECT_EQ(Row("StockInward", columns, "\"StockID\" = ?", {"110704001"}), "|2007-04-03||-|-|120.5|");
}

TEST_P(StockWriters, DespatchDetailsStoreATrimmedKeyNullsOnInsertAndEmptyTextsOnUpdate) {
    auto d = Made<daStockOutward>();
    d.StockID = " 310704001 ";
    ASSERT_TRUE(d.InsertRecords());
    const char* columns =
        "\"Transporter\", \"LRDate\", \"Remarks\", \"PaymentTerms\", \"OrderDate\", \"NoOfPkgs\", \"HasComDtls\","
        " \"RoundOff\"";
    EXPECT_EQ(Row("StockOutward", columns, "\"StockID\" = ?", {"310704001"}), "-|-|-|-|-|0|0|0");
    // Updates and deletes look for the key as held: with its blanks, no row.
    EXPECT_EQ(ErrorOf([&] { d.UpdateRecords(); }).Number(), kDataAccessError);
    d.StockID = "310704001";
    d.OrderDate = "01/04/2007";
    d.RoundOff = 0.37;
    // 40000 is more than a signed 16-bit integer can hold, so this also checks the width of the
    // count.
    d.NoOfPkgs = 40000;
    d.HasComDtls = true;
    ASSERT_TRUE(d.UpdateRecords());
    EXPECT_EQ(Row("StockOutward", columns, "\"StockID\" = ?", {"310704001"}), "|-|||2007-04-01|40000|1|0.37");
    ASSERT_TRUE(d.DeleteRecords());
    EXPECT_EQ(Row("StockOutward", "\"StockID\"", "\"StockID\" = ?", {"310704001"}), "none");
}

// Two value rows share one StockItemId and differ only in InvItemID, so an update or delete that
// looked at the first key alone would touch both.
TEST_P(StockWriters, ValueRowsAndCommercialDetailsAreAddressedByTheirWholeKey) {
    auto v = Made<daStockItemValue>();
    v.StockItemId = "110704001-01001";
    for (const char* inv : {"A", "B"}) {
        v.InvItemID = inv;
        v.Quantity = 4;
        ASSERT_TRUE(v.InsertRecords());
    }
    v.InvItemID = "B";
    v.NetRate = 9.25;
    ASSERT_TRUE(v.UpdateRecords());
    const std::string key = "\"StockItemId\" = ? AND \"InvItemID\" = ?";
    // Row A still has the Null its insert gave SalesTaxID, which shows that the update of B passed
    // it by; B now has an empty text there.
    EXPECT_EQ(Row("StockItemValue", "\"NetRate\", \"SalesTaxID\"", key, {"110704001-01001", "A"}), "0|-");
    EXPECT_EQ(Row("StockItemValue", "\"NetRate\", \"SalesTaxID\"", key, {"110704001-01001", "B"}), "9.25|");
    v.InvItemID = "A";
    ASSERT_TRUE(v.DeleteRecords());
    EXPECT_EQ(Row("StockItemValue", "COUNT(*)", "\"StockItemId\" = ?", {"110704001-01001"}), "1");

    auto c = Made<daStockOutItemComDtl>();
    c.StockItemId = "310704001-01001";
    c.Rate = 120.5;
    c.PerUnitOfMeasure = 10;
    c.DiscPercent = 2.5;
    ASSERT_TRUE(c.InsertRecords());
    // Going from 2.5 back to 0 shows that an update writes a zero and does not take it for a
    // member left unset.
    c.DiscPercent = 0;
    c.ED = 16;
    ASSERT_TRUE(c.UpdateRecords());
    EXPECT_EQ(Row("StockOutItemComDtl", "\"Rate\", \"PerUnitOfMeasure\", \"DiscPercent\", \"Surcharge\", \"ED\"",
                  "\"StockItemId\" = ?", {"310704001-01001"}),
              "120.5|10|0|0|16");
}

TEST_P(StockWriters, FailuresCarryTheirMembersLocationTextsAndWriteNothing) {
    auto h = Made<daStock>();
    h.StockID = "110704001";
    h.DocNo = "GRF/0001";
    h.DocDate = "05/04/2007";
    h.DocType = "11";
    ASSERT_TRUE(h.InsertRecords());
    // No header has this key, so both its update and its delete must fail instead of quietly
    // changing no rows.
    auto missing = Made<daStock>();
    missing.StockID = "110704999";
    missing.DocDate = "05/04/2007";
    missing.DocType = "31";
    auto noDate = Made<daStockInward>();
    noDate.StockID = "110704001";
    // February has no 31st, so the insert has to fail on the date.
    noDate.ChallanDate = "31/02/2007";
    // Declared directly and not through Made, so it never receives a company.
    daStockItem unset;
    unset.StockItemId = "X";
    auto value = Made<daStockItemValue>();
    value.StockItemId = "X";
    auto outward = Made<daStockOutward>();
    outward.StockID = "X";
    auto comDtl = Made<daStockOutItemComDtl>();
    comDtl.StockItemId = "X";
    struct Case {
        // Compared to the letter, including the blank before the full stop that some members'
        // texts have and others lack.
        const char* location;
        // The lambdas hold the rows by reference and run only in the loop below, so the rows must
        // outlive it.
        std::function<bool()> write;
    } cases[] = {
        {"Data Acces:daStock . Function: InsertRecodrs.", [&] { return h.InsertRecords(); }},
        {"Data Acces:daStock . Function: UpdateRecodrs.", [&] { return missing.UpdateRecords(); }},
        {"Data Acces:daStock . Function: DeleteRecodrs.", [&] { return missing.DeleteRecords(); }},
        {"Data Acces:daStockInward . Function: InsertRecodrs.", [&] { return noDate.InsertRecords(); }},
        {"Data Acces:daStockItem . Function: InsertRecodrs.", [&] { return unset.InsertRecords(); }},
        {"Data Acces:daStockItemValue. Function: UpdateRecodrs.", [&] { return value.UpdateRecords(); }},
        {"Data Acces:daStockItemValue . Function: DeleteRecodrs.", [&] { return value.DeleteRecords(); }},
        {"Data Acces:daStockOutward. Function: DeleteRecodrs.", [&] { return outward.DeleteRecords(); }},
        {"Data Acces:daStockOutItemComDtl . Function: UpdateRecodrs.", [&] { return comDtl.UpdateRecords(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const Error e = ErrorOf(c.write);
        EXPECT_EQ(e.Number(), kDataAccessError);
        // Searching backwards from position 0 can match only at the start, so the description must
        // open with the location and a line break; whatever follows is free.
        EXPECT_EQ(e.Description().rfind(std::string(c.location) + "\r\n", 0), 0u) << e.Description();
    }
    // One row of type 11 means that neither the repeated insert nor the type 31 header left
    // anything behind.
    EXPECT_EQ(Row("Stock", "COUNT(*), MIN(\"DocType\")", "1 = 1", {}), "1|11");
    EXPECT_EQ(Row("StockInward", "COUNT(*)", "1 = 1", {}), "0");
}

// TEST_P only defines the tests; they run once the fixture is given its parameters here.
DA_ON_BOTH_ENGINES(StockWriters);

}  // namespace
}  // namespace veltrano::test
