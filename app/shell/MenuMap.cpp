/*
 * Holds the program's whole menu tree as one constant table and gives callers two ways to read it:
 * the complete list in order, or a single row by its object name. The tree is stored flat: each
 * row names its parent, an empty parent marks a top-level menu, and a row carries its caption,
 * shortcut, state flags and the manner in which its screen is shown. Both functions hand out views
 * of the same static rows, so nothing is copied and a caller cannot change the table. The flags
 * therefore describe only the starting state; whatever is shown, hidden or ticked later has to be
 * kept by the caller.
 */
#include "app/shell/MenuMap.h"

#include <array>

namespace veltrano {
namespace {

using K = MenuEntryKind;
using M = ScreenManner;

// Short name that keeps the table rows on one line. Flags are bits joined with |, and a plain 0
// means that none of them is set. H describes its own row only: mnu_master carries it while its
// child mnu_account has 0, so showing the menu brings the child along without touching the child's
// row. Hidden rows still state their real manner, as mnuTStkDN does with M::Single. A separator
// leading into hidden items is hidden too (mnuTPLine1 before mnuTPFDInvoice and
// mnuTPServicesInvoice), so code that shows such items has to show their separator as well.
constexpr unsigned H = kMenuHidden;
// Flags for the entries inside a choice list, such as mnuMBCategory under mnuMBalance. The list's
// own row takes H | kMenuChoice without the checkable bit, because it opens a list and is not
// ticked itself. Each row with C has M::None, so none of them names a way to show a screen. More
// bits can be added: mnuMaintainSearch uses C | H and is a choice entry that starts hidden. Don't
// use C for ordinary ticked items: mnu_toolbar and mnu_BusProChart spell out kMenuCheckable alone,
// since C would mark them as choice entries too.
constexpr unsigned C = kMenuChoice | kMenuCheckable;

// Design-time state is the state without a company: every menu but File and
// Help hidden, Close Company hidden, the feature items hidden until the
// switches of the company opened say otherwise.
constexpr std::array kEntries{
    // File
    MenuEntry{"mnu_file", "", K::TopMenu, "&File", "", 0, M::None},
    MenuEntry{"mnu_selectcompany", "mnu_file", K::Item, "&Select Company", "F4", 0, M::Modal},
    MenuEntry{"mnu_closecompany", "mnu_file", K::Item, "&Close Company", "", H, M::None},
    MenuEntry{"mnu_line1", "mnu_file", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnu_repair", "mnu_file", K::Item, "&Repair Database", "", 0, M::None},
    MenuEntry{"mnu_compact", "mnu_file", K::Item, "Com&pact Database", "", 0, M::None},
    MenuEntry{"mnu_line4", "mnu_file", K::Separator, "-", "", H, M::None},
    MenuEntry{"mnu_Security", "mnu_file", K::Item, "Security Manager", "", H, M::Modal},
    MenuEntry{"mnu_line5", "mnu_file", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnu_ChgPwd", "mnu_file", K::Item, "&Change Password", "", 0, M::Modal},
    MenuEntry{"mnu_Logout", "mnu_file", K::Item, "&Logout", "", 0, M::None},
    MenuEntry{"mnu_exit", "mnu_file", K::Item, "E&xit", "", 0, M::None},

    // Master
    MenuEntry{"mnu_master", "", K::TopMenu, "&Master", "", H, M::None},
    MenuEntry{"mnu_chartofaccount", "mnu_master", K::Item, "&Chart of Accounts", "", kMenuNoWait, M::Single},
    MenuEntry{"mnu_account", "mnu_master", K::Item, "Ledger &Account", "", 0, M::Single},
    MenuEntry{"mnuMLine1", "mnu_master", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnu_MAttributesNew", "mnu_master", K::Item, "&General", "", kMenuNoWait, M::Single},
    MenuEntry{"mnuMChequeDesign", "mnu_master", K::Item, "C&heque Stationery", "", 0, M::Single},
    MenuEntry{"mnuMParty", "mnu_master", K::Item, "Pa&rty", "", 0, M::Single},
    MenuEntry{"mnu_item", "mnu_master", K::Submenu, "&Product", "", 0, M::None},
    MenuEntry{"mnuMIClassification", "mnu_item", K::Item, "&Classification", "", kMenuLoadOnly, M::Single},
    MenuEntry{"mnuMIMaster", "mnu_item", K::Item, "&Master", "", kMenuLoadOnly, M::Single},
    MenuEntry{"mnuMLine2", "mnu_item", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnu_MSpecs", "mnu_item", K::Item, "&Specifications", "", kMenuNoWait, M::Single},
    MenuEntry{"mnuMBalance", "mnu_master", K::Submenu, "Balances", "", H | kMenuChoice, M::None},
    MenuEntry{"mnuMBSubCategory", "mnuMBalance", K::Item, "&Sub Category", "", C, M::None},
    MenuEntry{"mnuMBCategory", "mnuMBalance", K::Item, "&Category", "", C, M::None},
    MenuEntry{"mnuMBAll", "mnuMBalance", K::Item, "&All", "", C, M::None},

    // Transaction
    MenuEntry{"mnu_transaction", "", K::TopMenu, "&Transaction", "", H, M::None},
    MenuEntry{"mnu_cashbank", "mnu_transaction", K::Submenu, "Cash &Bank", "", 0, M::None},
    MenuEntry{"mnuTCBReceipt", "mnu_cashbank", K::Item, "Receipt", "", 0, M::Kept},
    MenuEntry{"mnuTCBPayment", "mnu_cashbank", K::Item, "Payment", "", 0, M::Kept},
    MenuEntry{"mnu_journal", "mnu_transaction", K::Item, "&Journal", "", 0, M::Single},
    MenuEntry{"mnu_line15", "mnu_transaction", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuTStock", "mnu_transaction", K::Submenu, "Stoc&k", "", 0, M::None},
    MenuEntry{"mnuTStkGRNFresh", "mnuTStock", K::Item, "&GRN (Fresh)", "", 0, M::Kept},
    MenuEntry{"mnuTStkGRNReturns", "mnuTStock", K::Item, "GR&N (Returns)", "", 0, M::Kept},
    MenuEntry{"mnuTStkMTNInward", "mnuTStock", K::Item, "MTN &Inward", "", 0, M::Kept},
    MenuEntry{"mnuTStkDMemo", "mnuTStock", K::Item, "Di&screpancy Memo (+ Qty)", "", 0, M::Kept},
    MenuEntry{"mnuTStkLine1", "mnuTStock", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuTStkDC", "mnuTStock", K::Item, "&Delivery Challan", "", 0, M::Kept},
    MenuEntry{"mnuTStkDCComDtl", "mnuTStock", K::Item, "Delivery &Challan (With Commercial Details)", "", 0, M::Kept},
    MenuEntry{"mnuTStkDCRtrn", "mnuTStock", K::Item, "&Return to Vendor", "", 0, M::Kept},
    MenuEntry{"mnuTStkMTNOutward", "mnuTStock", K::Item, "&MTN Outward", "", 0, M::Kept},
    MenuEntry{"mnuTStkDMemoOutward", "mnuTStock", K::Item, "Discrepancy Memo (- Qty)", "", 0, M::Kept},
    MenuEntry{"mnuTStkDN", "mnuTStock", K::Item, "Delivery Note", "", H, M::Single},
    MenuEntry{"mnuTStkLine2", "mnuTStock", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuTStkBrkLot", "mnuTStock", K::Item, "&Break Lot", "", 0, M::Modal},
    MenuEntry{"mnu_Purchase", "mnu_transaction", K::Submenu, "&Purchase", "", 0, M::None},
    MenuEntry{"mnuTPOrder", "mnu_Purchase", K::Item, "&Order", "", 0, M::Single},
    MenuEntry{"mnuTPInvoiceChallan", "mnu_Purchase", K::Item, "Purchase Invoice cum Challan", "", 0, M::Kept},
    MenuEntry{"mnuTPInvoice", "mnu_Purchase", K::Item, "&Invoice", "", 0, M::Single},
    MenuEntry{"mnuTPLine1", "mnu_Purchase", K::Separator, "-", "", H, M::None},
    MenuEntry{"mnuTPFDInvoice", "mnu_Purchase", K::Item, "Free Description Purchase Invoice", "", H, M::Kept},
    MenuEntry{"mnuTPServicesInvoice", "mnu_Purchase", K::Item, "Services Invoice", "", H, M::Kept},
    MenuEntry{"mnuTPLine2", "mnu_Purchase", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuTPReturn", "mnu_Purchase", K::Item, "&Return", "", 0, M::Kept},
    MenuEntry{"mnu_Sales", "mnu_transaction", K::Submenu, "&Sales", "", 0, M::None},
    MenuEntry{"mnuTSQuotation", "mnu_Sales", K::Item, "&Quotation", "", 0, M::Single},
    MenuEntry{"mnuTSOrder", "mnu_Sales", K::Item, "&Order", "", 0, M::Single},
    MenuEntry{"mnuTSSalesPro", "mnu_Sales", K::Item, "&Proforma Sales Invoice", "", 0, M::Single},
    MenuEntry{"mnuTSLine1", "mnu_Sales", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuTSCashMemo", "mnu_Sales", K::Item, "Cash &Memo", "", 0, M::Kept},
    MenuEntry{"mnuTSExciseInvoice", "mnu_Sales", K::Item, "&Excise Invoice", "", 0, M::Kept},
    MenuEntry{"mnuTSChallan_cum_Invoice", "mnu_Sales", K::Item, "&Challan cum Invoice", "", 0, M::Kept},
    MenuEntry{"mnuTSInvoice", "mnu_Sales", K::Item, "&Invoice", "", 0, M::Kept},
    MenuEntry{"mnuTSLine2", "mnu_Sales", K::Separator, "-", "", H, M::None},
    MenuEntry{"mnuTSInvoiceFD", "mnu_Sales", K::Item, "Free Description Invoice", "", H, M::Kept},
    MenuEntry{"mnuTSServicesInvoice", "mnu_Sales", K::Item, "&Services Invoice", "", H, M::Kept},
    MenuEntry{"mnuTSLine3", "mnu_Sales", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuTSReturn", "mnu_Sales", K::Item, "&Return", "", 0, M::Kept},
    MenuEntry{"mnuTSLine4", "mnu_Sales", K::Separator, "-", "", H, M::None},
    MenuEntry{"mnuTSSwoPSqOff", "mnu_Sales", K::Item, "Sales w/o Purchase Square Off", "", H, M::Single},
    MenuEntry{"mnuTLine3", "mnu_transaction", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuTCreditNote", "mnu_transaction", K::Submenu, "&Credit Note", "", 0, M::None},
    MenuEntry{"mnuTCrOutward", "mnuTCreditNote", K::Item, "&Outward", "", 0, M::Kept},
    MenuEntry{"mnuTCrInward", "mnuTCreditNote", K::Item, "&Inward Debit Note", "", 0, M::Kept},
    MenuEntry{"mnuTDebitNote", "mnu_transaction", K::Submenu, "&Debit Note", "", 0, M::None},
    MenuEntry{"mnuTDrOutward", "mnuTDebitNote", K::Item, "&Outward", "", 0, M::Kept},
    MenuEntry{"mnuTDrInward", "mnuTDebitNote", K::Item, "&Inward Credit Note", "", 0, M::Kept},
    MenuEntry{"mnuTLine101", "mnu_transaction", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuTSTForms", "mnu_transaction", K::Item, "Sales Ta&x Forms", "", 0, M::Single},
    MenuEntry{"mnuTSTFReports", "mnu_transaction", K::Submenu, "STFReports", "", H | kMenuChoice, M::None},
    MenuEntry{"mnuTSFollowup", "mnuTSTFReports", K::Item, "Pending Followup List", "", C, M::None},
    MenuEntry{"mnuTSSubmission", "mnuTSTFReports", K::Item, "Pending Submission List", "", C, M::None},
    MenuEntry{"mnuTSAllInvoices", "mnuTSTFReports", K::Item, "All Invoices", "", C, M::None},
    MenuEntry{"mnuTSPending", "mnuTSTFReports", K::Item, "&Pending", "", C, M::None},
    MenuEntry{"mnuTSReceipt", "mnuTSTFReports", K::Item, "&Receipt", "", C, M::None},
    MenuEntry{"mnuTSPartywise", "mnuTSTFReports", K::Item, "R&eminder", "", C, M::None},
    MenuEntry{"mnu_IntCalc", "mnu_transaction", K::Item, "&Interest Calculation", "", 0, M::Single},
    MenuEntry{"mnuTBankReco", "mnu_transaction", K::Item, "Bank Reconciliation", "", 0, M::Single},
    MenuEntry{"mnuTOpnAdv", "mnu_transaction", K::Item, "Opening Advances", "", 0, M::Single},

    // Reports
    MenuEntry{"mnu_reports", "", K::TopMenu, "&Reports", "", H, M::None},
    MenuEntry{"mnuRFinalAccounts", "mnu_reports", K::Submenu, "&Final Accounts", "", 0, M::None},
    MenuEntry{"mnu_balancesheet", "mnuRFinalAccounts", K::Item, "&Balance Sheet", "", kMenuNoFront | kMenuNoWait, M::Single},
    MenuEntry{"mnuRAccountBalances", "mnuRFinalAccounts", K::Item, "&Schedules", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnuRTrialBalance", "mnuRFinalAccounts", K::Item, "&Trial Balance", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnu_ledger", "mnuRFinalAccounts", K::Item, "&Ledger", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnuRFLine1", "mnuRFinalAccounts", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuRQuickLedger", "mnuRFinalAccounts", K::Item, "Q&uick Ledger", "", kMenuNoFront | kMenuNoWait, M::Single},
    MenuEntry{"mnuRLoans", "mnuRFinalAccounts", K::Item, "L&oans", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnu_line9", "mnu_reports", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuRCashBank", "mnu_reports", K::Item, "&Cash Bank", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnu_journalbook", "mnu_reports", K::Item, "&Journal Book", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnuRCrDrNotes", "mnu_reports", K::Item, "Credit Debit &Notes", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnu_line7", "mnu_reports", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuSales", "mnu_reports", K::Item, "&Sales", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnuPurchase", "mnu_reports", K::Item, "&Purchase", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnuRStocks", "mnu_reports", K::Submenu, "Stoc&ks", "", 0, M::None},
    MenuEntry{"mnuRSStockViewer", "mnuRStocks", K::Item, "Stock &Viewer", "", 0, M::Single},
    MenuEntry{"mnuRSProdQuery", "mnuRStocks", K::Item, "Product &Query", "", 0, M::Modal},
    MenuEntry{"mnuRStkLine1", "mnuRStocks", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuRSStk", "mnuRStocks", K::Item, "Stock Reports", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnu_line10", "mnu_reports", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuRSalesTax", "mnu_reports", K::Item, "Sales Ta&x", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnuRExcise", "mnu_reports", K::Item, "&Excise", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnuRTDS", "mnu_reports", K::Submenu, "&TDS", "", 0, M::None},
    MenuEntry{"mnuRLTDSCetificate", "mnuRTDS", K::Item, "&TDS Certificate", "", kMenuNoFront, M::Single},
    MenuEntry{"mnuRLTDSReturn", "mnuRTDS", K::Item, "T&DS Return", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnuRServTax", "mnu_reports", K::Item, "Service Tax", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnuRLine1", "mnu_reports", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuRStatusRpt", "mnu_reports", K::Item, "Stat&us Report", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnuRLine2", "mnu_reports", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuRPrintUtilitiesRpt", "mnu_reports", K::Submenu, "Pr&int Utilities", "", 0, M::None},
    MenuEntry{"mnuRChitthiRpt", "mnuRPrintUtilitiesRpt", K::Item, "A&/R Chitthi", "", 0, M::Single},
    MenuEntry{"mnuRBDRpt", "mnuRPrintUtilitiesRpt", K::Item, "Range &Bound Document", "", 0, M::NewEach},
    MenuEntry{"mnuRFreeFormatChqRpt", "mnuRPrintUtilitiesRpt", K::Item, "Free &Format Cheque", "", 0, M::Single},
    MenuEntry{"mnuRCustomerReport", "mnu_reports", K::Item, "Customer Report", "", H, M::None},

    // MIS
    MenuEntry{"mnuMIS", "", K::TopMenu, "M&IS", "", H, M::None},
    MenuEntry{"mnuMISSales", "mnuMIS", K::Item, "&Sales", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnuMISPurchase", "mnuMIS", K::Item, "&Purchase", "", kMenuNoFront, M::NewEach},
    MenuEntry{"mnuMISSCustProf", "mnuMIS", K::Item, "Customer Profile", "", kMenuNoWait, M::Single},
    MenuEntry{"mnuMISCharts", "mnuMIS", K::Submenu, "C&harts", "", 0, M::None},
    MenuEntry{"mnuMISCSales", "mnuMISCharts", K::Item, "&Sales", "", kMenuNoWait, M::Kept},
    MenuEntry{"mnuMISCPurchase", "mnuMISCharts", K::Item, "&Purchase", "", kMenuNoWait, M::Kept},

    // Options
    MenuEntry{"mnu_options", "", K::TopMenu, "&Options", "", H, M::None},
    MenuEntry{"mnu_parameters", "mnu_options", K::Item, "&Parameters", "", 0, M::Modal},
    MenuEntry{"mnuOMaintenance", "mnu_options", K::Item, "&Maintenance...", "", 0, M::Modal},
    MenuEntry{"mnuOLine1", "mnu_options", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnuONextFY", "mnu_options", K::Item, "Next Financial Year", "", 0, M::Modal},
    MenuEntry{"mnu_line14", "mnu_options", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnu_toolbar", "mnu_options", K::Item, "&Tool Bar", "", kMenuCheckable | kMenuChecked, M::None},
    MenuEntry{"mnu_statusbar", "mnu_options", K::Item, "&Status Bar", "", kMenuCheckable | kMenuChecked, M::None},
    MenuEntry{"mnu_BusProChart", "mnu_options", K::Item, "&Business Process Chart", "", kMenuCheckable, M::None},

    // Window
    MenuEntry{"mnu_window", "", K::TopMenu, "&Window", "", H, M::None},
    MenuEntry{"mnu_cascade", "mnu_window", K::Item, "&Cascade", "Shift+F5", 0, M::None},
    MenuEntry{"mnu_horizontaltile", "mnu_window", K::Item, "&Horizontal Tile", "Shift+F4", 0, M::None},
    MenuEntry{"mnu_verticaltile", "mnu_window", K::Item, "&Vertical Tile", "", 0, M::None},
    MenuEntry{"mnu_arrangeicons", "mnu_window", K::Item, "&Arrange Icons", "", 0, M::None},
    MenuEntry{"mnu_line11", "mnu_window", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnu_closeall", "mnu_window", K::Item, "C&lose All", "", 0, M::None},

    // Help
    MenuEntry{"mnu_help", "", K::TopMenu, "&Help", "", 0, M::None},
    MenuEntry{"mnu_ViewHelp", "mnu_help", K::Item, "&View Help", "", 0, M::None},
    MenuEntry{"mnu_search", "mnu_help", K::Item, "&Search For Help On ...", "", H, M::None},
    MenuEntry{"mnu_line3", "mnu_help", K::Separator, "-", "", 0, M::None},
    MenuEntry{"mnu_about", "mnu_help", K::Item, "&About VELTRANO™...", "", 0, M::Modal},

    // Hidden top-level choice lists
    MenuEntry{"mnu_Maintain", "", K::TopMenu, "Maintain", "", H | kMenuChoice, M::None},
    MenuEntry{"mnu_MaintainAdd", "mnu_Maintain", K::Item, "Add", "", C, M::None},
    MenuEntry{"mnu_MaintainEdit", "mnu_Maintain", K::Item, "Edit", "", C, M::None},
    MenuEntry{"mnu_MaintainDelete", "mnu_Maintain", K::Item, "Delete", "", C, M::None},
    MenuEntry{"mnu_MaintainInquiry", "mnu_Maintain", K::Item, "Inquiry", "", C, M::None},
    MenuEntry{"mnuMaintainLine1", "mnu_Maintain", K::Separator, "-", "", H, M::None},
    MenuEntry{"mnuMaintainSearch", "mnu_Maintain", K::Item, "Search...", "", C | H, M::None},
    MenuEntry{"mnuPO", "", K::TopMenu, "PO", "", H | kMenuChoice, M::None},
    MenuEntry{"mnuPOReorder", "mnuPO", K::Item, "Reorder", "", C, M::None},
    MenuEntry{"mnuPOSalesOrder", "mnuPO", K::Item, "Sales Order", "", C, M::None},
    MenuEntry{"mnuPOQuotation", "mnuPO", K::Item, "Quotation", "", C, M::None},
    MenuEntry{"mnuStkVwr", "", K::TopMenu, "Stock Viewer", "", H | kMenuChoice, M::None},
    MenuEntry{"mnuSVViewDtls", "mnuStkVwr", K::Item, "View Details", "", C, M::None},
    MenuEntry{"mnuSVCopyItem", "mnuStkVwr", K::Item, "Copy Item", "", C, M::None},
};

}  // namespace

// The span points into the constant array and stays valid for the life of the program, so it may
// be kept. Row order is part of the contract. Siblings stand in the order of the menu, and each
// parent stands before its children, so one pass from front to back can attach every row to a menu
// it has already met. Children of a submenu interrupt their parent's list: after mnu_MSpecs, whose
// parent is mnu_item, mnuMBalance returns to mnu_master. Go by the parent name, not by the
// neighbouring row. The array takes its length from its rows, so a new row needs no count changed.
std::span<const MenuEntry> MenuMapEntries() { return kEntries; }

// Looks a row up by its exact object name, with case and underscores counting. The near-twins in
// the table make this matter: "mnuSales" is the sales item under Reports, while "mnu_Sales" is the
// Sales submenu under Transaction. Captions cannot serve as keys, since "&Sales" alone stands on
// several rows. Rows of every kind can be found, separators and menus included, so "mnu_line1"
// gives a valid pointer to a K::Separator row; a caller that needs a clickable item must check the
// kind too. The result points into the static table, so it is never deleted and does not expire.
const MenuEntry* FindMenuEntry(std::string_view name) {
    // The loop variable must stay a reference. The address of e is returned, and with a copy it
    // would point at a local that is gone once the function returns. The scan runs from the top
    // and stops at the first match, so if a name were entered twice the later row could not be
    // reached from here, although MenuMapEntries would still list both. Keep names unique when
    // adding rows. The cost grows with the position of the row: "mnu_file" matches on the first
    // comparison, "mnuSVCopyItem" only on the last, which is of no weight for a table this small.
    for (const MenuEntry& e : kEntries)
        if (e.name == name) return &e;
    // Reached only after every row has been compared. An unknown name is an ordinary answer here,
    // not an error: nothing is thrown or logged, so the caller must test the pointer before using
    // it and decide for itself how serious a miss is. "mnu_security" ends here because the row is
    // spelled "mnu_Security", and so does an empty name, since no row has one. The empty parent of
    // a top-level menu therefore also gives nullptr, which lets code that climbs from mnuMIMaster
    // to mnu_item to mnu_master stop at the top.
    return nullptr;
}

}  // namespace veltrano
