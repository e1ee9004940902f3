#include "app/purchase/frmPurchaseScreens.h"

#include "app/accounts/KeptVoucherScreen.h"
#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/purchase/frmPurchase.h"
#include "app/shell/MainWindow.h"

namespace veltrano {

namespace {

using KeptPurchaseScreen = KeptVoucherScreen<frmPurchase, &frmPurchase::DisplayRecord>;

}  // namespace

void RegisterPurchaseScreens(zrmdi& window) {
    window.RegisterScreen("mnuTPInvoice", [](zrmdi& w) -> QWidget* { return new frmPurchase(w.Context()); });
    window.RegisterScreen("mnuTPServicesInvoice",
                          [](zrmdi& w) -> QWidget* { return new frmPServices(w.Context(), "22"); });
    window.RegisterScreen("mnuTPFDInvoice", [](zrmdi& w) -> QWidget* { return new frmPServices(w.Context(), "23"); });
    window.VoucherOpeners().Register(DocNoScheme::VoucherScreen::Purchase,
                                     [&window](const DocNoScheme::VoucherTarget&) {
                                         return std::make_unique<KeptPurchaseScreen>(
                                             window, new frmPurchase(window.Context(), &window));
                                     });
    window.VoucherOpeners().Register(DocNoScheme::VoucherScreen::PurchaseServices,
                                     [&window](const DocNoScheme::VoucherTarget& target) {
                                         return std::make_unique<KeptPurchaseScreen>(
                                             window, new frmPServices(window.Context(),
                                                                      target.kind.empty() ? "22" : target.kind,
                                                                      &window));
                                     });
}

}  // namespace veltrano
