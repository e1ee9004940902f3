// The figures of a trial balance or a schedule of balances: for every chosen
// account its opening at the start of the period and its debit and credit
// turnover within it, with mapped accounts rolled up into the end of their
// chains (data/schema/AccountRollUp.h). They go into TrialBalanceWork under
// the caller's session key, which the reports read; AccountMaster is never
// written, since its turnovers are the running figures the postings keep and
// another user's extraction must not change what this one shows.
// Read next: LedgerPeriod.h, LedgerReports.h (the reports over these rows).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ledger/LedgerPeriod.h"

namespace veltrano {

class Dialect;
class ZRGBL;

struct TrialBalanceExtraction {
    std::string sessionKey;
    LedgerPeriod period;
    // Chosen account codes ("code\ttitle" entries are cut at the tab); an
    // account listed twice counts once, one that no longer exists is passed
    // over.
    std::vector<std::string> accounts;
};

// Rebuilds the session's rows in one transaction: TrialBalance true for every
// account in the statement, false for the mapped ones (their figures are in
// their targets'); TBOpeningBal and the turnovers rounded to paise, TBOBCrDr
// true for a credit or nil opening. The opening is the balance at the start
// of the period's first day (the year's opening under All); turnovers run
// from that day at 00:00 to before the day after its last. After the commit,
// a mapped account whose chain ends outside the chosen accounts, or never
// ends, is reported by "Improper Mapping For <target> And  <account>" (OK
// only), once each, and its figures appear nowhere. `status` receives
// "Extracting Turnover ..." and, at the end, "Ready".
void ExtractTrialBalance(const ZRGBL& g, const TrialBalanceExtraction& extraction,
                         const std::function<void(const std::string&)>& status = {});

// The one grouped pass over the postings that gives each account's movement
// in whole paise, by side (CreditBefore, DebitBefore, CreditWithin,
// DebitWithin), before the period's first day and from it to its end; with
// `period` its parameters are that first day four times and the day after
// the end, without it every posting is within.
std::string TrialBalanceTurnoverSql(const Dialect& dialect, bool period);

// Removes the session's rows (when its screen closes).
void ClearTrialBalance(const ZRGBL& g, const std::string& sessionKey);

}  // namespace veltrano
