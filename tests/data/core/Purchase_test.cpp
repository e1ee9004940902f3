// The purchase bill readers on both engines: which argument filters when
// (header: number when not empty, year when not 0, type when not blank;
// lines: number when not blank, year always), keys of number and year or
// number and entry joined with a separator and never trimmed, the round trip
// of rows as the bill writers store them (Null reads one blank in eight
// header texts), and each reader's location text on failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/core/daRecord.h"
#include "data/purchase/daPurchaseDetail.h"
#include "data/purchase/daPurchaseHeader.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

// Rows are inserted straight into the tables, not through the bill writers, so a test can leave
// columns Null or choose clashing numbers. Both helpers write to the company database that
// ReaderOn(Company()) reads.
class PurchaseBillReaders : public DaTest {
protected:
    // The columns the reader cannot do without; the rest stay Null.
    void AddHeader(const std::string& number, int year, const std::string& id, const std::string& type = "21") {
        // Date, party and account are the same for each row because no test filters on them. The
        // type falls back to "21", so a test that passes "31" marks out the rows its type filter
        // should find.
        Insert(*Company(), "PurchaseHeader",
               {{"PNumber", number}, {"Year", year}, {"PInvID", id}, {"InvoiceType", type},
                {"PNumberDate", SqlDate::Ymd(2007, 8, 1)}, {"PartyCode", "SU0001"}, {"PurchaseAccount", "PA0001"}});
    }
    // The stock item is a Value and not a string so that the failure test can pass Null for it.
    // Quantity, rate, unit and discount are left out, which is what lets the round trip test see
    // how their Nulls read.
    void AddLine(const std::string& number, int year, const std::string& id, int entry,
                 Value stockItem = Value("ST0708001-01-001")) {
        Insert(*Company(), "PurchaseDetail",
               {{"PNumber", number}, {"Year", year}, {"PInvItemID", id}, {"StockItemID", stockItem},
                {"EntryNo", entry}});
    }
};

TEST_P(PurchaseBillReaders, HeaderFiltersAndKeysNeverJoinDistinctBills) {
    // The same number in two years must load as two bills, so the number alone cannot be the key.
    AddHeader("P/0007", 2007, "PI1");
    AddHeader("P/0007", 2008, "PI2");
    AddHeader(" P/0007", 2007, "PI3");  // trimmed, it would meet P/0007 of 2007
    AddHeader("P1", 12, "PI4", "31");
    AddHeader("P11", 2, "PI5", "31");   // joined bare, it would meet P1 of 12
    AddHeader("  ", 2007, "PI6");
    auto reader = ReaderOn(Company());
    // Listed in ascending text order to match SortedKeys: a blank sorts before "P", and "/" before
    // "1". Joined without a separator, P1 of 12 and P11 of 2 would both become "P112" and one key
    // would stand for two bills.
    const Keys all = {K({"  ", "2007"}), K({" P/0007", "2007"}), K({"P/0007", "2007"}), K({"P/0007", "2008"}),
                      K({"P1", "12"}), K({"P11", "2"})};

    // Empty text and year 0 mean "no condition" for number and year, while a number of blanks is
    // looked up as it stands. The type differs: blanks there count as not given. An empty key list
    // means the read succeeds and finds nothing.
    struct Case {
        const char* what;
        const char* number;
        std::int32_t year;
        const char* type;
        Keys keys;
    } cases[] = {
        {"nothing given: every header", "", 0, "", all},
        {"type of blanks adds nothing", "", 0, "  ", all},
        {"year alone", "", 2007, "", {K({"  ", "2007"}), K({" P/0007", "2007"}), K({"P/0007", "2007"})}},
        {"type alone", "", 0, "31", {K({"P1", "12"}), K({"P11", "2"})}},
        {"one number in every year", "p/0007", 0, "", {K({"P/0007", "2007"}), K({"P/0007", "2008"})}},
        {"leading blanks are part of the number", " P/0007", 0, "", {K({" P/0007", "2007"})}},
        {"number of blanks is a value", "  ", 0, "", {K({"  ", "2007"})}},
        {"number with a quote", "P/0007' OR '1'='1", 0, "", {}},
        {"every condition holds together", "P/0007", 2008, "31", {}},
    };
    // One reader serves the whole table, so a condition kept from an earlier call would show up in
    // a later case. The case "p/0007" finds "P/0007" in both years but not " P/0007", so
    // comparison ignores case yet respects leading blanks. The text with quotes is compared as one
    // value and matches no number.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SortedKeys(reader.GetPurchaseHeaders(c.number, c.year, c.type)), c.keys);
    }
}

