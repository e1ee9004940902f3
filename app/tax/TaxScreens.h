// How the main window reaches the tax screens: "Sales Ta&x Forms"
// (mnuTSTForms) shows the single tax form register. The two master dialogs
// are opened by other screens through TaxEditors.h.
// Read next: frmSTForm.h.
#pragma once

namespace veltrano {

class zrmdi;

void RegisterTaxScreens(zrmdi& window);

}  // namespace veltrano
