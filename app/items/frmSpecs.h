// The feature template screen (menu item mnu_MSpecs): the product
// categories as a flat tree and, for the category clicked, its template in
// a grid (rules in SpecTemplate). Rows are deleted with "X" or Ctrl+Delete
// and moved with the two arrow buttons; OK rewrites the template in one
// transaction. OK saves to the category whose template the grid shows (not
// whichever node happens to be selected), and writes nothing before a
// category was clicked. No rights, no event row.
// Read next: SpecTemplate.h, frmItemSpecs.h (where the templates are used).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QWidget>

class QPushButton;
class QTreeWidget;

namespace veltrano {

class GridModel;
class GridView;
class ZRGBL;
class ucCmd;

class frmSpecs : public QWidget {
    Q_OBJECT
public:
    explicit frmSpecs(ZRGBL& g, QWidget* parent = nullptr);
    ~frmSpecs() override;

    void LoadCategories();
    void NodeClick();
    void DeleteRow();
    void MoveRow(bool down);
    void EditRecord();

    GridModel& Grid() { return *grid_; }
    ucCmd* Bar() const { return ucOKCanc_; }
    // The category whose template the grid shows; none before a click.
    std::optional<std::int32_t> ShownCategory() const { return shown_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ZRGBL& g_;
    std::unique_ptr<GridModel> grid_;
    std::optional<std::int32_t> shown_;
    QTreeWidget* tvwSpecs_;
    GridView* ssSpecs_;
    QPushButton *cmdDelete_, *cmdMoveUp_, *cmdMoveDown_;
    ucCmd* ucOKCanc_;
};

}  // namespace veltrano
