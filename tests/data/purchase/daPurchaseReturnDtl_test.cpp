// The purchase return line writer: the full three-part key, `Desc` (an SQL
// keyword) written and rewritten, what a key-only insert stores, and the
// 5555 chain for a key no row has.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "data/purchase/daPurchaseReturnDtl.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// The calendar day a date column holds (the server hands back a time of 00:00).
class PurchaseReturnDtlWriter : public DaTest {
protected:
    // Sets the three key fields and nothing else, so the result serves as a key-only insert and
    // also as the address for a delete.
    daPurchaseReturnDtl Line(const std::string& no, int entry) {
        daPurchaseReturnDtl d;
        d.Initial(Company());
        d.ReturnNo = no;
        d.ReturnYear = 708;
        d.ReturnEntryNo = entry;
        return d;
    }
    Recordset Row(const std::string& no, int entry) {
        // The year is fixed in the statement and must stay equal to the 708 that Line sets, or no
        // row is found.
        return Company()->Connection()->Query(
            "SELECT * FROM \"PurchaseReturnDtl\" WHERE \"ReturnNo\" = ? AND \"ReturnYear\" = 708"
            " AND \"ReturnEntryNo\" = ?",
            {no, entry});
    }
};

TEST_P(PurchaseReturnDtlWriter, LinesAreAddressedByTheirFullKeyAndDescRoundTrips) {
    daPurchaseReturnDtl first = Line("O'Neil/1", 1);
    first.Desc = "Gear box, 'heavy'";
    first.Quantity = 2.5;
    first.PerUnitOfMeasure = 12;
    first.InvoiceDate = "01/04/2007";
    ASSERT_TRUE(first.InsertRecords());
    // Differs from the first line in the entry number alone, so it shows whether the later update
    // and delete keep to the whole key.
    ASSERT_TRUE(Line("O'Neil/1", 2).InsertRecords());

    Recordset keyOnly = Row("O'Neil/1", 2);
    ASSERT_EQ(keyOnly.RecordCount(), 1);
    EXPECT_EQ(keyOnly["Desc"].TextOr("<null>"), "");
    EXPECT_EQ(keyOnly["Quantity"].DoubleOr(-1), 0.0);
    // EntryNo is a column apart from ReturnEntryNo: it holds 0 here although the key says 2.
    EXPECT_EQ(keyOnly["EntryNo"].DoubleOr(-1), 0.0);
    EXPECT_TRUE(keyOnly["InvoiceDate"].IsNull());

    first.Desc = "Gear box";
    // The object still holds its quantity, unit and date from the insert, so these are written
    // again with the same values.
    ASSERT_TRUE(first.UpdateRecords());
    Recordset rs = Row("O'Neil/1", 1);
    EXPECT_EQ(rs["Desc"].AsText(), "Gear box");
    EXPECT_EQ(rs["PerUnitOfMeasure"].AsDouble(), 12.0);
    // Read day first, 01/04/2007 is 1 April; a month-first reading would give 4 January and fail
    // here.
    EXPECT_EQ(IsoDay(rs["InvoiceDate"]), SqlDate::Ymd(2007, 4, 1).Iso());
    EXPECT_EQ(Row("O'Neil/1", 2)["Desc"].AsText(), "");

    ASSERT_TRUE(Line("O'Neil/1", 2).DeleteRecords());
    EXPECT_EQ(Row("O'Neil/1", 2).RecordCount(), 0);
    EXPECT_EQ(Row("O'Neil/1", 1).RecordCount(), 1);
}

TEST_P(PurchaseReturnDtlWriter, AMissingKeyRaisesTheChainAndChangesNothing) {
    ASSERT_TRUE(Line("R1", 1).InsertRecords());
    daPurchaseReturnDtl missing = Line("R1", 2);  // the return exists, the line does not
    // If the update matched on number and year only, this text would turn up in entry 1, which is
    // checked after the loop.
    missing.Desc = "moved";
    // Both members have one signature and both literals decay to const char*, so the two pairs
    // share the one type the braced list needs.
    for (auto [op, location] : {std::pair{&daPurchaseReturnDtl::UpdateRecords, "UpdateRecodrs."},
                                std::pair{&daPurchaseReturnDtl::DeleteRecords, "DeleteRecodrs."}}) {
        Error e = ErrorOf([&] { (missing.*op)(); });
        EXPECT_EQ(e.Number(), 5555);
        const std::string start = std::string("Data Acces:daPurchaseReturnDtl. Function: ") + location + "\r\n";
        EXPECT_EQ(e.Description().rfind(start, 0), 0u) << e.Description();
    }
    EXPECT_EQ(Row("R1", 1)["Desc"].AsText(), "");
    // A delete that ignored the entry number would have brought this count to 0.
    EXPECT_EQ(Company()->Connection()->Scalar("SELECT COUNT(*) FROM \"PurchaseReturnDtl\"").AsInt(), 1);
}

DA_ON_BOTH_ENGINES(PurchaseReturnDtlWriter);

}  // namespace
}  // namespace veltrano::test
