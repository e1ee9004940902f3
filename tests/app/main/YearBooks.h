// What a company's books must show after a year typed through the screens,
// worked out from what the journey typed and nothing else: every posting of
// every document as its clerk made it, the bills each party still owes bill
// by bill, the stock in each godown, the tax by rate, and from them the
// trial balance, the trading and profit and loss accounts with closing
// stock, the balance sheet and the next year's openings.
//
// Plain C++ without Qt or a database: the journey records as it types, and
// compares what the report files show with what this model says. Amounts
// are kept in whole paise, so sums never drift; an account's figure is
// signed, debit positive. The head of an account is read from its code's
// letters, which are the code of its sub-category (SD1: Sundry Debtors).
// Read next: YearJourney_test.cpp.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/LedgerAgreement.h"

namespace veltrano::test {

class YearBooks {
public:
    using Paise = std::int64_t;

    // The trading account's closing and opening stock accounts.
    static constexpr const char* kTradingClosingStock = "CS1";
    static constexpr const char* kOpeningStock = "OP1";

    static Paise ToPaise(double rupees) { return static_cast<Paise>(std::llround(rupees * 100)); }
    static double ToRupees(Paise paise) { return static_cast<double>(paise) / 100; }

    // --- accounts ---

    // A posting line: the account and its amount, debit positive.
    struct Line {
        std::string account;
        double amount;
    };

    // An account's opening balance as typed, with its side.
    void Open(const std::string& account, double amount, bool credit) {
        opening_[account] += credit ? -ToPaise(amount) : ToPaise(amount);
    }

    // One document's postings; they must balance, as the posting routine
    // insists, or the model itself is wrong.
    void Post(const std::string& document, const std::vector<Line>& lines) {
        Paise sum = 0;
        for (const Line& l : lines) sum += ToPaise(l.amount);
        if (sum != 0) throw std::logic_error("the model's postings of " + document + " do not balance");
        for (const Line& l : lines) {
            movement_[l.account] += ToPaise(l.amount);
            entries_[l.account].push_back({document, ToPaise(l.amount)});
        }
    }

    // An account's postings in the order they were made: the document and
    // its amount, debit positive.
    struct Entry {
        std::string document;
        Paise amount = 0;
    };
    const std::vector<Entry>& EntriesOf(const std::string& account) const {
        static const std::vector<Entry> none;
        const auto found = entries_.find(account);
        return found == entries_.end() ? none : found->second;
    }

    Paise OpeningOf(const std::string& account) const { return Find(opening_, account); }
    Paise MovementOf(const std::string& account) const { return Find(movement_, account); }
    Paise ClosingOf(const std::string& account) const { return OpeningOf(account) + MovementOf(account); }

    // Every account the model has seen.
    std::set<std::string> Accounts() const {
        std::set<std::string> all;
        for (const auto& [a, v] : opening_) all.insert(a);
        for (const auto& [a, v] : movement_) all.insert(a);
        return all;
    }

    // The sub-category letters of an account's code; the trading and the
    // profit and loss sub-categories are those of the wizard's chart.
    static std::string HeadOf(const std::string& account) { return HeadOfCode(account); }
    static bool IsTrading(const std::string& account) {
        const std::string h = HeadOf(account);
        return h == "SA" || h == "PU" || h == "OP" || h == "CS";
    }
    static bool IsProfitAndLoss(const std::string& account) {
        const std::string h = HeadOf(account);
        return h == "EX" || h == "TS";
    }
    static bool IsBalanceSheet(const std::string& account) {
        return !IsTrading(account) && !IsProfitAndLoss(account);
    }

    // A trial balance row: the closing balance on its side.
    struct TrialRow {
        std::string account;
        Paise debit = 0;
        Paise credit = 0;
    };
    struct Trial {
        std::vector<TrialRow> rows;  // accounts with a balance, by code
        Paise debit = 0;
        Paise credit = 0;
    };
    Trial TrialBalance() const { return TrialOf([this](const std::string& a) { return ClosingOf(a); }); }

    // --- stock by item and godown, valued at cost first in first out ---

