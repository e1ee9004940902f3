// Combo boxes whose entries carry a value besides their text (item data), and
// the account entries of the account combos: the title padded with blanks to
// 50 characters, then the code, so that the code reads from character 51 on.
// A title longer than 50 characters is cut to 50 in the text (the full title
// stays as the entry's tool tip) and the code is also kept as item data, so a
// long title can never shift or swallow the code.
#pragma once

#include <functional>

#include <QString>
#include <QtGlobal>

class QComboBox;

namespace veltrano {

inline constexpr int kAccountTitleWidth = 50;

// Chooses the first entry whose item data is the whole number `value`; when no
// entry has it, the choice stays as it was and the result is false.
bool SelectComboByItemData(QComboBox* combo, qlonglong value);

// Title padded (or cut) to 50 characters, then the code.
QString AccountEntryText(const QString& title, const QString& code);
void AddAccountEntry(QComboBox* combo, const QString& title, const QString& code);
// The code of entry `index`: its item data, or for an entry added as plain
// text, the text from character 51 on. Empty for a bad index.
QString AccountCodeAt(const QComboBox* combo, int index);
// The code of the chosen entry; empty when none is chosen.
QString SelectedAccountCode(const QComboBox* combo);
// Chooses the first entry whose code equals `code` exactly (case and blanks
// count); when none does, the choice stays as it was and the result is false.
bool SelectAccountByCode(QComboBox* combo, const QString& code);

// Empties the combo and lets `fill` add its entries again, without a change
// signal: the entry chosen before (by its text) stays chosen, an edit text
// stays as typed, and no choice stays no choice. For lists read again while a
// document is half typed.
void RefillKeepingChoice(QComboBox* combo, const std::function<void(QComboBox&)>& fill);

}  // namespace veltrano
