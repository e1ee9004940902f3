// The modal dialog in which one product's basic
// and additional feature values are entered along its category's
// template (rules in ItemSpecsRules). The caller sets AttributeNo,
// BasicSpecs and AddlSpecs, shows it, and after OK (Cancelled false) takes
// the two texts rebuilt from the grid; Cancel and the close box leave them
// as given.
// Read next: ItemSpecsRules.h, frmItemMaster.h (the caller).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

namespace veltrano {

class GridModel;
class GridView;
class ZRGBL;
class ucCmd;

class frmItemSpecs : public QDialog {
    Q_OBJECT
public:
    explicit frmItemSpecs(ZRGBL& g, QWidget* parent = nullptr);
    ~frmItemSpecs() override;

    std::int32_t AttributeNo = 0;
    std::string BasicSpecs;
    std::string AddlSpecs;
    // False after OK, true after Cancel; the close box leaves it true.
    bool Cancelled = true;

    // Builds the grid from the category's template and the two texts; the
    // dialog runs it when it is shown.
    void BuildGrid();
    void EditRecord();

    GridModel& Grid() { return *grid_; }
    ucCmd* Bar() const { return ucOKCanc_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ZRGBL& g_;
    std::unique_ptr<GridModel> grid_;
    GridView* ssSpecs_;
    ucCmd* ucOKCanc_;
};

}  // namespace veltrano
