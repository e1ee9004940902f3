/*
 * Checks how a number style splits into the text before and after a serial, and how the gaps in a
 * year's invoice numbers are worded. The style test needs no database. The others write a series'
 * settings into Par, insert bare invoice headers and compare the complete text, line breaks and
 * total included.
 */
#include "app/core/DocNoScheme_MissingNumbers.h"

#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

using namespace veltrano::DocNoScheme;

TEST(NumberStyles, SplitIntoPrefixAndSuffix) {
    using K = NumberPattern::Kind;
    struct Case {
        const char* style;
        K kind;
        const char* prefix;
        const char* suffix;
    } cases[] = {
        {"/F-Y", K::Suffix, "", "/07-08"},       {"/FY", K::Suffix, "", "/0708"},
        {"Serial No. Only", K::Plain, "", ""},   {"EX/SrNo/F-Y", K::Both, "EX/", "/07-08"},
        {"JX", K::Prefix, "JX", ""},             {"KPB/SrNo/FY", K::Both, "KPB/", "/0708"},
        {"AB/SrNo/F-Y", K::Both, "AB/", "/07-08"}, {"CD/SrNo/FY", K::Both, "CD/", "/0708"},
        {"INV", K::Prefix, "INV", ""},
    };
    // The year goes in packed as 708, which F-Y spells 07-08 and FY spells 0708.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        NumberPattern p = PatternForNumberStyle(c.style, 708);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.prefix, c.prefix);
        EXPECT_EQ(p.suffix, c.suffix);
    }
    EXPECT_EQ(NumberingGroupOfSeries("41", false), "CM");
    EXPECT_EQ(NumberingGroupOfSeries("42", false), "EC");
    EXPECT_EQ(NumberingGroupOfSeries("42", true), "IN");
    EXPECT_EQ(NumberingGroupOfSeries("46", false), "IN");
}

class MissingNumbersTest : public CoreTest {
protected:
    // `group` is spliced into the column names, so IN sets INAutoNumbering, INNumberStyle and
    // INNumberFormat. The local g hides the fixture's session context.
    void Series(const char* group, bool automatic, const char* style, const char* format) {
        std::string g(group);
        Exec(*Company(), "UPDATE \"Par\" SET \"" + g + "AutoNumbering\" = ?, \"" + g + "NumberStyle\" = ?, \"" + g +
                             "NumberFormat\" = ?",
             {automatic, style, format});
    }
    // Each row has type 43, even where a test asks for series 41 or 42, so there the number and
    // not the type must place an invoice in its series.
    void Invoice(const std::string& number, int year = 708) {
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", number}, {"Year", year}, {"SInvID", number + std::to_string(year)}, {"InvoiceType", "43"}});
    }
};

TEST_P(MissingNumbersTest, ListsTheGapsAndCountsThem) {
    // Serials 1, 2 and 5 leave 3 and 4, padded to four digits by the format; a 9 let in from year
    // 607 would add 6 to 8.
    Series("IN", true, "/F-Y", "0000");
    for (const char* n : {"0001/07-08", "0002/07-08", "0005/07-08"}) Invoice(n);
    Invoice("0009/06-07", 607);  // another year
    ShowMissingDocumentNumbers(g, "43");
    ASSERT_EQ(prompt.Count(RecordingPrompt::Kind::Board), 1u);
    EXPECT_EQ(prompt.Entries().back().title, "Message Board");
    EXPECT_EQ(prompt.Entries().back().text, "0003/07-08\r\n0004/07-08\r\n\r\n\r\nTotal missing documents: 2");
}

TEST_P(MissingNumbersTest, SentencesWhenThereIsNoList) {
    Series("CM", false, "JX", "");
    EXPECT_EQ(MissingDocumentNumbersText(g, "41"),
              "This series is not auto numbered. Missing number list cannot be prepared");
    // A series with no invoices reads the same as the unbroken run 1 to 3.
    Series("CM", true, "JX", "");
    EXPECT_EQ(MissingDocumentNumbersText(g, "41"), "There is no missing document in this series");
    for (const char* n : {"JX1", "JX2", "JX3"}) Invoice(n);
    EXPECT_EQ(MissingDocumentNumbersText(g, "41"), "There is no missing document in this series");
}

// Serials without leading zeros sort "JX10" before "JX2" as text: walked in
// text order, 2 and 3 would be listed although they exist.
TEST_P(MissingNumbersTest, WalksSerialsInNumericOrderEachOnce) {
    Series("CM", true, "JX", "");
    for (const char* n : {"JX3", "JX10", "JX2", "JX1"}) Invoice(n);
    EXPECT_EQ(MissingDocumentNumbersText(g, "41"),
              "JX4\r\nJX5\r\nJX6\r\nJX7\r\nJX8\r\nJX9\r\n\r\n\r\nTotal missing documents: 6");
}

TEST_P(MissingNumbersTest, ExciseSeriesUsesInvoiceSettingsWhenShared) {
    Series("IN", true, "Serial No. Only", "000");
    // EC is not auto numbered, so a list can come only from the IN settings. The lone 3 shows that
    // the walk starts at 1 and that an unpadded stored number still counts.
    Series("EC", false, "/FY", "");
    Exec(*Company(), "UPDATE \"Par\" SET \"IsComInvNoDiff4ExInv\" = ?", {true});
    Invoice("3");
    EXPECT_EQ(MissingDocumentNumbersText(g, "42"), "001\r\n002\r\n\r\n\r\nTotal missing documents: 2");
}

DA_ON_BOTH_ENGINES(MissingNumbersTest);

}  // namespace
}  // namespace veltrano::test
