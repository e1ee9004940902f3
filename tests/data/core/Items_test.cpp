// Readers of the item and tax masters and NewTaxCode, on both engines: the
// key each argument combination chooses, defaults for missing values (a
// missing "per" quantity or reorder level reads 1), the class tree read by
// path code, percentages kept as stored, and the next tax code from the
// largest numeric counter of the group's exact shape.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/core/daRecord.h"
#include "data/items/daAttribute.h"
#include "data/items/daExcise.h"
#include "data/items/daItem.h"
#include "data/items/daItemClass.h"
#include "data/items/daSalesTax.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

// Each test stores its own rows through the holder that `Company()` gives, asks a `daReadAll` on
// that same holder for them, and compares the collection's keys or one row's fields. The tables
// must start empty, because cases without a filter list every row the test stored.
class ItemReaders : public DaTest {
protected:
    daReadAll Reader() { return ReaderOn(Company()); }

    // Type and value are passed as `Value` and not as text so that a test can store Null in them,
    // as attribute 15 does.
    void AddAttribute(int number, Value type, Value value) {
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", number}, {"AttributeType", type}, {"AttributeValue", value}});
    }
    // The two cess percentages are the same for every row, and the description column is left out
    // so that it stays Null.
    void AddExcise(int id, const char* heading, double duty) {
        Insert(*Company(), "ExciseMaster",
               {{"ExciseId", id}, {"ExTariffHeading", heading}, {"ExDutyPercent", duty}, {"ExDutyEduCess", 2.0},
                {"SHEduCessPercent", 1.0}});
    }
    // `parent` 0 marks a top-level class. The tree code grows by two digits a level, so "0101"
    // lies under "01"; it is a `Value` so that a class can be stored without one.
    void AddClass(int number, int parent, const char* description, Value treeId) {
        Insert(*Company(), "ItemMasterClass",
               {{"ICNo", number}, {"ParentICNo", parent}, {"Description", description}, {"TreeID", treeId}});
    }
    // The code serves as the description too, and the remaining columns are left to the table.
    void AddTax(const char* code) { Insert(*Company(), "SalesTaxMaster", {{"TaxID", code}, {"SalesTax", code}}); }
};

