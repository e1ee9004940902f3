// The journey's voucher steps on a company the wizard made, on both engines:
// the customer's two opening bills and the supplier's one typed into the
// wizard's bill panel, then a bank receipt settling the customer's bills one
// by one (one whole, one in part), a payment of part of the supplier's bill,
// a journal, and a credit and a debit note with a VAT head, each settling a
// bill of its party, each typed through its screen. What each saved is read back as its postings and its
// bills' settled amounts, computed here from what was typed.
#include <iostream>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDialog>

#include "common/Numbers.h"
#include "platform/db/Dialect.h"
#include "tests/support/TestHelpers.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/VoucherSteps.h"

namespace veltrano::test {
namespace {

// The parties' opening bills as the wizard's bill panel takes them.
struct OpeningBill {
    const char* number;
    const char* date;
    const char* tradeAccount;
    double total;
    double settled;
    double Pending() const { return total - settled; }
};

const OpeningBill kCustomersBills[] = {{"S/55", "10/03/2007", "SA1", 12000, 2000},
                                       {"S/61", "20/03/2007", "SA1", 15000, 0}};
const OpeningBill kSuppliersBills[] = {{"K/101", "15/02/2007", "PU1", 25000, 0}};

class VoucherStepsTest : public VoucherSteps<JourneyTest> {
protected:
    // The first run, the customer and the supplier each with an opening
    // balance of what their bills leave pending (so that the openings still
    // tally) and their bills typed into the bill panel.
    void FirstRunWithBills() {
        FirstRun([this](ModalSteps& steps) {
            steps.On("frmPartyMaster", [this](QDialog& step) {
                const auto party = [&](const char* kind, const char* name, const auto& bills) {
                    Choose(*Child<QComboBox>(step, "cmbPartyType"), kind);
                    TypeAndLeave(step, "txtPartyName", name);
                    if (QString(kind) == "Buyer") Choose(*Child<QComboBox>(step, "cmbRegion"), "Others");
                    Press(step, "chkAddAccount");
                    double pending = 0;
                    for (const OpeningBill& b : bills) pending += b.Pending();
                    TypeAndLeave(step, "txtopeningbalance", AmountText(pending));
                    Press(step, "cmdOpnInvoices");
                    auto& grid = *Child<GridView>(step, "ssPartyMaster");
                    int row = 1;
                    for (const OpeningBill& b : bills) {
                        TypeInCell(grid, 1, row, b.number);
                        TypeInCell(grid, 2, row, b.date);
                        TypeInCell(grid, 3, row, b.tradeAccount);
                        TypeInCell(grid, 4, row, AmountText(b.total));
                        if (b.settled != 0) TypeInCell(grid, 5, row, AmountText(b.settled));
                        ++row;
                    }
                    Press(step, "cmdSave");
                    partyMessages_.push_back(prompt.LastMessage());
                };
                party("Supplier", "Kumar Steel", kSuppliersBills);
                party("Buyer", "Sharma Stores", kCustomersBills);
                Choose(*Child<QComboBox>(step, "cmbPartyType"), "Godown");
                TypeAndLeave(step, "txtPartyName", "Main Godown");
                Press(step, "cmdSave");
                partyMessages_.push_back(prompt.LastMessage());
                Press(step, "cmdNext");
            });
        });
    }

    // A voucher's postings: "account Dr|Cr amount sub-type", in entry order.
    std::vector<std::string> Postings(const std::string& voucher) {
        std::vector<std::string> out;
        const std::string table = Dialect::QuoteIdentifier(Dialect(*Current().g.gCompanyDb).PostingTable());
        for (const std::string& row :
             Rows("SELECT \"Accountno\", \"Crdr\", \"Amount\", \"TrnSubType\" FROM " + table +
                      " WHERE \"Voucherno\" = ? ORDER BY \"Entryno\", \"Detailentryno\"",
                  {Value(voucher)})) {
            const auto cells = Split(row);
            out.push_back(cells[0] + (cells[1] == "True" ? " Cr " : " Dr ") + Amount(*PlainNumber(cells[2])) + " " +
                          cells[3]);
        }
        return out;
    }

    static std::vector<std::string> Split(const std::string& row) {
        std::vector<std::string> cells(1);
        for (char c : row) {
            if (c == '|') cells.emplace_back();
            else cells.back() += c;
        }
        while (cells.size() < 4) cells.emplace_back();
        return cells;
    }

    static std::string Amount(double amount) { return FormatNumber(amount, "0.00"); }

    // What the bills' settled amounts are, "bill|settled" by bill number.
    std::vector<std::string> Settled(const char* table, const char* column) {
        std::vector<std::string> out;
        for (const std::string& row : Rows(std::string("SELECT \"InvoiceNo\", \"") + column + "\" FROM \"" + table +
                                           "\" ORDER BY \"InvoiceNo\"")) {
            const auto cells = Split(row);
            out.push_back(cells[0] + "|" + Amount(*PlainNumber(cells[1])));
        }
        return out;
    }

