// A multi-line box held to the length of the column it is stored in: text
// typed or pasted past the limit is cut off there, as a one-line box's
// maximum length does.
#pragma once

class QPlainTextEdit;

namespace veltrano {

void LimitTextLength(QPlainTextEdit* box, int maxLength);

}  // namespace veltrano
