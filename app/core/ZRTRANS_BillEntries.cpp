#include "app/core/ZRTRANS_BillEntries.h"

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

void PostEntryThree(const ZRGBL& g, const BillEntries& e) {
    if (!e.taxPostedApart) return;
    PostToLedger(g, e.voucherNo, e.voucherDate, 3, 2, Tax(e), e.taxAccount, e.voucherType, !e.partyCredit,
                 e.subType);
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
    std::vector<ledger::VoucherEntry> entries{{1, 0, Total(e), e.partyAccount, e.partyCredit},
                                              {2, 1, BillEntryTwoAmount(e), e.againstAccount, !e.partyCredit}};
    if (e.taxPostedApart) entries.push_back({3, 2, Tax(e), e.taxAccount, !e.partyCredit});
    ledger::PostEntriesToLedger(core::CompanyDb(g.gCompanyDb, "ZRTRANS.PostToLedger"), g.gYearCode, e.voucherNo,
                                e.voucherDate, e.voucherType, e.subType, entries);
    RequireBalanced(g, e);
}

void RewriteBillEntries(const ZRGBL& g, const BillEntries& e) {
    UpdatePosting(g, e.voucherNo, e.voucherDate, 1, Total(e), e.partyAccount, e.voucherType, e.partyCredit,
                  e.subType);
    UpdatePosting(g, e.voucherNo, e.voucherDate, 2, BillEntryTwoAmount(e), e.againstAccount, e.voucherType,
                  !e.partyCredit, e.subType);
    DeletePostingsAfterEntry(g, e.voucherNo, e.voucherDate, 2);
    PostEntryThree(g, e);
    RequireBalanced(g, e);
}

}  // namespace veltrano::ZRTRANS