TEST_P(PurchaseBillReaders, LinesFilterOnNumberWhenNotBlankAndAlwaysOnYear) {
    // This line and PL6 share number P/0007 and entry 1, and the key holds no year. They stay
    // apart because each read is confined to one year; a read across years would bring both in
    // under one key.
    AddLine("P/0007", 2007, "PL1", 1);
    AddLine("P/0007", 2007, "PL2", 3);
    AddLine("P/0008", 2007, "PL3", 1);
    AddLine("P1", 2007, "PL4", 12);
    AddLine("P11", 2007, "PL5", 2);  // joined bare, P1 line 12 and P11 line 2 would meet
    AddLine("P/0007", 2008, "PL6", 1);
    // Stored under year 0 to tell "year = 0" from "no year condition": the case with year 0 must
    // return this single line, not all seven.
    AddLine("P/0009", 0, "PL7", 1);
    auto reader = ReaderOn(Company());

    // The rule for the number differs from the header reader's. Here a number of blanks is dropped
    // as a condition, so blanks with 2008 return PL6, whereas GetPurchaseHeaders would search for
    // a number made of blanks.
    struct Case {
        const char* what;
        const char* number;
        std::int32_t year;
        Keys keys;
    } cases[] = {
        {"one bill", "P/0007", 2007, {K({"P/0007", "1"}), K({"P/0007", "3"})}},
        {"every line of a year", "", 2007,
         {K({"P/0007", "1"}), K({"P/0007", "3"}), K({"P/0008", "1"}), K({"P1", "12"}), K({"P11", "2"})}},
        {"number of blanks adds nothing", "  ", 2008, {K({"P/0007", "1"})}},
        {"year 0 is a value", "", 0, {K({"P/0009", "1"})}},
        {"the year always applies", "P/0007", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SortedKeys(reader.GetPurchaseDetails(c.number, c.year)), c.keys);
    }
}

