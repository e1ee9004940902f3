// The note kinds and their number series: each kind numbers on its own, per
// year suffix, after the largest serial of its shape (not the largest text).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/accounts/NoteKinds.h"
#include "tests/app/accounts/VoucherFixture.h"
#include "tests/support/QueryPlan.h"

namespace veltrano::test {
namespace {

class NoteKindsTest : public VoucherTest {
protected:
    void Note(const char* number, bool credit, bool inward) {
        Insert(*Company(), "CrDrNoteHdr",
               {{"VoucherNo", number}, {"Year", 708}, {"VoucherDate", SqlDate::Ymd(2007, 4, 4)},
                {"AccountCode", "P1"}, {"CrDr", credit}, {"Inward", inward}, {"AdjustableAmt", 0.0},
                {"AdjustedAmt", 0.0}});
    }
};

TEST(NoteKinds, EachKindHasItsTitleProgramLetterAndPrefix) {
    struct Case {
        NoteKind kind;
        const char* expected;
    } cases[] = {
        {{true, false}, "Credit Note|T0081|C|CR/"},
        {{true, true}, "Credit Note (Inward Debit Note)|T0082|C|ID/"},
        {{false, false}, "Debit Note|T0084|D|DR/"},
        {{false, true}, "Debit Note (Inward Credit Note)|T0085|D|IC/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(c.kind.Title()) + "|" + c.kind.ProgramId() + "|" + c.kind.Letter() + "|" +
                      c.kind.Prefix(),
                  c.expected);
    EXPECT_EQ(NoteYearSuffix(708), "/07-08");
    EXPECT_EQ(NoteYearSuffix(1011), "/10-11");
}

TEST_P(NoteKindsTest, EachKindNumbersOnItsOwnAfterTheLargestSerial) {
    // The fixture's CN1 and DN1 are out of shape and not counted.
    for (const auto& [kind, first] : {std::pair{NoteKind{true, false}, "CR/0001/07-08"},
                                      std::pair{NoteKind{true, true}, "ID/0001/07-08"},
                                      std::pair{NoteKind{false, false}, "DR/0001/07-08"},
                                      std::pair{NoteKind{false, true}, "IC/0001/07-08"}})
        EXPECT_EQ(NextNoteNumber(Db(), kind, 708), first);

    Note("DR/0041/07-08", false, false);
    Note("DR/0099/06-07", false, false);  // another year's suffix
    Note("DR/0050/07-08", false, true);   // another kind's row
    EXPECT_EQ(NextNoteNumber(Db(), NoteKind{false, false}, 708), "DR/0042/07-08");

    Note("CR/9999/07-08", true, false);
    Note("CR/10000/07-08", true, false);
    EXPECT_EQ(NextNoteNumber(Db(), NoteKind{true, false}, 708), "CR/10001/07-08");

    Note("IC/12A/07-08", false, true);
    Note("IC/0007/07-08", false, true);
    EXPECT_EQ(NextNoteNumber(Db(), NoteKind{false, true}, 708), "IC/0008/07-08");

    // On the file kind the draw reads the kind's numbers through their index
    // of lengths, a few of them a length, not every note under the prefix.
    if (GetParam() == DbKind::File) {
        const NoteKind debit{false, false};
        const auto [sql, params] =
            FirstStoredSerialStatement(Db(), "CrDrNoteHdr", "VoucherNo", NoteNumberStyle(debit, 708), NoteNumberFilter(debit));
        std::string plan;
        int byLength = 0;
        for (const std::string& step : FilePlanSteps(Db(), sql, params)) {
            plan += step + "\n";
            byLength += step.starts_with("SEARCH CrDrNoteHdr USING ") &&
                        step.find("INDEX CrDrNoteHdr_NumberLength (CrDr=? AND Inward=?") != std::string::npos;
            EXPECT_FALSE(step.starts_with("SCAN CrDrNoteHdr")) << step;
        }
        EXPECT_EQ(byLength, 3) << plan;  // the longest length, the one below it and the batch
    }
}

DA_ON_BOTH_ENGINES(NoteKindsTest);

}  // namespace
}  // namespace veltrano::test
