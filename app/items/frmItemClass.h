// The "Product Classification" screen (program "M0011"): the class tree in
// path-code order, the boxes of one class (description, prefix, tariff,
// stock management), the modes, and OK's add, modify and branch delete
// (rules in ItemClassRules). The caption stays as it is; the bold mode
// button shows the mode. In New the tree only chooses the parent, which a
// line under the boxes names.
// Read next: ItemClassRules.h.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/ScreenFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace veltrano {

class ZRGBL;
class zrlookup;
struct ClassFields;

class frmItemClass : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmItemClass(ZRGBL& g, QWidget* parent = nullptr);

    void RefreshClassTree();
    void ShowClass();
    void LookupTariff();
    void Ok();

    // The selected tree position, -1 when nothing is selected; selecting a
    // position acts as a click on it.
    int SelectedPosition() const;
    void SelectPosition(int position);
    std::int32_t SelectedExciseID() const { return selectedExciseId_; }

    // How the tariff list is shown; tests replace it to pick a line.
    std::function<void(zrlookup&)> showLookup;

signals:
    // For the main window's status panel: the prefix box's help tag when it
    // gets the focus (it carries none, so the panel empties), "Ready" when
    // the screen closes.
    void helpText(const QString& text);

protected:
    void EnterMode(FormMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FillClassTree();
    void EnableClassFields(bool enable);
    void Clicked();
    // New shows under the tree where the class it adds will go.
    void ShowNewClassPlace();
    bool ValidateClass();
    ClassFields FieldValues() const;
    bool AddClass();
    bool ModifyClass();
    bool DeleteClass();
    std::int32_t SelectedClass() const;
    // New's place above the first class: nothing chosen, so the class added
    // heads the tree beside the others.
    void GoToTop();

    ZRGBL& g_;
    std::int32_t selectedExciseId_ = 0;
    std::vector<QTreeWidgetItem*> items_;  // in tree order
    bool atTop_ = false;

    QTreeWidget* outItemClass_;
    QLineEdit *txtDesc_, *txtPrefix_, *txtTariff_;
    QComboBox* cmbLotwise_;
    QLabel* lblNewClassPlace_;
    QPushButton *cmdLookup_, *cmdOK_, *cmdCancel_;
};

}  // namespace veltrano
