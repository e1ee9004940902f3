#include "common/Numbering.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "tests/support/TestHelpers.h"

namespace veltrano {
namespace {

using test::ErrorNumberOf;

// ---- Styled numbers ---------------------------------------------------------

struct StyledCase {
    const char* name;
    NumberStyle style;
    std::vector<std::string> stored;
    const char* next;
};

TEST(NextNumber, FollowsTheLargestNumericSerialOfExactlyTheStylesShape) {
    const StyledCase cases[] = {
        {"empty table starts at 1", {"SO/", 3, ""}, {}, "SO/001"},
        {"other shapes do not count", {"SO/", 3, ""}, {"SO/001", "SO/0708/006", "SO/002"}, "SO/003"},
        {"numeric, not text, maximum", {"", 0, ""}, {"9", "10"}, "11"},
        {"text maximum trap past the width", {"P", 4, ""}, {"P9999", "P10000"}, "P10001"},
        {"prefix without case, junk around it passed over",
         {"SO/", 3, ""},
         {"so/041", "SO/041A", "XSO/900", "SO/", "SO/-50"},
         "SO/042"},
        {"suffix must match too", {"", 4, "/07-08"}, {"0041/07-08", "0099/06-07", "0100"}, "0042/07-08"},
        {"outgrows the width, never wraps", {"", 3, "/07-08"}, {"999/07-08"}, "1000/07-08"},
        {"a stored zero counts", {"SO/", 3, ""}, {"SO/000"}, "SO/001"},
        {"no value of the shape gives 1", {"SO/", 3, ""}, {"PO/005", "SO/A01"}, "SO/001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NextNumber(c.style, c.stored), c.next);
    }
}

// Whether a shorter stored length could still beat the largest serial found
// so far: the stop of the walk over code lengths (data/core/StoredSerials.h,
// whose test runs the walk itself against NextNumber).
TEST(LengthMayExceed, OnlyWhileTheDigitsLeftCanWriteALargerSerial) {
    const struct {
        NumberStyle style;
        std::int64_t length;
        std::int64_t serial;
        bool may;
    } cases[] = {
        // After "FN50000" (seven long) no six-long code can beat it: the
        // longest code usually settles the draw...
        {{"FN", 5, ""}, 6, 50000, false},
        // ...unless it was written with leading zeros ("FN00012").
        {{"FN", 5, ""}, 6, 12, true},
        {{"FN", 5, ""}, 7, 99999, false},
        {{"FN", 5, ""}, 2, 0, false},  // no room for a digit
        {{"", 4, "/07-08"}, 10, 41, true},
        {{"", 4, "/07-08"}, 6, 0, false},
        {{"\xc3\x89", 0, ""}, 3, 9, true},  // the prefix counts as one character, not two bytes
        {{"\xc3\x89", 0, ""}, 3, 99, false},
        {{"P", 0, ""}, 20, std::numeric_limits<std::int64_t>::max() - 1, true},  // past the 64-bit range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style.prefix + " " + std::to_string(c.length) + " " + std::to_string(c.serial));
        EXPECT_EQ(LengthMayExceed(c.style, c.length, c.serial), c.may);
    }
    EXPECT_EQ(ShapeFloor({"SP", 4, ""}), "SP0");
    EXPECT_EQ(ShapeCeiling({"SP", 4, ""}), "SP:");
}

TEST(NextNumber, SerialsExtractedElsewhereGiveTheSameAnswer) {
    const NumberStyle style{"PO-", 4, ""};
    const std::int64_t serials[] = {1, 7, 3};
    EXPECT_EQ(NextNumberFromSerials(style, serials), "PO-0008");
    EXPECT_EQ(NextNumberFromSerials(style, {}), "PO-0001");
    EXPECT_EQ(SerialOf(style, "po-0012"), 12);
    EXPECT_EQ(SerialOf(style, "PO-12 "), std::nullopt);
}

TEST(NextNumber, TopOfTheRangeIsAnErrorNotAWrap) {
    const std::int64_t top[] = {std::numeric_limits<std::int64_t>::max()};
    EXPECT_EQ(ErrorNumberOf([&] { NextSerial(top); }), kErrOverflow);
    EXPECT_EQ(ErrorNumberOf([] { SerialOf({"SO/", 3, ""}, "SO/99999999999999999999"); }), kErrOverflow);
}

TEST(LikePattern, EscapesWildcardsOfPrefixAndSuffix) {
    EXPECT_EQ(LikePattern({"SO/", 3, ""}), "SO/%");
    EXPECT_EQ(LikePattern({"5%_\\", 3, "_x"}), "5\\%\\_\\\\%\\_x");
    EXPECT_EQ(LikePattern({"A!", 3, ""}, '!'), "A!!%");
}

// ---- Serials with letter stages -------------------------------------------

struct StepCase {
    const char* serial;
    const char* next;
};

TEST(NextKeySerial, StepsThroughDigitsThenLetterAndTwoDigits) {
    const StepCase cases[] = {
        {"001", "002"}, {"009", "010"}, {"099", "100"}, {"998", "999"}, {"999", "A01"},
        {"A09", "A10"}, {"A98", "A99"}, {"A99", "B01"}, {"Y99", "Z01"}, {"Z98", "Z99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(NextKeySerial(c.serial), c.next);
    }
    EXPECT_EQ(ErrorNumberOf([] { NextKeySerial("Z99"); }), kErrOverflow);
}

TEST(NextDocumentSerial, NewSerialsAreWideAndFollowTheStoredOnes) {
    const StepCase cases[] = {
        {"001", "002"}, {"009", "010"}, {"998", "999"}, {"999", "99A0001"}, {"99A9999", "99B0001"},
        {"99Z9999", "9A00001"}, {"9ZZ9999", "A000001"}, {"A0A0041", "A0A0042"},
        // After a serial of an earlier build's letter stages: the first head above it.
        {"A01", "A0A0001"}, {"A99", "A9A0001"},
        {"AB7", "AC00001"}, {"AZZ", "B000001"}, {"ZY5", "ZZ00001"},
        // Above "ZZ0" only the last head is left.
        {"ZZ09999", "ZZZ0001"}, {"ZZ1", "ZZZ0001"}, {"ZZZ", "ZZZ0001"}, {"ZZZ0041", "ZZZ0042"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(NextDocumentSerial(c.serial), c.next);
    }
    EXPECT_EQ(ErrorNumberOf([] { NextDocumentSerial("ZZZ9999"); }), kErrOverflow);
}

// Every three-character serial in issue order, which is text order: "001".."999"
// as now, then the letter stages earlier builds went on with.
std::vector<std::string> NarrowDocumentSerials() {
    const std::string_view alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::string> out;
    for (char a : alphabet)
        for (char b : alphabet)
            for (char c : alphabet)
                if (IsSerialOf(SerialRule::Document, std::string{a, b, c})) out.push_back(std::string{a, b, c});
    return out;
}

// A busy month: a million sales-invoice ids drawn one after another, each
// from the last stored one, stay unique and rise as text, after the ids an
// earlier build stored in that month (into its letter stages) and before next
// month's. No id begins with another (a document's children are found by its
// id as a prefix).
TEST(NextIdAmong, AMillionInvoiceIdsOfOneMonthRiseAfterTheEarlierOnes) {
    const std::string stem = "440805";
    const auto narrow = NarrowDocumentSerials();
    std::vector<std::string> ids{"440804ZZ09999", "440804ZZZ"};  // last month's
    for (int i = 0; i < 1234; ++i) ids.push_back(stem + narrow[i]);
    const std::size_t firstDrawn = ids.size();
    std::vector<std::string> last{ids.back()};
    for (int i = 0; i < 1'000'000; ++i) {
        ids.push_back(NextIdAmong(SerialRule::Document, stem, last));
        last.assign(1, ids.back());
    }
    ids.push_back("440806001");  // next month's
    EXPECT_EQ(ids[firstDrawn - 1], "440805ADV");
    EXPECT_EQ(ids[firstDrawn], "440805AE00001");
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
        ASSERT_LT(ids[i], ids[i + 1]);
        ASSERT_NE(ids[i + 1].rfind(ids[i], 0), 0u) << ids[i] << " begins " << ids[i + 1];
    }
}

// Whatever narrow serial was a month's last, the serial drawn after it sorts
// after it and, below the last head, is no narrow serial followed by more
// characters.
TEST(NextDocumentSerial, EveryNarrowSerialHasASuccessorAboveIt) {
    const auto narrow = NarrowDocumentSerials();
    EXPECT_EQ(narrow.size(), 27233u);
    int last = 0;
    for (const auto& s : narrow) {
        const std::string next = NextDocumentSerial(s);
        ASSERT_LT(s, next);
        if (next.size() == 3) continue;  // "001".."998"
        if (next.substr(0, 3) == "ZZZ") ++last;
        else ASSERT_FALSE(IsSerialOf(SerialRule::Document, next.substr(0, 3))) << next;
    }
    EXPECT_EQ(last, 35);  // "ZZ1".."ZZZ"
}

// The largest stored id leads to its successor only if every serial sorts
// above the one before it; walking the whole series checks that and its size.
TEST(SerialRules, WholeSeriesRisesInTextOrderToItsLastValue) {
    const struct {
        SerialRule rule;
        int size;
        const char* last;
        const char* first = "001";
    } series[] = {{SerialRule::Key, 3573, "Z99"},
                  {SerialRule::Bill, 35973, "Z999", "0001"}};
    for (const auto& s : series) {
        SCOPED_TRACE(s.last);
        std::string serial = s.first;
        int count = 1;
        while (serial != s.last) {
            std::string next = NextSerialBy(s.rule, serial);
            ASSERT_LT(serial, next);
            ASSERT_TRUE(IsSerialOf(s.rule, next)) << next;
            serial = std::move(next);
            ++count;
        }
        EXPECT_EQ(count, s.size);
    }
}

TEST(SerialRules, SerialTheRuleDidNotMakeIsAnErrorNotAGuess) {
    const struct {
        SerialRule rule;
        const char* serial;
    } cases[] = {
        {SerialRule::Key, ""},      {SerialRule::Key, "5"},        {SerialRule::Key, "05X"},
        {SerialRule::Key, "000"},   {SerialRule::Key, "A00"},      {SerialRule::Key, "AA1"},
        {SerialRule::Key, "1000"},  {SerialRule::Key, "#01"},      {SerialRule::Key, "a01"},
        {SerialRule::Document, ""}, {SerialRule::Document, "AA0"}, {SerialRule::Document, "aa1"},
        {SerialRule::Document, "A1"}, {SerialRule::Document, "~01"}, {SerialRule::Document, "A#1"},
        {SerialRule::Bill, "001"},  {SerialRule::Bill, "0000"},    {SerialRule::Bill, "A000"},
        {SerialRule::Bill, "a001"}, {SerialRule::Bill, "AA01"},    {SerialRule::Bill, "A0011"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(ErrorNumberOf([&] { NextSerialBy(c.rule, c.serial); }), kErrTypeMismatch);
    }
}

TEST(NextBillNumber, FollowsTheLargestSerialOfTheShapeStemSerialDash) {
    const std::string stem = "INV200704";
    const struct {
        std::vector<std::string> stored;
        const char* next;
    } cases[] = {
        {{}, "INV2007040001"},
        // Without a "-" after the serial, or with another stem, a number does not count.
        {{"INV2007040005", "INV2007050007-1", "CRN2007040008-1", "INV20070400099-1"}, "INV2007040001"},
        {{"INV2007040009-1"}, "INV2007040010"},
        // The largest serial, not the largest text; parts after "-" are one serial.
        {{"INV2007040010-1", "INV2007040009-99", "INV2007040010-2"}, "INV2007040011"},
        {{"inv2007040041-x"}, "INV2007040042"},
        {{"INV2007049999-1"}, "INV200704A001"},
        {{"INV200704A999-1", "INV2007049999-1"}, "INV200704B001"},
        {{"INV200704A041-1", "INV200704a999-1"}, "INV200704A042"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        EXPECT_EQ(NextBillNumber(stem, c.stored), c.next);
    }
    const std::vector<std::string> last = {"INV200704Z999-1"};
    EXPECT_EQ(ErrorNumberOf([&] { NextBillNumber(stem, last); }), kErrOverflow);
    EXPECT_EQ(BillNumberPattern("IN_V%"), "IN\\_V\\%%-%");
}

TEST(NextIdUnderPrefix, StartsAtOneAndStepsTheHighestStoredId) {
    EXPECT_EQ(NextIdUnderPrefix(SerialRule::Document, "440710", std::nullopt), "440710001");
    EXPECT_EQ(NextIdUnderPrefix(SerialRule::Document, "440710", "440710999"), "44071099A0001");
    EXPECT_EQ(NextIdUnderPrefix(SerialRule::Document, "440710", "440710A9A9999"), "440710A9B0001");
    EXPECT_EQ(NextIdUnderPrefix(SerialRule::Key, "550704", "550704A99"), "550704B01");
    // Blanks around the prefix and padding of the stored id are not counted.
    EXPECT_EQ(NextIdUnderPrefix(SerialRule::Key, " 550704 ", "550704009  "), "550704010");
    EXPECT_EQ(NextIdUnderPrefix(SerialRule::Key, "S1-02", "s1-02041"), "S1-02042");
}

TEST(NextIdUnderPrefix, ForeignOrExhaustedHighestIdIsAnError) {
    const struct {
        SerialRule rule;
        const char* highest;
        long number;
    } cases[] = {
        {SerialRule::Document, "440710#AB", kErrTypeMismatch},  // typed by hand
        {SerialRule::Document, "44071", kErrTypeMismatch},      // not under the prefix
        {SerialRule::Document, "440710", kErrTypeMismatch},     // empty serial
        {SerialRule::Key, "4407100001", kErrTypeMismatch},      // longer serial
        {SerialRule::Document, "440710ZZZ9999", kErrOverflow},
        {SerialRule::Key, "440710Z99", kErrOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highest);
        EXPECT_EQ(ErrorNumberOf([&] { NextIdUnderPrefix(c.rule, "440710", c.highest); }), c.number);
    }
}

TEST(NextIdAmong, PassesOverForeignIdsAndFoldsCase) {
    const std::vector<std::string> ids = {"440710001", "440710A01", "44071099",  "440710#12",
                                          "440710aa1", "440711ZZZ", "4407100002"};
    EXPECT_EQ(NextIdAmong(SerialRule::Document, "440710", ids), "440710AB00001");
    EXPECT_EQ(NextIdAmong(SerialRule::Key, "440710", ids), "440710A02");
    EXPECT_EQ(NextIdAmong(SerialRule::Key, "440712", ids), "440712001");
    const std::vector<std::string> full = {"440710ZZZ", "440710ZZZ9999"};
    EXPECT_EQ(ErrorNumberOf([&] { NextIdAmong(SerialRule::Document, "440710", full); }), kErrOverflow);
}

// ---- Group counters ----------------------------------------------------------

TEST(NextGroupSerial, StepsThroughDigitsThenCapitalAndDigit) {
    const StepCase cases[] = {
        {"01", "02"}, {"09", "10"}, {"98", "99"}, {"99", "A1"}, {"A1", "A2"}, {"A8", "A9"}, {"A9", "B1"}, {"Y9", "Z1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(NextGroupSerial(c.serial), c.next);
    }
    EXPECT_EQ(ErrorNumberOf([] { NextGroupSerial("Z9"); }), kErrOverflow);
    for (const char* foreign : {"", "1", "00", "100", "A0", "a1", "AA", "#1"}) {
        SCOPED_TRACE(foreign);
        EXPECT_EQ(ErrorNumberOf([&] { NextGroupSerial(foreign); }), kErrTypeMismatch);
    }
}

TEST(NextGroupCounter, FollowsTheLargestCounterUnderTheStem) {
    const struct {
        std::vector<std::string> stored;
        const char* next;
    } cases[] = {
        {{}, "01"},
        {{"G200700"}, "01"},
        {{"G200709", "G200710"}, "11"},
        {{"G200799"}, "A1"},
        {{"G200799", "G2007A1"}, "A2"},
        {{"G200705", "G2007A9"}, "B1"},     // any letter counter follows the digits
        {{"g2007b3", " G2007B2 "}, "B4"},   // case folded, blanks not counted
        {{"G2007100", "G2006A1", "G2007A0", "G200705"}, "06"},  // foreign shapes passed over
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        EXPECT_EQ(NextGroupCounter("G2007", c.stored), c.next);
    }
    const std::vector<std::string> last = {"G2007z9"};
    try {
        NextGroupCounter("G2007", last);
        ADD_FAILURE() << "no error after the last counter";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), kErrOverflow);
        EXPECT_EQ(e.Description(), "The series has no value left after \"G2007Z9\".");
    }
}

// ---- Path codes ------------------------------------------------------------------

TEST(NextPathCode, StepsThroughDigitsThenCapitalAndDigitFromZero) {
    const StepCase cases[] = {
        {"01", "02"}, {"09", "10"}, {"98", "99"}, {"99", "A0"}, {"A0", "A1"}, {"A9", "B0"}, {"Y9", "Z0"}, {"Z8", "Z9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(NextPathCode(c.serial), c.next);
    }
    EXPECT_EQ(ErrorNumberOf([] { NextPathCode("Z9"); }), kErrOverflow);
    for (const char* foreign : {"", "1", "00", "100", "a1", "AA", "#1"}) {
        SCOPED_TRACE(foreign);
        EXPECT_EQ(ErrorNumberOf([&] { NextPathCode(foreign); }), kErrTypeMismatch);
    }
}

TEST(NextChildPath, FollowsTheLargestDirectChildOnly) {
    const struct {
        const char* parent;
        std::vector<std::string> stored;
        const char* next;
    } cases[] = {
        {"03", {"03"}, "0301"},                                   // the parent alone: first child
        {"03", {"03", "0309"}, "0310"},
        {"03", {"0399", "0398"}, "03A0"},
        {"03", {"03A9", "0399"}, "03B0"},                         // letters follow every numeric code
        {"03", {"0301", "0305", "030599", "0305Z9"}, "0306"},     // grandchildren ignored
        {"00", {"00"}, "0001"},
        {"00", {"00", "0001"}, "0002"},
        {"", {"01", "0199", "02", " 03 "}, "04"},                 // top level; blanks around stored codes
        {" 07 ", {}, "0701"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.parent) + " -> " + c.next);
        EXPECT_EQ(NextChildPath(c.parent, c.stored), c.next);
    }
    const std::vector<std::string> full = {"03Z8", "03Z9"};
    EXPECT_EQ(ErrorNumberOf([&] { NextChildPath("03", full); }), kErrOverflow);
    const std::vector<std::string> foreign = {"0301", "03a1"};
    EXPECT_EQ(ErrorNumberOf([&] { NextChildPath("03", foreign); }), kErrTypeMismatch);
}

TEST(NextChildPath, LettersFromOneRestartEachLetterAtOne) {
    const struct {
        std::vector<std::string> stored;
        const char* next;
    } cases[] = {
        {{"0398"}, "0399"}, {{"0399"}, "03A1"}, {{"03A1"}, "03A2"}, {{"03A9"}, "03B1"},
        {{"03B0"}, "03B1"},  // a code of the other series still has a successor
        {{"03Z8"}, "03Z9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        EXPECT_EQ(NextChildPath("03", c.stored, PathSeries::LettersFromOne), c.next);
    }
    const std::vector<std::string> full = {"03Z9"};
    EXPECT_EQ(ErrorNumberOf([&] { NextChildPath("03", full, PathSeries::LettersFromOne); }), kErrOverflow);
}

}  // namespace
}  // namespace veltrano

namespace veltrano {
namespace {

// A party code from the numbering settings, the new party's type and name and
// the codes already stored: the serial follows the largest one among codes of
// exactly the style's shape, whatever text order says, with no 16-bit cap.
TEST(PartyCodeStyle, NextCodeForEachStyle) {
    struct Case {
        const char* style;
        const char* format;
        const char* type;
        const char* name;
        std::vector<std::string> stored;
        const char* next;
    };
    const Case cases[] = {
        {"PSN", "0000", "SP", "Any", {"SP0041", "SP0009", "BY0100"}, "SP0042"},
        {"PSN", "0000", "SP", "Any", {}, "SP0001"},
        {"PSN", "0000", "SP", "Any", {"SP0009", "SP0010"}, "SP0011"},
        {"PSN", "", "SP", "Any", {"SP9", "SP10"}, "SP11"},
        {"PSN", "0000", "SP", "Any", {"SP32767"}, "SP32768"},
        {"P1S", "0000", "SP", "Zorvan", {"SP0005", "SPA0007"}, "SPZ0001"},
        {"P1S", "0000", "SP", " Blank", {"SP 0003"}, "SP 0004"},
        {"P1S", "0000", "SP", "\xc3\x89" "mile", {"SP\xc3\x89" "0003"}, "SP\xc3\x89" "0004"},
        {"1SN", "0000", "SP", "zorvan", {"Z0004", "z0002"}, "z0005"},
        {"SNO", "0000", "BY", "Any", {"0099", "TR0005", "BY0500"}, "0100"},
        {"SNO", "0000", "BY", "Any", {"TR0005"}, "0001"},
        {"PSN", "00", "SP", "Any", {"SP99"}, "SP100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.format + " " + c.next);
        const auto style = PartyCodeStyle(c.style, c.format, c.type, c.name);
        ASSERT_TRUE(style.has_value());
        EXPECT_EQ(NextNumber(*style, c.stored), c.next);
    }
    for (const char* unknown : {"", "psn", "XYZ"}) {
        EXPECT_FALSE(PartyCodeStyle(unknown, "0000", "SP", "Any").has_value()) << unknown;
    }
}

}  // namespace
}  // namespace veltrano
