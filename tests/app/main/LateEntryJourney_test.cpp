// Late entries after the year-end through the assembled program, on both
// engines: the wizard's company buys its stock, posts its closing stock and
// runs Next Financial Year; the next year is opened, its openings read and
// part of the supplier's carried bill paid there; then the closed year is
// opened again from the menu and a purchase of stock, a credit sale, a cash
// payment against the supplier's bill and the closing stock's correction are
// typed into it, dated in its last days. ADMIN runs 3 A/c Bal Trf and
// 4 AR/AP Trf from the year-end screen, and the next year's reports open on
// what the late entries changed, and agree with its ledger. Every figure
// compared is worked out by YearBooks from what was typed; what was compared
// is printed.
#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <QDialog>
#include <QListWidget>

#include "app/accounts/CategoryTreeView.h"
#include "common/Numbers.h"
#include "tests/app/main/JourneyFixture.h"
#include "tests/app/main/LateEntrySteps.h"
#include "tests/app/main/ReportReading.h"
#include "tests/app/main/VoucherSteps.h"
#include "tests/app/main/YearBooks.h"
#include "tests/support/TestHelpers.h"

namespace veltrano::test {
namespace {

using Paise = YearBooks::Paise;

class LateEntryJourneyTest : public VoucherSteps<LateEntrySteps<ReportReading<JourneyTest>>> {
protected:
    // What the clerk is told when a document goes into a year that has a next.
    static constexpr const char* kLateEntryNote =
        "The document is saved in this year, which already has a next financial year. Any stock it moves is "
        "copied into the next year at once; its balances and open bills reach the next year when a level 99 user "
        "runs 3 A/c Bal Trf and 4 AR/AP Trf again in Options > Next Financial Year.";

    static constexpr double kBoughtQty = 100, kBoughtRate = 40;
    static constexpr double kLateQty = 20, kLateRate = 45;
    static constexpr double kSoldQty = 10, kSoldRate = 60, kPaid = 1500;
    // Paid in the next year against the supplier's carried bill, before the
    // late payment of the closed year.
    static constexpr double kPaidInTheNextYear = 1000;
    // The late debit note to the customer, carried and then deleted.
    static constexpr double kLateNote = 400;

    // The wizard's openings and the supplier's bill, in the model.
    void RecordFirstYear() {
        books_.Open("CP1", 150000, true);
        books_.Open("CA1", 50000, false);
        books_.Open("BK1", 100000, false);
        books_.Post("purchase", {{"PU1", kBoughtQty * kBoughtRate}, {"SC1", -kBoughtQty * kBoughtRate}});
        books_.AddBill("SC1", kSuppliersBill, "10/04/2007", kBoughtQty * kBoughtRate);
        books_.StockIn("BOLT10", "GD0001", kBoughtQty, kBoughtRate);
    }

    void Saved(const std::string& what, const SavedVoucher& saved) {
        EXPECT_EQ(saved.message, "The Voucher No. Is : " + saved.number) << what;
        CheckStep(what);
    }

    // Whether the late-entry note is among the messages a save showed.
    static bool ToldOfTheNextYear(const std::vector<std::string>& shown) {
        return std::find_if(shown.begin(), shown.end(), [](const std::string& m) {
                   return m.rfind(kLateEntryNote, 0) == 0;
               }) != shown.end();
    }

    // What the late-entry note said of the closing stock journaled, when
    // the valuation at cost of the year's last day no longer agrees with it.
    static std::string StockDriftTold(const std::vector<std::string>& shown) {
        for (const std::string& m : shown)
            if (m.rfind(kLateEntryNote, 0) == 0) return m.substr(std::string(kLateEntryNote).size());
        return {};
    }

    // The words for a valuation `drift` paise above (below) the journal.
    static std::string DriftWords(Paise drift) {
        return FormatNumber(YearBooks::ToRupees(drift < 0 ? -drift : drift), "#,##0.00") +
               (drift > 0 ? " more" : " less") + " than the closing stock journaled";
    }

