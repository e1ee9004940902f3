// Random books of every document kind, on both engines: a company with the
// wizard's chart and tax heads, parties with opening balances and opening
// bills, items in a godown; then a year of documents drawn at random from a
// fixed seed, each saved by its screen's rules as OK saves it (typed and
// drawn numbers alike): purchase invoices cum challan, sales returns with
// value (goods of the invoice named coming back from what it sold) and
// discrepancy memos of goods found without value taking stock in, cash
// memos, challans cum invoice and purchase returns drawing it out, MTN
// outwards and inwards moving it between two godowns, challans invoiced,
// services invoices rounded to the rupee, credit and debit notes with and
// without tax settling bills or raised as bills, cash and bank receipts and
// payments settling bills or on account, cheques the bank returned (taken
// out of the receipt that settled bills with them, which opens those bills
// again), journals (some setting
// returns against bills); the closing stock brought in by a journal at the
// cost worked out from the documents; and the year carried into the next;
// then late entries, a handful of documents typed in the closed year after
// the next one is in use, brought into it by the year end's transfers run
// again as a level 99 user runs them. Every report a user reads of each year is
// run to a file through its report step and held against the ledger by the
// one agreement check (tests/support/LedgerAgreement.h).
//
// The suite runs a few hundred documents; VELTRANO_RANDOM_BOOKS=<count>
// (and VELTRANO_RANDOM_SEED=<seed>) runs as many as asked, as the 10,000
// document run is made by hand. The report growth bench
// (bench/app/main/ReportGrowth_bench.cpp) builds its books with it too.
// Read next: tests/support/LedgerAgreement.h, tests/support/MenuReports.h.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/accounts/CashBankRules.h"
#include "app/accounts/JournalRules.h"
#include "app/accounts/NoteRules.h"
#include "app/accounts/VoucherGrid.h"
#include "app/core/ZRGBL.h"
#include "app/ledger/FinalAccounts.h"
#include "app/ledger/LedgerRules.h"
#include "app/reports/AccountsReports.h"
#include "app/reports/ReportCriteria.h"
#include "app/reports/ReportSteps.h"
#include "app/reports/StockReports.h"
#include "app/reports/TradingReports.h"
#include "app/sales/SalesInvoiceGrid.h"
#include "app/sales/SalesInvoiceRules.h"
#include "app/sales/ServicesRules.h"
#include "app/shell/BillAdjustment.h"
#include "app/stock/StockInwardGrid.h"
#include "app/stock/StockInwardRules.h"
#include "app/stock/StockOutwardGrid.h"
#include "app/stock/StockOutwardRules.h"
#include "app/core/ZRTRANS_NextYear.h"
#include "app/yearend/ArApTransfer.h"
#include "app/yearend/BalanceTransfer.h"
#include "app/yearend/BankRecoTransfer.h"
#include "app/yearend/NewYearRun.h"
#include "common/ExciseDuty.h"
#include "common/Numbers.h"
#include "data/accounts/FixedAccounts.h"
#include "data/core/daCommon.h"
#include "platform/db/Dialect.h"
#include "platform/report/ReportRequest.h"
#include "tests/app/main/BillwiseBooks.h"
#include "tests/app/yearend/YearEndFixture.h"
#include "tests/support/ItemsListedTwice.h"
#include "tests/support/LedgerAgreement.h"
#include "tests/support/MenuReports.h"
#include "wizard/CompanyCreation.h"
#include "wizard/GeneralMasterRules.h"
#include "wizard/WizardAccounts.h"

#include "tests/support/EnvCount.h"

namespace veltrano::test {

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Money(Paise paise) { return FormatNumber(static_cast<double>(paise) / 100, "0.00"); }

// The godowns' stock, first in first out, each receipt line at the rates
// the books read it at: its cost (what the purchase account was debited for
// it, the tax a head posts being the tax account's, not the goods'), its
// rate before tax and its rate after tax. A despatch draws the receipts of
// its godown in the order of their date and time, then of their line ids,
// so a receipt of one kind saved after one of another on the same day may
// come before it: each line takes its place by that key.
class StockModel {
public:
    struct Rates {
        long double cost = 0, before = 0, after = 0;  // a unit's
    };
    // A receipt line: `valued` when it came with a value of its own;
    // `returned` when a buyer sent it back.
    struct Line {
        double qty = 0;
        Rates rates;
        bool valued = true, returned = false;
        std::string id;  // its StockItemId
        // A buyer's return read from his despatches up to its day, which a
        // despatch to him saved later on that day joins.
        bool byDespatches = false;
    };
    // What a draw took, lot by lot.
    struct Drawn {
        std::vector<Line> pieces;
        double qty = 0;
        // The same draw as a later year's copy of it takes it (Take), once
        // the moves recorded here are made there: the lots it names may have
        // been drawn on there meanwhile.
        std::shared_ptr<std::vector<Line>> later;
        // The pieces' quantity and rates summed, the buyers' returns left
        // out when `bought` (a return never stands on another's figure).
        std::pair<double, Rates> Sum(bool bought) const {
            double q = 0;
            Rates sum;
            for (const Line& p : pieces) {
                if (bought && p.returned) continue;
                q += p.qty;
                sum.cost += p.qty * p.rates.cost;
                sum.before += p.qty * p.rates.before;
                sum.after += p.qty * p.rates.after;
            }
            return {q, sum};
        }
    };
    // What a later year makes of the moves made here while `log` is given:
    // each receipt line as it came, each draw as the lots it took by id.
    using Moves = std::vector<std::function<void(StockModel&)>>;
    void Record(Moves* log) { log_ = log; }
    void In(const std::string& godown, const std::string& item, const std::string& key, const Line& line) {
        if (log_) log_->push_back([=](StockModel& later) { later.In(godown, item, key, line); });
        std::deque<Lot>& lots = lots_[{godown, item}];
        auto at = lots.end();
        while (at != lots.begin() && std::prev(at)->key > key) --at;
        lots.insert(at, {key, line});
    }
    Drawn Out(const std::string& godown, const std::string& item, double qty) {
        Drawn drawn;
        if (log_) drawn.later = std::make_shared<std::vector<Line>>();
        std::deque<Lot>& lots = lots_[{godown, item}];
        while (qty > 1e-9 && !lots.empty()) {
            Line& front = lots.front().line;
            const double take = std::min(qty, front.qty);
            front.qty -= take;
            qty -= take;
            drawn.qty += take;
            Line piece = front;
            piece.qty = take;
            drawn.pieces.push_back(piece);
            if (log_)
                log_->push_back([=, into = drawn.later](StockModel& later) {
                    later.Take(godown, item, piece.id, take, piece, into.get());
                });
            if (front.qty <= 1e-9) lots.pop_front();
        }
        return drawn;
    }
    // A draw the program chose lot by lot, not oldest first (a return to a
    // supplier leaves from his own bills' lines first; its tests pin which):
    // of each lot of StockItemId `id`, the quantity given, in order.
    Drawn OutOf(const std::string& godown, const std::string& item,
                const std::vector<std::pair<std::string, double>>& chosen) {
        Drawn drawn;
        if (log_) drawn.later = std::make_shared<std::vector<Line>>();
        std::deque<Lot>& lots = lots_[{godown, item}];
        for (const auto& [id, qty] : chosen) {
            const auto at = std::find_if(lots.begin(), lots.end(), [&](const Lot& l) { return l.line.id == id; });
            if (at == lots.end()) continue;
            const double take = std::min(qty, at->line.qty);
            Line piece = at->line;
            piece.qty = take;
            at->line.qty -= take;
            drawn.qty += take;
            drawn.pieces.push_back(piece);
            if (log_)
                log_->push_back([=, into = drawn.later](StockModel& later) {
                    later.Take(godown, item, piece.id, take, piece, into.get());
                });
            if (at->line.qty <= 1e-9) lots.erase(at);
        }
        return drawn;
    }
    // `qty` taken from the lot of StockItemId `id`, whatever comes before it;
    // what no lot holds is left drawn on that lot, which then holds less
    // than nothing at the rates of `drawn` (the piece drawn there), and is
    // counted in Overdrawn. Each piece taken is added to `pieces`, when
    // given.
    void Take(const std::string& godown, const std::string& item, const std::string& id, double qty,
              const Line& drawn, std::vector<Line>* pieces = nullptr) {
        std::deque<Lot>& lots = lots_[{godown, item}];
        const auto took = [&](const Line& lot, double take) {
            if (!pieces || take <= 1e-9) return;
            Line piece = lot;
            piece.qty = take;
            pieces->push_back(piece);
        };
        for (auto at = lots.begin(); at != lots.end(); ++at) {
            if (at->line.id != id) continue;
            const double take = std::min(qty, at->line.qty);
            took(at->line, take);
            at->line.qty -= take;
            qty -= take;
            if (at->line.qty <= 1e-9) lots.erase(at);
            break;
        }
        // What that lot no longer holds comes from the oldest lots still
        // held, as the later year's copy of the draw takes it.
        for (auto at = lots.begin(); qty > 1e-9 && at != lots.end();) {
            if (at->line.qty <= 1e-9) {  // one left holding less than nothing
                ++at;
                continue;
            }
            const double take = std::min(qty, at->line.qty);
            took(at->line, take);
            at->line.qty -= take;
            qty -= take;
            at = at->line.qty <= 1e-9 ? lots.erase(at) : std::next(at);
        }
        if (qty <= 1e-9) return;
        took(drawn, qty);
        overdrawn_ += qty;
        Line owed = drawn;
        owed.qty = -qty;
        lots.push_front({"", owed});
    }
    double Overdrawn() const { return overdrawn_; }
    // Whether the first `qty` of the item in the godown, as a draw takes
    // them, all came with a value (goods found without one have none).
    bool Valued(const std::string& godown, const std::string& item, double qty) const {
        const auto found = lots_.find({godown, item});
        if (found == lots_.end()) return false;
        for (const Lot& l : found->second) {
            if (qty <= 1e-9) break;
            if (!l.line.valued) return false;
            qty -= l.line.qty;
        }
        return true;
    }
    double QtyOf(const std::string& godown, const std::string& item) const {
        double qty = 0;
        const auto found = lots_.find({godown, item});
        if (found != lots_.end())
            for (const Lot& l : found->second) qty += l.line.qty;
        return qty;
    }
    // Each item's quantity in each godown.
    std::map<std::pair<std::string, std::string>, double> Quantities() const {
        std::map<std::pair<std::string, std::string>, double> out;
        for (const auto& [at, lots] : lots_)
            for (const Lot& l : lots) out[{at.second, at.first}] += l.line.qty;
        return out;
    }
    // What is left, summed exactly and rounded to paise once, as the
    // statements sum their rows: at cost, before tax or after tax.
    Paise Cost() const { return Sum(&Rates::cost); }
    Paise BeforeTax() const { return Sum(&Rates::before); }
    Paise AfterTax() const { return Sum(&Rates::after); }
    // The line of that StockItemId while any of it is held.
    Line* Find(const std::string& id) {
        for (auto& [at, lots] : lots_)
            for (Lot& l : lots)
                if (l.line.id == id) return &l.line;
        return nullptr;
    }

private:
    struct Lot {
        std::string key;
        Line line;
    };
    Paise Sum(long double Rates::*rate) const {
        long double value = 0;
        for (const auto& [at, lots] : lots_)
            for (const Lot& l : lots) value += static_cast<long double>(l.line.qty) * l.line.rates.*rate;
        return std::llround(value * 100);
    }
    std::map<std::pair<std::string, std::string>, std::deque<Lot>> lots_;  // by godown and item
    Moves* log_ = nullptr;
    double overdrawn_ = 0;
};

// One open bill a voucher may settle.
struct Settleable {
    std::string kind, bill;
    int year = 0;
    Paise pending = 0;
};

class RandomBooksTest : public YearEndTest {
protected:
    void SetUp() override {
        YearEndTest::SetUp();
        if (HasFatalFailure()) return;
        g.gUserLevel = 1;
        g.gReportPath = std::string(VELTRANO_REPORTS_DIR) + "/";
        Masters();
        if (HasFatalFailure()) return;
        RegisterAccountsReports(steps_);
        RegisterTradingReports(steps_);
        RegisterStockStatements(steps_);
        RegisterStockValuation(steps_);
        char pattern[] = "/tmp/veltrano-books-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        out_ = pattern;
    }
    void TearDown() override {
        servicesRules_.reset();
        inwardRules_.reset();
        returnRules_.reset();
        if (nextYear_) nextYear_->Close();
        if (closedYear_) closedYear_->Close();
        std::error_code ignored;
        if (!out_.empty()) std::filesystem::remove_all(out_, ignored);
        YearEndTest::TearDown();
    }

    // --- the company ---

    std::string NewAccount(const char* category, const char* sub, const std::string& title, double opening,
                           bool credit = false) {
        const auto code = wizard::CreateNewAccount(Company(), {category, sub, title, opening, credit});
        EXPECT_TRUE(code) << title << ": " << prompt.LastMessage();
        return code.value_or("");
    }

