// The rules of the product classification screen without widgets: the class
// tree as path codes give it, one class with its tariff text, and OK's add,
// modify and branch delete. A new class's number and path code are drawn
// inside the add's transaction (daItemClass), so the unique keys refuse a
// clash with another workstation instead of two classes sharing a code; the
// branch delete asks again inside its transaction whether a product has
// come into the branch meanwhile.
// Read next: data/items/ItemUsage.h (the branch check), data/items/daItemClass.h (the
// path-code generator).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/items/ItemUsage.h"

namespace veltrano {

class Connection;
class ZRGBL;

inline constexpr const char* kClassificationProgramId = "M0011";
inline constexpr const char* kClassificationTitle = "Product Classification";
inline constexpr const char* kClassDuplicateText = "Product Classification Already Present.";
inline constexpr const char* kClassBlankText = "Product Classification Cannot Be Blank.";
inline constexpr const char* kClassMissingText = "Classification Does Not Exists.";
inline constexpr const char* kClassRootText =
    "Product Classifiction Cannot Be Deleted. It is the Root Classification.";

// Where a class added now goes, for the line New shows under the tree: the
// class the tree stands on is its parent (none when the tree is empty, and
// the class then heads the tree).
std::string NewClassPlacement(std::optional<std::string_view> parentDescription);

// One class as the tree lists it: in path-code order, indented by depth.
struct ClassTreeRow {
    std::int32_t icNo = 0;
    std::string treeId;
    std::string description;
    int depth = 0;  // the code's length over two
};

// Every class with a path code, ordered by it (a parent before its children).
std::vector<ClassTreeRow> ReadClassTree(Connection& db);

// What the boxes show and OK writes.
struct ClassFields {
    std::string description;
    std::string prefix;
    std::int32_t exciseId = 0;  // 0: no tariff
    std::string lotwise = "N";  // "N" FIFO, "B" batch-wise, "S" serial number
};

struct ShownClass {
    ClassFields fields;
    std::string tariffText;  // empty without a tariff or when it is gone
};

// The class for display (Null texts read empty); a tariff no longer stored
// reads as none. nullopt when no class has that number.
std::optional<ShownClass> ReadClass(Connection& db, std::int32_t icNo);

// "<heading> (<description> / <duty>%)", the duty as a plain number.
std::string TariffText(std::string_view heading, std::string_view description, double duty);
// The text of stored tariff `exciseId`; empty when there is none.
std::string TariffTextOf(Connection& db, std::int32_t exciseId);

// The largest class number plus one (1 for none).
std::int32_t NextClassNo(Connection& db);
// The path code of class `icNo`; "" when there is none.
std::string GetClassTreeID(Connection& db, std::int32_t icNo);

// Adds a class under `parentIcNo` (0: at the top level) with the prefix
// trimmed and upper-cased; returns its number. The number and the path code
// come from the generators inside the transaction; the parent's codes run
// out after "Z9", which raises the generator's 5555 chain. A key already
// taken raises 3022; nothing is written on any failure.
std::int32_t AddClass(const ZRGBL& g, std::int32_t parentIcNo, const ClassFields& fields);

// Rewrites description, prefix (trimmed, upper-cased), tariff and stock
// management of class `icNo`; number, parent and path code stay. False when
// the class is gone (nothing written).
bool ModifyClass(const ZRGBL& g, std::int32_t icNo, const ClassFields& fields);

enum class ClassDeletion { Deleted, InUse, Missing };

// Deletes class `icNo` with its whole branch in one statement, unless a
// product belongs to any class of the branch; the check runs inside the
// delete's transaction.
ClassDeletion DeleteClassBranch(const ZRGBL& g, std::int32_t icNo);

}  // namespace veltrano
