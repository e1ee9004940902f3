#include "app/sales/frmServicesMenu.h"

#include <QAbstractButton>
#include <QPointer>

#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/sales/frmServices.h"
#include "app/shell/MainWindow.h"

namespace veltrano {

namespace {

class KeptServicesScreen final : public DocNoScheme::VoucherScreenInstance {
public:
    // Made hidden inside the main window, so that its rights are known
    // before it shows.
    KeptServicesScreen(zrmdi& window, frmServices* screen) : screen_(screen), window_(&window) { screen_->hide(); }
    bool IsOpen() const override { return !screen_.isNull(); }
    bool InquiryEnabled() override { return screen_ && screen_->ModeButton(FormMode::Inquiry)->isEnabled(); }
    void ShowDocument(const DocNoScheme::VoucherTarget& target) override {
        if (!screen_) return;
        if (window_ && screen_->parentWidget() == window_) window_->OpenScreen(screen_);
        if (auto* sub = screen_->parentWidget()) sub->showNormal();
        screen_->DisplayRecord(QString::fromStdString(target.argument));
    }

private:
    QPointer<frmServices> screen_;
    QPointer<zrmdi> window_;
};

}  // namespace

void RegisterServicesInvoiceScreens(zrmdi& window) {
    window.RegisterScreen("mnuTSServicesInvoice", [](zrmdi& w) { return new frmServices(w.Context(), "45"); });
    window.RegisterScreen("mnuTSInvoiceFD", [](zrmdi& w) { return new frmServices(w.Context(), "46"); });
    window.VoucherOpeners().Register(
        DocNoScheme::VoucherScreen::Services, [&window](const DocNoScheme::VoucherTarget& target) {
            const std::string kind = target.kind == "46" ? "46" : "45";
            return std::make_unique<KeptServicesScreen>(window, new frmServices(window.Context(), kind, &window));
        });
}

}  // namespace veltrano
