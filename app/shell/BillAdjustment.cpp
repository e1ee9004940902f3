/*
 * Lists one account's bills that can still be adjusted and lets the user tick those to settle.
 * Load takes the account, kind and voucher from the context, fills the sheet from ListPendingBills
 * and sets the totals shown. A tick then moves the running figure through the sheet's change
 * event, while AutoAdjust sets ticks from an amount. The choice leaves in one of three ways:
 * SelectSingle puts the active row into the context, WriteIntoCaller spreads the ticked rows over
 * the calling sheet, and Settle marks the ticked bills fully settled in the database. Load must
 * come first.
 */
#include "app/shell/BillAdjustment.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>

#include "app/core/CompanyDbAccess.h"
#include "app/core/SaveFrame.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRGBL_Records.h"
#include "app/core/ZRTRANS.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/accounts/OpenBill.h"
#include "data/core/daWriter.h"
#include "data/purchase/daPurchaseHeader.h"
#include "data/sales/daInvoiceHeader.h"
#include "platform/db/Dialect.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

std::string Trimmed(std::string_view text) {
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    size_t e = text.find_last_not_of(" \t");
    return std::string(text.substr(b, e - b + 1));
}

std::optional<Date> DateOf(const Value& v) {
    if (v.IsNull()) return std::nullopt;
    SqlDate d = v.AsDate();
    return Date::FromParts(d.year, d.month, d.day);
}

// Bills match without regard to case, as the databases compare them.
using BillKey = std::pair<int, std::string>;
// Hash and equality both compare the number exactly, so whoever builds a key must put the number
// in capitals first; "ab1" and "AB1" would otherwise be two bills.
struct BillKeyHash {
    std::size_t operator()(const BillKey& k) const {
        return std::hash<std::string>{}(k.second) * 31 + static_cast<std::size_t>(k.first);
    }
};

// The order date serves only to sort the list and is dropped when the bills are handed out.
struct Listed {
    PendingBill bill;
    std::optional<Date> orderDate;
};

// Fills `h` from the stored bill of its key, the row locked until the
// transaction ends; false when there is none or it is not `account`'s
// (codes compare without case, as the databases compare them).
template <typename Header>
bool ReadAccountsBill(daCommon* holder, Header& h, const std::string& account) {
    // The party is compared only after the row was found; before that the header holds nothing but
    // its key.
    return ReadRecord(holder, h, RowLock::UntilCommit) && EqualsNoCase(h.PartyCode, account);
}

// What the bill has settled becomes its total, through its header's one
// writer, the rest of the row as stored. False, with nothing written, when
// there is no such bill or it is not `account`'s. Sales invoices ("S") and
// purchase bills ("P") only.
bool SettleInFull(const ZRGBL& g, std::string_view kind, const std::string& billNo, int year,
                  const std::string& account) {
    auto holder = CompanyHolder(g);
    if (kind == "P") {
        daPurchaseHeader h;
        h.PNumber = billNo;
        h.Year = year;
        if (!ReadAccountsBill(holder.get(), h, account)) return false;
        // The total comes from the row just locked, not from the sheet. A bill of 500 with 200
        // paid ends at 500 paid, even if a further payment came in after the list was shown.
        h.AmountPaid = h.Total;
        WritePurchaseHeaderRow(holder.get(), h, false);
        return true;
    }
    daInvoiceHeader h;
    h.InvoiceNo = billNo;
    h.Year = year;
    if (!ReadAccountsBill(holder.get(), h, account)) return false;
    h.AmountReceived = h.Total;
    WriteInvoiceHeaderRow(holder.get(), h, false);
    return true;
}

}  // namespace