    void StockIn(const std::string& item, const std::string& godown, double qty, double rate) {
        lots_[{item, godown}].push_back({qty, rate});
    }
    void StockOut(const std::string& item, const std::string& godown, double qty) {
        auto& lots = lots_[{item, godown}];
        double left = qty;
        while (left > 1e-9) {
            if (lots.empty()) throw std::logic_error("the model issues more " + item + " than " + godown + " holds");
            const double take = std::min(left, lots.front().qty);
            lots.front().qty -= take;
            left -= take;
            if (lots.front().qty <= 1e-9) lots.pop_front();
        }
    }
    double QtyOf(const std::string& item, const std::string& godown) const {
        double qty = 0;
        const auto found = lots_.find({item, godown});
        if (found != lots_.end()) {
            for (const StockLot& l : found->second) qty += l.qty;
        }
        return qty;
    }
    // What is left of each receipt worth its quantity times its rate, at paise.
    Paise StockValueOf(const std::string& item, const std::string& godown) const {
        Paise value = 0;
        const auto found = lots_.find({item, godown});
        if (found == lots_.end()) return 0;
        for (const StockLot& l : found->second) value += ToPaise(l.qty * l.rate);
        return value;
    }
    Paise ClosingStock() const {
        Paise value = 0;
        for (const auto& [key, lots] : lots_) value += StockValueOf(key.first, key.second);
        return value;
    }
    // The items and godowns that have held stock: item, godown.
    std::vector<std::pair<std::string, std::string>> StockPlaces() const {
        std::vector<std::pair<std::string, std::string>> places;
        for (const auto& [key, lots] : lots_) places.push_back(key);
        return places;
    }

    // --- bills, party by party ---

    struct Bill {
        std::string number;
        std::string date;  // dd/MM/yyyy
        Paise amount = 0;
        Paise settled = 0;
        Paise Pending() const { return amount - settled; }
    };
    void AddBill(const std::string& party, const std::string& number, const std::string& date, double amount,
                 double settled = 0) {
        bills_[party].push_back({number, date, ToPaise(amount), ToPaise(settled)});
    }
    void Settle(const std::string& party, const std::string& number, double amount) {
        for (Bill& b : bills_[party]) {
            if (b.number == number) {
                b.settled += ToPaise(amount);
                return;
            }
        }
        throw std::logic_error("the model has no bill " + number + " of " + party);
    }
    const std::vector<Bill>& BillsOf(const std::string& party) const {
        static const std::vector<Bill> none;
        const auto found = bills_.find(party);
        return found == bills_.end() ? none : found->second;
    }
    // The ageing column a bill's pending amount falls in on `upto` (both
    // dd/MM/yyyy), by the days since its date: 0 up to 30 days, 1 up to 60,
    // 2 up to 90, 3 up to 180, 4 beyond.
    static int AgeingColumn(const std::string& date, const std::string& upto) {
        const long long days = DayNumber(upto) - DayNumber(date);
        if (days <= 30) return 0;
        if (days <= 60) return 1;
        if (days <= 90) return 2;
        if (days <= 180) return 3;
        return 4;
    }
    // Days since 1 March of year 0 of a dd/MM/yyyy date, for differences.
    static long long DayNumber(const std::string& date) {
        const int d = std::stoi(date.substr(0, 2)), m = std::stoi(date.substr(3, 2));
        const int y = std::stoi(date.substr(6, 4)) - (m <= 2 ? 1 : 0);
        const int shifted = (m + 9) % 12;  // March is 0
        return 365LL * y + y / 4 - y / 100 + y / 400 + (153 * shifted + 2) / 5 + d - 1;
    }

    Paise PendingOf(const std::string& party) const {
        Paise sum = 0;
        for (const Bill& b : BillsOf(party)) sum += b.Pending();
        return sum;
    }

    // --- tax by rate ---

    struct Tax {
        Paise taxable = 0;
        Paise tax = 0;
    };
    void SalesTax(double rate, double taxable, double tax) {
        Tax& t = vat_[ToPaise(rate)];
        t.taxable += ToPaise(taxable);
        t.tax += ToPaise(tax);
    }
    // Keyed by the rate in hundredths of a per cent.
    const std::map<Paise, Tax>& TaxByRate() const { return vat_; }
    Paise TaxTotal() const {
        Paise sum = 0;
        for (const auto& [rate, t] : vat_) sum += t.tax;
        return sum;
    }