// Two rows go through one read: the first has blanks stored by a writer, the second has Nulls.
// Comparing them shows whether a blank came from the table or was supplied by the reader.
TEST_P(PurchaseBillReaders, HeaderRoundTripKeepsWriterBlanksAndReadsNullsAsBlankEmptyOrZero) {
    // As the bill's writer stores it: Null for an empty InvRDate and
    // STFormdated; one blank for every other empty optional text.
    Insert(*Company(), "PurchaseHeader",
           {{"PNumber", "P/0007"}, {"Year", 2007}, {"PInvID", "PI0708001"}, {"InvoiceType", "21"},
            {"PNumberDate", SqlDate::Ymd(2007, 8, 10)}, {"PartyCode", "SU0003"}, {"PurchaseAccount", "PA0001"},
            {"InvoiceNo", "INV-881"}, {"InvoiceDate", SqlDate::Ymd(2007, 8, 8)}, {"InvRDate", Value()},
            {"InvoiceTime", " "}, {"Credit", 45}, {"SubTotal", 5000}, {"DiscPercent", 2}, {"Discount", 100},
            {"FwdChrgPercent", 1.5}, {"ForwardCharges", 73.5}, {"Excise", 807.46}, {"OctroiPercent", 2.25},
            {"Octroi", 130.1}, {"SalesTaxId", " "}, {"SalesTaxDesc", " "}, {"SalesTax", 233.3}, {"SalesTaxRate", 4},
            {"STFormno", " "}, {"STFormdated", Value()}, {"STSurchargePercent", 10}, {"STSurcharge", 23.33},
            {"TurnOverTaxPercent", 1.5}, {"TurnOverTax", 90}, {"MiscDesc", " "}, {"Misc", 12},
            {"RoundOff", 0.31}, {"Total", 6100}, {"AmtToPay", 6100}, {"AmountPaid", 2000}, {"Remarks", " "},
            {"EduCess", 16.15}, {"ForwardChargesDesc", " "}, {"DiscPercent1", 1}, {"DiscPercent2", 0.5},
            {"DiscPercent3", 0.25}, {"DiscAmt1", 50}, {"DiscAmt2", 25}, {"DiscAmt3", 12.5}, {"TaxAccount", " "}});
    // Another writer's row: Null wherever the table allows it but the
    // unguarded columns.
    AddHeader("P/0008", 2007, "PI0708002");
    // AddHeader always fills InvoiceType, so it has to be set to Null afterwards. InvRDate gets a
    // real date here because the first row leaves it Null, and both outcomes need a row.
    Exec(*Company(), "UPDATE \"PurchaseHeader\" SET \"InvoiceType\" = NULL, \"InvRDate\" = ? WHERE \"PInvID\" = ?",
         {SqlDate::Ymd(2007, 8, 12), "PI0708002"});

    // Filtering on the year alone brings both bills back in one collection, each then fetched by
    // its joined key.
    auto bills = ReaderOn(Company()).GetPurchaseHeaders("", 2007);
    ASSERT_EQ(bills.Count(), 2u);
    const daPurchaseHeader& h = bills.Item(K({"P/0007", "2007"}));
    EXPECT_EQ(h.PNumber, "P/0007");
    EXPECT_EQ(h.Year, 2007);
    EXPECT_EQ(h.PInvID, "PI0708001");
    EXPECT_EQ(h.InvoiceType, "21");
    EXPECT_EQ(h.PNumberDate, "10/08/2007");
    EXPECT_EQ(h.PartyCode, "SU0003");
    EXPECT_EQ(h.PurchaseAccount, "PA0001");
    EXPECT_EQ(h.InvoiceNo, "INV-881");
    EXPECT_EQ(h.InvoiceDate, "08/08/2007");
    EXPECT_EQ(h.InvRDate, " ");     // Null reads one blank here
    EXPECT_EQ(h.STFormdated, "");   // and the empty text here
    EXPECT_EQ(h.Credit, 45);
    EXPECT_EQ(h.SubTotal, 5000);
    EXPECT_EQ(h.DiscPercent, 2);
    EXPECT_EQ(h.Discount, 100);
    EXPECT_EQ(h.FwdChrgPercent, 1.5);
    EXPECT_EQ(h.ForwardCharges, 73.5);
    // EXPECT_EQ on doubles is exact, so 807.46 must come back as the same double. Passing an
    // amount through single precision or rounding it on the way would fail here.
    EXPECT_EQ(h.Excise, 807.46);
    EXPECT_EQ(h.OctroiPercent, 2.25);
    EXPECT_EQ(h.Octroi, 130.1);
    EXPECT_EQ(h.SalesTax, 233.3);
    EXPECT_EQ(h.SalesTaxRate, 4);
    EXPECT_EQ(h.STSurchargePercent, 10);
    EXPECT_EQ(h.STSurcharge, 23.33);
    EXPECT_EQ(h.TurnOverTaxPercent, 1.5);
    EXPECT_EQ(h.TurnOverTax, 90);
    EXPECT_EQ(h.Misc, 12);
    EXPECT_EQ(h.RoundOff, 0.31);
    EXPECT_EQ(h.Total, 6100);
    EXPECT_EQ(h.AmtToPay, 6100);
    EXPECT_EQ(h.AmountPaid, 2000);
    EXPECT_EQ(h.EduCess, 16.15);
    EXPECT_EQ(h.DiscPercent1, 1);
    EXPECT_EQ(h.DiscPercent2, 0.5);
    EXPECT_EQ(h.DiscPercent3, 0.25);
    EXPECT_EQ(h.DiscAmt1, 50);
    EXPECT_EQ(h.DiscAmt2, 25);
    EXPECT_EQ(h.DiscAmt3, 12.5);
    // These columns hold one stored blank, so they prove that nothing is trimmed. They say nothing
    // about Null, which the second row covers.
    for (const std::string* blank : {&h.InvoiceTime, &h.SalesTaxId, &h.SalesTaxDesc, &h.STFormno, &h.MiscDesc,
                                     &h.Remarks, &h.ForwardChargesDesc, &h.TaxAccount}) {
        EXPECT_EQ(*blank, " ");
    }

    const daPurchaseHeader& n = bills.Item(K({"P/0008", "2007"}));
    EXPECT_EQ(n.InvRDate, "12/08/2007");
    // These seven were Null in the table, so the blank is the reader's own. With InvRDate, checked
    // on the first row, they make up the eight texts that read this way.
    for (const std::string* blank : {&n.InvoiceType, &n.InvoiceNo, &n.InvoiceDate, &n.InvoiceTime, &n.Remarks,
                                     &n.ForwardChargesDesc, &n.TaxAccount}) {
        EXPECT_EQ(*blank, " ");
    }
    // The other Null texts read as empty. STFormno therefore reads " " when a writer stored a
    // blank and "" when the column is Null, so code that tests for a missing value has to accept
    // both.
    for (const std::string* empty : {&n.SalesTaxId, &n.SalesTaxDesc, &n.STFormno, &n.STFormdated, &n.MiscDesc}) {
        EXPECT_EQ(*empty, "");
    }
    for (double zero : {n.Credit, n.SubTotal, n.Excise, n.EduCess, n.DiscAmt3, n.AmountPaid}) EXPECT_EQ(zero, 0);
}

