// The purchase bill writers: what an insert stores for empty texts and
// dates, a bill number kept apart by its year on update and delete, the id
// drawn after stored ones, lines keyed by their own three columns, and the
// 5555 chain of each member with its location text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/purchase/daPurchaseDetail.h"
#include "data/purchase/daPurchaseHeader.h"
#include "data/purchase/daPurchaseServices.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// Drives the header, line and service line writers against a real connection and checks the stored
// columns with direct queries instead of the reader classes. Tests start from objects holding
// little more than a key, write them, then look at the row and at its neighbours to show what was
// left alone. Failing calls are gathered in a table and compared by error number and by the first
// text of the description.
class PurchaseBillWriter : public DaTest {
protected:
    daPurchaseHeader Header(const std::string& no, double year = 708) {
        daPurchaseHeader h;
        h.Initial(Company());
        h.PNumber = no;
        h.Year = year;
        // Year 708 and number P4/001 give 21708P4/001, so one number in two years still gets two
        // ids. The cast matters because to_string of a double would add decimals, as in
        // 708.000000.
        h.PInvID = "21" + std::to_string(static_cast<int>(year)) + no;
        return h;
    }
    Recordset Row(const std::string& no, int year = 708) {
        return Company()->Connection()->Query(
            "SELECT * FROM \"PurchaseHeader\" WHERE \"PNumber\" = ? AND \"Year\" = ?", {no, year});
    }
    std::int64_t Count(const std::string& table) {
        return Company()->Connection()->Scalar("SELECT COUNT(*) FROM \"" + table + "\"").AsInt();
    }
};

TEST_P(PurchaseBillWriter, InsertStoresNullDatesAndOneBlankForTheEightTextsOnly) {
    daPurchaseHeader h = Header("P4/001");
    h.PNumberDate = "15/04/2007";
    h.InvoiceDate = "2007-04-14";
    h.InvoiceNo = "";
    h.SalesTaxDesc = "  ";  // blanks are a value
    ASSERT_TRUE(h.InsertRecords());
    Recordset rs = Row("P4/001");
    ASSERT_FALSE(rs.Eof());
    // These seven and SalesTaxDesc, which was given two blanks above, are the eight texts with the
    // blank rule. The fallback "<null>" makes a Null fail visibly instead of passing for a text.
    for (const char* text : {"InvoiceTime", "SalesTaxId", "STFormno", "MiscDesc", "Remarks", "ForwardChargesDesc",
                             "TaxAccount"})
        EXPECT_EQ(rs[text].TextOr("<null>"), " ") << text;
    EXPECT_EQ(rs["SalesTaxDesc"].AsText(), "  ");
    // InvoiceNo was set to an empty text and the other three were never touched; both ways end as
    // an empty text, not as Null or a blank.
    for (const char* text : {"InvoiceNo", "PartyCode", "PurchaseAccount", "InvoiceType"})
        EXPECT_EQ(rs[text].TextOr("<null>"), "") << text;
    EXPECT_TRUE(rs["InvRDate"].IsNull());
    EXPECT_TRUE(rs["STFormdated"].IsNull());
    const SqlDate d = rs["PNumberDate"].AsDate();
    // Rebuilding the date from year, month and day leaves out any time part the column hands back.
    // The text 15/04/2007 is read day first.
    EXPECT_EQ(SqlDate::Ymd(d.year, d.month, d.day).Iso(), SqlDate::Ymd(2007, 4, 15).Iso());
    // A Null would give -1 here, so only a stored zero passes.
    EXPECT_EQ(rs["AmountPaid"].DoubleOr(-1), 0.0);
}