    // The closing stock journal on the year's last day: `value` debited to
    // the stock account and credited to the trading account's closing
    // stock (a negative value the other way round).
    SavedVoucher ClosingStockJournal(double value, const std::string& narration) {
        const bool in = value > 0;
        const double amount = in ? value : -value;
        return Journal({QDate(2008, 3, 31),
                        {{"CK1", amount, in ? "Dr" : "Cr", "", {}}, {"CS1", amount, in ? "Cr" : "Dr", "", {}}},
                        narration});
    }

    // Tabs 3 A/c Bal Trf and 4 AR/AP Trf of Next Financial Year, run from
    // its menu item, each question answered Yes; their status lines.
    std::vector<std::string> CarryTheLateEntries() {
        prompt.Clear();
        std::vector<std::string> lines = RunTransferTabs({kAccBalTrf, kArApTrf});
        CheckStep("the carries");
        return lines;
    }

    static double OpeningOf(const TrialBalanceFigures& tb, const std::string& account) {
        const TrialBalanceRow* row = tb.Row(account);
        return row ? row->Opening() : 0;
    }

    // The supplier's bill as Bill Adjustment lists it (our voucher's
    // number) and as the bills payable name it (the supplier's own).
    static constexpr const char* kPurchaseBill = "P4/001";
    static constexpr const char* kSuppliersBill = "KS/1";

