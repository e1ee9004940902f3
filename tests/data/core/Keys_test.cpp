// Key generators of the system database on both engines: successor tables
// (numeric, past the width, letter stage of groups, keys of other shapes
// passed over), the existing-year marker of GetFYId, and the 5555 chain of a
// generator failing inside the class that called it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Numbering.h"
#include "data/core/daCommon.h"
#include "data/core/daReadAll.h"
#include "data/system/daMstGroup.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

// The generators read the system database, so the helpers below fill that one. Each test stores
// exactly the keys it needs before asking for the next.
class KeyGenerators : public DaTest {
protected:
    // Empties the table, then adds one active row per key, so what an earlier case stored can't
    // raise the serial of a later one. Only the three tables named here get rows; a new case on
    // another table needs a branch of its own.
    void Store(const std::string& table, const std::vector<std::string>& keys) {
        auto& s = *System();
        Exec(s, "DELETE FROM " + Dialect::QuoteIdentifier(table));
        int n = 0;
        for (const auto& k : keys) {
            ++n;
            if (table == "MstComp") Insert(s, table, {{"CompanyId", k}, {"CompanyName", "Co"}, {"Status", "A"}});
            if (table == "MstGroup") Insert(s, table, {{"GroupID", k}, {"GroupName", "G"}, {"Status", "A"}});
            // The running number gives each row its own year, F1, F2 and so on, so no two rows of
            // company C1 name the same one.
            if (table == "Comp2FY") {
                Insert(s, table, {{"Comp2FYId", k}, {"CompanyId", "C1"}, {"FYId", "F" + std::to_string(n)},
                                  {"ConnectionString", "x"}, {"Status", "A"}});
            }
        }
    }
    // Adds to the years already stored and clears nothing, so the order of calls in a test decides
    // what each later lookup sees.
    void StoreYear(const std::string& id, SqlDate from, SqlDate to, const std::string& status) {
        Insert(*System(), "MstFY",
               {{"FYId", id}, {"FYName", "Y"}, {"FYFromDate", from}, {"FYToDate", to}, {"Status", status}});
    }
};

// The serial is compared within its own shape: after C200708009 and C200708010 comes C200708011. A
// company serial may outgrow three digits, 999 giving 1000, while a group serial keeps two
// characters and goes from 99 to A1. That is why G2007100 is passed over and G200705 leads to
// G200706.
TEST_P(KeyGenerators, NextKeyFollowsTheLargestSerialOfTheKeysShape) {
    auto r = ReaderOn(System());
    // One case holds the keys stored beforehand, the prefix asked for and the key that must come
    // back.
    struct Case {
        const char* table;
        std::vector<std::string> stored;
        const char* prefix;
        const char* next;
    } cases[] = {
        {"MstComp", {}, "C200708", "C200708001"},
        {"MstComp", {"C200708009"}, "C200708", "C200708010"},
        {"MstComp", {"C200708009", "C200708010"}, "C200708", "C200708011"},
        {"MstComp", {"C200607005"}, "C200708", "C200708001"},                    // another prefix
        {"MstComp", {"C200708999"}, "C200708", "C2007081000"},                   // past the width, not a repeat
        {"MstComp", {"C200708", "C200708AB", "C200708004"}, "C200708", "C200708005"},  // foreign shapes passed over
        {"Comp2FY", {}, "CF", "CF0001"},
        {"Comp2FY", {"CF0009", "CF0010"}, "CF", "CF0011"},
        {"MstGroup", {}, "G2007", "G200701"},
        {"MstGroup", {"G200709", "G200710"}, "G2007", "G200711"},
        {"MstGroup", {"G200612"}, "G2007", "G200701"},
        {"MstGroup", {"G200799", "G2007A1"}, "G2007", "G2007A2"},
        {"MstGroup", {"G2007100", "G200705"}, "G2007", "G200706"},
    };
    for (const auto& c : cases) {
        // The trace names table, prefix and number of stored keys, as one loop runs all three
        // generators.
        SCOPED_TRACE(std::string(c.table) + " " + c.prefix + " after " + std::to_string(c.stored.size()) + " keys");
        Store(c.table, c.stored);
        // The table name picks the generator; whatever is neither MstComp nor Comp2FY goes to the
        // group generator.
        std::string next = std::string(c.table) == "MstComp"   ? r.GetCompanyId(c.prefix)
                           : std::string(c.table) == "Comp2FY" ? r.GetComp2FyId(c.prefix)
                                                               : r.GetMaxGroupId(c.prefix);
        EXPECT_EQ(next, c.next);
    }
}

