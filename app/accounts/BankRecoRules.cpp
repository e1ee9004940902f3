/*
 * Loads one account's book lines for a period, lets ticks and dates be edited in memory, and
 * writes the changed lines back. Display fills rows_ and freezes the period in shownFrom_ and
 * shownTo_, and the edit methods then change those rows, spreading over a cheque's block. Save
 * checks the dates against the frozen period, not the boxes, and empties rows_ after a commit, so
 * Display must run again before further edits. The shown values kept in each row tell what
 * changed. The balance and the report read stored data, so unsaved ticks do not affect them.
 */
#include "app/accounts/BankRecoRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "app/accounts/BankAccounts.h"
#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_LedgerWork.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "app/shell/ReportPrinter.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/cashbank/daCashDetail.h"
#include "data/core/daWriter.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/FormulaLiteral.h"
#include "platform/report/ReportRequest.h"

namespace veltrano {

namespace {

SqlDate ToSql(const Date& d) { return SqlDate::Ymd(d.Year(), d.Month(), d.Day()); }

std::optional<Date> DateOf(const Value& v) {
    if (v.IsNull()) return std::nullopt;
    const SqlDate d = v.AsDate();
    return Date::FromParts(d.year, d.month, d.day);
}

std::string Money(double value) {
    const double rounded = RoundPaiseHalfAway(value);
    // A small negative amount can round to minus zero, and BookBalanceAsOn negates its figure;
    // comparing with 0 catches both, so the text is 0.00 and not -0.00.
    return FormatNumber(rounded == 0 ? 0.0 : rounded, "0.00");
}

using TotalKey = std::tuple<std::string, int, std::string>;  // voucher, year, cheque

}  // namespace

bool BookRow::HasCheque() const { return !TrimBlanks(cheque).empty(); }

std::string ShortDateText(const std::optional<Date>& date) {
    return date ? FormatDate(*date, kShortDatePattern) : std::string();
}

BankRecoRules::BankRecoRules(ZRGBL& g, const Date& today) : g_(g) {
    // Working back from the first of the current month copes with month lengths and the turn of
    // the year: for 15/03/2024, To is 29/02/2024 and From is 01/02/2024, and in January both fall
    // in December.
    const Date firstOfMonth = *Date::FromParts(today.Year(), today.Month(), 1);
    to = firstOfMonth.AddDays(-1);
    from = *Date::FromParts(to.Year(), to.Month(), 1);
    clearingDate = from;
    shownFrom_ = from;
    shownTo_ = to;
}

bool BankRecoRules::KeepClearingDateInPeriod() {
    // With To before From the range shrinks to the single day From, because std::clamp needs a
    // lower bound that is not above the upper one. For 01/02 to 29/02, a clearing date of 05/03
    // becomes 29/02.
    const Date first = from.DateOnly(), last = std::max(first, to.DateOnly());
    const Date kept = std::clamp(clearingDate.DateOnly(), first, last);
    if (kept == clearingDate) return false;
    clearingDate = kept;
    return true;
}

void BankRecoRules::ClearAccount() {
    account.clear();
    accountName.clear();
    balance.clear();
    rows_.clear();
}

bool BankRecoRules::AccountLeft() {
    if (TrimBlanks(account).empty()) {
        ClearAccount();
        return false;
    }
    account = ToUpperAscii(TrimBlanks(account));
    auto title = FindBankAccount(CompanyDbOf(g_), account);
    if (!title) {
        ShowMessage("Account No. Not Valid", Icon::Information);
        ClearAccount();
        return false;
    }
    accountName = *title;
    return true;
}

void BankRecoRules::Display() {
    Connection& db = CompanyDbOf(g_);
    // The end is the day after To, compared with a strict less-than, so a voucher stored with a
    // time of day on To itself is still included: To 29/02/2024 takes lines before 01/03/2024.
    const Value acc(account), start(ToSql(from)), end(ToSql(to.AddDays(1)));
    std::string sql =
        "SELECT h.\"CrDr\" AS \"CHCrDr\", d.\"VoucherNo\", d.\"Year\", d.\"EntryNo\", d.\"AccountNo\","
        " a.\"Accounttitle\", d.\"VoucherDate\", d.\"InstrumentNo\", d.\"TransType\", d.\"CrDr\" AS \"CDCrDr\","
        " d.\"Cleared\", d.\"ClearingDate\", d.\"Amount\""
        " FROM (\"CashHeader\" h INNER JOIN \"CashDetail\" d ON h.\"Year\" = d.\"Year\""
        " AND h.\"VoucherNo\" = d.\"VoucherNo\") INNER JOIN \"AccountMaster\" a ON d.\"AccountNo\" = a.\"Accountcode\""
        " WHERE h.\"AccountCode\" = ? AND d.\"VoucherDate\" >= ? AND d.\"VoucherDate\" < ?";
    // The placeholders are positional: each condition appended to the text below must add its
    // value here in the same order.
    Params params{acc, start, end};
    if (txnFilter != BankTxnFilter::Both) {
        sql += " AND h.\"CrDr\" = ?";
        // The two CrDr columns read in opposite ways: true on the header is a payment out of the
        // bank, true on a line credits the party and is money paid in.
        params.emplace_back(txnFilter == BankTxnFilter::ChequePayment);
    }
    if (clearFilter == BankClearFilter::Cleared) {
        sql += " AND d.\"Cleared\" = ?";
        params.emplace_back(true);
    } else if (clearFilter == BankClearFilter::Uncleared) {
        // A line never ticked may hold no value at all.
        sql += " AND (d.\"Cleared\" = ? OR d.\"Cleared\" IS NULL)";
        params.emplace_back(false);
    }
    sql += " ORDER BY d.\"VoucherDate\", d.\"VoucherNo\", d.\"Year\", d.\"EntryNo\"";

    rows_.clear();
    shownFrom_ = from.DateOnly();
    shownTo_ = to.DateOnly();
    for (Recordset rs = db.Query(sql, params); !rs.Eof(); rs.MoveNext()) {
        BookRow r;
        r.date = DateOf(rs["VoucherDate"]).value_or(Date());
        r.voucherNo = rs["VoucherNo"].TextOr("");
        r.year = static_cast<int>(rs["Year"].AsInt());
        r.entryNo = static_cast<int>(rs["EntryNo"].AsInt());
        r.accountIsNull = rs["AccountNo"].IsNull();
        r.accountNo = rs["AccountNo"].TextOr("");
        r.title = rs["Accounttitle"].TextOr("");
        r.chequeIsNull = rs["InstrumentNo"].IsNull();
        r.cheque = rs["InstrumentNo"].TextOr("");
        r.txnType = rs["TransType"].TextOr("");
        r.credit = rs["CDCrDr"].BoolOr(false);
        r.amount = rs["Amount"].DoubleOr(0);
        // The shown copies start equal to the live ones, so Changed is false until an edit.
        r.cleared = r.shownCleared = rs["Cleared"].BoolOr(false);
        r.clearingDate = r.shownClearingDate = DateOf(rs["ClearingDate"]);
        rows_.push_back(std::move(r));
    }

    // Totals per voucher, year and cheque over the whole period, whatever
    // the lists chose: carried-forward vouchers share numbers across years.
    std::map<TotalKey, double> totals;
    for (Recordset rs = db.Query(
             "SELECT d.\"VoucherNo\", d.\"Year\", d.\"InstrumentNo\","
             " " + Dialect(db).SumAmount("CASE WHEN d.\"CrDr\" THEN d.\"Amount\" ELSE -d.\"Amount\" END") +
                 " AS \"Total\""
             " FROM \"CashHeader\" h INNER JOIN \"CashDetail\" d ON h.\"VoucherNo\" = d.\"VoucherNo\""
             " AND h.\"Year\" = d.\"Year\""
             " WHERE h.\"AccountCode\" = ? AND d.\"VoucherDate\" >= ? AND d.\"VoucherDate\" < ?"
             " AND d.\"InstrumentNo\" IS NOT NULL"
             " GROUP BY d.\"VoucherNo\", d.\"Year\", d.\"InstrumentNo\"",
             {acc, start, end});
         !rs.Eof(); rs.MoveNext())
        totals[{rs["VoucherNo"].TextOr(""), static_cast<int>(rs["Year"].AsInt()), rs["InstrumentNo"].TextOr("")}] =
            rs["Total"].DoubleOr(0);
    for (BookRow& r : rows_) {
        if (r.HasCheque()) {
            // The stored cheque text is the key on both sides, so it must not be trimmed here. A
            // line of 500 in and one of 200 out on the same voucher and cheque both show 300.
            auto it = totals.find({r.voucherNo, r.year, r.cheque});
            r.total = it == totals.end() ? 0.0 : RoundPaiseHalfAway(it->second);
        } else {
            r.total = r.credit ? r.amount : -r.amount;
        }
    }
    balance = BookBalanceAsOn(account, to);
}

// Needs a valid row index. Blocks go by adjacency, not by value alone: with cheques 101, 205, 205,
// 101, row 1 gives rows 1 to 2, while the two 101 lines are separate blocks. The voucher is not
// compared, so neighbouring vouchers with one cheque number form one block.
std::pair<std::size_t, std::size_t> ChequeBlock(const std::vector<BookRow>& rows, std::size_t row) {
    std::size_t first = row, last = row;
    const std::string_view cheque = TrimBlanks(rows[row].cheque);
    if (cheque.empty()) return {first, last};
    auto same = [&](std::size_t r) { return TrimBlanks(rows[r].cheque) == cheque; };
    while (first > 0 && same(first - 1)) --first;
    while (last + 1 < rows.size() && same(last + 1)) ++last;
    return {first, last};
}

void BankRecoRules::ApplyClearingToBlock(int row, bool cleared, std::optional<Date> date) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    if (!rows_[static_cast<std::size_t>(row)].HasCheque()) return;
    const auto [first, last] = ChequeBlock(rows_, static_cast<std::size_t>(row));
    for (std::size_t r = first; r <= last; ++r) {
        rows_[r].cleared = cleared;
        rows_[r].clearingDate = cleared ? date : std::nullopt;
    }
}

