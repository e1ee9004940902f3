// Journal lines: what an insert and an update store, and the module texts
// of a write that finds no row.
#include "business/accounts/boJournalDetail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/business/CompanyFixture.h"

namespace veltrano::test {
namespace {

using Lines = std::vector<std::string>;

class boJournalDetailTest : public CompanyTest {};

TEST_P(boJournalDetailTest, InsertBlanksTheEmptyTextsUpdateKeepsThemEmpty) {
    boJournalDetail line;
    line.Initial(Company());
    line.VoucherNo = "J4/001";
    line.year = 708;
    line.EntryNo = 1;
    line.VoucherDate = "01/04/2007";
    line.AccountNo = "CK1";
    line.Amount = 10;
    line.PVYear = 708;  // no bill named: stored as 0
    ASSERT_TRUE(line.Add());
    const std::string texts =
        "SELECT \"Narration\", \"PVoucherNo\", \"TDSChallan\", \"TDSBankBranch\", \"PVYear\" FROM \"JournalDetail\"";
    EXPECT_EQ(Rows(texts), Lines{" | | | |0"});
    ASSERT_TRUE(line.Edit());
    EXPECT_EQ(Rows(texts), Lines{"||||708"});

    line.EntryNo = 2;
    EXPECT_FALSE(line.Edit());
    EXPECT_EQ(LastModule(), "Business Object: boJournalDetail. Method: EDIT");
    EXPECT_FALSE(line.Delete());
    EXPECT_EQ(LastModule(), "Business Object: boJournalDetail. Method: Delete");
}

DA_ON_BOTH_ENGINES(boJournalDetailTest);

}  // namespace
}  // namespace veltrano::test
