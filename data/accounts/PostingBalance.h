// The double-entry check of a voucher's postings: the last step of every
// save that posts a document, inside its transaction, before the commit.
// The debits and the credits that the voucher's postings of one type hold in
// the year, each summed and rounded to paise, must be equal; otherwise the
// save raises and its transaction rolls back, so an unbalanced voucher never
// reaches the books. (The screens already refuse a voucher whose totals
// differ; this check is what holds when a rule of theirs goes wrong.)
//
// The same rule over books already stored: CheckPostedVouchers lists every
// voucher (number, year and type) whose postings do not balance and every
// posting whose kind of document holds none of its number and year, and
// changes nothing. Each type letter names its document's header table:
//   S sales invoice, U purchase return      InvoiceHeader (InvoiceNo, Year)
//   P purchase voucher, T sales return      PurchaseHeader (PNumber, Year)
//   C credit note, D debit note             CrDrNoteHdr (VoucherNo, Year, CrDr)
//   B cash or bank voucher                  CashHeader (VoucherNo, Year)
//   J journal voucher                       JournalHeader (VoucherNo, Year)
// A posting of any other letter has no header to be owned by and is never
// listed as unowned. It also lists every stored settlement of a bill by a
// row of another account than the bill's party (a cash or bank voucher's,
// an advance's or a journal's row account, a note's party): such a row has
// marked another account's bill paid while its own ledger still owes it.
// Read next: LedgerPosting.h (the postings it sums).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

class Connection;

namespace ledger {

inline constexpr long kErrUnbalancedVoucher = 3198;

// The one test of balance: a voucher's debits and credits, each a sum in
// whole paise, are equal. Raises kErrUnbalancedVoucher ("<voucher> does not
// balance: debits <d>, credits <c>. Nothing was saved.") otherwise. A save
// that sums its postings in memory calls it before it writes anything, with
// `voucher` "The voucher"; RequireBalancedVoucher calls it over what the
// postings table holds.
void RequireBalanced(std::int64_t debitPaise, std::int64_t creditPaise, std::string_view voucher = "The voucher");

// RequireBalanced over the postings of the voucher of `voucherType` in
// `yearCode` as stored, the voucher named "Voucher <no>". Runs only inside
// the caller's transaction (kErrNoTransaction).
void RequireBalancedVoucher(Connection& db, std::int32_t yearCode, std::string_view voucherNo,
                            std::string_view voucherType);

// A voucher of the books whose postings do not balance at paise.
struct UnbalancedVoucher {
    std::string voucherNo;
    std::int32_t year = 0;
    std::string type;
    double debits = 0;
    double credits = 0;
};

// A posting whose kind of document holds no document of its number and year.
struct UnownedPosting {
    std::string voucherNo;
    std::int32_t year = 0;
    std::string type;
    int entryNo = 0;
    std::string account;
    double amount = 0;
    bool credit = false;
};

// A stored voucher row that settled a bill of another account than its own.
struct ForeignSettlement {
    std::string voucherKind;  // "cash or bank voucher", "advance", "journal voucher", "credit note", "debit note"
    std::string voucherNo;
    std::int32_t year = 0;
    int entryNo = 0;
    std::string account;  // the row's account (a note's party)
    std::string billKind;  // "S", "P", "C", "D"
    std::string billNo;
    std::int32_t billYear = 0;
    std::string billParty;
    double amount = 0;
};

struct PostingFindings {
    std::vector<UnbalancedVoucher> unbalanced;  // by year, type, number
    std::vector<UnownedPosting> unowned;        // by year, type, number, entry
    std::vector<ForeignSettlement> foreign;     // by kind of voucher, then year, number, entry
    bool Empty() const { return unbalanced.empty() && unowned.empty() && foreign.empty(); }
};

// Every year's postings of `db` against the rule above; reads only.
PostingFindings CheckPostedVouchers(Connection& db);

// The kind of document a type letter names ("credit note"); "voucher of
// type X" for a letter of no known kind.
std::string VoucherKindName(std::string_view type);

// The findings in our words, one line each, for a bookkeeper who displays
// each voucher and saves it again (or enters what it lost) to mend it; empty
// when there are none.
std::string PostingFindingsText(const PostingFindings& findings);

}  // namespace ledger
}  // namespace veltrano
