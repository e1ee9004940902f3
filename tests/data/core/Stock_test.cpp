// Stock document readers on both engines: filters (an argument adds its
// condition when not blank, and is compared with its blanks), the round trip
// of receipt and despatch particulars stored with the writers' Nulls, the
// composite key of valuation rows, unguarded columns, and each reader's
// location text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/core/daRecord.h"
#include "data/stock/daStock.h"
#include "data/stock/daStockInward.h"
#include "data/stock/daStockItem.h"
#include "data/stock/daStockItemValue.h"
#include "data/stock/daStockOutward.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

// The helpers write rows straight into the company database through Insert, bypassing the
// application's own writers, so a test decides which columns are set, left out or Null.
class StockReaders : public DaTest {
protected:
    // Only the id, number and type vary. The callers keep the id's first two digits equal to the
    // type, as in 110708001 with "11", but nothing here checks that. The fixed date is 9 August
    // 2007, whose day and month differ, so a reader that swapped them would be noticed.
    void AddStock(const std::string& id, const std::string& number, const std::string& type) {
        Insert(*Company(), "Stock",
               {{"StockID", id}, {"DocNo", number}, {"DocDate", SqlDate::Ymd(2007, 8, 9)}, {"DocType", type},
                {"Consignor", "S001"}, {"Consignee", "C001"}});
    }
    // The caller must pass a line id that belongs to the document, here the StockID followed by
    // "-01-001"; the two are not compared. Quantity is always 1 because the filter test that uses
    // these lines looks at keys alone.
    void AddLine(const std::string& id, const std::string& stock, const std::string& item) {
        Insert(*Company(), "StockItem", {{"StockItemId", id}, {"StockId", stock}, {"ItemCode", item}, {"Quantity", 1}});
    }
};

// The rows overlap on purpose of the conditions: documents 110708001 and 120708001 share number 1,
// and BOLT appears on a line of each. One condition then gives two rows and a second one narrows
// them to one, so a dropped condition changes the result.
TEST_P(StockReaders, ArgumentsFilterWhenNotBlankAndKeepTheirBlanks) {
    AddStock("110708001", "1", "11");
    AddStock("120708001", "1", "12");
    AddStock("110708002", "2", "11");
    AddLine("110708001-01-001", "110708001", "BOLT");
    AddLine("110708001-01-002", "110708001", "NUT");
    AddLine("120708001-01-001", "120708001", "BOLT");
    Insert(*Company(), "StockInward", {{"StockID", "110708001"}, {"ChallanNo", "CH-1"}});
    Insert(*Company(), "StockInward", {{"StockID", "110708002"}, {"ChallanNo", "CH-2"}});
    // No challan number is stored with the despatch. GetStockOutward compares its second argument
    // with the DocNo of the Stock row of the same id, so this row is found by "1", the number
    // given to 120708001 above.
    Insert(*Company(), "StockOutward", {{"StockID", "120708001"}});
    auto reader = ReaderOn(Company());

    // Each entry holds a label, a read and the keys it must return. The lambdas capture the reader
    // by reference, so it has to stay in scope while they run. In the quote case, text pasted into
    // the query would end the literal at CH-2 and turn the rest into a comment, finding 110708002;
    // compared as a value it matches nothing.
    ExpectKeysOfEach({
        {"Stock, a number several documents share", [&] { return SortedKeys(reader.GetStock("1")); },
         {"110708001", "120708001"}},
        {"Stock, every argument blank", [&] { return SortedKeys(reader.GetStock("  ", " ")); },
         {"110708001", "110708002", "120708001"}},
        {"Stock, number and id", [&] { return SortedKeys(reader.GetStock("1", "120708001")); }, {"120708001"}},
        {"Stock, leading blank is compared", [&] { return SortedKeys(reader.GetStock(" 1")); }, {}},
        {"StockItem, line id alone", [&] { return SortedKeys(reader.GetStockItem(" ", "", "120708001-01-001")); },
         {"120708001-01-001"}},
        {"StockItem, one document", [&] { return SortedKeys(reader.GetStockItem("110708001")); },
         {"110708001-01-001", "110708001-01-002"}},
        {"StockItem, item alone, without case", [&] { return SortedKeys(reader.GetStockItem("", "bolt")); },
         {"110708001-01-001", "120708001-01-001"}},
        {"StockItem, document and item", [&] { return SortedKeys(reader.GetStockItem("110708001", "BOLT")); },
         {"110708001-01-001"}},
        {"StockInward, challan alone", [&] { return SortedKeys(reader.GetStockInward("", "CH-2")); }, {"110708002"}},
        {"StockInward, challan with a quote", [&] { return SortedKeys(reader.GetStockInward("", "CH-2' --")); }, {}},
        {"StockOutward, every row", [&] { return SortedKeys(reader.GetStockOutward("")); }, {"120708001"}},
        {"StockOutward, challan is the document number", [&] { return SortedKeys(reader.GetStockOutward("", "1")); },
         {"120708001"}},
        {"StockOutward, another challan", [&] { return SortedKeys(reader.GetStockOutward("", "2")); }, {}},
    });
}