// Works in two passes: first the account's open bills, then, when a voucher is being edited, the
// amounts that voucher has already taken, which are added back so they can be adjusted again. An
// unknown kind gives an empty list.
std::vector<PendingBill> ListPendingBills(Connection& db, std::string_view kind, std::string_view account,
                                          std::string_view voucherNo, int yearCode, BillLookupType source,
                                          std::optional<Error>* failure) {
    const BillTable* s = BillTableOf(kind);
    if (!s) return {};
    const bool purchase = kind == "P";

    // Table and column names differ by kind, so each column gets a fixed alias and the loop below
    // reads every kind alike. Names are quoted into the text; values go in as parameters.
    std::string pendingSql =
        "SELECT h." + Dialect::QuoteIdentifier(s->number) + " AS billno, h.\"Year\" AS billyear, h." +
        Dialect::QuoteIdentifier(s->date) + " AS billdate, h." + Dialect::QuoteIdentifier(s->orderDate) +
        " AS orderdate, h." + Dialect::QuoteIdentifier(s->total) + " AS total, h." + Dialect::QuoteIdentifier(s->done) +
        " AS done" + (purchase ? ", h.\"InvoiceNo\" AS supplierno" : "") + " FROM " +
        Dialect::QuoteIdentifier(s->table) + " h WHERE h." + Dialect::QuoteIdentifier(s->party) + " = ?";
    Params pendingParams{std::string(account)};
    // Where the table has a note flag, the flag tells its kinds apart: true for "C", false for the
    // other.
    if (s->noteFlag) {
        pendingSql += " AND h." + Dialect::QuoteIdentifier(s->noteFlag) + " = ?";
        pendingParams.push_back(kind == "C");
    }
    pendingSql += " ORDER BY h.\"Year\", h." + Dialect::QuoteIdentifier(s->orderDate) + ", h." +
                  Dialect::QuoteIdentifier(s->number);

    // Read as they come: a party's open bills may run to many thousands, and
    // a copy of all of them held beside the list cost more for each bill
    // the longer the list grew.
    std::vector<Listed> rows;
    for (Recordset rs = db.OpenRecordset(pendingSql, pendingParams, RecordsetType::ForwardOnly); !rs.Eof();
         rs.MoveNext()) {
        const double total = rs["total"].DoubleOr(0), done = rs["done"].DoubleOr(0);
        // Settled bills are dropped here, but one that the edited voucher settled comes back in
        // the second pass.
        if (!ledger::BillIsOpen(total, done)) continue;
        const double pending = FromPaise(ledger::PendingPaise(total, done));
        Listed l;
        l.bill.billNo = rs["billno"].TextOr("");
        l.bill.year = static_cast<int>(rs["billyear"].IntOr(0));
        l.bill.date = DateOf(rs["billdate"]);
        l.bill.total = rs["total"].DoubleOr(0);
        l.bill.pending = pending;
        if (purchase) l.bill.supplierInvoiceNo = rs["supplierno"].TextOr("");
        l.orderDate = DateOf(rs["orderdate"]);
        rows.push_back(std::move(l));
    }

    // Without a voucher number, or for a source with no table of settling rows, the list is
    // complete and already in the order of the query.
    const SettlingRowsTable* d = SettlingRowsOf(source);
    if (!voucherNo.empty() && d) {
        std::unordered_map<BillKey, size_t, BillKeyHash> byKey;
        byKey.reserve(rows.size());
        // Positions are stored, not pointers, because the rows appended below may make the vector
        // move its elements.
        for (size_t i = 0; i < rows.size(); ++i) byKey[{rows[i].bill.year, ToUpperAscii(rows[i].bill.billNo)}] = i;
        // What the calling voucher already adjusted: its own rows of this
        // kind. Purchase rows count even when their bill is gone.
        auto col = [](const char* name) { return "d." + Dialect::QuoteIdentifier(name); };
        // Signs are ignored and all the voucher's rows for one bill are summed: rows of 200 and
        // -50 count as 250 adjusted. The outer join for purchases keeps a row whose bill no longer
        // exists, with a null total; for other kinds the inner join drops it.
        std::string adjSql = "SELECT " + col(d->billNo) + " AS billno, " + col(d->billYear) + " AS billyear, " +
                             Dialect(db).SumAmount("ABS(" + col(d->amount) + ")") + " AS adjusted, h." +
                             Dialect::QuoteIdentifier(s->total) + " AS total, h." +
                             Dialect::QuoteIdentifier(s->orderDate) + " AS orderdate" +
                             (purchase ? ", h.\"InvoiceNo\" AS supplierno" : "") + " FROM " +
                             Dialect::QuoteIdentifier(d->table) + " d " + (purchase ? "LEFT JOIN " : "INNER JOIN ") +
                             Dialect::QuoteIdentifier(s->table) + " h ON h." + Dialect::QuoteIdentifier(s->number) +
                             " = " + col(d->billNo) + " AND h.\"Year\" = " + col(d->billYear);
        // Parameters bind by position. The note flag stands in the join, ahead of the WHERE
        // clause, so its value must be pushed before the others.
        Params adjParams;
        if (s->noteFlag) {
            adjSql += " AND h." + Dialect::QuoteIdentifier(s->noteFlag) + " = ?";
            adjParams.push_back(kind == "C");
        }
        adjSql += " WHERE " + col(d->voucherNo) + " = ? AND " + col(d->year) + " = ? AND " + col(d->kind) + " = ?";
        adjParams.push_back(std::string(voucherNo));
        adjParams.push_back(yearCode);
        adjParams.push_back(std::string(kind));
        if (d->account) {
            adjSql += " AND " + col(d->account) + " = ?";
            adjParams.push_back(std::string(account));
        }
        // Rows that name no bill are left out, as there is nothing to match them with. The
        // grouping has to repeat each selected column that is not summed, the supplier's number
        // for purchases included.
        adjSql += " AND " + col(d->billNo) + " IS NOT NULL AND " + col(d->billNo) + " <> ''" + " GROUP BY " +
                  col(d->billYear) + ", " + col(d->billNo) + ", h." + Dialect::QuoteIdentifier(s->total) + ", h." +
                  Dialect::QuoteIdentifier(s->orderDate) + (purchase ? ", h.\"InvoiceNo\"" : "") + " ORDER BY " +
                  col(d->billYear) + ", " + col(d->billNo);

        // The two lists are walked in the order of this key; a bad
        // adjustment ends the walk there, keeping what came before it.
        auto walkKey = [](int year, const std::string& billNo) { return std::to_string(year) + billNo; };
        std::optional<std::string> stoppedAt;
        Recordset rs = db.Query(adjSql, adjParams);
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::string billNo = rs["billno"].TextOr("");
            const int year = static_cast<int>(rs["billyear"].IntOr(0));
            const double adjusted = RoundPaiseHalfAway(rs["adjusted"].DoubleOr(0));
            auto found = byKey.find({year, ToUpperAscii(billNo)});
            if (found != byKey.end()) {
                // The bill is still partly open, so the voucher's own share is added back: of a
                // bill of 500 this voucher took 200, 300 is pending, and 500 is offered.
                PendingBill& b = rows[found->second].bill;
                b.pending = RoundPaiseHalfAway(b.pending + adjusted);
                continue;
            }
            // Settled in full by this voucher: offered again with what it took.
            Listed l;
            l.bill.billNo = billNo;
            l.bill.year = year;
            // A null total must not pass as 0 here. With a place for the failure, the walk stops
            // and the caller gets the shortened list together with the error; without one, the
            // error goes up and there is no list.
            try {
                l.bill.total = rs["total"].AsDouble();  // a missing bill raises "Invalid use of Null"
            } catch (const Error& e) {
                if (!failure) throw;
                *failure = e;
                stoppedAt = walkKey(year, billNo);
                break;
            }
            l.bill.pending = adjusted;
            if (purchase) l.bill.supplierInvoiceNo = rs["supplierno"].TextOr("");
            l.orderDate = DateOf(rs["orderdate"]);
            rows.push_back(std::move(l));
        }
        // Keys compare as text and the cut applies to both passes. If the walk stopped at bill 12
        // of 2007, the key is "200712": "20079" is removed, "20071" stays.
        if (stoppedAt)
            std::erase_if(rows, [&](const Listed& l) { return walkKey(l.bill.year, l.bill.billNo) >= *stoppedAt; });
        // One order for both lists, the pending list's own: year, bill date,
        // bill number. (Walking two lists sorted differently would offer a
        // bill twice.)
        // Each bill's key is made once, not at every comparison.
        auto key = [](const Listed& l) {
            // False sorts before true, so within a year the bills without an order date come
            // first. The 0 only fills their place, leaving the number to decide between them.
            return std::make_tuple(l.bill.year, l.orderDate.has_value(),
                                   l.orderDate ? l.orderDate->DayNumber() : std::int64_t{0}, ToUpperAscii(l.bill.billNo));
        };
        // The call inside decltype is not evaluated, so an empty list is no problem here.
        std::vector<std::pair<decltype(key(rows.front())), Listed>> keyed;
        keyed.reserve(rows.size());
        // std::move is only a cast; the bill is moved inside emplace_back, after key(l) has read
        // it.
        for (Listed& l : rows) keyed.emplace_back(key(l), std::move(l));
        // Only the keys are compared, since Listed has no order of its own.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        rows.clear();
        for (auto& k : keyed) rows.push_back(std::move(k.second));
    }

    std::vector<PendingBill> out;
    out.reserve(rows.size());
    for (Listed& l : rows) out.push_back(std::move(l.bill));
    return out;
}

