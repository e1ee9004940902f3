// The one place where an account's stored balance moves. A posting is one row
// of the posting table ("Transaction" on the file kind, "Txn" on the server
// kind) addressed by voucher number, year code, type and entry number; every
// posting keeps its account's row of AccountMaster in step: Closingbal
// (signed, credit positive), the turnovers Turnovercr/Turnoverdr and the side
// Cbcrdr. Opening-balance edits and new accounts move the same figures here,
// so postings, their reversal and a clerk's opening balance never overwrite
// one another.
//
// Rules kept in this one place:
// - the account row is rewritten from the figures as stored now, never from
//   a value a screen read earlier: the server kind moves it in one UPDATE
//   (a posting and its move are one statement there), the file kind reads
//   and rewrites it while its writer holds the database for the whole
//   transaction;
// - amounts are rounded to paise on entry (RoundPaiseHalfAway) and every
//   balance and turnover written is rounded the same way, so a posting
//   followed by its removal leaves the account exactly as it was;
// - Cbcrdr is always Closingbal >= 0 after the change;
// - every routine runs inside the caller's transaction (kErrNoTransaction
//   when there is none) and catches nothing, so a failure rolls back
//   postings, balances and whatever else the caller wrote, together;
// - a missing posting or account raises kErrNoCurrentRow (3021).
// Postings do not step an account's change counter: a clerk who displayed
// the account may still save it, and his save moves the balance from what
// the postings left.
// Read next: daTransaction.h (the posting row), app/core/ZRTRANS.h (the
// screens' entry points over the session context).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrano {

class Connection;
class Date;

namespace ledger {

// Adds one posting and moves its account by it.
void PostToLedger(Connection& db, std::int32_t yearCode, std::string_view voucherNo, const Date& voucherDate,
                  int entryNo, int detailEntryNo, double amount, std::string_view accountCode,
                  std::string_view voucherType, bool credit, std::string_view subType);

// Rewrites the posting (voucher, year, entry, type): the old account is moved
// back by the old amount and side, the new one by the new. Detailentryno and
// Cummulativesum keep their values. Both accounts must exist; nothing moves
// when either is missing.
void UpdatePosting(Connection& db, std::int32_t yearCode, std::string_view voucherNo, const Date& voucherDate,
                   int entryNo, double amount, std::string_view accountCode, std::string_view voucherType,
                   bool credit, std::string_view subType);

// Removes the posting (voucher, year, entry, type) and moves its account back.
void DeleteVoucherPostings(Connection& db, std::int32_t yearCode, std::string_view voucherNo, int entryNo,
                           std::string_view voucherType);

// Removes every posting of the voucher (number, year and type) whose entry
// number is above `entryNo`, moving each account back. None is no error.
// Postings of another type under the same number are another voucher's: a
// typed number may equal one of another kind in the same year.
void DeletePostingsAfterEntry(Connection& db, std::int32_t yearCode, std::string_view voucherNo, int entryNo,
                              std::string_view voucherType);

// Sets the account's opening balance (rounded to paise) and side, and moves
// its closing balance by the change of the signed opening balance against the
// row as stored now, so postings made by anyone meanwhile are kept. A new
// account (balances all zero) gets its closing balance and side from its
// opening balance alone. Returns the signed closing balance stored; nullopt
// when the account does not exist. `tablePrefix` names where the account
// lies on `db` ("\"nextfy\"." for a next year attached to the open year's
// connection, else empty).
std::optional<double> SetOpeningBalance(Connection& db, std::string_view accountCode, double openingBalance,
                                        bool credit, std::string_view tablePrefix = {});

// The signed closing balance after an opening balance changes: the closing
// balance less the signed opening balance it holds plus the signed new one,
// at paise. What SetOpeningBalance stores, for screens that preview it.
double ClosingAfterOpeningChange(double closing, double opening, bool openingCredit, double newOpening,
                                 bool newOpeningCredit);

// The monthly voucher number: type letter, month without a leading zero,
// "/", serial of at least three digits ("B4/001", "J12/017", "B4/1000"),
// counted per type, month and year code in Vouchers. With peekOnly the number
// the next drawing call would give, writing nothing (no transaction needed);
// otherwise the number is drawn inside the caller's transaction and the
// counter row stays locked until that transaction ends.
std::string GetNewVoucherNo(Connection& db, std::int32_t yearCode, const Date& voucherDate,
                            std::string_view voucherType, bool peekOnly);

}  // namespace ledger
}  // namespace veltrano
