// How the main window opens the purchase voucher screens: the goods voucher
// ("&Invoice") and one services screen per kind ("Services Invoice" "22",
// "Free Description Purchase Invoice" "23"), and the same screens for the
// voucher search (a posting of a purchase voucher of kind "21" to "23").
// Read next: frmPurchase.h.
#pragma once

namespace veltrano {

class zrmdi;

void RegisterPurchaseScreens(zrmdi& window);

}  // namespace veltrano
