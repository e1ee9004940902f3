/*
 * Runs the master comparison between the open year and the next one and checks the status lines it
 * logs. Each test puts rows into one or both years, calls the fixture's Run, then reads the log
 * either whole or through Findings, which strips the frame lines. Because the frame is fixed,
 * whatever is left is a difference between the two years, in the order the masters are compared.
 */
#include "app/yearend/MasterSync.h"
#include "tests/app/yearend/NextYearFixture.h"

namespace veltrano::test {
namespace {

class MasterSyncTest : public NextYearTest {
protected:
    // The lines between the run's own opening and closing ones that are not
    // a master's started/over line: the findings.
    std::vector<std::string> Findings() const {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            // With position 0, rfind matches only at the start of the line, so a finding, which
            // starts with a row's key or with dashes, is kept.
            if (line.rfind("Syncronising ", 0) == 0 || line.rfind("Master Syncronisation", 0) == 0 ||
                line == yearend::kOpeningNextYear) {
                continue;
            }
            out.push_back(line);
        }
        return out;
    }
    yearend::TransferOutcome Run() {
        // The run opens the next year exclusively, so the fixture's own connection is closed
        // first.
        CloseNext();
        // A test may run the sync twice; without this the second run's findings would be mixed
        // with the first's lines.
        lines.clear();
        return yearend::RunMasterSync(g, request, hooks);
    }
};

TEST_P(MasterSyncTest, AgreeingMastersGiveTheFrameLinesOnly) {
    ASSERT_TRUE(Run().ok);
    // One started line, one opening line, a started and an over line for each of eight masters,
    // and one completed line: 1 + 1 + 16 + 1 = 19.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "Master Syncronisation Started!");
    EXPECT_EQ(lines[1], "Opening Next FY Database Exclusively...");
    EXPECT_EQ(lines[2], "Syncronising Category Master - Started!...");
    EXPECT_EQ(lines[3], "Syncronising Category Master - Over!...");
    EXPECT_EQ(lines[4], "Syncronising Account Master - Started!...");
    EXPECT_EQ(lines[16], "Syncronising Sales Tax Master - Started!...");
    EXPECT_EQ(lines[17], "Syncronising Sales Tax Master - Over!...");
    EXPECT_EQ(lines[18], "Master Syncronisation Completed!");

    MakeAccount("CK1");
    // The finding prints the title after the code, so the title is set to a known text.
    Exec(*Company(), "UPDATE \"AccountMaster\" SET \"Accounttitle\" = 'Closing Stock' WHERE \"Accountcode\" = 'CK1'");
    ASSERT_TRUE(Run().ok);
    EXPECT_EQ(Findings(), std::vector<std::string>{"CK1 Closing Stock does not exist in 2008-2009"});
}

TEST_P(MasterSyncTest, NamesCompareExactlyAndOnlyOpenYearRowsAreReported) {
    const struct {
        const char* code;
        const char* open;  // nullptr: not in the open year
        const char* next;  // nullptr: not in the next year
    } parties[] = {
        {"P1", "Party One", "Party 1"}, {"P2", "Acme", "ACME"}, {"P3", "Beta ", "Beta"},
        {"P4", "Gamma", nullptr},       {"P5", nullptr, "Delta"}, {"P6", "Same", "Same"},
    };
    for (const auto& p : parties) {
        if (p.open) Insert(*Company(), "PartyMaster", {{"PartyCode", p.code}, {"PartyName", p.open}});
        if (p.next) NextInsert("PartyMaster", {{"PartyCode", p.code}, {"PartyName", p.next}});
    }
    // A category without a sub-category name in either year never matches.
    Insert(*Company(), "CategoryMaster", {{"Categorycode", "99"}, {"Categoryname", "X"}, {"Subcategorycode", "01"}});
    NextInsert("CategoryMaster", {{"Categorycode", "99"}, {"Categoryname", "X"}, {"Subcategorycode", "01"}});
    // Numeric keys are looked up as numbers.
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 8}, {"Description", "Nuts"}, {"TreeID", "T8"}});
    NextInsert("ItemMasterClass", {{"ICNo", 8}, {"Description", "Nut"}, {"TreeID", "T8"}});
    // 70 agrees in both years and gives no finding. As numbers 8 comes before 70, as text after
    // it.
    Insert(*Company(), "ItemMasterClass", {{"ICNo", 70}, {"Description", "Bolts"}, {"TreeID", "T70"}});
    NextInsert("ItemMasterClass", {{"ICNo", 70}, {"Description", "Bolts"}, {"TreeID", "T70"}});

    ASSERT_TRUE(Run().ok);
    // A mismatch gives two lines, the open year's row and then the next year's; a missing row
    // gives one. P5, only in the next year, and P6, the same in both, give none.
    EXPECT_EQ(Findings(), (std::vector<std::string>{
                              "99 X 01  does not match in 2008-2009",
                              "----99 X 01 ",
                              "P1 Party One does not match in 2008-2009----",
                              "----P1 Party 1",
                              "P2 Acme does not match in 2008-2009----",
                              "----P2 ACME",
                              "P3 Beta  does not match in 2008-2009----",
                              "----P3 Beta",
                              "P4 Gamma does not exist in 2008-2009",
                              "8 Nuts does not match in 2008-2009----",
                              "----8 Nut",
                          }));
    // Differences are only reported: the run still succeeds and reaches its closing line.
    EXPECT_EQ(lines.back(), "Master Syncronisation Completed!");
}

INSTANTIATE_TEST_SUITE_P(Kinds, MasterSyncTest, testing::Values(DbKind::File, DbKind::Server), DaKindName);

}  // namespace
}  // namespace veltrano::test
