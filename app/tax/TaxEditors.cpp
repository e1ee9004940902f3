/*
 * Runs the two tax dialogs and builds two small widgets for document screens. Each editor function
 * keeps its dialog on the stack, passes it to Run and then asks it whether it saved, so an
 * installed runner must be finished with the dialog when it returns.
 */
#include "app/tax/TaxEditors.h"

#include <utility>

#include <QLabel>
#include <QLineEdit>

#include "app/tax/frmExcise.h"
#include "app/tax/frmST.h"

namespace veltrano {

namespace {

// One runner shared by the whole program; it starts empty, which Run takes to mean exec().
TaxEditorRunner& Runner() {
    static TaxEditorRunner runner;
    return runner;
}

void Run(QDialog& dialog) {
    if (Runner()) {
        Runner()(dialog);
    } else {
        dialog.exec();
    }
}

}  // namespace

QLabel* TaxBookingLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName("lblTaxBooking");
    label->setWordWrap(true);
    return label;
}

QLineEdit* ChosenTaxHeadBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName("txtSalesTax");
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

TaxEditorRunner InstallTaxEditorRunner(TaxEditorRunner runner) { return std::exchange(Runner(), std::move(runner)); }

bool ShowTaxHeadEditor(ZRGBL& g, int mode, const QString& caption, clsTax& head, QWidget* parent) {
    frmST dialog(g, mode, caption, &head, parent);
    Run(dialog);
    return dialog.Saved();
}

bool ShowExciseEditor(ZRGBL& g, int mode, const QString& caption, std::int32_t exciseId,
                      const ExciseTariffTexts& texts, QWidget* parent) {
    frmExcise dialog(g, mode, caption, exciseId, texts, parent);
    Run(dialog);
    return dialog.Saved();
}

}  // namespace veltrano
