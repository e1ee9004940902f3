// Party codes drawn from the stored rows: the settings come from Par, the
// stored codes are narrowed in SQL by the style's prefix (without case, a
// quote or an underscore in the prefix taken as itself) and the serial
// follows the largest one of exactly the style's shape.
#include <gtest/gtest.h>

#include "data/parties/PartyCodes.h"
#include "data/parties/daParty.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

class PartyCodes : public DaTest {
protected:
    void Store(std::initializer_list<const char*> codes) {
        for (const char* code : codes) {
            Insert(*Company(), "PartyMaster", {{"PartyCode", code}, {"PartyName", code}, {"PartyType", "SP"}});
        }
    }
    void Settings(bool automatic, const char* style, const char* format) {
        Exec(*Company(), "DELETE FROM \"Par\"");
        Insert(*Company(), "Par",
               {{"name", "Firm"}, {"PMAutoNumbering", Value(automatic)}, {"PMNumberStyle", style},
                {"PMNumberFormat", format}});
    }
    std::string Next(const char* type, const char* name, const char* typed = "") {
        return NextPartyCode(*Company(), ReadPartyNumbering(*Company()), type, name, typed);
    }
};

TEST_P(PartyCodes, EachStyleFollowsTheLargestSerialUnderItsPrefix) {
    Settings(true, "PSN", "0000");
    EXPECT_EQ(Next("SP", "Any"), "SP0001");
    Store({"SP0041", "sp0009", "SPX0099", "BY0500", "SP_0700", "0099"});
    EXPECT_EQ(Next("SP", "Any"), "SP0042");

    Settings(true, "P1S", "0000");
    EXPECT_EQ(Next("SP", "Zorvan"), "SPZ0001");
    EXPECT_EQ(Next("SP", "Xeno"), "SPX0100");
    EXPECT_EQ(Next("SP", "_ab"), "SP_0701");
    Store({"SP'0004"});
    EXPECT_EQ(Next("SP", "'Neil"), "SP'0005");

    Settings(true, "SNO", "0000");
    EXPECT_EQ(Next("BY", "Any"), "0100");

    Settings(true, "PSN", "");
    Store({"SP32767"});
    EXPECT_EQ(Next("SP", "Any"), "SP32768");
}

// The draw looks at a few codes per stored length, longest first, so the
// cases put the largest serial where that walk could miss it: behind a longer
// code with leading zeros, behind more codes of another shape than one read
// brings, in another case, under a prefix that is not plain ASCII.
TEST_P(PartyCodes, LargestSerialWhateverTheLengthsAndOtherShapes) {
    struct Case {
        const char* style;
        const char* format;
        const char* name;
        std::vector<std::string> stored;
        const char* next;
    };
    const std::vector<std::string> nineOddCodes = {"SP00001A", "SP00002A", "SP00003A", "SP00004A", "SP00005A",
                                                   "SP00006A", "SP00007A", "SP00008A", "SP00009A"};
    std::vector<std::string> behindOdd = nineOddCodes;
    behindOdd.insert(behindOdd.end(), {"SP000005", "SP0041"});
    std::vector<std::string> oddOnly = nineOddCodes;
    oddOnly.push_back("SP000003");
    const Case cases[] = {
        {"PSN", "", "Any", {"SP9", "SP10"}, "SP11"},
        {"PSN", "0000", "Any", {"SP0000005", "SP41"}, "SP0042"},
        {"PSN", "0000", "Any", {"SP0041", "SP123456789A", "SP12X", "SPA99999"}, "SP0042"},
        {"PSN", "0000", "Any", behindOdd, "SP0042"},
        {"PSN", "0000", "Any", oddOnly, "SP0004"},
        {"PSN", "0000", "Any", {"sp0009", "Sp0010", "BY99999"}, "SP0011"},
        {"SNO", "0000", "Any", {"BY0500", "0099", "12", "7X"}, "0100"},
        {"P1S", "0000", "\xc3\x89" "mile", {"SP\xc3\x89" "0007", "SPE0009"}, "SP\xc3\x89" "0008"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.next);
        Exec(*Company(), "DELETE FROM \"PartyMaster\"");
        for (const auto& code : c.stored) {
            Insert(*Company(), "PartyMaster", {{"PartyCode", code}, {"PartyName", code}, {"PartyType", "SP"}});
        }
        Settings(true, c.style, c.format);
        EXPECT_EQ(Next("SP", c.name), c.next);
    }
}

TEST_P(PartyCodes, TypedCodeWhenOffAndNoCodeForAnUnknownStyle) {
    Exec(*Company(), "DELETE FROM \"Par\"");
    Insert(*Company(), "Par", {{"name", "Firm"}, {"PMNumberStyle", Value()}, {"PMNumberFormat", Value()}});
    const PartyNumbering unset = ReadPartyNumbering(*Company());
    EXPECT_FALSE(unset.automatic);
    EXPECT_EQ(unset.style + unset.format, "");

    Settings(false, "PSN", "0000");
    EXPECT_EQ(Next("SP", "Any", " sp 7 "), " sp 7 ");

    Settings(true, "", "0000");
    Error e = ErrorOf([&] { Next("SP", "Any"); });
    EXPECT_EQ(e.Number(), kErrNoPartyNumberStyle);
    EXPECT_EQ(e.Description(), kNoPartyNumberStyleText);
}

DA_ON_BOTH_ENGINES(PartyCodes);

}  // namespace
}  // namespace veltrano::test
