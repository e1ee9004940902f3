// One product of the item master (ItemMaster): code, class, category,
// description, specifications, unit, the three prices each with the
// quantity it is quoted per, discount, assessable value, reorder level,
// minimum order and make. The object keeps what its caller set; only on the
// way to the table does an empty unit, discount or make become one blank and
// a quoted-per quantity of 0 become 1, because the stored rows have always
// read that way and the screens and reports that read them expect it. Of the
// category and the class only the number is written. Delete refuses a
// product a document still holds, asked inside the caller's transaction.
// Read next: boItems.h, boItemClass.h, data/items/daItem.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boAttribute;
class boItemClass;

class boItem : public boObject {
public:
    bool Delete();
    bool Edit();
    bool Add();

    std::int32_t ListPricePerUOM = 0;
    double ListPrice = 0;
    std::string Make;
    double MinOrdQty = 0;
    double ReorderLevel = 0;
    std::int32_t PurchasePricePerUOM = 0;
    double PurchasePrice = 0;
    double UnitAssVal = 0;
    std::string Discount;
    std::int32_t PerUOM = 0;
    double Price = 0;
    std::string AddlSpecs;
    std::string UOM;
    std::string BasicSpecs;
    std::string ItemDesc;
    std::string itemcode;

    // The product category (an attribute of kind "PC"); an empty one is
    // created and kept on the first read when none was set.
    const std::shared_ptr<boAttribute>& AttributeNo();
    void SetAttributeNo(std::shared_ptr<boAttribute> value) { attribute_ = std::move(value); }
    // The item's class; likewise never empty.
    const std::shared_ptr<boItemClass>& Classification();
    void SetClassification(std::shared_ptr<boItemClass> value) { class_ = std::move(value); }

private:
    std::shared_ptr<boAttribute> attribute_;
    std::shared_ptr<boItemClass> class_;
};

}  // namespace veltrano