    // Sales documents, for the sales book: number, party account, the
    // goods' value, the tax on it and the total.
    struct Sale {
        std::string number;
        std::string party;
        Paise goods = 0;
        Paise tax = 0;
        Paise Total() const { return goods + tax; }
    };
    void AddSale(const std::string& number, const std::string& party, double goods, double tax) {
        sales_.push_back({number, party, ToPaise(goods), ToPaise(tax)});
    }
    const std::vector<Sale>& Sales() const { return sales_; }
    Paise SalesTotal() const {
        Paise sum = 0;
        for (const Sale& s : sales_) sum += s.Total();
        return sum;
    }

    // --- final accounts ---

    // The closing stock brought into the books as the user brings it, by a
    // journal debiting the stock account and crediting the trading
    // account's closing stock, at the value of the stock left.
    void PostClosingStock(const std::string& asset, const std::string& trading) {
        Post("closing stock", {{asset, ToRupees(ClosingStock())}, {trading, -ToRupees(ClosingStock())}});
        closingStockPosted_ = true;
    }
    // The stock left that no posting carries yet.
    Paise UnpostedStock() const { return closingStockPosted_ ? 0 : ClosingStock(); }

    // Trading: sales and closing stock less opening stock and purchases.
    Paise GrossProfit() const {
        Paise trading = 0;  // debit positive
        for (const std::string& a : Accounts()) {
            if (IsTrading(a)) trading += ClosingOf(a);
        }
        return -trading + UnpostedStock();
    }
    Paise NetProfit() const {
        Paise pl = 0;
        for (const std::string& a : Accounts()) {
            if (IsProfitAndLoss(a)) pl += ClosingOf(a);
        }
        return GrossProfit() - pl;
    }
    // The balance sheet's total: what the assets come to, closing stock
    // among them; the liabilities with the net profit come to the same.
    Paise AssetsTotal() const {
        Paise assets = UnpostedStock();
        for (const std::string& a : Accounts()) {
            if (IsBalanceSheet(a) && ClosingOf(a) > 0) assets += ClosingOf(a);
        }
        return assets;
    }
    Paise LiabilitiesTotal() const {
        Paise liabilities = NetProfit();
        for (const std::string& a : Accounts()) {
            if (IsBalanceSheet(a) && ClosingOf(a) < 0) liabilities -= ClosingOf(a);
        }
        return liabilities;
    }

    // The next year's openings: every balance sheet account at its closing
    // balance, stock no posting carried in `stockAccount` and the net profit
    // in `profitAccount`; trading and profit and loss accounts start at nil,
    // but the closing stock credited to the trading account (CS1) opens as
    // the opening stock (OP1), which `stockAccount` gives up.
    std::map<std::string, Paise> NextYearOpenings(const std::string& stockAccount,
                                                  const std::string& profitAccount) const {
        std::map<std::string, Paise> next;
        for (const std::string& a : Accounts()) {
            if (IsBalanceSheet(a) && ClosingOf(a) != 0) next[a] += ClosingOf(a);
        }
        const Paise carried = -ClosingOf(kTradingClosingStock);
        if (carried > 0) {
            next[kOpeningStock] += carried;
            next[stockAccount] -= carried;
        }
        next[stockAccount] += UnpostedStock();
        next[profitAccount] -= NetProfit();
        std::erase_if(next, [](const auto& entry) { return entry.second == 0; });
        return next;
    }

private:
    struct StockLot {
        double qty;
        double rate;
    };

    static Paise Find(const std::map<std::string, Paise>& m, const std::string& key) {
        const auto found = m.find(key);
        return found == m.end() ? 0 : found->second;
    }

    template <class Balance>
    Trial TrialOf(Balance balance) const {
        Trial t;
        for (const std::string& a : Accounts()) {
            const Paise b = balance(a);
            if (b == 0) continue;
            t.rows.push_back({a, b > 0 ? b : 0, b < 0 ? -b : 0});
            (b > 0 ? t.debit : t.credit) += b > 0 ? b : -b;
        }
        return t;
    }

    std::map<std::string, Paise> opening_;
    std::map<std::string, Paise> movement_;
    std::map<std::string, std::vector<Entry>> entries_;
    std::map<std::pair<std::string, std::string>, std::deque<StockLot>> lots_;
    std::map<std::string, std::vector<Bill>> bills_;
    std::map<Paise, Tax> vat_;
    std::vector<Sale> sales_;
    bool closingStockPosted_ = false;
};

}  // namespace veltrano::test