// Three readers are checked on one document. Absent text and dates must come back as empty strings
// and an absent Freight as 0, while stored values come back unchanged.
TEST_P(StockReaders, HeaderLineAndReceiptRoundTrip) {
    AddStock("110708001", "17", "11");
    Insert(*Company(), "StockItem",
           {{"StockItemId", "110708001-01-001"}, {"StockId", "110708001"}, {"ItemCode", "BOLT"},
            {"Narration", Value()}, {"Quantity", 12.5}});
    // Stored as the receipt's writer does: Null for every empty optional text.
    Insert(*Company(), "StockInward",
           {{"StockID", "110708001"}, {"ChallanNo", "CH/1"}, {"ChallanDate", Value()}, {"Transporter", Value()},
            {"LRNo", Value()}, {"LRDate", Value()}, {"Freight", Value()}, {"OutwardStockID", Value()}});
    // This receipt is the filled counterpart of the one above, except for ChallanNo, which is
    // stored as an empty string and not as Null. No Stock row is added for 110708002, so the count
    // of two further down also shows that an unfiltered receipt read does not depend on the
    // header.
    Insert(*Company(), "StockInward",
           {{"StockID", "110708002"}, {"ChallanNo", ""}, {"ChallanDate", SqlDate::Ymd(2007, 8, 7)},
            {"Transporter", "T01"}, {"LRNo", "LR-5"}, {"LRDate", SqlDate::Ymd(2007, 8, 8)}, {"Freight", 450.25},
            {"OutwardStockID", "130708004"}});
    auto reader = ReaderOn(Company());

    auto headers = reader.GetStock("17");
    // ASSERT ends the test on a wrong count, so the member checks below do not run against a row
    // that was not loaded.
    ASSERT_EQ(headers.Count(), 1u);
    const daStock& h = headers.Item("110708001");
    EXPECT_EQ(h.DocNo, "17");
    // Dates reach the record as text with the day first: Ymd(2007, 8, 9) becomes "09/08/2007",
    // with zeros filling day and month to two digits.
    EXPECT_EQ(h.DocDate, "09/08/2007");
    EXPECT_EQ(h.DocType, "11");
    EXPECT_EQ(h.Consignor, "S001");
    EXPECT_EQ(h.Consignee, "C001");

    auto lines = reader.GetStockItem("110708001");
    ASSERT_EQ(lines.Count(), 1u);
    const daStockItem& l = lines.Item("110708001-01-001");
    EXPECT_EQ(l.StockID, "110708001");
    EXPECT_EQ(l.ItemCode, "BOLT");
    EXPECT_EQ(l.Narration, "");
    // 12.5 has an exact binary form, so plain equality is enough and no tolerance is needed.
    EXPECT_EQ(l.Quantity, 12.5);

    auto inward = reader.GetStockInward("");
    ASSERT_EQ(inward.Count(), 2u);
    // Rows are fetched by StockID and not by position, so these checks do not depend on the order
    // in which an engine returns the two receipts.
    const daStockInward& empty = inward.Item("110708001");
    EXPECT_EQ(empty.ChallanNo, "CH/1");
    EXPECT_EQ(empty.ChallanDate, "");
    EXPECT_EQ(empty.Transporter, "");
    EXPECT_EQ(empty.LRno, "");
    EXPECT_EQ(empty.LRDate, "");
    EXPECT_EQ(empty.Freight, 0);
    EXPECT_EQ(empty.OutwardStockID, "");
    const daStockInward& full = inward.Item("110708002");
    EXPECT_EQ(full.ChallanNo, "");
    EXPECT_EQ(full.ChallanDate, "07/08/2007");
    EXPECT_EQ(full.Transporter, "T01");
    EXPECT_EQ(full.LRno, "LR-5");
    EXPECT_EQ(full.LRDate, "08/08/2007");
    EXPECT_EQ(full.Freight, 450.25);
    EXPECT_EQ(full.OutwardStockID, "130708004");
}

