/*
 * Ties menu items and the voucher search to the screens they open. The Register functions only
 * store callbacks with the main window; a screen is built when its callback runs, and callbacks
 * that hold the window by reference need it to outlive them. The two chart of accounts screens are
 * instead looked up among the open MDI windows and built only when none is found.
 */
#include "app/accounts/AccountsScreens.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <QAbstractButton>
#include <QPointer>

#include "app/accounts/CrDrNote.h"
#include "app/accounts/KeptVoucherScreen.h"
#include "app/accounts/frmAdvances.h"
#include "app/accounts/frmBankReconciliation.h"
#include "app/accounts/frmChqPrn.h"
#include "app/accounts/frmJournal.h"
#include "app/accounts/zrCategory.h"
#include "app/accounts/zraccountmaster.h"
#include "app/accounts/zrcashbank.h"
#include "app/core/DocNoScheme_OpenVoucher.h"
#include "app/shell/MainWindow.h"
#include "platform/ui/MdiScreen.h"
#include "platform/ui/WaitCursor.h"

namespace veltrano {

namespace {

// The open window is recognised by its Qt type, so Screen must be a Q_OBJECT class. created tells
// the caller whether a new screen still needs its set-up.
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
    // A closed screen is deleted, so the search above no longer finds it and the next call builds
    // a new one.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = AddScreenWindow(area, screen);
    sub->move(0, 0);
    sub->showNormal();
    KeepInsideArea(*sub);
    area.setActiveSubWindow(sub);
    created = true;
    return screen;
}

// A bank payment's cheques open the cheque screen in its voucher use.
zrcashbank* WithChequeHandOff(zrmdi& window, zrcashbank* screen) {
    // The cheque screen is opened only when the hand-off is called; a null result ends it with
    // nothing passed on.
    screen->SetChequeHandOff([&window](const std::string& account, const std::vector<ChequeLine>& cheques) {
        if (frmChqPrn* cheque = OpenChequeScreen(window, 2)) cheque->TakeVoucherCheques(account, cheques);
    });
    return screen;
}

}  // namespace

void RegisterBankScreens(zrmdi& window) {
    window.RegisterScreen("mnuTBankReco", [](zrmdi& w) { return new frmBankReconciliation(w.Context()); });
    window.RegisterCommand("mnuMChequeDesign", [&window] { OpenChequeScreen(window, 1); });
    window.RegisterCommand("mnuRFreeFormatChqRpt", [&window] { OpenChequeScreen(window, 3); });
}

void RegisterVoucherScreens(zrmdi& window) {
    RegisterBankScreens(window);
    window.RegisterScreen("mnuTCBReceipt", [](zrmdi& w) { return new zrcashbank(w.Context(), kReceipt); });
    window.RegisterScreen("mnuTCBPayment",
                          [](zrmdi& w) { return WithChequeHandOff(w, new zrcashbank(w.Context(), kPayment)); });
    window.RegisterScreen("mnu_journal", [](zrmdi& w) { return new frmJournal(w.Context()); });
    window.VoucherOpeners().Register(DocNoScheme::VoucherScreen::Journal,
                                     [&window](const DocNoScheme::VoucherTarget&) {
                                         // The voucher search gets the screen in an owning
                                         // wrapper, whereas the menu item returns it bare.
                                         return std::make_unique<KeptVoucherScreen<frmJournal>>(
                                             window, new frmJournal(window.Context(), &window));
                                     });
    // The note screens: the kind is the credit-note flag set just before the
    // screen is made, and the inward flag handed to it.
    struct NoteItem {
        const char* item;
        bool credit;
        bool inward;
    };
    for (const NoteItem& n : {NoteItem{"mnuTCrOutward", true, false}, NoteItem{"mnuTCrInward", true, true},
                              NoteItem{"mnuTDrOutward", false, false}, NoteItem{"mnuTDrInward", false, true}})
        window.RegisterScreen(n.item, [n](zrmdi& w) {
            // gScreenMode is shared, so it is set when the item is chosen. Set during
            // registration, it would keep the last item's value, 0, for all four. n is copied
            // because the list is gone after the loop.
            w.Context().gScreenMode = n.credit ? -1 : 0;
            return new CrDrNote(w.Context(), n.inward);
        });
    window.VoucherOpeners().Register(DocNoScheme::VoucherScreen::CrDrNote,
                                     [&window](const DocNoScheme::VoucherTarget& target) {
                                         // A target that leaves kind and direction open is taken
                                         // as an outward debit note.
                                         window.Context().gScreenMode = target.creditNote.value_or(false) ? -1 : 0;
                                         return std::make_unique<KeptVoucherScreen<CrDrNote>>(
                                             window, new CrDrNote(window.Context(), target.inward.value_or(false),
                                                                  &window));
                                     });
    window.RegisterScreen("mnuTOpnAdv", [](zrmdi& w) { return new frmAdvances(w.Context()); });
    window.VoucherOpeners().Register(DocNoScheme::VoucherScreen::CashBank,
                                     [&window](const DocNoScheme::VoucherTarget& target) {
                                         // The cheque hand-off is attached whatever txnType says,
                                         // while the Receipt menu item goes without it.
                                         return std::make_unique<KeptVoucherScreen<zrcashbank>>(
                                             window, WithChequeHandOff(window, new zrcashbank(window.Context(),
                                                                                              target.txnType, &window)));
                                     });
}

zraccountmaster* OpenLedgerAccount(ZRGBL& g, QMdiArea& area) {
    WaitCursor wait;
    bool created = false;
    zraccountmaster* screen = OpenSingle<zraccountmaster>(g, area, created);
    // Rights may have changed since a reused screen was opened, so they are checked again.
    if (!created) screen->RecheckRights();
    return screen;
}

zrCategory* OpenChartOfAccounts(ZRGBL& g, QMdiArea& area) {
    WaitCursor wait;
    bool created = false;
    zrCategory* screen = OpenSingle<zrCategory>(g, area, created);
    // Set once, since a reused screen still has its callback. It holds g and area by reference, so
    // both must outlive the screen.
    if (created) {
        screen->createAccount = [&g, &area](const QString& path, int nodeIndex) {
            zraccountmaster* ledger = OpenLedgerAccount(g, area);
            ledger->CreateAccountAt(path, nodeIndex);
        };
    }
    return screen;
}

}  // namespace veltrano
