// The named boxes and buttons a document screen is built from. Each widget
// carries the object name the screen's tests and the journeys find it by;
// the parent owns it.
// Read next: app/sales/frmInvoiceScreens.h (the invoice screens' panels).
#pragma once

class QLineEdit;
class QPushButton;
class QWidget;

namespace veltrano {

class NullableDateEdit;

// A text box named `name`, read-only where the screen only shows a value.
QLineEdit* NamedField(QWidget* parent, const char* name, bool readOnly = false);
// A push button named `name` with `caption` ("&" marks its mnemonic).
QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption);
// A date box that may be left empty, named `name`.
NullableDateEdit* NamedDateBox(QWidget* parent, const char* name);

}  // namespace veltrano
