// The figures of the reports a user reads, parsed from the files the report
// engine writes (the comma separated export of a criteria report or of the
// ledger screen, the fixed-width text of the final accounts): plain values
// that a test compares with what it expects or with the ledger, and the
// file's text kept so that a failing comparison can show what was written.
// Plain C++ over the files' text, without Qt or a database.
// Read next: LedgerAgreement.h (what the figures are held against),
// tests/app/main/ReportReading.h (how the journeys have the screens write
// them).
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/AsciiText.h"
#include "common/Numbers.h"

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
    std::string category;  // the heading the row is listed under ("Assets")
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

// The amounts of record `r` from its field `from` on, one to each of
// `cells` in turn, as far as the record goes (a short line leaves the rest).
inline void ReadAmounts(const std::vector<std::string>& r, std::size_t from, std::initializer_list<double*> cells) {
    for (double* cell : cells) {
        if (from >= r.size()) break;
        *cell = CellAmountOr0(r[from++]);
    }
}

// A file's columns by their headings: the first record that names every one
// of `names`, each heading's field number; empty when no record does. A total
// stands under the heading of what it sums, so its figures are read by name.
inline std::map<std::string, std::size_t> CsvColumns(const std::vector<std::vector<std::string>>& records,
                                                     std::initializer_list<const char*> names) {
    for (const auto& r : records) {
        std::map<std::string, std::size_t> at;
        for (std::size_t i = 0; i < r.size(); ++i) at.emplace(TrimmedCell(r[i]), i);
        bool all = true;
        for (const char* name : names) all = all && at.count(name);
        if (all) return at;
    }
    return {};
}

