#include "app/core/ZRTRANS.h"

#include <vector>

#include "app/core/CoreSql.h"
#include "app/core/ZRGBL.h"
#include "common/Numbers.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace veltrano::ZRTRANS {

namespace {

constexpr const char* kSource = "ZRTRANS";

std::string PostingTable(const Connection& db) { return Dialect::QuoteIdentifier(Dialect(db).PostingTable()); }

[[noreturn]] void NoCurrentRecord() { throw Error(kErrNoCurrentRow, kSource, kTextNoCurrentRecord); }

// Moves an account by a change of its signed balance and of its turnovers,
// rounding each result to paise; the side follows the balance.
void MoveAccount(Connection& db, std::string_view account, double balance, double creditTurnover,
                 double debitTurnover) {
    std::string select =
        "SELECT \"Closingbal\", \"Turnovercr\", \"Turnoverdr\" FROM \"AccountMaster\" WHERE \"Accountcode\" = ?";
    select += core::ForUpdate(db);
    Recordset rs = db.OpenRecordset(select, {std::string(account)}, RecordsetType::Snapshot);
    if (rs.Eof()) NoCurrentRecord();
    double closing = RoundPaiseHalfAway(rs["Closingbal"].DoubleOr(0) + balance);
    double cr = RoundPaiseHalfAway(rs["Turnovercr"].DoubleOr(0) + creditTurnover);
    double dr = RoundPaiseHalfAway(rs["Turnoverdr"].DoubleOr(0) + debitTurnover);
    db.Execute("UPDATE \"AccountMaster\" SET \"Closingbal\" = ?, \"Turnovercr\" = ?, \"Turnoverdr\" = ?,"
               " \"Cbcrdr\" = ? WHERE \"Accountcode\" = ?",
               {closing, cr, dr, closing >= 0, std::string(account)});
}

// A posting applied to (sign +1) or taken back from (sign -1) its account.
void Apply(Connection& db, std::string_view account, double amount, bool credit, int sign) {
    double a = amount * sign;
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

// The posting addressed by its whole key, or kErrNoCurrentRow.
Posting ReadPosting(Connection& db, const ZRGBL& g, std::string_view voucherNo, int entryNo,
                    std::string_view type) {
    std::string select = "SELECT \"Accountno\", \"Amount\", \"Crdr\" FROM " + PostingTable(db) +
                         " WHERE \"Voucherno\" = ? AND \"Year\" = ? AND \"Entryno\" = ? AND \"Type\" = ?";
    select += core::ForUpdate(db);
    Recordset rs = db.OpenRecordset(select, {std::string(voucherNo), g.gYearCode, entryNo, std::string(type)},
                                    RecordsetType::Snapshot);
    if (rs.Eof()) NoCurrentRecord();
    return {rs["Accountno"].TextOr(""), rs["Amount"].DoubleOr(0), rs["Crdr"].BoolOr(false)};
}

std::string_view KeyCondition() {
    return " WHERE \"Voucherno\" = ? AND \"Year\" = ? AND \"Entryno\" = ? AND \"Type\" = ?";
}

}  // namespace

void PostToLedger(const ZRGBL& g, std::string_view voucherNo, const Date& voucherDate, int entryNo,
                  int detailEntryNo, double amount, std::string_view accountCode, std::string_view voucherType,
                  bool credit, std::string_view subType) {
    Connection& db = core::CompanyDb(g.gCompanyDb, "ZRTRANS.PostToLedger");
    core::RequireTransaction(db, "ZRTRANS.PostToLedger");
    double a = RoundPaiseHalfAway(amount);
    db.Execute("INSERT INTO " + PostingTable(db) +
                   " (\"Voucherno\", \"Year\", \"Entryno\", \"Detailentryno\", \"Date\", \"Accountno\", \"Amount\","
                   " \"Type\", \"TrnSubType\", \"Crdr\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {std::string(voucherNo), g.gYearCode, entryNo, detailEntryNo, core::ToSqlDate(voucherDate),
                std::string(accountCode), a, std::string(voucherType), std::string(subType), credit});
    Apply(db, accountCode, a, credit, +1);
}

void UpdatePosting(const ZRGBL& g, std::string_view voucherNo, const Date& voucherDate, int entryNo, double amount,
                   std::string_view accountCode, std::string_view voucherType, bool credit,
                   std::string_view subType) {
    Connection& db = core::CompanyDb(g.gCompanyDb, "ZRTRANS.UpdatePosting");
    core::RequireTransaction(db, "ZRTRANS.UpdatePosting");
    Posting old = ReadPosting(db, g, voucherNo, entryNo, voucherType);
    // Both accounts are checked before anything moves, so a missing one never
    // leaves the other moved alone.
    RequireAccount(db, old.account);
    RequireAccount(db, accountCode);
    double a = RoundPaiseHalfAway(amount);
    db.Execute("UPDATE " + PostingTable(db) +
                   " SET \"Date\" = ?, \"Accountno\" = ?, \"Amount\" = ?, \"TrnSubType\" = ?, \"Crdr\" = ?" +
                   std::string(KeyCondition()),
               {core::ToSqlDate(voucherDate), std::string(accountCode), a, std::string(subType), credit,
                std::string(voucherNo), g.gYearCode, entryNo, std::string(voucherType)});
    Apply(db, old.account, old.amount, old.credit, -1);
    Apply(db, accountCode, a, credit, +1);
}