void BankRecoRules::ClearedEdited(int row, bool ticked, std::optional<Date> clearingDay) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    BookRow& r = rows_[static_cast<std::size_t>(row)];
    // A tick without a day would store a cleared line the statement cannot
    // place: the line takes the picker's day unless it has one already.
    r.cleared = ticked;
    if (!ticked) r.clearingDate.reset();
    else if (!r.clearingDate) r.clearingDate = clearingDay;
    // For a cheque the whole block takes the picker's day, replacing a date the row already had;
    // the date kept above matters only for a row without a cheque.
    ApplyClearingToBlock(row, ticked, clearingDay);
}

void BankRecoRules::ClearingDateEdited(int row, std::optional<Date> typed) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    BookRow& r = rows_[static_cast<std::size_t>(row)];
    // The day the bank cleared the line is what makes it cleared.
    r.clearingDate = typed;
    r.cleared = typed.has_value();
    // An emptied date passes false and no date, so the whole block is unticked.
    ApplyClearingToBlock(row, typed.has_value(), typed);
}

std::string BankRecoRules::ClearingDateProblems() const {
    const std::string period =
        " (from " + FormatDate(shownFrom_, kDatePattern) + " to " + FormatDate(shownTo_, kDatePattern) + ")";
    std::string text;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const BookRow& r = rows_[i];
        // Lines the user did not change are not judged, so one already stored as cleared on a day
        // outside the period does not block a save. Unticked lines pass too, as they need no date.
        if (!r.Changed() || !r.cleared) continue;
        const bool inside = r.clearingDate && r.clearingDate->DateOnly() >= shownFrom_ &&
                            r.clearingDate->DateOnly() <= shownTo_;
        if (inside) continue;
        text += "Row Number : " + std::to_string(i + 1) + " (" + r.voucherNo + ", Sr. No. " +
                std::to_string(r.entryNo) + ") is marked cleared " +
                (r.clearingDate ? "on " + FormatDate(*r.clearingDate, kDatePattern) + ", outside the period"
                                : std::string("without a clearing date")) +
                ".\n";
    }
    if (text.empty()) return text;
    return text + "Give each a clearing date inside the period" + period +
           ", or untick it. Nothing was saved.";
}