// The sign becomes a suffix: 1250.5 gives "1250.50Cr", -80 gives "80.00Dr", and zero counts as
// credit.
std::string AccountBalanceText(double closingBalance) {
    return FormatNumber(std::fabs(closingBalance), "0.00") + (closingBalance >= 0 ? "Cr" : "Dr");
}

BillAdjustment::BillAdjustment() : sheet_(6, 1) {
    static const char* headers[] = {" ", "Voucher No.", "Inv. Amt.", "Pending Amt.", "Date", "F.Y."};
    for (int c = 1; c <= 6; ++c) sheet_.SetHeading(c, headers[c - 1]);
    sheet_.SetCellKind(kColTick, kGridAll, GridCellKind::CheckBox());
    sheet_.SetCellKind(kColBillNo, kGridAll, GridCellKind::Text(30));
    sheet_.SetCellKind(kColTotal, kGridAll, GridCellKind::Number(2, -99999999.99, 99999999.99));
    sheet_.SetCellKind(kColPending, kGridAll, GridCellKind::Number(2, 0, 99999999));
    sheet_.SetCellKind(kColDate, kGridAll, GridCellKind::Text(10));
    const double widths[] = {3.5, 8.75, 10.5, 11.08, 8.75, 8.75};
    for (int c = 1; c <= 6; ++c) sheet_.SetColumnWidth(c, widths[c - 1]);
    for (int c = 2; c <= 6; ++c) sheet_.SetLocked(c, kGridAll, true);
    sheet_.SetText(kColTick, 1, "0", GridModel::Notify::No);
    // Only a change in the tick column of a data row moves the running figure. The handler holds
    // this, so the object must stay where it was built.
    sheet_.Events().change = [this](int col, int row) {
        if (col == kColTick && row >= 1) TickChanged(row);
    };
}