    YearBooks books_;
};

// The closed year takes a credit sale, a cash payment against the supplier's
// bill and the closing stock's correction; once ADMIN has run the balances'
// and the bills' carries, the next year opens with the customer up by the
// invoice, the cash down by the payment, the net profit up by the sale less
// the stock it took, the invoice open and the supplier's bill paid in part.
TEST_P(LateEntryJourneyTest, ALateEntryInTheClosedYearReachesTheNextYearsOpeningsOnceCarried) {
    FirstRun();
    if (HasFatalFailure()) return;
    {
        ModalSteps steps;
        PurchaseBill(steps);
    }
    if (HasFatalFailure()) return;
    RecordFirstYear();
    Saved("closing stock", ClosingStockJournal(YearBooks::ToRupees(books_.ClosingStock()), "Closing stock"));
    if (HasFatalFailure()) return;
    books_.PostClosingStock("CK1", "CS1");

    const std::vector<std::string> made = RunNextFinancialYear();
    ASSERT_FALSE(made.empty());
    ASSERT_EQ(made.back(), "New Financial Year Created") << prompt.LastMessage();
    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    const TrialBalanceFigures before = ExpectOpenings(books_.NextYearOpenings("CK1", "NP1"), "next-year-before", "next-year-before");
    if (HasFatalFailure()) return;
    {
        // The next year's own movement: the model's bill is settled by it,
        // its balances (the closed year's) are not.
        SCOPED_TRACE("the next year's payment");
        const CashBankEntry payment{
            QDate(2008, 4, 15), "CA1", {{"SC1", 0, "", "P", {{kPurchaseBill, kPaidInTheNextYear}}}}};
        Saved("next year's payment", Payment(payment));
        if (HasFatalFailure()) return;
        books_.Settle("SC1", kSuppliersBill, kPaidInTheNextYear);
    }

    // The closed year again, from Select Company.
    OpenYear("2007-2008");
    if (HasFatalFailure()) return;
    const Paise stockBefore = books_.ClosingStock();
    {
        SCOPED_TRACE("the late purchase");
        // The purchase invoice cum challan 0002 of 20/03/2008 under the supplier's bill KS/2.
        const std::vector<std::string> said = LatePurchase("0002", "KS/2", QDate(2008, 3, 20), kLateQty, kLateRate);
        if (HasFatalFailure()) return;
        EXPECT_NE(std::find_if(said.begin(), said.end(),
                               [](const std::string& m) { return m.find("successfully created") != std::string::npos; }),
                  said.end())
            << prompt.LastMessage();
        EXPECT_TRUE(ToldOfTheNextYear(said)) << "the clerk was not told of the next year";
        books_.Post("0002", {{"PU1", kLateQty * kLateRate}, {"SC1", -kLateQty * kLateRate}});
        books_.AddBill("SC1", "KS/2", "20/03/2008", kLateQty * kLateRate);
        books_.StockIn("BOLT10", "GD0001", kLateQty, kLateRate);
        // The year's closing stock was journaled before the goods came in.
        EXPECT_NE(StockDriftTold(said).find(DriftWords(books_.ClosingStock() - stockBefore)), std::string::npos)
            << StockDriftTold(said);
    }
    {
        SCOPED_TRACE("the late sale");
        const std::vector<std::string> said = LateSale("0001", "25/03/2008", kSoldQty, kSoldRate);
        if (HasFatalFailure()) return;
        const auto created = std::find_if(said.begin(), said.end(), [](const std::string& m) {
            return m.rfind("Challan cum Invoice # 0001 dt 25/03/2008 successfully created", 0) == 0;
        });
        EXPECT_NE(created, said.end()) << prompt.LastMessage();
        EXPECT_TRUE(ToldOfTheNextYear(said)) << "the clerk was not told of the next year";
        books_.Post("0001", {{"SD1", kSoldQty * kSoldRate}, {"SA1", -kSoldQty * kSoldRate}});
        books_.AddBill("SD1", "0001", "25/03/2008", kSoldQty * kSoldRate);
        books_.StockOut("BOLT10", "GD0001", kSoldQty);
        EXPECT_NE(StockDriftTold(said).find(DriftWords(books_.ClosingStock() - stockBefore)), std::string::npos)
            << StockDriftTold(said);
    }
    {
        SCOPED_TRACE("the late payment");
        const CashBankEntry payment{QDate(2008, 3, 28), "CA1", {{"SC1", 0, "", "P", {{kPurchaseBill, kPaid}}}}};
        const SavedVoucher paid = Payment(payment);
        Saved("late payment", paid);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(ToldOfTheNextYear(paid.shown)) << "the clerk was not told of the next year";
        books_.Post(paid.number, {{"SC1", kPaid}, {"CA1", -kPaid}});
        books_.Settle("SC1", kSuppliersBill, kPaid);
    }
    // The stock the late purchase brought and the sale took, posted.
    const Paise stockChange = books_.ClosingStock() - stockBefore;
    const SavedVoucher corrected = ClosingStockJournal(YearBooks::ToRupees(stockChange), "Stock of the late entries");
    Saved("late closing stock", corrected);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(ToldOfTheNextYear(corrected.shown)) << "the clerk was not told of the next year";
    // The journal that puts the closing stock right is told nothing more.
    EXPECT_EQ(StockDriftTold(corrected.shown), "");
    books_.Post("late closing stock",
                {{"CK1", YearBooks::ToRupees(stockChange)}, {"CS1", -YearBooks::ToRupees(stockChange)}});
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");

    ASSERT_EQ(Current().g.gUserLevel, 99) << "the new company's administrator";
    const std::vector<std::string> carried = CarryTheLateEntries();
    Print("the carries", carried);
    EXPECT_EQ(carried, (std::vector<std::string>{
                           "Account Closing Balance Syncronisation Started!", "Opening Next FY Database Exclusively...",
                           "Account Closing Balance Syncronisation Completed!", "Opening Next FY Database Exclusively...",
                           "Accounts Receivable Syncronisation Started!", "Accounts Receivable Syncronisation Over!",
                           "Accounts Payable Syncronisation Started!", "Accounts Payable Syncronisation Over!",
                           "Transfer Advances Vouchers Started!", "Transfer Advances Vouchers Over!"}));
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
    if (HasFatalFailure()) return;

    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    const TrialBalanceFigures after = ExpectOpenings(books_.NextYearOpenings("CK1", "NP1"), "next-year-after", "next-year-after");
    {
        // What each late entry moved, from what was typed alone.
        std::vector<std::string> log;
        const Paise sale = YearBooks::ToPaise(kSoldQty * kSoldRate);
        const Paise bought = YearBooks::ToPaise(kLateQty * kLateRate);
        FigureInPaise(log, "SD1 opening moved by the late invoice", sale, OpeningOf(after, "SD1") - OpeningOf(before, "SD1"));
        FigureInPaise(log, "CA1 opening moved by the late payment", -YearBooks::ToPaise(kPaid),
               OpeningOf(after, "CA1") - OpeningOf(before, "CA1"));
        FigureInPaise(log, "SC1 opening moved by the late bill and payment", YearBooks::ToPaise(kPaid) - bought,
               OpeningOf(after, "SC1") - OpeningOf(before, "SC1"));
        // The corrected closing stock opens as the opening stock; CK1 gives
        // it up as before.
        FigureInPaise(log, "OP1 opening moved by the stock bought and sold", stockChange,
               OpeningOf(after, "OP1") - OpeningOf(before, "OP1"));
        FigureInPaise(log, "CK1 opening unmoved", 0, OpeningOf(after, "CK1") - OpeningOf(before, "CK1"));
        FigureInPaise(log, "NP1 opening moved by the late result", -(sale - bought + stockChange),
               OpeningOf(after, "NP1") - OpeningOf(before, "NP1"));
        // The next year's own payment stays on top of the carried opening.
        const TrialBalanceRow* supplier = after.Row("SC1");
        FigureInPaise(log, "SC1 closing in the next year", books_.ClosingOf("SC1") + YearBooks::ToPaise(kPaidInTheNextYear),
               supplier ? supplier->Closing() : 0);
        Print("what the late entries moved", log);
    }
    {
        SCOPED_TRACE("the customer's ledger");
        const LedgerFigures ledger = ReadLedger("Assets", "Sundry Debtors", "Sharma", "next-year-ledger");
        std::vector<std::string> log;
        FigureInPaise(log, "SD1 ledger opening", books_.ClosingOf("SD1"), ledger.openingDr - ledger.openingCr);
        FigureInPaise(log, "SD1 ledger closing", books_.ClosingOf("SD1"), ledger.SignedClosing());
        EXPECT_TRUE(ledger.rows.empty()) << ledger.file;
        Print("next year's ledger " + ledger.account, log);
    }
    {
        // The cash book opens where the ledger does, the next year's own
        // payment its one row.
        SCOPED_TRACE("the cash book");
        const CashBookFigures book = ReadCashBookFile(ReadCashBankBook("CA1", "next-year-cash-book").file);
        std::vector<std::string> log;
        FigureInPaise(log, "CA1 book opening", books_.ClosingOf("CA1"), book.opening);
        FigureInPaise(log, "CA1 book payments", YearBooks::ToPaise(kPaidInTheNextYear), book.payments);
        FigureInPaise(log, "CA1 book closing", books_.ClosingOf("CA1") - YearBooks::ToPaise(kPaidInTheNextYear),
               book.closing);
        EXPECT_EQ(book.rows.size(), 1u) << book.file;
        Print("next year's cash book", log);
        if (HasFailure()) std::cout << book.file << "\n";
    }
    {
        SCOPED_TRACE("the bills");
        const AgeingFigures ageing = ReadReceivablesAgeing(QDate(2009, 3, 31), "next-year-receivables");
        const PayablesFigures payables = ReadPayablesFile(ReadPayables(QDate(2009, 3, 31), "next-year-payables").file);
        std::vector<std::string> log;
        const AgeingParty* customer = ageing.Party("SD1");
        for (const YearBooks::Bill& bill : books_.BillsOf("SD1")) {
            const AgeingRow* row = nullptr;
            if (customer)
                for (const AgeingRow& r : customer->bills)
                    if (r.bill == bill.number) row = &r;
            FigureInPaise(log, "SD1 bill " + bill.number + " open", bill.Pending(), row ? row->pending : 0);
        }
        FigureInPaise(log, "SD1 open", books_.PendingOf("SD1"), customer ? customer->total.pending : 0);
        const PayableParty* supplier = nullptr;
        for (const PayableParty& p : payables.parties)
            if (p.party.rfind("SC1 ", 0) == 0) supplier = &p;
        for (const YearBooks::Bill& bill : books_.BillsOf("SC1")) {
            const PayableRow* row = nullptr;
            if (supplier)
                for (const PayableRow& r : supplier->bills)
                    if (r.bill == bill.number) row = &r;
            FigureInPaise(log, "SC1 bill " + bill.number + " open", bill.Pending(), row ? row->pending : 0);
        }
        Print("next year's open bills", log);
        if (HasFailure()) std::cout << ageing.file << "\n" << payables.file << "\n";
    }
    {
        SCOPED_TRACE("the stock");
        const StockFigures stock = ReadStockStatement("next-year-stock");
        const StockRow* row = stock.Row("BOLT10", "Main Godown");
        std::vector<std::string> log;
        EXPECT_EQ(row ? row->closing : 0, books_.QtyOf("BOLT10", "GD0001")) << stock.file;
        FigureInPaise(log, "BOLT10 value", books_.StockValueOf("BOLT10", "GD0001"), row ? row->value : 0);
        Print("next year's stock", log);
    }
    // Every report of the next year agrees with its ledger over what was carried.
    ExpectTheBooksAgree("the next year with the late entries carried", books_.ClosingStock());
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");

    // A debit note to the customer typed late and carried, then deleted at
    // its screen: once 4 AR/AP Trf runs again, the next year's receivables
    // no longer list it.
    const auto listed = [&](const std::string& stem, const std::string& note) {
        const AgeingFigures ageing = ReadReceivablesAgeing(QDate(2009, 3, 31), stem);
        const AgeingParty* customer = ageing.Party("SD1");
        int times = 0;
        if (customer)
            for (const AgeingRow& r : customer->bills) times += r.bill == note;
        std::cout << "[" << stem << "] " << note << " listed " << times << " time(s) in " << ageing.file << "\n";
        return times;
    };
    std::string note;
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "the late note deleted" : "the late note");
        OpenYear("2007-2008");
        if (HasFatalFailure()) return;
        if (!deleted) {
            const SavedVoucher typed = DebitNote({QDate(2008, 3, 29), "SD1", "SA1", "", {{"Freight", kLateNote, ""}}});
            Saved("late note", typed);
            note = typed.number;
        } else {
            const SavedVoucher removed = NoteDeleted("mnuTDrOutward", note, "typed twice");
            EXPECT_EQ(removed.shownTotal, FormatNumber(kLateNote, "0.00"));
            CheckStep("the late note deleted");
            EXPECT_TRUE(ToldOfTheNextYear(removed.shown)) << "the clerk was not told of the next year";
        }
        if (HasFatalFailure()) return;
        EXPECT_EQ(RunTransferTabs({kArApTrf}).back(), "Transfer Advances Vouchers Over!");
        OpenYear("2008-2009");
        if (HasFatalFailure()) return;
        EXPECT_EQ(listed(deleted ? "next-year-note-deleted" : "next-year-note", note), deleted ? 0 : 1);
    }
    if (HasFatalFailure()) return;
    // The balances' transfer run too, the next year agrees with its ledger
    // as it did before the note.
    OpenYear("2007-2008");
    if (HasFatalFailure()) return;
    RunTransferTabs({kAccBalTrf});
    OpenYear("2008-2009");
    if (HasFatalFailure()) return;
    ExpectTheBooksAgree("the next year with the late note deleted", books_.ClosingStock());
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
}

