// Specification templates on both engines: lines renumbered from 1 on every
// save, an empty size stored as 0, and a failed save keeping the old
// template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/items/SpecTemplate.h"
#include "common/Error.h"
#include "data/core/daCommon.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

class SpecTemplate : public DaTest {
protected:
    Connection& Db() { return *Company()->Connection(); }
    std::string Stored(int category) {
        std::string out;
        Recordset rs = Db().Query("SELECT \"Sequence\", \"SpecsTitle\", \"BasicOrAddl\", \"DataType\", \"Size\" FROM "
                                  "\"Specs\" WHERE \"AttributeNo\" = ? ORDER BY \"Sequence\"",
                                  {Value(category)});
        for (; !rs.Eof(); rs.MoveNext()) {
            out += rs.Field(0).AsText() + ":" + rs.Field(1).AsText() + ":" + rs.Field(2).AsText() +
                   rs.Field(3).AsText() + ":" + rs.Field(4).AsText() + " ";
        }
        return out;
    }
};

TEST_P(SpecTemplate, SavesLinesInGridOrderFromOne) {
    Db().Execute("INSERT INTO \"Specs\" (\"AttributeNo\", \"Sequence\", \"SpecsTitle\") VALUES (7, 9, 'Old')");
    const std::vector<SpecTemplateLine> lines = {
        {"Colour", "Basic", "Character", "10"},
        {"Weight", "Basic", "Numeric", "6.2"},
        {"Note", "Additional", "Character", ""},
        {"", "", "", ""},  // the grid's entry row
    };
    EXPECT_EQ(SaveSpecTemplate(Db(), 7, lines), 3);
    EXPECT_EQ(Stored(7), "1:Colour:BC:10 2:Weight:BN:6.2 3:Note:AC:0 ");
    const auto back = ReadSpecTemplate(Db(), 7);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].size, "6.2");
}

TEST_P(SpecTemplate, AFailedSaveKeepsTheOldTemplate) {
    const std::vector<SpecTemplateLine> old = {{"Colour", "B", "C", "10"}};
    SaveSpecTemplate(Db(), 7, old);
    const std::vector<SpecTemplateLine> tooLong = {{"Grade", "B", "C", "5"}, {std::string(101, 'x'), "B", "C", "5"}};
    EXPECT_THROW(SaveSpecTemplate(Db(), 7, tooLong), Error);
    EXPECT_EQ(Stored(7), "1:Colour:BC:10 ");
}

DA_ON_BOTH_ENGINES(SpecTemplate);

}  // namespace
}  // namespace veltrano::test