// A number other than 0 keys by the number alone. Otherwise a type that is not empty keys by type
// and number, even when a value is given as well; a value alone keys by value and number; with
// neither, the number is the key. Blanks as type still choose the type key, though they filter
// nothing. All filters given apply together, so 12 with "CI" finds no row.
TEST_P(ItemReaders, AttributesAreKeyedByTheRuleTheArgumentsChoose) {
    AddAttribute(12, "UM", "Kg");
    AddAttribute(13, "UM", "Nos");
    AddAttribute(14, "CI", "Pune");
    AddAttribute(15, Value(), Value());
    auto reader = Reader();

    auto fifteen = reader.GetAttributes(15);
    const daAttribute& odd = fifteen.Item("15");
    EXPECT_EQ(odd.AttributeType, "");
    EXPECT_EQ(odd.AttributeValue, "");

    struct Case {
        int number;
        const char* type;
        const char* value;
        std::vector<std::string> keys;
    } cases[] = {
        {12, "", "", {"12"}},
        {12, "UM", "Kg", {"12"}},  // a number keys by number whatever else is given
        {12, "CI", "", {}},
        {0, "UM", "", {K({"UM", "12"}), K({"UM", "13"})}},
        {0, "um", "Nos", {K({"UM", "13"})}},  // the key carries the stored type
        {0, "  ", "", {K({"UM", "12"}), K({"UM", "13"}), K({"CI", "14"}), K({"", "15"})}},  // no filter, type key
        {0, "", "Pune", {K({"Pune", "14"})}},
        {0, "", "", {"12", "13", "14", "15"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " type='" + c.type + "' value='" + c.value + "'");
        // Both sides are sorted, so a case fixes which keys come back and not their order. A
        // missing, extra or repeated key still fails, since the lists are compared whole.
        EXPECT_EQ(SortedKeys(reader.GetAttributes(c.number, c.type, c.value)), Sorted(c.keys));
    }
}

// Headings repeat, so a heading can be a key only together with its number. Number and heading
// filter together, which is why 12 with "9999" is empty, while a blank heading filters nothing but
// still chooses the composite key.
TEST_P(ItemReaders, ExciseKeepsPercentagesAndKeysEachHeadingWithItsNumber) {
    AddExcise(1, "8471", 12.5);
    AddExcise(12, "8471", 13.5);
    AddExcise(2, "84711", 8.0);  // "84711" and 2 would join to the same text as "8471" and 12
    auto reader = Reader();

    auto one = reader.GetExcise(1);
    const daExcise& e = one.Item("1");
    EXPECT_EQ(e.ExTariffHeading, "8471");
    EXPECT_EQ(e.ExTariffDesc, "");  // Null
    // Comparing doubles for equality holds here because 12.5, 2.0 and 1.0 have exact binary forms;
    // a value such as 0.1 would not give that certainty.
    EXPECT_EQ(e.ExDutyPercent, 12.5);
    EXPECT_EQ(e.ExDutyEduCess, 2.0);
    EXPECT_EQ(e.SHEduCessPercent, 1.0);

    struct Case {
        int id;
        const char* heading;
        std::vector<std::string> keys;
    } cases[] = {
        {12, "", {"12"}},
        {12, "9999", {}},
        {0, "8471", {K({"8471", "1"}), K({"8471", "12"})}},
        {0, " ", {K({"8471", "1"}), K({"8471", "12"}), K({"84711", "2"})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " heading='" + c.heading + "'");
        EXPECT_EQ(SortedKeys(reader.GetExcise(c.id, c.heading)), Sorted(c.keys));
    }
}

TEST_P(ItemReaders, ItemsReadEveryColumnAndDefaultMissingQuantitiesToOne) {
    // This has to come before the first insert, because on the file engine the table is dropped
    // and made again. Without it the row of Nulls below would be refused by the NOT NULL columns
    // named here.
    AllowNull(*Company(), "ItemMaster",
              {"ICNo", "AttributeNo", "Price", "PerUOM", "UnitAssVal", "PurchasePrice", "PurchasePricePerUOM",
               "ReorderLevel", "MinOrdQty", "ListPrice", "ListPricePerUOM"});
    // No two numeric columns hold the same number, so a reader that mixes up two of them, such as
    // `PerUOM` 100 and `ListPricePerUOM` 10, fails a comparison below.
    Insert(*Company(), "ItemMaster",
           {{"ItemCode", "BOLT-M8"}, {"ICNo", 7}, {"AttributeNo", 12}, {"ItemDesc", "Hex bolt M8"},
            {"BasicSpecs", "IS 1364"}, {"UOM", "Nos"}, {"AddlSpecs", "Zinc"}, {"Price", 4.5}, {"PerUOM", 100},
            {"Discount", "5%"}, {"UnitAssVal", 4.0}, {"PurchasePrice", 3.25}, {"PurchasePricePerUOM", 50},
            {"ReorderLevel", 500.0}, {"MinOrdQty", 1000.0}, {"Make", "Acme"}, {"ListPrice", 5.0},
            {"ListPricePerUOM", 10}});
    const Value null;
    // Null is written out for each column but the code, because a column left out of the insert
    // would take its default and the reader's own fallback would go untested.
    Insert(*Company(), "ItemMaster",
           {{"ItemCode", "OLD-1"}, {"ICNo", null}, {"AttributeNo", null}, {"ItemDesc", null}, {"BasicSpecs", null},
            {"UOM", null}, {"AddlSpecs", null}, {"Price", null}, {"PerUOM", null}, {"Discount", null},
            {"UnitAssVal", null}, {"PurchasePrice", null}, {"PurchasePricePerUOM", null}, {"ReorderLevel", null},
            {"MinOrdQty", null}, {"Make", null}, {"ListPrice", null}, {"ListPricePerUOM", null}});
    auto reader = Reader();

    // The code matches without regard to case, but the key is the stored spelling, hence "BOLT-M8"
    // on the next line.
    auto bolts = reader.GetItem("bolt-m8");
    const daItem& bolt = bolts.Item("BOLT-M8");
    EXPECT_EQ(bolt.ItemDesc, "Hex bolt M8");
    EXPECT_EQ(bolt.AttributeNo, 12);
    EXPECT_EQ(bolt.AddlSpecs, "Zinc");
    EXPECT_EQ(bolt.ICNo, 7);
    EXPECT_EQ(bolt.BasicSpecs, "IS 1364");
    EXPECT_EQ(bolt.UOM, "Nos");
    EXPECT_EQ(bolt.Price, 4.5);
    EXPECT_EQ(bolt.PerUOM, 100);
    EXPECT_EQ(bolt.Discount, "5%");
    EXPECT_EQ(bolt.UnitAssVal, 4.0);
    EXPECT_EQ(bolt.PurchasePrice, 3.25);
    EXPECT_EQ(bolt.PurchasePricePerUOM, 50);
    EXPECT_EQ(bolt.ReorderLevel, 500.0);
    EXPECT_EQ(bolt.MinOrdQty, 1000.0);
    EXPECT_EQ(bolt.Make, "Acme");
    EXPECT_EQ(bolt.ListPrice, 5.0);
    EXPECT_EQ(bolt.ListPricePerUOM, 10);

    auto olds = reader.GetItem("OLD-1");
    const daItem& old = olds.Item("OLD-1");
    // `MinOrdQty` falls back to 1 along with the reorder level and the three "per" quantities;
    // prices, the assessable value and the two numbers fall back to 0, and text to empty.
    EXPECT_EQ(old.ReorderLevel, 1.0);
    EXPECT_EQ(old.MinOrdQty, 1.0);
    EXPECT_EQ(old.PerUOM, 1);
    EXPECT_EQ(old.PurchasePricePerUOM, 1);
    EXPECT_EQ(old.ListPricePerUOM, 1);
    EXPECT_EQ(old.Price, 0.0);
    EXPECT_EQ(old.PurchasePrice, 0.0);
    EXPECT_EQ(old.ListPrice, 0.0);
    EXPECT_EQ(old.UnitAssVal, 0.0);
    EXPECT_EQ(old.AttributeNo, 0);
    EXPECT_EQ(old.ICNo, 0);
    EXPECT_EQ(old.ItemDesc, "");
    EXPECT_EQ(old.Make, "");

    // An empty or blank code filters nothing, so in the second call only class 7 narrows the
    // result. In the third both filters hold at once, and "OLD-1" has no class to match.
    EXPECT_EQ(SortedKeys(reader.GetItem("")), Sorted({"BOLT-M8", "OLD-1"}));
    EXPECT_EQ(KeysInOrder(reader.GetItem("  ", 7)), std::vector<std::string>{"BOLT-M8"});
    EXPECT_EQ(reader.GetItem("OLD-1", 7).Count(), 0u);
}

// A description or a tree code chooses the key of description and parent; a parent alone leaves
// the class number as key. Parent 0 narrows nothing: with tree code "01" it still gives "Hex"
// under 1 and "M8" under 2. A parent such as 4 does filter, as a number or as the text "4". The
// tree code takes the class and all below it.
TEST_P(ItemReaders, ItemClassesComeInTreeOrderKeyedAsTheArgumentsChoose) {
    // The rows are stored out of tree order, so a reader that returns them as they were inserted
    // fails.
    AddClass(5, 4, "Hex", "0201");
    AddClass(3, 2, "M8", "010101");
    AddClass(1, 0, "Bolts", "01");
    AddClass(4, 0, "Nuts", "02");
    AddClass(2, 1, "Hex", "0101");
    auto reader = Reader();

    struct Case {
        int number;
        const char* description;
        Value parent;
        const char* treeId;
        std::vector<std::string> keys;  // in the order read
    } cases[] = {
        {0, "", Value(), "", {"1", "2", "3", "4", "5"}},
        {0, "", Value(0), "01", {K({"Bolts", "0"}), K({"Hex", "1"}), K({"M8", "2"})}},
        {0, "Hex", Value(0), "", {K({"Hex", "1"}), K({"Hex", "4"})}},
        {0, "Hex", Value(4), "", {K({"Hex", "4"})}},
        {0, "", Value("4"), "", {"5"}},
        {4, "", Value(), "", {"4"}},
        {0, "", Value(), "0_", {}},  // '_' is a character of the code, not a wildcard
        {0, "  ", Value(), "", {K({"Bolts", "0"}), K({"Hex", "1"}), K({"M8", "2"}), K({"Nuts", "0"}), K({"Hex", "4"})}},
    };
    for (const auto& c : cases) {
        // The label shows a Null parent as "Null", which keeps it apart from parent 0 in a failure
        // message.
        SCOPED_TRACE(std::to_string(c.number) + " description='" + c.description + "' parent='" +
                     c.parent.TextOr("Null") + "' tree='" + c.treeId + "'");
        // Nothing is sorted here, unlike in the attribute and excise tests, because the order is
        // part of what is checked.
        EXPECT_EQ(KeysInOrder(reader.GetItemClass(c.number, c.description, c.parent, c.treeId)), c.keys);
    }

    // The item-class import finds a top-level class by description and parent 0.
    auto tops = reader.GetItemClass(0, "Bolts", Value(0));
    // This must be an ASSERT: it ends the test on a null pointer, which the next line would
    // otherwise dereference.
    ASSERT_NE(tops.Find(CompositeKey({"Bolts", "0"})), nullptr);
    EXPECT_EQ(tops.Find(CompositeKey({"Bolts", "0"}))->TreeID, "01");
}

TEST_P(ItemReaders, ItemClassReadsFailWithTheirLocation) {
    AddClass(1, 0, "Bolts", "01");
    AddClass(2, 1, "Hex", "0101");
    // The description filter ignores case and so do the keys, so reading "Hex" meets the key of
    // "Hex" and parent 1 twice. The read must fail and not quietly lose one of the classes.
    AddClass(3, 1, "HEX", "0102");  // a second "Hex" under the same parent
    // Only the call for class 4 reaches this row; the "Hex" filter keeps it out of the duplicate
    // case, so each failure has a single cause.
    AddClass(4, 0, "Loose", Value());
    auto reader = Reader();
    const std::string location = "Data Acces:daReadAll . Function: GetItemClass.\r\n";
    struct Case {
        const char* what;
        std::function<void()> call;
        // Empty means that only the location line is checked, leaving the text after it open.
        std::string description;
    } cases[] = {
        {"parent not a number", [&] { reader.GetItemClass(0, "", Value("abc")); }, location + "Type mismatch"},
        {"same key twice", [&] { reader.GetItemClass(0, "Hex"); }, ""},
        {"class without tree code", [&] { reader.GetItemClass(4); }, location + "Invalid use of Null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Error e = ErrorOf(c.call);
        EXPECT_EQ(e.Number(), kDataAccessError);
        if (c.description.empty()) {
            EXPECT_EQ(e.Description().rfind(location, 0), 0u) << e.Description();
        } else {
            EXPECT_EQ(e.Description(), c.description);
        }
    }
}

TEST_P(ItemReaders, SalesTaxCodesReadWithDefaultsAndExactCodeFilter) {
    Insert(*Company(), "SalesTaxMaster",
           {{"TaxID", "VAT04"}, {"SalesTax", "VAT 4%"}, {"Rate", 4.0}, {"Form", "C"}, {"TurnoverTax", 1.0},
            {"Surcharge", 0.5}, {"CST", 1}, {"SetOffFactor", 0.75}, {"TaxType", 2}, {"TaxClass", "Goods"},
            {"PostTxn", "Y"}, {"PostTxnAccCode", "CK1"}});
    // Only the code and description are given, so the checks on this row show what the reader
    // returns for columns nobody filled.
    Insert(*Company(), "SalesTaxMaster", {{"TaxID", "CST02"}, {"SalesTax", "CST 2%"}});
    auto reader = Reader();

    auto vats = reader.GetSalesTax("vat04");
    const daSalesTax& vat = vats.Item("VAT04");
    EXPECT_EQ(vat.SalesTax, "VAT 4%");
    EXPECT_EQ(vat.Rate, 4.0);
    EXPECT_EQ(vat.Form, "C");
    EXPECT_EQ(vat.Status, "Y");  // the column's default
    EXPECT_EQ(vat.TurnOverTax, 1.0);
    EXPECT_EQ(vat.Surcharge, 0.5);
    EXPECT_EQ(vat.CST, 1);
    EXPECT_EQ(vat.SetOffFactor, 0.75);
    EXPECT_EQ(vat.TaxType, 2);
    EXPECT_EQ(vat.TaxClass, "Goods");
    EXPECT_EQ(vat.PostTxn, "Y");
    EXPECT_EQ(vat.PostTxnAccCode, "CK1");

    auto csts = reader.GetSalesTax("CST02");
    const daSalesTax& cst = csts.Item("CST02");
    EXPECT_EQ(cst.Form, "");
    EXPECT_EQ(cst.TaxClass, "");
    // A missing `PostTxn` reads "N", not empty as the other texts here do.
    EXPECT_EQ(cst.PostTxn, "N");
    EXPECT_EQ(cst.PostTxnAccCode, "");

    EXPECT_EQ(SortedKeys(reader.GetSalesTax("")), Sorted({"CST02", "VAT04"}));
    EXPECT_EQ(reader.GetSalesTax("   ").Count(), 0u);  // a code of blanks is a filter
    EXPECT_EQ(KeysInOrder(reader.GetSalesTax("", "CST 2%")), std::vector<std::string>{"CST02"});
    // Blanks in the second argument filter nothing, in contrast to blanks in the code, so both
    // rows come back.
    EXPECT_EQ(KeysInOrder(reader.GetSalesTax("", "  ")).size(), 2u);
}

// A code counts only if digits alone follow the group, so "VATX05" is passed over for "VAT".
// Counters compare as numbers: going by text, "VAT99" would win and "VAT100" would be proposed
// again. The next counter is padded to at least two digits, 2 giving "03" and 100 giving "101". A
// group with no counter starts at "01", as does the empty group here, since each stored code
// begins with a letter.
TEST_P(ItemReaders, NewTaxCodeFollowsTheLargestNumericCounterOfTheGroup) {
    for (const char* code : {"ST01", "ST02", "VAT99", "VAT100", "VATX05", "CST07", "TE 3"}) AddTax(code);
    auto reader = Reader();
    struct Case {
        const char* group;
        const char* next;
    } cases[] = {
        {"VAT", "VAT101"},  // VAT100 counts though "VAT99" is the larger text
        {"ST", "ST03"},     // CST07 is not of the group
        {"CST", "CST08"},
        {"LST", "LST01"},
        {"TE", "TE01"},     // "TE 3" is not a counter
        {"", "01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(reader.NewTaxCode(c.group), c.next);
    }
}

// The column tables the writers will build their statements from name real
// columns, spelled as the server spells them (it compares quoted names exactly).
TEST_P(ItemReaders, ColumnTablesNameTheTablesColumns) {
    // No rows need storing, since the statements select none; it is enough that the engine accepts
    // the column names.
    auto& db = *Company()->Connection();
    SelectsEveryColumn<daAttribute>(db, daAttribute::kTable);
    SelectsEveryColumn<daExcise>(db, daExcise::kTable);
    SelectsEveryColumn<daItem>(db, daItem::kTable);
    SelectsEveryColumn<daItemClass>(db, daItemClass::kTable);
    SelectsEveryColumn<daSalesTax>(db, daSalesTax::kTable);
}

// The TEST_P bodies above run only through this instantiation, once for each engine.
DA_ON_BOTH_ENGINES(ItemReaders);

}  // namespace
}  // namespace veltrano::test
