// The wizard step "General Master": four pages on top of each other, one
// grid each, for customer categories, signatories, makes and regions (the
// region grid starts with "Others"). Each Next checks every grid for an
// empty value, then writes the page shown through GeneralMasters; the last
// page's Next also writes the installed lists, tax codes and tariffs and
// closes the step. A failed Next leaves the page shown and nothing of it
// written.
// Read next: GeneralMasterRules.h, EntryRows.h.
#pragma once

#include <QDialog>

#include <array>
#include <filesystem>
#include <memory>

#include "platform/grid/GridModel.h"
#include "wizard/COMPGBL.h"
#include "wizard/EntryRows.h"
#include "wizard/GeneralMasterRules.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace veltrano {
class GridView;
}

namespace veltrano::wizard {

class frmAtrribMaster : public QDialog {
    Q_OBJECT
public:
    // Writes on the context's company holder; reads the templates from its
    // Templates folder.
    frmAtrribMaster(COMPGBL& context, QWidget* parent = nullptr);
    ~frmAtrribMaster() override;

    int Page() const { return rules_.Page(); }

private:
    void Next();
    void ShowPage(int page);

    GeneralMasters rules_;
    std::array<std::unique_ptr<GridModel>, kAttributePageCount> grids_;
    std::array<std::unique_ptr<EntryRows>, kAttributePageCount> rows_;
    std::array<GridView*, kAttributePageCount> views_{};
    std::array<QWidget*, kAttributePageCount> frames_{};
    QStackedWidget* pages_;
    QLabel* lblStart_;
    QPushButton* cmdNext_;
};

}  // namespace veltrano::wizard
