#include "app/purchase/frmPurchaseScreens.h"

#include <QAbstractButton>
#include <QPointer>

#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/purchase/frmPurchase.h"
#include "app/shell/MainWindow.h"

namespace veltrano {

namespace {

// A purchase voucher screen as the voucher search keeps it.
class KeptPurchaseScreen final : public DocNoScheme::VoucherScreenInstance {
public:
    // Made hidden inside the main window, so that its rights are known
    // before it shows; a screen never shown goes with the window.
    KeptPurchaseScreen(zrmdi& window, frmPurchase* screen) : screen_(screen), window_(&window) { screen_->hide(); }
    bool IsOpen() const override { return !screen_.isNull(); }
    bool InquiryEnabled() override { return screen_ && screen_->ModeButton(FormMode::Inquiry)->isEnabled(); }
    void ShowDocument(const DocNoScheme::VoucherTarget& target) override {
        if (!screen_) return;
        if (window_ && screen_->parentWidget() == window_) window_->OpenScreen(screen_);
        if (auto* sub = screen_->parentWidget()) sub->showNormal();
        screen_->DisplayRecord(QString::fromStdString(target.argument));
    }

private:
    QPointer<frmPurchase> screen_;
    QPointer<zrmdi> window_;
};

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