// One despatch holds just its key and the flag, the other fills the columns. HasComDtls is stored
// as true in both, so reading false in both shows that the stored flag is not taken over; a stored
// false would prove nothing.
TEST_P(StockReaders, DespatchRoundTripReadsNullsAsDefaultsAndNeverTheCommercialFlag) {
    Insert(*Company(), "StockOutward", {{"StockID", "120708001"}, {"HasComDtls", true}});
    // No number and no text value occurs twice in this row, so a reader that put one column into
    // another's member would fail a check below. Keep values distinct when adding a column.
    Insert(*Company(), "StockOutward",
           {{"StockID", "120708002"}, {"Transporter", "T01"}, {"LRNo", "LR-9"}, {"LRDate", SqlDate::Ymd(2007, 8, 10)},
            {"Freight", 120.5}, {"InwardStockID", "110708001"}, {"DONo", "DO-3"}, {"DODate", SqlDate::Ymd(2007, 8, 11)},
            {"Delivery", "Door"}, {"NoOfPkgs", 40000}, {"HasComDtls", true}, {"OrderNo", "SO/1"},
            {"OrderDate", SqlDate::Ymd(2007, 8, 1)}, {"Credit", 45}, {"SubTotal", 10000}, {"DiscPercent", 2.5},
            {"Discount", 250}, {"FwdChrgPercent", 1.5}, {"ForwardCharges", 146.25}, {"OctroiPercent", 3.25},
            {"Octroi", 321.51}, {"SalesTaxId", "VAT12"}, {"SalesTaxDesc", "VAT 12.5%"}, {"SalesTax", 1278.4},
            {"SalesTaxRate", 12.5}, {"STFormNo", "C-1"}, {"STFormDated", SqlDate::Ymd(2007, 9, 1)},
            {"STFormAttached", true}, {"SurchargePercent", 0.75}, {"SurchargeValue", 9.59}, {"TotaxPercent", 1.1},
            {"TotaxValue", 12.2}, {"OtherChargesDesc", "Packing"}, {"OtherCharges", 50}, {"RoundOff", -0.35},
            {"Total", 11798}, {"Remarks", "urgent"}, {"BrokerCode", "B1"}, {"SalesManCode", "SM1"},
            {"ForwardChargesDesc", "Fwd"}, {"DiscPercent1", 1}, {"DiscPercent2", 0.5}, {"DiscPercent3", 0.25},
            {"DiscAmt1", 100}, {"DiscAmt2", 49.5}, {"DiscAmt3", 24.63}, {"PreTaxDesc1", "Cutting"},
            {"PreTaxAmt1", 75}, {"Bank", "SBI"}, {"PaymentTerms", "30 days"}});
    // Neither despatch has a Stock row in this test, yet both are expected. The header therefore
    // matters to this reader when a challan argument is given, not when both conditions are
    // absent.
    auto despatches = ReaderOn(Company()).GetStockOutward("");
    ASSERT_EQ(despatches.Count(), 2u);

    const daStockOutward& e = despatches.Item("120708001");
    // Pointers let the loop visit the members without copying the strings. The date members belong
    // in this list too, because they are held as text and an absent date reads as "".
    for (const std::string* text :
         {&e.Transporter, &e.LRno, &e.LRDate, &e.InwardStockID, &e.DONo, &e.DODate, &e.Delivery, &e.OrderNo,
          &e.OrderDate, &e.SalesTaxId, &e.SalesTaxDesc, &e.STFormno, &e.STFormdated, &e.OtherChargesDesc, &e.Remarks,
          &e.BrokerCode, &e.SalesManCode, &e.ForwardChargesDesc, &e.PreTaxDesc1, &e.Bank, &e.PaymentTerms}) {
        EXPECT_EQ(*text, "");
    }
    // A braced list in a range-for needs one common element type, so a member of another type
    // cannot simply be added here and needs its own check, like those after the loop.
    for (double number :
         {e.Freight, e.SubTotal, e.DiscPercent, e.Discount, e.FwdChrgPercent, e.ForwardCharges, e.OctroiPercent,
          e.Octroi, e.SalesTax, e.SalesTaxRate, e.surchargepercent, e.surchargevalue, e.totaxpercent, e.totaxvalue,
          e.OtherCharges, e.RoundOff, e.Total, e.DiscPercent1, e.DiscPercent2, e.DiscPercent3, e.DiscAmt1,
          e.DiscAmt2, e.DiscAmt3, e.PreTaxAmt1}) {
        EXPECT_EQ(number, 0);
    }
    EXPECT_EQ(e.NoOfPkgs, 0);
    EXPECT_EQ(e.Credit, 0);
    EXPECT_FALSE(e.STFormAttached);
    EXPECT_FALSE(e.HasComDtls);

    const daStockOutward& f = despatches.Item("120708002");
    EXPECT_EQ(f.Transporter, "T01");
    EXPECT_EQ(f.LRno, "LR-9");
    EXPECT_EQ(f.LRDate, "10/08/2007");
    EXPECT_EQ(f.Freight, 120.5);
    EXPECT_EQ(f.InwardStockID, "110708001");
    EXPECT_EQ(f.DONo, "DO-3");
    EXPECT_EQ(f.DODate, "11/08/2007");
    EXPECT_EQ(f.Delivery, "Door");
    EXPECT_EQ(f.NoOfPkgs, 40000);  // beyond the old 16-bit range: kept whole
    EXPECT_EQ(f.OrderNo, "SO/1");
    EXPECT_EQ(f.OrderDate, "01/08/2007");
    EXPECT_EQ(f.Credit, 45);
    EXPECT_EQ(f.SubTotal, 10000);
    EXPECT_EQ(f.DiscPercent, 2.5);
    EXPECT_EQ(f.Discount, 250);
    EXPECT_EQ(f.FwdChrgPercent, 1.5);
    EXPECT_EQ(f.ForwardCharges, 146.25);
    EXPECT_EQ(f.OctroiPercent, 3.25);
    EXPECT_EQ(f.Octroi, 321.51);
    EXPECT_EQ(f.SalesTaxId, "VAT12");
    EXPECT_EQ(f.SalesTaxDesc, "VAT 12.5%");
    EXPECT_EQ(f.SalesTax, 1278.4);
    EXPECT_EQ(f.SalesTaxRate, 12.5);
    EXPECT_EQ(f.STFormno, "C-1");
    // The form date is 1 September and the order date 1 August. With month first they would read
    // "09/01/2007" and "08/01/2007", so these checks also fix the order of day and month.
    EXPECT_EQ(f.STFormdated, "01/09/2007");
    EXPECT_TRUE(f.STFormAttached);
    EXPECT_EQ(f.surchargepercent, 0.75);
    EXPECT_EQ(f.surchargevalue, 9.59);
    // A float holds 1.1 as about 1.10000002, which is not equal to the double 1.1, so exact
    // comparison reveals a narrowed value. The 0.75 checked above is exact in both types and could
    // not show it.
    EXPECT_EQ(f.totaxpercent, 1.1);  // no single-precision loss
    EXPECT_EQ(f.totaxvalue, 12.2);
    EXPECT_EQ(f.OtherChargesDesc, "Packing");
    EXPECT_EQ(f.OtherCharges, 50);
    // The rounding amount may be negative and has to keep its sign.
    EXPECT_EQ(f.RoundOff, -0.35);
    EXPECT_EQ(f.Total, 11798);
    EXPECT_EQ(f.Remarks, "urgent");
    EXPECT_EQ(f.BrokerCode, "B1");
    EXPECT_EQ(f.SalesManCode, "SM1");
    EXPECT_EQ(f.ForwardChargesDesc, "Fwd");
    EXPECT_EQ(f.DiscPercent1, 1);
    EXPECT_EQ(f.DiscPercent2, 0.5);
    EXPECT_EQ(f.DiscPercent3, 0.25);
    EXPECT_EQ(f.DiscAmt1, 100);
    EXPECT_EQ(f.DiscAmt2, 49.5);
    EXPECT_EQ(f.DiscAmt3, 24.63);
    EXPECT_EQ(f.PreTaxDesc1, "Cutting");
    EXPECT_EQ(f.PreTaxAmt1, 75);
    EXPECT_EQ(f.Bank, "SBI");
    EXPECT_EQ(f.PaymentTerms, "30 days");
    EXPECT_FALSE(f.HasComDtls);
}

