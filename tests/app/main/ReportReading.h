// The reports a user reads, taken from the files the report screens write:
// each reader opens its screen from the menu, sets the criteria with the
// screen's own controls, has the screen write the report to a file (a CSV
// through the ledger screen's or the criteria screen's File button, the
// final accounts' text files through their export buttons) and returns the
// figures read back from that file as plain values. Nothing is read from the
// database: what a test compares is what the user would have been shown.
//
// Every reader keeps the file's text (`file`) so that a failing comparison
// can show what was written, and the messages the screen showed meanwhile.
// Next Financial Year is run through its menu item and the new year opened
// through the chooser, as a user closes a year.
//
// A mixin over the whole-program fixture: ReportReading<JourneyTest>.
// Read next: JourneyFixture.h, ReportReading_test.cpp.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

#include "app/ledger/frmProfitLoss.h"
#include "app/yearend/frmNextFY.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "tests/app/main/JourneyFixture.h"

namespace veltrano::test {

// ---------------------------------------------------------------- file reading

// The records of a comma separated file: fields split at commas outside
// quotes, doubled quotes read as one; lines ended by CRLF or LF.
inline std::vector<std::vector<std::string>> CsvRecords(const std::string& text) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = any = true;
        } else if (c == ',') {
            record.push_back(field);
            field.clear();
            any = true;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (any || !field.empty()) {
                record.push_back(field);
                records.push_back(record);
            }
            record.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (any || !field.empty()) {
        record.push_back(field);
        records.push_back(record);
    }
    return records;
}

