// How the main window reaches the books' views: "&Ledger" (mnu_ledger),
// "&Trial Balance" (mnuRTrialBalance) and "&Schedules" (mnuRAccountBalances)
// each make a new ledger screen in mode 107, 110 or 121; "&Interest
// Calculation" (mnu_IntCalc), "Q&uick Ledger" (mnuRQuickLedger) and "&Balance
// Sheet" (mnu_balancesheet) show their one screen each.
// Read next: frmLedger.h, frmInterestCalc.h, frmQuickLedger.h,
// frmProfitLoss.h.
#pragma once

namespace veltrano {

class zrmdi;

void RegisterLedgerScreens(zrmdi& window);

}  // namespace veltrano