void BillAdjustment::AddRow(int row, const PendingBill& bill) {
    const auto no = GridModel::Notify::No;
    sheet_.SetText(kColTick, row, "0", no);
    sheet_.SetText(kColBillNo, row, bill.billNo, no);
    sheet_.SetText(kColPending, row, FormatNumber(bill.pending, "0.00"), no);
    sheet_.SetText(kColDate, row, bill.date ? FormatDate(*bill.date, kDatePattern) : std::string(), no);
    // A year column of 7 marks the purchase layout, where column 6 holds the supplier's invoice
    // number. Otherwise column 6 is the year itself, written next.
    if (yearColumn_ == 7) sheet_.SetText(6, row, bill.supplierInvoiceNo, no);
    sheet_.SetText(yearColumn_, row, FormatNumber(bill.year, "0000"), no);
    sheet_.SetText(kColTotal, row, FormatNumber(bill.total, "0.00"), no);
    runningTotal_ += bill.pending;
    ++billCount_;
}

void BillAdjustment::Load(const ZRGBL& g) {
    runningTotal_ = 0;
    adjustNowValue_ = 0;
    kind_ = g.gBillLookupKind;
    // Only modes 1 and 2 list bills. In other modes the sheet is left alone, but the figures at
    // the end are still set.
    const int mode = static_cast<int>(Val(g.gBillLookupVoucherType));
    if (mode == 1 || mode == 2) {
        if (kind_ == "P") {
            // The seventh column must exist before it is given a heading and a cell kind, and
            // yearColumn_ must be set before AddRow runs, which picks its layout by it.
            sheet_.SetMaxCols(7);
            // Column 6 becomes the supplier's invoice number, the year moves to 7.
            sheet_.SetHeading(7, "F.Y.");
            sheet_.SetHeading(6, "Inv. No.");
            sheet_.SetCellKind(7, kGridAll, GridCellKind::Text(10));
            sheet_.SetLocked(7, kGridAll, true);
            sheet_.SetColumnWidth(7, sheet_.ColumnWidth(6));
            yearColumn_ = 7;
        }
        if (BillTableOf(kind_)) {
            sheet_.SetMaxRows(0);
            billCount_ = 0;
            // Error number 20 is passed over without a message; others are shown, and Load goes on
            // to the totals either way.
            auto report = [](const Error& e) {
                if (e.Number() != 20) ShowMessage(FailureText(e), Icon::Question, " " + std::to_string(e.Number()));
            };
            try {
                // A failure part way through still delivers bills: they are put on the sheet
                // first, and the message follows.
                std::optional<Error> failure;
                const std::vector<PendingBill> bills =
                    ListPendingBills(CompanyDbOf(g), kind_, g.gBillLookupAccount, g.gBillLookupVoucherNo,
                                     voucherYear.value_or(g.gYearCode), lookupType, &failure);
                // The rows all at once: grown one at a time, the sheet went
                // over its new row's cells each time.
                sheet_.SetMaxRows(static_cast<int>(bills.size()));
                int row = 0;
                for (const PendingBill& b : bills) AddRow(++row, b);
                if (failure) report(*failure);
            } catch (const Error& e) {
                report(e);
            }
        }
    }
    // AddRow has summed the pending amounts by now. The sum is kept as text, and the counter goes
    // back to zero.
    balanceAmount_ = FormatNumber(runningTotal_, "0.00");
    adjustNow_ = "0.00";
    runningTotal_ = 0;
    accountBalance_ = AccountBalanceText(GetClosingBalance(g, g.gBillLookupAccount));
}

