// The sales invoice writers on both engines: what an identity-only header
// stores (Null dates, one blank for the empty texts) and that an update
// stores them alike, the SInvID series, lines and service lines addressed by
// their full keys, and each member's 5555 chain on failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/sales/daInvoiceDetail.h"
#include "data/sales/daInvoiceHeader.h"
#include "data/sales/daInvoiceServices.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// Writes headers, lines and service lines through their own classes and reads the tables back with
// plain queries, so the stored columns are checked without a reader class between. The column
// lists here are shared by one check that runs after the insert and again after an update. Builder
// methods in the fixture supply objects with a valid key, and each test changes only what it is
// about. Failing calls are run from a table and compared by number and by the first line of the
// description.
constexpr const char* kBlankColumns[] = {"OrderNo",     "SalesTaxId",   "SalesTaxDesc", "STFormNo",
                                         "OtherChargesDesc", "Remarks", "BrokerCode",   "SalesManCode",
                                         "Transporter", "LRno",         "ForwardChargesDesc", "PreTaxDesc1",
                                         "Bank",        "PaymentTerms", "TaxAccount"};
// InvoiceDate is left out because Header fills it; the check expects that column to hold a date.
constexpr const char* kNullDates[] = {"ChallanDate", "OrderDate", "STFormDated", "LRDate"};

class InvoiceWriters : public DaTest {
protected:
    daInvoiceHeader Header(const std::string& no, int year, const std::string& id) {
        daInvoiceHeader h;
        h.Initial(Company());
        h.InvoiceNo = no;
        h.Year = year;
        h.SInvID = id;
        h.InvoiceDate = "05/04/2005";
        h.InvoiceType = "43";
        h.SalesAccount = "SA0001";
        h.PartyCode = "CU0001";
        h.Status = "A";
        return h;
    }
    daInvoiceDetail Line(int entry, double qty) {
        daInvoiceDetail d;
        d.Initial(Company());
        d.InvoiceNo = "I1";
        d.Year = 708;
        d.EntryNo = entry;
        // Entry 2 gives 440805001-01002. The fixed zeros suit entries of one digit only.
        d.SInvItemID = "440805001-0100" + std::to_string(entry);
        d.Quantity = qty;
        return d;
    }
    // Number and year are fixed, so the id passed in is the part that tells two service lines
    // apart.
    daInvoiceServices Service(const std::string& id, double qty) {
        daInvoiceServices s;
        s.Initial(Company());
        s.InvoiceNo = "I1";
        s.Year = 708;
        s.ServicesID = id;
        s.Quantity = qty;
        return s;
    }
    Recordset Query(const std::string& sql, const Params& params) {
        return Company()->Connection()->Query(sql, params);
    }
    Recordset HeaderRow(const std::string& no, int year) {
        return Query("SELECT * FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = ? AND \"Year\" = ?", {no, year});
    }
    int Count(const std::string& table) {
        // A table name cannot be bound as a parameter, so it is joined into the statement; the
        // callers pass literals.
        return static_cast<int>(Company()->Connection()->Scalar("SELECT COUNT(*) FROM \"" + table + "\"").AsInt());
    }
};