TEST_P(PurchaseBillWriter, TheSameNumberOfTwoYearsIsUpdatedAndDeletedApart) {
    for (double year : {708.0, 809.0}) {
        daPurchaseHeader h = Header("P4/001", year);
        // The year doubles as the total, so each row can be recognised by its own amount when the
        // other one is edited.
        h.Total = year;
        ASSERT_TRUE(h.InsertRecords());
    }
    daPurchaseHeader edit = Header("P4/001", 809);
    edit.PInvID = "stale";  // never rewritten
    edit.Total = 1180;
    ASSERT_TRUE(edit.UpdateRecords());
    EXPECT_EQ(Row("P4/001", 708)["Total"].AsDouble(), 708.0);
    EXPECT_EQ(Row("P4/001", 809)["Total"].AsDouble(), 1180.0);
    // This is the id Header built for the insert of year 809; the update found its row by number
    // and year and left the column alone.
    EXPECT_EQ(Row("P4/001", 809)["PInvID"].AsText(), "21809P4/001");
    // The update rewrites a text as held: no blank on update.
    EXPECT_EQ(Row("P4/001", 809)["Remarks"].TextOr("<null>"), "");

    ASSERT_TRUE(Header("P4/001", 708).DeleteRecords());
    EXPECT_TRUE(Row("P4/001", 708).Eof());
    EXPECT_FALSE(Row("P4/001", 809).Eof());
}

TEST_P(PurchaseBillWriter, TheNextInternalIdFollowsTheLargestOfItsStem) {
    daPurchaseHeader h = Header("");
    // With no stored id of the stem 210704 the serial starts at 001.
    EXPECT_EQ(h.GetMaxPInvId("21", "0704"), "210704001");
    for (int n = 1; n <= 9; ++n) {
        daPurchaseHeader bill = Header("P4/00" + std::to_string(n));
        // For n = 3 this gives 2107040, 0 and 3, that is 210704003: a six digit stem and a three
        // digit serial.
        bill.PInvID = "2107040" + std::string(n < 10 ? "0" : "") + std::to_string(n);
        ASSERT_TRUE(bill.InsertRecords());
    }
    // The largest stored id is 210704009, so the serial carries into the tens and keeps its three
    // digits.
    EXPECT_EQ(h.GetMaxPInvId("21", "0704"), "210704010");
    EXPECT_EQ(h.GetMaxPInvId("22", "0704"), "220704001");  // each kind counts alone
}

TEST_P(PurchaseBillWriter, LinesAreAddressedByTheirWholeKey) {
    daPurchaseDetail line;
    line.Initial(Company());
    line.PNumber = "P4/001";
    line.Year = 708;
    line.PInvItemID = "210704001-01001";
    line.StockItemId = "110704001-01001";
    line.EntryNo = 1;
    line.Quantity = 10;
    line.DiscPercent = 12.5;
    ASSERT_TRUE(line.InsertRecords());
    // The same object is inserted again with only the year changed in its key. Number and entry
    // stay equal, so the year alone has to keep the two rows apart.
    line.Year = 809;
    line.PInvItemID = "210704001-01002";
    ASSERT_TRUE(line.InsertRecords());
    line.Quantity = 4;
    // The item id is neither part of the key nor rewritten: the update still finds the row of 809,
    // and the id checked below is the inserted one.
    line.PInvItemID = "ignored";
    ASSERT_TRUE(line.UpdateRecords());
    Recordset rs = Company()->Connection()->Query(
        "SELECT \"Year\", \"Quantity\", \"PInvItemID\", \"DiscPercent\" FROM \"PurchaseDetail\" ORDER BY \"Year\"");
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs["Quantity"].AsDouble(), 10.0);
    EXPECT_EQ(rs["DiscPercent"].AsDouble(), 12.5);
    // Rows are ordered by year, so the first is the untouched 708 with quantity 10 and the second
    // the edited 809.
    rs.MoveNext();
    EXPECT_EQ(rs["Quantity"].AsDouble(), 4.0);
    EXPECT_EQ(rs["PInvItemID"].AsText(), "210704001-01002");
    // The object still carries year 809, so the line of 708 is the one that remains.
    ASSERT_TRUE(line.DeleteRecords());
    EXPECT_EQ(Count("PurchaseDetail"), 1);

    daPurchaseServices service;
    service.Initial(Company());
    ASSERT_TRUE(service.InsertRecords());  // nothing set: empty texts, zeros
    service.PNumber = "O'Brien/1";
    service.Year = 708;
    service.ServicesID = "220704001-02001";
    service.Particulars = " Freight ";
    ASSERT_TRUE(service.InsertRecords());
    service.Rate = 250;
    ASSERT_TRUE(service.UpdateRecords());
    // The number holds a quote and is bound as a parameter, so it needs no escaping. Finding the
    // row shows that the insert stored the quote unchanged.
    Recordset s = Company()->Connection()->Query(
        "SELECT * FROM \"PurchaseServices\" WHERE \"PNumber\" = ?", {std::string("O'Brien/1")});
    EXPECT_EQ(s["Particulars"].AsText(), " Freight ");
    EXPECT_EQ(s["Rate"].AsDouble(), 250.0);
    // The first insert, with an empty number and year 0, counts as a row of its own beside
    // O'Brien/1.
    EXPECT_EQ(Count("PurchaseServices"), 2);
}

