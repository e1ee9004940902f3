// Order readers on both engines: which argument adds its condition when
// (the first when not empty, the second when not blank), the round trip of
// rows stored with the writers' Null and blank conventions, headers keyed by
// their document numbers, and the 5555 chain with each reader's location text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/orders/daPO.h"
#include "data/orders/daPOTC.h"
#include "data/orders/daPoItem.h"
#include "data/orders/daSO.h"
#include "data/orders/daSOItem.h"
#include "data/orders/daSOTC.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

// The helpers store rows in the company database with just the columns that filtering and keys
// depend on. The round-trip tests write their rows out in full instead.
class OrderReaders : public DaTest {
protected:
    // Id and number are passed separately because readers filter by either one, while the
    // collection is keyed by the number.
    void AddPO(const std::string& id, const std::string& number) {
        Insert(*Company(), "PO", {{"POId", id}, {"PONo", number}, {"PODate", SqlDate::Ymd(2007, 8, 1)}});
    }
    void AddSO(const std::string& id, const std::string& number) {
        Insert(*Company(), "SO", {{"SOId", id}, {"SONo", number}, {"SODate", SqlDate::Ymd(2007, 8, 2)}});
    }
    // Serves both term tables, which differ in the names of their id columns but share type and
    // narration. The narration is built from the id, so a term read back can be matched to its
    // row.
    void AddTerm(const char* table, const std::string& id, const std::string& order, const std::string& type) {
        // Compared as a string_view, because == on two char pointers would compare addresses and
        // not text. A table name other than POTC is treated as SOTC.
        const bool po = std::string_view(table) == "POTC";
        Insert(*Company(), table,
               {{po ? "POTCId" : "SOTCId", id}, {po ? "POId" : "SOId", order}, {"AttributeType", type},
                {"Narration", "term " + id}});
    }
};

// For terms and lines the first argument is the order id; for headers it is the order number and
// the id comes second. The same blank text therefore filters in one position and is ignored in the
// other.
TEST_P(OrderReaders, FirstArgumentFiltersWhenNotEmptySecondWhenNotBlank) {
    AddPO("550708001", "PO/1");
    AddPO("550708002", "PO/2");
    // An order whose id is two blanks. It gives the blank-id term below an order to belong to and
    // adds a third header to the list of all orders.
    AddPO("  ", "PO/blank-id");
    AddSO("500708001", "SO/1");
    AddSO("500708002", "SO/2");
    AddTerm("POTC", "T1", "550708001", "CT");
    AddTerm("POTC", "T2", "550708001", "PT");
    AddTerm("POTC", "T3", "550708002", "CT");
    // This term tells a blank filter from a missing one: order id of two blanks with type CT must
    // give T4 alone, whereas ignoring the id would give T1, T3 and T4.
    AddTerm("POTC", "T4", "  ", "CT");
    AddTerm("SOTC", "S1", "500708001", "CT");
    AddTerm("SOTC", "S2", "500708001", "PT");
    AddTerm("SOTC", "S3", "500708002", "PT");
    // Lines under two different orders make it possible to ask for a line of the wrong order. Both
    // conditions then apply and nothing is found.
    Insert(*Company(), "POItem", {{"POItemId", "550708001-01-001"}, {"POId", "550708001"}});
    Insert(*Company(), "POItem", {{"POItemId", "550708002-01-001"}, {"POId", "550708002"}});
    Insert(*Company(), "SOItem", {{"SOItemId", "500708001-01-001"}, {"SOId", "500708001"}});
    auto reader = ReaderOn(Company());

    // Order rows aren't relied on, so all keys are sorted before comparing. "po/2" finds PO/2, as
    // case is ignored. The number with quotes in it is compared whole, as a single value, and so
    // matches no order instead of all of them. Headers answer with their numbers and not their
    // ids, even when asked for by id.
    ExpectKeysOfEach({
        {"POTC, both empty: every term", [&] { return SortedKeys(reader.GetPOTC("")); }, {"T1", "T2", "T3", "T4"}},
        {"POTC, term type of blanks adds nothing", [&] { return SortedKeys(reader.GetPOTC("550708001", "  ")); },
         {"T1", "T2"}},
        {"POTC, order id of blanks is a value", [&] { return SortedKeys(reader.GetPOTC("  ", "CT")); }, {"T4"}},
        {"POTC, type alone", [&] { return SortedKeys(reader.GetPOTC("", "CT")); }, {"T1", "T3", "T4"}},
        {"SOTC, payment terms of one order", [&] { return SortedKeys(reader.GetSOTC("500708001", "PT")); }, {"S2"}},
        {"SOTC, both empty", [&] { return SortedKeys(reader.GetSOTC("", "")); }, {"S1", "S2", "S3"}},
        {"PoItem, line id alone", [&] { return SortedKeys(reader.GetPoItem("", "550708002-01-001")); },
         {"550708002-01-001"}},
        {"PoItem, one order", [&] { return SortedKeys(reader.GetPoItem("550708001")); }, {"550708001-01-001"}},
        {"PoItem, line of another order", [&] { return SortedKeys(reader.GetPoItem("550708001", "550708002-01-001")); },
         {}},
        {"SOItem, both empty", [&] { return SortedKeys(reader.GetSOItem("")); }, {"500708001-01-001"}},
        {"PO, both empty: every order keyed by its number", [&] { return SortedKeys(reader.GetPO("")); },
         {"PO/1", "PO/2", "PO/blank-id"}},
        {"PO, number compared without case", [&] { return SortedKeys(reader.GetPO("po/2")); }, {"PO/2"}},
        {"PO, id of blanks adds nothing", [&] { return SortedKeys(reader.GetPO("PO/1", "   ")); }, {"PO/1"}},
        {"PO, number of blanks is a value", [&] { return SortedKeys(reader.GetPO(" ")); }, {}},
        {"PO, id alone", [&] { return SortedKeys(reader.GetPO("", "550708002")); }, {"PO/2"}},
        {"SO, id alone", [&] { return SortedKeys(reader.GetSO("", "500708002")); }, {"SO/2"}},
        {"SO, both empty: every order keyed by its number", [&] { return SortedKeys(reader.GetSO("")); },
         {"SO/1", "SO/2"}},
        {"SO, number with a quote", [&] { return SortedKeys(reader.GetSO("SO/1' OR '1'='1")); }, {}},
    });
}

