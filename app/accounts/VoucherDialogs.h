// What the voucher screens' windows share: their text boxes and buttons, the
// dates between a date field and the rules, and the dialogs they open, each
// with the session exchange set and emptied around it as every caller leaves
// it: the extended lookup (its first result), the code and name lookup (code
// and name).
// Read next: zrcashbank.h, frmAdvances.h.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDate>

#include "common/Date.h"

class QLineEdit;
class QPushButton;
class QWidget;

namespace veltrano {

class VoucherGrid;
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

// The voucher grid's own keys. Insert opens the lookup of the active cell:
// the row accounts (`rowAccounts` is asked only then, so the caller can read
// its header fields first), or the narrations or banks of the attribute list
// under the captions given; a lookup on the entry row brings a new entry row,
// chosen or not. Ctrl+N in the account or narration column shows or hides
// the narration column. `lookupOpen` is set while a lookup is up; `keyCode`
// becomes 0 when the key was used.
struct GridLookupCaptions {
    const char* narration;
    const char* bank;
};
void GridKeyDown(ZRGBL& g, VoucherGrid& grid, int& keyCode, int shift, QWidget* parent, bool& lookupOpen,
                 const std::function<CodeNameRequest()>& rowAccounts, GridLookupCaptions captions);
// Shows a hidden narration column at its width, or hides it.
void ToggleNarration(VoucherGrid& grid);

}  // namespace voucher
}  // namespace veltrano
