/*
 * Ties four menu names to functions that each build one item screen. A screen is constructed only
 * when its function is called, with the context of the window passed in and no parent, so placing
 * and owning the widget falls to the caller.
 */
#include "app/items/frmItemScreens.h"

#include "app/items/frmAttributesMaster.h"
#include "app/items/frmItemClass.h"
#include "app/items/frmItemMaster.h"
#include "app/items/frmSpecs.h"
#include "app/shell/MainWindow.h"

namespace veltrano {

void RegisterItemScreens(zrmdi& window) {
    window.RegisterScreen("mnuMIMaster", [](zrmdi& w) -> QWidget* { return new frmItemMaster(w.Context()); });
    window.RegisterScreen("mnu_MSpecs", [](zrmdi& w) -> QWidget* { return new frmSpecs(w.Context()); });
    window.RegisterScreen("mnuMIClassification", [](zrmdi& w) -> QWidget* { return new frmItemClass(w.Context()); });
    window.RegisterScreen("mnu_MAttributesNew",
                          [](zrmdi& w) -> QWidget* { return new frmAttributesMaster(w.Context()); });
}

}  // namespace veltrano
