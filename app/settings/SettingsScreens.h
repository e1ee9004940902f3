// How the program offers the company settings and the maintenance tools: the
// company settings screen handed to the main window (the menu item, other
// screens' Options buttons and the opening of a company without settings all
// reach it through zrmdi::ShowCompanySettings), "&Parameters" for level 99
// (else "Only Level 99 users can use this option"), and "&Maintenance..."
// for level 99, whose verified copies go under the data folder.
// Read next: Parameter.h, frmMaintenance.h.
#pragma once

namespace veltrano {

class zrmdi;

void RegisterSettingsScreens(zrmdi& window);

}  // namespace veltrano
