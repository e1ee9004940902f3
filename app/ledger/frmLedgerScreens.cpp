/*
 * Gives the main window a factory for each menu item of the books, so that a screen is built from
 * the window's context when the window asks for it. Three items share the ledger screen and differ
 * by mode alone.
 */
#include "app/ledger/frmLedgerScreens.h"

#include "app/core/ZRGBL.h"
#include "app/ledger/frmInterestCalc.h"
#include "app/ledger/frmLedger.h"
#include "app/ledger/frmProfitLoss.h"
#include "app/ledger/frmQuickLedger.h"
#include "app/shell/MainWindow.h"

namespace veltrano {

void RegisterLedgerScreens(zrmdi& window) {
    for (auto [item, mode] : {std::pair{"mnu_ledger", 107}, std::pair{"mnuRTrialBalance", 110},
                              std::pair{"mnuRAccountBalances", 121}}) {
        const int screenMode = mode;
        window.RegisterScreen(item, [screenMode](zrmdi& w) -> QWidget* {
            // Must come before the constructor, which takes its mode from the context.
            w.Context().gScreenMode = screenMode;
            return new frmLedger(w.Context());
        });
    }
    window.RegisterScreen("mnuRQuickLedger", [](zrmdi& w) -> QWidget* { return new frmQuickLedger(w.Context()); });
    window.RegisterScreen("mnu_balancesheet", [](zrmdi& w) -> QWidget* { return new frmProfitLoss(w.Context()); });
    window.RegisterScreen("mnu_IntCalc", [](zrmdi& w) -> QWidget* { return new frmInterestCalc(w.Context()); });
}

}  // namespace veltrano
