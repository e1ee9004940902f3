// A voucher screen as the voucher search keeps it (the cash and bank screen
// of one kind, the journal screen, the note screen of one kind, the purchase
// voucher screens): made hidden inside the main window, so that its rights
// are known before it shows; a screen never shown goes with the window.
// `Display` is the screen's member that shows a stored voucher by number
// (none given: DisplayHeader).
// Read next: app/core/DocNoScheme_OpenVoucher.h (the registry that keeps it).
#pragma once

#include <cstddef>
#include <type_traits>

#include <QAbstractButton>
#include <QPointer>
#include <QString>

#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/shell/MainWindow.h"
#include "common/FormMode.h"

namespace veltrano {

template <typename Screen, auto Display = nullptr>
class KeptVoucherScreen final : public DocNoScheme::VoucherScreenInstance {
public:
    KeptVoucherScreen(zrmdi& window, Screen* screen) : screen_(screen), window_(&window) { screen_->hide(); }
    bool IsOpen() const override { return !screen_.isNull(); }
    bool InquiryEnabled() override { return screen_ && screen_->ModeButton(FormMode::Inquiry)->isEnabled(); }
    void ShowDocument(const DocNoScheme::VoucherTarget& target) override {
        if (!screen_) return;
        if (window_) window_->ShowKeptScreen(screen_);
        const QString number = QString::fromStdString(target.argument);
        if constexpr (std::is_same_v<decltype(Display), std::nullptr_t>)
            screen_->DisplayHeader(number);
        else
            ((*screen_).*Display)(number);
    }

private:
    QPointer<Screen> screen_;
    QPointer<zrmdi> window_;
};

}  // namespace veltrano