// Z9 is the last value of the letter stage. The generator must raise an error there, not return a
// longer key or start again.
TEST_P(KeyGenerators, GroupSeriesEndsWithAClearError) {
    Store("MstGroup", {"G2007Z9"});
    Error e = ErrorOf([&] { ReaderOn(System()).GetMaxGroupId("G2007"); });
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Source(), kNumberingSource);
    // The text is compared to the letter, with its spacing and the spelling GetMaxGroupID, which
    // differs from the method's own name.
    EXPECT_EQ(e.Description(),
              "Data Acces:daReadAll . Function: GetMaxGroupID  .\r\nThe series has no value left after \"G2007Z9\".");
}

// A trailing E tells the caller that the key belongs to a stored year with the same two dates;
// without it the key is new. The calls and inserts alternate, so their order matters.
TEST_P(KeyGenerators, YearWithTheSameDatesIsHandedBackMarkedExisting) {
    auto r = ReaderOn(System());
    const Date from = *Date::FromParts(2007, 4, 1), to = *Date::FromParts(2008, 3, 31);
    EXPECT_EQ(r.GetFYId("F200708", from, to), "F200708001");
    StoreYear("F200708001", SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31), "I");
    EXPECT_EQ(r.GetFYId("F200708", from, to), "F200708001E");
    // Two years now share both dates and a third shares only the start. A lookup matching on the
    // start alone would wrongly hand back F200708003E.
    StoreYear("F200708002", SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2008, 3, 31), "A");
    StoreYear("F200708003", SqlDate::Ymd(2007, 4, 1), SqlDate::Ymd(2007, 9, 30), "A");
    struct Case {
        const char* prefix;
        Date from, to;
        const char* expected;
    } cases[] = {
        {"F200708", from, to, "F200708002E"},                  // the higher of two, whatever the status
        {"F199900", from, to.At(15, 30), "F200708002E"},       // any prefix; the time of day plays no part
        {"F200708", from, *Date::FromParts(2008, 3, 30), "F200708004"},
        {" F200708 ", from, *Date::FromParts(2008, 3, 30), " F200708 004"},  // searched trimmed, kept as passed
        {"F200809", *Date::FromParts(2008, 4, 1), *Date::FromParts(2009, 3, 31), "F200809001"},
    };
    // Nothing is stored inside the loop, so each case sees the same three years. An end date of 30
    // March matches none of them, and the largest serial 003 then gives 004.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(r.GetFYId(c.prefix, c.from, c.to), c.expected);
    }
}

// The same connection first runs the failing query directly and then through the group class, so
// both errors come from the same engine and can be compared.
TEST_P(KeyGenerators, FailureInsideAGeneratorChainsEveryLocationOutermostFirst) {
    auto holder = System();
    Exec(*holder, "DROP TABLE \"MstGroup\"");
    // What the engine says about the query, alone.
    Error engine = ErrorOf([&] { holder->GetRecordset("SELECT \"GroupID\" FROM \"MstGroup\""); });
    // Stops here if the plain query didn't fail, since the checks below take their source and last
    // line of text from that error.
    ASSERT_NE(engine.Number(), 0);

    daMstGroup group;
    group.Initial(holder);
    Error e = ErrorOf([&] { group.GetMaxGroupId("G2007"); });
    // The number is replaced by the data access one, while the source stays the engine's.
    EXPECT_EQ(e.Number(), kDataAccessError);
    EXPECT_EQ(e.Source(), engine.Source());
    // Each level puts its location in front of the text it received: the calling class first, the
    // reader next, the engine's own words last.
    EXPECT_EQ(e.Description(),
              "Data Acces:daMstGroup. Function: GetMaxGroupId .\r\n"
              "Data Acces:daReadAll . Function: GetMaxGroupID  .\r\n" +
                  engine.Description());
}

// Tests written with TEST_P run only for the parameters an instantiation supplies, so this line
// has to stay.
DA_ON_BOTH_ENGINES(KeyGenerators);

}  // namespace
}  // namespace veltrano::test