TEST_P(InvoiceWriters, IdentityOnlyHeaderAndItsUpdateStoreNullDatesAndOneBlank) {
    ASSERT_TRUE(Header("I1", 708, "430504001").InsertRecords());
    ASSERT_TRUE(Header("I1", 607, "430504002").InsertRecords());  // same number, another year
    // ASSERT_EQ returns from the lambda only, so a missing row ends this check and the test goes
    // on. The trace names which of the two runs failed.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        Recordset rs = HeaderRow("I1", 708);
        ASSERT_EQ(rs.RecordCount(), 1);
        for (const char* c : kBlankColumns) EXPECT_EQ(rs[c].TextOr("<null>"), " ") << c;
        for (const char* c : kNullDates) EXPECT_TRUE(rs[c].IsNull()) << c;
        // ChallanNo is empty too but has no blank rule, so it shows that the blank is kept to the
        // listed columns.
        EXPECT_EQ(rs["ChallanNo"].TextOr("<null>"), "");
        EXPECT_EQ(rs["Status"].AsText(), "A");
        EXPECT_FALSE(rs["InvoiceDate"].IsNull());
        EXPECT_FALSE(rs["STFormAttached"].AsBool());
        for (const char* c : {"SubTotal", "Credit", "AmountReceived", "DiscAmt3"})
            EXPECT_EQ(rs[c].DoubleOr(-1), 0.0) << c;
    };
    check("after the insert");

    // The fifteen listed texts are empty again in this new object, so the second check shows that
    // the update puts in the blanks itself and does not write the empty texts as held.
    daInvoiceHeader changed = Header("I1", 708, "430504001");
    changed.Total = 1180;
    ASSERT_TRUE(changed.UpdateRecords());
    check("after an update of empty texts");
    EXPECT_EQ(HeaderRow("I1", 708)["Total"].AsDouble(), 1180.0);
    // The row of 607 shares the number I1, so a total of 0 shows that the update also matched on
    // the year.
    EXPECT_EQ(HeaderRow("I1", 607)["Total"].AsDouble(), 0.0);

    daInvoiceHeader kept = Header("I1", 708, "430504001");
    // Blanks around a value are part of it: the rule replaces an empty text and trims nothing.
    kept.OrderNo = " PO 9 ";
    kept.OrderDate = "02/05/2008";
    ASSERT_TRUE(kept.UpdateRecords());
    EXPECT_EQ(HeaderRow("I1", 708)["OrderNo"].AsText(), " PO 9 ");
    EXPECT_FALSE(HeaderRow("I1", 708)["OrderDate"].IsNull());

    // The id is empty here and the row is still found, so number and year alone address a header.
    ASSERT_TRUE(Header("I1", 607, "").DeleteRecords());
    EXPECT_EQ(HeaderRow("I1", 607).RecordCount(), 0);
    EXPECT_EQ(HeaderRow("I1", 708).RecordCount(), 1);
}

TEST_P(InvoiceWriters, InternalIdsFollowTheLargestSerialOfTypeAndMonth) {
    // This object is never stored; it only lends its company to the id queries.
    daInvoiceHeader drawer = Header("", 0, "");
    EXPECT_EQ(drawer.GetMaxSInvId("43", "0504"), "430504001");
    ASSERT_TRUE(Header("A", 506, "430504998").InsertRecords());
    // This serial is higher than that of A but belongs to type 44. The next id for 43 must follow
    // 998 and become 999.
    ASSERT_TRUE(Header("B", 506, "440504999").InsertRecords());  // another type
    EXPECT_EQ(drawer.GetMaxSInvId("43", "0504"), "430504999");
    ASSERT_TRUE(Header("C", 506, "430504999").InsertRecords());
    // After serial 999 the id grows instead of carrying: 430504999 loses its last character and
    // gains A0001, which gives 43050499A0001.
    EXPECT_EQ(drawer.GetMaxSInvId("43", "0504"), "43050499A0001");
    // A letter sorts after the digits, so this id is now the largest of the stem. The same step
    // turns 430504A99 into 430504A9 and then 430504A9A0001.
    ASSERT_TRUE(Header("D", 506, "430504A99").InsertRecords());
    EXPECT_EQ(drawer.GetMaxSInvId("43", "0504"), "430504A9A0001");  // the rule the screens draw by
}

