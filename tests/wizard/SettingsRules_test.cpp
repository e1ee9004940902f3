// The settings step's proposals and checks: the year proposed around the
// April boundary and the refusals in their order.
#include "wizard/SettingsRules.h"

#include <gtest/gtest.h>

namespace veltrano::wizard {
namespace {

Date Day(int y, int m, int d) { return *Date::FromParts(y, m, d); }

TEST(SettingsRules, ProposesTheYearHoldingToday) {
    const struct {
        Date today, from, to;
    } cases[] = {
        {Day(2008, 2, 15), Day(2007, 4, 1), Day(2008, 3, 31)},
        {Day(2008, 3, 31), Day(2007, 4, 1), Day(2008, 3, 31)},
        {Day(2008, 4, 1), Day(2008, 4, 1), Day(2009, 3, 31)},
        {Day(2008, 12, 31), Day(2008, 4, 1), Day(2009, 3, 31)},
    };
    for (const auto& c : cases) {
        const auto [from, to] = ProposedYear(c.today);
        EXPECT_EQ(from, c.from) << FormatDate(c.today, "dd/MM/yyyy");
        EXPECT_EQ(to, c.to) << FormatDate(c.today, "dd/MM/yyyy");
    }
}

TEST(SettingsRules, RefusesInOrderAndLetsBlanksPass) {
    const SettingsInput good{"Acme Traders", "ACME", "/data/ACME0708.mdb", Day(2007, 4, 1), Day(2008, 3, 31)};
    EXPECT_FALSE(ValidateSettings(good));
    auto blanks = good;
    blanks.name = " ";
    blanks.alias = " ";
    EXPECT_FALSE(ValidateSettings(blanks));

    const struct {
        SettingsInput input;
        SettingsField field;
        const char* text;
    } cases[] = {
        {{"", "", "", good.from, good.to}, SettingsField::Name, "Please enter Company Name."},
        {{"Acme", "", "", good.from, good.to}, SettingsField::Alias, "Please enter Abbriviation."},
        {{"Acme", "ACME", "", good.from, good.to}, SettingsField::Location,
         "Please select location to store database."},
        {{"Acme", "ACME", "/x.mdb", good.to, good.from}, SettingsField::FromDate, kYearReversedText},
    };
    for (const auto& c : cases) {
        const auto problem = ValidateSettings(c.input);
        ASSERT_TRUE(problem) << c.text;
        EXPECT_EQ(problem->field, c.field) << c.text;
        EXPECT_EQ(problem->message, c.text);
    }
}

// Next goes on in the tree's order from where the user stands, a page seen
// before or not, comes back from the last page for a page skipped by a
// click, and ends only when every page was shown.
TEST(SettingsRules, NextGoesToThePageNotYetShown) {
    std::set<int> all;
    for (int page : kSettingsPageOrder) all.insert(page);
    std::set<int> allButAddress = all;
    allButAddress.erase(1);
    const struct {
        std::set<int> shown;
        int current;
        std::optional<int> next;
    } cases[] = {
        {{0}, 0, 1},
        {{0, 1, 2}, 2, 3},
        {{0, 11}, 11, 1},
        {{0, 5}, 0, 1},
        {{0, 1, 2, 3, 4}, 2, 3},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, 6, 7},  // Range and Division passed by the arrows
        {{0, 1, 2, 3, 4, 5, 6, 7, 9}, 7, 8},
        {allButAddress, 11, 1},
        {all, 11, std::nullopt},
        {all, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        EXPECT_EQ(NextSettingsPage(c.shown, c.current), c.next);
    }
}

}  // namespace
}  // namespace veltrano::wizard
