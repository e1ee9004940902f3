// The receivables and payables carry into a next year in use, on both engines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Numbers.h"
#include "tests/app/yearend/CarryFixture.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

using BillCarryTest = CarryTest;

struct InvoiceCase {
    const char* no;
    double total, received;  // open year
    bool inNext;             // the next year holds a copy (received 0 there)
    double adjustment;       // settled against it by a next-year receipt
    // After the run: -1 missing, else the next year's AmountReceived.
    double nextReceived;
    bool conflict;
};

TEST_P(BillCarryTest, EachInvoiceIsAddedOverwrittenDeletedOrLeftByWhatIsOpenAndWhatTheNextYearSettled) {
    const InvoiceCase cases[] = {
        {"I1", 1500, 500, true, 400, 900, false},   // 1000 open, 400 settled there: received + 400
        {"I2", 1000, 600, true, 400, 1000, false},  // 400 open, 400 settled: overwritten
        {"I3", 1000, 700, true, 400, 0, true},      // 300 open, 400 settled: left, named
        {"I4", 1000, 1000, true, 0, -1, false},     // settled, nothing there: deleted
        {"I5", 1000, 1000, true, 50, 0, true},      // settled here, settled there too
        {"I6", 250, 0, false, 0, 0, false},         // open, missing: added as it stands
        {"I7", 100, 110, false, 0, -1, false},      // over-received, missing: stays missing
        {"I8", 100.004, 100, true, 0, -1, false},   // 0.004 open rounds to settled
        {"I9", 800, 300, true, 0, 300, false},      // open, nothing settled: the open year's received
    };
    int entry = 1;
    for (const InvoiceCase& c : cases) {
        AddInvoice(Db(), c.no, 708, c.total, c.received);
        if (c.inNext) AddInvoice(Next(), c.no, 708, c.total, 0);
        if (c.adjustment != 0) AddBankLine(Next(), "R1", 809, entry++, "CU1", c.adjustment, "S", c.no, 708);
    }
    // A next-year line of the open year's code (a carried cheque) does not count,
    // nor does a receipt for the same number of another year.
    AddBankLine(Next(), "R0", 708, 1, "CU1", 999, "S", "I9", 708);
    AddBankLine(Next(), "R2", 809, 1, "CU1", 999, "S", "I9", 607);
    // Nor does a payment settling a credit note typed under the invoice's number.
    AddBankLine(Next(), "R3", 809, 1, "CU1", 999, "C", "I9", 708);
    // The next year's own invoice of the same number is another one.
    AddInvoice(Next(), "I6", 809, 70, 0);

    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(Carry(yearend::TransferReceivables), "");
        for (const InvoiceCase& c : cases) {
            const Value got = NextValue(
                "SELECT \"AmountReceived\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = ? AND \"Year\" = 708", {c.no});
            if (c.nextReceived < 0) {
                EXPECT_TRUE(got.IsNull()) << c.no;
            } else {
                ASSERT_FALSE(got.IsNull()) << c.no;
                EXPECT_EQ(CompareAmounts(got.AsDouble(), c.nextReceived), 0) << c.no << " run " << run;
            }
        }
        EXPECT_EQ(lines, (std::vector<std::string>{
                             yearend::kOpeningNextYear, "Accounts Receivable Syncronisation Started!",
                             "Invoice No.: I3; Year: 708; Dated: 15/03/2008;---",
                             "---C/F Balance: 300; Adjustment Already Made in Next FY: 400",
                             "Invoice No.: I5; Year: 708; Dated: 15/03/2008;---",
                             "---C/F Balance: 0; Adjustment Already Made in Next FY: 50",
                             "Accounts Receivable Syncronisation Over!"}));
    }
    EXPECT_EQ(NextValue("SELECT \"Total\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = 'I6' AND \"Year\" = 809")
                  .AsDouble(),
              70);
}

