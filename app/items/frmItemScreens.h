// How the main window reaches the item masters, each screen one at a time:
// "&Master" (mnuMIMaster) the product master, "&Classification"
// (mnuMIClassification) the class tree, "&General" (mnu_MAttributesNew) the
// general masters, mnu_MSpecs the product feature templates.
// Read next: frmItemMaster.h, frmItemClass.h, frmAttributesMaster.h, frmSpecs.h.
#pragma once

namespace veltrano {

class zrmdi;

void RegisterItemScreens(zrmdi& window);

}  // namespace veltrano
