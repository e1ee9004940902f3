// The "Product Master" screen (program "M0012"): the product classification
// tree, the fields of one ItemMaster row, the modes with Copy, OK's add,
// modify and delete (rules in ProductRules), the formats the boxes take when
// left, and the product list report.
// Read next: ProductRules.h, ProductNumbering.h.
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
    // The product list ("..." beside the code, or Insert in the code box
    // outside New): products of the selected class only while "&Filter
    // list using classes" is ticked; the pick is displayed.
    void LookupCode();

    // The class number of the selected node; 0 when none is selected.
    std::int32_t SelectedClass() const;
    bool Copying() const { return copying_; }

    // The destination of the product list (the viewer unless replaced).
    std::function<void(ReportRequest&)> runReport;
    // How the product list is shown; tests replace it to pick a row.
    std::function<void(frmExtLookup&)> showLookup;

protected:
    void EnterMode(FormMode mode) override;

private:
    void LoadUnits();
    void LoadCategories();
    void ProposeCode();
    daItem FieldValues() const;
    void ShowProduct(const daItem& item);
    void OkDelete();
    void ApplyRights();

    ZRGBL& g_;
    ItemNumberSettings numbering_;
    std::int64_t shownChangeCount_ = 0;
    bool copying_ = false;

    QTreeWidget* tvwItemClass_;
    QLabel* lblItemClass_;
    QLineEdit *txtItemCode_, *txtDescription_, *txtPrice_, *txtPerUOM_, *txtPurchasePrice_, *txtPurchasePricePerUOM_,
        *txtListPrice_, *txtListPricePerUOM_, *txtDiscount_, *txtUAV_, *txtReorder_, *txtMinOrdQty_, *txtBasicSpecs_,
        *txtAddlSpecs_, *txtTariff_;
    QComboBox *cmbCategory_, *cmbmeasurement_, *cmbMake_;
    QLabel *lblUOM_, *lblPurchasePriceUOM_, *lblListPriceUOM_;
    QPushButton *cmdOK_, *cmdCancel_, *cmdCopy_, *cmdlkupcode_;
    QCheckBox* chkUseClass_;
};

}  // namespace veltrano