inline std::string TrimmedCell(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The amount a report cell shows when it shows nothing else ("1,234.50",
// "-12.00"); thousands separators are the report's picture, not the number.
inline std::optional<double> CellAmount(const std::string& cell) {
    std::string bare;
    for (const char c : cell) {
        if (c != ',') bare += c;
    }
    if (TrimmedCell(bare).empty()) return std::nullopt;
    return PlainNumber(bare);
}

inline double CellAmountOr0(const std::string& cell) { return CellAmount(cell).value_or(0.0); }

inline bool IsShownDate(const std::string& cell) {
    const std::string t = TrimmedCell(cell);
    return t.size() == 10 && t[2] == '/' && t[5] == '/';
}

inline std::string WrittenFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A whole report as read: its file's text and the message boxes shown on the
// way (a report that comes out shows none).
struct ReportFile {
    std::string path;
    std::string file;
    std::vector<std::string> messages;
};

// ---------------------------------------------------------------- figures

struct TrialBalanceRow {
    std::string code;
    std::string title;
    double openingDr = 0, openingCr = 0, debit = 0, credit = 0, closingDr = 0, closingCr = 0;
    // The closing balance, debit positive.
    double Closing() const { return closingDr - closingCr; }
    double Opening() const { return openingDr - openingCr; }
};

struct TrialBalanceFigures : ReportFile {
    std::vector<TrialBalanceRow> rows;        // the accounts, as listed
    std::optional<TrialBalanceRow> difference;  // the difference line, when the sides differ
    TrialBalanceRow total;                    // the totals line ("Total")
    const TrialBalanceRow* Row(const std::string& code) const {
        for (const TrialBalanceRow& r : rows) {
            if (r.code == code) return &r;
        }
        return nullptr;
    }
};

// One line of a two-sided statement: left title and amount, right title
// and amount (a title without an amount is a heading).
struct StatementLine {
    std::string leftTitle;
    std::optional<double> leftAmount;
    std::string rightTitle;
    std::optional<double> rightAmount;
};

struct StatementFigures {
    std::string path;
    std::string file;
    std::vector<StatementLine> lines;  // below the headings, the totals line last
    std::vector<std::string> notes;    // what the statement says below its totals
    // The amount against the first title holding `part` (either side).
    std::optional<double> Amount(const std::string& part) const {
        for (const StatementLine& l : lines) {
            if (Holds(l.leftTitle, part) && l.leftAmount) return l.leftAmount;
            if (Holds(l.rightTitle, part) && l.rightAmount) return l.rightAmount;
        }
        return std::nullopt;
    }
    double LeftTotal() const { return lines.empty() ? 0 : lines.back().leftAmount.value_or(0); }
    double RightTotal() const { return lines.empty() ? 0 : lines.back().rightAmount.value_or(0); }

    static bool Holds(const std::string& title, const std::string& part) {
        return !part.empty() && ToLowerAscii(title).find(ToLowerAscii(part)) != std::string::npos;
    }
};

struct FinalAccountsFigures {
    StatementFigures trading, profitLoss, balanceSheet;
    std::vector<std::string> messages;
    // Nullopt where the statement shows no such line.
    std::optional<double> grossProfit, grossLoss, netProfit, netLoss, closingStock, balanceSheetDifference;
};

struct LedgerRow {
    std::string date, voucher, particulars;
    double debit = 0, credit = 0;
};

struct LedgerFigures : ReportFile {
    std::string account;  // the account's heading, "SD1  Sharma Stores"
    double openingDr = 0, openingCr = 0;
    std::vector<LedgerRow> rows;
    double totalDebit = 0, totalCredit = 0;
    double closing = 0;        // the closing balance as shown
    std::string closingSide;   // "Dr" or "Cr"
    // The closing balance, debit positive.
    double SignedClosing() const { return closingSide == "Cr" ? -closing : closing; }
};

// A bill of the ageing, or a party's or the report's totals (no bill).
struct AgeingRow {
    std::string bill, dueDate;
    double upTo30 = 0, upTo60 = 0, upTo90 = 0, upTo180 = 0, over180 = 0, pending = 0;
};

struct AgeingParty {
    std::string party;  // "SD1  Sharma Stores"
    std::vector<AgeingRow> bills;
    AgeingRow total;
};

struct AgeingFigures : ReportFile {
    std::vector<AgeingParty> parties;
    AgeingRow total;
    const AgeingParty* Party(const std::string& code) const {
        for (const AgeingParty& p : parties) {
            if (p.party.rfind(code + " ", 0) == 0) return &p;
        }
        return nullptr;
    }
};

struct SalesBookRow {
    std::string date, invoiceNo, party;
    double subTotal = 0, tax = 0, other = 0, roundOff = 0, total = 0, toAccount = 0;
};

struct SalesBookAccount {
    std::string code;
    double total = 0, toAccount = 0;
};

struct SalesBookFigures : ReportFile {
    std::vector<SalesBookRow> rows;
    std::vector<SalesBookAccount> accounts;  // each sales account's totals
    double total = 0, toAccounts = 0;
};

struct VatRow {
    std::string date, invoiceNo, party, taxHead;
    double taxable = 0, tax = 0, otherTax = 0, roundOff = 0, total = 0;
};

struct VatFigures : ReportFile {
    std::vector<VatRow> rows;
    double taxable = 0, tax = 0, otherTax = 0, roundOff = 0, total = 0;
};

struct StockRow {
    std::string item, description, godown;
    double opening = 0, inward = 0, outward = 0, closing = 0, value = 0;
};

struct StockFigures : ReportFile {
    std::vector<StockRow> rows;
    double totalValue = 0;
    const StockRow* Row(const std::string& item, const std::string& godown) const {
        for (const StockRow& r : rows) {
            if (r.item == item && r.godown == godown) return &r;
        }
        return nullptr;
    }
};

// ---------------------------------------------------------------- parsing the files

inline TrialBalanceFigures ReadTrialBalanceFile(const std::string& text) {
    TrialBalanceFigures out;
    out.file = text;
    const auto figures = [](TrialBalanceRow& row, const std::vector<std::string>& r, std::size_t from) {
        double* cells[] = {&row.openingDr, &row.openingCr, &row.debit, &row.credit, &row.closingDr, &row.closingCr};
        for (std::size_t i = 0; i < 6 && from + i < r.size(); ++i) *cells[i] = CellAmountOr0(r[from + i]);
    };
    for (const auto& r : CsvRecords(text)) {
        if (r.empty()) continue;
        const std::string first = TrimmedCell(r[0]);
        if (first == "Total" && r.size() >= 7) {
            figures(out.total, r, 1);
        } else if (first.rfind("Difference", 0) == 0 && r.size() >= 7) {
            TrialBalanceRow d;
            d.title = first;
            figures(d, r, 1);
            out.difference = d;
        } else if (r.size() == 8 && !first.empty() && CellAmount(r[2])) {
            TrialBalanceRow row;
            row.code = first;
            row.title = TrimmedCell(r[1]);
            figures(row, r, 2);
            out.rows.push_back(row);
        }
    }
    return out;
}

// The characters [from, from + count) of UTF-8 `text`.
inline std::string CharacterSpan(const std::string& text, std::size_t from, std::size_t count) {
    std::string out;
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lead = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (lead) ++n;
        if (n > from && n <= from + count) out += text[i];
    }
    return out;
}

// A statement's text file: six heading lines, then rows of a left title, a
// left amount, a gap of four, a right title and a right amount, fixed wide
// (a row without text is blanks), then, after an empty line, its notes.
inline StatementFigures ReadStatementFile(const std::string& path, bool tradingLayout) {
    StatementFigures out;
    out.path = path;
    out.file = WrittenFile(path);
    const std::size_t amount = tradingLayout ? 12 : 16, right = tradingLayout ? 55 : 48;
    std::istringstream in(out.file);
    std::string line;
    int number = 0;
    bool notes = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (++number <= 6) continue;
        if (notes) {
            out.notes.push_back(line);
            continue;
        }
        if (line.empty()) {
            notes = true;
            continue;
        }
        StatementLine l;
        l.leftTitle = TrimmedCell(CharacterSpan(line, 0, 48));
        l.leftAmount = CellAmount(CharacterSpan(line, 48, amount));
        l.rightTitle = TrimmedCell(CharacterSpan(line, 48 + amount + 4, right));
        l.rightAmount = CellAmount(CharacterSpan(line, 48 + amount + 4 + right, amount));
        out.lines.push_back(l);
    }
    return out;
}

