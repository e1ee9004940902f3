// How the main window reaches the item masters: "&Master" (mnuMIMaster)
// opens the product master, one at a time.
// Read next: frmItemMaster.h.
#pragma once

namespace veltrano {

class zrmdi;

void RegisterItemScreens(zrmdi& window);

}  // namespace veltrano
