/*
 * Registers a factory for each of the two menu items, which differ only in the invoice kind passed
 * to frmServices, and an opener that wraps a screen of the target's kind and shows the voucher
 * through DisplayRecord.
 */
#include "app/sales/frmServicesMenu.h"

#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/sales/frmServices.h"
#include "app/sales/frmInvoiceScreens.h"
#include "app/shell/MainWindow.h"

namespace veltrano {

void RegisterServicesInvoiceScreens(zrmdi& window) {
    window.RegisterScreen("mnuTSServicesInvoice", [](zrmdi& w) { return new frmServices(w.Context(), "45"); });
    window.RegisterScreen("mnuTSInvoiceFD", [](zrmdi& w) { return new frmServices(w.Context(), "46"); });
    window.VoucherOpeners().Register(
        DocNoScheme::VoucherScreen::Services, [&window](const DocNoScheme::VoucherTarget& target) {
            // Any kind other than "46", an empty one included, opens as "45".
            const std::string kind = target.kind == "46" ? "46" : "45";
            return std::make_unique<KeptInvoiceScreen<frmServices>>(
                window, new frmServices(window.Context(), kind, &window), &frmServices::DisplayRecord);
        });
}

}  // namespace veltrano
