// The wizard step "Product Classification": the class templates of the
// Templates folder, each with a tick; Next imports the ticked ones in one
// transaction (ItemClassRules) and closes the step, or stays open when an
// import failed, nothing of it written.
// Read next: ItemClassRules.h.
#pragma once

#include <QDialog>

#include <vector>

#include "wizard/COMPGBL.h"
#include "wizard/ItemClassRules.h"

class QKeyEvent;
class QLabel;
class QListWidget;

namespace veltrano::wizard {

class frmItemClass : public QDialog {
    Q_OBJECT
public:
    explicit frmItemClass(COMPGBL& context, QWidget* parent = nullptr);

    static std::string HelpText();

protected:
    // Cancel is no cancel button here: Esc leaves nothing.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Next();

    COMPGBL& context_;
    std::vector<ItemClassTemplate> templates_;
    QListWidget* lstItemClass_;
    QLabel* LblStatus_;
};

}  // namespace veltrano::wizard