inline LedgerFigures ReadLedgerFile(const std::string& text) {
    LedgerFigures out;
    out.file = text;
    for (const auto& r : CsvRecords(text)) {
        if (r.empty()) continue;
        const std::string first = TrimmedCell(r[0]);
        if (r.size() >= 4 && TrimmedCell(r[1]) == "Opening Balance") {
            out.account = first;
            out.openingDr = CellAmountOr0(r[2]);
            out.openingCr = CellAmountOr0(r[3]);
        } else if (first == "Total" && r.size() >= 3) {
            out.totalDebit = CellAmountOr0(r[1]);
            out.totalCredit = CellAmountOr0(r[2]);
            for (std::size_t i = 3; i + 1 < r.size(); ++i) {
                if (TrimmedCell(r[i]) != "Closing Balance") continue;
                std::string shown = TrimmedCell(r[i + 1]);
                if (shown.size() > 3) {
                    out.closingSide = shown.substr(shown.size() - 2);
                    out.closing = CellAmountOr0(shown.substr(0, shown.size() - 3));
                }
            }
        } else if (IsShownDate(first) && r.size() >= 5) {
            out.rows.push_back({first, TrimmedCell(r[1]), TrimmedCell(r[2]), CellAmountOr0(r[3]), CellAmountOr0(r[4])});
        }
    }
    return out;
}

