/*
 * Finds and chooses combo entries by the value behind them, and refills a combo without losing the
 * user's choice. AccountEntryText fixes the text layout that AccountCodeAt relies on when an entry
 * has no item data, and the other account lookups go through AccountCodeAt.
 */
#include "platform/ui/ComboData.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace veltrano {

bool SelectComboByItemData(QComboBox* combo, qlonglong value) {
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        const qlonglong data = combo->itemData(i).toLongLong(&ok);
        // Without the ok test an entry with no number as data would convert to 0 and be chosen
        // when value is 0.
        if (ok && data == value) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

QString AccountEntryText(const QString& title, const QString& code) {
    // The last argument cuts a longer title, so the code starts at index 50 whatever the title's
    // length.
    return title.leftJustified(kAccountTitleWidth, QLatin1Char(' '), true) + code;
}

void AddAccountEntry(QComboBox* combo, const QString& title, const QString& code) {
    combo->addItem(AccountEntryText(title, code), code);
    if (title.size() > kAccountTitleWidth)
        combo->setItemData(combo->count() - 1, title, Qt::ToolTipRole);
}

QString AccountCodeAt(const QComboBox* combo, int index) {
    if (index < 0 || index >= combo->count()) return {};
    const QVariant data = combo->itemData(index);
    if (data.isValid()) return data.toString();
    // Gives an empty code when the text has 50 characters or fewer.
    return combo->itemText(index).mid(kAccountTitleWidth);
}

QString SelectedAccountCode(const QComboBox* combo) {
    return AccountCodeAt(combo, combo->currentIndex());
}

bool SelectAccountByCode(QComboBox* combo, const QString& code) {
    for (int i = 0; i < combo->count(); ++i) {
        if (AccountCodeAt(combo, i) == code) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void RefillKeepingChoice(QComboBox* combo, const std::function<void(QComboBox&)>& fill) {
    const QSignalBlocker quiet(combo);
    const bool chosen = combo->currentIndex() >= 0;
    const QString text = combo->currentText();
    const QString typed = combo->isEditable() ? combo->lineEdit()->text() : QString();
    combo->clear();
    fill(*combo);
    // findText gives -1 when the old entry is gone, which leaves nothing chosen.
    combo->setCurrentIndex(chosen ? combo->findText(text, Qt::MatchExactly) : -1);
    // Comes last, because clearing the combo and setting the index both overwrite the edit line.
    if (combo->isEditable()) combo->setEditText(typed);
}

}  // namespace veltrano
