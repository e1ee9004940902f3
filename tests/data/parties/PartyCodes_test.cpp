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
