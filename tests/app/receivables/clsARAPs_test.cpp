#include "app/receivables/clsARAPs.h"

#include <gtest/gtest.h>

#include "common/Numbering.h"
#include "tests/app/core/CoreFixture.h"

namespace veltrano::test {
namespace {

class ARAPTest : public CoreTest {
protected:
    // A bill of voucher `vNo` for account "SD01" with every field set.
    std::shared_ptr<clsARAPHdr> Bill(const char* id, const char* vNo = "V1") {
        ARAPBillValues v;
        v.VNo = vNo;
        v.VYear = 708;
        v.VEntryNo = 70000;  // beyond 16 bits: stored whole
        v.VDate = "15/04/2007";
        v.VAmount = 1234.56;
        v.CrDr = "C";
        v.RecoAmount = 99;
        v.RecoARAPNo = "R1";
        v.CorrespondingAccount = "SA01";
        v.Credit = 45;
        v.OrderNo = "";
        v.OrderDate = "";
        v.RefNo = "REF/1";
        v.RefDate = "10/04/2007";
        v.BankName = "";
        v.PaymentTerms = "Net 45";
        auto h = bills.Add(v);
        h->SetARAPID(id);
        h->ARAPType = "INV";
        h->ARAPDate = "15/04/2007";
        h->Accountcode = "SD01";
        return h;
    }
    void StoreNumber(const char* id, const char* number) {
        Insert(*Company(), "ARAPHdr", {{"ARAPID", id}, {"ARAPType", "INV"}, {"ARAPNo", number}});
    }
    clsARAPs bills;
};

TEST_P(ARAPTest, BillIsStoredAndReadBackAndASecondReadAppendsAgain) {
    ASSERT_TRUE(Bill("B1")->Add(Db()));
    EXPECT_EQ(prompt.Entries().size(), 0u);
    // Empty dates are Null in the date columns; empty texts stay texts.
    EXPECT_TRUE(Db().Scalar(R"(SELECT "OrderDate" FROM "ARAPAux")").IsNull());
    EXPECT_TRUE(Db().Scalar(R"(SELECT "InstrumentDate" FROM "ARAPAux")").IsNull());
    EXPECT_EQ(Db().Scalar(R"(SELECT "BankName" FROM "ARAPAux")"), Value(""));

    clsARAPs read;
    EXPECT_EQ(read.ReadSet(Db(), "V1", 708, "sd01"), 0);
    ASSERT_EQ(read.Count(), 1u);
    const auto& h = *read.Item(1);
    EXPECT_EQ(h.ARAPID(), "B1");
    EXPECT_EQ(h.Aux()->ARAPID, "B1");
    EXPECT_EQ(h.ARAPType, "INV");
    EXPECT_EQ(h.ARAPDate, "15/04/2007");
    EXPECT_EQ(h.VDate, "15/04/2007");
    EXPECT_EQ(h.VEntryNo, 70000);
    EXPECT_EQ(h.VYear, 708);
    EXPECT_DOUBLE_EQ(h.VAmount, 1234.56);
    EXPECT_EQ(h.Aux()->Credit, 45);
    EXPECT_EQ(h.Aux()->CorrespondingAccount, "SA01");
    EXPECT_EQ(h.Aux()->RefDate, "10/04/2007");
    EXPECT_EQ(h.Aux()->OrderDate, "");
    EXPECT_EQ(h.Aux()->PaymentTerms, "Net 45");

    read.ReadSet(Db(), "V1", 708, "SD01");
    EXPECT_EQ(read.Count(), 2u);
    read.ReadSet(Db(), "V2", 708, "SD01");
    EXPECT_EQ(read.Count(), 2u);
    read.Clear();
    EXPECT_EQ(read.Count(), 0u);
}

TEST_P(ARAPTest, FailingAuxiliaryRowLeavesNoRowAndOneMessage) {
    auto h = Bill("B1");
    h->Aux()->RefNo = std::string(31, 'R');  // wider than its column
    EXPECT_FALSE(h->Add(Db()));
    EXPECT_EQ(Count(R"(FROM "ARAPHdr")"), 0);
    EXPECT_EQ(Count(R"(FROM "ARAPAux")"), 0);
    ASSERT_EQ(prompt.Entries().size(), 1u);
    EXPECT_EQ(prompt.LastMessage().rfind("3163 : ", 0), 0u) << prompt.LastMessage();

    // Inside the caller's transaction the failure undoes only the bill.
    Db().Begin();
    ASSERT_TRUE(Bill("B2")->Add(Db()));
    EXPECT_FALSE(h->Add(Db()));
    Db().Commit();
    EXPECT_EQ(Count(R"(FROM "ARAPHdr")"), 1);
    EXPECT_EQ(Count(R"(FROM "ARAPAux")"), 1);

    // Empty header dates are Null too.
    auto undated = Bill("B4");
    undated->ARAPDate.clear();
    undated->VDate.clear();
    ASSERT_TRUE(undated->Add(Db()));
    EXPECT_TRUE(Db().Scalar(R"(SELECT "VDate" FROM "ARAPHdr" WHERE "ARAPID" = 'B4')").IsNull());
    EXPECT_EQ(Count(R"(FROM "ARAPHdr" WHERE "ARAPID" = 'B4' AND "ARAPDate" IS NULL)"), 1);

    // A date text that is no date refuses the bill as well.
    auto bad = Bill("B3");
    bad->VDate = "31/02/2007";
    EXPECT_FALSE(bad->Add(Db()));
    EXPECT_EQ(Count(R"(FROM "ARAPHdr")"), 2);
}

TEST_P(ARAPTest, GetARAPNoCountsOnlyItsKindAndMonth) {
    EXPECT_EQ(clsARAPs::GetARAPNo(Db(), "INV", "15/04/2007"), "INV2007040001");
    StoreNumber("A1", "INV2007040009-1");
    StoreNumber("A2", "INV2007050020-1");  // another month
    StoreNumber("A3", "CRN2007040030-1");  // another kind
    StoreNumber("A4", "INV2007040099");    // no "-" part
    EXPECT_EQ(clsARAPs::GetARAPNo(Db(), "INV", "15/04/2007"), "INV2007040010");
    StoreNumber("A5", "INV2007049999-1");
    EXPECT_EQ(clsARAPs::GetARAPNo(Db(), "INV", "30/04/2007"), "INV200704A001");
    StoreNumber("A6", "INV200704A999-1");
    EXPECT_EQ(clsARAPs::GetARAPNo(Db(), "INV", "01/04/2007"), "INV200704B001");
    StoreNumber("A7", "INV200704Z999-1");
    EXPECT_EQ(RaisedNumber([&] { clsARAPs::GetARAPNo(Db(), "INV", "15/04/2007"); }), kErrOverflow);
    // The unique index on the number stays.
    EXPECT_EQ(RaisedNumber([&] { StoreNumber("A8", "INV200704Z999-1"); }), kErrDuplicateKey);
}

TEST(clsARAPs, SetsKeepOrderSharedItemsAndTheirOwnKeys) {
    clsARAPs set;
    ARAPBillValues v;
    v.VNo = "V9";
    v.CrDr = "D";
    v.RecoARAPNo = "GONE";
    auto first = set.Add(v);
    auto keyed = set.Add(v, "K1");
    EXPECT_EQ(RaisedNumber([&] { set.Add(v, "k1"); }), kErrKeyExists);
    EXPECT_EQ(set.Count(), 2u);
    EXPECT_EQ(set.Item(1), first);
    EXPECT_EQ(set.Item("K1"), keyed);
    EXPECT_TRUE(first->ARAPID().empty());
    EXPECT_TRUE(first->Accountcode.empty());

    // The header's id reaches the auxiliary record held when it is set.
    auto other = std::make_shared<clsARAPAux>();
    first->SetAux(other);
    first->SetARAPID("X1");
    EXPECT_EQ(other->ARAPID, "X1");
    auto later = std::make_shared<clsARAPAux>();
    first->SetAux(later);
    EXPECT_EQ(later->ARAPID, "");
    EXPECT_EQ(first->Details(), first->Details());
    EXPECT_EQ(first->Details()->Count(), 0u);
    first->Details()->Add("k", "D1", "X1", "C", 10, "R0");
    first->Details()->Add("k", "D2", "X1", "C", 10, "R0", "two");
    EXPECT_EQ(first->Details()->Item("TWO")->ARAPDtlID, "D2");
    EXPECT_EQ(first->Details()->Item(1)->ARAPDtlID, "D1");
}

DA_ON_BOTH_ENGINES(ARAPTest);

}  // namespace
}  // namespace veltrano::test