// Finds the first row, in list order, whose bill number starts with the text, whatever its case:
// "in1" finds "IN100" but not "XIN1". The row found becomes the active one, which is the row
// SelectSingle reads. Blank text finds nothing and leaves the active cell alone.
bool BillAdjustment::Search(std::string_view text) {
    const std::string wanted = ToUpperAscii(Trimmed(text));
    if (wanted.empty()) return false;
    for (int row = 1; row <= sheet_.MaxRows(); ++row) {
        if (ToUpperAscii(sheet_.Text(kColBillNo, row)).rfind(wanted, 0) == 0) {
            sheet_.SetTopRow(row);
            sheet_.SetActiveCell(kColBillNo, row);
            return true;
        }
    }
    return false;
}

bool BillAdjustment::IsTicked(int row) const { return sheet_.Text(kColTick, row) == "1"; }

// The tick is read in its new state: setting it adds the row's pending amount, clearing it takes
// the amount off again. Rounding to the paisa at each step keeps binary remainders from adding up
// over many clicks.
void BillAdjustment::TickChanged(int row) {
    const double amount = Val(sheet_.Text(kColPending, row));
    adjustNowValue_ = RoundPaiseHalfAway(adjustNowValue_ + (IsTicked(row) ? amount : -amount));
    adjustNow_ = FormatNumber(adjustNowValue_, "0.00");
}