// Two orders complement each other: the first stores Nulls and single blanks, the second real
// values in the columns that were Null. A reader that returned defaults for everything would pass
// the first and fail the second.
TEST_P(OrderReaders, PurchaseOrderRoundTripKeepsValuesAndReadsNullsAsDefaults) {
    // As the order's writer stores it: " " for absent references, Null for an
    // empty commission voucher date and customer order date, and (from the
    // screen) Null for an empty tax head.
    Insert(*Company(), "PO",
           {{"POId", "550708001"}, {"PONo", "PO/0708/001"}, {"PODate", SqlDate::Ymd(2007, 8, 1)},
            {"ContactPerson", "Mr. D'Souza"}, {"Designation", "Buyer"}, {"PrintHeader", "Head"},
            {"PrintFooter", "Foot"}, {"Enclosure", ""}, {"POValue", 12500.75}, {"CommAmt", Value()},
            {"CommJVNo", " "}, {"CommJVYear", Value()}, {"CommJVDate", Value()}, {"CommJVAmt", Value()},
            {"OrderType", Value()}, {"RefSOID", " "}, {"ExDutyPercent", Value()}, {"DeliveryAt", "Pune"},
            {"CustomerPONo", "C-9"}, {"CustomerPODate", Value()}, {"EDGPReqd", Value()}, {"PartyCode", "S001"},
            {"Signatory", Value()}, {"EDGPPartyCode", " "}, {"BillToPartyCode", " "}, {"SalesTaxID", Value()},
            {"Transporter", " "}});
    // The order date is left out here, together with the texts and amounts that the first order
    // already covers.
    Insert(*Company(), "PO",
           {{"POId", "550708002"}, {"PONo", "PO/0708/002"}, {"CommJVYear", 2007}, {"OrderType", 2},
            {"Signatory", 4}, {"EDGPReqd", true}, {"CommJVDate", SqlDate::Ymd(2007, 9, 30)},
            {"CustomerPODate", SqlDate::Ymd(2007, 7, 15)}, {"ExDutyPercent", 16.48}, {"SalesTaxID", "VAT4"}});
    // An empty number and no id add no condition, so both orders come back from one call.
    auto orders = ReaderOn(Company()).GetPO("");
    ASSERT_EQ(orders.Count(), 2u);

    // Looked up by number; the id 550708001 is an ordinary field and not the key.
    const daPO& a = orders.Item("PO/0708/001");
    EXPECT_EQ(a.POId, "550708001");
    EXPECT_EQ(a.PONo, "PO/0708/001");
    EXPECT_EQ(a.PODate, "01/08/2007");
    // The apostrophe has to survive both storing and reading.
    EXPECT_EQ(a.contactperson, "Mr. D'Souza");
    EXPECT_EQ(a.PrintHeader, "Head");
    EXPECT_EQ(a.Enclosure, "");
    EXPECT_EQ(a.POValue, 12500.75);
    // A stored single blank is returned as it is. It must not be trimmed to empty, which is what a
    // Null reads as.
    EXPECT_EQ(a.CommJVNo, " ");
    EXPECT_EQ(a.RefSOID, " ");
    EXPECT_EQ(a.EDGPPartyCode, " ");
    EXPECT_EQ(a.Transporter, " ");
    EXPECT_EQ(a.PartyCode, "S001");
    EXPECT_EQ(a.DeliveryAt, "Pune");
    EXPECT_EQ(a.CustomerPONo, "C-9");
    // From here on the fields were stored as Null: dates and texts become empty, numbers zero and
    // the flag false.
    EXPECT_EQ(a.CommJVDate, "");
    EXPECT_EQ(a.CustomerPODate, "");
    EXPECT_EQ(a.SalesTaxId, "");
    EXPECT_EQ(a.CommAmt, 0);
    EXPECT_EQ(a.CommJVAmt, 0);
    EXPECT_EQ(a.ExDutyPercent, 0);
    // Zero stands for no year, so a caller can't tell a Null year from a stored zero.
    EXPECT_EQ(a.CommJVYear, 0);
    EXPECT_EQ(a.Signatory, 0);
    EXPECT_EQ(a.OrderType, 0);
    EXPECT_FALSE(a.EDGPReqd);

    // The columns that were Null above hold values here, which shows that the defaults are used
    // only where the value is missing.
    const daPO& b = orders.Item("PO/0708/002");
    EXPECT_EQ(b.CommJVYear, 2007);
    EXPECT_EQ(b.OrderType, 2);
    EXPECT_EQ(b.Signatory, 4);
    EXPECT_TRUE(b.EDGPReqd);
    EXPECT_EQ(b.CommJVDate, "30/09/2007");
    EXPECT_EQ(b.CustomerPODate, "15/07/2007");
    // 16.48 has no exact binary form, so equality holds only if the engine gives back the very
    // double that was stored.
    EXPECT_EQ(b.ExDutyPercent, 16.48);
    EXPECT_EQ(b.SalesTaxId, "VAT4");
    EXPECT_EQ(b.PODate, "");  // a header without a date reads empty
}

