// The company upgrade's step over the parties' texts: the one blank a text
// was stored as, or that came before a value typed behind it, goes; every
// other text, and two blanks or more, stays as it was.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "data/parties/PartyBlankTexts.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

class PartyBlankTexts : public DaTest {
protected:
    std::string Stored(std::string_view column, const std::string& code) {
        return Company()
            ->Connection()
            ->Scalar("SELECT \"" + std::string(column) + "\" FROM \"PartyMaster\" WHERE \"PartyCode\" = ?", {code})
            .AsText();
    }
};

TEST_P(PartyBlankTexts, TheOneBlankBeforeATextOrInPlaceOfOneGoes) {
    const struct {
        const char* column;
        const char* stored;
        const char* after;
    } cases[] = {
        {"ECCNo", " ", ""},
        {"VATTIN", " 27123", "27123"},
        {"Delivery", "  Pune", "  Pune"},          // two blanks: not the one the screen left
        {"Address1", "Station Road ", "Station Road "},  // a blank behind a value stays
        {"BrokerCode", "", ""},
        {"CSTTIN", "27AA B", "27AA B"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string code = "BY" + std::to_string(++n);
        Insert(*Company(), "PartyMaster",
               {{"PartyCode", code}, {"PartyName", "Patel"}, {"PartyType", "BY"}, {c.column, c.stored}});
    }
    // One party holding a blank in each text.
    Insert(*Company(), "PartyMaster", {{"PartyCode", "SP1"}, {"PartyName", " "}, {"PartyType", "SP"}});
    for (std::string_view column : PartyTextColumns())
        Exec(*Company(), "UPDATE \"PartyMaster\" SET \"" + std::string(column) + "\" = ' ' WHERE \"PartyCode\" = 'SP1'");

    TrimPartyTextsStoredBlank(*Company()->Connection());

    n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " '" + c.stored + "'");
        const std::string code = "BY" + std::to_string(++n);
        EXPECT_EQ(Stored(c.column, code), c.after);
    }
    for (std::string_view column : PartyTextColumns()) {
        SCOPED_TRACE(std::string(column));
        EXPECT_EQ(Stored(column, "SP1"), "");
    }
    EXPECT_EQ(Stored("PartyType", "SP1"), "SP");
}

DA_ON_BOTH_ENGINES(PartyBlankTexts);

}  // namespace
}  // namespace veltrano::test
