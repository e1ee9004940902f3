/*
 * Ties menu names to factories, each making a fresh screen on the main window's context when it is
 * called; writing the lambdas here builds no screen. The last call hands the same window on, so
 * the inward screens add their own entries.
 */
#include "app/stock/frmStockScreens.h"

#include "app/shell/MainWindow.h"
#include "app/stock/frmBreakLot.h"
#include "app/stock/frmProductQuery.h"
#include "app/stock/frmStockInward.h"
#include "app/stock/frmStockView.h"
#include "app/stock/frmSwoPReco.h"

namespace veltrano {

void RegisterStockScreens(zrmdi& window) {
    window.RegisterScreen("mnuRSStockViewer", [](zrmdi& w) -> QWidget* { return new frmStockView(w.Context()); });
    window.RegisterScreen("mnuRSProdQuery", [](zrmdi& w) -> QWidget* { return new frmProductQuery(w.Context()); });
    window.RegisterScreen("mnuTSSwoPSqOff", [](zrmdi& w) -> QWidget* { return new frmSwoPReco(w.Context()); });
    window.RegisterScreen("mnuTStkBrkLot", [](zrmdi& w) -> QWidget* { return new frmBreakLot(w.Context()); });
    RegisterStockInwardScreens(window);
}

}  // namespace veltrano
