// The sales order writers on both engines: what an order stores for empty
// dates and unset values, the id series GetMaxSOrderID draws, terms and
// lines addressed by their own ids (never the order's first row), the line's
// tax rate in column SalesTax, and each member's 5555 chain on failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/orders/daSO.h"
#include "data/orders/daSOItem.h"
#include "data/orders/daSOTC.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// Stores orders, terms and lines through their writer classes and reads the rows back with plain
// SQL, so a writer is checked by what the table holds and not by its own account. The helpers
// build a record with its holder and ids set; a test then changes a few properties, calls the
// writer and looks at the neighbouring rows too. Terms and lines are stored under SO1 without an
// SO row of that id. The row counts take in whole tables, so a test needs them empty at its start.
class SalesOrderWriters : public DaTest {
protected:
    // Properties not set here keep the record's own defaults, and the Null, zero and empty text
    // checks rest on that. A default added here would weaken them.
    daSO Order(const std::string& id) {
        daSO o;
        o.Initial(Company());
        o.SOId = id;
        o.SONo = "NO-" + id;
        o.SODate = "01/08/2007";
        return o;
    }
    daSOTC Term(const std::string& id, const std::string& order, const std::string& kind, const std::string& text) {
        daSOTC t;
        t.Initial(Company());
        t.SOTCId = id;
        t.SOId = order;
        t.AttributeType = kind;
        t.Narration = text;
        return t;
    }
    // The item code is the same for each line, so the quantity is what tells the rows apart after
    // an update.
    daSOItem Line(const std::string& id, const std::string& order, double qty) {
        daSOItem l;
        l.Initial(Company());
        l.SOItemId = id;
        l.SOId = order;
        l.ItemCode = "IT1";
        l.Quantity = qty;
        return l;
    }
    // Table and column names are joined into the SQL, so pass literals; the value is bound as a
    // parameter. Sorting by the first column gives several matches a steady order, and a field
    // read without moving on comes from the first of them.
    Recordset Rows(const std::string& table, const std::string& key, const std::string& value) {
        return Company()->Connection()->Query(
            "SELECT * FROM \"" + table + "\" WHERE \"" + key + "\" = ? ORDER BY 1", {value});
    }
    int Count(const std::string& table) {
        return static_cast<int>(
            Company()->Connection()->Scalar("SELECT COUNT(*) FROM \"" + table + "\"").AsInt());
    }
};

// Two orders are stored so that a write reaching beyond its own id shows up in the other one.
TEST_P(SalesOrderWriters, OrderStoresNullForEmptyDatesAndUpdateTouchesOnlyItsRow) {
    ASSERT_TRUE(Order("650708001").InsertRecords());
    ASSERT_TRUE(Order("650708002").InsertRecords());
    Recordset rs = Rows("SO", "SOId", "650708001");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_TRUE(rs["PartyPODate"].IsNull());
    EXPECT_TRUE(rs["DeliveryDate"].IsNull());
    EXPECT_FALSE(rs["SODate"].IsNull());
    EXPECT_FALSE(rs["EDGPReqd"].AsBool());
    EXPECT_EQ(rs["CommAmt"].AsDouble(), 0.0);
    // The fallback tells a Null from a stored empty text: a Null would read as "<null>" and fail.
    EXPECT_EQ(rs["SalesTaxID"].TextOr("<null>"), "");

    // A newly built record, not one read back: the id alone ties it to the stored row.
    daSO changed = Order("650708001");
    changed.SONo = "NEW";
    changed.EDGPReqd = true;
    // With 15 in first place the text can only be day before month. The check below asks for a
    // date that is not Null, not for which day was stored.
    changed.DeliveryDate = "15/08/2007";
    ASSERT_TRUE(changed.UpdateRecords());
    rs = Rows("SO", "SOId", "650708001");
    EXPECT_EQ(rs["SONo"].AsText(), "NEW");
    EXPECT_TRUE(rs["EDGPReqd"].AsBool());
    EXPECT_FALSE(rs["DeliveryDate"].IsNull());
    EXPECT_EQ(Rows("SO", "SOId", "650708002")["SONo"].AsText(), "NO-650708002");

    ASSERT_TRUE(Order("650708002").DeleteRecords());
    EXPECT_EQ(Count("SO"), 1);
}

