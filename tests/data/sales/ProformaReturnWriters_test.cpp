// The pro forma and sales return writers, as one table of cases over the
// four classes: what an object never filled stores, a date text that is no
// date, a key no row has, the other charges in their blank-ended column, and
// a key with a quote matched as data.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/sales/daProInvHeader.h"
#include "data/sales/daProInvoiceDetail.h"
#include "data/sales/daSalesReturnDtl.h"
#include "data/sales/daSalesReturnHdr.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// Runs four writer classes through shared tables of cases, since they offer the same Initial,
// insert, update and delete calls. Fresh makes an object bound to the fixture's company, All reads
// a whole table back, and ExpectChain runs a call that must fail and checks the raised error.
// Tests compare stored rows, not just the returned flags, and look at neighbouring rows where a
// key is involved.
class ProformaReturnWriters : public DaTest {
protected:
    // T needs a default constructor and an Initial that takes the company. No other field is set,
    // so what is stored later shows the defaults of the class.
    template <typename T>
    T Fresh() {
        T object;
        object.Initial(Company());
        return object;
    }
    Recordset All(const std::string& table) {
        return Company()->Connection()->Query("SELECT * FROM \"" + table + "\"");
    }
    // The call comes in as a function so that it runs inside ErrorOf, where its error can be
    // caught. The location must be the whole first line of the description.
    void ExpectChain(const std::function<void()>& call, const std::string& location) {
        Error e = ErrorOf(call);
        EXPECT_EQ(e.Number(), 5555);
        EXPECT_EQ(e.Description().rfind(location + "\r\n", 0), 0u) << e.Description();
    }
};

