#include "app/core/ZRTRANS_BillEntries.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/core/CoreSql.h"
#include "app/core/ZRGBL.h"
#include "app/core/ZRTRANS.h"
#include "common/Numbers.h"
#include "data/accounts/PostingBalance.h"

namespace veltrano::ZRTRANS {

namespace {

double Total(const BillEntries& e) { return RoundPaiseHalfAway(e.total); }
double Tax(const BillEntries& e) { return RoundPaiseHalfAway(e.tax); }

struct Posting {
    int entryNo = 0;
    int detailEntryNo = 0;
    double amount = 0;
    std::string account;
    bool credit = false;
};

// The bill's postings: the party's, the other side's and, when the head posts
// its tax apart, the tax account's.
std::vector<Posting> Postings(const BillEntries& e) {
    std::vector<Posting> postings{{1, 0, Total(e), e.partyAccount, e.partyCredit},
                                  {2, 1, BillEntryTwoAmount(e), e.againstAccount, !e.partyCredit}};
    if (e.taxPostedApart) postings.push_back({3, 2, Tax(e), e.taxAccount, !e.partyCredit});
    return postings;
}

void Post(const ZRGBL& g, const BillEntries& e, std::span<const Posting> postings) {
    for (const Posting& p : postings)
        PostToLedger(g, e.voucherNo, e.voucherDate, p.entryNo, p.detailEntryNo, p.amount, p.account, e.voucherType,
                     p.credit, e.subType);
}

void RequireBalanced(const ZRGBL& g, const BillEntries& e) {
    ledger::RequireBalancedVoucher(core::CompanyDb(g.gCompanyDb, "ZRTRANS.BillEntries"), g.gYearCode, e.voucherNo,
                                   e.voucherType);
}

// A new document's postings balance as they are about to be written: its
// voucher holds nothing else, so reading them back after writing them would
// sum the same paise again.
void RequireBalanced(const BillEntries& e, std::span<const Posting> postings) {
    std::int64_t debitPaise = 0, creditPaise = 0;
    for (const Posting& p : postings) (p.credit ? creditPaise : debitPaise) += ToPaise(p.amount);
    ledger::RequireBalanced(debitPaise, creditPaise, "Voucher " + e.voucherNo);
}

}  // namespace

double BillTaxAmount(double salesTax, double surcharge, double turnoverTax) {
    return RoundPaiseHalfAway(salesTax + surcharge + turnoverTax);
}

double BillEntryTwoAmount(const BillEntries& e) {
    return e.taxPostedApart ? RoundPaiseHalfAway(Total(e) - Tax(e)) : Total(e);
}

void PostBillEntries(const ZRGBL& g, const BillEntries& e) {
    const std::vector<Posting> postings = Postings(e);
    RequireBalanced(e, postings);
    Post(g, e, postings);
}

void RewriteBillEntries(const ZRGBL& g, const BillEntries& e) {
    const std::vector<Posting> postings = Postings(e);
    // The first two are kept and rewritten; a tax posting is written afresh.
    for (const Posting& kept : std::span(postings).first(2))
        UpdatePosting(g, e.voucherNo, e.voucherDate, kept.entryNo, kept.amount, kept.account, e.voucherType,
                      kept.credit, e.subType);
    DeletePostingsAfterEntry(g, e.voucherNo, e.voucherDate, 2, e.voucherType);
    Post(g, e, std::span(postings).subspan(2));
    RequireBalanced(g, e);
}

}  // namespace veltrano::ZRTRANS
