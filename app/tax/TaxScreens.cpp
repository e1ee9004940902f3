/*
 * Ties the menu name mnuTSTForms to a factory that makes a frmSTForm.
 */
#include "app/tax/TaxScreens.h"

#include "app/shell/MainWindow.h"
#include "app/tax/frmSTForm.h"

namespace veltrano {

void RegisterTaxScreens(zrmdi& window) {
    window.RegisterScreen("mnuTSTForms", [](zrmdi& w) -> QWidget* { return new frmSTForm(w.Context()); });
}

}  // namespace veltrano