TEST_P(ProformaReturnWriters, AFreshObjectStoresEmptyTextZeroFalseAndNullDates) {
    // Each case ties a table to the insert that fills it and sorts column names by the value
    // expected in them. An empty list simply makes its loop run zero times, as for the line tables
    // without flags.
    struct Case {
        const char* table;
        std::function<bool()> insert;
        std::vector<const char*> texts, numbers, flags, dates;
    } cases[] = {
        {"ProInvHdr", [&] { return Fresh<daProInvHeader>().InsertRecords(); },
         {"InvoiceNo", "PartyCode", "ChallanNo", "OrderNo", "SalesTaxId", "STFormNo", "OtherChargesDesc", "Remarks",
          "UnRegPartyAddr"},
         {"Year", "Credit", "SubTotal", "DiscPercent", "SurchargePercent", "Total", "AmountReceived"},
         {"STFormAttached"},
         {"InvoiceDate", "ChallanDate", "OrderDate", "STFormDated"}},
        {"ProInvDtl", [&] { return Fresh<daProInvoiceDetail>().InsertRecords(); },
         {"InvoiceNo", "ItemCode", "Narration"},
         {"Year", "EntryNo", "Quantity", "Rate", "PerUnitOfMeasure", "DiscPercent", "Surcharge", "ED"},
         {},
         {}},
        {"SaleReturnHdr", [&] { return Fresh<daSalesReturnHdr>().InsertRecords(); },
         {"ReturnNo", "InvoiceNo", "PartyCode", "SalesTaxDesc", "ItemType"},
         {"ReturnYear", "Year", "Credit", "OtherCharges ", "totaxpercent", "surchargevalue"},
         {"ExciseInvoice", "calculatetax"},
         {"ReturnDate", "InvoiceDate", "ChallanDate", "OrderDate"}},
        {"SaleReturnDtl", [&] { return Fresh<daSalesReturnDtl>().InsertRecords(); },
         {"ReturnNo", "InvoiceNo", "Description", "PurchaseNumber", "MachineNo", "UnitOfMeasure", "ItemCode"},
         {"ReturnYear", "ReturnEntryNo", "EntryNo", "PurchaseYear", "Quantity", "PerUnitOfMeasure"},
         {},
         {"ReturnDate", "InvoiceDate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The insert runs only when its case is reached, and each case has its own table, so
        // exactly one row is expected every time. An empty number and year 0 are accepted as a
        // key.
        ASSERT_TRUE(c.insert());
        Recordset rs = All(c.table);
        ASSERT_EQ(rs.RecordCount(), 1);
        for (const char* t : c.texts) EXPECT_EQ(rs[t].TextOr("<null>"), "") << t;
        // The fallbacks -1 and, for flags, true differ from the expected values, so a Null column
        // cannot pass as zero or false.
        for (const char* n : c.numbers) EXPECT_EQ(rs[n].DoubleOr(-1), 0.0) << n;
        for (const char* f : c.flags) EXPECT_FALSE(rs[f].BoolOr(true)) << f;
        for (const char* d : c.dates) EXPECT_TRUE(rs[d].IsNull()) << d;
    }
}

TEST_P(ProformaReturnWriters, FailuresRaiseTheMembersChainAndWriteNothing) {
    auto badHeader = Fresh<daProInvHeader>();
    badHeader.InvoiceNo = "PRO/0001/07-08";
    badHeader.Year = 708;
    // Number and year are filled in, which leaves the date as the reason for the failure: it has
    // the right form, but February has no day 31.
    badHeader.InvoiceDate = "31/02/2007";
    auto badLine = Fresh<daSalesReturnDtl>();
    badLine.ReturnNo = "R1";
    // This text fails earlier than a wrong day would, as it has neither the day-first nor the
    // year-first form.
    badLine.InvoiceDate = "1st March";
    // No test step before the cases stores a row, so the tables are empty and any key is a missing
    // one.
    auto missingReturn = Fresh<daSalesReturnHdr>();
    missingReturn.ReturnNo = "R9";
    auto missingLine = Fresh<daProInvoiceDetail>();
    missingLine.InvoiceNo = "PRO/0009/07-08";
    // Built without Fresh on purpose of the last case: Initial is not called, so there is no
    // company to write through.
    daProInvHeader orphan;
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* location;
    } cases[] = {
        {"a date that is no day", [&] { badHeader.InsertRecords(); },
         "Data Acces:daProInvHeader. Function: InsertRecodrs."},
        {"a date text of no form", [&] { badLine.InsertRecords(); },
         "Data Acces:daSalesReturnDtl. Function: InsertRecodrs."},
        {"update of a missing return", [&] { missingReturn.UpdateRecords(); },
         "Data Acces:daSalesReturnHdr. Function: UpdateRecodrs."},
        {"delete of a missing return", [&] { missingReturn.DeleteRecords(); },
         "Data Acces:daSalesReturnHdr. Function: DeleteRecodrs."},
        {"update of a missing line", [&] { missingLine.UpdateRecords(); },
         "Data Acces:daProInvoiceDetail. Function: UpdateRecodrs."},
        {"no holder", [&] { orphan.InsertRecords(); }, "Data Acces:daProInvHeader. Function: InsertRecodrs."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectChain(c.call, c.location);
    }
    // All four tables must still be empty, including the two whose inserts were refused because of
    // a date.
    for (const char* table : {"ProInvHdr", "ProInvDtl", "SaleReturnHdr", "SaleReturnDtl"})
        EXPECT_EQ(All(table).RecordCount(), 0) << table;
}

TEST_P(ProformaReturnWriters, OtherChargesLandInTheBlankEndedColumnAndItsTextNowhere) {
    auto r = Fresh<daSalesReturnHdr>();
    r.ReturnNo = "R1";
    r.ReturnYear = 708;
    r.OtherCharges = 12.5;
    r.OtherChargesDesc = "Packing";
    r.ReturnDate = "15/06/2007";
    ASSERT_TRUE(r.InsertRecords());
    // The column name ends in a blank, and the lookup has to include it. All leaves the first row
    // current, so it can be indexed at once.
    EXPECT_EQ(All("SaleReturnHdr")["OtherCharges "].AsDouble(), 12.5);
    r.OtherCharges = 20;
    ASSERT_TRUE(r.UpdateRecords());
    Recordset rs = All("SaleReturnHdr");
    EXPECT_EQ(rs["OtherCharges "].AsDouble(), 20.0);
    // Every column of the row is searched, so the text cannot have landed under another name
    // either; a Null counts as empty.
    for (int i = 0; i < rs.FieldCount(); ++i) EXPECT_NE(rs.Field(i).TextOr(""), "Packing");
    // The field stays filled in the object after both writes, although no column took it: a caller
    // sees the text until the row is read anew.
    EXPECT_EQ(r.OtherChargesDesc, "Packing");
}

TEST_P(ProformaReturnWriters, AKeyWithAQuoteSelectsItsOwnRow) {
    // The two numbers differ only after the quote, so a key cut off or broken at the quote would
    // hit the wrong row or none.
    for (const char* no : {"O'Neil/1", "O'Neil/2"}) {
        auto h = Fresh<daProInvHeader>();
        h.InvoiceNo = no;
        h.Year = 708;
        h.Total = 100;
        h.InvoiceDate = "2007-06-15";
        ASSERT_TRUE(h.InsertRecords());
        auto d = Fresh<daProInvoiceDetail>();
        d.InvoiceNo = no;
        d.Year = 708;
        d.EntryNo = 1;
        d.Quantity = 5;
        ASSERT_TRUE(d.InsertRecords());
    }
    auto h = Fresh<daProInvHeader>();
    h.InvoiceNo = "O'Neil/1";
    h.Year = 708;
    h.Total = 99;
    ASSERT_TRUE(h.UpdateRecords());
    // Entry 1 exists under both numbers, so the invoice number alone decides which line goes. The
    // quantity is left unset, as the delete needs only the key.
    auto d = Fresh<daProInvoiceDetail>();
    d.InvoiceNo = "O'Neil/1";
    d.Year = 708;
    d.EntryNo = 1;
    ASSERT_TRUE(d.DeleteRecords());
    Connection& db = *Company()->Connection();
    // The number is bound as a text parameter, so the quote needs no escaping in the statement.
    auto total = [&](const char* no) {
        return db.Scalar("SELECT \"Total\" FROM \"ProInvHdr\" WHERE \"InvoiceNo\" = ?", {std::string(no)}).AsDouble();
    };
    EXPECT_EQ(total("O'Neil/1"), 99.0);
    // The neighbour keeps its 100, so the update of O'Neil/1 to 99 reached a single header.
    EXPECT_EQ(total("O'Neil/2"), 100.0);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM \"ProInvDtl\" WHERE \"InvoiceNo\" = ?", {std::string("O'Neil/2")})
                  .AsInt(),
              1);
    // Together with the count above, one line in the whole table means that the line of O'Neil/1
    // is gone and that of O'Neil/2 stayed.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM \"ProInvDtl\"").AsInt(), 1);
}

DA_ON_BOTH_ENGINES(ProformaReturnWriters);

}  // namespace
}  // namespace veltrano::test
