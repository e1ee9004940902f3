#include "app/core/ZRGBL_LedgerWork.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <random>
#include <set>

#include "app/core/CompanyDbAccess.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/schema/AccountRollUp.h"
#include "data/schema/LedgerFill.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

SqlDate DayOf(const Date& d) { return SqlDate::Ymd(d.Year(), d.Month(), d.Day()); }

double MasterOpeningBalance(Connection& db, std::string_view accountCode, bool requireAccount) {
    Recordset rs = db.OpenRecordset(
        R"(SELECT "Openingbal", "Obcrdr" FROM "AccountMaster" WHERE "Accountcode" = ?)",
        {Value(accountCode)}, RecordsetType::Snapshot);
    if (rs.Eof()) {
        if (requireAccount) throw Error(kErrNoCurrentRow, "DAO.Field", "No current record.");
        return 0.0;
    }
    double amount = rs["Openingbal"].DoubleOr(0.0);
    return rs["Obcrdr"].BoolOr(false) ? amount : -amount;
}

void Say(const std::function<void(const std::string&)>& status, const char* text) {
    if (status) status(text);
}

// A mapped account of the build whose roll-up target has no opening-balance
// row of the build, so its balance cannot be added anywhere.
struct ImproperMapping {
    std::string target;
    std::string account;
};

// The mapped accounts of the build whose chain ends at an account without an
// opening-balance row of the build, or never ends (AccountRollUp.h), in code
// order.
std::vector<ImproperMapping> ImproperMappings(Connection& db, const std::vector<std::string>& accounts) {
    std::set<std::string> built;
    for (const auto& a : accounts) built.emplace(TrimBlanks(a));
    std::vector<std::string> sorted(built.begin(), built.end());
    std::vector<ImproperMapping> found;
    for (const auto& r : schema::ResolveRollUps(db, sorted))
        if (r.cycle || !built.count(r.target)) found.push_back({r.target, r.account});
    return found;
}

}  // namespace

double GetOpeningBalance(const ZRGBL& g, std::string_view accountCode, std::optional<Date> asOf,
                         bool requireAccount) {
    Connection& db = CompanyDbOf(g);
    double balance = MasterOpeningBalance(db, accountCode, requireAccount);
    if (!asOf) return balance;
    Value total = db.Scalar(schema::kOpeningBalanceQuery, {Value(accountCode), Value(DayOf(*asOf))});
    return balance + total.DoubleOr(0.0);
}

std::string StockInHandQuery(long stockKind, std::string_view item, bool oneGodown) {
    // The stored figures (data/stock/StockFigures.h): all stock from the
    // item's balances per godown, excise stock from its open lines, so the
    // item's spent history is never read. Any kind but 2 reads all stock: no
    // caller passes another, and all stock is the answer that cannot
    // under-report.
    if (stockKind == 2)
        return "SELECT SUM(si.\"QtyLeft\") FROM \"StockItem\" si WHERE si.\"ItemCode\" = " + std::string(item) +
               " AND si.\"QtyLeft\" <> 0 AND EXISTS (SELECT 1 FROM \"StockItemMfgDoc\" m"
               " WHERE m.\"StockItemId\" = si.\"StockItemId\")" +
               (oneGodown ? " AND si.\"LeftGodown\" = ?" : "");
    return "SELECT SUM(si.\"QtyLeft\") FROM \"StockBalance\" si WHERE si.\"ItemCode\" = " + std::string(item) +
           (oneGodown ? " AND si.\"Consignee\" = ?" : "");
}

double GetStockInHand(const ZRGBL& g, std::string_view itemCode, long stockKind, std::string_view consignee) {
    const std::string_view godown = TrimBlanks(consignee);
    Params params{Value(itemCode)};
    if (!godown.empty()) params.emplace_back(godown);
    return CompanyDbOf(g).Scalar(StockInHandQuery(stockKind, "?", !godown.empty()), params).DoubleOr(0.0);
}

double GetStockInHandOn(const ZRGBL& g, std::string_view itemCode, std::string_view consignee, const Date& onDate) {
    const std::string_view godown = TrimBlanks(consignee);
    const bool one = !godown.empty();
    const std::string inGodown = one ? " AND si.\"LeftGodown\" = ?" : " AND si.\"LeftGodown\" IS NOT NULL";
    // Documents carry the time of day: the first moment of the next day is
    // where "after the day" begins.
    const Value after(DayOf(onDate.DateOnly().AddDays(1)));
    Params params{Value(itemCode)};
    if (one) params.emplace_back(godown);
    for (int i = 0; i < 2; ++i) {
        params.emplace_back(itemCode);
        if (one) params.emplace_back(godown);
        params.push_back(after);
    }
    const std::string sql =
        "SELECT COALESCE((" + StockInHandQuery(1, "?", one) +
        "), 0) - COALESCE((SELECT SUM(si.\"Quantity\") FROM \"StockItem\" si WHERE si.\"ItemCode\" = ?" + inGodown +
        " AND si.\"LeftDate\" >= ?), 0) + COALESCE((SELECT SUM(o.\"Quantity\") FROM \"StockOut2In\" o"
        " INNER JOIN \"StockItem\" si ON si.\"StockItemId\" = o.\"StockItemInId\""
        " INNER JOIN \"StockItem\" so ON so.\"StockItemId\" = o.\"StockItemOutId\""
        " INNER JOIN \"Stock\" st ON st.\"StockID\" = so.\"StockId\" WHERE si.\"ItemCode\" = ?" +
        inGodown + " AND st.\"DocDate\" >= ?), 0)";
    return CompanyDbOf(g).Scalar(sql, params).DoubleOr(0.0);
}