void DeleteVoucherPostings(const ZRGBL& g, std::string_view voucherNo, const Date& /*voucherDate*/, int entryNo,
                           std::string_view voucherType) {
    Connection& db = core::CompanyDb(g.gCompanyDb, "ZRTRANS.DeleteVoucherPostings");
    core::RequireTransaction(db, "ZRTRANS.DeleteVoucherPostings");
    Posting old = ReadPosting(db, g, voucherNo, entryNo, voucherType);
    db.Execute("DELETE FROM " + PostingTable(db) + std::string(KeyCondition()),
               {std::string(voucherNo), g.gYearCode, entryNo, std::string(voucherType)});
    Apply(db, old.account, old.amount, old.credit, -1);
}

void DeletePostingsAfterEntry(const ZRGBL& g, std::string_view voucherNo, const Date& /*voucherDate*/,
                              int entryNo) {
    Connection& db = core::CompanyDb(g.gCompanyDb, "ZRTRANS.DeletePostingsAfterEntry");
    core::RequireTransaction(db, "ZRTRANS.DeletePostingsAfterEntry");
    std::string select = "SELECT \"Entryno\", \"Type\", \"Accountno\", \"Amount\", \"Crdr\" FROM " + PostingTable(db) +
                         " WHERE \"Voucherno\" = ? AND \"Year\" = ? AND \"Entryno\" > ? ORDER BY \"Entryno\", \"Type\"";
    select += core::ForUpdate(db);
    Recordset rs = db.OpenRecordset(select, {std::string(voucherNo), g.gYearCode, entryNo}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        std::string type = rs["Type"].TextOr("");
        db.Execute("DELETE FROM " + PostingTable(db) + std::string(KeyCondition()),
                   {std::string(voucherNo), g.gYearCode, rs["Entryno"].AsInt(), type});
        Apply(db, rs["Accountno"].TextOr(""), rs["Amount"].DoubleOr(0), rs["Crdr"].BoolOr(false), -1);
    }
}

std::string GetNewVoucherNo(const ZRGBL& g, const Date& voucherDate, std::string_view voucherType, bool peekOnly) {
    Connection& db = core::CompanyDb(g.gCompanyDb, "ZRTRANS.GetNewVoucherNo");
    const int month = voucherDate.Month();
    const Params key{month, g.gYearCode, std::string(voucherType)};
    const std::string where = " WHERE \"month\" = ? AND \"Year\" = ? AND \"Type\" = ?";
    std::int64_t serial = 0;
    if (peekOnly) {
        serial = db.Scalar("SELECT \"lastno\" FROM \"Vouchers\"" + where, key).IntOr(0) + 1;
    } else {
        core::RequireTransaction(db, "ZRTRANS.GetNewVoucherNo");
        // The increment takes the row's lock before the number is read, so two
        // saves never read the same lastno. A first number of the month adds
        // the row; when another save added it in between, the insert refuses
        // the duplicate and the increment is tried again.
        for (int attempt = 0;; ++attempt) {
            if (db.Execute("UPDATE \"Vouchers\" SET \"lastno\" = \"lastno\" + 1" + where, key) > 0) break;
            if (db.Execute("INSERT INTO \"Vouchers\" (\"month\", \"Year\", \"Type\", \"lastno\") VALUES (?, ?, ?, 1)",
                           key, ExecuteOptions::IgnoreRowErrors) > 0)
                break;
            if (attempt > 0) throw Error(kErrLocked, "ZRTRANS", "The voucher counter could not be drawn.");
        }
        serial = db.Scalar("SELECT \"lastno\" FROM \"Vouchers\"" + where, key).AsInt();
    }
    return std::string(voucherType) + std::to_string(month) + "/" + FormatNumber(static_cast<double>(serial), "000");
}

void WriteEventLog(const ZRGBL& g, std::string_view programId, std::string_view basicKey, std::string_view entryNo,
                   std::string_view operation, std::string_view userRemark, std::string_view systemRemark) {
    Connection& db = core::CompanyDb(g.gCompanyDb, "ZRTRANS.WriteEventLog");
    core::RequireTransaction(db, "ZRTRANS.WriteEventLog");
    db.Execute("INSERT INTO \"EventLog\" (\"ProgramId\", \"BasicKey\", \"FYear\", \"EntryNo\", \"PerformedBy\","
               " \"Operation\", \"EventDate\", \"UserRemark\", \"SystemRemark\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {std::string(programId), std::string(basicKey), g.gYearCode, std::string(entryNo), g.gUserId,
                std::string(operation), core::ToSqlDate(Date::Now()), std::string(userRemark),
                std::string(systemRemark)});
}

}  // namespace veltrano::ZRTRANS
