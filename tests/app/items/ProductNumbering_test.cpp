// Proposed product codes on both engines: the largest numeric serial of the
// style's exact shape, class prefixes alone or joined along the path, and
// styles that cannot propose anything.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/items/ProductNumbering.h"
#include "common/Error.h"
#include "data/core/daCommon.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

class ProductNumbering : public DaTest {
protected:
    void SetUp() override {
        DaTest::SetUp();
        AddClass(1, 0, "01", "EL");
        AddClass(2, 1, "0101", "FN");
        AddClass(3, 0, "02", "FN");
        AddClass(4, 0, "03", "");
        AddClass(5, 0, "04", "LZ");
    }
    void AddClass(int number, int parent, const char* treeId, const char* prefix) {
        Insert(*Company(), "ItemMasterClass",
               {{"ICNo", number}, {"ParentICNo", parent}, {"TreeID", treeId}, {"Prefix", prefix}});
    }
    void AddItems(int classNo, std::initializer_list<const char*> codes) {
        for (const char* code : codes) Insert(*Company(), "ItemMaster", {{"ItemCode", code}, {"ICNo", classNo}});
    }
    std::string Next(const char* style, const char* format, int classNo) {
        return NextProductCode(*Company()->Connection(), {true, style, format}, classNo);
    }
};

TEST_P(ProductNumbering, FollowsTheLargestSerialOfTheStylesShape) {
    EXPECT_EQ(Next("SNO", "0000", 0), "0001");
    EXPECT_EQ(Next("PSN", "0000", 3), "FN0001");
    EXPECT_EQ(Next("APS", "0000", 2), "ELFN0001");

    AddItems(4, {"0041", "9999", "10000", "X-1"});
    AddItems(3, {"FN0041", "FNX"});
    AddItems(1, {"ELFN0007"});  // the joined prefix held by another class
    AddItems(5, {"LZ000012", "LZ99", "lz98"});  // the longest code is not the largest
    const struct {
        const char* style;
        const char* format;
        int classNo;
        const char* next;
    } cases[] = {
        {"SNO", "0000", 4, "10001"},  // numeric serial, not the largest text
        {"PSN", "0000", 3, "FN0042"},
        {"PSN", "0000", 2, "FN0042"},  // same prefix, one sequence
        {"APS", "0000", 2, "ELFN0008"},
        {"PSN", "0000", 4, "10001"},  // no prefix: every product
        {"PSN", "0000", 0, "10001"},  // no class at all: no prefix either
        {"PSN", "", 1, "EL1"},
        {" psn ", "000000", 3, "FN000042"},
        {"PSN", "0000", 5, "LZ0100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.classNo));
        EXPECT_EQ(Next(c.style, c.format, c.classNo), c.next);
    }
    AddItems(4, {"40000"});
    EXPECT_EQ(Next("SNO", "0000", 0), "40001");  // no 16-bit ceiling
}

TEST_P(ProductNumbering, StylesThatCannotProposeACodeAreRefused) {
    for (auto [style, classNo] : {std::pair{"", 1}, std::pair{"XYZ", 1}, std::pair{"APS", 0}, std::pair{"PSN", 99}}) {
        SCOPED_TRACE(std::string(style) + " " + std::to_string(classNo));
        EXPECT_THROW(Next(style, "0000", classNo), Error);
    }
}

TEST_P(ProductNumbering, SettingsComeFromTheParameterRecord) {
    Company()->Connection()->Execute("UPDATE \"Par\" SET \"IMAutoNumbering\" = ?, \"IMNumberStyle\" = ?, "
                                     "\"IMNumberFormat\" = NULL",
                                     {Value(true), Value("PSN")});
    const auto settings = ReadItemNumberSettings(*Company()->Connection());
    EXPECT_TRUE(settings.autoNumbering);
    EXPECT_EQ(settings.style, "PSN");
    EXPECT_EQ(settings.format, "");
}

DA_ON_BOTH_ENGINES(ProductNumbering);

}  // namespace
}  // namespace veltrano::test