std::vector<std::string> LedgerBuildAccounts(std::string_view accountCode,
                                             const std::vector<std::string>* accountList) {
    std::vector<std::string> accounts;
    if (!accountCode.empty()) {
        accounts.emplace_back(accountCode);
    } else if (accountList) {
        for (const auto& entry : *accountList) accounts.push_back(entry.substr(0, entry.find('\t')));
    }
    return accounts;
}

std::string NewWorkSessionKey(std::string_view userId) {
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    std::string key(userId.substr(0, 12));
    key += "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
           std::to_string(device() % 1000000u);
    return key;
}

namespace {

// The ledger's work rows live only as long as the connection: a report that
// only reads writes nothing the disk must keep.
void UseLedgerWorkTables(Connection& db) {
    schema::UseConnectionWorkTable(db, "Ledger");
    schema::UseConnectionWorkTable(db, "LedgerOB");
}

}  // namespace

void ClearLedgerTables(const ZRGBL& g, std::string_view sessionKey) {
    Connection& db = CompanyDbOf(g);
    UseLedgerWorkTables(db);
    TransactionGuard guard(db);
    db.Execute(R"(DELETE FROM "Ledger" WHERE "SessionKey" = ?)", {Value(sessionKey)});
    db.Execute(R"(DELETE FROM "LedgerOB" WHERE "SessionKey" = ?)", {Value(sessionKey)});
    guard.Commit();
}

void BuildLedgerTables(const ZRGBL& g, const LedgerBuild& build,
                       const std::function<void(const std::string&)>& status) {
    Connection& db = CompanyDbOf(g);
    const Value session(build.sessionKey);
    UseLedgerWorkTables(db);
    TransactionGuard guard(db);

    Say(status, "Deleting Previous Entries Form Ledger ...");
    db.Execute(R"(DELETE FROM "Ledger" WHERE "SessionKey" = ?)", {session});
    Say(status, "Extracting Opening Balances ...");
    db.Execute(R"(DELETE FROM "LedgerOB" WHERE "SessionKey" = ?)", {session});

    // A failed insert (an account listed twice, say) raises: the build stops
    // instead of leaving an account out of the view. The side is decided on
    // the balance rounded to paise: -0.004 is nil (a credit of 0.00), never a
    // debit of 0.00.
    for (const auto& account : LedgerBuildAccounts(build.accountCode, build.accountList)) {
        const double balance = RoundPaiseHalfAway(GetOpeningBalance(g, account, build.fromDate));
        db.Execute(R"(INSERT INTO "LedgerOB" ("SessionKey", "AccountNo", "OpeningBal", "crdr") VALUES (?, ?, ?, ?))",
                   {session, Value(account), Value(std::fabs(balance)), Value(balance >= 0)});
    }

    // Read before the fill rolls the mapped accounts' balances up and removes
    // their rows; shown once the transaction has ended.
    const std::vector<ImproperMapping> improper =
        ImproperMappings(db, LedgerBuildAccounts(build.accountCode, build.accountList));
    schema::FillLedgerLines(db, build.sessionKey, DayOf(build.fromDate), DayOf(build.toDate), build.consolidated,
                            status);

    // Numbering: per account a credit and a debit counter over its rows in
    // date order; every row of one voucher (number and type: a typed number
    // may be two kinds') and side takes the counter of the last of them.
    // Rows of one date are taken in voucher order. One statement, so a long
    // ledger is numbered in one pass, not a statement a voucher.
    Say(status, "Arranging Entries ...");
    db.Execute(R"(UPDATE "Ledger" AS l SET "SrNo" = m.n
                    FROM (SELECT "accountno", "voucherno", "vouchertype", "crdr", MAX(rn) AS n
                            FROM (SELECT "accountno", "voucherno", "vouchertype", "crdr",
                                         ROW_NUMBER() OVER (PARTITION BY "accountno", "crdr"
                                                            ORDER BY "date", "voucherno", "vouchertype") AS rn
                                    FROM "Ledger" WHERE "SessionKey" = ?) r
                           WHERE "voucherno" IS NOT NULL
                           GROUP BY "accountno", "voucherno", "vouchertype", "crdr") m
                   WHERE l."SessionKey" = ? AND l."accountno" = m."accountno" AND l."voucherno" = m."voucherno"
                     AND l."vouchertype" = m."vouchertype" AND l."crdr" = m."crdr")",
               {session, session});
    guard.Commit();
    // A message waits for the user: it comes after the commit, so that no
    // other user waits for this build's locks meanwhile.
    for (const auto& m : improper)
        ShowMessage("Improper Mapping For " + m.target + " And  " + m.account, Icon::None);
    Say(status, "Ready");
}

}  // namespace veltrano
