// How the main window reaches the services invoice screen: the Services
// Invoice and Free Description Invoice menu items (one screen of each kind
// kept for the run), and the voucher drill-down, which keeps a screen of its
// own per kind and shows the invoice behind a posting.
// Read next: frmServices.h, app/core/DocNoScheme_OpenVoucher.h.
#pragma once

namespace veltrano {

class zrmdi;

void RegisterServicesInvoiceScreens(zrmdi& window);

}  // namespace veltrano
