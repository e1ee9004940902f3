// How the main window reaches the item masters: "&Master" (mnuMIMaster)
// opens the product master, "&Specifications" (mnu_MSpecs) the
// specification templates, each one at a time.
// Read next: frmItemMaster.h, frmSpecs.h.
#pragma once

namespace veltrano {

class zrmdi;

void RegisterItemScreens(zrmdi& window);

}  // namespace veltrano
