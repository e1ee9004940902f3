// The item and tax master writers: the Null rules of Make and the tax
// account code, excise headings deleted only by number and heading, and the
// generators (class numbers, tariff numbers, attribute numbers, class path
// codes) with their chained failure texts.
#include <gtest/gtest.h>

#include <string>

#include "common/Numbers.h"
#include "data/core/daCommon.h"
#include "data/items/daAttribute.h"
#include "data/items/daExcise.h"
#include "data/items/daItem.h"
#include "data/items/daItemClass.h"
#include "data/items/daSalesTax.h"
#include "tests/data/core/DaFixture.h"
#include "tests/data/core/DaTestHelpers.h"

namespace veltrano::test {
namespace {

// Checks the item, tax, excise, attribute and class writers by changing rows through their members
// and reading single columns back as text. Number and path code generators are tried on empty
// tables, after gaps, inside transactions and at the end of their range. Failures are matched on
// their leading location lines, since the text after them may be the engine's own. Objects are
// bound to the fixture's Company holder, so an insert and a following generator call see the same
// transaction.
class ItemWriters : public DaTest {
protected:
    // One column of one row, "<null>" for Null, "<none>" without a row.
    std::string Stored(const char* table, const char* column, const char* key, const Value& value) {
        // Table, column and key names become part of the statement text, while the value is bound
        // as a parameter and needs no quoting.
        Recordset rs = Company()->GetRecordset(std::string("SELECT \"") + column + "\" FROM \"" + table + "\" WHERE \"" +
                                                   key + "\" = ?",
                                               {value});
        // The end-of-rows test has to come before the field is read, as there is no current row to
        // read from otherwise.
        if (rs.Eof()) return "<none>";
        return rs.Field(0).IsNull() ? "<null>" : rs.Field(0).AsText();
    }
    // Builds a heading without storing it. Number 0 with an empty heading serves merely as an
    // object on which to call GetMaxExciseId.
    daExcise Tariff(int id, const char* heading) {
        daExcise e;
        e.Initial(Company());
        e.ExciseID = id;
        e.ExTariffHeading = heading;
        return e;
    }
    // A failed assertion leaves only this helper, not the test that called it, and GoogleTest
    // allows it here because the function returns void.
    void AddClass(int number, int parent, const char* treeId) {
        daItemClass c;
        c.Initial(Company());
        c.ICNo = number;
        c.ParentICNo = parent;
        c.Description = "Class " + std::to_string(number);
        c.TreeID = treeId;
        ASSERT_TRUE(c.InsertRecords());
    }
    static bool StartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }
};

TEST_P(ItemWriters, MakeIsNullOnlyWhenInsertedEmpty) {
    struct Case {
        const char* code;
        const char* make;
        const char* inserted;
        const char* updated;
    } cases[] = {
        {"P1", "", "<null>", ""},
        {"P2", " ", " ", " "},
        {"P3", "Acme", "Acme", "Acme"},
    };
    // Insert and update are given the same unchanged object, so any difference between the two
    // stored values comes from the writer's rules. For P1 the empty text is Null after the insert
    // and an empty text after the update; the single blank of P2 is kept both times.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        daItem item;
        item.Initial(Company());
        item.ItemCode = c.code;
        item.Make = c.make;
        ASSERT_TRUE(item.InsertRecords());
        EXPECT_EQ(Stored("ItemMaster", "Make", "ItemCode", c.code), c.inserted);
        ASSERT_TRUE(item.UpdateRecords());
        EXPECT_EQ(Stored("ItemMaster", "Make", "ItemCode", c.code), c.updated);
    }
    daItem missing;
    missing.Initial(Company());
    missing.ItemCode = "NOPE";
    EXPECT_TRUE(StartsWith(ErrorOf([&] { missing.DeleteRecords(); }).Description(),
                           "Data Acces:daItem. Function: DeleteRecodrs.\r\n"));
}

