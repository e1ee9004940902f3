// Hands the year-end screen to the main window's Next Financial Year item:
// the administrator alone reaches it; a file company is held by this program
// alone while the screen shows, and opened shared again when it closes.
// Read next: app/yearend/frmNextFY.h.
#pragma once

namespace veltrano {

class zrmdi;

void RegisterYearEndScreen(zrmdi& window);

}  // namespace veltrano