TEST_P(StockReaders, ValuationRowsWhoseIdsRunTogetherTheSameStillBothLoad) {
    // Joined without a separator, X1+Y2 and X1Y+2 would both be "X1Y2".
    Insert(*Company(), "StockItemValue",
           {{"StockItemId", "X1"}, {"InvItemID", "Y2"}, {"Quantity", 4}, {"BaseRate", 10}, {"AfterDiscRate", 9.5},
            {"BeforeTaxRate", 9.5}, {"AfterTaxRate", 10.69}, {"NetRate", 10.69}, {"SalesTaxID", "VAT12"},
            {"SalesTax", 12.5}});
    // The rate columns are left out and the tax id is Null; the checks on this row expect 0 and an
    // empty string for them.
    Insert(*Company(), "StockItemValue",
           {{"StockItemId", "X1Y"}, {"InvItemID", "2"}, {"Quantity", 1}, {"SalesTaxID", Value()}});
    auto reader = ReaderOn(Company());

    auto values = reader.GetStockItemValue("");
    ASSERT_EQ(values.Count(), 2u);
    // The key takes StockItemId first and InvItemID second. Swapping the parts would look up a
    // different key.
    const daStockItemValue& a = values.Item(CompositeKey({"X1", "Y2"}));
    EXPECT_EQ(a.Quantity, 4);
    EXPECT_EQ(a.BaseRate, 10);
    EXPECT_EQ(a.AfterDiscRate, 9.5);
    EXPECT_EQ(a.BeforeTaxRate, 9.5);
    EXPECT_EQ(a.AfterTaxRate, 10.69);
    EXPECT_EQ(a.NetRate, 10.69);
    EXPECT_EQ(a.SalesTaxId, "VAT12");
    EXPECT_EQ(a.SalesTax, 12.5);
    const daStockItemValue& b = values.Item(CompositeKey({"X1Y", "2"}));
    EXPECT_EQ(b.SalesTaxId, "");
    EXPECT_EQ(b.BaseRate, 0);
    EXPECT_EQ(b.NetRate, 0);

    // The blank second argument adds no condition. "X1" returns one row although "X1Y" begins with
    // the same characters, so ids are matched whole and not by prefix.
    EXPECT_EQ(SortedKeys(reader.GetStockItemValue("X1", "   ")), std::vector<std::string>{CompositeKey({"X1", "Y2"})});
    EXPECT_EQ(reader.GetStockItemValue("X1Y", "2").Count(), 1u);
}

