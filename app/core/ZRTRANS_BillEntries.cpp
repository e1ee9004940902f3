#include "app/core/ZRTRANS_BillEntries.h"

#include <span>
#include <vector>

#include "app/core/CoreSql.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "common/Numbers.h"
#include "data/accounts/LedgerPosting.h"
#include "data/accounts/PostingBalance.h"

namespace veltrano::ZRTRANS {

namespace {

double Total(const BillEntries& e) { return RoundPaiseHalfAway(e.total); }
double Tax(const BillEntries& e) { return RoundPaiseHalfAway(e.tax); }

// The bill's postings: the party's, the other side's and, when the head posts
// its tax apart, the tax account's.
std::vector<ledger::VoucherEntry> Entries(const BillEntries& e) {
    std::vector<ledger::VoucherEntry> entries{{1, 0, Total(e), e.partyAccount, e.partyCredit},
                                              {2, 1, BillEntryTwoAmount(e), e.againstAccount, !e.partyCredit}};
    if (e.taxPostedApart) entries.push_back({3, 2, Tax(e), e.taxAccount, !e.partyCredit});
    return entries;
}

void Post(const ZRGBL& g, const BillEntries& e, std::span<const ledger::VoucherEntry> entries) {
    ledger::PostEntriesToLedger(core::CompanyDb(g.gCompanyDb, "ZRTRANS.PostToLedger"), g.gYearCode, e.voucherNo,
                                e.voucherDate, e.voucherType, e.subType, entries);
}

void RequireBalanced(const ZRGBL& g, const BillEntries& e) {
    ledger::RequireBalancedVoucher(core::CompanyDb(g.gCompanyDb, "ZRTRANS.BillEntries"), g.gYearCode, e.voucherNo,
                                   e.voucherType);
}

}  // namespace

double BillTaxAmount(double salesTax, double surcharge, double turnoverTax) {
    return RoundPaiseHalfAway(salesTax + surcharge + turnoverTax);
}

double BillEntryTwoAmount(const BillEntries& e) {
    return e.taxPostedApart ? RoundPaiseHalfAway(Total(e) - Tax(e)) : Total(e);
}

void PostBillEntries(const ZRGBL& g, const BillEntries& e) {
    Post(g, e, Entries(e));
    RequireBalanced(g, e);
}

void RewriteBillEntries(const ZRGBL& g, const BillEntries& e) {
    const std::vector<ledger::VoucherEntry> entries = Entries(e);
    // The first two are kept and rewritten; a tax posting is written afresh.
    for (const ledger::VoucherEntry& kept : std::span(entries).first(2))
        UpdatePosting(g, e.voucherNo, e.voucherDate, kept.entryNo, kept.amount, kept.account, e.voucherType,
                      kept.credit, e.subType);
    DeletePostingsAfterEntry(g, e.voucherNo, e.voucherDate, 2);
    Post(g, e, std::span(entries).subspan(2));
    RequireBalanced(g, e);
}

}  // namespace veltrano::ZRTRANS
