// How other screens (the general masters screen among them) open the two tax
// master dialogs: each call shows its dialog modally and answers whether it
// saved, so the caller knows to reload its list.
//
//   clsTax head(g);
//   head.SetTaxGroup(1);
//   if (ShowTaxHeadEditor(g, 0, "VAT", head, this)) ReloadList();
//
// Modes: 0 add, 1 edit, 3 view. For an edit or a view of a tax head pass a
// head read by clsTaxs::ReadAll (its posting account's title comes with it);
// for the excise dialog pass the row's ExciseID and the five texts it shows.
// Read next: frmST.h, frmExcise.h.
#pragma once

#include <cstdint>
#include <functional>

#include <QString>

#include "app/tax/ExciseRules.h"

class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

namespace veltrano {

class ZRGBL;
class clsTax;

bool ShowTaxHeadEditor(ZRGBL& g, int mode, const QString& caption, clsTax& head, QWidget* parent = nullptr);
bool ShowExciseEditor(ZRGBL& g, int mode, const QString& caption, std::int32_t exciseId,
                      const ExciseTariffTexts& texts, QWidget* parent = nullptr);

// The word-wrapped label "lblTaxBooking" in which a document screen shows
// its tax head's TaxBookingNotice (TaxHeadRules.h); the caller places it.
QLabel* TaxBookingLabel(QWidget* parent);

// The grey box "txtSalesTax" beside a document's "Sales Tax" caption and
// its tax head's list button, which shows the head chosen
// (ChosenTaxHeadText, TaxHeadRules.h); the caller places and fills it.
QLineEdit* ChosenTaxHeadBox(QWidget* parent);

// How the two dialogs are run: exec() unless replaced. Tests of the calling
// screens install a runner that fills and presses the dialog instead of
// waiting on it; an empty runner puts exec() back. Returns the previous one.
using TaxEditorRunner = std::function<void(QDialog&)>;
TaxEditorRunner InstallTaxEditorRunner(TaxEditorRunner runner);

}  // namespace veltrano