// Follows the same plan as the purchase order: one row with Nulls where they may occur, one with
// those columns filled.
TEST_P(OrderReaders, SalesOrderRoundTripKeepsValuesAndReadsNullsAsDefaults) {
    // Each text column gets a different value, so two exchanged fields, such as salesman and
    // broker, are noticed.
    Insert(*Company(), "SO",
           {{"SOId", "500708001"}, {"SONo", "SO/0708/001"}, {"SODate", SqlDate::Ymd(2007, 8, 3)},
            {"OrderType", Value()}, {"PartyCode", "C001"}, {"PartyPONo", "PO-77"}, {"PartyPODate", Value()},
            {"DeliveryDate", Value()}, {"SalesTaxID", "CST"}, {"DispatchToCode", "C002"}, {"Transporter", "T01"},
            {"SalesManCode", "SM1"}, {"BrokerCode", "B1"}, {"CommAgentCode", "A1"}, {"CommBasis", "P"},
            {"CommRate", Value()}, {"RateDifference", Value()}, {"CommAmt", Value()}, {"EDGPReqd", Value()},
            {"DeliveryAt", "Site 4"}, {"VendorCode", "V-12"}});
    // Holds the counterparts of the Nulls above: type, rates, commission amount, flag and both
    // dates.
    Insert(*Company(), "SO",
           {{"SOId", "500708002"}, {"SONo", "SO/0708/002"}, {"OrderType", 1}, {"CommRate", 2.5},
            {"RateDifference", 1.25}, {"CommAmt", 310.4}, {"EDGPReqd", true},
            {"PartyPODate", SqlDate::Ymd(2007, 7, 31)}, {"DeliveryDate", SqlDate::Ymd(2007, 8, 20)}});
    auto orders = ReaderOn(Company()).GetSO("");
    ASSERT_EQ(orders.Count(), 2u);

    const daSO& a = orders.Item("SO/0708/001");
    EXPECT_EQ(a.SOId, "500708001");
    EXPECT_EQ(a.SONo, "SO/0708/001");
    EXPECT_EQ(a.SODate, "03/08/2007");
    EXPECT_EQ(a.PartyCode, "C001");
    EXPECT_EQ(a.PartyPONo, "PO-77");
    // Both optional dates are Null in this row, while the order date two lines of data earlier is
    // set and reads as text.
    EXPECT_EQ(a.PartyPODate, "");
    EXPECT_EQ(a.DeliveryDate, "");
    EXPECT_EQ(a.SalesTaxId, "CST");
    EXPECT_EQ(a.DispatchToCode, "C002");
    EXPECT_EQ(a.Transporter, "T01");
    EXPECT_EQ(a.SalesManCode, "SM1");
    EXPECT_EQ(a.BrokerCode, "B1");
    EXPECT_EQ(a.CommAgentCode, "A1");
    EXPECT_EQ(a.CommBasis, "P");
    EXPECT_EQ(a.DeliveryAt, "Site 4");
    EXPECT_EQ(a.VendorCode, "V-12");
    // Null numbers read as zero and the Null flag as false, as for purchase orders.
    EXPECT_EQ(a.OrderType, 0);
    EXPECT_EQ(a.CommRate, 0);
    EXPECT_EQ(a.RateDifference, 0);
    EXPECT_EQ(a.CommAmt, 0);
    EXPECT_FALSE(a.EDGPReqd);

    const daSO& b = orders.Item("SO/0708/002");
    EXPECT_EQ(b.OrderType, 1);
    EXPECT_EQ(b.CommRate, 2.5);
    EXPECT_EQ(b.RateDifference, 1.25);
    EXPECT_EQ(b.CommAmt, 310.4);
    EXPECT_TRUE(b.EDGPReqd);
    // The two dates differ in day and month, so reading one in place of the other would fail here.
    EXPECT_EQ(b.PartyPODate, "31/07/2007");
    EXPECT_EQ(b.DeliveryDate, "20/08/2007");
}