inline AgeingFigures ReadAgeingFile(const std::string& text) {
    AgeingFigures out;
    out.file = text;
    const auto figures = [](AgeingRow& row, const std::vector<std::string>& r, std::size_t from) {
        double* cells[] = {&row.upTo30, &row.upTo60, &row.upTo90, &row.upTo180, &row.over180, &row.pending};
        for (std::size_t i = 0; i < 6 && from + i < r.size(); ++i) *cells[i] = CellAmountOr0(r[from + i]);
    };
    std::vector<AgeingRow> bills;
    for (const auto& r : CsvRecords(text)) {
        if (r.empty()) continue;
        const std::string first = TrimmedCell(r[0]);
        if (r.size() == 8 && (IsShownDate(r[1]) || TrimmedCell(r[1]).empty()) && CellAmount(r[7])) {
            AgeingRow bill;
            bill.bill = first;
            bill.dueDate = TrimmedCell(r[1]);
            figures(bill, r, 2);
            bills.push_back(bill);
        } else if (r.size() == 7 && first == "Total") {
            figures(out.total, r, 1);
        } else if (r.size() == 7 && CellAmount(r[6])) {
            AgeingParty party;
            party.party = first;
            party.bills = std::move(bills);
            bills.clear();
            figures(party.total, r, 1);
            out.parties.push_back(party);
        }
    }
    return out;
}

inline SalesBookFigures ReadSalesBookFile(const std::string& text) {
    SalesBookFigures out;
    out.file = text;
    for (const auto& r : CsvRecords(text)) {
        if (r.empty()) continue;
        const std::string first = TrimmedCell(r[0]);
        if (r.size() == 9 && IsShownDate(first)) {
            out.rows.push_back({first, TrimmedCell(r[1]), TrimmedCell(r[2]), CellAmountOr0(r[3]), CellAmountOr0(r[4]),
                                CellAmountOr0(r[5]), CellAmountOr0(r[6]), CellAmountOr0(r[7]), CellAmountOr0(r[8])});
        } else if (r.size() == 3 && first == "Total") {
            out.total = CellAmountOr0(r[1]);
            out.toAccounts = CellAmountOr0(r[2]);
        } else if (r.size() == 4 && CellAmount(r[2]) && CellAmount(r[3])) {
            out.accounts.push_back({first, CellAmountOr0(r[2]), CellAmountOr0(r[3])});
        }
    }
    return out;
}

inline VatFigures ReadVatFile(const std::string& text) {
    VatFigures out;
    out.file = text;
    for (const auto& r : CsvRecords(text)) {
        if (r.empty()) continue;
        const std::string first = TrimmedCell(r[0]);
        if (r.size() == 9 && IsShownDate(first)) {
            out.rows.push_back({first, TrimmedCell(r[1]), TrimmedCell(r[2]), TrimmedCell(r[3]), CellAmountOr0(r[4]),
                                CellAmountOr0(r[5]), CellAmountOr0(r[6]), CellAmountOr0(r[7]), CellAmountOr0(r[8])});
        } else if (r.size() == 6 && first == "Total") {
            out.taxable = CellAmountOr0(r[1]);
            out.tax = CellAmountOr0(r[2]);
            out.otherTax = CellAmountOr0(r[3]);
            out.roundOff = CellAmountOr0(r[4]);
            out.total = CellAmountOr0(r[5]);
        }
    }
    return out;
}

inline StockFigures ReadStockFile(const std::string& text) {
    StockFigures out;
    out.file = text;
    for (const auto& r : CsvRecords(text)) {
        if (r.empty()) continue;
        const std::string first = TrimmedCell(r[0]);
        if ((r.size() == 8 || r.size() == 7) && CellAmount(r[3]) && CellAmount(r[6])) {
            StockRow row{first, TrimmedCell(r[1]), TrimmedCell(r[2]), CellAmountOr0(r[3]), CellAmountOr0(r[4]),
                         CellAmountOr0(r[5]), CellAmountOr0(r[6]), r.size() == 8 ? CellAmountOr0(r[7]) : 0.0};
            out.rows.push_back(row);
        } else if (r.size() == 2 && first == "Total value") {
            out.totalValue = CellAmountOr0(r[1]);
        }
    }
    return out;
}

