/*
 * Keeps each bill's settled amount in step with the voucher rows that pay it. Apply and Reverse
 * share one path: the row's kind picks the bill table, KeyOf builds the key condition, LockBill
 * reads the bill under lock, and StoreDone writes the new settled amount. Both need a transaction
 * the caller has opened, because the figure read must still hold when it is written.
 * ReverseVoucherRows undoes a whole stored voucher by deleting its rows and running Reverse on
 * each.
 */
#include "app/accounts/BillSettlement.h"

#include <vector>

#include "common/AsciiText.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano::BillSettlement {

namespace {

// The bill's key condition and its values: number, year, and for notes the flag.
struct BillKey {
    // The condition holds only "?" marks, so the values in params must stay in the order in which
    // the marks appear.
    std::string where;
    Params params;
};

BillKey KeyOf(const BillTable& t, const SettlingRow& row) {
    BillKey k{" WHERE " + Dialect::QuoteIdentifier(t.number) + " = ? AND \"Year\" = ?", {row.billNo, row.billYear}};
    // A table with a note flag holds credit and debit notes together, and number and year alone
    // could name either one; "C" binds true, "D" false.
    if (t.noteFlag) {
        k.where += " AND " + Dialect::QuoteIdentifier(t.noteFlag) + " = ?";
        k.params.push_back(row.kind == "C");
    }
    return k;
}

struct Settled {
    double limit = 0;
    double done = 0;
    std::string party;
};

// The bill's limit, settled amount and party, the row locked until the
// caller's transaction ends; 3021 when there is no such bill.
Settled LockBill(Connection& db, const BillTable& t, const BillKey& key, std::string_view prefix = {}) {
    std::string select = "SELECT " + Dialect::QuoteIdentifier(t.total) + " AS limitamt, " +
                         Dialect::QuoteIdentifier(t.done) + " AS doneamt, " + Dialect::QuoteIdentifier(t.party) +
                         " AS party FROM " + std::string(prefix) + Dialect::QuoteIdentifier(t.table) + key.where;
    // The lock clause must end the statement, after the key condition.
    select += Dialect(db).ForUpdate();
    Recordset rs = db.OpenRecordset(select, key.params, RecordsetType::Snapshot);
    if (rs.Eof()) throw Error(kErrNoCurrentRow, "BillSettlement", kTextNoCurrentRecord);
    return {rs["limitamt"].DoubleOr(0), rs["doneamt"].DoubleOr(0), rs["party"].TextOr("")};
}

// Whatever is not "S", "P" or "C" is named a debit note, so the kind should have been tested
// before this is called.
std::string BillName(std::string_view kind) {
    return kind == "S"   ? "Sales Invoice"
           : kind == "P" ? "Purchase Bill"
           : kind == "C" ? "Credit Note"
                         : "Debit Note";
}

// Blanks at the ends and letter case do not count: " sd1" and "SD1" are the same account.
bool SameAccount(std::string_view a, std::string_view b) { return EqualsNoCase(TrimBlanks(a), TrimBlanks(b)); }

std::string AccountTitle(Connection& db, const std::string& code) {
    Recordset rs = db.Query("SELECT \"Accounttitle\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {code});
    return rs.Eof() ? std::string() : rs["Accounttitle"].TextOr("");
}

void StoreDone(Connection& db, const BillTable& t, const BillKey& key, double done, std::string_view prefix = {}) {
    Params params{RoundPaiseHalfAway(done)};
    // The new amount goes in front of the key values because the "?" of SET comes before those of
    // WHERE.
    params.insert(params.end(), key.params.begin(), key.params.end());
    ExecuteOneRow(db,
                  "UPDATE " + std::string(prefix) + Dialect::QuoteIdentifier(t.table) + " SET " +
                      Dialect::QuoteIdentifier(t.done) + " = ?" + key.where,
                  params);
}

}  // namespace

// Apply and Reverse ask this before they dereference the result of BillTableOf, so a kind accepted
// here must also have a bill table.
bool Settles(std::string_view kind, SettlingKinds kinds) {
    if (kind == "S" || kind == "P") return true;
    return kinds == SettlingKinds::AllBills && (kind == "C" || kind == "D");
}

std::string RefusalText(std::string_view kind, std::string_view rowText) {
    return "Adjustment Amount Exceeds " + BillName(kind) + " Amount In Row Number : " + std::string(rowText) + ".";
}

std::string ForeignBillText(std::string_view kind, std::string_view billNo, int billYear, std::string_view party,
                            std::string_view partyTitle, std::string_view account, std::string_view rowText) {
    std::string owner(party);
    // An account without a title is shown by its code alone, with no empty parentheses.
    if (!partyTitle.empty()) owner += " (" + std::string(partyTitle) + ")";
    const std::string rowAccount = TrimBlanks(account).empty() ? std::string("no account") : std::string(account);
    return BillName(kind) + " " + std::string(billNo) + " of year " + FinancialYearShortLabel(billYear) + " belongs to " +
           owner + ", not to " + rowAccount + ", the account of row " + std::string(TrimBlanks(rowText)) +
           ". A row settles only bills of its own account: choose the bill again for the row's account, or "
           "give the row another kind.";
}

// No lock is taken, so the answer can be out of date by the time the voucher is saved; Apply
// compares the party again under the lock.
std::optional<std::string> BillParty(Connection& db, const SettlingRow& row) {
    const BillTable* t = BillTableOf(row.kind);
    if (!t) return std::nullopt;
    const BillKey key = KeyOf(*t, row);
    Recordset rs = db.Query("SELECT " + Dialect::QuoteIdentifier(t->party) + " AS party FROM " +
                                Dialect::QuoteIdentifier(t->table) + key.where,
                            key.params);
    if (rs.Eof()) return std::nullopt;
    return rs["party"].TextOr("");
}

std::optional<OpenBill> LockOpen(Connection& db, std::string_view kind, std::string_view billNo, int billYear) {
    const BillTable* t = BillTableOf(kind);
    if (!t) return std::nullopt;
    RequireTransaction(db, "BillSettlement.LockOpen");
    // KeyOf reads only kind, number and year, so the amount and account of this temporary row are
    // mere fillers.
    const BillKey key = KeyOf(*t, {std::string(kind), std::string(billNo), billYear, 0, {}});
    // LockBill raises an error for a missing bill, while this function answers nullopt, so
    // existence is asked first.
    if (db.Query("SELECT 1 FROM " + Dialect::QuoteIdentifier(t->table) + key.where, key.params).Eof())
        return std::nullopt;
    const Settled bill = LockBill(db, *t, key);
    return OpenBill{RoundPaiseHalfAway(bill.limit - bill.done), bill.party};
}

SettlementResult Apply(Connection& db, const SettlingRow& row, std::string_view rowText, SettlingKinds kinds) {
    // A kind that settles nothing returns code 0, the same as success, so callers can pass every
    // row through without sorting them first.
    if (!Settles(row.kind, kinds)) return {};
    RequireTransaction(db, "BillSettlement.Apply");
    const BillTable& t = *BillTableOf(row.kind);
    const BillKey key = KeyOf(t, row);
    const Settled bill = LockBill(db, t, key);
    // The party is compared before the amount, so a row on another account's bill is told that,
    // even if it would exceed the limit too.
    if (!SameAccount(bill.party, row.account))
        return {kSettlementRefused, ForeignBillText(row.kind, row.billNo, row.billYear, bill.party,
                                                    AccountTitle(db, bill.party), row.account, rowText)};
    const double amount = RoundPaiseHalfAway(row.amount);
    // With a limit of 1000.00 and 999.50 settled, a row of 0.50 gives 1000.00 and is accepted;
    // 0.51 gives 1000.01 and is refused with nothing written.
    const double after = RoundPaiseHalfAway(bill.done + amount);
    if (CompareAmounts(bill.limit - after, 0) < 0) return {kSettlementRefused, RefusalText(row.kind, rowText)};
    StoreDone(db, t, key, after);
    return {};
}

double Reverse(Connection& db, const SettlingRow& row, SettlingKinds kinds, std::string_view tablePrefix) {
    if (!Settles(row.kind, kinds)) return 0;
    RequireTransaction(db, "BillSettlement.Reverse");
    const BillTable& t = *BillTableOf(row.kind);
    const BillKey key = KeyOf(t, row);
    const Settled bill = LockBill(db, t, key, tablePrefix);
    // The amount is rounded exactly as Apply rounded it, so the same figure comes off that went
    // on. Neither account nor limit is tested, and a result below zero is stored and returned as
    // it is.
    const double after = RoundPaiseHalfAway(bill.done - RoundPaiseHalfAway(row.amount));
    StoreDone(db, t, key, after, tablePrefix);
    return after;
}

int ReverseVoucherRows(Connection& db, BillLookupType source, std::string_view voucherNo, int year,
                       SettlingKinds kinds) {
    RequireTransaction(db, "BillSettlement.ReverseVoucherRows");
    const SettlingRowsTable* r = SettlingRowsOf(source);
    // A source without a rows table deletes nothing and reports 0.
    if (!r) return 0;
    const std::string where =
        " WHERE " + Dialect::QuoteIdentifier(r->voucherNo) + " = ? AND " + Dialect::QuoteIdentifier(r->year) + " = ?";
    const Params key{std::string(voucherNo), year};
    std::vector<SettlingRow> rows;
    std::string select = "SELECT " + Dialect::QuoteIdentifier(r->kind) + " AS kind, " +
                         Dialect::QuoteIdentifier(r->billNo) + " AS billno, " + Dialect::QuoteIdentifier(r->billYear) +
                         " AS billyear, " + Dialect::QuoteIdentifier(r->amount) + " AS amount FROM " +
                         Dialect::QuoteIdentifier(r->table) + where;
    // Locking the voucher's rows keeps a second deletion of the same voucher from reading them too
    // and taking their amounts off the bills twice.
    select += Dialect(db).ForUpdate();
    // The rows are copied to memory before the DELETE, since afterwards nothing would tell which
    // bills to correct. The account stays empty because Reverse does not read it.
    for (Recordset rs = db.OpenRecordset(select, key, RecordsetType::Snapshot); !rs.Eof(); rs.MoveNext())
        rows.push_back({rs["kind"].TextOr(""), rs["billno"].TextOr(""), static_cast<int>(rs["billyear"].IntOr(0)),
                        rs["amount"].DoubleOr(0), std::string()});
    const auto deleted = db.Execute("DELETE FROM " + Dialect::QuoteIdentifier(r->table) + where, key);
    // Each call reads its bill afresh, so two rows on one bill add up: 500 settled less 200 and
    // then 100 leaves 200. A missing bill raises an error after the rows are deleted, so the
    // caller has to roll back.
    for (const SettlingRow& row : rows) Reverse(db, row, kinds);
    // This counts every deleted row, including those of kinds that settled no bill.
    return static_cast<int>(deleted);
}

}  // namespace veltrano::BillSettlement
