// Chart rows: what a row stores and reads back (blanks for empty related
// codes, no schedule for a blank one), the Byte limit of the account type,
// rewrites and deletes by both codes, and the collection's filters and keys.
#include "business/accounts/boCategory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "business/accounts/boCategories.h"
#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

class boCategoryTest : public CompanyTest {
protected:
    std::shared_ptr<boCategory> Row(const std::string& category, const std::string& sub) {
        auto row = std::make_shared<boCategory>();
        row->Initial(Company());
        row->Category = category;
        row->Subcategory = sub;
        return row;
    }
    std::shared_ptr<boCategories> Read(const std::string& category, const std::string& sub = {}) {
        auto rows = std::make_shared<boCategories>();
        rows->Initial(Company());
        rows->ReadAll(category, sub);
        return rows;
    }
};

TEST_P(boCategoryTest, TaxableExpenseRowOfTheWizardReadsBackWithTheStoredForms) {
    auto row = Row("PL", "TS");
    row->Categoryname = "PROFIT & LOSS";
    row->SubCategoryName = "Taxable Expense";
    row->AccountType = 5;
    ASSERT_TRUE(row->Add());

    auto rows = Read("PL", "TS");
    ASSERT_EQ(rows->Count(), 1);
    auto back = rows->Item(boCategories::KeyOf("pl", "ts"));  // both codes, any case
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Categoryname, "PROFIT & LOSS");
    EXPECT_EQ(back->SubCategoryName, "Taxable Expense");
    EXPECT_EQ(back->AccountType, 5);
    EXPECT_EQ(back->LastAccountNo, 0);
    EXPECT_EQ(back->CrDr, 0);
    EXPECT_FALSE(back->Consolidated || back->OneMany);
    EXPECT_EQ(back->CategoryOrder + back->SubCategoryOrder + back->Schedule, "");
    EXPECT_EQ(back->RelatedCategory, " ");
    EXPECT_EQ(back->RelatedSubCategory, " ");
    EXPECT_EQ(Boxes(), 0u);
}

TEST_P(boCategoryTest, AccountTypeMustFitItsByte) {
    struct Case {
        int type;
        const char* sub;
        bool stored;
    };
    for (const Case c : {Case{255, "T5", true}, Case{256, "T6", false}, Case{-1, "TM", false}}) {
        SCOPED_TRACE(c.type);
        auto row = Row("XA", c.sub);
        row->AccountType = c.type;
        EXPECT_EQ(row->Add(), c.stored);
        EXPECT_EQ(One("SELECT COUNT(*) FROM \"CategoryMaster\" WHERE \"Subcategorycode\" = ?", {row->Subcategory}),
                  c.stored ? "1" : "0");
        if (!c.stored) {
            EXPECT_EQ(LastModule(), "Business Object: boCategory. Method: Add");
        }
    }
    EXPECT_EQ(Read("XA", "T5")->Item(boCategories::KeyOf("XA", "T5"))->AccountType, 255);
}

TEST_P(boCategoryTest, EditAndDeleteAddressTheRowOfBothCodes) {
    StoreCategory("CA", "CS", 3, 4, "S9");
    StoreCategory("CA", "BK", 7, 0, "S8");

    auto cash = Read("CA", "CS")->Item(boCategories::KeyOf("CA", "CS"));
    cash->Initial(Company());
    cash->SubCategoryName = "Cash in hand";
    cash->Schedule = "";  // never set: the stored schedule is cleared
    ASSERT_TRUE(cash->Edit());
    EXPECT_EQ(Rows("SELECT \"Subcategorycode\", \"Subcategoryname\", \"Lastaccountno\", \"Schedule\" FROM "
                   "\"CategoryMaster\" ORDER BY \"Subcategorycode\""),
              (std::vector<std::string>{"BK|Sub BK|7|S8", "CS|Cash in hand|3|<null>"}));

    ASSERT_TRUE(Row("CA", "CS")->Delete());
    EXPECT_EQ(Rows("SELECT \"Subcategorycode\" FROM \"CategoryMaster\""), (std::vector<std::string>{"BK"}));

    EXPECT_FALSE(Row("CA", "CS")->Edit());
    EXPECT_EQ(LastModule(), "Business Object: boCategory. Method: Edit");
    EXPECT_FALSE(Row("CA", "CS")->Delete());
    EXPECT_EQ(LastModule(), "Business Object: boCategory. Method: Delete");
}

TEST_P(boCategoryTest, ReadAllFiltersByEachCodeGivenAndAppends) {
    StoreCategory("CA", "CS", 0);
    StoreCategory("CA", "BK", 0);
    StoreCategory("PL", "CS", 0);
    EXPECT_EQ(Read("", "")->Count(), 3);
    EXPECT_EQ(Read(" ", "CS")->Count(), 2);
    EXPECT_EQ(Read("CA")->Count(), 2);
    // Codes that join to the same text are still two rows.
    StoreCategory("A", "BC", 0);
    StoreCategory("AB", "C", 0);
    EXPECT_EQ(Read("", "")->Count(), 5);

    auto none = Read("ZZ");
    EXPECT_EQ(none->Count(), 0);
    EXPECT_EQ(Boxes(), 0u);  // nothing matched: no message

    // A second read over the same rows: one message per row, nothing added,
    // and still true.
    auto rows = Read("CA");
    EXPECT_TRUE(rows->ReadAll("CA", ""));
    EXPECT_EQ(rows->Count(), 2);
    EXPECT_EQ(Boxes(), 2u);
    EXPECT_EQ(LastModule(), "Business Object: boCategories. Function: Add");
}

DA_ON_BOTH_ENGINES(boCategoryTest);

}  // namespace
}  // namespace veltrano::test
