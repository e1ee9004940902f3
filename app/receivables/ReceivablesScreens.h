// The receivables screens on the main window: "Customer Profile"
// (mnuMISSCustProf) and "A&/R Chitthi" (mnuRChitthiRpt), one instance each,
// and the opener of the opening bills frame, which no menu runs.
// Read next: frmCustProfile.h, frmBillsReceivable.h, frmOpnBal.h.
#pragma once

namespace veltrano {

class zrmdi;

void RegisterReceivablesScreens(zrmdi& window);

// Shows the one opening bills frame, brought to the front in normal state.
void ShowOpeningBills(zrmdi& window);

}  // namespace veltrano