// Each kind of line is stored twice, once filled and once with nothing but its ids, to check
// values and defaults in one read.
TEST_P(OrderReaders, LinesAndTermsRoundTrip) {
    // The two item tables share the columns used here apart from the line id and order id, so one
    // pair of inserts serves both.
    for (const char* table : {"POItem", "SOItem"}) {
        const bool po = std::string_view(table) == "POItem";
        Insert(*Company(), table,
               {{po ? "POItemId" : "SOItemId", po ? "550708001-01-001" : "500708001-01-001"},
                {po ? "POId" : "SOId", po ? "550708001" : "500708001"}, {"ItemCode", "BOLT-M8"},
                {"Narration", "zinc plated"}, {"Quantity", 3}, {"Rate", 100}, {"DiscPercent", 5},
                {"SalesTaxID", "VAT12"}, {"SalesTax", 12.5}, {"ConfirmationNo", "OK-1"}, {"AgreedRate", 95}});
        // All columns but the two ids are left out. The line must still load, with empty texts and
        // dates and zero numbers.
        Insert(*Company(), table,
               {{po ? "POItemId" : "SOItemId", po ? "550708001-01-002" : "500708001-01-002"},
                {po ? "POId" : "SOId", po ? "550708001" : "500708001"}});
    }
    // The insert above is shared by both tables, so the delivery date, checked for the purchase
    // line alone, is set separately.
    Exec(*Company(), "UPDATE \"POItem\" SET \"DeliveryDate\" = ? WHERE \"POItemId\" = ?",
         {SqlDate::Ymd(2007, 9, 1), "550708001-01-001"});
    AddTerm("POTC", "550708001-02-001", "550708001", "PT");
    // Written without the helper, because AddTerm would fill the type and narration that have to
    // be missing here.
    Insert(*Company(), "SOTC", {{"SOTCId", "500708001-02-001"}, {"SOId", "500708001"}});
    auto reader = ReaderOn(Company());

    auto poLines = reader.GetPoItem("550708001");
    ASSERT_EQ(poLines.Count(), 2u);
    // Lines are keyed by their own id, which is unique across orders, and carry the order id as a
    // field.
    const daPoItem& p = poLines.Item("550708001-01-001");
    EXPECT_EQ(p.POId, "550708001");
    EXPECT_EQ(p.ItemCode, "BOLT-M8");
    EXPECT_EQ(p.Narration, "zinc plated");
    EXPECT_EQ(p.Quantity, 3);
    EXPECT_EQ(p.Rate, 100);
    EXPECT_EQ(p.DiscPercent, 5);
    EXPECT_EQ(p.SalesTaxId, "VAT12");
    EXPECT_EQ(p.SalesTax, 12.5);
    EXPECT_EQ(p.ConfirmationNo, "OK-1");
    EXPECT_EQ(p.AgreedRate, 95);
    EXPECT_EQ(p.DeliveryDate, "01/09/2007");
    // The bare line: it shows that a column without a value doesn't stop the rest of the order
    // from loading.
    const daPoItem& pEmpty = poLines.Item("550708001-01-002");
    EXPECT_EQ(pEmpty.ItemCode, "");
    EXPECT_EQ(pEmpty.Rate, 0);
    EXPECT_EQ(pEmpty.DiscPercent, 0);
    EXPECT_EQ(pEmpty.DeliveryDate, "");

    auto soLines = reader.GetSOItem("500708001");
    ASSERT_EQ(soLines.Count(), 2u);
    const daSOItem& s = soLines.Item("500708001-01-001");
    EXPECT_EQ(s.SOId, "500708001");
    EXPECT_EQ(s.ItemCode, "BOLT-M8");
    EXPECT_EQ(s.Quantity, 3);
    EXPECT_EQ(s.Rate, 100);
    EXPECT_EQ(s.DiscPercent, 5);
    EXPECT_EQ(s.SalesTaxId, "VAT12");
    // The same stored column, SalesTax, is read into SalesTaxRate on sales lines but into SalesTax
    // on purchase lines.
    EXPECT_EQ(s.SalesTaxRate, 12.5);
    EXPECT_EQ(s.AgreedRate, 95);
    EXPECT_EQ(soLines.Item("500708001-01-002").SalesTaxRate, 0);

    // Both conditions are given, and the term stored as PT for this order meets them.
    auto poTerms = reader.GetPOTC("550708001", "PT");
    ASSERT_EQ(poTerms.Count(), 1u);
    EXPECT_EQ(poTerms.Item("550708001-02-001").POId, "550708001");
    EXPECT_EQ(poTerms.Item("550708001-02-001").AttributeType, "PT");
    EXPECT_EQ(poTerms.Item("550708001-02-001").Narration, "term 550708001-02-001");
    auto soTerms = reader.GetSOTC("500708001");
    ASSERT_EQ(soTerms.Count(), 1u);
    // A missing type reads as empty. Asking for a type would not find this term, so it is read by
    // order id alone.
    EXPECT_EQ(soTerms.Item("500708001-02-001").AttributeType, "");
    EXPECT_EQ(soTerms.Item("500708001-02-001").Narration, "");
}

