// How the main window opens the chart of accounts screens as MDI children:
// one instance of each at a time, brought to the front when already open.
// "Create Account" on the chart of accounts opens (or reuses) the ledger
// account screen on the same node in New. The voucher screens register
// their menu items and the voucher search's opener with the main window.
// Read next: zrCategory.h, zraccountmaster.h, zrcashbank.h, frmAdvances.h.
#pragma once

class QMdiArea;

namespace veltrano {

class ZRGBL;
class zrCategory;
class zraccountmaster;
class zrmdi;

// Menu item "&Chart of Accounts".
zrCategory* OpenChartOfAccounts(ZRGBL& g, QMdiArea& area);
// Menu item "Ledger &Account".
zraccountmaster* OpenLedgerAccount(ZRGBL& g, QMdiArea& area);

// Transaction menu: Receipt and Payment (one cash and bank voucher screen
// each), Opening Advances; and the cash and bank screen for the voucher
// search (a voucher number whose first posting is of type "B").
void RegisterVoucherScreens(zrmdi& window);

// Bank Reconciliation (transactions), Cheque Stationery (the cheque screen
// in its design use) and Free Format Cheque; RegisterVoucherScreens calls it.
void RegisterBankScreens(zrmdi& window);

}  // namespace veltrano