// The supplier's bill of the closed year, still open when New FY carried
// it, is settled at the ledger account's Bill Settlement: the clerk is told
// the next year takes it once 4 AR/AP Trf runs again (the settlement said
// nothing, and the next year kept the bill open). ADMIN runs it, and the
// next year's payables list the supplier's bills as a first run after the
// settlement would: none.
TEST_P(LateEntryJourneyTest, ABillSettledInTheClosedYearLeavesTheNextYearsPayablesOnceCarried) {
    FirstRun();
    if (HasFatalFailure()) return;
    {
        ModalSteps steps;
        PurchaseBill(steps);
    }
    if (HasFatalFailure()) return;
    // The bolts bought are not journaled as closing stock: nothing here
    // turns on the stock.
    const std::vector<std::string> made = RunNextFinancialYear(true);
    ASSERT_FALSE(made.empty());
    ASSERT_EQ(made.back(), "New Financial Year Created") << prompt.LastMessage();
    // The supplier's bills as the next year's payables list them.
    const auto listed = [&](const std::string& stem) {
        OpenYear("2008-2009");
        std::vector<std::string> bills;
        if (HasFatalFailure()) return bills;
        const PayablesFigures payables = ReadPayablesFile(ReadPayables(QDate(2009, 3, 31), stem).file);
        for (const PayableParty& p : payables.parties)
            if (p.party.rfind("SC1 ", 0) == 0)
                for (const PayableRow& r : p.bills) bills.push_back(r.bill);
        std::cout << "[" << stem << "] the supplier's bills:";
        for (const std::string& b : bills) std::cout << " " << b;
        std::cout << "\n";
        return bills;
    };
    EXPECT_EQ(listed("next-year-bill-open"), std::vector<std::string>{kSuppliersBill});
    if (HasFatalFailure()) return;

    OpenYear("2007-2008");
    if (HasFatalFailure()) return;
    {
        SCOPED_TRACE("the bill settled");
        Menu("mnu_account");
        QWidget* screen = Screen("zraccountmaster");
        ASSERT_NE(screen, nullptr);
        auto* tree = screen->findChild<CategoryTreeView*>();
        ASSERT_NE(tree, nullptr);
        const auto keys = Rows("SELECT c.\"Crdr\", c.\"Categorycode\", c.\"Subcategorycode\" FROM \"AccountMaster\" a"
                               " JOIN \"CategoryMaster\" c ON c.\"Categorycode\" = a.\"Categorycode\" AND"
                               " c.\"Subcategorycode\" = a.\"Subcategorycode\" WHERE a.\"Accountcode\" = 'SC1'");
        ASSERT_EQ(keys.size(), 1u);
        std::string key = "CT" + keys.front();
        std::replace(key.begin(), key.end(), '|', ',');
        Click(*screen, "cmdModify");
        ASSERT_TRUE(tree->ClickKey(key)) << key;
        TypeAndLeave(*screen, "txtCode", "SC1");
        prompt.Clear();
        {
            ModalSteps steps;
            steps.On("zrcblookup", [&](QDialog& dialog) {
                TickBills(dialog, VoucherLine{"SC1", 0, "", "P", {{kPurchaseBill, 0}}}, "");
            });
            Click(*screen, "cmdBillSettlement");
            QCoreApplication::processEvents();
            EXPECT_EQ(steps.Seen(), std::vector<std::string>{"zrcblookup"}) << prompt.LastMessage();
        }
        std::vector<std::string> said;
        for (const auto& e : prompt.Entries())
            if (e.kind == RecordingPrompt::Kind::Message) said.push_back(e.text);
        Print("the settlement told", said);
        EXPECT_TRUE(ToldOfTheNextYear(said)) << "the clerk was not told of the next year";
        EXPECT_EQ(Rows("SELECT \"PNumber\" FROM \"PurchaseHeader\" WHERE \"AmountPaid\" = \"Total\""),
                  std::vector<std::string>{kPurchaseBill});
        // The account itself was not changed: its screen closes, asked.
        prompt.QueueAnswer(Answer::Yes);
        Click(*screen, "cmdCancel");
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(Current().window->MdiArea()->subWindowList().size(), 0) << "the ledger account screen stayed";
    }
    if (HasFatalFailure()) return;
    // Not carried yet: the next year still holds the bill open.
    EXPECT_EQ(listed("next-year-bill-settled"), std::vector<std::string>{kSuppliersBill});
    if (HasFatalFailure()) return;
    OpenYear("2007-2008");
    if (HasFatalFailure()) return;
    EXPECT_EQ(RunTransferTabs({kArApTrf}).back(), "Transfer Advances Vouchers Over!");
    EXPECT_EQ(listed("next-year-bill-carried"), std::vector<std::string>{});
    EXPECT_EQ(EngineWordsShown(prompt.Entries()), "");
}

JOURNEYS_ON_BOTH_ENGINES(LateEntryJourneyTest);

}  // namespace
}  // namespace veltrano::test
