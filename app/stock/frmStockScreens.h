// How the main window reaches the stock enquiry and reconciliation screens:
// "Stock &Viewer" (mnuRSStockViewer, one instance), "Product &Query"
// (mnuRSProdQuery, modal), "Sales w/o Purchase Square Off" (mnuTSSwoPSqOff,
// one instance; the main window shows it only while sales without purchase
// are allowed) and "&Break Lot" (mnuTStkBrkLot, modal).
// Read next: frmStockView.h, frmProductQuery.h, frmSwoPReco.h, frmBreakLot.h.
#pragma once

namespace veltrano {

class zrmdi;

void RegisterStockScreens(zrmdi& window);

}  // namespace veltrano
