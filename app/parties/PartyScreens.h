// How the main window opens the party screens: the "Pa&rty" item shows the
// party explorer as an MDI child.
// Read next: frmParty.h.
#pragma once

namespace veltrano {

class zrmdi;

void RegisterPartyScreens(zrmdi& window);

}  // namespace veltrano
