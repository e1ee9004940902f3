// One class of the product tree (ItemMasterClass). Add numbers the class
// one above the highest ICNo and places it under its parent: before Add the
// caller sets ParentIcno and TreeID to the parent's number and path, after
// it both hold the new class's own, ready for its children and items. An
// empty stock method is stored as "N" (first in, first out), the object
// keeping its empty text. Child classes and items are held in memory only,
// for the class file; of the tariff only the number is stored. Delete
// refuses a class whose branch still holds products.
// Read next: boItemClasses.h, data/items/daItemClass.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "business/core/boObject.h"

namespace veltrano {

class boExcise;
class boItemClasses;
class boItems;

class boItemClass : public boObject {
public:
    bool Delete();
    bool Edit();
    bool Add();

    std::string LotwiseStkMgmt;
    std::string TreeID;
    std::string Prefix;
    std::string Description;
    std::int32_t ParentIcno = 0;
    std::int32_t ICNo = 0;

    // Child classes, items and the tariff; each read creates an empty one
    // when none was set.
    const std::shared_ptr<boItemClasses>& ItemClasses();
    void SetItemClasses(std::shared_ptr<boItemClasses> value) { classes_ = std::move(value); }
    const std::shared_ptr<boItems>& itemcode();
    void Setitemcode(std::shared_ptr<boItems> value) { items_ = std::move(value); }
    const std::shared_ptr<boExcise>& Excise();
    void SetExcise(std::shared_ptr<boExcise> value) { excise_ = std::move(value); }

private:
    std::shared_ptr<boItemClasses> classes_;
    std::shared_ptr<boItems> items_;
    std::shared_ptr<boExcise> excise_;
};

}  // namespace veltrano
