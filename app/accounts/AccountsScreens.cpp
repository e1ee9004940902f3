#include "app/accounts/AccountsScreens.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/accounts/zrCategory.h"
#include "app/accounts/zraccountmaster.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

namespace {

template <typename Screen>
Screen* OpenSingle(ZRGBL& g, QMdiArea& area, bool& created) {
    created = false;
    for (QMdiSubWindow* sub : area.subWindowList()) {
        if (auto* screen = qobject_cast<Screen*>(sub->widget())) {
            sub->showNormal();
            area.setActiveSubWindow(sub);
            return screen;
        }
    }
    auto* screen = new Screen(g);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area.addSubWindow(screen);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->move(0, 0);
    sub->showNormal();
    area.setActiveSubWindow(sub);
    created = true;
    return screen;
}

}  // namespace

zraccountmaster* OpenLedgerAccount(ZRGBL& g, QMdiArea& area) {
    WaitCursor wait;
    bool created = false;
    return OpenSingle<zraccountmaster>(g, area, created);
}

zrCategory* OpenChartOfAccounts(ZRGBL& g, QMdiArea& area) {
    WaitCursor wait;
    bool created = false;
    zrCategory* screen = OpenSingle<zrCategory>(g, area, created);
    if (created) {
        screen->createAccount = [&g, &area](const QString& path, int nodeIndex) {
            zraccountmaster* ledger = OpenLedgerAccount(g, area);
            ledger->CreateAccountAt(path, nodeIndex);
        };
    }
    return screen;
}

}  // namespace veltrano