TEST_P(PurchaseBillWriter, FailuresRaiseTheChainOfTheirMemberAndWriteNothing) {
    ASSERT_TRUE(Header("P4/001").InsertRecords());
    daPurchaseHeader missing = Header("P4/009");
    daPurchaseHeader badDate = Header("P4/002");
    // The text has the right form but names no calendar day, so the insert must fail; the header
    // count at the end shows that no row was left behind.
    badDate.InvRDate = "31/02/2007";
    // Initial is never called on this object, so it has no company to write through.
    daPurchaseHeader orphan;
    daPurchaseDetail missingLine;
    missingLine.Initial(Company());
    // The bill number exists but has no lines, so a stored header does not make a line update or
    // delete succeed.
    missingLine.PNumber = "P4/001";
    daPurchaseServices missingService;
    missingService.Initial(Company());
    daPurchaseServices orphanService;
    // The lambdas capture by reference, so the objects above must live until the loop has run. The
    // start texts are compared character by character, including the blanks before some full
    // stops.
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* start;
    } cases[] = {
        {"header update of a missing bill", [&] { missing.UpdateRecords(); },
         "Data Acces:daPurchaseHeader . Function: UpdateRecords ."},
        {"header delete of a missing bill", [&] { missing.DeleteRecords(); },
         "Data Acces:daPurchaseHeader . Function: DeleteRecords ."},
        {"header with a date that is no date", [&] { badDate.InsertRecords(); },
         "Data Acces:daPurchaseHeader . Function: InsertRecords ."},
        {"header without a holder", [&] { orphan.InsertRecords(); },
         "Data Acces:daPurchaseHeader . Function: InsertRecords ."},
        {"id drawn without a holder", [&] { orphan.GetMaxPInvId("21", "0704"); },
         "Data Acces:daPurchaseHeader. Function: GetMaxPInvId.\r\nData Acces:daReadAll . Function: GetMaxId."},
        {"line update of a missing line", [&] { missingLine.UpdateRecords(); },
         "Data Acces:daPurchaseDetails . Function: UpdateRecodrs."},
        {"line delete of a missing line", [&] { missingLine.DeleteRecords(); },
         "Data Acces:daPurchaseDetails . Function: DeleteRecodrs."},
        {"service update of a missing line", [&] { missingService.UpdateRecords(); },
         "Data Acces:daPurchaseServices. Function: UpdateRecodrs."},
        {"service delete of a missing line", [&] { missingService.DeleteRecords(); },
         "Data Acces:daPurchaseServices. Function: DeleteRecodrs."},
        {"service without a holder", [&] { orphanService.InsertRecords(); },
         "Data Acces:daPurchaseSevices. Function: InsertRecodrs."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Error e = ErrorOf(c.call);
        EXPECT_EQ(e.Number(), 5555);
        // The added line end makes the match cover a whole line. The start for the id case spans
        // two lines itself, the outer member first and then the GetMaxId it went through.
        EXPECT_EQ(e.Description().rfind(std::string(c.start) + "\r\n", 0), 0u) << e.Description();
    }
    // Only the bill inserted at the top is left, so the failed update and delete did not touch the
    // number of rows either.
    EXPECT_EQ(Count("PurchaseHeader"), 1);
    EXPECT_EQ(Count("PurchaseDetail") + Count("PurchaseServices"), 0);
}

// Parameterised tests run only once their suite is instantiated, which this line does; it has to
// name the fixture class.
DA_ON_BOTH_ENGINES(PurchaseBillWriter);

}  // namespace
}  // namespace veltrano::test