bool BankRecoRules::Save(const std::function<void(const std::string&)>& status) {
    std::vector<std::string> missing;
    // Must come before the writes: it ensures that each changed row marked cleared has a date,
    // which the dereference below relies on.
    if (const std::string problems = ClearingDateProblems(); !problems.empty()) {
        ShowMessage(problems, Icon::Exclamation);
        return false;
    }
    try {
        Connection& db = CompanyDbOf(g_);
        auto holder = CompanyHolder(g_);
        // Declared inside the try, so it is destroyed while an exception unwinds, before the
        // handler runs; the transaction is not held open behind the error message.
        TransactionGuard guard(db);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const BookRow& r = rows_[i];
            if (status) status("Row Number : " + std::to_string(i + 1) + " of " + std::to_string(rows_.size()));
            if (!r.Changed()) continue;
            // An untick writes null, so no old clearing date stays on an uncleared line.
            const Value when = r.cleared ? Value(ToSql(*r.clearingDate)) : Value();
            // The line as it was shown: another save may have moved it to
            // another account, amount or cheque since.
            const std::int64_t n = UpdateRows(
                *holder, daCashDetail::kTable, {{"Cleared", Value(r.cleared)}, {"ClearingDate", when}},
                {{"VoucherNo", Value(r.voucherNo)},
                 {"Year", Value(r.year)},
                 {"EntryNo", Value(r.entryNo)},
                 {"AccountNo", r.accountIsNull ? Value() : Value(r.accountNo)},
                 {"Amount", Value(r.amount)},
                 {"InstrumentNo", r.chequeIsNull ? Value() : Value(r.cheque)}});
            // No match is not a failure: the other changed rows are still committed, and this one
            // is reported afterwards.
            if (n == 0)
                missing.push_back("Row Number : " + std::to_string(i + 1) + "\nVoucherNo = '" + r.voucherNo +
                                  "' And Year = " + std::to_string(r.year) +
                                  " And EntryNo = " + std::to_string(r.entryNo) + " Not Found");
        }
        guard.Commit();
    } catch (const Error& e) {
        ShowError(FailureText(e));
        return false;
    }
    // After the commit the shown values no longer match the table, so the rows are dropped instead
    // of being kept for another save.
    rows_.clear();
    if (status) status("Ready");
    if (!missing.empty()) {
        std::string text;
        for (const std::string& m : missing) text += (text.empty() ? "" : "\n") + m;
        ShowMessage(text, Icon::None);
    }
    ShowMessage("Changes Saved.", Icon::None);
    return true;
}