// A note carried as a bill took its internal id in the next year from the
// next year's own series; the open year draws its ids from its own, so an
// invoice typed late there may carry that id too. It is added under an id of
// its own in the next year, the note keeping its id, and a rerun adds
// nothing.
TEST_P(BillCarryTest, ALateInvoiceWhoseIdTheNextYearGaveAnotherBillTakesAnIdOfItsOwn) {
    AddInvoice(Next(), "DR/1", 708, 300, 0, "410803001");
    AddInvoice(Db(), "DR/1", 708, 300, 0, "410706009");
    AddInvoice(Db(), "SV/9", 708, 500, 0, "410803001");
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(Carry(yearend::TransferReceivables), "") << "run " << run;
        EXPECT_EQ(NextValue("SELECT \"SInvID\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = 'DR/1'").TextOr(""),
                  "410803001");
        const std::string id =
            NextValue("SELECT \"SInvID\" FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = 'SV/9' AND \"Year\" = 708")
                .TextOr("");
        EXPECT_FALSE(id.empty());
        EXPECT_NE(id, "410803001");
        EXPECT_EQ(NextValue("SELECT COUNT(*) FROM \"InvoiceHeader\"").AsInt(), 2) << "run " << run;
    }
}

TEST_P(BillCarryTest, AnOverwriteKeepsTheNextYearsOwnColumnsAndStepsTheCounterOnlyWhenSomethingChanged) {
    AddInvoice(Db(), "I1", 708, 1000, 200);
    Db().Execute("UPDATE \"InvoiceHeader\" SET \"TaxAccount\" = 'TX1', \"Status\" = 'C', \"Remarks\" = 'late'");
    AddInvoice(Next(), "I1", 708, 900, 0);
    Next().Execute("UPDATE \"InvoiceHeader\" SET \"Transporter\" = 'TR1', \"ChangeCount\" = 3");

    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(Carry(yearend::TransferReceivables), "");
        Recordset rs = Next().Query("SELECT * FROM \"InvoiceHeader\"");
        EXPECT_EQ(rs["Total"].AsDouble(), 1000);
        EXPECT_EQ(rs["AmountReceived"].AsDouble(), 200);
        EXPECT_EQ(rs["TaxAccount"].TextOr(""), "TX1");
        EXPECT_EQ(rs["Status"].TextOr(""), "C");
        EXPECT_EQ(rs["Remarks"].TextOr(""), "late");
        EXPECT_EQ(rs["Transporter"].TextOr(""), "TR1");
        EXPECT_EQ(rs["SInvID"].TextOr(""), "SI1-708");
        EXPECT_EQ(rs["ChangeCount"].AsInt(), 4) << "run " << run;
    }
}

// Bills an earlier run carried that this year no longer holds (deleted
// since, an earlier year's bill among them, a note that stood as a bill)
// leave the next year, each named; one the next year settled some of stays
// as the next year has it, named; the next year's own bills are not touched.
// A bill that moved to another party after the next year settled some of it
// as the first party's is named and left.
TEST_P(BillCarryTest, ABillDeletedHereSinceItWasCarriedLeavesTheNextYearUnlessTheNextYearSettledSomeOfIt) {
    AddInvoice(Next(), "X1", 708, 5000, 0);  // deleted here, nothing settled there
    AddInvoice(Next(), "X2", 708, 1000, 300);
    AddBankLine(Next(), "R1", 809, 1, "CU1", 300, "S", "X2", 708);  // deleted here, 300 settled there
    AddInvoice(Next(), "X3", 607, 700, 0);   // an earlier year's bill, deleted here
    AddInvoice(Next(), "X4", 809, 900, 0);   // the next year's own
    AddNote(Db(), "D1", false, "CU1", 250, 0);
    AddInvoice(Next(), "D1", 708, 250, 0);  // the note still stands as a bill
    AddInvoice(Next(), "D2", 708, 400, 0);  // the note it stood for is gone
    AddInvoice(Db(), "I1", 708, 1000, 0);
    Db().Execute("UPDATE \"InvoiceHeader\" SET \"PartyCode\" = 'CU2' WHERE \"InvoiceNo\" = 'I1'");
    AddInvoice(Next(), "I1", 708, 1000, 100);
    AddBankLine(Next(), "R1", 809, 2, "CU1", 100, "S", "I1", 708);

    const auto removed = [](const std::string& bill) {
        return "Invoice No.: " + bill + "; Dated: 15/03/2008; no longer in this year: removed from the next financial year.";
    };
    const std::vector<std::string> kept{"Invoice No.: X2; Year: 708; Dated: 15/03/2008;---",
                                        "---C/F Balance: 0; Adjustment Already Made in Next FY: 300",
                                        "---It is no longer in this year; the next financial year keeps it for what "
                                        "it settled of it."};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(Carry(yearend::TransferReceivables), "");
        std::vector<std::string> expected{
            yearend::kOpeningNextYear, "Accounts Receivable Syncronisation Started!",
            "Invoice No.: I1; Year: 708; Dated: 15/03/2008;---",
            "---C/F Balance: 1000; Adjustment Already Made in Next FY: 100",
            "---Its party is now CU2; the next financial year settled it as CU1's and keeps it so."};
        if (run == 0) expected.push_back(removed("D2; Year: 708"));
        if (run == 0) expected.push_back(removed("X1; Year: 708"));
        expected.insert(expected.end(), kept.begin(), kept.end());
        if (run == 0) expected.push_back(removed("X3; Year: 607"));
        expected.push_back("Accounts Receivable Syncronisation Over!");
        EXPECT_EQ(lines, expected);
        std::vector<std::string> left;
        for (Recordset rs = Next().Query("SELECT \"InvoiceNo\", \"Year\", \"PartyCode\", \"AmountReceived\" FROM"
                                         " \"InvoiceHeader\" ORDER BY 1, 2");
             !rs.Eof(); rs.MoveNext())
            left.push_back(rs.Field(0).AsText() + "/" + rs.Field(1).AsText() + " " + rs.Field(2).AsText() + " " +
                           NumberText(rs.Field(3).AsDouble()));
        EXPECT_EQ(left, (std::vector<std::string>{"D1/708 CU1 0", "I1/708 CU1 100", "X2/708 CU1 300",
                                                  "X4/809 CU1 0"}));
    }
}