// Balances by account code, debit positive.
using AccountBalances = std::map<std::string, double>;

// Checks a trial balance against the openings and closing balances worked
// out by a test: every account of either listed with its opening, its
// turnover (closing less opening) and its closing balance, no other
// account, no difference line, and the totals of both sides. Returns the
// lines it compared, for the log.
inline std::vector<std::string> ExpectTrialBalance(const TrialBalanceFigures& tb, const AccountBalances& opening,
                                                   const AccountBalances& closing) {
    const auto amount = [](double value) { return FormatNumber(value, "0.00"); };
    const auto of = [](const AccountBalances& balances, const std::string& account) {
        const auto found = balances.find(account);
        return found == balances.end() ? 0.0 : found->second;
    };
    AccountBalances accounts = opening;
    accounts.insert(closing.begin(), closing.end());
    std::vector<std::string> compared;
    // Opening debit and credit, closing debit and credit, in whole paise.
    long long sides[4] = {};
    const auto paise = [](double value) { return std::llround(std::fabs(value) * 100); };
    for (const auto& [account, unused] : accounts) {
        const double open = of(opening, account), close = of(closing, account);
        (open > 0 ? sides[0] : sides[1]) += paise(open);
        (close > 0 ? sides[2] : sides[3]) += paise(close);
        const TrialBalanceRow* row = tb.Row(account);
        EXPECT_NE(row, nullptr) << account << " is not listed:\n" << tb.file;
        if (!row) continue;
        EXPECT_DOUBLE_EQ(row->Opening(), open) << account;
        EXPECT_DOUBLE_EQ(RoundPaiseHalfAway(row->debit - row->credit), RoundPaiseHalfAway(close - open)) << account;
        EXPECT_DOUBLE_EQ(row->Closing(), close) << account;
        compared.push_back(account + " " + row->title + ": opening " + amount(row->Opening()) + ", turnover " +
                           amount(row->debit) + " Dr " + amount(row->credit) + " Cr, closing " +
                           amount(row->Closing()));
    }
    EXPECT_EQ(tb.rows.size(), accounts.size()) << tb.file;
    EXPECT_FALSE(tb.difference) << tb.file;
    EXPECT_DOUBLE_EQ(tb.total.openingDr, static_cast<double>(sides[0]) / 100) << tb.file;
    EXPECT_DOUBLE_EQ(tb.total.openingCr, static_cast<double>(sides[1]) / 100) << tb.file;
    EXPECT_DOUBLE_EQ(tb.total.closingDr, static_cast<double>(sides[2]) / 100) << tb.file;
    EXPECT_DOUBLE_EQ(tb.total.closingCr, static_cast<double>(sides[3]) / 100) << tb.file;
    compared.push_back("totals: opening " + amount(tb.total.openingDr) + " Dr " + amount(tb.total.openingCr) +
                       " Cr, closing " + amount(tb.total.closingDr) + " Dr " + amount(tb.total.closingCr) + " Cr");
    return compared;
}

// ---------------------------------------------------------------- the readers

template <class Base>
class ReportReading : public Base {
protected:
    using Base::CheckStep;
    using Base::ChooseHolding;
    using Base::Current;
    using Base::Menu;
    using Base::Press;
    using Base::Screen;
    using Base::SetDate;

    void TearDown() override {
        Base::TearDown();
        if (this->GetParam() == DbKind::Server) {
            for (const std::string& name : nextYearDatabases_) this->Cluster().DropDatabase(name);
        }
    }

    // The period of a criteria screen's "Date" frame: the year ("All") when
    // unset, else From and To.
    struct Period {
        std::optional<QDate> from, to;
    };

