// The explorer's lists: one kind by name under the name filter (wildcards
// and a quote in the filter), a grouping value listing buyers only, and the
// grouping keys; parties of one name by code.
#include <gtest/gtest.h>

#include "app/parties/PartyExplorerRules.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

class PartyExplorerRules : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", 12}, {"AttributeValue", "Pune"}, {"AttributeType", "CI"}});
        Insert(*Company(), "AttributeDtls", {{"AttributeNo", 3}, {"AttributeValue", "West"}, {"AttributeType", "RG"}});
        Party("BR1", "Anand", "BR", 12, 3);
        Party("BR2", "Bose", "BR", 0, 0);
        Party("BR3", "O'Neil", "BR", 0, 0);
        Party("BR4", "Abbas", "BR", 0, 0);
        Party("BY1", "Zeta Mills", "BY", 12, 0);
        Party("BY2", "Alpha Mills", "BY", 0, 0);
        Party("SP1", "Pune Supplies", "SP", 12, 0);
    }
    void Party(const char* code, const char* name, const char* type, int city, int region) {
        Insert(*Company(), "PartyMaster",
               {{"PartyCode", code}, {"PartyName", name}, {"PartyType", type}, {"City", city}, {"Region", region},
                {"Telephone", "555"}});
    }
    static std::string Codes(const std::vector<PartyListRow>& rows) {
        std::string out;
        for (const auto& r : rows) out += r.code + " ";
        return out;
    }
};

TEST_P(PartyExplorerRules, NameFilterAndGroupingSelectTheRows) {
    const struct {
        const char* type;
        const char* filter;
        const char* codes;
    } cases[] = {
        {"BR", "", "BR4 BR1 BR2 BR3 "},
        {"BR", "  ", "BR4 BR1 BR2 BR3 "},
        {"BR", "A*", "BR4 BR1 "},
        {"BR", "a", "BR4 BR1 "},
        {"BR", "?n", "BR1 "},
        {"BR", "O'N", "BR3 "},
        {"BR", "%", ""},
        {"SP", "A*", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.filter + "'");
        EXPECT_EQ(Codes(ListParties(Db(), c.type, c.filter)), c.codes);
    }
    const auto anand = ListParties(Db(), "BR", "Anand");
    ASSERT_EQ(anand.size(), 1u);
    EXPECT_EQ(anand[0].city + "|" + anand[0].region + "|" + anand[0].telephone, "Pune|West|555");

    // The city value lists buyers only, though a supplier carries it too.
    const auto pune = ConditionOfValueKey(GroupingValueKey("CI", 12));
    ASSERT_TRUE(pune.has_value());
    EXPECT_EQ(pune->column, "City");
    EXPECT_EQ(Codes(ListParties(Db(), "BY", "", pune)), "BY1 ");
    EXPECT_EQ(Codes(ListParties(Db(), "BY", "A", pune)), "");
}

// Names compare without case, so these three are one name: they come by
// code, whatever order they were made in.
TEST_P(PartyExplorerRules, PartiesOfOneNameComeByCode) {
    Party("BR6", "bose", "BR", 0, 0);
    Party("BR5", "BOSE", "BR", 0, 0);
    EXPECT_EQ(Codes(ListParties(Db(), "BR", "B")), "BR2 BR5 BR6 ");
}

TEST_P(PartyExplorerRules, GroupingValuesAndKeys) {
    const auto values = ReadGroupingValues(Db(), *GroupingOfKey("BY_City"));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].key, "BY~CI12");
    EXPECT_EQ(values[0].text, "Pune");
    for (const char* notAValue : {"BY~", "BY~XX12", "BY~CIab", "BY_City", "SP"}) {
        EXPECT_FALSE(ConditionOfValueKey(notAValue).has_value()) << notAValue;
    }
    EXPECT_EQ(PartyMenuCaptions("Supplier"),
              (std::vector<std::string>{"New Supplier", "Edit Supplier", "Delete Supplier", "View Supplier",
                                        "Search Supplier..."}));
}

DA_ON_BOTH_ENGINES(PartyExplorerRules);

}  // namespace
}  // namespace veltrano::test