// Some columns turn Null into a default, as the rates do in the previous test, while others raise
// an error. A single such row makes the read throw, so the caller gets no partial collection.
TEST_P(StockReaders, NullInAnUnguardedColumnFailsTheWholeRead) {
    AddStock("110708001", "1", "11");
    Insert(*Company(), "Stock", {{"StockID", "110708002"}, {"DocNo", "2"}, {"DocType", "11"}, {"Consignor", Value()}});
    Insert(*Company(), "StockItemValue", {{"StockItemId", "X1"}, {"InvItemID", "Y1"}, {"Quantity", Value()}});
    auto reader = ReaderOn(Company());

    Error stock = ErrorOf([&] { reader.GetStock(""); });
    EXPECT_EQ(stock.Number(), kDataAccessError);
    // The description is the location, a carriage return and line feed, then the cause. It is
    // compared as a whole, so the spelling "Acces" and the space before the full stop count as
    // well.
    EXPECT_EQ(stock.Description(), "Data Acces:daReadAll . Function: GetStock.\r\nInvalid use of Null");
    // The condition on number 1 keeps the incomplete row out of the result, so its Null is not
    // met. It also shows that the same reader can be used again after a failed read.
    EXPECT_EQ(reader.GetStock("1").Count(), 1u);  // the complete row alone reads

    Error value = ErrorOf([&] { reader.GetStockItemValue("X1"); });
    EXPECT_EQ(value.Number(), kDataAccessError);
    EXPECT_EQ(value.Description(), "Data Acces:daReadAll . Function: GetStockItemValue.\r\nInvalid use of Null");
}

// Each entry pairs a table with the location its reader must report. This test adds no rows, so
// the failures cannot come from stored data, and the arguments merely have to form a valid call.
TEST_P(StockReaders, EachReaderFailsWithItsLocationAndTheEngineSource) {
    auto reader = ReaderOn(Company());
    ExpectEachFailsAtItsLocationWithoutItsTable(*Company(), {
        {"Stock", "Data Acces:daReadAll . Function: GetStock.", [&] { reader.GetStock(""); }},
        {"StockInward", "Data Acces:daReadAll . Function: GetStockInward.", [&] { reader.GetStockInward("X"); }},
        {"StockItem", "Data Acces:daReadAll . Function: GetStockItem.", [&] { reader.GetStockItem("X"); }},
        {"StockOutward", "Data Acces:daReadAll . Function: GetStockOutward.", [&] { reader.GetStockOutward(""); }},
        {"StockItemValue", "Data Acces:daReadAll . Function: GetStockItemValue.",
         [&] { reader.GetStockItemValue("X", "Y"); }},
    });
}

// GoogleTest runs a TEST_P body only once its suite is instantiated, so the tests above depend on
// this line. It comes after the fixture class, which it names.
DA_ON_BOTH_ENGINES(StockReaders);

}  // namespace
}  // namespace veltrano::test