// An id is the prefix, the year and month and a serial: "65", "0708" and 001 give 650708001 on an
// empty table.
TEST_P(SalesOrderWriters, OrderIdsFollowTheLargestSerialOfThePrefix) {
    daSO drawer = Order("");
    EXPECT_EQ(drawer.GetMaxSOrderID("65", "0708"), "650708001");
    ASSERT_TRUE(Order("650708041").InsertRecords());
    // Larger as a number than 650708041, so a draw that ignored the month would answer with 778 at
    // the end instead of 042.
    ASSERT_TRUE(Order("650709777").InsertRecords());  // another month's series
    EXPECT_EQ(drawer.GetMaxSOrderID("65", "0708"), "650708042");
    EXPECT_EQ(drawer.GetMaxSOrderID("65", "0708"), "650708042");  // nothing reserved
    // After 999 the three digits are used up: the id keeps its first eight characters, 65070899,
    // and goes on with A0001. It is then 13 characters long instead of nine, so code that handles
    // these ids can't count on a fixed width.
    ASSERT_TRUE(Order("650708999").InsertRecords());
    EXPECT_EQ(drawer.GetMaxSOrderID("65", "0708"), "65070899A0001");

    // Without Initial the record has no holder. The error then names two members, the outer one
    // first, because the draw goes through daReadAll's GetMaxId.
    daSO orphan;
    Error e = ErrorOf([&] { orphan.GetMaxSOrderID("65", "0708"); });
    EXPECT_EQ(e.Number(), 5555);
    // rfind with position 0 tests the start of the text: it gives 0 on a match there and npos
    // otherwise. What follows the two locations is left open.
    EXPECT_EQ(e.Description().rfind("Data Acces:daSO . Function: GetMaxSOrderID.\r\n"
                                    "Data Acces:daReadAll . Function: GetMaxId.",
                                    0),
              0u)
        << e.Description();
}

TEST_P(SalesOrderWriters, TermsAndLinesAreAddressedByTheirOwnIds) {
    ASSERT_TRUE(Term("T-001", "SO1", "CT", "first").InsertRecords());
    ASSERT_TRUE(Term("T-002", "SO1", "CT", "").InsertRecords());
    ASSERT_TRUE(Term("T-003", "SO1", "PT", "third").InsertRecords());
    ASSERT_TRUE(Term("T-009", "SO2", "PT", "other").InsertRecords());
    EXPECT_EQ(Rows("SOTC", "SOTCId", "T-002")["Narration"].TextOr("<null>"), "");

    // T-003 is the last of three terms of SO1. An update that went by the order's id would also
    // change T-001, which is why that one is read first.
    ASSERT_TRUE(Term("T-003", "SO1", "PT", "changed").UpdateRecords());
    EXPECT_EQ(Rows("SOTC", "SOTCId", "T-001")["Narration"].AsText(), "first");
    EXPECT_EQ(Rows("SOTC", "SOTCId", "T-003")["Narration"].AsText(), "changed");
    // Kind and text are empty here and differ from the stored ones, so the delete must find its
    // row without them. Three terms less one leaves two.
    ASSERT_TRUE(Term("T-003", "SO1", "", "").DeleteRecords());
    EXPECT_EQ(Rows("SOTC", "SOId", "SO1").RecordCount(), 2);
    EXPECT_EQ(Rows("SOTC", "SOTCId", "T-001").RecordCount(), 1);

    daSOItem taxed = Line("L-001", "SO1", 1);
    taxed.SalesTaxRate = 12.5;
    ASSERT_TRUE(taxed.InsertRecords());
    ASSERT_TRUE(Line("L-002", "SO1", 2).InsertRecords());
    ASSERT_TRUE(Line("L-003", "SO1", 3).InsertRecords());
    EXPECT_EQ(Rows("SOItem", "SOItemId", "L-001")["SalesTax"].AsDouble(), 12.5);
    EXPECT_EQ(Rows("SOItem", "SOItemId", "L-001")["Narration"].TextOr("<null>"), "");

    // The middle line of three is changed, so a neighbour on each side can show a write that went
    // too far.
    daSOItem second = Line("L-002", "SO1", 20);
    second.SalesTaxRate = 4;
    ASSERT_TRUE(second.UpdateRecords());
    EXPECT_EQ(Rows("SOItem", "SOItemId", "L-002")["Quantity"].AsDouble(), 20.0);
    EXPECT_EQ(Rows("SOItem", "SOItemId", "L-002")["SalesTax"].AsDouble(), 4.0);
    EXPECT_EQ(Rows("SOItem", "SOItemId", "L-001")["Quantity"].AsDouble(), 1.0);
    EXPECT_EQ(Rows("SOItem", "SOItemId", "L-003")["Quantity"].AsDouble(), 3.0);
    // The stored quantity is 3 and this record says 0; the delete must not compare it.
    ASSERT_TRUE(Line("L-003", "SO1", 0).DeleteRecords());
    EXPECT_EQ(Rows("SOItem", "SOItemId", "L-001").RecordCount(), 1);
    EXPECT_EQ(Rows("SOItem", "SOItemId", "L-003").RecordCount(), 0);
}

