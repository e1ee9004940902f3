/*
 * Shows the templates found in a folder as a list of tick boxes and passes the file names of the
 * ticked ones to the import. The list and the vector behind it are filled together and matched by
 * row number alone, so they must keep the same order. While the import runs, its progress text is
 * painted from inside the call.
 */
#include "wizard/frmItemClass.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/basQuorlex.h"
#include "platform/config/Registry.h"
#include "platform/ui/DesignedSize.h"
#include "platform/ui/WaitCursor.h"
#include "wizard/StepButtons.h"

namespace veltrano::wizard {

std::string frmItemClass::HelpText() {
    return HelpLines({"Product Classification.", "", "User can Import the Product Master for different type of products.",
                      "This window will import the product master in company.", "",
                      "1. Select which type of product user wants from List ."});
}

frmItemClass::frmItemClass(COMPGBL& context, QWidget* parent) : QDialog(parent), context_(context) {
    setObjectName("frmItemClass");
    setWindowTitle(QString(kWizardTitle) + " - Product Classification");
    auto* lblStart = new QLabel("Select Product Master from the given list to Import in Company.", this);
    lblStart->setObjectName("lblStart");
    auto* frame = new QGroupBox(this);
    frame->setObjectName("FramMK");
    lstItemClass_ = new QListWidget(frame);
    lstItemClass_->setObjectName("lstItemClass");
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(lstItemClass_);
    templates_ = FillItemClassList(context_.templatesFolder);
    for (const ItemClassTemplate& entry : templates_) {
        // Row n of the list stands for templates_[n]. Sorting the list or removing a row would
        // make Next import the wrong file.
        auto* item = new QListWidgetItem(QString::fromStdString(entry.title), lstItemClass_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws the tick box only once an item has a check state, so the flag alone would not
        // show one.
        item->setCheckState(Qt::Unchecked);
    }
    LblStatus_ = new QLabel(this);
    LblStatus_->setObjectName("LblStatus");
    LblStatus_->setStyleSheet("color: red");
    const StepButtonRow buttons = AddStepButtons(*this, LblStatus_, HelpText(), [this] { Next(); });
    buttons.next->setObjectName("cmdNext");
    buttons.next->setText("&Next >");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStart);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons.row);
    ResizeToDesigned(*this, {TwipsToPixels(8500), TwipsToPixels(5820)});
}

// QDialog would treat Esc as reject and close the step, so a plain Esc is swallowed here. Other
// keys, and Esc with a modifier, go on to QDialog.
void frmItemClass::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmItemClass::Next() {
    std::vector<std::string> files;
    for (int row = 0; row < lstItemClass_->count(); ++row) {
        if (lstItemClass_->item(row)->checkState() == Qt::Checked) files.push_back(templates_[row].fileName);
    }
    WaitCursor wait;
    // An empty path in the context means the default registry file.
    Registry registry(context_.registryFile.empty() ? Registry::DefaultFile() : context_.registryFile);
    const auto status = [this](const std::string& text) {
        LblStatus_->setText(QString::fromStdString(text));
        // The import holds the event loop, so the label is repainted by hand. User input is held
        // back meanwhile; otherwise a second click on Next could start another import inside this
        // one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // With nothing ticked the list is empty and the import is still called; its result decides
    // whether the step closes.
    if (ImportItemClasses(context_.gCompanyCommon, context_.templatesFolder, files, registry, status)) accept();
}

}  // namespace veltrano::wizard
