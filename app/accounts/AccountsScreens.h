// How the main window opens the chart of accounts screens as MDI children:
// one instance of each at a time, brought to the front when already open.
// "Create Account" on the chart of accounts opens (or reuses) the ledger
// account screen on the same node in New.
// Read next: zrCategory.h, zraccountmaster.h.
#pragma once

class QMdiArea;

namespace veltrano {

class ZRGBL;
class zrCategory;
class zraccountmaster;

// Menu item "&Chart of Accounts".
zrCategory* OpenChartOfAccounts(ZRGBL& g, QMdiArea& area);
// Menu item "Ledger &Account".
zraccountmaster* OpenLedgerAccount(ZRGBL& g, QMdiArea& area);

}  // namespace veltrano