    // The wizard's chart and tax heads (each with a rate posting to a tax
    // account of its own), a head that posts none, cash, bank, sales and
    // service charges, purchases, rent, the stock accounts, a loan taken and
    // one given, six customers and four suppliers with openings (some in
    // opening bills, one with more than its bills), capital to balance,
    // parties for the stock documents, four items and two units.
    void Masters() {
        auto company = Company();
        company->BeginTrans();
        ASSERT_TRUE(wizard::FillCategories(VELTRANO_TEMPLATES_DIR, "PRO", company)) << prompt.LastMessage();
        ASSERT_TRUE(wizard::CreateNetProfitAccount(company));
        ASSERT_TRUE(wizard::FillSaleTaxMaster(VELTRANO_TEMPLATES_DIR, company)) << prompt.LastMessage();
        Insert(*company, "SalesTaxMaster", {{"TaxID", "VN05"}, {"SalesTax", "VAT 5% in the sale"}, {"Rate", 5.0},
                                            {"CST", 1}, {"Status", "Y"}, {"PostTxn", "N"}});
        cash_ = NewAccount("AS", "CA", "Cash In Hand", 50000);
        bank_ = NewAccount("AS", "BK", "State Bank", 200000);
        NewAccount("AS", "CK", "Closing Stock", 0);
        NewAccount("TR", "CS", "Closing Stock", 0, true);
        NewAccount("TR", "OP", "Opening Stock", 0);
        sales_ = NewAccount("TR", "SA", "Sales", 0, true);
        services_ = NewAccount("TR", "SA", "Service Charges", 0, true);
        purchases_ = NewAccount("TR", "PU", "Purchases", 0);
        rent_ = NewAccount("PL", "EX", "Rent", 0);
        Paise assets = 25000000, liabilities = 0;
        for (int c = 1; c <= 6; ++c) {
            const Paise opening = c <= 4 ? 1000000 * c : 0;
            const std::string code = NewAccount("AS", "SD", "Customer " + std::to_string(c), opening / 100.0);
            customers_.push_back(code);
            assets += opening;
            Insert(*company, "CustomerMaster", {{"accountcode", code}, {"address1", "Road"}});
            Insert(*company, "PartyMaster", {{"PartyCode", "BY000" + std::to_string(c)},
                                             {"PartyName", "Customer " + std::to_string(c)},
                                             {"PartyType", "BY"},
                                             {"AccountCode", code}});
            // The opening in two bills of last year, one part received;
            // the fourth customer's opening is more than its bills.
            if (c <= 4) {
                const Paise first = opening / 2, second = c == 4 ? opening / 4 : opening - first;
                OpeningBill(code, "OB/" + std::to_string(c) + "/1", SqlDate::Ymd(2007, 2, 10), first + 10000, 10000);
                OpeningBill(code, "OB/" + std::to_string(c) + "/2", SqlDate::Ymd(2007, 3, 20), second, 0);
            }
        }
        for (int s = 1; s <= 4; ++s) {
            const Paise opening = s <= 2 ? 700000 * s : 0;
            const std::string code = NewAccount("LB", "SC", "Supplier " + std::to_string(s), opening / 100.0);
            suppliers_.push_back(code);
            liabilities += opening;
            Insert(*company, "PartyMaster", {{"PartyCode", "SP000" + std::to_string(s)},
                                             {"PartyName", "Supplier " + std::to_string(s)},
                                             {"PartyType", "SP"},
                                             {"AccountCode", code}});
            if (s <= 2)
                Insert(*company, "PurchaseHeader",
                       {{"PNumber", "OP/" + std::to_string(s)}, {"Year", 607}, {"PInvID", "POP" + std::to_string(s)},
                        {"InvoiceType", "21"}, {"PartyCode", code}, {"InvoiceNo", "S-OP" + std::to_string(s)},
                        {"InvoiceDate", SqlDate::Ymd(2007, 3, 1)}, {"PNumberDate", SqlDate::Ymd(2007, 3, 1)},
                        {"Credit", 30.0}, {"Total", opening / 100.0}, {"AmountPaid", 0.0}});
        }
        // A loan taken and one given, each with an opening.
        lender_ = NewAccount("LB", "LT", "Loan from a bank", 150000);
        liabilities += 15000000;
        borrower_ = NewAccount("AS", "LG", "Loan to a dealer", 30000);
        assets += 3000000;
        // A contractor paid under deduction of tax, of a nature of payment,
        // the charges it is paid for and the tax deducted it is owed.
        Insert(*company, "AttributeDtls",
               {{"AttributeNo", 911}, {"AttributeType", "TD"}, {"AttributeValue", "Contractors"}});
        contractor_ = NewAccount("LB", "SC", "Contractor", 0);
        Insert(*company, "CustomerMaster",
               {{"accountcode", contractor_}, {"address1", "Road"}, {"NatureOfPayment", 911}, {"pan", "AAAPC1234C"}});
        contractCharges_ = NewAccount("PL", "EX", "Contract Charges", 0);
        tdsPayable_ = NewAccount("LB", "AD", "TDS Payable", 0);
        NewAccount("LB", "CP", "Capital", static_cast<double>(assets - liabilities) / 100);
        Insert(*company, "PartyMaster",
               {{"PartyCode", "GD0001"}, {"PartyName", "Main Godown"}, {"PartyType", "GD"}});
        Insert(*company, "PartyMaster",
               {{"PartyCode", "GD0002"}, {"PartyName", "Second Godown"}, {"PartyType", "GD"}});
        Insert(*company, "ItemMasterClass", {{"ICNo", 1}, {"LotwiseStkMgmt", "N"}});
        for (int i = 1; i <= 4; ++i)
            Insert(*company, "ItemMaster", {{"ItemCode", "IT" + std::to_string(i)},
                                            {"ItemDesc", "Item " + std::to_string(i)},
                                            {"ICNo", 1},
                                            {"UOM", "Nos"},
                                            {"PerUOM", 1.0},
                                            {"Price", 100.0 + 10 * i},
                                            {"PurchasePrice", 80.0 + 10 * i}});
        // An excise item of a class under a tariff of 12 % with cesses of
        // 2 % and 1 % on the duty, bought from a manufacturer into the
        // RG23D register.
        Insert(*company, "ExciseMaster", {{"ExciseId", 1}, {"ExTariffHeading", "7318"},
                                          {"ExTariffDesc", "Bolts and nuts of iron or steel"}, {"ExDutyPercent", 12.0},
                                          {"ExDutyEduCess", 2.0}, {"SHEduCessPercent", 1.0}});
        Insert(*company, "ItemMasterClass", {{"ICNo", 2}, {"LotwiseStkMgmt", "N"}, {"ExciseID", 1}});
        Insert(*company, "ItemMaster", {{"ItemCode", kExciseItem},
                                        {"ItemDesc", "Bolt 10 mm"},
                                        {"ICNo", 2},
                                        {"UOM", "Nos"},
                                        {"PerUOM", 1.0},
                                        {"Price", 60.0},
                                        {"PurchasePrice", 50.0}});
        manufacturer_ = NewAccount("LB", "SC", "Tube Mill", 0);
        Insert(*company, "PartyMaster",
               {{"PartyCode", "MF0001"}, {"PartyName", "Tube Mill"}, {"PartyType", "MF"}, {"AccountCode", manufacturer_}});
        exciseBuyer_ = NewAccount("AS", "SD", "Excise Buyer", 0);
        Insert(*company, "CustomerMaster", {{"accountcode", exciseBuyer_}, {"address1", "Road"}});
        Insert(*company, "PartyMaster", {{"PartyCode", "BY0009"}, {"PartyName", "Excise Buyer"}, {"PartyType", "BY"},
                                         {"AccountCode", exciseBuyer_}});
        int unit = 901;
        for (const char* u : {"Nos", "Hrs"})
            Insert(*company, "AttributeDtls", {{"AttributeNo", unit++}, {"AttributeType", "UM"}, {"AttributeValue", u}});
        company->CommitTrans();
        // The invoices draw their numbers; typed ones are kept when asked.
        Exec(*company,
             "UPDATE \"Par\" SET \"INAutoNumbering\" = ?, \"INNumberStyle\" = 'SV/', \"INNumberFormat\" = '00000',"
             " \"CMAutoNumbering\" = ?, \"CMNumberStyle\" = 'CM/', \"CMNumberFormat\" = '00000',"
             " \"SCAutoNumbering\" = ?, \"SCNumberStyle\" = 'DC/', \"SCNumberFormat\" = '00000',"
             " \"PRAutoNumbering\" = ?, \"PRNumberStyle\" = 'PR/', \"PRNumberFormat\" = '00000',"
             " \"PVAutoNumbering\" = ?",
             {true, true, true, true, false});
        ASSERT_EQ(g.LoadCompanyParameters(), ParLoad::Loaded);
        g.gUserLevel = 1;
    }

    void OpeningBill(const std::string& party, const std::string& no, SqlDate date, Paise total, Paise received) {
        Insert(*Company(), "InvoiceHeader",
               {{"InvoiceNo", no}, {"Year", 607}, {"SInvID", "S" + no}, {"InvoiceType", "43"}, {"PartyCode", party},
                {"SalesAccount", sales_}, {"InvoiceDate", date}, {"Credit", 0}, {"Total", total / 100.0},
                {"SubTotal", total / 100.0}, {"AmountReceived", received / 100.0}, {"Status", "A"}});
    }

    // --- the documents ---

    // The day of document `i` of `count`, in order through the open year.
    Date DayOf(int i, int count) const { return g.gFYFrom.DateOnly().AddDays(i * 360 / std::max(count, 1)); }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // An amount of paise between `from` and `to` rupees.
    Paise AmountBetween(int from, int to) {
        return std::uniform_int_distribution<Paise>(Paise{from} * 100, Paise{to} * 100)(rng_);
    }
    template <class T>
    const T& AnyOf(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(Pick(static_cast<int>(list.size())))];
    }

    // The bills of `party` Bill Adjustment offers for rows of `kind`.
    std::vector<Settleable> OpenBills(const std::string& party, const char* kind) {
        std::vector<Settleable> out;
        for (const PendingBill& b : ListPendingBills(Db(), kind, party, "", g.gYearCode))
            out.push_back({kind, b.billNo, b.year, PaiseOfRupees(b.pending)});
        return out;
    }

    // A bill of one of `kinds` of `party` with something open, or none.
    std::optional<Settleable> AnyOpenBill(const std::string& party, std::initializer_list<const char*> kinds) {
        std::vector<Settleable> all;
        for (const char* kind : kinds)
            for (const Settleable& b : OpenBills(party, kind)) all.push_back(b);
        if (all.empty()) return std::nullopt;
        return AnyOf(all);
    }

    // A part of what is open, or all of it.
    Paise PartOf(Paise pending) {
        if (Pick(3) == 0 || pending < 200) return pending;
        return std::uniform_int_distribution<Paise>(100, pending - 1)(rng_);
    }

    bool Refused(const std::string& what) {
        ADD_FAILURE() << what << " was refused: " << prompt.LastMessage();
        return false;
    }

    // A services invoice of one to three lines at rates with paise, under
    // the service tax head that posts or a head that posts none, its total
    // rounded to the rupee; every third number typed.
    bool ServicesInvoice(const Date& day) {
        if (!servicesRules_) {
            servicesRules_ = std::make_unique<ServicesRules>(g, "45");
            servicesRules_->SetMode(FormMode::New);
        }
        ServicesRules& r = *servicesRules_;
        r.header.invoiceDate = day.At(11, 0);
        const bool typed = Pick(3) == 0;
        r.header.invoiceNo = typed ? "T/" + std::to_string(++typedNumbers_) : "";
        r.header.party = AnyOf(customers_);
        if (!r.PartyLeft()) return Refused("the services invoice's party");
        r.SetSalesAccountCode(services_);
        GridModel& lines = r.Lines();
        const int count = 1 + Pick(3);
        for (int l = 0; l < count; ++l) {
            const int row = lines.MaxRows();
            lines.SetText(svcol::kParticulars, row, "Service " + std::to_string(l + 1));
            lines.SetText(svcol::kQty, row, std::to_string(1 + Pick(5)));
            lines.SetText(svcol::kUOM, row, "Hrs");
            lines.SetText(svcol::kRate, row, Money(AmountBetween(100, 5000)));
        }
        if (!r.ChooseTaxHead(Pick(4) == 0 ? "VN05" : "ST01")) return Refused("the service tax head");
        if (typed) prompt.QueueAnswer(Answer::No);  // keep the typed number
        if (!r.Ok()) return Refused("a services invoice");
        return true;
    }

    // A note: a credit note to a customer (goods returned against one of its
    // bills, or on account), a debit note to a customer raised as a bill,
    // a debit note to a supplier (against a bill or on account) or a credit
    // note to a supplier raised as a bill; taxed by a head that posts, by
    // one that posts none, or not at all.
    bool Note(const Date& day) {
        const int which = Pick(4);
        const bool credit = which == 0 || which == 3;
        const bool customer = which <= 1;
        NoteRules n(g, NoteKind{credit, false});
        n.mode = FormMode::New;
        n.header.date = day;
        n.header.party = customer ? AnyOf(customers_) : AnyOf(suppliers_);
        if (!n.PartyLeft()) return Refused("the note's party");
        n.header.against = customer ? (Pick(2) ? sales_ : services_) : purchases_;
        if (!n.AgainstLeft()) return Refused("the note's account");
        n.header.narration = "Random note";
        n.Model().SetMaxRows(1);
        Paise noteTotal = 0;  // the rows' amounts, their tax in
        // A credit note to a customer may settle its sales bill, a debit
        // note to a supplier its purchase bill.
        const char* settles = which == 0 ? "S" : which == 2 ? "P" : nullptr;
        if (settles && Pick(2) == 0) {
            std::optional<Settleable> bill = AnyOpenBill(n.header.party, {settles});
            if (bill) {
                const int r = n.AppendRow();
                n.Write(ncol::kType, r, settles);
                n.Write(ncol::kBillNo, r, bill->bill);
                n.Write(ncol::kBillYear, r, std::to_string(bill->year));
                n.Write(ncol::kPending, r, Money(bill->pending));
                const Paise amount = PartOf(bill->pending);
                n.Write(ncol::kAmount, r, Money(amount));
                noteTotal += amount;
            }
        }
        if (n.LastNoteRow() == 0 || Pick(2) == 0) {
            const int r = n.AppendRow();
            n.Write(ncol::kType, r, "N");
            const Paise amount = AmountBetween(100, 30000);
            n.Write(ncol::kAmount, r, Money(amount));
            noteTotal += amount;
        }
        n.CalculateTotals(true);
        const int head = Pick(3);
        if (head == 0) n.ChooseTaxHead("VAT01");
        else if (head == 1) n.ChooseTaxHead(customer && which == 1 ? "ST01" : "VN05");
        n.DateLeft();
        if (Pick(4) == 0) {
            n.header.voucherNo = "NT/" + std::to_string(++typedNumbers_);
            prompt.QueueAnswer(Answer::No);
        }
        if (!n.Ok()) return Refused("a note");
        typed_.notes[credit] += noteTotal;
        return true;
    }

    // A note of the closed year taken out at its screen with a reason: the
    // first that nothing has settled, here or in the next year, so the next
    // year is to hold nothing of it once the transfers run again.
    bool NoteDeleted(const Date&) {
        Connection next(nextYear_->ConnectionString());
        next.Open();
        std::string number;
        bool credit = false;
        Paise total = 0;
        for (Recordset rs = Db().Query("SELECT \"VoucherNo\", \"CrDr\", \"Total\" FROM \"CrDrNoteHdr\" WHERE"
                                       " \"Year\" = ? AND \"Inward\" = ? AND \"AdjustedAmt\" = 0 ORDER BY 1",
                                       {g.gYearCode, false});
             !rs.Eof() && number.empty(); rs.MoveNext()) {
            const Params key{rs.Field(0).TextOr(""), g.gYearCode};
            const bool settledThere =
                next.Scalar("SELECT COUNT(*) FROM \"Advances\" WHERE \"VoucherNo\" = ? AND \"Year\" = ? AND"
                            " \"TransType\" <> 'N'", key).AsInt() > 0 ||
                next.Scalar("SELECT COUNT(*) FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = ? AND \"Year\" = ? AND"
                            " \"AmountReceived\" <> 0", key).AsInt() > 0 ||
                next.Scalar("SELECT COUNT(*) FROM \"PurchaseHeader\" WHERE \"PNumber\" = ? AND \"Year\" = ? AND"
                            " \"AmountPaid\" <> 0", key).AsInt() > 0;
            if (settledThere) continue;
            number = rs.Field(0).TextOr("");
            credit = rs.Field(1).AsBool();
            total = PaiseOfRupees(rs.Field(2).DoubleOr(0));
        }
        next.Close();
        if (number.empty()) return Refused("a note to delete: none is left unsettled");
        NoteRules n(g, NoteKind{credit, false});
        n.mode = FormMode::Delete;
        if (!n.DisplayHeader(number)) return Refused("the note " + number);
        prompt.QueueInput("entered twice");
        if (!n.Ok()) return Refused("deleting the note " + number);
        typed_.notes[credit] -= total;
        deletedNote_ = number;
        std::cout << " (" << (credit ? "credit" : "debit") << " note " << number << ")";
        return true;
    }