    // The figures compared, for the log.
    static void Show(const std::string& what, const std::vector<std::string>& lines) {
        std::cout << "[ compared ] " << what << ":";
        for (const std::string& l : lines) std::cout << " {" << l << "}";
        std::cout << "\n";
    }
};

// The receipt ticks the customer's two bills in Bill Adjustment and takes
// the second in part; the payment takes part of the supplier's bill. Each
// posts its bank against the party line by line and settles just what was
// typed; Bill Adjustment does not open again after OK.
TEST_P(VoucherStepsTest, ABankReceiptAndAPaymentSettleThePartiesBillsOneByOne) {
    FirstRunWithBills();
    if (HasFatalFailure()) return;
    const double partOfS61 = 8000;
    CashBankEntry receipt{QDate(2007, 4, 12), "BK1",
                          {{"SD1", 0, "", "S", {{"S/55", kCustomersBills[0].Pending()}, {"S/61", partOfS61}}}},
                          "March bills", "445566"};
    const SavedVoucher received = BankReceipt(receipt);
    if (HasFatalFailure()) return;
    CheckStep("bank receipt");
    EXPECT_EQ(received.message, "The Voucher No. Is : " + received.number);
    EXPECT_EQ(received.billBoxesUnasked, 0) << "Bill Adjustment opened again when the part of S/61 was typed";
    EXPECT_EQ(received.billBoxesAfterSave, 0) << "Bill Adjustment opened again after the save";
    EXPECT_EQ(received.shownTotal, Amount(receipt.Total()));
    std::vector<std::string> expected{"BK1 Dr " + Amount(receipt.Total()) + " N"};
    for (const BillShare& b : receipt.lines[0].bills) expected.push_back("SD1 Cr " + Amount(b.amount) + " S");
    EXPECT_EQ(Postings(received.number), expected);
    Show("receipt " + received.number, expected);
    const std::vector<std::string> settledBills{"S/55|" + Amount(kCustomersBills[0].total),
                                                "S/61|" + Amount(kCustomersBills[1].settled + partOfS61)};
    EXPECT_EQ(Settled("InvoiceHeader", "AmountReceived"), settledBills);
    Show("customer's bills settled", settledBills);
    // The cheque typed in Bill Adjustment goes with each bill's line.
    EXPECT_EQ(Rows("SELECT \"pendingvoucherno\", \"InstrumentNo\" FROM \"CashDetail\" WHERE \"VoucherNo\" = ? "
                   "AND \"AccountNo\" = 'SD1' ORDER BY 1",
                   {Value(received.number)}),
              (std::vector<std::string>{"S/55|445566", "S/61|445566"}));
    EXPECT_EQ(Rows("SELECT \"Narration\" FROM \"CashHeader\" WHERE \"VoucherNo\" = ?", {Value(received.number)}),
              std::vector<std::string>{receipt.narration});

    const double partOfK101 = 5000, drawn = 150;
    CashBankEntry payment{QDate(2007, 4, 14), "BK1",
                          {{"SC1", 0, "", "P", {{"K/101", partOfK101}}}, {"CA1", drawn, "Dr", "", {}}},
                          "", "778899"};
    const SavedVoucher paid = Payment(payment);
    if (HasFatalFailure()) return;
    CheckStep("payment");
    EXPECT_EQ(paid.message, "The Voucher No. Is : " + paid.number);
    EXPECT_EQ(paid.billBoxesUnasked, 0) << "Bill Adjustment opened again when the next line was typed";
    EXPECT_EQ(paid.billBoxesAfterSave, 0) << "Bill Adjustment opened again after the save";
    const std::vector<std::string> paidPostings{"BK1 Cr " + Amount(payment.Total()) + " N",
                                                "SC1 Dr " + Amount(partOfK101) + " P",
                                                "CA1 Dr " + Amount(drawn) + " N"};
    EXPECT_EQ(Postings(paid.number), paidPostings);
    Show("payment " + paid.number, paidPostings);
    EXPECT_EQ(Settled("PurchaseHeader", "AmountPaid"), std::vector<std::string>{"K/101|" + Amount(partOfK101)});
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
}

// Goods sold on the customer's account, typed line by line into the journal.
TEST_P(VoucherStepsTest, AJournalTypedLineByLinePostsEachLineOnItsSide) {
    FirstRun();
    if (HasFatalFailure()) return;
    const JournalEntry journal{QDate(2007, 4, 15), {{"SD1", 3500, "Dr", "", {}}, {"SA1", 3500, "Cr", "", {}}},
                               "Goods sold on credit"};
    const SavedVoucher saved = Journal(journal);
    if (HasFatalFailure()) return;
    CheckStep("journal");
    EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number);
    std::vector<std::string> expected;
    double debits = 0;
    for (const VoucherLine& l : journal.lines) {
        expected.push_back(l.account + " " + l.side + " " + Amount(l.amount) + " N");
        if (l.side == "Dr") debits += l.amount;
    }
    EXPECT_EQ(saved.shownTotal, Amount(debits));
    EXPECT_EQ(Postings(saved.number), expected);
    Show("journal " + saved.number, expected);
    EXPECT_EQ(Rows("SELECT \"Narration\" FROM \"JournalHeader\" WHERE \"VoucherNo\" = ?", {Value(saved.number)}),
              std::vector<std::string>{journal.narration});
}

// A credit note to the customer and a debit note to the supplier, each with
// the VAT 4% head and a row settling one of the party's bills beside a row
// on account: the screen splits the tax out of the rows' total and the note
// keeps it; the head the wizard made posts its tax to the tax account the
// wizard made for it, so the note posts its total on the party's side, the
// rest against the account given and the tax to that account, and the bill
// is settled by its row.
TEST_P(VoucherStepsTest, ACreditAndADebitNoteWithAVatHeadSplitTheTaxOutOfTheirTotal) {
    FirstRunWithBills();
    if (HasFatalFailure()) return;
    const double rate = 4;
    const struct {
        bool credit;
        NoteEntry note;
        const char* billTable;
        const char* settledColumn;
        std::vector<std::string> settledAfter;
    } cases[] = {
        {true,
         {QDate(2007, 4, 16), "SD1", "SA1", "VAT 4%", {{"Goods returned", 1040, "S/61"}, {"Breakage", 52, ""}}, "R/1"},
         "InvoiceHeader",
         "AmountReceived",
         {"S/55|" + Amount(kCustomersBills[0].settled), "S/61|" + Amount(kCustomersBills[1].settled + 1040)}},
        {false,
         {QDate(2007, 4, 17), "SC1", "PU1", "VAT 4%", {{"Short supply", 520, "K/101"}}, ""},
         "PurchaseHeader",
         "AmountPaid",
         {"K/101|" + Amount(kSuppliersBills[0].settled + 520)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.credit ? "credit note" : "debit note");
        const SavedVoucher saved = c.credit ? CreditNote(c.note) : DebitNote(c.note);
        if (HasFatalFailure()) return;
        CheckStep(c.credit ? "credit note" : "debit note");
        const double total = c.note.Total();
        const double tax = RoundPaiseHalfAway(total - total / (1 + rate / 100));
        EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number);
        EXPECT_EQ(saved.billBoxesUnasked + saved.billBoxesAfterSave, 0) << "Bill Adjustment opened unasked";
        EXPECT_EQ(saved.shownTotal, Amount(total));
        EXPECT_EQ(saved.shownTax, Amount(tax));
        // The wizard's VAT head posts its tax to the account the wizard made
        // for it: the account set against the note takes the rest.
        const char* party = c.credit ? " Cr " : " Dr ";
        const char* against = c.credit ? " Dr " : " Cr ";
        const std::vector<std::string> expected{c.note.party + party + Amount(total) + " -",
                                                c.note.against + against + Amount(total - tax) + " -",
                                                std::string("DT1") + against + Amount(tax) + " -"};
        EXPECT_EQ(Postings(saved.number), expected);
        Show(saved.number + " (tax " + Amount(tax) + ")", expected);
        // The tax amount is kept in SalesTaxRate, the rate in SalesTax.
        EXPECT_EQ(Rows("SELECT \"RefNo\", \"SalesTaxRate\" FROM \"CrDrNoteHdr\" WHERE \"VoucherNo\" = ?",
                       {Value(saved.number)}),
                  std::vector<std::string>{c.note.refNo + "|" + FormatNumber(tax, "0.##")});
        std::vector<std::string> rows;
        for (const NoteEntry::Row& r : c.note.rows)
            rows.push_back(std::string(r.bill.empty() ? "N" : c.credit ? "S" : "P") + "|" + r.bill + "|" +
                           r.particulars + "|" + FormatNumber(r.amount, "0.##"));
        EXPECT_EQ(Rows("SELECT \"SorP\", \"PVoucherNo\", \"Particulars\", \"Amount\" FROM \"CrDrNoteDtl\" "
                       "WHERE \"VoucherNo\" = ? ORDER BY \"EntryNo\"",
                       {Value(saved.number)}),
                  rows);
        EXPECT_EQ(Settled(c.billTable, c.settledColumn), c.settledAfter);
        Show(std::string(c.billTable) + " settled", c.settledAfter);
    }
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
}

JOURNEYS_ON_BOTH_ENGINES(VoucherStepsTest);

}  // namespace
}  // namespace veltrano::test
