// A class of the item tree (table ItemMasterClass, key ICNo): its parent
// class (0 at the top), description, code prefix, excise tariff and whether
// its stock is kept lot by lot. TreeID is the class's path code: each level
// adds two characters below its parent's code, so a prefix match on it
// selects a class and everything below it. Filled by
// daReadAll::GetItemClass; the writers come with the item-master issue and
// build on Columns().
// Read next: daItem.h (items belong to a class), daExcise.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/core/daRecord.h"

namespace veltrano {

class daItemClass {
public:
    static constexpr std::string_view kTable = "ItemMasterClass";
    // The columns of ItemMasterClass in table order, with their insert and update rules.
    static std::span<const daColumn<daItemClass>> Columns();

    std::int32_t ICNo = 0;
    std::int32_t ParentICNo = 0;
    std::string Description;
    std::string Prefix;
    std::string TreeID;
    std::int32_t ExciseID = 0;
    std::string LotwiseStkMgmt;
};

}  // namespace veltrano