// Checks that each of the six order readers names itself in the error text, so that a failure can
// be traced to the reader that raised it.
TEST_P(OrderReaders, EachReaderFailsWithItsLocationAndTheEngineSource) {
    AddPO("550708001", "PO/1");
    auto reader = ReaderOn(Company());
    // Some calls pass an order and others leave the arguments empty, as the location text must not
    // depend on the conditions. The names follow the readers, hence GetPoItem beside GetPOTC.
    ExpectEachFailsAtItsLocationWithoutItsTable(*Company(), {
        {"POItem", "Data Acces:daReadAll . Function: GetPoItem.", [&] { reader.GetPoItem("550708001"); }},
        {"POTC", "Data Acces:daReadAll . Function: GetPOTC.", [&] { reader.GetPOTC("550708001"); }},
        {"PO", "Data Acces:daReadAll . Function: GetPO.", [&] { reader.GetPO("PO/1"); }},
        {"SO", "Data Acces:daReadAll . Function: GetSO.", [&] { reader.GetSO(""); }},
        {"SOItem", "Data Acces:daReadAll . Function: GetSOItem.", [&] { reader.GetSOItem(""); }},
        {"SOTC", "Data Acces:daReadAll . Function: GetSOTC.", [&] { reader.GetSOTC("", "CT"); }},
    });
}

// Supplies the engines as parameters to the tests above; a test added to this class is covered
// without further registration.
DA_ON_BOTH_ENGINES(OrderReaders);

}  // namespace
}  // namespace veltrano::test