// The opening balance of the next day is the closing balance of this one: for 29/02/2024 the
// ledger is asked for 01/03/2024, and a debit balance held as -1500 comes out as 1500.00.
std::string BankRecoRules::BookBalanceAsOn(std::string_view accountCode, const Date& asOn) const {
    // Credit positive in the ledger; the bank's money by the books is the
    // debit side. An account without postings keeps its opening balance.
    return Money(-GetOpeningBalance(g_, accountCode, asOn.DateOnly().AddDays(1)));
}

// Works as a pair with DrBalanceFormula, so the balance lands on one side only: 1250.00 gives
// CrBalance=1250.00 beside DrBalance=0, and -300.00 gives CrBalance=0 beside a DrBalance of 300.
std::string CrBalanceFormula(std::string_view balanceText) {
    const double value = Val(balanceText);
    return value >= 0 ? "CrBalance=" + std::string(TrimBlanks(balanceText)) : "CrBalance=0";
}

std::string DrBalanceFormula(std::string_view balanceText) {
    const double value = Val(balanceText);
    return value >= 0 ? "DrBalance=0" : "DrBalance=" + FormulaNumber(std::fabs(value));
}

bool BankRecoRules::PrepareReport(ReportRequest& report, bool printDate, bool printPage) {
    // The account is looked up anew, so the report needs no Display before it and carries the
    // title stored now.
    const std::string code = ToUpperAscii(TrimBlanks(account));
    auto title = code.empty() ? std::nullopt : FindBankAccount(CompanyDbOf(g_), code);
    if (!title) {
        ShowMessage("Account No. Not Valid", Icon::Information);
        return false;
    }
    const std::string balanceText = BookBalanceAsOn(code, to);
    report.Reset();
    report.SetReportFolder(g_.gReportPath);
    report.SetReportFileName("bankrecn.rpt");
    report.SetWindowTitle("Bank: " + *title + " (" + FormatDate(from, kDatePattern) + " to " +
                          FormatDate(to, kDatePattern) + ")");
    report.SetWindowMaximized(true);
    report.SetFormula(0, FormulaAssignment("Header", Value(g_.gCompanyNameSpaced)));
    report.SetFormula(1, FormulaAssignment("title", Value("Bank Reconciliation (" + code + " - " + *title + ")")));
    report.SetFormula(2, printDate ? "printdate='Date : ' + ToText(PrintDate)" : "printdate=''");
    report.SetFormula(3, printPage ? "printpage='Page : ' + ToText(PageNumber,0)" : "printpage=''");
    report.SetFormula(4, FormulaAssignment("criteria", Value("Upto  " + FormatDate(to, kDatePattern))));
    report.SetFormula(5, CrBalanceFormula(balanceText));
    report.SetFormula(6, DrBalanceFormula(balanceText));
    const std::string day = FormulaDatePlain(ToSql(to));
    // Picks what the bank had not cleared by the end of To: a line dated 20/02 and cleared on
    // 04/03 is listed for a To of 29/02. There is no lower date limit, so older uncleared lines
    // are included and From appears only in the window title.
    report.SetSelectionFormula("({CashDetail.Cleared} = False OR {CashDetail.ClearingDate} > " + day +
                               ") AND {CashHeader.AccountCode}=" + FormulaString(code) +
                               " AND {CashDetail.VoucherDate} <= " + day);
    BindReportControl(g_, 3, report);
    if (g_.gCompanyDb) report.BindConnection(*g_.gCompanyDb);
    SetDefaultPrinter(report);
    return true;
}

}  // namespace veltrano