TEST_P(ItemWriters, TaxAccountCodeOfBlanksIsNullOnInsertAndUpdate) {
    struct Case {
        const char* code;
        const char* account;
        const char* stored;
    } cases[] = {
        {"VAT01", "", "<null>"},
        {"VAT02", "  ", "<null>"},
        {"VAT03", " AB1 ", " AB1 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        daSalesTax t;
        t.Initial(Company());
        t.TaxID = c.code;
        t.PostTxn = " ";  // kept unchanged, not trimmed
        // A real code goes in first, so the update that follows has something to replace and a
        // Null result cannot be left over from the insert.
        t.PostTxnAccCode = "AB2";
        ASSERT_TRUE(t.InsertRecords());
        EXPECT_EQ(Stored("SalesTaxMaster", "PostTxnAccCode", "TaxID", c.code), "AB2");
        t.PostTxnAccCode = c.account;
        ASSERT_TRUE(t.UpdateRecords());
        EXPECT_EQ(Stored("SalesTaxMaster", "PostTxnAccCode", "TaxID", c.code), c.stored);
        // The row is removed and inserted again with the same object, which tests the insert rule
        // on the same account text without a duplicate key. The blanks around " AB1 " are kept, so
        // blanks decide only whether the code counts as empty.
        ASSERT_TRUE(t.DeleteRecords());
        ASSERT_TRUE(t.InsertRecords());
        EXPECT_EQ(Stored("SalesTaxMaster", "PostTxnAccCode", "TaxID", c.code), c.stored);
        EXPECT_EQ(Stored("SalesTaxMaster", "PostTxn", "TaxID", c.code), " ");
    }
    daSalesTax missing;
    missing.Initial(Company());
    missing.TaxID = "LST09";
    EXPECT_TRUE(StartsWith(ErrorOf([&] { missing.UpdateRecords(); }).Description(),
                           "Data Acces:daSalesTax . Function: UpdateRecodrs.\r\n"));
}

TEST_P(ItemWriters, ExciseNumbersFollowTheHighestAndDeleteNeedsTheHeading) {
    // An empty table gives 1 as the first number.
    EXPECT_EQ(Tariff(0, "").GetMaxExciseId(), 1);
    // The gap before 7 matters: the next number is 8, one above the highest, whereas counting rows
    // would give 4.
    for (int id : {1, 2, 7}) ASSERT_TRUE(Tariff(id, ("8401." + std::to_string(id)).c_str()).InsertRecords());
    EXPECT_EQ(Tariff(0, "").GetMaxExciseId(), 8);

    // Number 7 exists, but under heading 8401.7, so the delete must fail and leave the row in
    // place.
    Error e = ErrorOf([&] { Tariff(7, "8401.1").DeleteRecords(); });
    EXPECT_TRUE(StartsWith(e.Description(), "Data Acces:daExcise. Function: DeleteRecodrs.\r\n"));
    EXPECT_EQ(Stored("ExciseMaster", "ExTariffHeading", "ExciseId", 7), "8401.7");
    ASSERT_TRUE(Tariff(7, "8401.7").DeleteRecords());
    // With 7 gone the highest number is 2, so the generator answers 3. Numbers freed at the top
    // are handed out again.
    EXPECT_EQ(Tariff(0, "").GetMaxExciseId(), 3);

    // The row was stored with heading 8401.2. The update finds it by number alone, so the heading
    // itself can be changed.
    daExcise renamed = Tariff(2, "8402");
    renamed.ExDutyPercent = 12.5;
    ASSERT_TRUE(renamed.UpdateRecords());
    EXPECT_EQ(Stored("ExciseMaster", "ExTariffHeading", "ExciseId", 2), "8402");
    EXPECT_TRUE(StartsWith(ErrorOf([&] { Tariff(9, "X").UpdateRecords(); }).Description(),
                           "Data Acces:daExcise. Function: UpdateRecodrs.\r\n"));

    // This is the largest value of a 32-bit signed integer, so adding 1 must raise an overflow
    // error. Its description lists the outer member first, then the inner one, then the cause.
    ASSERT_TRUE(Tariff(2147483647, "TOP").InsertRecords());
    e = ErrorOf([&] { Tariff(0, "").GetMaxExciseId(); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Description(), std::string("Data Acces:daExcise . Function: GetMaxExciseId.\r\n"
                                           "Data Acces:daReadall . Function: GetMaxNO.\r\n") +
                                   kOverflowDescription);

    // The engine's own refusal comes third.
    Company()->Connection()->Execute("DROP TABLE \"ExciseMaster\"");
    e = ErrorOf([&] { Tariff(0, "").GetMaxExciseId(); });
    EXPECT_TRUE(StartsWith(e.Description(), "Data Acces:daExcise . Function: GetMaxExciseId.\r\n"
                                            "Data Acces:daReadall . Function: GetMaxNO.\r\n"));
    // The engine's wording is not fixed, so the test asks only that some text follows the two
    // locations.
    EXPECT_GT(e.Description().size(), std::string("Data Acces:daExcise . Function: GetMaxExciseId.\r\n"
                                                  "Data Acces:daReadall . Function: GetMaxNO.\r\n")
                                          .size());
}

TEST_P(ItemWriters, AttributeNumberCountsRowsOfTheOpenTransaction) {
    for (int number : {1, 2, 7}) {
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", number}, {"AttributeType", "UM"}, {"AttributeValue", "x"}});
    }
    daAttribute a;
    a.Initial(Company());
    Company()->BeginTrans();
    a.AttributeNo = a.GetMaxAttributeNo();
    // The stored numbers are 1, 2 and 7, so the next is 8.
    EXPECT_EQ(a.AttributeNo, 8);
    a.AttributeType = "CI";
    ASSERT_TRUE(a.InsertRecords());
    // The row just inserted is not committed yet but already counts, giving 9. The call returns
    // the number and leaves the object's own AttributeNo at 8.
    EXPECT_EQ(a.GetMaxAttributeNo(), 9);
    EXPECT_EQ(a.AttributeNo, 8);
    Company()->RollbackTrans();
    // The rollback removed row 8, so its number is free again.
    EXPECT_EQ(a.GetMaxAttributeNo(), 8);
}

TEST_P(ItemWriters, ClassNumbersAndPathCodesCountDirectChildrenOnly) {
    daItemClass gen;
    gen.Initial(Company());
    EXPECT_EQ(gen.GetMaxIcNo(), 1);
    // An empty parent code with parent number 0 asks for a top-level code, and the first one is
    // 01.
    EXPECT_EQ(gen.GetMaxTreeId("", 0), "01");
    AddClass(1, 0, "01");
    AddClass(2, 0, "02");
    AddClass(3, 0, "03");
    EXPECT_EQ(gen.GetMaxTreeId("03", 3), "0301");
    EXPECT_EQ(gen.GetMaxTreeId("03", 0), "0301");  // the parent's own row is not a child
    AddClass(4, 3, "0309");
    AddClass(5, 4, "030999");  // a grandchild
    AddClass(7, 1, "0199");
    // The highest direct child of 03 is 0309, so the next is 0310. The grandchild 030999 would
    // lead elsewhere if every code beginning with 03 were counted.
    EXPECT_EQ(gen.GetMaxTreeId("03", 3), "0310");
    EXPECT_EQ(gen.GetMaxTreeId("03", 0), "0310");
    EXPECT_EQ(gen.GetMaxTreeId("01", 1), "01A1");  // letters restart at 1 here
    // Past 99 the last two characters become a letter and a digit from 1 to 9. After 01A9 comes
    // 01B1, so no generated code ends in 0, though a stored 01B0 is still followed by 01B1.
    for (const auto& [last, next] : {std::pair{"01A1", "01A2"}, {"01A9", "01B1"}, {"01B0", "01B1"}, {"01Z8", "01Z9"}}) {
        SCOPED_TRACE(last);
        // Each code is added in its own transaction and rolled back, so class number 9 can be
        // reused and 0199 is again the highest child for the next pass.
        Company()->BeginTrans();
        AddClass(9, 1, last);
        EXPECT_EQ(gen.GetMaxTreeId("01", 1), next);
        Company()->RollbackTrans();
    }
    EXPECT_EQ(gen.GetMaxTreeId("", 0), "04");  // children of top classes do not count
    // The highest number kept is 7, since the rows numbered 9 were rolled back.
    EXPECT_EQ(gen.GetMaxIcNo(), 8);

    // Z9 is the last code under a parent, so asking for another must fail instead of growing
    // longer or starting over.
    AddClass(8, 2, "02Z9");
    Error e = ErrorOf([&] { gen.GetMaxTreeId("02", 2); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_TRUE(StartsWith(e.Description(), "Data Acces:daItemClass . Function: GetMaxTreeID.\r\n"));

    // Update keeps the number, rewrites the rest and stores empty texts as such.
    daItemClass c;
    c.Initial(Company());
    c.ICNo = 4;
    c.ParentICNo = 3;
    c.TreeID = "0309";
    // Description was never set on this object, so the old text "Class 4" is replaced by an empty
    // text, not Null.
    ASSERT_TRUE(c.UpdateRecords());
    EXPECT_EQ(Stored("ItemMasterClass", "Description", "ICNo", 4), "");
    ASSERT_TRUE(c.DeleteRecords());
    EXPECT_EQ(Stored("ItemMasterClass", "TreeID", "ICNo", 5), "030999");  // children are the caller's
    EXPECT_TRUE(StartsWith(ErrorOf([&] { c.DeleteRecords(); }).Description(),
                           "Data Acces:daItemClass. Function: DeleteRecodrs.\r\n"));

    // The class number is read under this member's location alone.
    AddClass(2147483647, 0, "05");
    const Error overflow = ErrorOf([&] { gen.GetMaxIcNo(); });
    EXPECT_EQ(overflow.Number(), kDataAccessError);
    EXPECT_TRUE(StartsWith(overflow.Description(), "Data Acces:daItemClass . Function: GetMaxICNO.\r\n"));
    EXPECT_EQ(overflow.Description().find("GetMaxNO"), std::string::npos) << overflow.Description();
}

// Supplies the engines for the parameterised tests above, which do not run without it.
DA_ON_BOTH_ENGINES(ItemWriters);

}  // namespace
}  // namespace veltrano::test