    // The rows of a cash or bank voucher as the grid takes them.
    struct VoucherRow {
        std::string account, kind = "N";
        std::optional<Settleable> bill;
        Paise amount = 0;
    };

    static void FillVoucher(VoucherGrid& grid, const std::vector<VoucherRow>& rows, const std::string& side) {
        grid.Reset(side);
        int r = 1;
        for (const VoucherRow& row : rows) {
            grid.Write(vcol::kAccount, r, row.account);
            grid.Write(vcol::kKind, r, row.kind);
            grid.Write(vcol::kBillNo, r, row.bill ? row.bill->bill : "");
            grid.Write(vcol::kBillYear, r, row.bill ? std::to_string(row.bill->year) : "");
            grid.Write(vcol::kAmount, r, Money(row.amount));
            grid.Write(vcol::kCrDr, r, side);
            r = grid.AppendRow();
            grid.WriteDefaults(r, side);
        }
    }

    // A receipt from a customer (settling its bills or debit notes, or on
    // account) or a payment to a supplier (its bills or credit notes, or on
    // account), of rent, or of the service tax collected; by bank or cash.
    // `kind` (0 to 7) names the kind instead of drawing it; `settling` has
    // every row of a party settle a bill where it has one open.
    bool CashOrBank(const Date& day, int kind = -1, bool settling = false) {
        const int which = kind >= 0 ? kind : Pick(8);
        const bool receipt = which < 4;
        CashBankRules r(g, receipt ? kReceipt : kPayment);
        r.mode = FormMode::New;
        r.header.account = Pick(3) == 0 ? cash_ : bank_;
        if (!r.AccountLeft()) return Refused("the voucher's account");
        r.header.date = day;
        r.header.narration = "Random voucher";
        std::vector<VoucherRow> rows;
        if (which < 7) {
            const std::string party = receipt ? AnyOf(customers_) : which == 6 ? rent_ : AnyOf(suppliers_);
            const int lines = 1 + Pick(2);
            for (int l = 0; l < lines; ++l) {
                VoucherRow row;
                row.account = party;
                const std::optional<Settleable> bill =
                    party == rent_ || (!settling && Pick(4) == 0)
                        ? std::nullopt
                        : AnyOpenBill(party, receipt ? std::initializer_list<const char*>{"S", "D"}
                                                     : std::initializer_list<const char*>{"P", "C"});
                bool taken = false;
                for (const VoucherRow& other : rows)
                    taken = taken || (bill && other.bill && other.bill->kind == bill->kind && other.bill->bill == bill->bill);
                if (bill && !taken) {
                    row.kind = bill->kind;
                    row.bill = bill;
                    row.amount = PartOf(bill->pending);
                } else {
                    row.amount = AmountBetween(100, 20000);
                }
                rows.push_back(row);
            }
        } else {
            rows.push_back({*AnyServiceTaxAccount(), "N", std::nullopt, AmountBetween(100, 2000)});
        }
        Paise total = 0;
        for (const VoucherRow& row : rows) total += row.amount;
        r.header.amount = Money(total);
        FillVoucher(r.Grid(), rows, r.RowSide());
        if (!r.Ok()) return Refused(receipt ? "a receipt" : "a payment");
        const bool settles =
            std::any_of(rows.begin(), rows.end(), [](const VoucherRow& row) { return row.bill.has_value(); });
        if (receipt && r.header.account == bank_ && which < 4 && settles)
            banked_.push_back({r.SavedVoucherNo(), g.gYearCode, rows});
        for (const VoucherRow& row : rows) {
            if (row.bill) continue;
            (receipt ? typed_.receivedOnAccount : typed_.paidOnAccount) += row.amount;
            if (which == 7) typed_.serviceTaxPaid += row.amount;
        }
        return true;
    }

    // A loan's movement, the `n`th: more drawn from the lender by bank, a
    // repayment to it, more lent to the dealer in cash, a repayment from it.
    bool LoanVoucher(const Date& day, int n) {
        const bool receipt = n % 2 == 0;
        const bool lender = n % 4 < 2;
        CashBankRules r(g, receipt ? kReceipt : kPayment);
        r.mode = FormMode::New;
        r.header.account = lender ? bank_ : cash_;
        if (!r.AccountLeft()) return Refused("the loan voucher's account");
        r.header.date = day;
        r.header.narration = "Loan";
        const Paise amount = 250000 + 50000 * (n % 5);
        r.header.amount = Money(amount);
        FillVoucher(r.Grid(), {{lender ? lender_ : borrower_, "N", std::nullopt, amount}}, r.RowSide());
        if (!r.Ok()) return Refused(receipt ? "a loan's receipt" : "a loan's payment");
        (receipt ? typed_.receivedOnAccount : typed_.paidOnAccount) += amount;
        return true;
    }

    // A cheque a customer paid with returned by the bank, taken out of a
    // receipt of the open year that settled bills with it: the receipt
    // deleted with the reason when it held that cheque alone, else the
    // cheque's row (one that settled a bill) removed in Modify and the
    // amount lowered by it. Every bill the cheque settled is open again in
    // Bill Adjustment for what it settled.
    bool ReturnedCheque(const Date& day) {
        // Last year's receipts are in last year's books.
        std::erase_if(banked_, [&](const Banked& b) { return b.year != g.gYearCode; });
        if (banked_.empty()) return CashOrBank(day);
        const std::size_t at = static_cast<std::size_t>(Pick(static_cast<int>(banked_.size())));
        const Banked receipt = banked_[at];
        banked_.erase(banked_.begin() + static_cast<std::ptrdiff_t>(at));
        std::vector<std::size_t> settling;
        for (std::size_t i = 0; i < receipt.rows.size(); ++i)
            if (receipt.rows[i].bill) settling.push_back(i);
        const bool whole = receipt.rows.size() == 1;
        const VoucherRow cheque =
            receipt.rows[settling[static_cast<std::size_t>(Pick(static_cast<int>(settling.size())))]];
        const auto pendingOf = [&](const Settleable& bill) {
            for (const Settleable& b : OpenBills(cheque.account, bill.kind.c_str()))
                if (b.bill == bill.bill && b.year == bill.year) return b.pending;
            return Paise{0};
        };
        const Paise before = pendingOf(*cheque.bill);
        CashBankRules r(g, kReceipt);
        r.mode = whole ? FormMode::Delete : FormMode::Modify;
        if (!r.DisplayHeader(receipt.voucherNo)) return Refused("the returned cheque's receipt " + receipt.voucherNo);
        if (whole) {
            prompt.QueueInput("Cheque returned by the bank");
        } else {
            const VoucherGrid& grid = r.Grid();
            int row = 0;
            for (int i = 1; i <= grid.LastVoucherRow(); ++i)
                if (grid.Text(vcol::kBillNo, i) == cheque.bill->bill &&
                    grid.Text(vcol::kBillYear, i) == std::to_string(cheque.bill->year) &&
                    PaiseOfRupees(PlainNumber(grid.Text(vcol::kAmount, i)).value_or(0)) == cheque.amount)
                    row = i;
            if (row == 0) return Refused("the returned cheque's row of " + receipt.voucherNo);
            r.DeleteRowAt(row);
            Paise left = 0;
            for (const VoucherRow& other : receipt.rows) left += other.amount;
            r.header.amount = Money(left - cheque.amount);
        }
        if (!r.Ok()) return Refused("taking out the returned cheque of " + receipt.voucherNo);
        EXPECT_EQ(pendingOf(*cheque.bill), before + cheque.amount)
            << cheque.bill->bill << " of " << cheque.account << " after its cheque came out of " << receipt.voucherNo;
        ++returnedCheques_;
        return true;
    }

    std::optional<std::string> AnyServiceTaxAccount() {
        const std::set<std::string> accounts = TaxAccountsOf(Db(), 2);
        if (accounts.empty()) return std::nullopt;
        return *accounts.begin();
    }

    // A journal: rent the owner paid, a charge put on a customer's account
    // set against no bill, a discount allowed against a customer's bill, or
    // a return set against one of the party's bills: a customer's sales
    // return (a credit, an open item of its own) or a supplier's purchase
    // return (a debit, likewise), taken up by the bill.
    bool Journal(const Date& day) {
        JournalRules j(g);
        j.mode = FormMode::New;
        j.header.date = day;
        j.header.narration = "Random journal";
        j.Model().SetMaxRows(1);
        const auto row = [&](const std::string& account, Paise amount, bool debit, const char* kind = "N",
                             const std::optional<Settleable>& bill = std::nullopt) {
            const int r = j.AppendRow();
            j.Write(jcol::kAccount, r, account);
            j.Write(jcol::kKind, r, kind);
            j.Write(jcol::kBillNo, r, bill ? bill->bill : "");
            j.Write(jcol::kBillYear, r, bill ? std::to_string(bill->year) : "");
            j.Write(jcol::kAmount, r, Money(amount));
            j.Write(jcol::kCrDr, r, debit ? "Dr" : "Cr");
        };
        const int which = Pick(6);
        // A return is set against a bill of the first party, from one picked
        // at random, that has both open.
        const auto firstFrom = [](const std::vector<std::string>& parties, std::size_t k) -> const std::string& {
            return parties[k % parties.size()];
        };
        if (which >= 4) {
            const std::size_t from = static_cast<std::size_t>(Pick(static_cast<int>(suppliers_.size())));
            for (std::size_t k = 0; k < suppliers_.size(); ++k) {
                const std::string& supplier = firstFrom(suppliers_, from + k);
                const std::optional<Settleable> bill = AnyOpenBill(supplier, {"P"});
                const std::optional<Settleable> returned = bill ? AnyOpenBill(supplier, {"S"}) : std::nullopt;
                if (!returned) continue;
                const Paise amount = std::min(PartOf(returned->pending), bill->pending);
                row(supplier, amount, false, "S", returned);
                row(supplier, amount, true, "P", bill);
                ++purchaseReturnsSet_;
                if (!j.Ok()) return Refused("a journal");
                return true;
            }
        }
        if (which == 3) {
            const std::size_t from = static_cast<std::size_t>(Pick(static_cast<int>(customers_.size())));
            for (std::size_t k = 0; k < customers_.size(); ++k) {
                const std::string& customer = firstFrom(customers_, from + k);
                const std::optional<Settleable> bill = AnyOpenBill(customer, {"S"});
                const std::optional<Settleable> returned = bill ? AnyOpenBill(customer, {"P"}) : std::nullopt;
                if (!returned) continue;
                const Paise amount = std::min(PartOf(returned->pending), bill->pending);
                row(customer, amount, true, "P", returned);
                row(customer, amount, false, "S", bill);
                ++salesReturnsSet_;
                if (!j.Ok()) return Refused("a journal");
                return true;
            }
        }
        const std::string customer = AnyOf(customers_);
        const std::optional<Settleable> bill = which >= 2 ? AnyOpenBill(customer, {"S"}) : std::nullopt;
        const std::optional<Settleable> returned = which == 3 && bill ? AnyOpenBill(customer, {"P"}) : std::nullopt;
        if (returned) {
            const Paise amount = std::min(PartOf(returned->pending), bill->pending);
            row(customer, amount, true, "P", returned);
            row(customer, amount, false, "S", bill);
            ++salesReturnsSet_;
        } else if (which == 0 || (which >= 2 && !bill)) {
            const Paise amount = AmountBetween(100, 5000);
            row(rent_, amount, true);
            row(capital(), amount, false);
        } else if (which == 1) {
            const Paise amount = AmountBetween(50, 2000);
            row(customer, amount, true);
            row(sales_, amount, false);
        } else {
            const Paise amount = PartOf(bill->pending);
            row(rent_, amount, true);
            row(customer, amount, false, "S", bill);
        }
        if (!j.Ok()) return Refused("a journal");
        return true;
    }

    // A contractor's charges credited to it under deduction of tax at 2 %,
    // the `n`th: the charges debited, the contractor credited with them at
    // the rate, and the tax deducted moved from it to the tax's account.
    bool TdsJournal(const Date& day, int n) {
        JournalRules j(g);
        j.mode = FormMode::New;
        j.header.date = day;
        j.header.narration = "Contract charges";
        j.header.tds = true;
        j.Model().SetMaxRows(1);
        const Paise gross = 1000000 + 100000 * (n % 4), tds = gross * 2 / 100;
        const auto row = [&](const std::string& account, Paise amount, bool debit, const char* rate = "") {
            const int r = j.AppendRow();
            j.Write(jcol::kAccount, r, account);
            j.Write(jcol::kKind, r, "N");
            j.Write(jcol::kAmount, r, Money(amount));
            j.Write(jcol::kCrDr, r, debit ? "Dr" : "Cr");
            if (*rate) j.Write(jcol::kTdsRate, r, rate);
        };
        row(contractCharges_, gross, true);
        row(contractor_, gross, false, "2");
        row(contractor_, tds, true);
        row(tdsPayable_, tds, false);
        if (!j.Ok()) return Refused("a journal deducting tax");
        typed_.paidUnderTds += gross;
        return true;
    }

    std::string capital() {
        return Db().Scalar("SELECT \"Accountcode\" FROM \"AccountMaster\" WHERE \"Subcategorycode\" = 'CP'").TextOr("");
    }

    // --- the stock documents ---

    static std::string ItemOf(int i) { return "IT" + std::to_string(i); }
    std::string PartyOf(const std::string& account) {
        return Db().Scalar("SELECT \"PartyCode\" FROM \"PartyMaster\" WHERE \"AccountCode\" = ?", {account}).TextOr("");
    }

    // The receipt screen of `kind`, made at its first use and kept, in New.
    StockInwardRules& Receipt(std::unique_ptr<StockInwardRules>& kept, const char* kind) {
        if (!kept) {
            kept = std::make_unique<StockInwardRules>(g, kind);
            kept->Load();
            kept->SetMode(FormMode::New);
        }
        return *kept;
    }

    // The receipt's goods go into the godown from the party of `account`,
    // a consignor of `type`.
    void IntoGodownFrom(StockInwardRules& r, const char* type, const std::string& account) {
        r.fields.consigneeCode = "GD0001";
        r.ConsigneeLeft();
        r.SelectConsignorType(type);
        r.fields.consignorCode = PartyOf(account);
        r.ConsignorLeft();
    }