TEST_P(PurchaseBillReaders, LineRoundTripReadsNullsAsZero) {
    Insert(*Company(), "PurchaseDetail",
           {{"PNumber", "P/0007"}, {"Year", 2007}, {"PInvItemID", "PL1"}, {"StockItemID", "ST0708001-01-001"},
            {"EntryNo", 3}, {"Quantity", 12.5}, {"Rate", 88.25}, {"PerUnitOfMeasure", 100}, {"DiscPercent", 7.5}});
    // Sets the key columns and stock item but no amounts, so the second line comes back with the
    // values the reader gives for Null.
    AddLine("P/0007", 2007, "PL2", 4);
    auto lines = ReaderOn(Company()).GetPurchaseDetails("P/0007", 2007);
    ASSERT_EQ(lines.Count(), 2u);

    // The key is number and entry, not the line's own id: PL1 is found under P/0007 and 3.
    const daPurchaseDetail& d = lines.Item(K({"P/0007", "3"}));
    EXPECT_EQ(d.PNumber, "P/0007");
    EXPECT_EQ(d.Year, 2007);
    EXPECT_EQ(d.PInvItemID, "PL1");
    EXPECT_EQ(d.StockItemId, "ST0708001-01-001");
    EXPECT_EQ(d.EntryNo, 3);
    EXPECT_EQ(d.Quantity, 12.5);
    EXPECT_EQ(d.Rate, 88.25);
    EXPECT_EQ(d.PerUnitOfMeasure, 100);
    EXPECT_EQ(d.DiscPercent, 7.5);

    const daPurchaseDetail& n = lines.Item(K({"P/0007", "4"}));
    for (double zero : {n.Quantity, n.Rate, n.PerUnitOfMeasure, n.DiscPercent}) EXPECT_EQ(zero, 0);
}

TEST_P(PurchaseBillReaders, EachReaderFailsWithItsLocation) {
    AddHeader("P/0007", 2007, "PI1");
    // The date is one of the columns read with no fallback for Null, so this row makes the header
    // read fail rather than return a blank.
    Exec(*Company(), "UPDATE \"PurchaseHeader\" SET \"PNumberDate\" = NULL");
    AddLine("P/0007", 2007, "PL1", 1, Value());
    auto reader = ReaderOn(Company());
    daCommon& company = *Company();
    // The two texts are not alike: the header one has a blank before the full stop after daReadAll
    // and the detail one has none. The comparison is on the exact text, so they cannot be merged
    // into one pattern.
    const std::string header = "Data Acces:daReadAll . Function: GetPurchaseHeaders.";
    const std::string detail = "Data Acces:daReadAll. Function: GetPurchaseDetails.";

    // Order matters: the Null cases need their tables, and the later two cases drop them. The
    // drops sit inside the lambdas, so they happen when the loop reaches them, not when the array
    // is built. The location member is a reference to the strings above, which outlive the array.
    struct Case {
        const char* what;
        const std::string& location;
        std::function<void()> read;
    } cases[] = {
        {"Null entry date", header, [&] { reader.GetPurchaseHeaders("P/0007", 2007); }},
        {"Null stock line", detail, [&] { reader.GetPurchaseDetails("P/0007", 2007); }},
        {"header table missing", header,
         [&] { DropTable(company, "PurchaseHeader"); reader.GetPurchaseHeaders("", 0); }},
        {"line table missing", detail,
         [&] { DropTable(company, "PurchaseDetail"); reader.GetPurchaseDetails("", 2007); }},
    };
    // The checks are shared by the four cases, so the trace is what names the failing one in the
    // test output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Error e = ErrorOf(c.read);
        ExpectDataAccessErrorAt(e, c.location);
    }
}

// GoogleTest runs a TEST_P body just for the parameters its suite is instantiated with, so a new
// fixture needs such a line too.
DA_ON_BOTH_ENGINES(PurchaseBillReaders);

}  // namespace
}  // namespace veltrano::test
