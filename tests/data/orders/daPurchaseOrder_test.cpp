// The purchase order writers: Null for empty dates, one term addressed by
// its own id, the order's id drawn after the stored ones, and the location
// texts of the failures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/orders/daPO.h"
#include "data/orders/daPOTC.h"
#include "data/orders/daPoItem.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// Takes a purchase order, its lines and its terms through insert, update and delete, and checks
// each step with SQL on the tables. The first test follows one order from drawing its id to an
// empty table, so its steps depend on their order. Most queries have no WHERE and read the first
// row, which works because a test keeps one row in the table or sorts them. The last test gathers
// the refused calls and then shows that the stored line is unchanged.
class PurchaseOrderWriter : public DaTest {
protected:
    // The order date is filled in because the writer refuses an order without one; tests that need
    // it empty clear it themselves.
    daPO Order(const std::string& id) {
        daPO o;
        o.Initial(Company());
        o.POId = id;
        o.PONo = "PO/" + id;
        o.PODate = "15/04/2007";
        return o;
    }
    // The order id is fixed, so two terms differ by their own id and text alone.
    daPOTC Term(const std::string& id, const std::string& text) {
        daPOTC t;
        t.Initial(Company());
        t.POTCId = id;
        t.POId = "550704001";
        t.AttributeType = "CT";
        t.Narration = text;
        return t;
    }
    Recordset Query(const std::string& sql) { return Company()->Connection()->Query(sql); }
};

TEST_P(PurchaseOrderWriter, EmptyDatesAreNullOnInsertAndUpdateAndIdsFollowTheStem) {
    daPO o = Order("550704001");
    // The draw reads the stored orders: 001 while the table is empty, 002 once 550704001 is in it.
    EXPECT_EQ(o.GetMaxPOrderId("55", "0704"), "550704001");
    // A single blank counts as text and is stored as it stands, unlike an empty date, which
    // becomes Null.
    o.CommJVNo = " ";
    // Year first here, day first in the order date: the insert takes both forms.
    o.CustomerPODate = "2007-04-01";
    ASSERT_TRUE(o.InsertRecords());
    EXPECT_EQ(o.GetMaxPOrderId("55", "0704"), "550704002");
    Recordset rs = Query("SELECT * FROM \"PO\"");
    EXPECT_TRUE(rs["CommJVDate"].IsNull());
    EXPECT_FALSE(rs["CustomerPODate"].IsNull());
    EXPECT_EQ(rs["CommJVNo"].AsText(), " ");
    EXPECT_EQ(rs["RefSOID"].TextOr("<null>"), "");

    // Clearing a property and updating must overwrite the stored date with Null, not leave the old
    // one in place.
    o.CustomerPODate.clear();
    o.POValue = 5000;
    ASSERT_TRUE(o.UpdateRecords());
    rs = Query("SELECT * FROM \"PO\"");
    EXPECT_TRUE(rs["CustomerPODate"].IsNull());
    EXPECT_EQ(rs["POValue"].AsDouble(), 5000.0);

    // The order date itself is never Null: an empty one is refused and the
    // stored row keeps its date.
    daPO undated = o;
    // Cleared on a copy, so that the order itself keeps its date for the delete further down.
    undated.PODate.clear();
    EXPECT_EQ(ErrorOf([&] { undated.UpdateRecords(); }).Number(), 5555);
    EXPECT_FALSE(Query("SELECT \"PODate\" FROM \"PO\"")["PODate"].IsNull());

    // Only the holder and the two ids are set, so the delivery date goes in empty and must come
    // out Null.
    daPoItem line;
    line.Initial(Company());
    line.POItemId = "550704001-01001";
    line.POId = "550704001";
    ASSERT_TRUE(line.InsertRecords());
    EXPECT_TRUE(Query("SELECT \"DeliveryDate\" FROM \"POItem\"")["DeliveryDate"].IsNull());
    ASSERT_TRUE(line.DeleteRecords());
    ASSERT_TRUE(o.DeleteRecords());
    EXPECT_TRUE(Query("SELECT * FROM \"PO\"").Eof());
}

