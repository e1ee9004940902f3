#include "app/yearend/AdvancesCarry.h"

#include <cstdint>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "app/accounts/AdvanceRow.h"
#include "app/accounts/BillSettlement.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/accounts/OpenBill.h"
#include "data/core/daCommon.h"
#include "data/core/daRowFill.h"
#include "data/core/daWriter.h"
#include "data/purchase/daPurchaseHeader.h"
#include "data/sales/daInvoiceHeader.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace veltrano::yearend {

namespace {

struct VoucherKey {
    std::string voucherNo;
    int year = 0;
    auto operator<=>(const VoucherKey&) const = default;
};

using Rows = std::vector<AdvanceRow>;

// The advance rows of the open year as the next year holds them.
struct OpenAdvances {
    std::map<VoucherKey, Rows> rows;
    std::set<VoucherKey> cashVouchers;  // those with a cash or bank line
};

void Add(OpenAdvances& open, AdvanceRow row) {
    open.rows[{row.VoucherNo, row.Year}].push_back(std::move(row));
}

OpenAdvances ReadOpenAdvances(const CarryRun& run) {
    OpenAdvances open;
    const Side& cur = run.current;
    Recordset cash = cur.db->OpenRecordset(
        "SELECT d.\"VoucherNo\", d.\"Year\", d.\"EntryNo\", h.\"VoucherDate\", h.\"AccountCode\" AS \"AgainstCode\","
        " d.\"AccountNo\", d.\"Narration\", d.\"TransType\", d.\"Amount\", d.\"CrDr\", d.\"InstrumentNo\","
        " d.\"ChqDate\", d.\"pendingvoucherno\" AS \"PendingVoucherNo\", d.\"PVoucherYear\","
        " d.\"pamount\" AS \"PAmount\", d.\"Bank\", d.\"Branch\""
        " FROM " + cur.Table("CashHeader") + " h JOIN " + cur.Table("CashDetail") +
            " d ON d.\"VoucherNo\" = h.\"VoucherNo\" AND d.\"Year\" = h.\"Year\"" + PartyJoin(cur, "d.\"AccountNo\"") + " WHERE h.\"Year\" = ? AND d.\"TransType\" = 'N' AND c.\"Crdr\" IN (-1, 0)",
        {run.yearCode}, RecordsetType::Snapshot);
    for (; !cash.Eof(); cash.MoveNext()) {
        AdvanceRow row;
        FillFromRow(cash, row);
        open.cashVouchers.insert({row.VoucherNo, row.Year});
        Add(open, std::move(row));
    }
    // A credit note on an asset party, or a debit note on a liability party,
    // is money the party has with us until it is adjusted.
    Recordset notes = cur.db->OpenRecordset(
        "SELECT n.\"VoucherNo\", n.\"Year\", n.\"VoucherDate\", n.\"againstcode\", n.\"AccountCode\", n.\"CrDr\","
        " n.\"AdjustableAmt\", n.\"AdjustedAmt\" FROM " + cur.Table("CrDrNoteHdr") + " n" +
            PartyJoin(cur, "n.\"AccountCode\"") +
            " WHERE n.\"Year\" = ? AND ((n.\"CrDr\" = ? AND c.\"Crdr\" = -1) OR (n.\"CrDr\" = ? AND c.\"Crdr\" = 0))",
        {run.yearCode, true, false}, RecordsetType::Snapshot);
    for (; !notes.Eof(); notes.MoveNext()) {
        const double balance =
            RoundPaiseHalfAway(notes["AdjustableAmt"].DoubleOr(0) - notes["AdjustedAmt"].DoubleOr(0));
        if (CompareAmounts(balance, 0) == 0) continue;
        AdvanceRow row;
        FillFromRow(notes, row);
        row.EntryNo = 1;
        row.AgainstCode = notes["againstcode"].TextOr("");
        row.AccountNo = notes["AccountCode"].TextOr("");
        row.TransType = "N";
        row.Amount = balance;
        Add(open, std::move(row));
    }
    Recordset kept = cur.db->OpenRecordset("SELECT * FROM " + cur.Table("Advances") + " WHERE \"TransType\" = 'N'",
                                           {}, RecordsetType::Snapshot);
    for (; !kept.Eof(); kept.MoveNext()) {
        AdvanceRow row;
        FillFromRow(kept, row);
        Add(open, std::move(row));
    }
    for (auto& [key, rows] : open.rows) {
        std::sort(rows.begin(), rows.end(), [](const AdvanceRow& a, const AdvanceRow& b) {
            return std::tie(a.EntryNo, a.AccountNo) < std::tie(b.EntryNo, b.AccountNo);
        });
    }
    return open;
}

Rows NextYearRows(const CarryRun& run, const VoucherKey& key) {
    Rows rows;
    Recordset rs = run.next.db->OpenRecordset(
        "SELECT * FROM " + run.next.Table("Advances") + " WHERE \"VoucherNo\" = ? AND \"Year\" = ? ORDER BY \"EntryNo\"",
        {key.voucherNo, key.year}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        AdvanceRow row;
        FillFromRow(rs, row);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string BillName(const std::string& kind) {
    return kind == "S" ? "Sales Invoice" : kind == "P" ? "Purchase Bill" : kind == "C" ? "Credit Note" : "Debit Note";
}

// Undoes what the voucher's next-year rows (of `account` only, when given)
// settled, each against the kind of bill its type names, and deletes them.
void Withdraw(const CarryRun& run, const VoucherKey& key, const Rows& nextRows, const std::string* account) {
    for (const AdvanceRow& row : nextRows) {
        if (account && row.AccountNo != *account) continue;
        if (!BillSettlement::Settles(row.TransType, SettlingKinds::AllBills)) continue;
        double after = 0;
        try {
            after = BillSettlement::Reverse(*run.next.db,
                                            {row.TransType, row.PendingVoucherNo, row.PVoucherYear, row.Amount, row.AccountNo},
                                            SettlingKinds::AllBills, run.next.prefix);
        } catch (const Error& e) {
            // A bill the next year no longer holds has nothing left to undo.
            if (e.Number() == kErrNoCurrentRow) continue;
            throw;
        }
        if (CompareAmounts(after, 0) < 0) {
            throw Error(kErrInvalidArgument, "TransferAdvances",
                        "Withdrawing advance " + key.voucherNo + " of year " + std::to_string(key.year) + " leaves " +
                            BillName(row.TransType) + " " + row.PendingVoucherNo + " of year " +
                            std::to_string(row.PVoucherYear) + " settled below zero in the next financial year.");
        }
    }
    std::string sql = "DELETE FROM " + run.next.Table("Advances") + " WHERE \"VoucherNo\" = ? AND \"Year\" = ?";
    Params params{key.voucherNo, key.year};
    if (account) {
        sql += " AND \"AccountNo\" = ?";
        params.push_back(*account);
    }
    run.next.db->Execute(sql, params);
}

void CopyRows(const CarryRun& run, const Rows& rows, const std::string* account) {
    auto holder = std::make_shared<daCommon>();
    holder->SetConnection(std::shared_ptr<Connection>(run.next.db, [](Connection*) {}));
    const std::string table = run.NextTable("Advances");
    for (const AdvanceRow& row : rows) {
        if (!account || row.AccountNo == *account) InsertRow(holder.get(), table, row);
    }
}

double Sum(const Rows& rows, const std::string* account) {
    std::int64_t total = 0;  // paise
    for (const AdvanceRow& row : rows) {
        if (!account || row.AccountNo == *account) total += ToPaise(row.Amount);
    }
    return FromPaise(total);
}

void CarryVoucher(const CarryRun& run, const VoucherKey& key, const Rows& open) {
    const Rows next = NextYearRows(run, key);
    if (next.empty()) {
        CopyRows(run, open, nullptr);
        return;
    }
    if (CompareAmounts(Sum(open, nullptr), Sum(next, nullptr)) != 0) {
        Withdraw(run, key, next, nullptr);
        CopyRows(run, open, nullptr);
        return;
    }
    std::set<std::string> accounts;
    for (const auto* rows : {&open, &next}) {
        for (const AdvanceRow& row : *rows) accounts.insert(row.AccountNo);
    }
    std::vector<std::string> changed;
    for (const std::string& account : accounts) {
        if (CompareAmounts(Sum(open, &account), Sum(next, &account)) != 0) changed.push_back(account);
    }
    if (changed.empty()) return;
    // A changed account's rows go back under their own entry numbers; when
    // the next year has given one of those numbers to a row that stays, only
    // the whole voucher can be replaced without losing or doubling a row.
    std::set<int> staying;
    for (const AdvanceRow& row : next) {
        if (std::find(changed.begin(), changed.end(), row.AccountNo) == changed.end()) staying.insert(row.EntryNo);
    }
    for (const AdvanceRow& row : open) {
        const bool moves = std::find(changed.begin(), changed.end(), row.AccountNo) != changed.end();
        if (moves && staying.count(row.EntryNo)) {
            Withdraw(run, key, next, nullptr);
            CopyRows(run, open, nullptr);
            return;
        }
    }
    for (const std::string& account : changed) {
        Withdraw(run, key, next, &account);
        CopyRows(run, open, &account);
    }
}

// The vouchers of the open year's register, of any type: those it carried
// into the next year as register advances.
std::set<VoucherKey> RegisterVouchers(const CarryRun& run) {
    std::set<VoucherKey> out;
    Recordset rs = run.current.db->OpenRecordset(
        "SELECT DISTINCT \"VoucherNo\", \"Year\" FROM " + run.current.Table("Advances"), {}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        out.insert({rs["VoucherNo"].TextOr(""), static_cast<int>(rs["Year"].IntOr(0))});
    }
    return out;
}

// Withdraws the carried vouchers that are no longer open here: those of the
// open year's code, and the register advances of earlier years that the
// open year has set against bills since; each named, with what it settled
// in the next year open again there. Then carries each voucher of
// `candidates`. An earlier year's advance the next year holds and the open
// year's register does not is the next year's own, typed there.
void CarryAdvances(const CarryRun& run, const OpenAdvances& open, const std::set<VoucherKey>& candidates) {
    const std::set<VoucherKey> register_ = RegisterVouchers(run);
    Recordset carried = run.next.db->OpenRecordset(
        "SELECT DISTINCT \"VoucherNo\", \"Year\" FROM " + run.next.Table("Advances") +
            " WHERE \"Year\" <> ? ORDER BY \"VoucherNo\", \"Year\"",
        {run.nextYearCode}, RecordsetType::Snapshot);
    std::vector<VoucherKey> gone;
    for (; !carried.Eof(); carried.MoveNext()) {
        VoucherKey key{carried["VoucherNo"].TextOr(""), static_cast<int>(carried["Year"].IntOr(0))};
        const bool ours = key.year == run.yearCode || register_.count(key);
        if (ours && !open.rows.count(key)) gone.push_back(std::move(key));
    }
    carried.Close();
    for (const VoucherKey& key : gone) {
        const Rows rows = NextYearRows(run, key);
        const bool settled = std::any_of(rows.begin(), rows.end(), [](const AdvanceRow& row) {
            return BillSettlement::Settles(row.TransType, SettlingKinds::AllBills);
        });
        Withdraw(run, key, rows, nullptr);
        run.Line("Advance " + key.voucherNo + "; Year: " + std::to_string(key.year) +
                 "; no longer open in this year: removed from the next financial year" +
                 (settled ? ", and the bills it settled there are open again by as much." : "."));
    }
    run.At(CarryStep::Advances);
    for (const VoucherKey& key : candidates) CarryVoucher(run, key, open.rows.at(key));
}

// The next year keeps one bill under a number and year, and its receipts
// and payments name a bill by them alone: a note typed under the number of
// a bill of its year would be written over that bill there, or deleted with
// it, and the bill's open balance lost. While either of the two is open the
// run stops, nothing written, and says which two share the number.
template <typename H>
void RefuseNoteOverBill(const CarryRun& run, bool credit, const std::string& number, int year, double noteOpen) {
    constexpr bool sales = std::is_same_v<H, daInvoiceHeader>;
    const char* table = sales ? "InvoiceHeader" : "PurchaseHeader";
    const char* numberColumn = sales ? "InvoiceNo" : "PNumber";
    const char* doneColumn = sales ? "AmountReceived" : "AmountPaid";
    Recordset bill = run.current.db->OpenRecordset(
        "SELECT \"Total\", " + Dialect::QuoteIdentifier(doneColumn) + " FROM " + run.current.Table(table) +
            " WHERE " + Dialect::QuoteIdentifier(numberColumn) + " = ? AND \"Year\" = ?",
        {number, year}, RecordsetType::Snapshot);
    if (bill.Eof()) return;
    const bool billOpen = ledger::BillIsOpen(bill["Total"].DoubleOr(0), bill[doneColumn].DoubleOr(0));
    if (!billOpen && CompareAmounts(noteOpen, 0) <= 0) return;
    throw Error(kErrInvalidArgument, "TransferAdvances",
                BillName(credit ? "C" : "D") + " " + number + " of year " + std::to_string(year) +
                    " cannot be carried to the next financial year: " + BillName(sales ? "S" : "P") + " " + number +
                    " of that year has the same number, and the next year keeps one bill under a number. Enter the "
                    "note again under a number of its own, then run the transfer again.");
}

// The notes that stand as bills: a debit note on an asset party is a sales
// invoice to collect, a credit note on a liability party a bill to pay.
template <typename H>
void CarryNoteBills(const CarryRun& run, bool credit, int categoryCrDr) {
    const Side& cur = run.current;
    Recordset notes = cur.db->OpenRecordset(
        "SELECT n.\"VoucherNo\", n.\"Year\", n.\"VoucherDate\", n.\"againstcode\", n.\"AccountCode\","
        " n.\"AdjustableAmt\", n.\"AdjustedAmt\" FROM " + cur.Table("CrDrNoteHdr") + " n" +
            PartyJoin(cur, "n.\"AccountCode\"") +
            " WHERE n.\"Year\" = ? AND n.\"CrDr\" = ? AND c.\"Crdr\" = ? ORDER BY n.\"VoucherDate\", n.\"VoucherNo\"",
        {run.yearCode, credit, categoryCrDr}, RecordsetType::Snapshot);
    for (; !notes.Eof(); notes.MoveNext()) {
        H bill;
        const std::string number = notes["VoucherNo"].TextOr("");
        const Value& date = notes["VoucherDate"];
        if constexpr (std::is_same_v<H, daInvoiceHeader>) {
            bill.InvoiceNo = number;
            bill.Year = static_cast<std::int32_t>(notes["Year"].IntOr(0));
            bill.InvoiceDate = date.IsNull() ? "" : date.AsText();
            bill.InvoiceType = "43";
            bill.SalesAccount = notes["againstcode"].TextOr("");
            bill.AmountReceived = notes["AdjustedAmt"].DoubleOr(0);
        } else {
            bill.PNumber = number;
            bill.InvoiceNo = number;
            bill.Year = static_cast<double>(notes["Year"].IntOr(0));
            bill.PNumberDate = date.IsNull() ? "" : date.AsText();
            bill.InvoiceDate = bill.PNumberDate;
            bill.InvoiceType = "21";
            bill.PurchaseAccount = notes["againstcode"].TextOr("");
            bill.AmtToPay = -1;
            bill.AmountPaid = notes["AdjustedAmt"].DoubleOr(0);
        }
        bill.PartyCode = notes["AccountCode"].TextOr("");
        bill.Total = notes["AdjustableAmt"].DoubleOr(0);
        RefuseNoteOverBill<H>(run, credit, number, static_cast<int>(notes["Year"].IntOr(0)),
                              RoundPaiseHalfAway(bill.Total - notes["AdjustedAmt"].DoubleOr(0)));
        if constexpr (std::is_same_v<H, daInvoiceHeader>) {
            CarryInvoice(run, bill);
        } else {
            CarryPurchaseBill(run, bill);
        }
    }
}

}  // namespace

void TransferAdvances(const CarryRun& run) {
    run.Line("Transfer Advances Vouchers Started!");
    const OpenAdvances open = ReadOpenAdvances(run);
    std::set<VoucherKey> candidates;
    for (const auto& [key, rows] : open.rows) candidates.insert(key);
    CarryAdvances(run, open, candidates);
    run.At(CarryStep::NoteBills);
    CarryNoteBills<daInvoiceHeader>(run, false, -1);
    CarryNoteBills<daPurchaseHeader>(run, true, 0);
    run.Line("Transfer Advances Vouchers Over!");
}

void SyncAdvances(const CarryRun& run) {
    run.Line("Advances Syncronisation Started!");
    const OpenAdvances open = ReadOpenAdvances(run);
    CarryAdvances(run, open, open.cashVouchers);
    run.Line("Advances Syncronisation Over!");
}

}  // namespace veltrano::yearend
