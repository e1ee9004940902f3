// The "Product Master" screen (program "M0012"): the product classification
// tree, the fields of one ItemMaster row, the modes with Copy, OK's add,
// modify and delete (rules in ProductRules), the formats the boxes take when
// left, the product list report, and the two dialogs it opens: the
// feature values of the product (frmItemSpecs, from the "..." buttons
// of the panel "Specs..." shows) and the bulk update of the selected class
// (frmItemBulk).
// Read next: ProductRules.h, ProductNumbering.h, frmItemSpecs.h, frmItemBulk.h.
#pragma once

#include <cstdint>
#include <functional>

#include "app/items/ProductNumbering.h"
#include "platform/ui/ScreenFrame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace veltrano {

class ReportRequest;
class ZRGBL;
class daItem;
class frmItemBulk;
class frmItemSpecs;
class frmExtLookup;

class frmItemMaster : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmItemMaster(ZRGBL& g, QWidget* parent = nullptr);

    void LoadClassTree();
    void ShowClassDetails();
    void NodeClick();
    void ClearProductFields();
    void EnableProductFields(bool enable);
    void DisplayProduct();
    bool ValidateProduct();
    void Ok();
    void Copy();
    void UnitChosen();
    void Report();
    void ToggleSpecs();
    void OpenSpecs();
    void BulkUpdate();
    // The product list ("..." beside the code, or Insert in the code box
    // outside New): products of the selected class only while "&Filter
    // list using classes" is ticked; the pick is displayed.
    void LookupCode();

    // The class number of the selected node; 0 when none is selected.
    std::int32_t SelectedClass() const;
    bool Copying() const { return copying_; }

    // The destination of the product list (the viewer unless replaced).
    std::function<void(ReportRequest&)> runReport;
    // How the two dialogs are shown (modally unless replaced).
    std::function<void(frmItemSpecs&)> showSpecs;
    std::function<void(frmItemBulk&)> showBulk;

    // Set from the feature dialog: true when it was not confirmed.
    bool Cancelled = true;
    // How the product list is shown; tests replace it to pick a row.
    std::function<void(frmExtLookup&)> showLookup;

signals:
    // For the main window's status panel: the help tag of the code, popular
    // name, basic description and three price boxes when one gets the
    // focus (they carry none, so the panel empties), "Ready" when the
    // screen closes.
    void helpText(const QString& text);

protected:
    void EnterMode(FormMode mode) override;
    // Units, categories, makes and classes made since on their own screens.
    void RefreshLists() override;
    // Insert in the basic feature box presses its "..." button; a box with
    // a help tag sends it on focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The print right, which the viewer's Print and Export follow; every
    // right is held while security is off.
    bool printAllowed_ = true;
    void LoadUnits();
    void LoadCategories();
    void AddUnits(QComboBox& box);
    void AddCategories(QComboBox& box);
    void AddMakes(QComboBox& box);
    void ProposeCode();
    daItem FieldValues() const;
    void ShowProduct(const daItem& item);
    void OkDelete();
    void ApplyRights();

    ZRGBL& g_;
    ItemNumberSettings numbering_;
    std::int64_t shownChangeCount_ = 0;
    bool copying_ = false;
    bool mastersTold_ = false;

    QTreeWidget* tvwItemClass_;
    QLabel* lblItemClass_;
    QLineEdit *txtItemCode_, *txtDescription_, *txtPrice_, *txtPerUOM_, *txtPurchasePrice_, *txtPurchasePricePerUOM_,
        *txtListPrice_, *txtListPricePerUOM_, *txtDiscount_, *txtUAV_, *txtReorder_, *txtMinOrdQty_, *txtBasicSpecs_,
        *txtAddlSpecs_, *txtTariff_;
    QComboBox *cmbCategory_, *cmbmeasurement_, *cmbMake_;
    QLabel *lblUOM_, *lblPurchasePriceUOM_, *lblListPriceUOM_;
    QWidget* picSpecs_;
    QPushButton *cmdOK_, *cmdCancel_, *cmdCopy_, *cmdBasicSpecs_, *cmdAddlSpecs_, *cmdlkupcode_, *cmdReport_ = nullptr;
    QCheckBox* chkUseClass_;
};

}  // namespace veltrano
