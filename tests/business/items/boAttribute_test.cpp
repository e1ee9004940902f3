// List entries: one numbering for every kind, drawn in the caller's
// transaction, and the collection's "A" keys and criteria.
#include "business/items/boAttribute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/items/boAttributes.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

class boAttributeTest : public CompanyTest {};

TEST_P(boAttributeTest, AddTakesTheNextNumberOfTheWholeTable) {
    // The stored 40 belongs to another type, yet the three CC entries get 41, 42 and 43: the next
    // number follows the highest in the table, not the highest of the type.
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 40}, {"AttributeValue", "Pune"}, {"AttributeType", "CI"}});
    boAttribute entry;
    entry.Initial(Company());
    entry.AttributeType = "CC";
    for (const char* value : {"Retail", "Wholesale", "Export"}) {
        entry.AttributeValue = value;
        ASSERT_TRUE(entry.Add());
    }
    // Add puts the drawn number back into the object, so the Edit and Delete below address entry
    // 43, the last one added.
    EXPECT_EQ(entry.AttributeNo, 43);
    EXPECT_EQ(Rows("SELECT \"AttributeNo\", \"AttributeValue\" FROM \"AttributeDtls\" WHERE \"AttributeType\" = 'CC' "
                   "ORDER BY 1"),
              (Lines{"41|Retail", "42|Wholesale", "43|Export"}));

    // Edit still finds the row after the type changes from CC to RG, so the stored type need not
    // match the object's.
    entry.AttributeType = "RG";
    ASSERT_TRUE(entry.Edit());
    ASSERT_TRUE(entry.Delete());
    EXPECT_FALSE(entry.Delete());
    EXPECT_EQ(LastModule(), "Business Object: boAttribute. Method: Delete");
}

TEST_P(boAttributeTest, ReadAllKeysByNumberUnderTheLetterA) {
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 12}, {"AttributeValue", "Goa"}, {"AttributeType", "ST"}});
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 13}, {"AttributeValue", "Kerala"}, {"AttributeType", "ST"}});
    boAttributes entries;
    entries.Initial(Company());
    EXPECT_FALSE(entries.ReadAll(0));  // no criterion reads nothing
    ASSERT_TRUE(entries.ReadAll(0, "ST"));
    EXPECT_EQ(entries.Count(), 2);
    // Item takes the bare number. The prefixed "A12" further down finds nothing, returns null and
    // shows one box.
    ASSERT_TRUE(entries.Item("12"));
    EXPECT_EQ(entries.Item("12")->AttributeValue, "Goa");
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_EQ(entries.Item("A12"), nullptr);
    EXPECT_EQ(LastModule(), "Business Object: boAttributes. Property: Get Item");
    EXPECT_TRUE(entries.ReadAll(13));  // held already: shown, and still true
    EXPECT_EQ(LastModule(), "Business Object: boAttributes. Function: Add");
    // The repeated 13 was not added a second time, and the entries of the first read stay.
    EXPECT_EQ(entries.Count(), 2);
}

DA_ON_BOTH_ENGINES(boAttributeTest);

}  // namespace
}  // namespace veltrano::test