    // --- the ledger screen: trial balance and ledger ---

    // The trial balance of every account for the year, to a CSV file.
    TrialBalanceFigures ReadTrialBalance(const std::string& stem = "trial-balance") {
        ReportFile file = LedgerScreenFile(
            "mnuRTrialBalance", [](QWidget& s) { Click(s, "cmdSelectAll"); }, stem);
        TrialBalanceFigures out = ReadTrialBalanceFile(file.file);
        static_cast<ReportFile&>(out) = file;
        return out;
    }

    // The ledger of one account, picked as a user picks it: its category,
    // then its sub-category moved across, the accounts listed and the one
    // whose title holds `search` chosen.
    LedgerFigures ReadLedger(const QString& category, const QString& subCategory, const QString& search,
                             const std::string& stem = "ledger") {
        ReportFile file = LedgerScreenFile(
            "mnu_ledger",
            [&](QWidget& s) {
                Base::PickAll(s, "lstcategory(0)", category, "cmdright(0)");
                Base::PickAll(s, "lstsubcategory(0)", subCategory, "cmdright(1)");
                Click(s, "cmdAccounts");
                Type(s, "txtCriteria", search);
                Click(s, "cmdSelect");
                Click(s, "cmdright(2)");
                Click(s, "cmdCloseAccounts");
            },
            stem);
        LedgerFigures out = ReadLedgerFile(file.file);
        static_cast<ReportFile&>(out) = file;
        return out;
    }

    // --- the final accounts screen ---

    // The trading account, the profit and loss account and the balance sheet
    // up to `upto`: Upto Date, Refresh, then each export button, whose file
    // is read back.
    FinalAccountsFigures ReadFinalAccounts(const QDate& upto) {
        FinalAccountsFigures out;
        this->prompt.Clear();
        Menu("mnu_balancesheet");
        auto* screen = dynamic_cast<frmProfitLoss*>(Screen("ProfitLoss"));
        EXPECT_NE(screen, nullptr);
        if (!screen) return out;
        std::string written;
        // The desktop's viewer is not started: the file it would show is read.
        screen->openFile = [&written](const std::filesystem::path& path) { written = path.string(); };
        this->Choose(*Child<QComboBox>(*screen, "cmbView"), "Upto Date");
        SetDate(*screen, "txtUptoDate", upto);
        Press(*screen, "cmdRefresh");
        const auto exported = [&](int button, bool tradingLayout) {
            written.clear();
            Press(*screen, ("cmdView(" + std::to_string(button) + ")").c_str());
            EXPECT_FALSE(written.empty()) << "export " << button << " wrote no file; " << this->prompt.LastMessage();
            return written.empty() ? StatementFigures{} : ReadStatementFile(written, tradingLayout);
        };
        out.balanceSheet = exported(0, false);
        out.trading = exported(1, true);
        out.profitLoss = exported(2, false);
        out.messages = Shown();
        out.grossProfit = out.trading.Amount("GROSS PROFIT");
        out.grossLoss = out.trading.Amount("GROSS LOSS");
        out.closingStock = out.trading.Amount("Closing Stock");
        out.netProfit = out.profitLoss.Amount("NET PROFIT");
        out.netLoss = out.profitLoss.Amount("NET LOSS");
        out.balanceSheetDifference = out.balanceSheet.Amount("Balance Sheet Difference");
        CloseScreen(*screen);
        return out;
    }

    // --- the criteria screen's reports ---

    // The ageing of the bills receivable up to `upto`, by due date.
    AgeingFigures ReadReceivablesAgeing(const QDate& upto, const std::string& stem = "receivables-ageing") {
        ReportFile file = CriteriaScreenFile("mnuSales", "Bills Receivable Ageing", [&](QWidget& s) {
            SetDate(s, "txtUptoDate", upto);
        }, stem);
        AgeingFigures out = ReadAgeingFile(file.file);
        static_cast<ReportFile&>(out) = file;
        return out;
    }

