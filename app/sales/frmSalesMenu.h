// How the main window reaches the sales invoice screen: the Sales Invoice
// menu item (one screen kept for the run) and the voucher drill-down, which
// keeps a screen of its own and shows the invoice behind a posting.
// Read next: frmSales.h, app/core/DocNoScheme_OpenVoucher.h.
#pragma once

namespace veltrano {

class zrmdi;

void RegisterSalesInvoiceScreens(zrmdi& window);

}  // namespace veltrano