TEST_P(BillCarryTest, PayablesFollowTheSameRuleAtPaise) {
    AddBill(Db(), "P1", 708, 1000, 400);  // 600 open, 600 settled there
    AddBill(Db(), "P2", 708, 1000, 400);  // 600 open, 600.01 settled there
    AddBill(Db(), "P3", 708, 1000, 400);  // missing there
    for (const char* no : {"P1", "P2"}) AddBill(Next(), no, 708, 1000, 0);
    Next().Execute("INSERT INTO \"JournalDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"TrnType\", \"PVoucherNo\","
                  " \"PVYear\", \"Amount\") VALUES ('J1', 809, 1, 'P', 'P1', 708, 600), ('J1', 809, 2, 'P', 'P2', 708, 600)");
    Next().Execute("INSERT INTO \"CrDrNoteDtl\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"SorP\", \"PVoucherNo\","
                  " \"PVYear\", \"Amount\") VALUES ('N1', 809, 1, 'P', 'P2', 708, 0.01)");

    ASSERT_EQ(Carry(yearend::TransferPayables), "");
    auto paid = [&](const char* no) {
        return NextValue("SELECT \"AmountPaid\" FROM \"PurchaseHeader\" WHERE \"PNumber\" = ?", {no});
    };
    EXPECT_EQ(paid("P1").AsDouble(), 1000);
    EXPECT_EQ(paid("P2").AsDouble(), 0);
    EXPECT_EQ(paid("P3").AsDouble(), 400);
    EXPECT_EQ(lines, (std::vector<std::string>{yearend::kOpeningNextYear, "Accounts Payable Syncronisation Started!",
                                               "Purchase Voucher No.: P2; Year: 708; Dated: 01/02/2008;---",
                                               "---C/F Balance: 600; Adjustment Already Made in Next FY: 600.01",
                                               "Accounts Payable Syncronisation Over!"}));
}