TEST_P(InvoiceWriters, LinesAndServiceLinesAreAddressedByTheirFullKeys) {
    // Each quantity equals its entry number, so a row changed by mistake would show at once.
    for (int entry : {1, 2, 3}) ASSERT_TRUE(Line(entry, entry).InsertRecords());
    daInvoiceDetail second = Line(2, 20);
    second.Rate = 95;
    second.GrossRate = 100;
    second.GrossDisc = 5;
    ASSERT_TRUE(second.UpdateRecords());
    Recordset rs = Query("SELECT * FROM \"InvoiceDetail\" ORDER BY \"EntryNo\"", {});
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs["Quantity"].AsDouble(), 1.0);
    EXPECT_EQ(rs["StockItemId"].TextOr("<null>"), "");
    rs.MoveNext();
    EXPECT_EQ(rs["Quantity"].AsDouble(), 20.0);
    EXPECT_EQ(rs["Rate"].AsDouble(), 95.0);
    EXPECT_EQ(rs["GrossDisc"].AsDouble(), 5.0);
    rs.MoveNext();
    EXPECT_EQ(rs["Quantity"].AsDouble(), 3.0);
    // The quantity passed here plays no part; the delete goes by the key.
    ASSERT_TRUE(Line(1, 0).DeleteRecords());
    EXPECT_EQ(Count("InvoiceDetail"), 2);

    ASSERT_TRUE(Service("440805001-02001", 1).InsertRecords());
    ASSERT_TRUE(Service("440805001-02002", 2).InsertRecords());
    // Same id as the second service line, with quantity 8 in place of 2; the first line must keep
    // its 1 and its empty unit.
    daInvoiceServices hours = Service("440805001-02002", 8);
    hours.UOM = "Hrs";
    ASSERT_TRUE(hours.UpdateRecords());
    rs = Query("SELECT * FROM \"InvoiceServices\" ORDER BY \"ServicesID\"", {});
    EXPECT_EQ(rs["Quantity"].AsDouble(), 1.0);
    EXPECT_EQ(rs["UOM"].TextOr("<null>"), "");
    EXPECT_EQ(rs["Particulars"].TextOr("<null>"), "");
    rs.MoveNext();
    EXPECT_EQ(rs["Quantity"].AsDouble(), 8.0);
    EXPECT_EQ(rs["UOM"].AsText(), "Hrs");
    ASSERT_TRUE(Service("440805001-02001", 0).DeleteRecords());
    EXPECT_EQ(Count("InvoiceServices"), 1);
}

TEST_P(InvoiceWriters, FailuresRaiseTheChainOfTheirMemberAndChangeNothing) {
    ASSERT_TRUE(Header("I1", 708, "440805001").InsertRecords());
    ASSERT_TRUE(Line(1, 1).InsertRecords());
    ASSERT_TRUE(Service("S1", 1).InsertRecords());
    daInvoiceHeader missing = Header("I9", 708, "440805009");
    // The internal id is new but number and year are taken, so it is the key that makes this
    // insert fail.
    daInvoiceHeader duplicate = Header("I1", 708, "440805002");
    daInvoiceDetail missingLine = Line(7, 1);
    daInvoiceServices missingService = Service("S9", 1);
    daInvoiceServices duplicateService = Service("S1", 1);
    // The locations are compared character by character, so blanks and spelling in this table must
    // equal what each member raises.
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* location;
    } cases[] = {
        {"header update", [&] { missing.UpdateRecords(); }, "Data Acces:daInvoiceHeader. Function: UpdateRecodrs."},
        {"header delete", [&] { missing.DeleteRecords(); }, "Data Acces:daInvoiceHeader . Function: DeleteRecodrs."},
        {"header insert twice", [&] { duplicate.InsertRecords(); },
         "Data Acces:daInvoiceHeader. Function: InsertRecodrs."},
        {"line update", [&] { missingLine.UpdateRecords(); }, "Data Acces:daInvoiceDetail . Function: UpdateRecodrs."},
        {"line delete", [&] { missingLine.DeleteRecords(); }, "Data Acces:daInvoiceDetail . Function: DeleteRecodrs."},
        {"service update", [&] { missingService.UpdateRecords(); },
         "Data Acces:daInvoiceServices. Function: UpdateRecodrs."},
        {"service delete", [&] { missingService.DeleteRecords(); },
         "Data Acces:daInvoiceServices. Function: DeleteRecodrs."},
        {"service insert twice", [&] { duplicateService.InsertRecords(); },
         "Data Acces:daInvoiceSevices. Function: InsertRecodrs."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Error e = ErrorOf(c.call);
        EXPECT_EQ(e.Number(), 5555);
        // The line end after the location rules out a longer text that merely starts the same way.
        EXPECT_EQ(e.Description().rfind(std::string(c.location) + "\r\n", 0), 0u) << e.Description();
    }
    // One row per table is what the three inserts at the top stored, so the failed calls neither
    // added nor removed any.
    EXPECT_EQ(Count("InvoiceHeader"), 1);
    EXPECT_EQ(Count("InvoiceDetail"), 1);
    EXPECT_EQ(Count("InvoiceServices"), 1);
}

DA_ON_BOTH_ENGINES(InvoiceWriters);

}  // namespace
}  // namespace veltrano::test
