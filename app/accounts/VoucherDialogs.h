// What the voucher screens' windows share: their text boxes and buttons, the
// dates between a date field and the rules, and the dialogs they open, each
// with the session exchange set and emptied around it as every caller leaves
// it: the extended lookup (its first result), the code and name lookup (code
// and name).
// Read next: zrcashbank.h, frmAdvances.h.
#pragma once

#include <optional>
#include <string>

#include <QDate>

#include "common/Date.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace veltrano {

class ZRGBL;
struct CodeNameRequest;
struct ExtLookupRequest;

namespace voucher {

// A text box named `name`; right-aligned, or locked and grey.
QLineEdit* Field(QWidget* parent, const char* name, int maxLength, bool right = false, bool locked = false);
// A button that is never the default.
QPushButton* Button(QWidget* parent, const char* name, const char* caption);

QDate ToQDate(const std::optional<Date>& date);
std::optional<Date> FromQDate(const QDate& date);

// The chosen row's first text, or empty when nothing was chosen.
std::string PickFromList(ZRGBL& g, ExtLookupRequest request, QWidget* parent);
// False when nothing was chosen.
bool PickCode(ZRGBL& g, CodeNameRequest request, QWidget* parent, std::string& code, std::string& name);

}  // namespace voucher
}  // namespace veltrano