// The payables side of a bill deleted here after a run carried it: it leaves
// the next year, named, on every run that finds it there; one the next year
// paid some of stays, named; the next year's own bill and a bill still held
// here are not removed.
TEST_P(BillCarryTest, APurchaseBillDeletedHereSinceItWasCarriedLeavesTheNextYearUnlessTheNextYearPaidSomeOfIt) {
    AddBill(Next(), "Y1", 708, 5000, 0);  // deleted here, nothing paid there
    AddBill(Next(), "Y2", 708, 1000, 0);  // deleted here, 300 paid there
    Next().Execute("INSERT INTO \"JournalDetail\" (\"VoucherNo\", \"Year\", \"EntryNo\", \"TrnType\", \"PVoucherNo\","
                   " \"PVYear\", \"Amount\") VALUES ('J1', 809, 1, 'P', 'Y2', 708, 300)");
    AddBill(Next(), "Y3", 607, 700, 0);   // an earlier year's bill, deleted here
    AddBill(Next(), "Y4", 809, 900, 0);   // the next year's own
    AddBill(Db(), "P1", 708, 1000, 400);
    AddBill(Next(), "P1", 708, 1000, 0);  // still held here, 600 open

    const auto removed = [](const std::string& bill) {
        return "Purchase Voucher No.: " + bill +
               "; Dated: 01/02/2008; no longer in this year: removed from the next financial year.";
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(Carry(yearend::TransferPayables), "");
        std::vector<std::string> expected{yearend::kOpeningNextYear, "Accounts Payable Syncronisation Started!"};
        if (run == 0) expected.push_back(removed("Y1; Year: 708"));
        for (const char* line : {"Purchase Voucher No.: Y2; Year: 708; Dated: 01/02/2008;---",
                                 "---C/F Balance: 0; Adjustment Already Made in Next FY: 300",
                                 "---It is no longer in this year; the next financial year keeps it for what it "
                                 "settled of it."})
            expected.push_back(line);
        if (run == 0) expected.push_back(removed("Y3; Year: 607"));
        expected.push_back("Accounts Payable Syncronisation Over!");
        EXPECT_EQ(lines, expected);
        std::vector<std::string> left;
        for (Recordset rs = Next().Query("SELECT \"PNumber\", \"Year\", \"AmountPaid\" FROM \"PurchaseHeader\""
                                         " ORDER BY 1, 2");
             !rs.Eof(); rs.MoveNext())
            left.push_back(rs.Field(0).AsText() + "/" + rs.Field(1).AsText() + " " + NumberText(rs.Field(2).AsDouble()));
        EXPECT_EQ(left, (std::vector<std::string>{"P1/708 400", "Y2/708 0", "Y4/809 0"}));
    }
}

// An open bill's lines come with it, as this year holds them, for a return
// in the next year to be proposed their terms and set against the bill;
// a bill settled here leaves the next year with its lines.
TEST_P(BillCarryTest, AnOpenBillsLinesComeWithItAndGoWithIt) {
    AddBill(Db(), "P1", 708, 1000, 400);  // open
    AddBill(Db(), "P2", 708, 500, 500);   // settled here
    AddBill(Next(), "P2", 708, 500, 0);
    const auto line = [](Connection& db, const char* bill, int entry, double qty) {
        db.Execute("INSERT INTO \"PurchaseDetail\" (\"PNumber\", \"Year\", \"PInvItemID\", \"StockItemID\","
                   " \"EntryNo\", \"Quantity\", \"Rate\", \"PerUnitOfMeasure\", \"DiscPercent\") VALUES"
                   " (?, 708, ?, ?, ?, ?, 40, 1, 0)",
                   {std::string(bill), std::string(bill) + "-" + std::to_string(entry),
                    std::string("R") + bill + "-" + std::to_string(entry), entry, qty});
    };
    line(Db(), "P1", 1, 20);
    line(Db(), "P1", 2, 5);
    line(Db(), "P2", 1, 12);
    line(Next(), "P1", 1, 99);  // an earlier carry's, since changed here
    line(Next(), "P2", 1, 12);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(Carry(yearend::TransferPayables), "");
        std::vector<std::string> carried;
        for (Recordset rs = Next().Query("SELECT \"PNumber\", \"EntryNo\", \"Quantity\" FROM \"PurchaseDetail\""
                                         " ORDER BY 1, 2");
             !rs.Eof(); rs.MoveNext())
            carried.push_back(rs.Field(0).AsText() + "/" + rs.Field(1).AsText() + " " +
                              NumberText(rs.Field(2).AsDouble()));
        EXPECT_EQ(carried, (std::vector<std::string>{"P1/1 20", "P1/2 5"}));
    }
}

DA_ON_BOTH_ENGINES(BillCarryTest);

}  // namespace
}  // namespace veltrano::test
