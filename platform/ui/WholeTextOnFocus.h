// A box that gets the focus offers its whole text for overtyping, however
// the focus came (Tab, a click, an access key, a check sending it back).
// Read next: BoxLeaving.h.
#pragma once

#include <initializer_list>

class QLineEdit;
class QWidget;

namespace veltrano {

// From now on, each of `boxes` selects its whole text when it gets the
// focus. `owner` holds the connection and ends it when it goes.
void SelectWholeTextOnFocus(QWidget* owner, std::initializer_list<QLineEdit*> boxes);

}  // namespace veltrano