double BillAdjustment::AmountFromAnswer(bool cancelled, std::string_view answer) {
    if (cancelled) return 0;
    // Blanks are dropped wherever they stand, so "1 500" reads as 1500. Text that is no number
    // gives 0, which AutoAdjust ignores.
    std::string packed;
    for (char c : answer)
        if (c != ' ') packed += c;
    // Read whole: "300x" is no amount, so nothing is ticked for it, as for
    // any other text.
    return PlainNumber(packed).value_or(0);
}

// Ticks bills from the top while the amount covers them in full. With 500 against 200, 250 and
// 100, the first two are ticked and 50 is left; the third is too large, and the loop ends there
// without trying later, smaller bills. No bill is ticked for a part of its amount.
void BillAdjustment::AutoAdjust(double amount) {
    if (CompareAmounts(amount, 0) <= 0) return;
    double remainder = RoundPaiseHalfAway(amount);
    for (int row = 1; row <= billCount_; ++row) {
        const double pending = Val(sheet_.Text(kColPending, row));
        if (CompareAmounts(pending, remainder) > 0) break;
        sheet_.SetText(kColTick, row, "1", GridModel::Notify::No);
        remainder = RoundPaiseHalfAway(remainder - pending);
        if (AmountsEqual(remainder, 0)) break;
    }
}

void BillAdjustment::SelectSingle(ZRGBL& g) const {
    const int row = sheet_.ActiveRow();
    g.gBillLookupBillNo = sheet_.Text(kColBillNo, row);
    g.gBillLookupAmount = Val(sheet_.Text(kColPending, row));
    // The year is passed on only for a kind with a bill table; otherwise the context keeps the
    // year it had.
    if (BillTableOf(kind_)) g.gBillLookupBillYear = static_cast<int>(Val(sheet_.Text(yearColumn_, row)));
}