    SalesBookFigures ReadSalesBook(const Period& period = {}, const std::string& stem = "sales-book") {
        ReportFile file = CriteriaScreenFile("mnuSales", "Sales Book", [&](QWidget& s) { SetPeriod(s, period); }, stem);
        SalesBookFigures out = ReadSalesBookFile(file.file);
        static_cast<ReportFile&>(out) = file;
        return out;
    }

    VatFigures ReadVatReport(const Period& period = {}, const std::string& stem = "vat-detail") {
        ReportFile file =
            CriteriaScreenFile("mnuRSalesTax", "VAT Detail", [&](QWidget& s) { SetPeriod(s, period); }, stem);
        VatFigures out = ReadVatFile(file.file);
        static_cast<ReportFile&>(out) = file;
        return out;
    }

    // The stock statement of quantities and values, per item and godown.
    StockFigures ReadStockStatement(const std::string& stem = "stock-statement") {
        ReportFile file = CriteriaScreenFile("mnuRSStk", "Stock Statement (Qty & Value)", {}, stem);
        StockFigures out = ReadStockFile(file.file);
        static_cast<ReportFile&>(out) = file;
        return out;
    }

    // --- the year end ---

    // Next Financial Year through its menu item, into a new database named
    // after the company's alias; returns the run's status lines (the last
    // "New Financial Year Created" when it went through).
    std::vector<std::string> RunNextFinancialYear() {
        const std::string name = this->Alias() + "0809";
        std::string target;
        if (this->GetParam() == DbKind::Server) {
            this->Cluster().DropDatabaseAndWait(name);  // left by a run that was cut short
            nextYearDatabases_.push_back(name);
            target = name;
        } else {
            target = (this->folder.Path() / "companies" / name).string();
        }
        this->prompt.Clear();
        std::vector<std::string> lines = Base::RunNextFinancialYear(target, true);
        if (lines.empty()) lines.push_back(this->prompt.LastMessage());
        CheckStep("next financial year");
        return lines;
    }

    // Select Company: the journey's company and the year named `year`
    // ("2008-2009") clicked in the chooser, then Select.
    void OpenYear(const QString& year) {
        ModalSteps steps;
        steps.On("frmCompany", [&](QDialog& chooser) {
            this->ClickEntry(*Child<QListWidget>(chooser, "lvwCompany"), QString::fromStdString(this->companyName_));
            QCoreApplication::processEvents();
            this->ClickEntry(*Child<QListWidget>(chooser, "lvwFY"), year);
            Click(chooser, "cmdSelect");
        });
        Menu("mnu_selectcompany");
        QCoreApplication::processEvents();
        EXPECT_TRUE(steps.Unexpected().empty()) << steps.Unexpected().front() << ": " << this->prompt.LastMessage();
        ASSERT_TRUE(Current().window->CompanyOpen()) << this->prompt.LastMessage();
        CheckStep("the year " + year.toStdString());
    }

    // Prints a report's compared figures under its name, so the log shows
    // what held.
    static void Print(const std::string& report, const std::vector<std::string>& lines) {
        std::cout << "[" << report << "]\n";
        for (const std::string& l : lines) std::cout << "  " << l << "\n";
        std::cout.flush();
    }
    static std::string Amount(double value) { return FormatNumber(value, "0.00"); }

    // The message boxes shown since the prompt was last cleared.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& e : this->prompt.Entries()) {
            if (e.kind == RecordingPrompt::Kind::Message) out.push_back(e.text);
        }
        return out;
    }

