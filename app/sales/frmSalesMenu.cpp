#include "app/sales/frmSalesMenu.h"

#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/sales/frmSales.h"
#include "app/sales/frmInvoiceScreens.h"
#include "app/shell/MainWindow.h"

namespace veltrano {

void RegisterSalesInvoiceScreens(zrmdi& window) {
    window.RegisterScreen("mnuTSInvoice", [](zrmdi& w) { return new frmSales(w.Context()); });
    window.VoucherOpeners().Register(DocNoScheme::VoucherScreen::Sales, [&window](const DocNoScheme::VoucherTarget&) {
        return std::make_unique<KeptInvoiceScreen<frmSales>>(
            window, new frmSales(window.Context(), &window), &frmSales::DisplayRecordThruQL);
    });
}

}  // namespace veltrano