// Spreads the ticked bills over the caller's sheet, one row each, starting at callerRow, and
// returns how many were written. With two ticks and callerRow 4, rows 4 and 5 are filled and the
// rows below move down by one. The columns to fill depend on the calling screen's type; Settlement
// has no such sheet and gets 0.
int BillAdjustment::WriteIntoCaller(GridModel& caller, int callerRow, const ChequeDetails& cheque) const {
    const bool withCheque = lookupType == BillLookupType::CashBank || lookupType == BillLookupType::Advances;
    int billCol = 0, yearCol = 0;
    std::vector<int> amountCols;
    switch (lookupType) {
        case BillLookupType::CashBank:
        case BillLookupType::Advances: billCol = 5; amountCols = {6, 7, 12}; yearCol = 11; break;
        case BillLookupType::Note: billCol = 2; amountCols = {4, 7}; yearCol = 3; break;
        case BillLookupType::Journal: billCol = 4; amountCols = {6, 8}; yearCol = 5; break;
        case BillLookupType::Settlement: return 0;
    }
    const auto no = GridModel::Notify::No;
    std::vector<std::string> copied;
    int target = 0;
    int written = 0;
    for (int row = 1; row <= billCount_; ++row) {
        if (!IsTicked(row)) continue;
        if (written == 0) {
            target = callerRow;
            // The cheque details go in before the row is copied, so that the rows inserted for
            // further bills carry them too.
            if (withCheque) {
                caller.SetText(9, target, cheque.number, no);
                caller.SetText(13, target, cheque.date ? FormatDate(*cheque.date, kDatePattern) : std::string(), no);
                caller.SetText(14, target, cheque.bank, no);
                caller.SetText(15, target, cheque.branch, no);
            }
            for (int c = 1; c <= caller.MaxCols(); ++c) copied.push_back(caller.Text(c, target));
        } else {
            // The sheet grows by one row first, so that the insertion has room and the last row is
            // not pushed off the end.
            caller.SetMaxRows(caller.MaxRows() + 1);
            caller.InsertRows(target + 1, 1);
            ++target;
            for (int c = 1; c <= caller.MaxCols(); ++c) caller.SetText(c, target, copied[c - 1], no);
        }
        // Comes after the copy of the first row, whose bill, amounts and year must be overwritten
        // with those of this bill.
        caller.SetText(billCol, target, sheet_.Text(kColBillNo, row), no);
        for (int c : amountCols) caller.SetText(c, target, sheet_.Text(kColPending, row), no);
        caller.SetText(yearCol, target, sheet_.Text(yearColumn_, row), no);
        if (withCheque) caller.SetText(8, target, kind_ == "S" || kind_ == "D" ? "Cr" : "Dr", no);
        ++written;
    }
    return written;
}

bool BillAdjustment::Settle(const ZRGBL& g, bool hasModifyRight) const {
    const BillTable* s = BillTableOf(kind_);
    if (!s || s->noteFlag) return true;  // the account master settles invoices only
    std::vector<int> ticked;
    for (int row = 1; row <= billCount_; ++row)
        if (IsTicked(row)) ticked.push_back(row);
    // Stands before the check of the right, so a user without it can still leave the screen when
    // nothing is ticked.
    if (ticked.empty()) return true;
    if (!hasModifyRight) {
        ShowMessage("You do not have the right to modify bills of this account.", Icon::Exclamation);
        return false;
    }
    // A bill settled here in a year already carried forward is still open
    // in the next year until 4 AR/AP Trf runs again: the frame tells so.
    // Nothing in memory changes before the commit, so a roll-back leaves
    // the sheet as it was.
    return voucher::RunSave(
        g,
        [&](Connection&) -> std::optional<std::string> {
            std::string remark = "Bills settled:";
            for (int row : ticked) {
                const std::string billNo = sheet_.Text(kColBillNo, row);
                const int year = static_cast<int>(Val(sheet_.Text(yearColumn_, row)));
                // One bill that is gone or belongs to another account raises and ends the whole
                // save, so the ticked bills are settled together or not at all.
                if (!SettleInFull(g, kind_, billNo, year, g.gBillLookupAccount))
                    throw Error(kErrNoCurrentRow, "zrcblookup",
                                "Bill " + billNo + " of " + FormatNumber(year, "0000") +
                                    " does not belong to account " + g.gBillLookupAccount + ".");
                remark += " " + billNo + "/" + FormatNumber(year, "0000");
            }
            // The remark is cut to 255 characters, if need be in the middle of a bill. With
            // entries such as " IN100/2007", 11 characters after the opening 14, the 22nd loses
            // its last digit. The bills are settled all the same.
            if (remark.size() > 255) remark.resize(255);
            // Logged inside the same save as the bills, so the entry does not stand without them.
            ZRTRANS::WriteEventLog(g, kBillSettlementProgramId, g.gBillLookupAccount, "", "M", remark,
                                   ZRTRANS::kDataModified);
            return std::nullopt;
        },
        [](const std::string&) {},
        voucher::SaveFrame([](const Error& e) {
            ShowMessage(std::to_string(e.Number()) + " - " + FailureText(e), Icon::Critical);
        }));
}

}  // namespace veltrano
