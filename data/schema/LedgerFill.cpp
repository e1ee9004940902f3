#include "data/schema/LedgerFill.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/Numbers.h"
#include "data/schema/AccountRollUp.h"
#include "data/schema/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/Value.h"

namespace veltrano::schema {

namespace {

// One statement of a pass. `params` names the values bound, in order: s the
// session key, f the first day, n the day after the last, t the last day
// ("YYYY-MM-DD"; stored dates are ISO text, so on the file engine a period is
// f <= Date < n), c the consolidated flag 1 or 0, k the kind of note ("C" or
// "D").
struct Pass {
  const char* params;
  const char* sql;
};

// The narration texts are built exactly as the server function builds them.
// group_concat takes the lines in the order of the key of the table read
// (voucher, year, entry number).

// The session's lines of an earlier build, removed first on both engines.
const Pass kClearPass = {"s", R"(DELETE FROM "Ledger" WHERE "SessionKey" = ?)"};

// Every pass reads the postings of its own kind of voucher alone: a typed
// number may be another kind's too, and its postings are that voucher's.
// Each starts from the accounts of the build (one LedgerOB row each) and
// reaches their postings of the period through the account index: the
// ledger of one account then costs its own lines, however large the books.
// CROSS JOIN keeps SQLite from turning the order round and reading every
// posting of the period through the date index.

// Each line of a ledger names the other side of its voucher: the cash or
// bank account names the accounts of the voucher's lines (each once, in the
// lines' order) and then the voucher's narration; an invoice's, a bill's or
// a note's party names the sales, purchase or against account, and those
// accounts (and a tax account) name the party. "To" stands before a debit,
// "By" before a credit.

// Cash and bank vouchers: the voucher's own account.
const Pass kCashHeaderPass = {"sfn", R"(WITH p(s, f, n) AS (SELECT ?, ?, ?)
INSERT INTO "Ledger" ("SessionKey", "accountno", "voucherno", "vouchertype", "date", "amount", "crdr", "narration")
SELECT p.s, t."Accountno", t."Voucherno", t."Type", t."Date", t."Amount", t."Crdr",
       CASE WHEN t."Crdr" THEN 'By ' ELSE 'To ' END
       || COALESCE((SELECT group_concat(a2."Accounttitle", ', ')
                      FROM "CashDetail" d2
                      JOIN "AccountMaster" a2 ON a2."Accountcode" = d2."AccountNo"
                     WHERE d2."VoucherNo" = h."VoucherNo" AND d2."Year" = h."Year"
                       AND NOT EXISTS (SELECT 1 FROM "CashDetail" d3
                                        WHERE d3."VoucherNo" = d2."VoucherNo" AND d3."Year" = d2."Year"
                                          AND d3."AccountNo" = d2."AccountNo" AND d3."EntryNo" < d2."EntryNo")), '')
       || CASE WHEN COALESCE(h."Narration", '') = '' THEN '' ELSE ' ' || h."Narration" END
  FROM p CROSS JOIN "LedgerOB" o CROSS JOIN "Transaction" t
  JOIN "CashHeader" h ON h."VoucherNo" = t."Voucherno" AND h."Year" = t."Year"
 WHERE t."Type" = 'B' AND t."Detailentryno" = 0 AND t."Date" >= p.f AND t."Date" < p.n
   AND o."SessionKey" = p.s AND t."Accountno" = o."AccountNo")"};

// Line pass, one row per posting of a voucher line.
const Pass kLinePass = {"sfn", R"(WITH p(s, f, n) AS (SELECT ?, ?, ?)
INSERT INTO "Ledger" ("SessionKey", "accountno", "voucherno", "vouchertype", "date", "amount", "crdr", "narration")
SELECT p.s, t."Accountno", t."Voucherno", t."Type", t."Date", t."Amount", t."Crdr",
       CASE WHEN t."Crdr" THEN 'By ' ELSE 'To ' END
       || COALESCE(a."Accounttitle", '') || ' ' || COALESCE(d."Narration", '') || ' '
       || COALESCE(d."InstrumentNo", '') || ' ' || COALESCE(strftime('%d/%m/%Y', d."ChqDate"), '')
       || ' ' || COALESCE(d."Bank", '') || ' ' || COALESCE(d."Branch", '') || ' '
       || COALESCE(ph."InvoiceNo", '') || ' ' || COALESCE(ih."InvoiceNo", '') || ' '
  FROM p CROSS JOIN "LedgerOB" o CROSS JOIN "Transaction" t
  JOIN "CashDetail" d ON d."VoucherNo" = t."Voucherno" AND d."Year" = t."Year"
                     AND d."EntryNo" = t."Detailentryno"
  JOIN "CashHeader" h ON h."VoucherNo" = d."VoucherNo" AND h."Year" = d."Year"
  LEFT JOIN "AccountMaster" a ON a."Accountcode" = h."AccountCode"
  LEFT JOIN "PurchaseHeader" ph ON ph."PNumber" = d."pendingvoucherno" AND ph."Year" = d."PVoucherYear"
  LEFT JOIN "InvoiceHeader" ih ON ih."InvoiceNo" = d."pendingvoucherno" AND ih."Year" = d."PVoucherYear"
 WHERE t."Type" = 'B' AND t."Date" >= p.f AND t."Date" < p.n
   AND o."SessionKey" = p.s AND t."Accountno" = o."AccountNo")"};

// Consolidated pass: the lines of a voucher grouped by account and instrument,
// then each line's bill and narration appended to its group's row.
const Pass kConsolidatedPasses[] = {
    {"sfn", R"(WITH p(s, f, n) AS (SELECT ?, ?, ?)
INSERT INTO "Ledger" ("SessionKey", "accountno", "voucherno", "vouchertype", "date", "amount", "crdr", "ChqNo", "narration")
SELECT p.s, d."AccountNo", t."Voucherno", t."Type", t."Date", SUM(CAST(ROUND(d."Amount" * 100) AS INTEGER)) / 100.0, t."Crdr", d."InstrumentNo",
       CASE WHEN t."Crdr" THEN 'By ' ELSE 'To ' END
       || COALESCE(a."Accounttitle", '') || ' ' || COALESCE(d."InstrumentNo", '') || ' '
       || COALESCE(strftime('%d/%m/%Y', d."ChqDate"), '') || ' ' || COALESCE(d."Bank", '')
       || ' ' || COALESCE(d."Branch", '')
  FROM p CROSS JOIN "LedgerOB" o CROSS JOIN "Transaction" t
  JOIN "CashDetail" d ON d."VoucherNo" = t."Voucherno" AND d."Year" = t."Year"
                     AND d."EntryNo" = t."Detailentryno"
  JOIN "CashHeader" h ON h."VoucherNo" = d."VoucherNo" AND h."Year" = d."Year"
  LEFT JOIN "AccountMaster" a ON a."Accountcode" = h."AccountCode"
 WHERE t."Type" = 'B' AND t."Date" >= p.f AND t."Date" < p.n
   AND o."SessionKey" = p.s AND t."Accountno" = o."AccountNo"
 GROUP BY d."AccountNo", t."Voucherno", t."Type", t."Date", a."Accounttitle", t."Crdr",
          d."InstrumentNo", d."Bank", d."Branch", d."ChqDate")"},
    {"s", R"(UPDATE "Ledger" AS l
   SET "narration" = l."narration" || COALESCE((
       SELECT group_concat(' ' || COALESCE(ph."InvoiceNo", ih."InvoiceNo", '') || ' '
                           || COALESCE(d."Narration", '') || ';', '')
         FROM "CashDetail" d
         LEFT JOIN "PurchaseHeader" ph ON ph."PNumber" = d."pendingvoucherno" AND ph."Year" = d."PVoucherYear"
         LEFT JOIN "InvoiceHeader" ih ON ih."InvoiceNo" = d."pendingvoucherno" AND ih."Year" = d."PVoucherYear"
        WHERE d."VoucherNo" = l."voucherno" AND d."AccountNo" = l."accountno"
          AND d."InstrumentNo" = l."ChqNo"
          AND EXISTS (SELECT 1 FROM "Transaction" t
                       WHERE t."Voucherno" = d."VoucherNo" AND t."Year" = d."Year" AND t."Type" = 'B'
                         AND t."Detailentryno" = d."EntryNo" AND t."Date" = l."date")), '')
 WHERE l."SessionKey" = ? AND l."ChqNo" IS NOT NULL)"},
};

// Journal vouchers.
const Pass kJournalPass = {"sfn", R"(WITH p(s, f, n) AS (SELECT ?, ?, ?)
INSERT INTO "Ledger" ("SessionKey", "accountno", "voucherno", "vouchertype", "date", "amount", "crdr", "narration")
SELECT p.s, t."Accountno", t."Voucherno", t."Type", t."Date", t."Amount", t."Crdr",
       COALESCE(ph."InvoiceNo", '') || ' ' || COALESCE(ih."InvoiceNo", '') || ' '
       || COALESCE(j."Narration", '') || '; '
  FROM p CROSS JOIN "LedgerOB" o CROSS JOIN "Transaction" t
  JOIN "JournalDetail" j ON j."VoucherNo" = t."Voucherno" AND j."Year" = t."Year"
                        AND j."EntryNo" = t."Detailentryno"
  LEFT JOIN "PurchaseHeader" ph ON ph."PNumber" = j."PVoucherNo" AND ph."Year" = j."PVYear"
  LEFT JOIN "InvoiceHeader" ih ON ih."InvoiceNo" = j."PVoucherNo" AND ih."Year" = j."PVYear"
 WHERE t."Type" = 'J' AND t."Date" >= p.f AND t."Date" < p.n
   AND o."SessionKey" = p.s AND t."Accountno" = o."AccountNo")"};

// Purchase bills and sales returns with value.
const Pass kPurchasePass = {"sfn", R"(WITH p(s, f, n) AS (SELECT ?, ?, ?)
INSERT INTO "Ledger" ("SessionKey", "accountno", "voucherno", "vouchertype", "date", "amount", "crdr", "narration")
SELECT p.s, t."Accountno", t."Voucherno", t."Type", t."Date", t."Amount", t."Crdr",
       CASE WHEN t."Accountno" = ph."PartyCode" THEN 'By ' || COALESCE(a."Accounttitle", '')
            ELSE CASE WHEN t."Crdr" THEN 'By ' ELSE 'To ' END || COALESCE(pa."Accounttitle", '') END
       || ' ' || COALESCE(ph."InvoiceNo", '') || ' ' || COALESCE(strftime('%d/%m/%Y', ph."InvoiceDate"), '')
  FROM p CROSS JOIN "LedgerOB" o CROSS JOIN "Transaction" t
  JOIN "PurchaseHeader" ph ON ph."PNumber" = t."Voucherno" AND ph."Year" = t."Year"
  LEFT JOIN "AccountMaster" a ON a."Accountcode" = ph."PurchaseAccount"
  LEFT JOIN "AccountMaster" pa ON pa."Accountcode" = ph."PartyCode"
 WHERE t."Type" IN ('P', 'T') AND t."Date" >= p.f AND t."Date" < p.n
   AND o."SessionKey" = p.s AND t."Accountno" = o."AccountNo")"};

// Sales invoices and purchase returns: the day without its time.
const Pass kSalesPass = {"sfn", R"(WITH p(s, f, n) AS (SELECT ?, ?, ?)
INSERT INTO "Ledger" ("SessionKey", "accountno", "voucherno", "vouchertype", "date", "amount", "crdr", "narration")
SELECT p.s, t."Accountno", t."Voucherno", t."Type", date(t."Date"), t."Amount", t."Crdr",
       CASE WHEN t."Accountno" = ih."PartyCode" THEN 'To ' || COALESCE(a."Accounttitle", '')
            ELSE CASE WHEN t."Crdr" THEN 'By ' ELSE 'To ' END || COALESCE(pa."Accounttitle", '') END
  FROM p CROSS JOIN "LedgerOB" o CROSS JOIN "Transaction" t
  JOIN "InvoiceHeader" ih ON ih."InvoiceNo" = t."Voucherno" AND ih."Year" = t."Year"
  LEFT JOIN "AccountMaster" a ON a."Accountcode" = ih."SalesAccount"
  LEFT JOIN "AccountMaster" pa ON pa."Accountcode" = ih."PartyCode"
 WHERE t."Type" IN ('S', 'U') AND t."Date" >= p.f AND t."Date" < p.n
   AND o."SessionKey" = p.s AND t."Accountno" = o."AccountNo")"};

// Credit notes (kind "C") or debit notes ("D"): the lines' details on both
// sides of a credit note and on the debit side of a debit note, matched by
// number and year.
const Pass kNotePass = {"sfnk", R"(WITH p(s, f, n, k) AS (SELECT ?, ?, ?, ?)
INSERT INTO "Ledger" ("SessionKey", "accountno", "voucherno", "vouchertype", "date", "amount", "crdr", "narration")
SELECT p.s, t."Accountno", t."Voucherno", t."Type", t."Date", t."Amount", t."Crdr",
       CASE WHEN t."Accountno" = h."AccountCode" THEN
              CASE WHEN t."Type" = 'C' THEN 'By ' ELSE 'To ' END || COALESCE(a."Accounttitle", '')
            ELSE CASE WHEN t."Crdr" THEN 'By ' ELSE 'To ' END || COALESCE(pa."Accounttitle", '') END
       || CASE WHEN t."Type" = 'C' OR NOT t."Crdr" THEN
            COALESCE((SELECT group_concat(' ' || COALESCE(ph."InvoiceNo", ih."InvoiceNo", '') || ' '
                                          || COALESCE(n."Particulars", '') || ';', '')
                        FROM "CrDrNoteDtl" n
                        LEFT JOIN "PurchaseHeader" ph ON ph."PNumber" = n."PVoucherNo" AND ph."Year" = n."PVYear"
                        LEFT JOIN "InvoiceHeader" ih ON ih."InvoiceNo" = n."PVoucherNo" AND ih."Year" = n."PVYear"
                       WHERE n."VoucherNo" = h."VoucherNo" AND n."Year" = h."Year"), '')
          ELSE '' END
  FROM p CROSS JOIN "LedgerOB" o CROSS JOIN "Transaction" t
  JOIN "CrDrNoteHdr" h ON h."VoucherNo" = t."Voucherno" AND h."Year" = t."Year"
  LEFT JOIN "AccountMaster" a ON a."Accountcode" = h."againstcode"
  LEFT JOIN "AccountMaster" pa ON pa."Accountcode" = h."AccountCode"
 WHERE t."Type" = p.k AND t."Date" >= p.f AND t."Date" < p.n
   AND o."SessionKey" = p.s AND t."Accountno" = o."AccountNo")"};

// Accounts with an opening balance and no line still show; the same
// statement on both engines.
const Pass kPlaceholderPass = {"ss", R"(INSERT INTO "Ledger" ("SessionKey", "accountno", "amount")
SELECT o."SessionKey", o."AccountNo", 0
  FROM "LedgerOB" o
 WHERE o."SessionKey" = ?
   AND NOT EXISTS (SELECT 1 FROM "Ledger" l WHERE l."SessionKey" = ? AND l."accountno" = o."AccountNo"))"};

// Lines and opening balances of mapped accounts move to the end of their
// chains (AccountRollUp.h); the mapped accounts' own opening rows go. An
// opening is added only where the target has a row of its own; the side is
// decided on the sum rounded to paise, so -0.004 is a credit (nil) of 0.00.
void RollUpAccounts(Connection& connection, std::string_view session) {
  struct Opening {
    std::int64_t signedBalance = 0;  // paise
    bool rolled = false;
  };
  std::map<std::string, Opening> openings;
  std::vector<std::string> accounts;
  Recordset rs = connection.OpenRecordset(
      R"(SELECT "AccountNo", "OpeningBal", "crdr" FROM "LedgerOB" WHERE "SessionKey" = ? ORDER BY "AccountNo")",
      {Value(session)}, RecordsetType::ForwardOnly);
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::int64_t amount = ToPaise(rs["OpeningBal"].DoubleOr(0.0));
    accounts.push_back(rs["AccountNo"].TextOr(""));
    openings[accounts.back()].signedBalance = rs["crdr"].BoolOr(true) ? amount : -amount;
  }
  rs.Close();
  const std::vector<RollUp> rollUps = ResolveRollUps(connection, accounts);
  for (const auto& r : rollUps) {
    if (r.cycle) continue;
    connection.Execute(R"(UPDATE "Ledger" SET "accountno" = ? WHERE "SessionKey" = ? AND "accountno" = ?)",
                       {Value(r.target), Value(session), Value(r.account)});
    auto target = openings.find(r.target);
    if (target == openings.end()) continue;
    target->second.signedBalance += openings[r.account].signedBalance;
    target->second.rolled = true;
  }
  for (const auto& r : rollUps) {
    connection.Execute(R"(DELETE FROM "LedgerOB" WHERE "SessionKey" = ? AND "AccountNo" = ?)",
                       {Value(session), Value(r.account)});
    openings.erase(r.account);
  }
  for (const auto& [account, o] : openings) {
    if (!o.rolled) continue;
    const double total = FromPaise(o.signedBalance);
    connection.Execute(
        R"(UPDATE "LedgerOB" SET "OpeningBal" = ?, "crdr" = ? WHERE "SessionKey" = ? AND "AccountNo" = ?)",
        {Value(std::fabs(total)), Value(total >= 0), Value(session), Value(account)});
  }
}

std::string DayText(const SqlDate& d) {
  char buf[40];  // room for any int in each field, so no field is cut short
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

// The day after `d`, by the proleptic Gregorian calendar.
SqlDate NextDay(const SqlDate& d) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
  int last = d.month == 2 && leap ? 29 : kDays[(d.month - 1) % 12];
  SqlDate n = SqlDate::Ymd(d.year, d.month, d.day + 1);
  if (n.day > last) {
    n.day = 1;
    if (++n.month > 12) {
      n.month = 1;
      ++n.year;
    }
  }
  return n;
}

// The server's passes: the schema's functions of the same names, which hold
// the same statements written for the server.
const Pass kServerCash = {"sftc", R"(SELECT "sp_LEDGER_Cash"(?, ?, ?, ?))"};
const Pass kServerJournal = {"sft", R"(SELECT "sp_LEDGER_Journal"(?, ?, ?))"};
const Pass kServerPurchase = {"sft", R"(SELECT "sp_LEDGER_Purchase"(?, ?, ?))"};
const Pass kServerSales = {"sft", R"(SELECT "sp_LEDGER_Sales"(?, ?, ?))"};
const Pass kServerNotes = {"sftk", R"(SELECT "sp_LEDGER_Notes"(?, ?, ?, ?))"};

// The values a pass may bind.
struct Bound {
  std::string_view session;
  std::string from;  // first day
  std::string to;    // last day
  std::string next;  // the day after the last
  bool consolidated = false;
  const char* kind = "";  // of note
};

void Run(Connection& connection, const Pass& pass, const Bound& b) {
  Params params;
  for (const char* p = pass.params; *p; ++p) {
    switch (*p) {
      case 's':
        params.emplace_back(b.session);
        break;
      case 'f':
        params.emplace_back(b.from);
        break;
      case 't':
        params.emplace_back(b.to);
        break;
      case 'n':
        params.emplace_back(b.next);
        break;
      case 'c':
        params.emplace_back(b.consolidated ? 1 : 0);
        break;
      case 'k':
        params.emplace_back(b.kind);
        break;
    }
  }
  connection.Execute(pass.sql, params);
}

}  // namespace

