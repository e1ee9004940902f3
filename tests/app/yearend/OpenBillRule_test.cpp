// When a bill is open, asked of every place that decides it: the new year's
// build, the receivables and payables carries, the bill lists and the letters'
// view of open bills agree at the paisa's edges, and the delete check agrees
// on what counts as money received. On both engines.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/sales/InvoiceShared.h"
#include "app/shell/BillAdjustment.h"
#include "app/yearend/NewYearFill.h"
#include "data/accounts/OpenBill.h"
#include "platform/db/Recordset.h"
#include "tests/app/yearend/CarryFixture.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

using OpenBillRuleTest = CarryTest;
using Numbers = std::set<std::string>;

struct BillCase {
    const char* no;
    double total, settled;
    double pending;  // what the bill lists offer; 0: not open
};

// Owing less than half a paisa is noise; half a paisa rounds to a paisa
// owed. Whatever is settled beyond the total is a credit on the party's
// account, never an open bill.
const BillCase kCases[] = {
    {"O4", 100, 99.996, 0},      {"O5", 0.005, 0, 0.01},   {"O6", 100, 99.994, 0.01}, {"U4", 100, 100.004, 0},
    {"U5", 0, 0.005, 0},         {"U6", 100, 100.006, 0},  {"OVER", 100, 110, 0},     {"PART", 100, 40, 60},
    {"NONE", 100, 0, 100},       {"FULL", 100, 100, 0},
};

Numbers Column(Connection& db, const std::string& sql) {
    Numbers got;
    for (Recordset rs = db.Query(sql); !rs.Eof(); rs.MoveNext()) got.insert(rs.Field(0).AsText());
    return got;
}

TEST_P(OpenBillRuleTest, EveryCallerCountsTheSameBillsOpenAtThePaisasEdges) {
    Numbers open;
    for (const BillCase& c : kCases) {
        AddInvoice(Db(), c.no, 708, c.total, c.settled);
        AddBill(Db(), c.no, 708, c.total, c.settled);
        EXPECT_EQ(ledger::BillIsOpen(c.total, c.settled), c.pending > 0) << c.no;
        if (c.pending > 0) open.insert(c.no);
    }

    const yearend::Side side{&Db(), ""};
    EXPECT_EQ(Column(Db(), "SELECT c.\"InvoiceNo\" FROM \"InvoiceHeader\" c WHERE " +
                               yearend::OpenInvoiceCondition(side, "c")),
              open)
        << "new year, invoices";
    EXPECT_EQ(Column(Db(), "SELECT c.\"PNumber\" FROM \"PurchaseHeader\" c WHERE " +
                               yearend::OpenBillCondition(side, "c")),
              open)
        << "new year, purchase bills";
    EXPECT_EQ(Column(Db(), "SELECT \"InvoiceNo\" FROM \"BillsReceivable\""), open) << "letters' view";

    for (const auto& [kind, party] : {std::pair{"S", "CU1"}, std::pair{"P", "SU1"}}) {
        Numbers listed;
        for (const PendingBill& b : ListPendingBills(Db(), kind, party, "", 708)) {
            listed.insert(b.billNo);
            for (const BillCase& c : kCases) {
                if (b.billNo == c.no) {
                    EXPECT_EQ(CompareAmounts(b.pending, c.pending), 0) << kind << " " << c.no;
                }
            }
        }
        EXPECT_EQ(listed, open) << "bill list " << kind;
    }

    ASSERT_EQ(Carry(yearend::TransferReceivables), "");
    ASSERT_EQ(Carry(yearend::TransferPayables), "");
    EXPECT_EQ(Column(Next(), "SELECT \"InvoiceNo\" FROM \"InvoiceHeader\" WHERE \"Year\" = 708"), open)
        << "receivables carry";
    EXPECT_EQ(Column(Next(), "SELECT \"PNumber\" FROM \"PurchaseHeader\" WHERE \"Year\" = 708"), open)
        << "payables carry";
}

// Deleting an invoice is refused once money stands against it, to the
// paisa: half a paisa received is a paisa, less is nothing.
TEST_P(OpenBillRuleTest, TheDeleteCheckRefusesAnInvoiceWithAPaisaReceivedEitherWay) {
    const struct {
        const char* no;
        double received;
        bool refused;
    } cases[] = {{"R0", 0, false},   {"R4", 0.004, false},  {"R5", 0.005, true}, {"R6", 0.006, true},
                 {"N4", -0.004, false}, {"N5", -0.005, true}, {"ALL", 100, true}, {"OVER", 110, true}};
    for (const auto& c : cases) AddInvoice(Db(), c.no, 708, 100, c.received);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(ledger::AnythingSettled(c.received), c.refused);
        const std::optional<ReceiptRecheck> refusal = RecheckReceipts(Db(), c.no, 708, "41", true, false);
        EXPECT_EQ(refusal.has_value(), c.refused);
        if (refusal) {
            EXPECT_EQ(refusal->text, "You cannot delete this Invoice.");
            EXPECT_FALSE(refusal->invoiceGone);
        }
    }
}

DA_ON_BOTH_ENGINES(OpenBillRuleTest);

}  // namespace
}  // namespace veltrano::test
