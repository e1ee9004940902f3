// The advances and note-bills carry into a next year in use, on both engines.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/yearend/CarryFixture.h"

namespace veltrano::test {
namespace {

using AdvanceCarryTest = CarryTest;

using Lines = std::vector<std::string>;

TEST_P(AdvanceCarryTest, AnOpenReceiptIsCopiedThenReplacedWhenItsAmountOrPartyChanges) {
    AddBankLine(Db(), "7", 708, 1, "CU1", 500);
    AddBankLine(Db(), "7", 708, 2, "BK1", 90);  // not a party account
    ASSERT_EQ(ArAp(), "");
    EXPECT_EQ(NextAdvances(), (Lines{"7/708/1 CU1 N 500"}));
    EXPECT_EQ(NextValue("SELECT \"AgainstCode\" FROM \"Advances\"").AsText(), "BK1");

    Db().Execute("UPDATE \"CashDetail\" SET \"Amount\" = 600 WHERE \"EntryNo\" = 1");
    ASSERT_EQ(ArAp(), "");
    EXPECT_EQ(NextAdvances(), (Lines{"7/708/1 CU1 N 600"}));

    // The next year settles 200 of it against its own invoice; then the
    // line moves from CU1 to SU1, the amount unchanged.
    AddInvoice(Next(), "X1", 809, 1000, 200);
    Next().Execute("UPDATE \"Advances\" SET \"Amount\" = 400");
    AddAdvance(Next(), "7", 708, 2, "CU1", 200, "S", "X1", 809);
    ASSERT_EQ(ArAp(), "");
    EXPECT_EQ(NextAdvances(), (Lines{"7/708/1 CU1 N 400", "7/708/2 CU1 S 200"})) << "amounts agree: left alone";
    Db().Execute("UPDATE \"CashDetail\" SET \"AccountNo\" = 'SU1' WHERE \"EntryNo\" = 1");
    ASSERT_EQ(ArAp(), "");
    EXPECT_EQ(NextAdvances(), (Lines{"7/708/1 SU1 N 600"}));
    EXPECT_EQ(NextValue("SELECT \"AmountReceived\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = 'X1'").AsDouble(), 0);
}

TEST_P(AdvanceCarryTest, AWithdrawnVoucherTakesOnlyItsOwnYearsRowsAndSettlementsWithIt) {
    // Carried 2007-08 voucher 7 is no longer open; it settled an invoice
    // (now over-received) and a debit note without lines, which share their
    // number and year with a bill. 2008-09's own voucher 7 settled the
    // invoice too.
    AddAdvance(Next(), "7", 708, 1, "CU1", 300, "S", "Z1", 809);
    AddAdvance(Next(), "7", 708, 2, "CU1", 50, "D", "Z1", 809);
    AddAdvance(Next(), "7", 809, 1, "CU1", 100, "S", "Z1", 809);
    AddInvoice(Next(), "Z1", 809, 300, 400);
    AddBill(Next(), "Z1", 809, 1000, 500);
    Next().Execute("INSERT INTO \"CrDrNoteHdr\" (\"VoucherNo\", \"Year\", \"CrDr\", \"AdjustableAmt\", \"AdjustedAmt\")"
                  " VALUES ('Z1', 809, ?, 1000, 600)",
                  {false});
    ASSERT_EQ(ArAp(), "");
    EXPECT_EQ(NextAdvances(), (Lines{"7/809/1 CU1 S 100"}));
    EXPECT_EQ(NextValue("SELECT \"AmountReceived\" FROM \"InvoiceHeader\"").AsDouble(), 100);
    EXPECT_EQ(NextValue("SELECT \"AmountPaid\" FROM \"PurchaseHeader\"").AsDouble(), 500);
    EXPECT_EQ(NextValue("SELECT \"AdjustedAmt\" FROM \"CrDrNoteHdr\"").AsDouble(), 550);

    // Undoing more than the bill holds stops the run, naming the bill.
    AddAdvance(Next(), "8", 708, 1, "CU1", 300, "S", "Z1", 809);
    EXPECT_EQ(ArAp(), "Withdrawing advance 8 of year 708 leaves Sales Invoice Z1 of year 809 settled below zero in "
                      "the next financial year.");
    EXPECT_EQ(NextValue("SELECT COUNT(*) FROM \"Advances\" WHERE \"VoucherNo\" = '8'").AsInt(), 1);
}

TEST_P(AdvanceCarryTest, ARegisterAdvanceSettledInTheNextYearSurvivesEveryRun) {
    AddAdvance(Db(), "A1", 708, 1, "CU1", 500);
    ASSERT_EQ(ArAp(), "");
    EXPECT_EQ(NextAdvances(), (Lines{"A1/708/1 CU1 N 500"}));
    AddInvoice(Next(), "X1", 809, 1000, 200);
    Next().Execute("UPDATE \"Advances\" SET \"Amount\" = 300");
    AddAdvance(Next(), "A1", 708, 2, "CU1", 200, "S", "X1", 809);
    for (int run = 0; run < 2; ++run) ASSERT_EQ(ArAp(), "");
    EXPECT_EQ(NextAdvances(), (Lines{"A1/708/1 CU1 N 300", "A1/708/2 CU1 S 200"}));
    EXPECT_EQ(NextValue("SELECT \"AmountReceived\" FROM \"InvoiceHeader\"").AsDouble(), 200);
}

TEST_P(AdvanceCarryTest, NotesStandAsAdvancesOrAsBillsByTheirSideAndTheirPartysCategory) {
    AddNote(Db(), "D1", false, "CU1", 250, 0);   // debit note, customer: a bill "43"
    AddNote(Db(), "C1", true, "SU1", 300, 100);  // credit note, supplier: a bill "21"
    AddNote(Db(), "C2", true, "CU1", 80, 0);     // credit note, customer: an advance
    AddNote(Db(), "D2", false, "SU2", 40, 0);    // debit note, supplier: an advance
    AddNote(Db(), "D3", false, "BK1", 40, 0);    // not a party: nothing
    for (int run = 0; run < 2; ++run) ASSERT_EQ(ArAp(), "");

    EXPECT_EQ(NextAdvances(), (Lines{"C2/708/1 CU1 N 80", "D2/708/1 SU2 N 40"}));
    Recordset inv = Next().Query("SELECT * FROM \"InvoiceHeader\"");
    ASSERT_EQ(inv.RecordCount(), 1);
    EXPECT_EQ(inv["InvoiceNo"].AsText(), "D1");
    EXPECT_EQ(inv["InvoiceType"].AsText(), "43");
    EXPECT_EQ(inv["SInvID"].AsText(), "430803001");
    EXPECT_EQ(inv["Total"].AsDouble(), 250);
    EXPECT_EQ(inv["SalesAccount"].AsText(), "SA1");
    EXPECT_EQ(inv["PartyCode"].AsText(), "CU1");
    Recordset bill = Next().Query("SELECT * FROM \"PurchaseHeader\"");
    ASSERT_EQ(bill.RecordCount(), 1);
    EXPECT_EQ(bill["PNumber"].AsText(), "C1");
    EXPECT_EQ(bill["InvoiceType"].AsText(), "21");
    EXPECT_EQ(bill["PInvID"].AsText(), "210803001");
    EXPECT_EQ(bill["AmountPaid"].AsDouble(), 100);

    // Settled in the open year: the note-bill and the advance leave the next year.
    Db().Execute("UPDATE \"CrDrNoteHdr\" SET \"AdjustedAmt\" = \"AdjustableAmt\"");
    ASSERT_EQ(ArAp(), "");
    EXPECT_EQ(NextAdvances(), Lines{});
    EXPECT_EQ(NextValue("SELECT COUNT(*) FROM \"InvoiceHeader\"").AsInt(), 0);
    EXPECT_EQ(NextValue("SELECT COUNT(*) FROM \"PurchaseHeader\"").AsInt(), 0);
}

// The next year keeps one bill under a number and year: a debit note typed
// under the number of a customer's invoice of its year was carried over that
// invoice (its open 1,180.00 gone, 90.00 in its place), and a settled credit
// note typed under a supplier's open bill deleted the bill there. While
// either is open the run stops and names the two; both settled, nothing is
// carried of either and the run goes through.
TEST_P(AdvanceCarryTest, ANoteTypedUnderABillsNumberStopsTheCarryInsteadOfWritingOverTheBill) {
    struct Case {
        const char* name;
        bool sales;
        double billDone;
        double noteDone;
        const char* refusal;
    };
    const Case cases[] = {
        {"debit note 0001 beside open invoice 0001", true, 0, 0,
         "Debit Note 0001 of year 708 cannot be carried to the next financial year: Sales Invoice 0001 of that year "
         "has the same number, and the next year keeps one bill under a number. Enter the note again under a number "
         "of its own, then run the transfer again."},
        {"settled credit note 0001 beside open purchase bill 0001", false, 0, 90,
         "Credit Note 0001 of year 708 cannot be carried to the next financial year: Purchase Bill 0001 of that "
         "year has the same number, and the next year keeps one bill under a number. Enter the note again under a "
         "number of its own, then run the transfer again."},
        {"both settled", true, 1180, 90, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"InvoiceHeader", "PurchaseHeader", "CrDrNoteHdr"}) {
            for (Connection* db : {&Db(), &Next()}) db->Execute(std::string("DELETE FROM \"") + table + "\"");
        }
        if (c.sales) {
            AddInvoice(Db(), "0001", 708, 1180, c.billDone);
            AddNote(Db(), "0001", false, "CU1", 90, c.noteDone);
        } else {
            AddBill(Db(), "0001", 708, 1180, c.billDone);
            AddNote(Db(), "0001", true, "SU1", 90, c.noteDone);
        }
        EXPECT_EQ(ArAp(), c.refusal);
        EXPECT_EQ(lines.back(), *c.refusal ? yearend::kNothingWritten : "Transfer Advances Vouchers Over!");
        EXPECT_EQ(NextValue("SELECT COUNT(*) FROM \"InvoiceHeader\"").AsInt(), 0);
        EXPECT_EQ(NextValue("SELECT COUNT(*) FROM \"PurchaseHeader\"").AsInt(), 0);
    }
}

TEST_P(AdvanceCarryTest, AFailureInTheAdvancesStepLeavesNoBillOfTheRunWritten) {
    AddInvoice(Db(), "I1", 708, 1000, 0);
    AddBill(Db(), "P1", 708, 1000, 0);
    AddBankLine(Db(), "7", 708, 1, "CU1", 500);
    const std::string failure = ArAp(yearend::kStepAdvances);
    EXPECT_EQ(failure, "injected");
    EXPECT_EQ(lines.back(), yearend::kNothingWritten);
    EXPECT_EQ(NextValue("SELECT COUNT(*) FROM \"InvoiceHeader\"").AsInt(), 0);
    EXPECT_EQ(NextValue("SELECT COUNT(*) FROM \"PurchaseHeader\"").AsInt(), 0);
    EXPECT_EQ(NextAdvances(), Lines{});
}

TEST_P(AdvanceCarryTest, EachOpenAdvanceReachesTheNextYearOnceWhicheverRunCarriesIt) {
    AddBankLine(Db(), "7", 708, 1, "CU1", 500);
    AddBankLine(Db(), "7", 708, 2, "SU1", 120);
    AddBankLine(Db(), "9", 708, 1, "CU1", 75);
    AddAdvance(Db(), "A1", 607, 1, "CU1", 60);  // a register advance of an earlier year
    AddNote(Db(), "C2", true, "CU1", 80, 0);
    const Lines all{"7/708/1 CU1 N 500", "7/708/2 SU1 N 120", "9/708/1 CU1 N 75", "A1/607/1 CU1 N 60",
                    "C2/708/1 CU1 N 80"};
    const std::function<std::string()> sync = [this] { return Sync(); };
    const std::function<std::string()> arap = [this] { return ArAp(); };
    ASSERT_EQ(sync(), "");
    EXPECT_EQ(NextAdvances(), (Lines{"7/708/1 CU1 N 500", "7/708/2 SU1 N 120", "9/708/1 CU1 N 75"}));
    for (const auto& run : {arap, sync, arap, sync}) {
        ASSERT_EQ(run(), "");
        EXPECT_EQ(NextAdvances(), all);
    }
    Db().Execute("DELETE FROM \"CashDetail\" WHERE \"VoucherNo\" = '9'");
    ASSERT_EQ(sync(), "");
    EXPECT_EQ(NextAdvances(), (Lines{"7/708/1 CU1 N 500", "7/708/2 SU1 N 120", "A1/607/1 CU1 N 60",
                                     "C2/708/1 CU1 N 80"}));
}

// An advance an earlier run carried that is no longer open here leaves the
// next year, named, and what it settled there is open again: a receipt
// deleted, an earlier year's register advance set against a bill here since.
// An earlier year's advance typed in the next year itself, which this year's
// register never held, stays.
TEST_P(AdvanceCarryTest, AnAdvanceNoLongerOpenHereLeavesTheNextYearNamed) {
    AddBankLine(Db(), "7", 708, 1, "CU1", 500);
    AddAdvance(Db(), "A1", 607, 1, "CU1", 60);
    AddAdvance(Next(), "A2", 506, 1, "CU1", 40);  // typed in the next year
    ASSERT_EQ(ArAp(), "");
    EXPECT_EQ(NextAdvances(), (Lines{"7/708/1 CU1 N 500", "A1/607/1 CU1 N 60", "A2/506/1 CU1 N 40"}));
    // The next year settles 200 of receipt 7 against its own invoice; here
    // the receipt is deleted and A1 set against a bill.
    AddInvoice(Next(), "X1", 809, 1000, 200);
    Next().Execute("UPDATE \"Advances\" SET \"Amount\" = 300 WHERE \"VoucherNo\" = '7'");
    AddAdvance(Next(), "7", 708, 2, "CU1", 200, "S", "X1", 809);
    Db().Execute("DELETE FROM \"CashDetail\" WHERE \"VoucherNo\" = '7'");
    AddInvoice(Db(), "I1", 708, 100, 60);
    Db().Execute("UPDATE \"Advances\" SET \"TransType\" = 'S', \"PendingVoucherNo\" = 'I1', \"PVoucherYear\" = 708"
                 " WHERE \"VoucherNo\" = 'A1'");
    ASSERT_EQ(ArAp(), "");
    EXPECT_EQ(NextAdvances(), (Lines{"A2/506/1 CU1 N 40"}));
    EXPECT_EQ(NextValue("SELECT \"AmountReceived\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = 'X1'").AsDouble(), 0);
    for (const char* line :
         {"Advance 7; Year: 708; no longer open in this year: removed from the next financial year, and the bills it "
          "settled there are open again by as much.",
          "Advance A1; Year: 607; no longer open in this year: removed from the next financial year."})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

DA_ON_BOTH_ENGINES(AdvanceCarryTest);

}  // namespace
}  // namespace veltrano::test
