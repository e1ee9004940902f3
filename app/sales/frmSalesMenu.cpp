#include "app/sales/frmSalesMenu.h"

#include <QAbstractButton>
#include <QPointer>

#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/sales/frmSales.h"
#include "app/shell/MainWindow.h"

namespace veltrano {

namespace {

class KeptSalesScreen final : public DocNoScheme::VoucherScreenInstance {
public:
    // Made hidden inside the main window, so that its rights are known
    // before it shows.
    KeptSalesScreen(zrmdi& window, frmSales* screen) : screen_(screen), window_(&window) { screen_->hide(); }
    bool IsOpen() const override { return !screen_.isNull(); }
    bool InquiryEnabled() override { return screen_ && screen_->ModeButton(FormMode::Inquiry)->isEnabled(); }
    void ShowDocument(const DocNoScheme::VoucherTarget& target) override {
        if (!screen_) return;
        if (window_ && screen_->parentWidget() == window_) window_->OpenScreen(screen_);
        if (auto* sub = screen_->parentWidget()) sub->showNormal();
        screen_->DisplayRecordThruQL(QString::fromStdString(target.argument));
    }

private:
    QPointer<frmSales> screen_;
    QPointer<zrmdi> window_;
};

}  // namespace

void RegisterSalesInvoiceScreens(zrmdi& window) {
    window.RegisterScreen("mnuTSInvoice", [](zrmdi& w) { return new frmSales(w.Context()); });
    window.VoucherOpeners().Register(DocNoScheme::VoucherScreen::Sales, [&window](const DocNoScheme::VoucherTarget&) {
        return std::make_unique<KeptSalesScreen>(window, new frmSales(window.Context(), &window));
    });
}

}  // namespace veltrano
