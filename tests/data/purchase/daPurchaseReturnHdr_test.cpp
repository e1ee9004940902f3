// The purchase return header writer: what a key-only insert stores, dates
// kept as text stored as dates, a key with a quote matched as data, an update
// that rewrites every column but the key, and the 5555 chain of each member.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/purchase/daPurchaseReturnHdr.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// The calendar day a date column holds (the server hands back a time of 00:00).
class PurchaseReturnHdrWriter : public DaTest {
protected:
    // Fills the key and leaves every other field at its default; the tests add only the values
    // they are about.
    daPurchaseReturnHdr Header(const std::string& no, int year = 708) {
        daPurchaseReturnHdr h;
        h.Initial(Company());
        h.ReturnNo = no;
        h.ReturnYear = year;
        return h;
    }
    Recordset Row(const std::string& no, int year = 708) {
        return Company()->Connection()->Query(
            "SELECT * FROM \"PurchaseReturnHdr\" WHERE \"ReturnNo\" = ? AND \"ReturnYear\" = ?", {no, year});
    }
};

TEST_P(PurchaseReturnHdrWriter, KeyOnlyInsertStoresEmptyTextZeroFalseAndNullDates) {
    ASSERT_TRUE(Header("R1").InsertRecords());
    Recordset rs = Row("R1");
    ASSERT_EQ(rs.RecordCount(), 1);
    // A text never set must be stored as an empty text; the fallback "<null>" tells that apart
    // from a Null column.
    for (const char* text : {"PNumber", "PartyCode", "InvoiceNo", "InvoiceTime", "OrderNo", "SalesTaxDesc",
                             "ExciseInvoiceNo", "RG23DEntryNo", "ItemType", "MiscDesc"}) {
        EXPECT_EQ(rs[text].TextOr("<null>"), "") << text;
    }
    // Year is a column apart from the key's ReturnYear, so it is 0 here while the key holds 708.
    for (const char* number : {"Year", "Credit", "SubTotal", "Total", "AmountPaid", "TurnOverTax"}) {
        EXPECT_EQ(rs[number].DoubleOr(-1), 0.0) << number;
    }
    // The fallback is true, so a Null flag would fail as well as a stored true.
    EXPECT_FALSE(rs["Supplier"].BoolOr(true));
    // An empty date text has to become Null, since it names no day to store.
    for (const char* date : {"ReturnDate", "PNumberDate", "InvoiceDate", "OrderDate", "ExciseInvoiceDate"}) {
        EXPECT_TRUE(rs[date].IsNull()) << date;
    }
}

TEST_P(PurchaseReturnHdrWriter, UpdateRewritesEveryColumnButTheKeyWhichIsMatchedAsData) {
    daPurchaseReturnHdr h = Header("O'Neil/1");
    h.ReturnDate = "15/06/2007";
    h.PartyCode = "SUP1";
    h.Total = 1180.5;
    h.Supplier = true;
    ASSERT_TRUE(h.InsertRecords());
    // A neighbour whose number differs only after the quote; it must survive the update and the
    // delete of O'Neil/1 unchanged.
    ASSERT_TRUE(Header("O'Neil/2").InsertRecords());
    EXPECT_EQ(IsoDay(Row("O'Neil/1")["ReturnDate"]), SqlDate::Ymd(2007, 6, 15).Iso());

    daPurchaseReturnHdr again = Header("O'Neil/1");  // PartyCode and Supplier never set
    again.Total = 99;
    // Year-first text is accepted as well as the day-first text used for the insert.
    again.ReturnDate = "2007-06-16";
    ASSERT_TRUE(again.UpdateRecords());
    Recordset rs = Row("O'Neil/1");
    // The update does not merge with the stored row: SUP1 and the true flag give way to the
    // defaults of the new object. A caller who wants to keep a column must fill it before
    // updating.
    EXPECT_EQ(rs["PartyCode"].AsText(), "");
    EXPECT_FALSE(rs["Supplier"].AsBool());
    EXPECT_EQ(rs["Total"].AsDouble(), 99.0);
    EXPECT_EQ(IsoDay(rs["ReturnDate"]), SqlDate::Ymd(2007, 6, 16).Iso());
    EXPECT_EQ(Row("O'Neil/2")["Total"].AsDouble(), 0.0);

    // A fresh object with nothing but the key is enough to delete; the row need not be read first.
    ASSERT_TRUE(Header("O'Neil/1").DeleteRecords());
    EXPECT_EQ(Row("O'Neil/1").RecordCount(), 0);
    EXPECT_EQ(Row("O'Neil/2").RecordCount(), 1);
}

TEST_P(PurchaseReturnHdrWriter, FailuresRaiseTheChainOfTheirMemberAndWriteNothing) {
    // This row is what the duplicate below collides with, and the only one that may remain at the
    // end.
    ASSERT_TRUE(Header("R1").InsertRecords());
    daPurchaseReturnHdr badDate = Header("R2");
    badDate.OrderDate = "31/02/2007";
    daPurchaseReturnHdr missing = Header("R9");
    daPurchaseReturnHdr duplicate = Header("R1");
    daPurchaseReturnHdr orphan;
    // It has a number but Initial was never called, so what it lacks is the company to write
    // through.
    orphan.ReturnNo = "R3";
    // The calls are stored as functions and run later, inside ErrorOf. They refer to the objects
    // above and do not copy them.
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* location;
    } cases[] = {
        {"update of a missing key", [&] { missing.UpdateRecords(); }, "UpdateRecodrs."},
        {"delete of a missing key", [&] { missing.DeleteRecords(); }, "DeleteRecodrs."},
        {"second insert of a key", [&] { duplicate.InsertRecords(); }, "InsertRecodrs."},
        {"a date text that is no date", [&] { badDate.InsertRecords(); }, "InsertRecodrs."},
        {"no holder", [&] { orphan.InsertRecords(); }, "InsertRecodrs."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Error e = ErrorOf(c.call);
        EXPECT_EQ(e.Number(), 5555);
        // The location is matched as one whole line, so its spelling has to equal what the member
        // raises, letter for letter.
        const std::string start = std::string("Data Acces:daPurchaseReturnHdr. Function: ") + c.location + "\r\n";
        EXPECT_EQ(e.Description().rfind(start, 0), 0u) << e.Description();
    }
    // Neither R2 nor R3 was stored, and R1 is there once: the refused second insert added nothing.
    EXPECT_EQ(Company()->Connection()->Scalar("SELECT COUNT(*) FROM \"PurchaseReturnHdr\"").AsInt(), 1);
}

DA_ON_BOTH_ENGINES(PurchaseReturnHdrWriter);

}  // namespace
}  // namespace veltrano::test