    // A head that posts, one that posts none, or the exempt head.
    const char* AnyReceiptHead() {
        const int head = Pick(3);
        return head == 0 ? "VAT01" : head == 1 ? "VN05" : "TE01";
    }

    // What the bill of the purchase invoice cum challan `docNo` came to.
    Paise BillTotalOf(const std::string& docNo) {
        return PaiseOfRupees(
            Db().Scalar("SELECT MAX(h.\"Total\") FROM \"PurchaseHeader\" h "
                        "JOIN \"PurchaseDetail\" d ON d.\"PNumber\" = h.\"PNumber\" AND d.\"Year\" = h.\"Year\" "
                        "JOIN \"StockItem\" si ON si.\"StockItemId\" = d.\"StockItemID\" "
                        "JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\" WHERE st.\"DocNo\" = ? AND st.\"DocType\" = '15'",
                        {docNo})
                .DoubleOr(0));
    }

    // What the bill of the purchase invoice cum challan `docNo` debited to
    // the purchases; none without a bill.
    std::optional<long double> PurchasesDebitOf(const std::string& docNo) {
        Recordset bill = Db().Query(
            "SELECT DISTINCT h.\"PNumber\", h.\"Year\" FROM \"PurchaseHeader\" h "
            "JOIN \"PurchaseDetail\" d ON d.\"PNumber\" = h.\"PNumber\" AND d.\"Year\" = h.\"Year\" "
            "JOIN \"StockItem\" si ON si.\"StockItemId\" = d.\"StockItemID\" "
            "JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\" WHERE st.\"DocNo\" = ? AND st.\"DocType\" = '15'",
            {docNo});
        if (bill.Eof()) return std::nullopt;
        long double debit = 0;
        for (Recordset t = Db().Query("SELECT \"Amount\", \"Crdr\" FROM " +
                                          Dialect::QuoteIdentifier(Dialect(Db()).PostingTable()) +
                                          " WHERE \"Voucherno\" = ? AND \"Year\" = ? AND \"Accountno\" = ?",
                                      {bill.Field(0).TextOr(""), static_cast<long long>(bill.Field(1).AsInt()), purchases_});
             !t.Eof(); t.MoveNext())
            debit += (t.Field(1).AsBool() ? -1 : 1) * t.Field(0).DoubleOr(0);
        return debit;
    }

    // A supplier's invoice cum challan: one to three items into the godown
    // at rates with paise, taxed by a head that posts, one that posts none,
    // or the exempt head.
    bool PurchaseCumChallan(const Date& day) {
        StockInwardRules& r = Receipt(inwardRules_, "Purchase Invoice cum Challan");
        r.SelectPurchaseAccount(purchases_);
        ReceiptFields& f = r.fields;
        const std::string n = std::to_string(++inwardNumbers_);
        const std::string supplier = AnyOf(suppliers_);
        f.docNo = "PV" + n;
        f.docDate = day.At(11, 0);
        IntoGodownFrom(r, "SP", supplier);
        f.challanNo = "CH" + n;
        f.challanDate = day;
        f.invoiceNo = "INV" + n;
        f.invoiceDate = day;
        f.account = supplier;
        const char* head = AnyReceiptHead();
        r.TaxHeadChosen(head);
        GridModel& m = r.Grid().Lines();
        std::vector<std::string> taken;
        std::map<std::string, double> rates;
        Paise goods = 0;
        const int lines = 1 + Pick(3);
        for (int i = 1; i <= lines; ++i) {
            const std::string item = ItemOf(1 + (i + Pick(4)) % 4);
            bool twice = false;
            for (const auto& t : taken) twice = twice || t == item;
            if (twice) continue;
            const int row = r.Grid().EntryRow();
            const double qty = 1 + Pick(20);
            const double rate = static_cast<double>(AmountBetween(50, 300)) / 100;
            m.SetText(ircol::kItemCode, row, item);
            m.SetText(ircol::kQty, row, NumberText(qty));
            m.SetText(ircol::kPer, row, "1");
            m.SetText(ircol::kRate, row, Money(PaiseOfRupees(rate)));
            taken.push_back(item);
            rates[item] = static_cast<double>(PaiseOfRupees(rate)) / 100;
            goods += static_cast<Paise>(qty) * PaiseOfRupees(rate);
        }
        if (!r.Ok()) return Refused("a purchase invoice cum challan");
        typed_.goods[false] += goods;
        typed_.purchaseBills += BillTotalOf("PV" + n);
        // The goods cost what the bill's voucher debited to the purchases (a
        // tax the head posts went to the tax account), spread over the lines
        // by what each was typed at.
        const std::optional<long double> debited = PurchasesDebitOf("PV" + n);
        if (!debited) return Refused("the purchase bill of PV" + n);
        const long double debit = *debited;
        const TaxHead tax = TaxHeadOf(head);
        long double typed = 0;
        Paise typedPaise = 0;
        for (Recordset lines = Db().Query("SELECT si.\"ItemCode\", si.\"Quantity\" FROM \"StockItem\" si JOIN \"Stock\" st "
                                          "ON st.\"StockID\" = si.\"StockId\" WHERE st.\"DocNo\" = ? AND st.\"DocType\" = '15'",
                                          {"PV" + n});
             !lines.Eof(); lines.MoveNext()) {
            typed += lines.Field(1).DoubleOr(0) * rates[lines.Field(0).TextOr("")];
            typedPaise += std::llround(lines.Field(1).DoubleOr(0) * rates[lines.Field(0).TextOr("")] * 100);
        }
        // The bill's tax, rounded to paise, falls on its lines by their value.
        // A tax on half a paisa goes up, as the bill rounds it on its decimal
        // figure: the product of the typed rupees would land either side of
        // the half as its binary error falls.
        const long double billTax = RoundPaiseHalfAway(static_cast<double>(typedPaise) * tax.rate / 10000);
        // The books keep a unit's rates as text of four places, a rate on
        // half a ten-thousandth going up as the text rounds its decimal figure.
        const auto places = [](long double rate) { return RoundHalfAway(static_cast<double>(rate), 4); };
        TakeIn("PV" + n, "15", "GD0001", [&](const std::string& item, double) {
            StockModel::Line l;
            l.rates.before = rates[item];
            l.rates.after = places(typed != 0 ? rates[item] * (1 + billTax / typed) : rates[item]);
            l.rates.cost = places(typed != 0 ? debit * rates[item] / typed : 0);
            return l;
        });
        return true;
    }

    struct TaxHead {
        double rate = 0;
        bool posts = false;
    };
    TaxHead TaxHeadOf(const std::string& head) {
        Recordset rs = Db().Query("SELECT \"Rate\", \"PostTxn\" FROM \"SalesTaxMaster\" WHERE \"TaxID\" = ?", {head});
        if (rs.Eof()) return {};
        return {rs.Field(0).DoubleOr(0), rs.Field(1).TextOr("") == "Y"};
    }
    // The item master's purchase price a unit, which goods without a value
    // of their own stand at.
    long double PriceOf(const std::string& item) {
        Recordset rs = Db().Query(
            "SELECT \"PurchasePrice\", \"PurchasePricePerUOM\" FROM \"ItemMaster\" WHERE \"ItemCode\" = ?", {item});
        if (rs.Eof()) return 0;
        const double per = rs.Field(1).DoubleOr(0);
        return per != 0 ? rs.Field(0).DoubleOr(0) / per : 0;
    }

    // The receipt lines the despatch `stockId` drew on and how much of each.
    std::vector<std::pair<std::string, double>> DrawsOf(const std::string& stockId) {
        std::vector<std::pair<std::string, double>> out;
        for (Recordset rs = Db().Query("SELECT o.\"StockItemInId\", o.\"Quantity\" FROM \"StockOut2In\" o"
                                       " JOIN \"StockItem\" si ON si.\"StockItemId\" = o.\"StockItemOutId\""
                                       " WHERE si.\"StockId\" = ? ORDER BY o.\"StockItemInId\"",
                                       {stockId});
             !rs.Eof(); rs.MoveNext())
            out.emplace_back(rs.Field(0).TextOr(""), rs.Field(1).DoubleOr(0));
        return out;
    }

    // The lines of the receipt `docNo` of kind `type` into the stock
    // model in `godown`, in the order of their ids, each as `lineOf` says
    // its item and quantity came.
    void TakeIn(const std::string& docNo, const char* type, const std::string& godown,
                const std::function<StockModel::Line(const std::string&, double)>& lineOf) {
        for (Recordset rs = Db().Query(
                 "SELECT si.\"ItemCode\", si.\"Quantity\", (SELECT COUNT(*) FROM \"StockItemValue\" v "
                 "WHERE v.\"StockItemId\" = si.\"StockItemId\"), st.\"DocDate\", si.\"StockItemId\" "
                 "FROM \"StockItem\" si JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\" "
                 "WHERE st.\"DocNo\" = ? AND st.\"DocType\" = ? ORDER BY si.\"StockItemId\"",
                 {docNo, std::string(type)});
             !rs.Eof(); rs.MoveNext()) {
            const SqlDate d = rs.Field(3).AsDate();
            char when[32];
            std::snprintf(when, sizeof when, "%04d%02d%02d%02d%02d%02d|", d.year, d.month, d.day, d.hour, d.minute,
                          d.second);
            const bool valued = rs.Field(2).DoubleOr(0) > 0;
            StockModel::Line line = lineOf(rs.Field(0).TextOr(""), rs.Field(1).DoubleOr(0));
            line.qty = rs.Field(1).DoubleOr(0);
            line.valued = valued;
            line.id = rs.Field(4).TextOr("");
            stock_.In(godown, rs.Field(0).TextOr(""), when + rs.Field(4).TextOr(""), line);
        }
    }

    // What a despatch of goods drew, by its StockID, and how much of it
    // may still come back.
    struct Sold {
        std::string item;
        StockModel::Drawn drawn;
        double left = 0;
        std::string buyer;  // the consignee's party code
        Date day;
    };

    // Goods a customer sends back: a sales return with value of one or two
    // items into the godown at rates with paise, under a head that posts,
    // one that posts none or the exempt head, credited to the customer and
    // naming one of its bills (or a bill of its own); the receipt's number
    // typed, the return's voucher number drawn by its series.
    bool SalesReturn(const Date& day) {
        StockInwardRules& r = Receipt(returnRules_, "Sales Return [With Value]");
        r.SelectPurchaseAccount(sales_);
        ReceiptFields& f = r.fields;
        const std::string n = std::to_string(++returnNumbers_);
        const std::string customer = AnyOf(customers_);
        f.docNo = "SR" + n;
        f.docDate = day.At(12, 0);
        IntoGodownFrom(r, "BY", customer);
        f.challanNo = "RC" + n;
        f.challanDate = day;
        const std::optional<Settleable> bill = AnyOpenBill(customer, {"S"});
        f.invoiceNo = bill ? bill->bill : "RB" + n;
        f.invoiceDate = day;
        f.account = customer;
        if (!r.AccountLeft()) return Refused("the sales return's buyer");
        const char* head = AnyReceiptHead();
        r.TaxHeadChosen(head);
        GridModel& m = r.Grid().Lines();
        std::map<std::string, double> rates;
        Paise goods = 0;
        const auto line = [&](const std::string& item, double qty) {
            const int row = r.Grid().EntryRow();
            const Paise rate = AmountBetween(100, 400);
            m.SetText(ircol::kItemCode, row, item);
            m.SetText(ircol::kQty, row, NumberText(qty));
            m.SetText(ircol::kPer, row, "1");
            m.SetText(ircol::kRate, row, Money(rate));
            rates[item] = static_cast<double>(rate) / 100;
            goods += static_cast<Paise>(qty) * rate;
        };
        // Goods of the invoice named come back from what it sold, at the
        // cost they left at; other goods at their rate, as if bought.
        Sold* sold = bill ? SoldBy(bill->bill, bill->year) : nullptr;
        if (sold && sold->left >= 1) {
            const double qty = 1 + Pick(static_cast<int>(std::min(sold->left, 5.0)));
            line(sold->item, qty);
            sold->left -= qty;
        } else {
            sold = nullptr;
            const int first = Pick(4);
            const int lines = 1 + Pick(2);
            for (int i = 0; i < lines; ++i) line(ItemOf(1 + (i == 0 ? first : (first + 1 + Pick(3)) % 4)), 1 + Pick(5));
        }
        if (!r.Ok()) return Refused("a sales return");
        typed_.goods[true] -= goods;
        const std::string buyer = PartyOf(customer);
        // The return names its invoice by number alone, which the books read
        // as the buyer's invoice of that number in the return's own year: an
        // invoice of last year's numbers is no longer held whole, and this
        // year's series may have drawn the same number again for him.
        Sold* named = bill ? SoldBy(bill->bill, g.gYearCode, customer) : nullptr;
        TakeIn("SR" + n, "16", "GD0001", [&](const std::string& item, double) {
            StockModel::Line l;
            l.returned = true;
            l.rates = ReturnRates(item, buyer, day, named, &l.byDespatches);
            return l;
        });
        for (Recordset rs = Db().Query("SELECT si.\"StockItemId\", si.\"ItemCode\" FROM \"StockItem\" si JOIN \"Stock\" st "
                                       "ON st.\"StockID\" = si.\"StockId\" WHERE st.\"DocNo\" = ? AND st.\"DocType\" = '16'",
                                       {"SR" + n});
             !rs.Eof(); rs.MoveNext()) {
            const StockModel::Line* l = stock_.Find(rs.Field(0).TextOr(""));
            if (l && l->byDespatches) returns_.push_back({rs.Field(0).TextOr(""), rs.Field(1).TextOr(""), buyer, day});
        }
        return true;
    }

    // The rates goods of `item` the buyer sends back on `day` come back at:
    // what the despatch of the item that the invoice named billed drew,
    // else (`byDespatches` set) what every despatch of it to him up to the
    // day drew, else the item's purchase price; never his.
    StockModel::Rates ReturnRates(const std::string& item, const std::string& buyer, const Date& day, Sold* named,
                                  bool* byDespatches) {
        std::pair<double, StockModel::Rates> from{0, {}};
        if (named && named->item == item) from = named->drawn.Sum(true);
        *byDespatches = from.first <= 1e-9;
        // An earlier year's despatch counts when it was carried into this
        // one, each of its draws when the lot drawn on was too. One typed
        // late there counts with its draws as its copy here holds them: a
        // lot this year had drawn on itself meanwhile gave the copy what it
        // still held, the oldest lots held the rest, and the books here
        // read the buyer's goods as having left those lots.
        const auto here = [&](const char* table, const char* column, const std::string& id) {
            return Db().Scalar("SELECT COUNT(*) FROM \"" + std::string(table) + "\" WHERE \"" + column + "\" = ?", {id})
                       .IntOr(0) > 0;
        };
        if (*byDespatches)
            for (const auto& [id, s] : sold_) {
                if (s.item != item || s.buyer != buyer || day < s.day) continue;
                const bool earlier = id.first != g.gYearCode;
                if (earlier && !here("Stock", "StockID", id.second)) continue;
                for (const StockModel::Line& p : earlier && s.drawn.later ? *s.drawn.later : s.drawn.pieces) {
                    if (p.returned || (earlier && !here("StockItem", "StockItemId", p.id))) continue;
                    from.first += p.qty;
                    from.second.cost += p.qty * p.rates.cost;
                    from.second.before += p.qty * p.rates.before;
                    from.second.after += p.qty * p.rates.after;
                }
            }
        if (from.first > 1e-9)
            return {from.second.cost / from.first, from.second.before / from.first, from.second.after / from.first};
        const long double price = PriceOf(item);
        return {price, price, price};
    }

