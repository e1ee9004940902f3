#include "app/receivables/ReceivablesScreens.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/receivables/frmBillsReceivable.h"
#include "app/receivables/frmCustProfile.h"
#include "app/receivables/frmOpnBal.h"
#include "app/shell/MainWindow.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

void RegisterReceivablesScreens(zrmdi& window) {
    window.RegisterScreen("mnuMISSCustProf", [](zrmdi& w) -> QWidget* { return new frmCustProfile(w.Context()); });
    window.RegisterScreen("mnuRChitthiRpt", [](zrmdi& w) -> QWidget* { return new frmBillsReceivable(w.Context()); });
}

void ShowOpeningBills(zrmdi& window) {
    WaitCursor wait;
    for (QMdiSubWindow* sub : window.MdiArea()->subWindowList()) {
        if (qobject_cast<frmOpnBal*>(sub->widget())) {
            sub->showNormal();
            window.MdiArea()->setActiveSubWindow(sub);
            return;
        }
    }
    QMdiSubWindow* sub = window.OpenScreen(new frmOpnBal(window.Context()));
    if (!sub) return;
    // A new frame opens in the top left corner of the client area, not where
    // the area would cascade it.
    sub->move(0, 0);
    sub->showNormal();
}

}  // namespace veltrano
