#include "data/accounts/LedgerPosting.h"
#include "data/accounts/LedgerYearOpening.h"

#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/core/SeriesLock.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano::ledger {

namespace {

constexpr const char* kSource = "ZRTRANS";

std::string PostingTable(const Connection& db) { return Dialect::QuoteIdentifier(Dialect(db).PostingTable()); }

[[noreturn]] void NoCurrentRecord() { throw Error(kErrNoCurrentRow, kSource, kTextNoCurrentRecord); }

double Signed(double amount, bool credit) { return credit ? amount : -amount; }

struct StoredBalance {
    double opening = 0;
    bool openingCredit = false;
    double closing = 0;
    double creditTurnover = 0;
    double debitTurnover = 0;
};

// The account's figures as stored now, its row locked until the caller's
// transaction ends; false when there is no such account.
bool LockAccount(Connection& db, std::string_view account, StoredBalance& out, std::string_view tablePrefix = {}) {
    std::string select = "SELECT \"Openingbal\", \"Obcrdr\", \"Closingbal\", \"Turnovercr\", \"Turnoverdr\" FROM " +
                         std::string(tablePrefix) + "\"AccountMaster\" WHERE \"Accountcode\" = ?";
    select += Dialect(db).ForUpdate();
    Recordset rs = db.OpenRecordset(select, {std::string(account)}, RecordsetType::Snapshot);
    if (rs.Eof()) return false;
    out.opening = rs["Openingbal"].DoubleOr(0);
    out.openingCredit = rs["Obcrdr"].BoolOr(false);
    out.closing = rs["Closingbal"].DoubleOr(0);
    out.creditTurnover = rs["Turnovercr"].DoubleOr(0);
    out.debitTurnover = rs["Turnoverdr"].DoubleOr(0);
    return true;
}

// A move in one statement that works the account's figures out where they
// are stored, where a read and then a write would cost a statement more for
// every posting (on the server a round trip more): the server's read would
// lock the row, and the file's writer holds the whole file from its
// transaction's start. Each figure is rounded as RoundPaiseHalfAway rounds
// it (Dialect::RoundedToPaise), so both engines store the figures C++ would
// have worked out. Parameters: balance change (twice), credit turnover,
// debit turnover, account.
const std::string& MoveStatement(DbKind kind) {
    auto statement = [](DbKind k) {
        const Dialect d(k);
        auto moved = [&](const char* column) { return d.RoundedToPaise("\"" + std::string(column) + "\" + ?"); };
        return "UPDATE \"AccountMaster\" SET \"Closingbal\" = " + moved("Closingbal") + ", \"Cbcrdr\" = " +
               moved("Closingbal") + " >= 0, \"Turnovercr\" = " + moved("Turnovercr") + ", \"Turnoverdr\" = " +
               moved("Turnoverdr") + " WHERE \"Accountcode\" = ?";
    };
    static const std::string file = statement(DbKind::File), server = statement(DbKind::Server);
    return kind == DbKind::File ? file : server;
}

// The posting's insert, written once for each kind (every line of every
// voucher posts through it); the server's carries its account's move
// (MoveStatement) after the posting's ten values.
const std::string& PostingStatement(DbKind kind) {
    auto insert = [](DbKind k) {
        return "INSERT INTO " + Dialect::QuoteIdentifier(Dialect(k).PostingTable()) +
               " (\"Voucherno\", \"Year\", \"Entryno\", \"Detailentryno\", \"Date\", \"Accountno\", \"Amount\","
               " \"Type\", \"TrnSubType\", \"Crdr\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    };
    static const std::string file = insert(DbKind::File),
                             server = "WITH \"Posted\" AS (" + insert(DbKind::Server) + ") " +
                                      MoveStatement(DbKind::Server);
    return kind == DbKind::File ? file : server;
}

Params MoveParams(std::string_view account, double balance, double creditTurnover, double debitTurnover) {
    return {balance, balance, creditTurnover, debitTurnover, std::string(account)};
}

// Moves an account by a change of its signed balance and of its turnovers,
// rounding each result to paise; the side follows the balance.
void MoveAccount(Connection& db, std::string_view account, double balance, double creditTurnover,
                 double debitTurnover) {
    if (db.Execute(MoveStatement(db.Kind()), MoveParams(account, balance, creditTurnover, debitTurnover)) != 1)
        NoCurrentRecord();
}

// A posting applied to (sign +1) or taken back from (sign -1) its account.
void Apply(Connection& db, std::string_view account, double amount, bool credit, int sign) {
    const double a = amount * sign;
    if (credit)
        MoveAccount(db, account, a, a, 0);
    else
        MoveAccount(db, account, -a, 0, a);
}

void RequireAccount(Connection& db, std::string_view account) {
    if (db.Scalar("SELECT 1 FROM \"AccountMaster\" WHERE \"Accountcode\" = ?", {std::string(account)}).IsNull())
        NoCurrentRecord();
}

struct Posting {
    std::string account;
    double amount = 0;
    bool credit = false;
};

std::string KeyCondition() {
    return " WHERE \"Voucherno\" = ? AND \"Year\" = ? AND \"Entryno\" = ? AND \"Type\" = ?";
}

// The posting addressed by its whole key, locked, or kErrNoCurrentRow.
Posting ReadPosting(Connection& db, const Params& key) {
    std::string select = "SELECT \"Accountno\", \"Amount\", \"Crdr\" FROM " + PostingTable(db) + KeyCondition();
    select += Dialect(db).ForUpdate();
    Recordset rs = db.OpenRecordset(select, key, RecordsetType::Snapshot);
    if (rs.Eof()) NoCurrentRecord();
    return {rs["Accountno"].TextOr(""), rs["Amount"].DoubleOr(0), rs["Crdr"].BoolOr(false)};
}

Params PostingKey(std::string_view voucherNo, std::int32_t yearCode, int entryNo, std::string_view type) {
    return {std::string(voucherNo), yearCode, entryNo, std::string(type)};
}

}  // namespace

void PostToLedger(Connection& db, std::int32_t yearCode, std::string_view voucherNo, const Date& voucherDate,
                  int entryNo, int detailEntryNo, double amount, std::string_view accountCode,
                  std::string_view voucherType, bool credit, std::string_view subType) {
    RequireTransaction(db, "ZRTRANS.PostToLedger");
    const double a = RoundPaiseHalfAway(amount);
    Params params{std::string(voucherNo), yearCode, entryNo, detailEntryNo, DateValue(voucherDate),
                  std::string(accountCode), a, std::string(voucherType), std::string(subType), credit};
    if (db.Kind() == DbKind::Server) {
        // The posting and its account's move travel as one statement: a
        // voucher's save pays one round trip per line.
        Params move = credit ? MoveParams(accountCode, a, a, 0) : MoveParams(accountCode, -a, 0, a);
        params.insert(params.end(), move.begin(), move.end());
        if (db.Execute(PostingStatement(DbKind::Server), params) != 1) NoCurrentRecord();
        return;
    }
    db.Execute(PostingStatement(DbKind::File), params);
    Apply(db, accountCode, a, credit, +1);
}

void UpdatePosting(Connection& db, std::int32_t yearCode, std::string_view voucherNo, const Date& voucherDate,
                   int entryNo, double amount, std::string_view accountCode, std::string_view voucherType,
                   bool credit, std::string_view subType) {
    RequireTransaction(db, "ZRTRANS.UpdatePosting");
    const Params key = PostingKey(voucherNo, yearCode, entryNo, voucherType);
    const Posting old = ReadPosting(db, key);
    // Both accounts are checked before anything moves, so a missing one never
    // leaves the other moved alone.
    RequireAccount(db, old.account);
    RequireAccount(db, accountCode);
    const double a = RoundPaiseHalfAway(amount);
    Params params{DateValue(voucherDate), std::string(accountCode), a, std::string(subType), credit};
    params.insert(params.end(), key.begin(), key.end());
    ExecuteOneRow(db,
                  "UPDATE " + PostingTable(db) +
                      " SET \"Date\" = ?, \"Accountno\" = ?, \"Amount\" = ?, \"TrnSubType\" = ?, \"Crdr\" = ?" +
                      KeyCondition(),
                  params);
    Apply(db, old.account, old.amount, old.credit, -1);
    Apply(db, accountCode, a, credit, +1);
}

void DeleteVoucherPostings(Connection& db, std::int32_t yearCode, std::string_view voucherNo, int entryNo,
                           std::string_view voucherType) {
    RequireTransaction(db, "ZRTRANS.DeleteVoucherPostings");
    const Params key = PostingKey(voucherNo, yearCode, entryNo, voucherType);
    const Posting old = ReadPosting(db, key);
    ExecuteOneRow(db, "DELETE FROM " + PostingTable(db) + KeyCondition(), key);
    Apply(db, old.account, old.amount, old.credit, -1);
}

void DeletePostingsAfterEntry(Connection& db, std::int32_t yearCode, std::string_view voucherNo, int entryNo,
                              std::string_view voucherType) {
    RequireTransaction(db, "ZRTRANS.DeletePostingsAfterEntry");
    std::string select = "SELECT \"Entryno\", \"Accountno\", \"Amount\", \"Crdr\" FROM " + PostingTable(db) +
                         " WHERE \"Voucherno\" = ? AND \"Year\" = ? AND \"Type\" = ? AND \"Entryno\" > ?"
                         " ORDER BY \"Entryno\"";
    select += Dialect(db).ForUpdate();
    Recordset rs = db.OpenRecordset(select, {std::string(voucherNo), yearCode, std::string(voucherType), entryNo},
                                    RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        ExecuteOneRow(db, "DELETE FROM " + PostingTable(db) + KeyCondition(),
                      PostingKey(voucherNo, yearCode, static_cast<int>(rs["Entryno"].AsInt()), voucherType));
        Apply(db, rs["Accountno"].TextOr(""), rs["Amount"].DoubleOr(0), rs["Crdr"].BoolOr(false), -1);
    }
}

std::optional<double> SetOpeningBalance(Connection& db, std::string_view accountCode, double openingBalance,
                                        bool credit, std::string_view tablePrefix) {
    RequireTransaction(db, "SetOpeningBalance");
    StoredBalance stored;
    if (!LockAccount(db, accountCode, stored, tablePrefix)) return std::nullopt;
    const double opening = RoundPaiseHalfAway(openingBalance);
    const double closing =
        ClosingAfterOpeningChange(stored.closing, stored.opening, stored.openingCredit, opening, credit);
    ExecuteOneRow(db,
                  "UPDATE " + std::string(tablePrefix) +
                      "\"AccountMaster\" SET \"Openingbal\" = ?, \"Obcrdr\" = ?, \"Closingbal\" = ?, \"Cbcrdr\" = ?"
                      " WHERE \"Accountcode\" = ?",
                  {opening, credit, closing, closing >= 0, std::string(accountCode)});
    return closing;
}

void OpenYearBalances(Connection& db, std::string_view tablePrefix,
                      const std::vector<std::pair<std::string, double>>& signedOpenings) {
    RequireTransaction(db, "OpenYearBalances");
    const std::string sql = "UPDATE " + std::string(tablePrefix) +
                            "\"AccountMaster\" SET \"Openingbal\" = ?, \"Obcrdr\" = ?, \"Closingbal\" = ?, \"Cbcrdr\" = ?,"
                            " \"Turnovercr\" = 0, \"Turnoverdr\" = 0 WHERE \"Accountcode\" = ?";
    for (const auto& [code, figure] : signedOpenings) {
        const double closing = RoundPaiseHalfAway(figure);
        const bool credit = closing >= 0;
        db.Execute(sql, {credit ? closing : -closing, credit, closing, credit, code});
    }
}

double ClosingAfterOpeningChange(double closing, double opening, bool openingCredit, double newOpening,
                                 bool newOpeningCredit) {
    return RoundPaiseHalfAway(closing - Signed(opening, openingCredit) + Signed(newOpening, newOpeningCredit));
}

std::string GetNewVoucherNo(Connection& db, std::int32_t yearCode, const Date& voucherDate,
                            std::string_view voucherType, bool peekOnly) {
    const int month = voucherDate.Month();
    const Params key{month, yearCode, std::string(voucherType)};
    const std::string where = " WHERE \"month\" = ? AND \"Year\" = ? AND \"Type\" = ?";
    std::int64_t serial = 0;
    if (peekOnly) {
        serial = db.Scalar("SELECT \"lastno\" FROM \"Vouchers\"" + where, key).IntOr(0) + 1;
    } else {
        RequireTransaction(db, "ZRTRANS.GetNewVoucherNo");
        // The series' lock comes first, so that the first number of a month,
        // which adds the counter row, is not drawn by two saves at once; the
        // increment then takes the row's lock before the number is read, so
        // two saves never read the same lastno. Should the row still appear
        // in between (written by anything else), the insert refuses the
        // duplicate and the increment is tried again.
        LockSeries(db, "Vouchers", "lastno",
                   std::string(voucherType) + "/" + std::to_string(month) + "/" + std::to_string(yearCode));
        for (int attempt = 0;; ++attempt) {
            if (db.Execute("UPDATE \"Vouchers\" SET \"lastno\" = \"lastno\" + 1" + where, key) > 0) break;
            if (db.Execute("INSERT INTO \"Vouchers\" (\"month\", \"Year\", \"Type\", \"lastno\") VALUES (?, ?, ?, 1)",
                           key, ExecuteOptions::IgnoreRowErrors) > 0)
                break;
            if (attempt > 0) throw Error(kErrLocked, kSource, "The voucher counter could not be drawn.");
        }
        serial = db.Scalar("SELECT \"lastno\" FROM \"Vouchers\"" + where, key).AsInt();
    }
    return std::string(voucherType) + std::to_string(month) + "/" + FormatNumber(static_cast<double>(serial), "000");
}

}  // namespace veltrano::ledger
