// Ledger posting, monthly voucher numbers and the event log: the writes every
// saving screen shares, over the session context. Postings and voucher
// numbers are data/accounts/LedgerPosting.h working on g.gCompanyDb with the
// year code g.gYearCode, where the business objects reach the same code; the
// rules (balances moved under the row's lock, paise rounding, the caller's
// transaction, 3021 for a missing posting or account) are stated there.
// Read next: data/accounts/LedgerPosting.h, ZRGBL.h (the context),
// DocNoScheme.h (document ids).
#pragma once

#include <string>
#include <string_view>

#include "common/Date.h"

namespace veltrano {

class ZRGBL;

namespace ZRTRANS {

// Adds one posting and moves its account by it.
void PostToLedger(const ZRGBL& g, std::string_view voucherNo, const Date& voucherDate, int entryNo,
                  int detailEntryNo, double amount, std::string_view accountCode, std::string_view voucherType,
                  bool credit, std::string_view subType);

// Rewrites the posting (voucher, year, entry, type): the old account is moved
// back by the old amount and side, the new one by the new. Detailentryno and
// Cummulativesum keep their values. Both accounts must exist.
void UpdatePosting(const ZRGBL& g, std::string_view voucherNo, const Date& voucherDate, int entryNo, double amount,
                   std::string_view accountCode, std::string_view voucherType, bool credit,
                   std::string_view subType);

// Removes the posting (voucher, year, entry, type) and moves its account back.
void DeleteVoucherPostings(const ZRGBL& g, std::string_view voucherNo, const Date& voucherDate, int entryNo,
                           std::string_view voucherType);

// Removes every posting of the voucher (number, open year and type) whose
// entry number is above `entryNo`, moving each account back. None is no
// error; another type's postings under the number are left alone.
void DeletePostingsAfterEntry(const ZRGBL& g, std::string_view voucherNo, const Date& voucherDate, int entryNo,
                              std::string_view voucherType);

// The monthly voucher number: type letter, month without a leading zero,
// "/", serial of at least three digits ("B4/001", "J12/017", "B4/1000"),
// counted per type, month and year code in Vouchers. With peekOnly the number
// the next drawing call would give, writing nothing (no transaction needed);
// otherwise the number is drawn inside the caller's transaction and the
// counter row stays locked until that transaction ends.
std::string GetNewVoucherNo(const ZRGBL& g, const Date& voucherDate, std::string_view voucherType, bool peekOnly);

// What a save is told by should its commit answer be lost: the screen's
// name and the document's number ("Sales Invoice No. S/55", "... (changed)").
std::string SaveName(std::string_view screen, std::string_view basicKey, std::string_view operation);

// Appends one EventLog row: the arguments, g.gYearCode, g.gUserId and the
// clock. Operation is "A", "M" or "D"; SystemRemark one of the fixed remarks.
void WriteEventLog(const ZRGBL& g, std::string_view programId, std::string_view basicKey,
                   std::string_view entryNo, std::string_view operation, std::string_view userRemark,
                   std::string_view systemRemark);

inline constexpr const char* kRecordAdded = "Record Added";
inline constexpr const char* kRecordsAdded = "Records Added";
inline constexpr const char* kRecordModified = "Record Modified";
inline constexpr const char* kDataModified = "Data Modified";
inline constexpr const char* kRecordDeleted = "Record Deleted";
inline constexpr const char* kRecordsDeleted = "Records Deleted";
inline constexpr const char* kInvoiceCanceled = "Invoice Canceled";
inline constexpr const char* kInvoiceDeleted = "Invoice Deleted";

}  // namespace ZRTRANS
}  // namespace veltrano
