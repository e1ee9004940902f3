// The category writer: Null for a schedule of blanks on insert and update,
// single blanks for empty related codes on insert only, the values the
// chart's readers rely on, and a delete that removes one sub-category.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/accounts/daCategory.h"
#include "tests/data/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

// Stores category rows through daCategory and reads them back in two ways: the Schedule column by
// a direct query that can tell Null from text, and whole rows through the reader, turned into
// summary strings. Writer, query and reader share the holder that Company() returns, so a row is
// visible to the checks as soon as it is written. Lists are sorted before they are compared, so
// the expected ones must stand in ascending order.
class CategoryWriter : public DaTest {
protected:
    // The stored Schedule: "Null" or the bracketed text.
    std::string Schedule(const char* subCategory) {
        Value v = Company()->Connection()->Scalar(
            "SELECT \"Schedule\" FROM \"CategoryMaster\" WHERE \"Categorycode\" = ? AND \"Subcategorycode\" = ?",
            {Value("CA"), Value(subCategory)});
        // The brackets keep a stored text apart from a database Null and make its blanks visible:
        // " A" becomes "[ A]".
        return v.IsNull() ? "Null" : "[" + v.AsText() + "]";
    }
    std::vector<std::string> Stored(const char* category) {
        auto rows = Summaries(ReaderOn(Company()).GetCategories(category));
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

TEST_P(CategoryWriter, ScheduleOfBlanksIsNullOnInsertAndUpdate) {
    struct Case {
        const char* subCategory;
        const char* schedule;
        const char* stored;
    };
    const Case cases[] = {
        {"01", "", "Null"},
        {"02", "  ", "Null"},
        {"03", " A", "[ A]"},
        {"04", "S1", "[S1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subCategory);
        daCategory row = MakeCategory(Company(), "CA", c.subCategory);
        row.Schedule = c.schedule;
        ASSERT_TRUE(row.InsertRecords());
        EXPECT_EQ(Schedule(c.subCategory), c.stored);

        // S9 goes in between so that the second update has something to replace. Without it the
        // insert's value would still be there and the check would pass even if the update skipped
        // the column.
        row.Schedule = "S9";
        ASSERT_TRUE(row.UpdateRecords());
        row.Schedule = c.schedule;
        ASSERT_TRUE(row.UpdateRecords());
        EXPECT_EQ(Schedule(c.subCategory), c.stored);
    }
}

TEST_P(CategoryWriter, InsertStoresBlanksForEmptyRelatedCodesUpdateStoresThemAsTheyStand) {
    daCategory row = MakeCategory(Company(), "CA", "01");
    ASSERT_TRUE(row.InsertRecords());
    daCategory expected = row;
    expected.RelatedCategoryCode = " ";
    expected.RelatedSubCategoryCode = " ";
    EXPECT_EQ(Stored("CA"), std::vector<std::string>{Summary(expected)});

    row.SubCategoryName = "Bank";
    row.LastAccountNo = 12;
    row.AccountType = 0;
    row.OneMany = false;
    ASSERT_TRUE(row.UpdateRecords());
    // The expectation is the object itself, not the copy with blanks: the update must write the
    // related codes exactly as the object holds them.
    EXPECT_EQ(Stored("CA"), std::vector<std::string>{Summary(row)});
}

TEST_P(CategoryWriter, DeleteRemovesTheOneSubCategoryOfBothCodes) {
    for (const char* sub : {"01", "02", "03"}) ASSERT_TRUE(MakeCategory(Company(), "CA", sub).InsertRecords());
    // All three rows share the category code, so a delete keyed on that code alone would leave an
    // empty list.
    ASSERT_TRUE(MakeCategory(Company(), "CA", "02").DeleteRecords());

    std::vector<std::string> subCategories;
    for (const auto& c : ReaderOn(Company()).GetCategories("CA")) subCategories.push_back(c.Subcategorycode);
    std::sort(subCategories.begin(), subCategories.end());
    EXPECT_EQ(subCategories, (std::vector<std::string>{"01", "03"}));
}

DA_ON_BOTH_ENGINES(CategoryWriter);

}  // namespace
}  // namespace veltrano::test
