/*
 * Ties menu items to the screens they open. Each row of the family table becomes a factory that
 * builds a criteria screen on its family, a separate opener goes straight to one report, and the
 * chart windows register last.
 */
#include "app/reports/frmReportScreens.h"

#include <array>
#include <string>

#include <QMdiSubWindow>

#include "app/reports/frmChart.h"
#include "app/reports/frmRptCrit.h"
#include "app/shell/MainWindow.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {
namespace {

// The first name must be the menu item's own, the second the family id that frmRptCrit loads by.
constexpr std::array kFamilies{
    ReportMenuFamily{"mnuRLoans", "RM002"},      ReportMenuFamily{"mnuRCashBank", "RM003"},
    ReportMenuFamily{"mnu_journalbook", "RM004"}, ReportMenuFamily{"mnuRCrDrNotes", "RM005"},
    ReportMenuFamily{"mnuSales", "RM006"},       ReportMenuFamily{"mnuPurchase", "RM007"},
    ReportMenuFamily{"mnuRSStk", "RM008"},       ReportMenuFamily{"mnuRSalesTax", "RM009"},
    ReportMenuFamily{"mnuRExcise", "RM010"},     ReportMenuFamily{"mnuRLTDSReturn", "RM011"},
    ReportMenuFamily{"mnuRServTax", "RM012"},    ReportMenuFamily{"mnuRStatusRpt", "RM013"},
    ReportMenuFamily{"mnuRBDRpt", "RM021"},      ReportMenuFamily{"mnuMISSales", "RM101"},
    ReportMenuFamily{"mnuMISPurchase", "RM102"},
};

}  // namespace

std::span<const ReportMenuFamily> ReportMenuFamilies() { return kFamilies; }

void RegisterReportScreens(zrmdi& window) {
    for (const ReportMenuFamily& f : kFamilies) {
        // The factory runs long after this loop, so it holds its own copy of the id.
        const std::string family(f.family);
        // A string_view promises no closing zero, hence the explicit length.
        window.RegisterScreen(QString::fromUtf8(f.menuItem.data(), static_cast<int>(f.menuItem.size())),
                              [family](zrmdi& w) -> QWidget* {
                                  WaitCursor wait;
                                  return new frmRptCrit(w.Context(), family);
                              });
    }
    window.SetReportOpener([](zrmdi& w, const std::string& family, const std::string& reportKey) {
        WaitCursor wait;
        auto* screen = new frmRptCrit(w.Context(), family);
        // The report is chosen before the screen opens. A key the tree lacks leaves the
        // constructor's node in place.
        screen->ClickNode(reportKey);
        w.OpenScreen(screen);
    });
    RegisterChartScreens(window);
}

}  // namespace veltrano
