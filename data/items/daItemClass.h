// A class of the item tree (table ItemMasterClass, key ICNo): its parent
// class (0 at the top), description, code prefix, excise tariff and whether
// its stock is kept lot by lot. TreeID is the class's path code: each level
// adds two characters below its parent's code, so a prefix match on it
// selects a class and everything below it. Filled by
// daReadAll::GetItemClass. The writers store what the caller set, empty
// texts as empty texts; GetMaxIcNo and GetMaxTreeId propose the number and
// the path code of a class about to be added (nothing is reserved: the
// caller inserts inside the same transaction, and the key refuses a clash).
// Read next: daItem.h (items belong to a class), daExcise.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/Numbering.h"
#include "data/core/daRecord.h"

namespace veltrano {

class daCommon;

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

    // Uses `objdaCommon` from now on; opens, begins and commits nothing.
    void Initial(std::shared_ptr<daCommon> objdaCommon);

    // The number for a new class: the highest ICNo plus one (1 for an empty
    // table); numbers freed by deletes below the highest are not reused.
    std::int32_t GetMaxIcNo();

    // The path code for a new child of the class whose code is
    // `ParentTreeId` (empty for the top level): that code followed by the
    // successor of its largest direct child's own code in the series
    // 01..99, A1..A9, B1..Z9 (NextClassTreeId, LettersFromOne). Only direct children count, whatever `ParentICNo` says,
    // so a grandchild never yields a malformed code. After "Z9", or when the
    // largest child code is not one the rule issues, it raises the 5555 chain
    // instead of proposing a code that may be in use.
    std::string GetMaxTreeId(std::string_view ParentTreeId, std::int32_t ParentICNo);

    // Writers on the holder's open connection inside the caller's
    // transaction; true when done, otherwise the 5555 chain with the
    // member's location text and nothing written. Update never changes ICNo;
    // delete removes the class row only (children and items are the
    // caller's).
    bool DeleteRecords();
    bool UpdateRecords();
    bool InsertRecords();

private:
    std::shared_ptr<daCommon> common_;
};

// The path code for a new child of `parentTreeId` read from ItemMasterClass
// on the holder's connection (opened when closed), in `series`
// (common/Numbering.h NextChildPath). Writes nothing.
std::string NextClassTreeId(daCommon& holder, std::string_view parentTreeId, PathSeries series);

}  // namespace veltrano