inline TrialBalanceFigures ReadTrialBalanceFile(const std::string& text) {
    TrialBalanceFigures out;
    out.file = text;
    const auto figures = [](TrialBalanceRow& row, const std::vector<std::string>& r, std::size_t from) {
        ReadAmounts(r, from, {&row.openingDr, &row.openingCr, &row.debit, &row.credit, &row.closingDr, &row.closingCr});
    };
    std::string category;
    for (const auto& r : CsvRecords(text)) {
        if (r.empty()) continue;
        const std::string first = TrimmedCell(r[0]);
        if (r.size() == 1) {
            category = first;
        } else if (r.size() == 8 && first.empty() && TrimmedCell(r[1]) == "Total") {
            figures(out.total, r, 2);
        } else if (first.rfind("Difference", 0) == 0 && r.size() >= 7) {
            TrialBalanceRow d;
            d.title = first;
            figures(d, r, 1);
            out.difference = d;
        } else if (r.size() == 8 && !first.empty() && CellAmount(r[2])) {
            TrialBalanceRow row;
            row.code = first;
            row.title = TrimmedCell(r[1]);
            row.category = category;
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
inline StatementFigures ReadStatementText(const std::string& text, bool tradingLayout) {
    StatementFigures out;
    out.file = text;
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

inline StatementFigures ReadStatementFile(const std::string& path, bool tradingLayout) {
    StatementFigures out = ReadStatementText(WrittenFile(path), tradingLayout);
    out.path = path;
    return out;
}

// The first `count` figures of a record after its cell `label` ("Total"),
// the blank fields between passed over: a total stands under the heading of
// what it sums, with blanks under the headings it leaves empty. Fewer when
// the record has no such label or not as many figures after it.
inline std::vector<double> FiguresAfter(const std::vector<std::string>& r, const std::string& label,
                                        std::size_t count) {
    std::vector<double> figures;
    std::size_t i = 0;
    while (i < r.size() && TrimmedCell(r[i]) != label) ++i;
    for (++i; i < r.size() && figures.size() < count; ++i) {
        if (TrimmedCell(r[i]).empty()) continue;
        const auto amount = CellAmount(r[i]);
        if (!amount) break;
        figures.push_back(*amount);
    }
    return figures;
}

inline LedgerFigures ReadLedgerFile(const std::string& text) {
    LedgerFigures out;
    out.file = text;
    for (const auto& r : CsvRecords(text)) {
        if (r.empty()) continue;
        const std::string first = TrimmedCell(r[0]);
        // The totals stand under the debit and credit headings, the closing
        // balance on a row of its own after them.
        bool footer = false;
        for (std::size_t i = 0; i < r.size(); ++i) {
            const std::string cell = TrimmedCell(r[i]);
            if (const auto totals = FiguresAfter(r, "Total", 2); cell == "Total" && totals.size() == 2) {
                out.totalDebit = totals[0];
                out.totalCredit = totals[1];
                footer = true;
            } else if (cell == "Closing Balance" && i + 1 < r.size()) {
                const std::string shown = TrimmedCell(r[i + 1]);
                if (shown.size() > 3) {
                    out.closingSide = shown.substr(shown.size() - 2);
                    out.closing = CellAmountOr0(shown.substr(0, shown.size() - 3));
                }
                footer = true;
            }
        }
        if (footer) continue;
        if (r.size() >= 4 && TrimmedCell(r[1]) == "Opening Balance") {
            out.account = first;
            out.openingDr = CellAmountOr0(r[2]);
            out.openingCr = CellAmountOr0(r[3]);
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
        ReadAmounts(r, from, {&row.upTo30, &row.upTo60, &row.upTo90, &row.upTo180, &row.over180, &row.pending});
    };
    std::vector<AgeingRow> bills;
    for (const auto& r : CsvRecords(text)) {
        if (r.empty()) continue;
        const std::string first = TrimmedCell(r[0]);
        // A bill's number is set in under its party; the party's and the
        // report's totals stand under the same columns, their due date blank.
        if (r.size() != 8 || !CellAmount(r[7])) continue;
        if (r[0].rfind("   ", 0) == 0) {
            AgeingRow bill;
            bill.bill = first;
            bill.dueDate = TrimmedCell(r[1]);
            figures(bill, r, 2);
            bills.push_back(bill);
        } else if (first == "Total") {
            figures(out.total, r, 2);
        } else if (TrimmedCell(r[1]).empty()) {
            AgeingParty party;
            party.party = first;
            party.bills = std::move(bills);
            bills.clear();
            figures(party.total, r, 2);
            out.parties.push_back(party);
        }
    }
    return out;
}

// Every line by its column's heading: an invoice's, each sales account's
// sub-total (its code under "Invoice No") and the total (its word under
// "Party").
inline SalesBookFigures ReadSalesBookFile(const std::string& text) {
    SalesBookFigures out;
    out.file = text;
    const auto records = CsvRecords(text);
    const auto at = CsvColumns(records, {"Date", "Invoice No", "Party", "Sub Total", "Sales Tax", "Other", "Round Off",
                                         "Total", "To Sales A/c"});
    if (at.empty()) return out;
    for (const auto& r : records) {
        if (r.size() != 9) continue;
        const auto cell = [&](const char* name) { return TrimmedCell(r[at.at(name)]); };
        const auto amount = [&](const char* name) { return CellAmountOr0(r[at.at(name)]); };
        if (IsShownDate(cell("Date"))) {
            out.rows.push_back({cell("Date"), cell("Invoice No"), cell("Party"), amount("Sub Total"),
                                amount("Sales Tax"), amount("Other"), amount("Round Off"), amount("Total"),
                                amount("To Sales A/c")});
        } else if (cell("Party") == "Total" && cell("Date").empty()) {
            out.total = amount("Total");
            out.toAccounts = amount("To Sales A/c");
        } else if (cell("Date").empty() && CellAmount(cell("Total")) && CellAmount(cell("To Sales A/c"))) {
            out.accounts.push_back({cell("Invoice No"), amount("Total"), amount("To Sales A/c")});
        }
    }
    return out;
}

// Every line by its column's heading (the VAT detail's, or the service tax
// liability's "Document" and "Service Tax"); the total's word stands under
// "Date".
inline VatFigures ReadVatFile(const std::string& text) {
    VatFigures out;
    out.file = text;
    const auto records = CsvRecords(text);
    const auto at =
        CsvColumns(records, {"Date", "Party", "Tax Head", "Taxable", "Other Tax", "Round Off", "Total"});
    if (at.empty()) return out;
    const char* number = at.count("Invoice") ? "Invoice" : "Document";
    const char* tax = at.count("VAT") ? "VAT" : "Service Tax";
    if (!at.count(number) || !at.count(tax)) return out;
    for (const auto& r : records) {
        if (r.size() != 9) continue;
        const auto cell = [&](const char* name) { return TrimmedCell(r[at.at(name)]); };
        const auto amount = [&](const char* name) { return CellAmountOr0(r[at.at(name)]); };
        if (IsShownDate(cell("Date"))) {
            out.rows.push_back({cell("Date"), cell(number), cell("Party"), cell("Tax Head"), amount("Taxable"),
                                amount(tax), amount("Other Tax"), amount("Round Off"), amount("Total")});
        } else if (cell("Date") == "Total") {
            out.taxable = amount("Taxable");
            out.tax = amount(tax);
            out.otherTax = amount("Other Tax");
            out.roundOff = amount("Round Off");
            out.total = amount("Total");
        }
    }
    return out;
}

// The amounts of a report's "Total" line, in the order it prints them (the
// tax summaries: the tax first): the fields after its word, the blanks of
// the columns it leaves empty passed over.
inline std::vector<double> ReadTotalLine(const std::string& text) {
    std::vector<double> out;
    for (const auto& r : CsvRecords(text)) {
        std::size_t word = 0;
        while (word < r.size() && TrimmedCell(r[word]).empty()) ++word;
        if (word + 1 >= r.size() || TrimmedCell(r[word]) != "Total") continue;
        out.clear();
        for (std::size_t c = word + 1; c < r.size(); ++c)
            if (!TrimmedCell(r[c]).empty()) out.push_back(CellAmountOr0(r[c]));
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
        } else if (r.size() >= 2 && first == "Total value") {
            // Under the value's column, the last.
            out.totalValue = CellAmountOr0(r.back());
        }
    }
    return out;
}

// The godown-wise quantities: under each godown's heading (its code and
// name), each item's received, drawn and balance.
struct GodownQuantity {
    std::string godown, item;
    double received = 0, drawn = 0, balance = 0;
};

inline std::vector<GodownQuantity> ReadGodownQuantityFile(const std::string& text) {
    std::vector<GodownQuantity> out;
    std::string godown;
    for (const auto& r : CsvRecords(text)) {
        if (r.size() == 2 && !CellAmount(r[1])) godown = TrimmedCell(r[0]);
        else if (r.size() == 5 && CellAmount(r[2]) && CellAmount(r[4]))
            out.push_back({godown, TrimmedCell(r[0]), CellAmountOr0(r[2]), CellAmountOr0(r[3]), CellAmountOr0(r[4])});
    }
    return out;
}

// ---------------------------------------------------------------- more books

// A bill of the payables over the view (number, date, due date, amount,
// paid, pending), under its supplier's heading.
struct PayableRow {
    std::string bill, date, dueDate;
    double amount = 0, paid = 0, pending = 0;
};

struct PayableParty {
    std::string party;  // "SC1  Kumar Steel"
    std::vector<PayableRow> bills;
    double total = 0;
};

struct PayablesFigures : ReportFile {
    std::vector<PayableParty> parties;
    double total = 0;
};

inline PayablesFigures ReadPayablesFile(const std::string& text) {
    PayablesFigures out;
    out.file = text;
    for (const auto& r : CsvRecords(text)) {
        if (r.empty()) continue;
        const std::string first = TrimmedCell(r[0]);
        if (r.size() == 6 && IsShownDate(r[1]) && CellAmount(r[5])) {
            if (out.parties.empty()) out.parties.push_back({});
            out.parties.back().bills.push_back({first, TrimmedCell(r[1]), TrimmedCell(r[2]), CellAmountOr0(r[3]),
                                                CellAmountOr0(r[4]), CellAmountOr0(r[5])});
        } else if (r.size() >= 2 && first == "Party Total") {
            // The totals stand under "Pending", the last column.
            if (!out.parties.empty()) out.parties.back().total = CellAmountOr0(r.back());
        } else if (r.size() >= 2 && first == "Total") {
            out.total = CellAmountOr0(r.back());
        } else if (r.size() == 1 && first.size() > 3 && first.find("  ") != std::string::npos &&
                   first.rfind("Ledger", 0) != 0 && first.rfind("Not ", 0) != 0) {
            out.parties.push_back({first, {}, 0});
        }
    }
    return out;
}

// The purchase book: a bill's date, our voucher, the supplier's number and
// party, then the amounts as the sales book shows them.
struct PurchaseBookRow {
    std::string date, voucher, billNo, party;
    double subTotal = 0, tax = 0, other = 0, roundOff = 0, total = 0, toAccount = 0;
};

struct PurchaseBookFigures : ReportFile {
    std::vector<PurchaseBookRow> rows;
    std::vector<SalesBookAccount> accounts;
    double total = 0, toAccounts = 0;
};

inline PurchaseBookFigures ReadPurchaseBookFile(const std::string& text) {
    PurchaseBookFigures out;
    out.file = text;
    for (const auto& r : CsvRecords(text)) {
        if (r.empty()) continue;
        const std::string first = TrimmedCell(r[0]);
        if (r.size() == 10 && IsShownDate(first)) {
            out.rows.push_back({first, TrimmedCell(r[1]), TrimmedCell(r[2]), TrimmedCell(r[3]), CellAmountOr0(r[4]),
                                CellAmountOr0(r[5]), CellAmountOr0(r[6]), CellAmountOr0(r[7]), CellAmountOr0(r[8]),
                                CellAmountOr0(r[9])});
        } else if (r.size() == 10 && first.empty() && TrimmedCell(r[3]) == "Total") {
            // The totals under their columns: the word under "Party", the
            // figures under "Total" and "To Purch. A/c"; an account's code
            // under "Voucher".
            out.total = CellAmountOr0(r[8]);
            out.toAccounts = CellAmountOr0(r[9]);
        } else if (r.size() == 10 && first.empty() && CellAmount(r[8]) && CellAmount(r[9])) {
            out.accounts.push_back({TrimmedCell(r[1]), CellAmountOr0(r[8]), CellAmountOr0(r[9])});
        }
    }
    return out;
}

// A cash or bank book of one account: its opening and closing balances as
// shown ("10000.00 Dr"), its rows and totals, debit (receipts) positive.
struct CashBookRow {
    std::string date, voucher, particulars;
    double receipt = 0, payment = 0;
};

struct CashBookFigures : ReportFile {
    double opening = 0, closing = 0;
    std::vector<CashBookRow> rows;
    double receipts = 0, payments = 0;
};

// "10000.00 Dr" or "250.00 Cr", debit positive; 0 for anything else.
inline double SidedAmount(const std::string& cell) {
    const std::string t = TrimmedCell(cell);
    if (t.size() < 4) return CellAmountOr0(t);
    const std::string side = t.substr(t.size() - 2);
    const double amount = CellAmountOr0(t.substr(0, t.size() - 3));
    return side == "Cr" ? -amount : amount;
}

inline CashBookFigures ReadCashBookFile(const std::string& text) {
    CashBookFigures out;
    out.file = text;
    for (const auto& r : CsvRecords(text)) {
        if (r.empty()) continue;
        for (std::size_t i = 0; i + 1 < r.size(); ++i) {
            if (TrimmedCell(r[i]) == "Opening Balance") out.opening = SidedAmount(r[i + 1]);
            if (TrimmedCell(r[i]) == "Closing Balance") out.closing = SidedAmount(r[i + 1]);
        }
        const std::string first = TrimmedCell(r[0]);
        if (r.size() == 6 && IsShownDate(first)) {
            out.rows.push_back({first, TrimmedCell(r[1]), TrimmedCell(r[2]), CellAmountOr0(r[4]), CellAmountOr0(r[5])});
        } else if (const auto totals = FiguresAfter(r, "Total", 2); totals.size() == 2) {
            out.receipts = totals[0];
            out.payments = totals[1];
        }
    }
    return out;
}

// The journal book: each line's date, voucher, account, debit and credit.
struct JournalBookRow {
    std::string date, voucher, account;
    double debit = 0, credit = 0;
};

struct JournalBookFigures : ReportFile {
    std::vector<JournalBookRow> rows;
    double debit = 0, credit = 0;
};

inline JournalBookFigures ReadJournalBookFile(const std::string& text) {
    JournalBookFigures out;
    out.file = text;
    for (const auto& r : CsvRecords(text)) {
        if (r.empty()) continue;
        const std::string first = TrimmedCell(r[0]);
        if (r.size() == 6 && IsShownDate(first)) {
            out.rows.push_back({first, TrimmedCell(r[1]), TrimmedCell(r[2]), CellAmountOr0(r[4]), CellAmountOr0(r[5])});
        } else if (r.size() == 6 && first.empty() && TrimmedCell(r[3]) == "Total") {
            // Under "Narration", the figures under "Debit" and "Credit".
            out.debit = CellAmountOr0(r[4]);
            out.credit = CellAmountOr0(r[5]);
        }
    }
    return out;
}

// ---------------------------------------------------------------- notes below the totals

// A line a report prints below its totals to say what the ledger holds
// beside it (app/reports/LedgerNotes.h): the ledger's figure, a part of it
// not listed above, a part listed above that the ledger does not hold, what
// nothing accounts for, or a sentence that the ledger is not compared.
struct NoteLine {
    enum class Kind { Ledger, NotListed, ListedApart, Unaccounted, NotCompared, Other } kind = Kind::Other;
    std::string text;
    std::int64_t paise = 0;  // debit positive
};

// "... : 1,234.50 Dr" as whole paise, debit positive; nullopt without one.
inline std::optional<std::int64_t> NoteAmount(const std::string& line) {
    const auto colon = line.rfind(": ");
    if (colon == std::string::npos) return std::nullopt;
    std::string amount = TrimmedCell(line.substr(colon + 2));
    int sign = 1;
    if (amount.size() > 3 && (amount.substr(amount.size() - 3) == " Dr" || amount.substr(amount.size() - 3) == " Cr")) {
        sign = amount.substr(amount.size() - 2) == "Cr" ? -1 : 1;
        amount = amount.substr(0, amount.size() - 3);
    }
    const std::optional<double> value = CellAmount(amount);
    if (!value) return std::nullopt;
    return sign * std::llround(*value * 100);
}

inline std::vector<NoteLine> ReadNoteLines(const std::string& text) {
    std::vector<NoteLine> out;
    for (const auto& r : CsvRecords(text)) {
        if (r.size() != 1) continue;
        const std::string t = TrimmedCell(r[0]);
        NoteLine n;
        n.text = t;
        if (t.rfind("Ledger ", 0) == 0) n.kind = NoteLine::Kind::Ledger;
        else if (t.rfind("Not listed above: ", 0) == 0) n.kind = NoteLine::Kind::NotListed;
        else if (t.rfind("Listed above but ", 0) == 0) n.kind = NoteLine::Kind::ListedApart;
        else if (t.rfind("Not accounted for", 0) == 0) n.kind = NoteLine::Kind::Unaccounted;
        else if (t.find("the ledger is not compared") != std::string::npos) n.kind = NoteLine::Kind::NotCompared;
        else continue;
        if (n.kind != NoteLine::Kind::NotCompared) {
            const auto amount = NoteAmount(t);
            if (!amount) continue;
            n.paise = *amount;
        }
        out.push_back(n);
    }
    return out;
}

}  // namespace veltrano::test
