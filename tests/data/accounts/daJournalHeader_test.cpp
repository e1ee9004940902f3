// The journal header writer: the two blanks an insert stores for an empty
// narration (and only for an empty one), and update and delete that reach
// the voucher of one year, leaving its lines and postings to their owners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/accounts/daJournalHeader.h"
#include "tests/data/accounts/AccountsFixture.h"

namespace veltrano::test {
namespace {

// Writes journal headers through daJournalHeader and compares the summary string the reader gives
// for each. The first test follows the narration through insert and update; the second stores one
// voucher number in two years, with a line and a posting each, to see what an update and a delete
// reach.
class JournalHeaderWriter : public DaTest {
protected:
    std::vector<std::string> Headers() { return Summaries(ReaderOn(Company()).GetJournalHeader("", 0, "")); }
};

TEST_P(JournalHeaderWriter, InsertStoresTwoBlanksForAnEmptyNarrationUpdateStoresItAsItStands) {
    struct Case {
        const char* voucher;
        const char* narration;
        const char* inserted;
    };
    const Case cases[] = {
        {"J4/001", "", "  "},
        {"J4/002", " ", " "},
        {"J4/003", "Opening", "Opening"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.voucher);
        daJournalHeader h = MakeHeader(Company(), c.voucher, 708);
        h.Narration = c.narration;
        ASSERT_TRUE(h.InsertRecords());
        EXPECT_EQ(Summary(ReaderOn(Company()).GetJournalHeader(c.voucher, 708, "").Item(1)),
                  std::string(c.voucher) + "|708|15/04/2007|[" + c.inserted + "]|N");
    }

    // J4/003 still holds "Opening" from the loop, so the empty brackets expected below can come
    // from the update alone.
    daJournalHeader h = MakeHeader(Company(), "J4/003", 708);
    h.Narration = "";
    h.voucherdate = "30/04/2007";
    h.TrnType = "T";
    ASSERT_TRUE(h.UpdateRecords());
    EXPECT_EQ(Summary(ReaderOn(Company()).GetJournalHeader("J4/003", 708, "").Item(1)),
              "J4/003|708|30/04/2007|[]|T");
}

TEST_P(JournalHeaderWriter, UpdateAndDeleteTouchTheVoucherOfTheirYearOnly) {
    for (int year : {708, 709}) {
        ASSERT_TRUE(MakeHeader(Company(), "J4/001", year).InsertRecords());
        ASSERT_TRUE(MakeLine(Company(), "J4/001", year, 1).InsertRecords());
        ASSERT_TRUE(MakePosting(Company(), "J4/001", year, "J", 1).InsertRecords());
    }

    daJournalHeader h = MakeHeader(Company(), "J4/001", 708);
    h.Narration = "Corrected";
    ASSERT_TRUE(h.UpdateRecords());
    // A delete that ignored the year would take the 708 header as well and leave the list empty.
    ASSERT_TRUE(MakeHeader(Company(), "J4/001", 709).DeleteRecords());

    EXPECT_EQ(Headers(), (std::vector<std::string>{"J4/001|708|15/04/2007|[Corrected]|N"}));
    auto reader = ReaderOn(Company());
    // The 709 line and posting outlive their header. Code that wants the whole voucher gone has to
    // delete them through their own writers.
    EXPECT_EQ(reader.GetJournalDetail("J4/001", 709, "").Count(), 1u);
    EXPECT_EQ(reader.GetTransaction("J4/001", 709, "J").Count(), 1u);
}

DA_ON_BOTH_ENGINES(JournalHeaderWriter);

}  // namespace
}  // namespace veltrano::test