// One row of each kind is stored first, so a refused call has something it could have damaged.
TEST_P(SalesOrderWriters, FailuresRaiseTheChainOfTheirMemberAndChangeNothing) {
    ASSERT_TRUE(Order("650708001").InsertRecords());
    ASSERT_TRUE(Term("T-001", "SO1", "CT", "x").InsertRecords());
    ASSERT_TRUE(Line("L-001", "SO1", 1).InsertRecords());
    daSO missingOrder = Order("650708099");
    daSOTC missingTerm = Term("T-099", "SO1", "CT", "x");
    daSOItem missingLine = Line("L-099", "SO1", 1);
    // L-001 exists, but under SO1. The writer must match the line's id and its order together; by
    // the line's id alone this update would succeed and put 5 over the stored quantity 1.
    daSOItem otherOrdersLine = Line("L-001", "SO2", 5);
    daSO duplicate = Order("650708001");
    struct Case {
        const char* name;
        std::function<void()> call;
        // Compared character for character, including the spelling and the blank before the full
        // stop, which is there for some members and not for others. Tidying these texts makes the
        // cases fail.
        const char* location;
    } cases[] = {
        {"order update", [&] { missingOrder.UpdateRecords(); }, "Data Acces:daSO . Function: UpdateRecodrs."},
        {"order delete", [&] { missingOrder.DeleteRecords(); }, "Data Acces:daSO. Function: DeleteRecodrs."},
        {"order insert twice", [&] { duplicate.InsertRecords(); }, "Data Acces:daSO . Function: InsertRecodrs."},
        {"term update", [&] { missingTerm.UpdateRecords(); }, "Data Acces:daSOTC . Function: UpdateRecodrs."},
        {"term delete", [&] { missingTerm.DeleteRecords(); }, "Data Acces:daSOTC . Function: DeleteRecodrs."},
        {"line update", [&] { missingLine.UpdateRecords(); }, "Data Acces:daSOItem . Function: UpdateRecodrs."},
        {"line delete", [&] { missingLine.DeleteRecords(); }, "Data Acces:daSOItem. Function: DeleteRecodrs."},
        {"line of another order", [&] { otherOrdersLine.UpdateRecords(); },
         "Data Acces:daSOItem . Function: UpdateRecodrs."},
        {"line of another order deleted", [&] { otherOrdersLine.DeleteRecords(); },
         "Data Acces:daSOItem. Function: DeleteRecodrs."},
    };
    // The calls hold references to the records above, which therefore have to outlive this loop.
    // EXPECT is used so that one failing case doesn't hide the rest, and the trace names the case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Error e = ErrorOf(c.call);
        EXPECT_EQ(e.Number(), 5555);
        EXPECT_EQ(e.Description().rfind(std::string(c.location) + "\r\n", 0), 0u) << e.Description();
    }
    EXPECT_EQ(Count("SO"), 1);
    EXPECT_EQ(Count("SOTC"), 1);
    EXPECT_EQ(Count("SOItem"), 1);
    // The refused update carried SO2; the line still belongs to SO1.
    EXPECT_EQ(Rows("SOItem", "SOItemId", "L-001")["SOId"].AsText(), "SO1");
}

// TEST_P bodies run only for a suite that is instantiated, so a new fixture needs its own line
// like this.
DA_ON_BOTH_ENGINES(SalesOrderWriters);

}  // namespace
}  // namespace veltrano::test
