/*
 * Registers a factory under mnuMParty that makes a new party explorer per call.
 */
#include "app/parties/PartyScreens.h"

#include "app/parties/frmParty.h"
#include "app/shell/MainWindow.h"

namespace veltrano {

void RegisterPartyScreens(zrmdi& window) {
    window.RegisterScreen("mnuMParty", [](zrmdi& w) { return new frmParty(w.Context()); });
}

}  // namespace veltrano