    // The goods the invoice `bill` of `year` sold (billed to `party` when
    // one is given), found through the despatch lines its lines name; null
    // for an invoice of no goods.
    Sold* SoldBy(const std::string& bill, int year, const std::string& party = "") {
        Params params{bill, static_cast<long long>(year)};
        if (!party.empty()) params.push_back(party);
        Recordset rs = Db().Query(
            "SELECT si.\"StockId\" FROM \"InvoiceDetail\" d JOIN \"StockItem\" si ON si.\"StockItemId\" = d.\"StockItemId\""
            " JOIN \"InvoiceHeader\" h ON h.\"InvoiceNo\" = d.\"InvoiceNo\" AND h.\"Year\" = d.\"Year\""
            " WHERE d.\"InvoiceNo\" = ? AND d.\"Year\" = ?" +
                std::string(party.empty() ? "" : " AND h.\"PartyCode\" = ?"),
            params);
        if (rs.Eof()) return nullptr;
        const auto found = sold_.find({year, rs.Field(0).TextOr("")});
        return found == sold_.end() ? nullptr : &found->second;
    }

    // An item and a quantity `godown` still holds, or none.
    std::optional<std::pair<std::string, double>> SomeStock(const std::string& godown = "GD0001") {
        std::vector<std::pair<std::string, double>> held;
        for (int i = 1; i <= 4; ++i) {
            const double qty = stock_.QtyOf(godown, ItemOf(i));
            if (qty >= 1) held.emplace_back(ItemOf(i), qty);
        }
        if (held.empty()) return std::nullopt;
        const auto& [item, qty] = AnyOf(held);
        return std::pair{item, static_cast<double>(1 + Pick(static_cast<int>(std::min(qty, 10.0))))};
    }

    // A despatch of `kind` from the godown: a cash memo ("34") to the cash
    // account, a challan cum invoice ("35") to a customer, a challan ("31")
    // to a customer, which an invoice over it then bills, or a purchase
    // return ("38") to a supplier, debited to its account and credited to
    // the purchases, its number drawn or, one in three, typed.
    // `named`, when given, names the item and quantity.
    bool Despatch(const Date& day, const char* kind,
                  const std::optional<std::pair<std::string, double>>& named = std::nullopt) {
        const std::optional<std::pair<std::string, double>> line = named ? named : SomeStock();
        if (!line) return PurchaseCumChallan(day);
        const bool purchaseReturn = std::string(kind) == "38";
        const std::string customer = purchaseReturn ? AnyOf(suppliers_) : AnyOf(customers_);
        StockOutwardRules r(g, kind);
        r.reportSuccess = false;
        r.checkCredit = false;
        r.SetMode(FormMode::New);
        r.header.docDate = FormatDate(day, "dd/MM/yyyy");
        r.header.consignorCode = "GD0001";
        if (purchaseReturn) r.header.consigneeType = 6;  // a supplier
        r.header.consigneeCode = PartyOf(customer);
        r.header.taxType = "VAT";
        if (r.Kind().IsInvoice()) {
            r.header.account = std::string(kind) == "34" ? cash_ : customer;
            r.salesAccount = purchaseReturn ? purchases_ : sales_;
            if (!r.ChooseTaxHead(Pick(3) == 0 ? "VN05" : "VAT01")) return Refused("the despatch's tax head");
        }
        if (purchaseReturn && Pick(3) == 0) {
            r.header.docNo = "RT/" + std::to_string(++typedNumbers_);
            prompt.QueueAnswer(Answer::No);  // keep the typed number
        }
        const int row = r.Items().MaxRows();
        if (!r.EnterItem(row, line->first)) return Refused("the despatch's item");
        const Paise rate = AmountBetween(100, 400);
        r.Items().SetText(socol::kRate, row, Money(rate));
        r.Items().SetText(socol::kPer, row, "1");
        r.EnterQuantity(row, line->second);
        r.StockButton(row);
        if (!r.Ok()) {
            // Goods go back to a supplier no more than his bills of them
            // bought: the supplier picked at random may have billed fewer.
            // Nothing was saved; the day buys instead.
            if (purchaseReturn && prompt.LastMessage().find(" is returned beyond what Bill No. ") != std::string::npos &&
                prompt.LastMessage().find("Nothing was saved.") != std::string::npos)
                return PurchaseCumChallan(day);
            return Refused(std::string("a despatch of kind ") + kind);
        }
        const StockModel::Drawn drawn = purchaseReturn ? stock_.OutOf("GD0001", line->first, DrawsOf(r.SavedStockID()))
                                                       : stock_.Out("GD0001", line->first, line->second);
        if (!purchaseReturn) {
            const std::string buyer = PartyOf(customer);
            sold_[{g.gYearCode, r.SavedStockID()}] = {line->first, drawn, drawn.qty, buyer, day};
            // A return of the day read from the buyer's despatches takes
            // this one in too, for what of it is still held.
            for (const ReturnedByDespatches& back : returns_)
                if (back.buyer == buyer && back.item == line->first && back.day == day)
                    if (StockModel::Line* held = stock_.Find(back.id)) {
                        bool byDespatches = false;
                        held->rates = ReturnRates(back.item, buyer, day, nullptr, &byDespatches);
                    }
        }
        // The invoice over a challan bills its goods at the item's price.
        const bool challan = std::string(kind) == "31";
        const Paise goods =
            static_cast<Paise>(line->second) *
            (challan ? PaiseOfRupees(Db().Scalar("SELECT \"Price\" FROM \"ItemMaster\" WHERE \"ItemCode\" = ?",
                                                 {line->first}).DoubleOr(0))
                     : rate);
        if (challan && !InvoiceOverChallan(day, customer, r.SavedStockID())) return false;
        typed_.goods[!purchaseReturn] += purchaseReturn ? -goods : goods;
        return true;
    }

    // Goods moved from one godown to the other: an MTN outward of one item
    // the godown holds, then the MTN inward that receives it, its number
    // typed; the goods keep the cost they left at.
    bool Transfer(const Date& day) {
        const bool back = Pick(2) == 0;
        const std::string from = back ? "GD0002" : "GD0001", to = back ? "GD0001" : "GD0002";
        // Goods that came without a value have none to move with them, and
        // the inward refuses them until they are billed.
        const std::optional<std::pair<std::string, double>> line = SomeStock(from);
        if (!line || !stock_.Valued(from, line->first, line->second)) return PurchaseCumChallan(day);
        const std::string n = std::to_string(++transfers_);
        StockOutwardRules out(g, "36");
        out.reportSuccess = false;
        out.checkCredit = false;
        out.SetMode(FormMode::New);
        out.header.docDate = FormatDate(day, "dd/MM/yyyy");
        out.header.docNo = "MO/" + n;
        out.header.consignorCode = from;
        out.header.consigneeType = 1;  // a godown
        out.header.consigneeCode = to;
        out.header.taxType = "VAT";
        if (!out.ChooseTaxHead("VAT01")) return Refused("the transfer's tax head");
        const int row = out.Items().MaxRows();
        if (!out.EnterItem(row, line->first)) return Refused("the transfer's item");
        out.Items().SetText(socol::kPer, row, "1");
        out.EnterQuantity(row, line->second);
        out.StockButton(row);
        if (!out.Ok()) return Refused("an MTN outward");
        const StockModel::Drawn drawn = stock_.Out(from, line->first, line->second);

        StockInwardRules in(g, "MTN Inward");
        in.Load();
        in.SetMode(FormMode::New);
        in.fields.docNo = "MI" + n;
        in.fields.docDate = day.At(16, 0);
        in.FillFromOutwardDocument(out.SavedStockID());
        in.fields.consigneeCode = to;
        in.ConsigneeLeft();
        in.fields.consignorCode = from;
        in.ConsignorLeft();
        in.fields.challanNo = "MO/" + n;
        in.fields.challanDate = day;
        if (!in.Ok()) return Refused("an MTN inward");
        // Each line received keeps the rates of the lot it left.
        // The inward has a line for each lot drawn, in the order of the
        // lots' ids.
        std::vector<StockModel::Line> pieces = drawn.pieces;
        std::sort(pieces.begin(), pieces.end(),
                  [](const StockModel::Line& a, const StockModel::Line& b) { return a.id < b.id; });
        std::size_t piece = 0;
        TakeIn("MI" + n, "13", to, [&](const std::string&, double) {
            StockModel::Line l;
            if (piece < pieces.size()) l.rates = pieces[piece++].rates;
            return l;
        });
        return true;
    }

    // Goods found in the godown beyond what the documents brought: a
    // discrepancy memo (+ qty) of one or two items without value, which
    // stand at the purchase price the item master gives.
    bool DiscrepancyMemo(const Date& day) {
        StockInwardRules r(g, "Discrepancy Memo (+ Qty)");
        r.Load();
        r.SetMode(FormMode::New);
        const std::string n = std::to_string(++memos_);
        r.fields.docNo = "DM" + n;
        r.fields.docDate = day.At(17, 0);
        IntoGodownFrom(r, "SP", AnyOf(suppliers_));
        r.fields.challanNo = "DM" + n;
        r.fields.challanDate = day;
        GridModel& m = r.Grid().Lines();
        const int first = Pick(4);
        for (int i = 0, lines = 1 + Pick(2); i < lines; ++i) {
            const int row = r.Grid().EntryRow();
            m.SetText(ircol::kItemCode, row, ItemOf(1 + (first + i) % 4));
            m.SetText(ircol::kQty, row, NumberText(1 + Pick(3)));
            m.SetText(ircol::kPer, row, "1");
        }
        if (!r.Ok()) return Refused("a discrepancy memo");
        TakeIn("DM" + n, "14", "GD0001", [&](const std::string& item, double) {
            const long double price = PriceOf(item);
            StockModel::Line l;
            l.rates = {price, price, price};
            return l;
        });
        return true;
    }

    // The invoice over challan `stockId`, every line at the item's price.
    bool InvoiceOverChallan(const Date& day, const std::string& customer, const std::string& stockId) {
        SalesInvoiceRules si(g);
        si.printAfterSave = [](const std::string&) { return true; };
        si.SetMode(FormMode::New);
        si.header.invoiceDate = day.At(15, 0);
        si.header.party = customer;
        if (!si.PartyLeft()) return Refused("the invoice's party");
        si.SetSalesAccountCode(sales_);
        for (const PendingChallan& c : si.PendingChallans())
            if (c.stockId == stockId) si.PickChallan(si.Lines().MaxRows(), c, true);
        if (si.Lines().MaxRows() < 2) return Refused("the challan to invoice");
        if (!si.ChooseTaxHead(Pick(3) == 0 ? "VN05" : "VAT02")) return Refused("the invoice's tax head");
        if (!si.Ok()) return Refused("an invoice over a challan");
        return true;
    }

    // A purchase from the manufacturer into the RG23D register: one line of
    // the excise item at a rate with paise, its assessable value the rate,
    // the tariff's duties worked out on it, under a head that posts.
    bool RegisterPurchase(const Date& day) {
        StockInwardRules r(g, "Purchase Invoice cum Challan");
        r.Load();
        r.SetMode(FormMode::New);
        ReceiptFields& f = r.fields;
        const std::string n = std::to_string(++registerNumbers_);
        f.docNo = "RP" + n;
        f.docDate = day.At(10, 0);
        IntoGodownFrom(r, "MF", manufacturer_);
        r.RG23DClicked(true);
        f.challanNo = "MF" + n;
        f.challanDate = day;
        r.SelectPurchaseAccount(purchases_);
        f.account = manufacturer_;
        if (!r.AccountLeft()) return Refused("the register purchase's manufacturer");
        f.invoiceNo = "MF" + n;
        f.invoiceDate = day;
        r.TaxHeadChosen("VAT01");
        GridModel& m = r.Grid().Lines();
        const int row = r.Grid().EntryRow();
        // A quantity that divides a hundred, so the unit's rates, which the
        // books keep to four places, lose nothing of the line's paise.
        static const double kQuantities[] = {10, 20, 25, 50, 100};
        const double qty = kQuantities[std::uniform_int_distribution<int>(0, 4)(exciseRng_)];
        const double vat = TaxHeadOf("VAT01").rate;
        const auto dutyAt = [&](Paise rate) {
            ExciseBase base;
            base.quantity = qty;
            base.unitAssVal = static_cast<double>(rate) / 100;
            base.dutyPercent = 12;
            base.eduCessPercent = 2;
            base.sheCessPercent = 1;
            return WorkOutExciseDuty(base);
        };
        // Any rate with paise: its duties a unit may run to fractions of a
        // paisa, which the drawings' rounding (common/ExciseDuty.h) shares
        // out without a paisa lost.
        const Paise rate = std::uniform_int_distribution<Paise>(4000, 6000)(exciseRng_);
        m.SetText(ircol::kItemCode, row, kExciseItem);
        m.SetText(ircol::kQty, row, NumberText(qty));
        m.SetText(ircol::kPer, row, "1");
        m.SetText(ircol::kRate, row, Money(rate));
        m.SetText(ircol::kUnitAV, row, Money(rate));
        if (!r.Ok()) return Refused("a purchase into the RG23D register");
        typed_.goods[false] += static_cast<Paise>(qty) * rate;
        const ExciseDuty duty = dutyAt(rate);
        excise_.takenIn += PaiseOfRupees(duty.Total());
        const std::optional<long double> debited = PurchasesDebitOf("RP" + n);
        if (!debited) return Refused("the register bill of RP" + n);
        const long double debit = *debited;
        typed_.purchaseBills += BillTotalOf("RP" + n);
        // The duties stay in the goods' rates before and after tax; the
        // bill's tax falls on the goods with their duties.
        const long double withDuty = static_cast<long double>(qty) * rate / 100 + duty.Total();
        const long double billTax = std::round(static_cast<double>(withDuty) * vat) / 100;
        const auto places = [](long double v) { return std::round(static_cast<double>(v) * 10000) / 10000; };
        TakeIn("RP" + n, "15", "GD0001", [&](const std::string&, double) {
            StockModel::Line l;
            l.rates.before = places(withDuty / qty);
            l.rates.after = places((withDuty + billTax) / qty);
            l.rates.cost = places(debit / qty);
            return l;
        });
        for (const auto& [key, shown] : RegisterLinesOf("RP" + n, "15")) excise_.entries[key] = {qty, qty, duty, shown};
        return true;
    }

