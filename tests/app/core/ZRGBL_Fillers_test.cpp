/*
 * Checks the rules and fillers behind the combo boxes: codes and entry texts are turned into each
 * other, and lists are filled from fixed choices or from the company database. The first test
 * works on plain values and ComboList objects alone. The FillersTest cases insert rows through the
 * fixture, run a filler on g, then read the entries, the selection and the edit text, where a
 * selected value of -1 means no entry is chosen.
 */
#include "app/core/ZRGBL_Fillers.h"

#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

TEST(ComboRules, PartyTypesEntriesAndSelection) {
    struct Case {
        const char* code;
        int index;
    } cases[] = {{"GD", 1}, {"SP", 6}, {"BY", 8}, {"SM", 10}, {"by", 0}, {"XX", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(PartyTypeToIndex(c.code), c.index);
        // Index 0 is the answer for every unmatched code, "by" in lower case included, so it has
        // no single code to map back to.
        if (c.index) {
            EXPECT_EQ(IndexToPartyType(c.index), c.code);
        }
    }
    EXPECT_EQ(IndexToPartyType(11), "");

    EXPECT_EQ(AccountCodeOfEntry(AccountEntryText("Sales", "SA1")), "SA1");
    // The title is longer than the fifty spaces of padding, and the code must still come back
    // whole.
    EXPECT_EQ(AccountCodeOfEntry(AccountEntryText(std::string(60, 'T'), "SA2")), "SA2");
    // Four more spaces lead the text when the tree id grows from four digits to six.
    EXPECT_EQ(ItemClassEntryText("0101", "Pumps"), "Pumps" + std::string(50, ' ') + "~!~0101");
    EXPECT_EQ(ItemClassEntryText("010102", "Small"), "    Small" + std::string(50, ' ') + "~!~010102");

    ComboList list;
    list.entries = {{"a", 5}, {"b", 7}, {"c", 7}};
    SelectComboByItemData(list, 7);
    // Entries 1 and 2 both carry 7 and the first wins; the search for 9 below finds nothing and
    // leaves that choice alone.
    EXPECT_EQ(list.selected, 1);
    SelectComboByItemData(list, 9);
    EXPECT_EQ(list.selected, 1);

    ComboList taxes;
    FillTaxGroups(taxes);
    // A second fill must replace the entries, not append to them.
    FillTaxGroups(taxes);
    EXPECT_EQ(taxes.entries.size(), 10u);
    ComboList approval;
    FillApprovalStatus(approval, "ORDER");
    EXPECT_TRUE(approval.entries.empty());
    FillApprovalStatus(approval, "INVOICE");
    EXPECT_EQ(approval.entries.size(), 2u);
    EXPECT_EQ(approval.selected, 0);
}

using FillersTest = CoreTest;

TEST_P(FillersTest, ListsFromTheCompany) {
    // Number 2 goes in before number 1, so Agra coming first shows that the filler sorts.
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 2}, {"AttributeValue", "Pune"}, {"AttributeType", "CI"}});
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 1}, {"AttributeValue", "Agra"}, {"AttributeType", "CI"}});
    Insert(*Company(), "AttributeDtls", {{"AttributeNo", 3}, {"AttributeValue", "West"}, {"AttributeType", "RG"}});
    ComboList cities;
    FillAttributeCombo(g, cities, "CI");
    ASSERT_EQ(cities.entries.size(), 2u);
    EXPECT_EQ(cities.entries[0].text, "Agra");
    EXPECT_EQ(cities.entries[0].itemData, 1);
    EXPECT_EQ(cities.selected, -1);

    ComboList headings;
    FillExciseTariffHeadings(g, headings);
    ASSERT_EQ(headings.entries.size(), 1u);
    EXPECT_EQ(headings.selected, -1);

    Insert(*Company(), "ItemMasterClass", {{"ICNo", 1}, {"ParentICNo", 0}, {"TreeID", "01"}, {"Description", "Root"}});
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 2}, {"ParentICNo", 1}, {"TreeID", "0101"}, {"Description", "Pumps"}});
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 3}, {"ParentICNo", 2}, {"TreeID", "010102"}, {"Description", "Small"}});
    ComboList classes;
    FillItemClasses(g, classes, true, true);
    ASSERT_EQ(classes.entries.size(), 3u);
    // With both flags on, the item data is the tree id read as a number, so "0101" gives 101; with
    // both off it is the ICNo.
    EXPECT_EQ(classes.entries[1].itemData, 101);
    EXPECT_EQ(classes.entries[2].itemData, 10102);
    EXPECT_EQ(classes.selected, 0);
    FillItemClasses(g, classes, false, false);
    EXPECT_EQ(classes.entries[2].itemData, 3);
    EXPECT_EQ(classes.selected, -1);
}

TEST_P(FillersTest, ClearingNumbersOfTheDay) {
    const Date day = *Date::FromParts(2007, 6, 5);
    ComboList editable, fixed;
    fixed.dropDownList = true;
    FillClearingNumbers(g, editable, day);
    FillClearingNumbers(g, fixed, day);
    EXPECT_EQ(editable.editText, "1");
    EXPECT_EQ(fixed.editText, "");
    EXPECT_EQ(fixed.selected, -1);

    Insert(*Company(), "CashHeader", {{"VoucherNo", "B1"}, {"Year", 708}, {"VoucherDate", SqlDate::Ymd(2007, 6, 5)}, {"ClearingNo", 3}});
    // The time of day must not hide this voucher; B3 repeats number 3 and B4 is a day late, which
    // leaves 3 and 4, the last one selected.
    Insert(*Company(), "CashHeader", {{"VoucherNo", "B2"}, {"Year", 708}, {"VoucherDate", SqlDate::YmdHms(2007, 6, 5, 10, 0, 0)}, {"ClearingNo", 4}});
    Insert(*Company(), "CashHeader", {{"VoucherNo", "B3"}, {"Year", 708}, {"VoucherDate", SqlDate::Ymd(2007, 6, 5)}, {"ClearingNo", 3}});
    Insert(*Company(), "CashHeader", {{"VoucherNo", "B4"}, {"Year", 708}, {"VoucherDate", SqlDate::Ymd(2007, 6, 6)}, {"ClearingNo", 9}});
    ComboList list;
    FillClearingNumbers(g, list, day);
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[1].text, "4");
    EXPECT_EQ(list.selected, 1);
}

DA_ON_BOTH_ENGINES(FillersTest);

}  // namespace
}  // namespace veltrano::test
