// An item of the item master (table ItemMaster, key ItemCode): description,
// class (ICNo), unit attribute, feature texts, selling, purchase and list
// prices each with the quantity they are quoted per, reorder level and
// minimum order quantity. Filled by daReadAll::GetItem. The writers store
// the properties unchanged except Make, which an insert stores as Null when
// it is the empty text (an update stores the empty text).
// Read next: daItemClass.h (the class tree), daAttribute.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

class daItem {
public:
    static constexpr std::string_view kTable = "ItemMaster";
    // The columns of ItemMaster in table order, with their insert and update rules.
    static std::span<const daColumn<daItem>> Columns();

    std::string ItemCode;
    std::string ItemDesc;
    std::int32_t AttributeNo = 0;
    std::string AddlSpecs;
    std::int32_t ICNo = 0;
    std::string BasicSpecs;
    std::string UOM;
    double Price = 0;
    std::int32_t PerUOM = 0;
    std::string Discount;
    double UnitAssVal = 0;
    double PurchasePrice = 0;
    std::int32_t PurchasePricePerUOM = 0;
    double ReorderLevel = 0;
    double MinOrdQty = 0;
    std::string Make;
    double ListPrice = 0;
    std::int32_t ListPricePerUOM = 0;

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // Writers on the holder's open connection inside the caller's
    // transaction; true when done, otherwise the 5555 chain with the
    // member's location text and nothing written (an update or delete of a
    // code no row carries fails too). Update never changes ItemCode.
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

}  // namespace veltrano