    // An excise invoice to the excise buyer drawing some of what the
    // register holds, oldest entry first, its number typed; each entry's
    // duties pass on as the register draws them: the share of all drawn on
    // it to date, rounded, less the share drawn before (common/ExciseDuty.h).
    bool ExciseInvoice(const Date& day) {
        double held = 0;
        for (const auto& [key, e] : excise_.entries) held += e.left;
        if (held < 1) return RegisterPurchase(day);
        const double qty = 1 + std::uniform_int_distribution<int>(0, static_cast<int>(std::min(held, 60.0)) - 1)(exciseRng_);
        const Paise rate = std::uniform_int_distribution<Paise>(5500, 7500)(exciseRng_);
        StockOutwardRules r(g, "32");
        r.reportSuccess = false;
        r.checkCredit = false;
        r.SetMode(FormMode::New);
        r.header.docNo = "EX/" + std::to_string(++exciseInvoices_);
        r.header.docDate = FormatDate(day, "dd/MM/yyyy");
        r.header.consignorCode = "GD0001";
        r.header.consigneeCode = PartyOf(exciseBuyer_);
        r.header.eccCaption = "ECCNo.: AAACS1234EXM001";
        r.header.taxType = "VAT";
        r.header.account = exciseBuyer_;
        r.salesAccount = sales_;
        if (!r.ChooseTaxHead("VAT01")) return Refused("the excise invoice's tax head");
        prompt.QueueAnswer(Answer::No);  // keep the typed number, if asked
        const int row = r.Items().MaxRows();
        if (!r.EnterItem(row, kExciseItem)) return Refused("the excise invoice's item");
        r.Items().SetText(socol::kRate, row, Money(rate));
        r.Items().SetText(socol::kPer, row, "1");
        r.EnterQuantity(row, qty);
        r.StockButton(row);
        if (!r.Ok()) return Refused("an excise invoice");
        prompt.Clear();
        typed_.goods[true] += static_cast<Paise>(qty) * rate;
        const StockModel::Drawn drawn = stock_.Out("GD0001", kExciseItem, qty);
        ExciseSale sale;
        sale.docNo = "EX/" + std::to_string(exciseInvoices_);
        sale.left = qty;
        double want = qty;
        for (auto& [key, e] : excise_.entries) {
            if (want <= 1e-9) break;
            const double take = std::min(want, e.left);
            if (take <= 1e-9) continue;
            const ExciseDuty duty = DrawnExciseDuty(e.duty, e.received - e.left, take, e.received);
            excise_.passedOn += PaiseOfRupees(duty.Total());
            sale.draws.push_back({key, take, 0, duty});
            e.left -= take;
            want -= take;
        }
        ExciseSaleKept(r.SavedStockID(), drawn, day, std::move(sale));
        return true;
    }

    using EntryKey = std::tuple<std::string, std::string, int>;  // when, line, document of the line
    // An excise invoice's drawings on the register, what of each came back
    // and the duty each passed on, and what of the invoice may still come back.
    struct ExciseDraw {
        EntryKey entry;
        double qty = 0, returned = 0;
        ExciseDuty duty;
    };
    struct ExciseSale {
        std::string docNo, bill;
        double left = 0;
        std::vector<ExciseDraw> draws;
    };
    // The register entries of the receipt `docNo` of kind `type`, each
    // under the key excise invoices draw on it by: the receipt's date and
    // line, then the entry's place among the line's own; with the line the
    // register shows it on (AgreementBooks::registerEntries).
    std::vector<std::pair<EntryKey, std::string>> RegisterLinesOf(const std::string& docNo, const char* type) {
        std::vector<std::pair<EntryKey, std::string>> lines;
        std::string line;
        int place = 0;
        for (Recordset rs = Db().Query(
                 "SELECT si.\"StockItemId\", st.\"DocDate\", m.\"RG23DNo\" FROM \"StockItem\" si"
                 " JOIN \"Stock\" st ON st.\"StockID\" = si.\"StockId\""
                 " JOIN \"StockItemMfgDoc\" m ON m.\"StockItemId\" = si.\"StockItemId\""
                 " WHERE st.\"DocNo\" = ? AND st.\"DocType\" = ? ORDER BY si.\"StockItemId\", m.\"StockMfgDocId\"",
                 {docNo, std::string(type)});
             !rs.Eof(); rs.MoveNext()) {
            const SqlDate d = rs.Field(1).AsDate();
            char when[32];
            std::snprintf(when, sizeof when, "%04d%02d%02d%02d%02d%02d", d.year, d.month, d.day, d.hour, d.minute,
                          d.second);
            place = rs.Field(0).TextOr("") == line ? place + 1 : 0;
            line = rs.Field(0).TextOr("");
            char shownDate[16];
            std::snprintf(shownDate, sizeof shownDate, "%02d/%02d/%04d", d.day, d.month, d.year);
            lines.push_back({{when, line, place},
                             rs.Field(2).TextOr("") + "|" + docNo + "|" + shownDate + "|" + kExciseItem});
        }
        return lines;
    }

    // An excise invoice saved: its bill, and what it drew for a return of
    // its goods to come back at.
    void ExciseSaleKept(const std::string& stockId, const StockModel::Drawn& drawn, const Date& day, ExciseSale sale) {
        sale.bill = Db().Scalar("SELECT d.\"InvoiceNo\" FROM \"InvoiceDetail\" d JOIN \"StockItem\" si"
                                " ON si.\"StockItemId\" = d.\"StockItemId\" WHERE si.\"StockId\" = ?",
                                {stockId})
                        .TextOr("");
        sold_[{g.gYearCode, stockId}] = {kExciseItem, drawn, drawn.qty, PartyOf(exciseBuyer_), day};
        excise_.sales.push_back(std::move(sale));
    }