void FillLedgerLines(Connection& connection, std::string_view session, const SqlDate& from,
                     const SqlDate& to, bool consolidated,
                     const std::function<void(const std::string&)>& status) {
  TransactionGuard guard(connection);
  const bool server = connection.Kind() == DbKind::Server;
  Bound b{session, DayText(from), DayText(to), DayText(NextDay(to)), consolidated, ""};
  auto say = [&](const char* text) {
    if (status) status(text);
  };
  auto run = [&](const Pass& pass) { Run(connection, pass, b); };

  say("Cash Bank Entries ...");
  run(kClearPass);
  if (server) {
    run(kServerCash);
  } else {
    run(kCashHeaderPass);
    if (consolidated) {
      for (const auto& pass : kConsolidatedPasses) run(pass);
    } else {
      run(kLinePass);
    }
  }
  say("Journal Entries ...");
  run(server ? kServerJournal : kJournalPass);
  say("Purchase Entries ...");
  run(server ? kServerPurchase : kPurchasePass);
  say("Sales Entries ...");
  run(server ? kServerSales : kSalesPass);
  say("Credit Note Entries ...");
  b.kind = "C";
  run(server ? kServerNotes : kNotePass);
  say("Debit Note Entries ...");
  b.kind = "D";
  run(server ? kServerNotes : kNotePass);
  run(kPlaceholderPass);
  RollUpAccounts(connection, session);
  guard.Commit();
}

}  // namespace veltrano::schema
