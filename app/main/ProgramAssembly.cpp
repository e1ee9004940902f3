/*
 * Builds the main window and connects its menu commands to the screens. AssembleMainWindow creates
 * the window and passes it to AssembleProgram, which first installs the report output, caption and
 * keyboard handling shared by the screens, then registers the commands. Nothing opens at this
 * point: the commands registered here are closures that run when chosen and read the window's
 * context at that moment.
 */
#include "app/main/ProgramAssembly.h"

#include <memory>

#include "app/accounts/AccountsScreens.h"
#include "app/core/ZRGBL.h"
#include "app/items/frmItemScreens.h"
#include "app/ledger/frmLedgerScreens.h"
#include "app/main/NewCompanyLink.h"
#include "app/main/YearEndLink.h"
#include "app/orders/frmPurchaseOrder.h"
#include "app/orders/frmSalesOrder.h"
#include "app/parties/PartyScreens.h"
#include "app/purchase/frmPurchaseScreens.h"
#include "app/receivables/ReceivablesScreens.h"
#include "app/reports/frmReportScreens.h"
#include "app/reports/frmTDSCertificate.h"
#include "app/sales/frmDN.h"
#include "app/sales/frmQuotation.h"
#include "app/sales/frmSalesMenu.h"
#include "app/sales/frmSalesPro.h"
#include "app/sales/frmServicesMenu.h"
#include "app/settings/SettingsScreens.h"
#include "app/shell/MainWindow.h"
#include "app/shell/ProgramInfo.h"
#include "app/shell/frmAbout.h"
#include "app/shell/frmChangePassword.h"
#include "app/stock/frmStockOutward.h"
#include "app/stock/frmStockScreens.h"
#include "app/tax/TaxScreens.h"
#include "data/system/SystemDatabase.h"
#include "platform/report/QtReportOutput.h"
#include "platform/ui/Captions.h"
#include "platform/ui/KeyboardEntry.h"
#include "security/clsInvokeSecManger.h"

namespace veltrano {

zrmdi* AssembleMainWindow(ZRGBL& g, QWidget* parent) {
    MainWindowOptions options;
    options.versionMajor = kVersionMajor;
    options.versionMinor = kVersionMinor;
    options.versionRevision = kVersionRevision;
    options.systemDatabasePassword = SystemDatabasePassword();
    // The unique_ptr owns the window while it is being assembled, so an exception from a
    // registration deletes it. After release() the caller holds a plain pointer, and deleting the
    // window falls to its Qt parent or, without one, to the caller.
    auto window = std::make_unique<zrmdi>(g, options, parent);
    AssembleProgram(*window);
    return window.release();
}

void AssembleProgram(zrmdi& window) {
    // Every window, printer and PDF destination of every screen and report
    // goes through this output; without it nothing prints.
    InstallReportOutput(&QtReportOutput::Instance());
    // A caption's "&" becomes its field's access key on every screen the
    // window opens, never a literal "&".
    InstallCaptionSettling();
    // Dates, Tab and screens' access keys behave alike on every screen.
    InstallKeyboardEntry();

    // The closures below copy this pointer and run long after this function has returned, so the
    // window must still exist whenever one of them is called.
    zrmdi* w = &window;
    // The dialog lives on the stack and exec() blocks until it is closed, so it is destroyed
    // before its parent window can try to delete it.
    window.RegisterCommand("mnu_ChgPwd", [w] {
        frmChangePassword dialog(w->Context(), w);
        dialog.exec();
    });
    window.RegisterCommand("mnu_about", [w] {
        frmAbout dialog(w);
        dialog.exec();
    });
    window.RegisterCommand("mnu_chartofaccount", [w] { OpenChartOfAccounts(w->Context(), *w->MdiArea()); });
    window.RegisterCommand("mnu_account", [w] { OpenLedgerAccount(w->Context(), *w->MdiArea()); });
    RegisterSettingsScreens(window);
    // Unlike the commands above, this fills the window's new-company callback, not a menu entry.
    RegisterNewCompanyWizard(window);
    RegisterYearEndScreen(window);
    RegisterTaxScreens(window);
    RegisterItemScreens(window);
    RegisterLedgerScreens(window);
    RegisterStockScreens(window);
    RegisterStockOutwardScreens(window);
    RegisterVoucherScreens(window);
    RegisterPartyScreens(window);
    RegisterReportScreens(window);
    RegisterTdsCertificateScreen(window);
    RegisterQuotationScreen(window);
    RegisterDeliveryNoteScreen(window);
    RegisterSalesOrderScreen(window);
    RegisterPurchaseOrderScreen(window);
    RegisterSalesProScreen(window);
    RegisterPurchaseScreens(window);
    RegisterReceivablesScreens(window);
    RegisterSalesInvoiceScreens(window);
    RegisterServicesInvoiceScreens(window);
    // A manager is made for each call, so it gets the system database path in force at that
    // moment; the path is set before the manager opens.
    window.RegisterCommand("mnu_Security", [w] {
        clsInvokeSecManger manager;
        manager.SetVossysPath(w->Context().gVossysPath);
        manager.OpenQVSecurityManager(w->Context(), w);
    });
}

}  // namespace veltrano