    // The excise buyer sends back part of an excise invoice: a sales return
    // with value whose challan names the invoice, at a rate of its own.
    // The goods go back into the register entries they left, the invoice's
    // drawings on the latest entry lines first, each with what its drawing
    // passed on drawn back as drawings are drawn (common/ExciseDuty.h), as
    // entries of their own; Form 2's duty passed on is net of them.
    bool ExciseReturn(const Date& day) {
        std::vector<ExciseSale*> open;
        for (ExciseSale& sale : excise_.sales)
            if (sale.left >= 1) open.push_back(&sale);
        if (open.empty()) return true;
        ExciseSale& sale = *open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(exciseRng_)];
        const double qty =
            1 + std::uniform_int_distribution<int>(0, static_cast<int>(std::min(sale.left, 5.0)) - 1)(exciseRng_);
        const Paise rate = std::uniform_int_distribution<Paise>(5500, 7500)(exciseRng_);
        StockInwardRules& r = Receipt(returnRules_, "Sales Return [With Value]");
        r.SelectPurchaseAccount(sales_);
        ReceiptFields& f = r.fields;
        const std::string n = std::to_string(++exciseReturns_);
        f.docNo = "XR" + n;
        f.docDate = day.At(12, 0);
        IntoGodownFrom(r, "BY", exciseBuyer_);
        f.challanNo = sale.docNo;
        f.challanDate = day;
        f.invoiceNo = sale.bill;
        f.invoiceDate = day;
        f.account = exciseBuyer_;
        if (!r.AccountLeft()) return Refused("the excise return's buyer");
        r.TaxHeadChosen("VAT01");
        GridModel& m = r.Grid().Lines();
        const int row = r.Grid().EntryRow();
        m.SetText(ircol::kItemCode, row, kExciseItem);
        m.SetText(ircol::kQty, row, NumberText(qty));
        m.SetText(ircol::kPer, row, "1");
        m.SetText(ircol::kRate, row, Money(rate));
        if (!r.Ok()) return Refused("an excise return");
        typed_.goods[true] -= static_cast<Paise>(qty) * rate;
        const std::string buyer = PartyOf(exciseBuyer_);
        Sold* named = SoldBy(sale.bill, g.gYearCode);
        if (named) named->left -= qty;
        TakeIn("XR" + n, "16", "GD0001", [&](const std::string& item, double) {
            StockModel::Line l;
            l.returned = true;
            l.rates = ReturnRates(item, buyer, day, named, &l.byDespatches);
            return l;
        });
        sale.left -= qty;
        std::vector<ExciseDraw*> latestFirst;
        for (ExciseDraw& d : sale.draws) latestFirst.push_back(&d);
        std::sort(latestFirst.begin(), latestFirst.end(), [](const ExciseDraw* a, const ExciseDraw* b) {
            return std::tie(std::get<1>(a->entry), std::get<2>(a->entry)) >
                   std::tie(std::get<1>(b->entry), std::get<2>(b->entry));
        });
        const auto entries = RegisterLinesOf("XR" + n, "16");
        std::size_t next = 0;
        double want = qty;
        for (ExciseDraw* d : latestFirst) {
            const double take = std::min(want, d->qty - d->returned);
            if (take <= 1e-9) continue;
            const ExciseDuty back = DrawnExciseDuty(d->duty, d->returned, take, d->qty);
            excise_.passedOn -= PaiseOfRupees(back.Total());
            d->returned += take;
            want -= take;
            if (next >= entries.size()) return Refused("the excise return's register entries");
            excise_.entries[entries[next].first] = {take, take, back, entries[next].second};
            ++next;
            if (want <= 1e-9) break;
        }
        if (next != entries.size()) return Refused("the excise return's register entries, one a drawing");
        return true;
    }

    // The closing stock brought in as the user brings it: a journal on the
    // year's last day debiting the stock account and crediting the trading
    // account's closing stock, at what the documents left.
    // Given `change`, the journal brings in that much more (less, when
    // negative) on top of what an earlier one brought.
    bool ClosingStockJournal(std::optional<Paise> change = std::nullopt) {
        const Paise value = change ? (*change < 0 ? -*change : *change) : stock_.Cost();
        const bool less = change && *change < 0;
        if (value == 0) return true;
        JournalRules j(g);
        j.mode = FormMode::New;
        j.header.date = g.gFYTo;
        j.header.narration = change ? "Closing stock of the late entries" : "Closing stock";
        j.Model().SetMaxRows(1);
        for (const auto& [account, side] : {std::pair{fixed::kClosingStockAsset, less ? "Cr" : "Dr"},
                                            std::pair{fixed::kTradingClosingStock, less ? "Dr" : "Cr"}}) {
            const int r = j.AppendRow();
            j.Write(jcol::kAccount, r, account);
            j.Write(jcol::kKind, r, "N");
            j.Write(jcol::kAmount, r, Money(value));
            j.Write(jcol::kCrDr, r, side);
        }
        if (!j.Ok()) return Refused("the closing stock journal");
        return true;
    }

    // Documents of every kind, `count` in all through the year; or, with
    // `from` and `until`, those of them from the `from`th to before the
    // `until`th, so books typed in parts are those typed at once.
    void TypeTheYear(int count, int from = 0, int until = -1) {
        for (int i = from; i < (until < 0 ? count : until); ++i) {
            const Date day = DayOf(i, count);
            const int kind = Pick(14);
            const std::size_t before = prompt.Entries().size();
            bool saved = false;
            switch (kind) {
                case 0: saved = ServicesInvoice(day); break;
                case 1: saved = Note(day); break;
                case 2:
                case 3: saved = CashOrBank(day); break;
                case 4: saved = Journal(day); break;
                case 5: saved = PurchaseCumChallan(day); break;
                case 6: saved = Despatch(day, "34"); break;
                case 7: saved = Despatch(day, "35"); break;
                case 8: saved = Despatch(day, "31"); break;
                case 9: saved = SalesReturn(day); break;
                case 10: saved = Despatch(day, "38"); break;
                case 11: saved = ReturnedCheque(day); break;
                case 12: saved = Transfer(day); break;
                default: saved = DiscrepancyMemo(day); break;
            }
            ++made_[kind];
            // Now and then a loan moves, in turn, by amounts of no chance
            // (the random documents stay as they were).
            if (saved && i % 30 == 29) saved = LoanVoucher(day, i / 30);
            if (saved && i % 30 == 14) saved = TdsJournal(day, i / 30);
            // The excise goods on a schedule of their own, in the year their
            // returns are held: a purchase into the register now and then,
            if (saved && g.gYearCode == firstYear_ && i % 20 == 7) saved = RegisterPurchase(day);
            // excise invoices drawing on it,
            if (saved && g.gYearCode == firstYear_ && i % 20 == 12) saved = ExciseInvoice(day);
            // and now and then part of one sent back.
            if (saved && g.gYearCode == firstYear_ && i % 40 == 17) saved = ExciseReturn(day);
            if (!saved) {
                std::string shown;
                for (std::size_t e = before; e < prompt.Entries().size(); ++e) shown += "[" + prompt.Entries()[e].text + "]";
                FAIL() << "document " << i << " of kind " << kind << " on " << FormatDate(day, "dd/MM/yyyy") << ": "
                       << shown;
            }
            if (prompt.Entries().size() > 10000) prompt.Clear();
        }
    }

    // --- the next year ---

    // Next Financial Year run on the open year as the year end's screen runs
    // it, then the new year opened in its place: the screens' rules made
    // afresh for it.
    void CloseTheYear() {
        const yearend::RunOutcome outcome = yearend::RunNewYear(g, Request(), {});
        ASSERT_TRUE(outcome.ok) << outcome.message;
        const std::string next = GetParam() == DbKind::File ? "Provider=Veltrano.File;Data Source=" + target
                                                             : SharedPgCluster().ConnectionString(target);
        servicesRules_.reset();
        inwardRules_.reset();
        returnRules_.reset();
        closedTyped_ = typed_;
        closedStock_ = stock_;
        typed_ = {};
        nextYear_ = std::make_shared<Connection>(next);
        nextYear_->Open();
        g.gCompanyDb = nextYear_;
        ASSERT_EQ(g.LoadCompanyParameters(), ParLoad::Loaded);
        g.gUserLevel = 1;
        ASSERT_EQ(g.gYearCode, 809);
    }

    // --- late entries ---

    // The closed year opened again as a user opens it, from its company's
    // own database, the next year let go (its transfers need it alone);
    // the screens' rules made afresh, and the documents' model of the
    // closed year back in place.
    void OpenTheClosedYear() {
        servicesRules_.reset();
        inwardRules_.reset();
        returnRules_.reset();
        carried_.openings = Balances(*nextYear_, true);
        carried_.bills = BillsOf(*nextYear_, 809);
        nextYear_->Close();
        closedYear_ = std::make_shared<Connection>(Company()->ConnectionString());
        closedYear_->Open();
        g.gCompanyDb = closedYear_;
        ASSERT_EQ(g.LoadCompanyParameters(), ParLoad::Loaded);
        g.gUserLevel = 1;
        ASSERT_EQ(g.gYearCode, firstYear_);
        ASSERT_FALSE(g.gNextFYDB.empty());
        carried_.closings = Balances(Db(), false);
        carried_.closedBills = BillsOf(Db(), g.gYearCode);
        std::swap(typed_, closedTyped_);
        std::swap(stock_, closedStock_);
        stock_.Record(&lateMoves_);
    }

    // A handful of documents dated in the closed year's last days, after
    // every document it held: a services invoice, a purchase invoice cum
    // challan, a challan cum invoice, a receipt settling bills, a sales
    // return; and a note the transfers carried, deleted; then the closing
    // stock brought in again for what they moved.
    void TypeLateEntries() {
        const Date end = g.gFYTo.DateOnly();
        const Paise stockBefore = stock_.Cost();
        const struct {
            int daysBefore;
            const char* what;
            std::function<bool(const Date&)> type;
        } late[] = {
            {4, "a services invoice", [&](const Date& d) { return ServicesInvoice(d); }},
            {4, "a purchase invoice cum challan", [&](const Date& d) { return PurchaseCumChallan(d); }},
            {3, "a challan cum invoice", [&](const Date& d) { return Despatch(d, "35"); }},
            {2, "a receipt settling bills", [&](const Date& d) { return CashOrBank(d, Pick(4), true); }},
            {1, "a sales return", [&](const Date& d) { return SalesReturn(d); }},
            {1, "a note deleted", [&](const Date& d) { return NoteDeleted(d); }},
        };
        std::cout << "[random books] late entries of the closed year:";
        for (const auto& l : late) {
            const Date day = end.AddDays(-l.daysBefore);
            std::cout << " " << l.what << " of " << FormatDate(day, "dd/MM/yyyy") << ";";
            const std::size_t before = prompt.Entries().size();
            ASSERT_TRUE(l.type(day)) << "the late " << l.what << " of " << FormatDate(day, "dd/MM/yyyy");
            // The clerk is told where the document's effect reaches.
            bool told = false;
            for (std::size_t e = before; e < prompt.Entries().size(); ++e)
                told = told || prompt.Entries()[e].text == ZRTRANS::LateEntryNote(g);
            EXPECT_TRUE(told) << "the late " << l.what << " is saved and the clerk is not told of the next year";
        }
        std::cout << "\n";
        stock_.Record(nullptr);
        ASSERT_TRUE(ClosingStockJournal(stock_.Cost() - stockBefore));
    }

    // What the program lets a level 99 user do to bring late entries into
    // the next year: Options > Next Financial Year's 2 Bank Reco Trf,
    // 3 A/c Bal Trf and 4 AR/AP Trf run again on the closed year; each says
    // what it did in its list.
    void CarryTheLateEntries() {
        g.gUserLevel = 99;
        yearend::TransferRequest request;
        request.target = GetParam() == DbKind::File ? target : std::string();
        std::vector<std::string> lines;
        yearend::TransferHooks hooks;
        hooks.status = [&](const std::string& line) { lines.push_back(line); };
        using Run = yearend::TransferOutcome (*)(ZRGBL&, const yearend::TransferRequest&, const yearend::TransferHooks&);
        for (const auto& [name, run] : {std::pair<const char*, Run>{"2 Bank Reco Trf", yearend::RunBankRecoTransfer},
                                        std::pair<const char*, Run>{"3 A/c Bal Trf", yearend::RunBalanceTransfer},
                                        std::pair<const char*, Run>{"4 AR/AP Trf", yearend::RunArApTransfer}}) {
            lines.clear();
            const yearend::TransferOutcome outcome = run(g, request, hooks);
            ASSERT_TRUE(outcome.ok) << name << ": " << outcome.message;
            std::cout << "[random books] late entries, " << name << ":";
            for (const std::string& line : lines) std::cout << " [" << line << "]";
            std::cout << "\n";
            if (run == yearend::RunArApTransfer) carried_.lines = lines;
        }
        g.gUserLevel = 1;
    }

    // What the late entries changed of the closed year, as the next year
    // is to open with it: each balance sheet account's closing moved by as
    // much, the net profit account's by the change of the year's result,
    // each bill open by what is open of it here. A note raised as a bill
    // stands there as a bill of its side (the bill walk carries it, the
    // advances step the other notes). A bill the next year had settled
    // more of than is open of it here now (a late receipt paid what a
    // receipt there had paid already) stays there as it was, and the AR/AP
    // transfer names it for a clerk to decide: carrying the change would
    // leave it settled beyond its amount.
    void ExpectTheLateEntriesCarried() {
        std::map<std::string, Paise> openings = carried_.openings;
        for (const auto& [code, closing] : Balances(Db(), false)) {
            const Paise change = closing - carried_.closings[code];
            openings[RevenueAccounts().count(code) ? fixed::kNetProfit : code] += change;
            // The closing stock opens as the opening stock, which CK1 gives up.
            if (code == fixed::kTradingClosingStock) {
                openings[fixed::kOpeningStock] -= change;
                openings[fixed::kClosingStockAsset] += change;
            }
        }
        std::map<BillKey, Paise> bills = carried_.bills;
        const std::map<BillKey, Paise> closedBills = BillsOf(Db(), g.gYearCode);
        std::set<BillKey> keys;
        for (const auto& [key, pending] : closedBills) keys.insert(key);
        for (const auto& [key, pending] : carried_.closedBills) keys.insert(key);
        const auto figure = [](const std::map<BillKey, Paise>& of, const BillKey& key) {
            const auto found = of.find(key);
            return found == of.end() ? Paise{0} : found->second;
        };
        const auto among = [](const std::vector<std::string>& parties, const std::string& party) {
            return std::find(parties.begin(), parties.end(), party) != parties.end();
        };
        for (const BillKey& key : keys) {
            const auto& [party, kind, bill, year] = key;
            BillKey there = key;
            if (kind == 'D' && among(customers_, party)) std::get<1>(there) = 'S';
            if (kind == 'C' && among(suppliers_, party)) std::get<1>(there) = 'P';
            // Amounts as owed on the bill's own side: a debit for a bill the
            // party owes, a credit for one owed to it.
            const Paise side = kind == 'S' || kind == 'D' ? 1 : -1;
            const Paise open = side * figure(closedBills, key), was = side * figure(carried_.closedBills, key);
            const Paise settledThere = was - side * figure(bills, there);
            // A note that is no bill there stands there as an advance, which
            // no bill list holds (a deleted one is looked for apart).
            const bool walked = std::get<1>(there) == 'S' || std::get<1>(there) == 'P';
            if (!walked) continue;
            if (settledThere > 0 && open < settledThere) {
                const std::string named = std::string(std::get<1>(there) == 'P' ? "Purchase Voucher No.: "
                                                                                 : "Invoice No.: ") +
                                          bill + "; Year: " + std::to_string(year) + ";";
                EXPECT_TRUE(std::any_of(carried_.lines.begin(), carried_.lines.end(),
                                        [&](const std::string& line) { return line.starts_with(named); }))
                    << "the AR/AP transfer leaves " << bill << " of " << party
                    << " as the next year settled it and does not name it";
                continue;
            }
            bills[there] += side * (open - was);
        }
        std::erase_if(bills, [](const auto& b) { return b.second == 0; });
        carried_.openings = std::move(openings);
        carried_.bills = std::move(bills);
        EXPECT_NE(closedBills, carried_.closedBills) << "the late entries opened or settled no bill";
    }

    // The next year opens as ExpectTheLateEntriesCarried worked out.
    void ExpectTheNextYearOpensWithTheLateEntries() {
        const std::map<std::string, Paise> openings = Balances(Db(), true);
        for (const auto& [code, opening] : carried_.openings) {
            if (opening != 0 || openings.count(code)) {
                EXPECT_EQ(openings.count(code) ? openings.at(code) : 0, opening)
                    << code << "'s opening in the next year, credit positive, in paise";
            }
        }
        const std::map<BillKey, Paise> bills = BillsOf(Db(), g.gYearCode);
        for (const auto& [key, pending] : carried_.bills) {
            const auto found = bills.find(key);
            EXPECT_EQ(found == bills.end() ? 0 : found->second, pending)
                << std::get<2>(key) << " of " << std::get<3>(key) << " (" << std::get<1>(key) << ") of "
                << std::get<0>(key) << " open in the next year, in paise";
        }
        for (const auto& [key, pending] : bills)
            EXPECT_TRUE(carried_.bills.count(key)) << std::get<2>(key) << " of " << std::get<3>(key)
                                                   << " is open in the next year for " << pending;
        // The note deleted late left nothing of it in the next year.
        if (!deletedNote_.empty()) {
            const Params key{deletedNote_, firstYear_};
            for (const char* sql : {"SELECT COUNT(*) FROM \"Advances\" WHERE \"VoucherNo\" = ? AND \"Year\" = ?",
                                    "SELECT COUNT(*) FROM \"InvoiceHeader\" WHERE \"InvoiceNo\" = ? AND \"Year\" = ?",
                                    "SELECT COUNT(*) FROM \"PurchaseHeader\" WHERE \"PNumber\" = ? AND \"Year\" = ?"})
                EXPECT_EQ(Db().Scalar(sql, key).AsInt(), 0) << deletedNote_ << " deleted late: " << sql;
        }
        // The receivables and payables list each bill, note and sum on
        // account once.
        for (const char* view : {"AccRcbl", "AccPybl"})
            EXPECT_EQ(ItemsListedTwice(Db(), view), std::vector<std::string>{}) << view << " of the next year";
    }

    // Each account's balance, credit positive: its opening, or its closing.
    std::map<std::string, Paise> Balances(Connection& db, bool opening) {
        std::map<std::string, Paise> out;
        for (Recordset rs = db.Query("SELECT \"Accountcode\", \"Openingbal\", \"Obcrdr\", \"Closingbal\" FROM "
                                     "\"AccountMaster\"");
             !rs.Eof(); rs.MoveNext())
            out[rs.Field(0).TextOr("")] = opening ? (rs.Field(2).AsBool() ? 1 : -1) * PaiseOfRupees(rs.Field(1).DoubleOr(0))
                                                  : PaiseOfRupees(rs.Field(3).DoubleOr(0));
        return out;
    }
    // The accounts of the profit and loss and of the trading account.
    std::set<std::string> RevenueAccounts() {
        std::set<std::string> out;
        for (Recordset rs = Db().Query("SELECT a.\"Accountcode\" FROM \"AccountMaster\" a JOIN \"CategoryMaster\" c"
                                       " ON c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" ="
                                       " a.\"Subcategorycode\" WHERE c.\"Crdr\" IN (1, 2)");
             !rs.Eof(); rs.MoveNext())
            out.insert(rs.Field(0).TextOr(""));
        return out;
    }
    using BillKey = std::tuple<std::string, char, std::string, int>;  // party, kind, bill, year
    std::map<BillKey, Paise> BillsOf(Connection& db, int yearCode) {
        std::map<BillKey, Paise> out;
        for (const AgreementBooks::OpenBill& b : OpenBillsOf(db, yearCode)) out[{b.party, b.kind, b.bill, b.year}] += b.pending;
        return out;
    }

    // The next year opened again in the closed one's place, its documents'
    // model taking what the late entries moved.
    void OpenTheNextYear() {
        servicesRules_.reset();
        inwardRules_.reset();
        returnRules_.reset();
        closedYear_->Close();
        nextYear_->Open();
        g.gCompanyDb = nextYear_;
        ASSERT_EQ(g.LoadCompanyParameters(), ParLoad::Loaded);
        g.gUserLevel = 1;
        ASSERT_EQ(g.gYearCode, 809);
        std::swap(typed_, closedTyped_);
        std::swap(stock_, closedStock_);
        for (const auto& move : lateMoves_) move(stock_);
        lateMoves_.clear();
        // A return of this year read from the buyer's despatches up to its
        // day is read from them as the books now hold them: a late despatch
        // to him dated before it is one of them. The returns of the closed
        // year came with their rates fixed, and keep them.
        for (const ReturnedByDespatches& back : returns_)
            if (back.day >= g.gFYFrom.DateOnly())
                if (StockModel::Line* held = stock_.Find(back.id)) {
                    bool byDespatches = false;
                    held->rates = ReturnRates(back.item, back.buyer, back.day, nullptr, &byDespatches);
                }
    }

    // --- the reports ---

    // Whether report `key` is passed over: a bench timing a few reports
    // names them in `only_`, and the others are not run.
    bool PassedOver(const std::string& key) const { return !only_.empty() && !only_.count(key); }

    // Report `no` through its set-up and run steps, to a CSV file.
    std::string ReportCsv(int no, const std::function<void(ReportCriteria&)>& criteria = {}) {
        char key[16];
        std::snprintf(key, sizeof key, "R%04d", no);
        if (PassedOver(key)) return {};
        const auto started = Started();
        ReportCriteria c(g, steps_);
        c.cmbRptViewFormat.list.entries = {{"Control", 0}, {"Viewer", 0}};
        c.cmbRptViewFormat.list.selected = 0;
        c.mReportNo = no;
        c.caption = steps_.Find(no)->caption;
        c.ResetCriteriaDates();
        c.SetCriteriaVisible(false);
        steps_.Find(no)->setUp(c);
        if (criteria) criteria(c);
        c.RunSelectedReport();
        run_.insert(no);
        const std::string path = (out_ / ("report-" + std::to_string(no) + "-" + std::to_string(++files_) + ".csv")).string();
        c.SetOutputFile(path, ExportFormat::Csv);
        const ReportOutcome outcome = c.OutputControlReport(2);
        EXPECT_TRUE(outcome.ok) << no << ": " << outcome.message;
        return Ran(key, started, ReadWhole(path));
    }

    std::string TrialBalanceCsv(LedgerMode mode = LedgerMode::TrialBalance, ScheduleSide side = ScheduleSide::Both) {
        const std::string key = mode == LedgerMode::TrialBalance ? "mnuRTrialBalance" : "mnuRAccountBalances";
        if (PassedOver(key)) return {};
        const auto started = Started();
        g.gScreenMode = static_cast<int>(mode);
        LedgerRules rules(g);
        std::vector<std::string> accounts;
        for (Recordset rs = Db().Query("SELECT \"Accountcode\" FROM \"AccountMaster\" ORDER BY 1"); !rs.Eof(); rs.MoveNext())
            accounts.push_back(rs.Field(0).TextOr(""));
        EXPECT_TRUE(rules.Prepare(accounts, LedgerPeriod{}, false)) << prompt.LastMessage();
        LedgerOutput output;
        output.mode = mode;
        output.side = side;
        ReportRequest report;
        rules.PrepareReport(output, report);
        const std::string path = (out_ / ("trial-balance-" + std::to_string(++files_) + ".csv")).string();
        report.SetDestination(ReportDestination::File);
        report.SetPrintFileName(path);
        ApplyExportFormat(4, report);  // Comma Separated Value
        EXPECT_TRUE(report.Run().ok);
        return Ran(key, started, ReadWhole(path));
    }

    // The moment a report's time starts. When reports are timed, what the
    // report before let go of is handed back to the system first: the
    // allocator would else give it back within whichever report next frees
    // a large block, and a report of two rows after one of a hundred thousand
    // would be timed with the larger one's memory.
    std::chrono::steady_clock::time_point Started() {
#if defined(__GLIBC__)
        if (ranReport_) malloc_trim(0);
#endif
        return std::chrono::steady_clock::now();
    }

    // What report `key` wrote, told to `ranReport_` with the time from its
    // set-up to its last line.
    std::string Ran(const std::string& key, std::chrono::steady_clock::time_point started, std::string written) {
        if (ranReport_)
            ranReport_(key, written, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        return written;
    }

    static std::string Joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines) out += l + "\r\n";
        return out;
    }

    // Every report of the year, for the agreement check.
    AgreementReports YearReports() {
        AgreementReports r;
        const Date yearEnd = g.gFYTo;
        const auto upto = [&](ReportCriteria& c) { c.txtUptoDate.value = yearEnd; };
        r.trialBalance = TrialBalanceCsv();
        if (!PassedOver("mnu_balancesheet")) {
            const auto started = Started();
            FinalAccounts fa(g);
            fa.Refresh(FinalView::UptoDate, yearEnd);
            r.trading = Joined(StatementFileLines(g, fa.trading, fa.trading.totalsRow, "TRADING ACCOUNT", yearEnd, true));
            r.profitLoss = Joined(
                StatementFileLines(g, fa.profitLoss, fa.profitLoss.totalsRow, "PROFIT AND LOSS ACCOUNT", yearEnd, false));
            r.balanceSheet =
                Joined(StatementFileLines(g, fa.balanceSheet, fa.balanceSheet.totalsRow, "BALANCE SHEET", yearEnd, false));
            Ran("mnu_balancesheet", started, *r.trading + *r.profitLoss + *r.balanceSheet);
        }
        r.receivables = ReportCsv(269, upto);
        r.payables = ReportCsv(272, upto);
        r.salesBook = ReportCsv(101);
        r.purchaseBook = ReportCsv(102);
        r.salesBookSummary = ReportCsv(255);
        r.purchaseBookSummary = ReportCsv(260);
        r.balanceSheetReport = ReportCsv(109, upto);
        // The registers that total what was typed.
        const auto typedTotal = [&](int no, const char* name, Paise typed,
                                    const std::function<void(ReportCriteria&)>& criteria = {}) {
            r.typedTotals.push_back({name, ReportCsv(no, criteria), typed});
        };
        typedTotal(113, "note register", typed_.notes[true] + typed_.notes[false]);
        typedTotal(250, "note register of credit notes", typed_.notes[true]);
        typedTotal(251, "note register of inward debit notes", 0);
        typedTotal(252, "note register of debit notes", typed_.notes[false]);
        typedTotal(253, "note register of inward credit notes", 0);
        typedTotal(229, "receipts on account", typed_.receivedOnAccount, upto);
        typedTotal(230, "payments on account", typed_.paidOnAccount, upto);
        typedTotal(235, "service tax payments", typed_.serviceTaxPaid);
        // The management summaries, each totalled by party, item or class.
        for (const auto& [no, name, sales] :
             {std::tuple{1001, "class-wise sales turnover", true}, std::tuple{1002, "party-wise item-wise sales", true},
              std::tuple{1003, "item-wise party-wise sales", true}, std::tuple{1006, "party-wise sales", true},
              std::tuple{1004, "party-wise item-wise purchases", false},
              std::tuple{1005, "item-wise party-wise purchases", false}, std::tuple{1007, "party-wise purchases", false}})
            r.typedTotals.push_back({name, ReportCsv(no), typed_.goods[sales], true});
        // The registers with item detail: their item lines' total.
        r.typedTotals.push_back({"sales register with item detail", ReportCsv(281), typed_.goods[true], true});
        r.typedTotals.push_back({"purchase register with item detail", ReportCsv(282), typed_.goods[false], true});
        r.stockBook = ReportCsv(215);
        r.vatDetail = ReportCsv(237);
        r.serviceTax = ReportCsv(234);
        r.salesTaxSummary = ReportCsv(111);
        r.salesTaxColumns = ReportCsv(139);
        r.taxSummary = ReportCsv(226);
        r.salesVatForm = ReportCsv(285);
        r.purchaseTaxSummary = ReportCsv(112);
        r.purchaseTaxColumns = ReportCsv(140);
        r.purchaseSummary = ReportCsv(227);
        r.purchaseVatForm = ReportCsv(286);
        r.salesAgainstPurchases = ReportCsv(233);
        for (const std::string& account : {cash_, bank_}) {
            const auto of = [&](ReportCriteria& c) { c.txtaccount.text = account; };
            r.cashBankBooks.emplace_back(account, ReportCsv(103, of));
            r.narrowBooks.emplace_back(account, ReportCsv(138, of));
            r.dailyBalances.emplace_back(account, ReportCsv(236, of));
        }
        r.journalBook = ReportCsv(104);
        r.stockStatement = ReportCsv(211);
        r.stockValuations.emplace_back("stock statement 232", ReportCsv(232));
        r.stockBeforeTax.emplace_back("stock statement 288", ReportCsv(288));
        r.stockAfterTax.emplace_back("stock statement 289", ReportCsv(289));
        using Named = AgreementReports::BillsNamed;
        for (const auto& [no, name, payables, named] :
             {std::tuple{127, "bills receivable", false, Named::OurNumber},
              std::tuple{267, "bills receivable on account", false, Named::OurNumber},
              std::tuple{268, "bills receivable on account (old)", false, Named::None},
              std::tuple{270, "bills receivable ageing (old)", false, Named::None},
              std::tuple{274, "bills receivable ageing summary", false, Named::None},
              std::tuple{126, "bills payable", true, Named::SupplierNumber},
              std::tuple{271, "bills payable wide", true, Named::None},
              std::tuple{273, "bills payable on account (old)", true, Named::None}})
            r.partiesReports.push_back({name, ReportCsv(no, upto), payables, named});
        // Every class's stock, as the list's first entry ("[All]") takes it.
        const auto allClasses = [&](ReportCriteria& c) {
            c.txtUptoDate.value = yearEnd;
            c.cmbTaxCode.list.selected = 0;
        };
        for (const int no : {263, 295})
            r.stockValuations.emplace_back("stock valuation " + std::to_string(no), ReportCsv(no, allClasses));
        for (const int no : {209, 264})
            r.stockBeforeTax.emplace_back("stock valuation " + std::to_string(no), ReportCsv(no, allClasses));
        r.stockAfterTax.emplace_back("stock valuation 265", ReportCsv(265, allClasses));
        r.stockQuantities = ReportCsv(201);
        r.godownQuantities = ReportCsv(217, upto);
        // The parties over 0.00 of every sales-tax type, and the book debts
        // of the whole year.
        const auto overNothing = [&](ReportCriteria& c) { c.txtAmount.text = "0.00"; };
        r.debtorsOver = ReportCsv(136, overNothing);
        r.creditorsOver = ReportCsv(137, overNothing);
        r.bookDebts = ReportCsv(133, overNothing);
        r.schedule = TrialBalanceCsv(LedgerMode::Schedule, ScheduleSide::Both);
        r.debitSchedule = TrialBalanceCsv(LedgerMode::Schedule, ScheduleSide::DebitOnly);
        r.creditSchedule = TrialBalanceCsv(LedgerMode::Schedule, ScheduleSide::CreditOnly);
        const auto allLoans = [](ReportCriteria& c) { c.cmbTaxCode.list.selected = 0; };
        r.loansPayable = ReportCsv(118, allLoans);
        r.loansReceivable = ReportCsv(119, allLoans);
        r.tdsReturn = ReportCsv(120, [](ReportCriteria& c) { c.cmbTaxCode.list.selected = 0; });
        r.tdsPaid = typed_.paidUnderTds;
        // The excise returns and registers of the year, the register of
        // the godown that holds it.
        if (g.gYearCode == firstYear_) {
            r.annexureD = ReportCsv(122);
            r.form2 = ReportCsv(210);
            r.rg23dRegister = ReportCsv(205, [](ReportCriteria& c) {
                c.optDate = {};
                c.optDate[3] = true;  // the whole year's months
                c.txtaccount.text = "GD0001";
            });
            r.pendingExcise = ReportCsv(287, upto);
            r.revenueStatement = ReportCsv(207, [](ReportCriteria& c) {
                c.optDate = {};
                c.optDate[3] = true;  // the whole year's months
            });
        }
        return r;
    }

    AgreementBooks Books() {
        AgreementBooks b;
        b.taxAccounts = TaxAccountsOf(Db());
        b.serviceTaxAccounts = TaxAccountsOf(Db(), 2);
        b.journalPostings = JournalPostingsOf(Db());
        b.openBills = OpenBillsOf(Db(), g.gYearCode);
        b.stockValue = b.stockAtCost = stock_.Cost();
        b.stockBeforeTax = stock_.BeforeTax();
        b.stockAfterTax = stock_.AfterTax();
        b.stockQuantities = stock_.Quantities();
        b.godownNames = {{"GD0001", "Main Godown"}, {"GD0002", "Second Godown"}};
        b.invoicedToParties = PostedByKindOf(Db(), "S");
        b.billedByParties = PostedByKindOf(Db(), "P");
        for (auto& [party, posted] : *b.billedByParties) posted = -posted;
        b.yearCode = g.gYearCode;
        b.tdsAccounts = {tdsPayable_};
        if (g.gYearCode == firstYear_) {
            b.dutyTakenIn = excise_.takenIn;
            b.purchaseBills = typed_.purchaseBills;
            b.dutyPassedOn = excise_.passedOn;
            Paise onHand = 0;
            double left = 0;
            std::map<std::string, std::vector<double>> shown;
            for (const auto& [key, e] : excise_.entries) {
                onHand += PaiseOfRupees(ExciseDutyLeft(e.duty, e.received - e.left, e.received).Total());
                left += e.left;
                shown[e.shown].push_back(e.received);
            }
            b.registerEntries = std::move(shown);
            b.dutyOnHand = onHand;
            b.registerQuantities = std::map<std::string, double>{{kExciseItem, left}};
            b.itemNames = {{kExciseItem, "Bolt 10 mm"}};
        }
        return b;
    }

    // Told of every report the year's reports run: its key as the menus
    // name it ("R0127", "mnuRTrialBalance"), what it wrote and the seconds
    // it took.
    std::function<void(const std::string& key, const std::string& written, double seconds)> ranReport_;
    std::filesystem::path out_;
    int files_ = 0;
    std::set<int> run_;  // the reports run, by number
    std::set<std::string> only_;  // the keys of the reports to run; every report when empty
    int firstYear_ = 0;  // the year the excise goods are typed in
    ReportSteps steps_;
    std::mt19937 rng_{static_cast<std::mt19937::result_type>(EnvOr("VELTRANO_RANDOM_SEED", 2008))};
    // The excise goods draw from a sequence of their own, so the other
    // documents stay as the seed draws them.
    std::mt19937 exciseRng_{static_cast<std::mt19937::result_type>(EnvOr("VELTRANO_RANDOM_SEED", 2008) + 1)};
    std::string cash_, bank_, sales_, services_, purchases_, rent_, lender_, borrower_;
    std::string contractor_, contractCharges_, tdsPayable_;
    std::vector<std::string> customers_, suppliers_;
    int typedNumbers_ = 0;
    std::map<int, int> made_;
    int salesReturnsSet_ = 0, purchaseReturnsSet_ = 0, returnedCheques_ = 0;
    int transfers_ = 0, memos_ = 0;
    // The customers' receipts by bank that settled bills, whose cheques the
    // bank may return: each one's number, its year and its rows.
    struct Banked {
        std::string voucherNo;
        int year = 0;
        std::vector<VoucherRow> rows;
    };
    std::vector<Banked> banked_;
    // What the year's documents typed that registers total: the notes by
    // their side (credit true), the cash and bank lines set against no bill
    // received and paid, the payments of service tax.
    struct Typed {
        std::map<bool, Paise> notes;
        // The goods' lines at their rates, sales (true) and purchases, each
        // less its own returns.
        std::map<bool, Paise> goods;
        Paise receivedOnAccount = 0, paidOnAccount = 0, serviceTaxPaid = 0;
        Paise paidUnderTds = 0;  // the charges credited under deduction of tax
        Paise purchaseBills = 0;  // what the purchase invoices' bills came to
    } typed_;
    std::unique_ptr<ServicesRules> servicesRules_;
    std::unique_ptr<StockInwardRules> inwardRules_, returnRules_;
    std::shared_ptr<Connection> nextYear_, closedYear_;
    // The closed year's model while the next year is open, and the next
    // year's while the closed one is; what the late entries typed moved.
    Typed closedTyped_;
    StockModel closedStock_;
    StockModel::Moves lateMoves_;
    // The note the late entries deleted.
    std::string deletedNote_;
    // The next year's openings and open bills before the late entries, the
    // closed year's closings and open bills likewise; then what the next
    // year is to open with.
    struct Carried {
        std::map<std::string, Paise> openings, closings;
        std::map<std::tuple<std::string, char, std::string, int>, Paise> bills, closedBills;
        std::vector<std::string> lines;  // what the AR/AP transfer said
    } carried_;
    int inwardNumbers_ = 0, returnNumbers_ = 0, registerNumbers_ = 0;
    std::string manufacturer_, exciseBuyer_;
    int exciseInvoices_ = 0;
    static constexpr const char* kExciseItem = "BOLT10";
    // The excise goods as typed: the duties the register's purchases took
    // in and passed on, and each register entry with what it received,
    // what of it is left and its duties, in the order excise invoices draw
    // on them (by its receipt's date and line, then by document).
    struct RegisterEntry {
        double received = 0, left = 0;
        ExciseDuty duty;
        std::string shown;  // the register's line of it
    };
    struct Excise {
        Paise takenIn = 0, passedOn = 0;
        std::map<EntryKey, RegisterEntry> entries;
        std::vector<ExciseSale> sales;
    } excise_;
    int exciseReturns_ = 0;
    StockModel stock_;
    std::map<std::pair<int, std::string>, Sold> sold_;  // by year and StockID
    // The buyers' return lines read from the buyer's despatches up to the
    // day: each line's id, its item, the buyer and the day.
    struct ReturnedByDespatches {
        std::string id, item, buyer;
        Date day;
    };
    std::vector<ReturnedByDespatches> returns_;
};

}  // namespace veltrano::test
