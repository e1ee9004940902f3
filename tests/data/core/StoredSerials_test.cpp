// The next styled code drawn from a table's stored codes on both engines:
// the walk over code lengths must give what reading every code gives, with
// the largest serial placed where a walk that stopped early would miss it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/Numbering.h"
#include "data/core/StoredSerials.h"
#include "tests/data/core/DaFixture.h"

namespace veltrano::test {
namespace {

class StoredSerials : public DaTest {};

TEST_P(StoredSerials, AgreesWithReadingEveryCode) {
    const struct {
        const char* name;
        NumberStyle style;
        std::vector<std::string> stored;
        const char* next;
    } cases[] = {
        {"one width, case of the prefix ignored", {"FN", 5, ""}, {"FN00001", "FN00002", "fn50000", "FN49999"}, "FN50001"},
        {"outgrown width", {"P", 4, ""}, {"P9999", "P10000", "P0001"}, "P10001"},
        {"leading zeros lose to a shorter code", {"LZ", 4, ""}, {"LZ000012", "LZ99", "LZ0001"}, "LZ0100"},
        {"longest codes outside the shape", {"FN", 3, ""}, {"FN12345X", "FNABCDEF", "FN041", "FN-1"}, "FN042"},
        {"strays above the largest of its length", {"FN", 3, ""}, {"FNX00001", "FNX00002", "FNX00003", "FN999999"},
         "FN1000000"},
        {"nothing of the shape", {"SO/", 3, ""}, {"SO/A01", "SO/"}, "SO/001"},
        {"suffix", {"", 4, "/07-08"}, {"0041/07-08", "10000", "0100"}, "0042/07-08"},
        {"no prefix: every code", {"", 4, ""}, {"0041", "9999", "10000", "X-1"}, "10001"},
        {"none", {"X", 2, ""}, {}, "X01"},
    };
    Connection& db = *Company()->Connection();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(*Company(), "DELETE FROM \"ItemMaster\"");
        for (const auto& code : c.stored) Insert(*Company(), "ItemMaster", {{"ItemCode", code}});
        EXPECT_EQ(NextStoredCode(db, "ItemMaster", "ItemCode", c.style), c.next);
        EXPECT_EQ(NextStoredCode(db, "ItemMaster", "ItemCode", c.style), NextNumber(c.style, c.stored));
    }
}

// Under a filter on a column the codes' index does not hold, only the codes
// it takes count: the longest and the largest codes of the table may be
// ones it leaves out, above, below and among those it takes.
TEST_P(StoredSerials, AFilterOutsideTheIndexCountsOnlyTheCodesItTakes) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, int>> stored;  // code, class
        const char* next;
    } cases[] = {
        {"longer codes of the other class", {{"IN0041", 1}, {"IN123456", 2}, {"IN99999", 2}}, "IN0042"},
        {"a larger code of the other class at the same length", {{"IN0041", 1}, {"IN0900", 2}}, "IN0042"},
        {"the class's longest below the other's", {{"IN00012", 1}, {"IN0099", 1}, {"IN000500", 2}}, "IN0100"},
        {"none of the class", {{"IN0041", 2}, {"IN00042", 2}}, "IN0001"},
        {"only the class", {{"IN0007", 1}, {"IN0003", 1}}, "IN0008"},
    };
    const NumberStyle style{"IN", 4, ""};
    const StoredFilter classOne{"\"ICNo\" = ?", {Value(1)}};
    Connection& db = *Company()->Connection();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(*Company(), "DELETE FROM \"ItemMaster\"");
        std::vector<std::string> taken;
        for (const auto& [code, icNo] : c.stored) {
            Insert(*Company(), "ItemMaster", {{"ItemCode", code}, {"ICNo", icNo}});
            if (icNo == 1) taken.push_back(code);
        }
        EXPECT_EQ(NextStoredCode(db, "ItemMaster", "ItemCode", style, classOne), c.next);
        EXPECT_EQ(NextStoredCode(db, "ItemMaster", "ItemCode", style, classOne), NextNumber(style, taken));
    }
}

DA_ON_BOTH_ENGINES(StoredSerials);

}  // namespace
}  // namespace veltrano::test