protected:
    // Exit where the screen has one, else the frame's own close; the screen
    // and its frame must leave the window, whatever other screens stay open.
    void CloseScreen(QWidget& screen) {
        QPointer<QWidget> alive(&screen);
        QPointer<QMdiSubWindow> frame(qobject_cast<QMdiSubWindow*>(screen.parentWidget()));
        if (auto* exit = screen.findChild<QAbstractButton*>("cmdClose")) exit->click();
        else if (frame) frame->close();
        else screen.close();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(alive && alive->isVisible()) << "the report screen stayed after closing it";
        EXPECT_FALSE(frame && Current().window->MdiArea()->subWindowList().contains(frame))
            << "a frame stayed after closing a report";
    }

    std::string FreshFile(const std::string& stem, const char* extension) {
        const std::string path = (this->folder.Path() / (stem + extension)).string();
        std::filesystem::remove(path);  // an earlier round's copy must not stand in for this one
        return path;
    }

    // A report of the ledger screen opened by `item` to a CSV file: the
    // accounts chosen by `choose`, the report's button (Trial Bal. or
    // Ledger), the file type, File and the name; Exit closes the screen.
    ReportFile LedgerScreenFile(const char* item, const std::function<void(QWidget&)>& choose,
                                const std::string& stem) {
        ReportFile out;
        this->prompt.Clear();
        Menu(item);
        QWidget* screen = Screen("Ledger");
        EXPECT_NE(screen, nullptr) << item;
        if (!screen) return out;
        choose(*screen);
        Click(*screen, "cmdledger");
        ChooseHolding(*Child<QComboBox>(*screen, "cmbtofile"), "Comma Separated Value");
        out.path = FreshFile(stem, ".csv");
        this->prompt.QueueFile(out.path);
        Click(*screen, "cmdtofile");
        out.file = WrittenFile(out.path);
        out.messages = Shown();
        EXPECT_FALSE(out.file.empty()) << item << " wrote nothing to " << out.path << "; " << this->prompt.LastMessage();
        CloseScreen(*screen);
        CheckStep(stem);
        return out;
    }

    // A report of the criteria screen opened by `item`: the tree's node
    // reading `node` clicked, the criteria set by `criteria`, the file type
    // CSV, File and the name; Exit closes the screen.
    ReportFile CriteriaScreenFile(const char* item, const QString& node, const std::function<void(QWidget&)>& criteria,
                                  const std::string& stem) {
        ReportFile out;
        this->prompt.Clear();
        Menu(item);
        QWidget* screen = Screen("frmRptCrit");
        EXPECT_NE(screen, nullptr) << item;
        if (!screen) return out;
        auto* tree = Child<QTreeWidget>(*screen, "trvReports");
        const auto found = tree->findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_FALSE(found.empty()) << node.toStdString() << " is not in the tree of " << item;
        if (found.empty()) {
            CloseScreen(*screen);
            return out;
        }
        // Where the tree lists a name more than once, the first is the report's own.
        tree->scrollToItem(found.front());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
        QCoreApplication::processEvents();
        if (criteria) criteria(*screen);
        ChooseHolding(*Child<QComboBox>(*screen, "cmbtofile"), "4 - CSV");
        out.path = FreshFile(stem, ".csv");
        this->prompt.QueueFile(out.path);
        Click(*screen, "cmdtofile");
        out.file = WrittenFile(out.path);
        out.messages = Shown();
        EXPECT_FALSE(out.file.empty()) << node.toStdString() << " wrote nothing to " << out.path << "; "
                                       << this->prompt.LastMessage();
        CloseScreen(*screen);
        CheckStep(stem);
        return out;
    }

    // The "Date" frame: All, or From with its two dates.
    static void SetPeriod(QWidget& s, const Period& period) {
        if (!period.from && !period.to) {
            Child<QRadioButton>(s, "optDate(0)")->click();
            return;
        }
        Child<QRadioButton>(s, "optDate(2)")->click();
        if (period.from) SetDate(s, "txtFromDate", *period.from);
        if (period.to) SetDate(s, "txtToDate", *period.to);
    }

    std::vector<std::string> nextYearDatabases_;
};

}  // namespace veltrano::test
