// What the two tax master dialogs (frmST, frmExcise) build alike: a named
// text box of a given length, left- or right-aligned, and the rate boxes that
// show "0.00" once the user leaves them (a text that is not a number stays).
// Read next: frmST.h, frmExcise.h.
#pragma once

#include <initializer_list>
#include <string>

#include <QLineEdit>
#include <QString>

#include "app/tax/TaxHeadRules.h"
#include "platform/ui/HandlerGuard.h"

namespace veltrano::taxdialog {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

inline QLineEdit* Box(QWidget* parent, const char* name, int maxLength, bool right = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    if (right) e->setAlignment(Qt::AlignRight);
    return e;
}

inline void ReformatRatesOnLeave(QObject* owner, std::initializer_list<QLineEdit*> rates) {
    for (QLineEdit* rate : rates) {
        QObject::connect(rate, &QLineEdit::editingFinished, owner,
                         Guard([rate] { rate->setText(Q(RateText(rate->text().toStdString()))); }));
    }
}

}  // namespace veltrano::taxdialog