// Both terms belong to one order, so an update or delete by the order's id would hit the first
// term as well.
TEST_P(PurchaseOrderWriter, ATermIsRewrittenAndDeletedByItsOwnId) {
    ASSERT_TRUE(Term("550704001-02001", "Delivery in 30 days").InsertRecords());
    ASSERT_TRUE(Term("550704001-02002", "Ex works").InsertRecords());
    ASSERT_TRUE(Term("550704001-02002", "Door delivery").UpdateRecords());
    Recordset rs = Query("SELECT \"Narration\" FROM \"POTC\" ORDER BY \"POTCId\"");
    EXPECT_EQ(rs["Narration"].AsText(), "Delivery in 30 days");
    // Sorted by term id, the second row is 02002, the one rewritten.
    rs.MoveNext();
    EXPECT_EQ(rs["Narration"].AsText(), "Door delivery");
    // The text is empty while the row holds "Door delivery": the delete goes by id, not by
    // content.
    ASSERT_TRUE(Term("550704001-02002", "").DeleteRecords());
    rs = Query("SELECT \"POTCId\" FROM \"POTC\"");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["POTCId"].AsText(), "550704001-02001");
}

TEST_P(PurchaseOrderWriter, FailuresCarryTheirMembersLocation) {
    daPO missing = Order("550704009");
    daPO badDate = Order("550704002");
    // Text that can't be read as a date is refused, whereas an empty date in this column is stored
    // as Null.
    badDate.CommJVDate = "not a date";
    daPO undated = Order("550704003");
    undated.PODate.clear();
    // Neither id is set, so no stored line matches, even though one is in the table.
    daPoItem missingLine;
    missingLine.Initial(Company());
    daPOTC missingTerm = Term("X", "");
    daPoItem stored;
    stored.Initial(Company());
    stored.POItemId = "550704001-01001";
    stored.POId = "550704001";
    stored.Quantity = 4;
    ASSERT_TRUE(stored.InsertRecords());
    // Same line id as the stored row but another order. Both ids have to match, or the update
    // would turn quantity 4 into 9 and the delete would remove the line.
    daPoItem otherOrder = stored;
    otherOrder.POId = "550704002";
    otherOrder.Quantity = 9;
    daPO orphan;
    struct Case {
        const char* name;
        std::function<void()> call;
        // The expected start of the error text, exact to the letter: the line's update says
        // daPOItem and its delete daPoItem. For the id draw it spans two locations, the member's
        // own and the one it called.
        const char* start;
    } cases[] = {
        {"order update", [&] { missing.UpdateRecords(); }, "Data Acces:daPO. Function: UpdateRecodrs."},
        {"order delete", [&] { missing.DeleteRecords(); }, "Data Acces:daPO. Function: DeleteRecodrs."},
        {"order with a bad date", [&] { badDate.InsertRecords(); }, "Data Acces:daPO . Function: InsertRecodrs."},
        {"order without a date", [&] { undated.InsertRecords(); }, "Data Acces:daPO . Function: InsertRecodrs."},
        {"order id without a holder", [&] { orphan.GetMaxPOrderId("55", "0704"); },
         "Data Acces:daPO. Function: GetMaxPOrderID.\r\nData Acces:daReadAll . Function: GetMaxId."},
        {"line update", [&] { missingLine.UpdateRecords(); }, "Data Acces:daPOItem . Function: UpdateRecodrs."},
        {"line delete", [&] { missingLine.DeleteRecords(); }, "Data Acces:daPoItem. Function: DeleteRecodrs."},
        {"line update under another order", [&] { otherOrder.UpdateRecords(); },
         "Data Acces:daPOItem . Function: UpdateRecodrs."},
        {"line delete under another order", [&] { otherOrder.DeleteRecords(); },
         "Data Acces:daPoItem. Function: DeleteRecodrs."},
        {"term update", [&] { missingTerm.UpdateRecords(); }, "Data Acces:daPOTC . Function: UpdateRecodrs."},
        {"term delete", [&] { missingTerm.DeleteRecords(); }, "Data Acces:daPOTC. Function: DeleteRecodrs."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Error e = ErrorOf(c.call);
        EXPECT_EQ(e.Number(), 5555);
        EXPECT_EQ(e.Description().rfind(std::string(c.start) + "\r\n", 0), 0u) << e.Description();
    }
    // Neither refused insert, with the bad date or with none, left an order behind.
    EXPECT_TRUE(Query("SELECT * FROM \"PO\"").Eof());
    Recordset line = Query("SELECT \"POId\", \"Quantity\" FROM \"POItem\"");
    ASSERT_EQ(line.RecordCount(), 1);
    EXPECT_EQ(line["POId"].AsText(), "550704001");
    EXPECT_EQ(line["Quantity"].AsDouble(), 4.0);
}

DA_ON_BOTH_ENGINES(PurchaseOrderWriter);

}  // namespace
}  // namespace veltrano::test
