// Product codes the product master proposes when the company numbers its
// products itself (Par: IMAutoNumbering, IMNumberStyle, IMNumberFormat). A
// code is a prefix followed by a serial padded to the width of the format
// ("0000" pads to four digits); the next serial follows the largest numeric
// serial among the stored codes of exactly that shape, drawn through
// ItemMaster's code-length index (data/core/StoredSerials.h), so 9999 and
// 10000 give 10001 and a code typed by hand never derails it.
// Styles:
// - "SNO": serial only, over every product;
// - "PSN": the selected class's own prefix;
// - "APS": the prefixes of the class's ancestors joined, top level first,
//   ending with its own. Codes of that joined prefix count in every class,
//   so it never proposes a code another class already holds.
// Nothing is written or reserved: the add draws the code again inside its
// transaction, and the key refuses a clash with another workstation.
// Read next: data/core/StoredSerials.h, data/items/daItemClass.h.
#pragma once

#include <cstdint>
#include <string>

namespace veltrano {

class Connection;

struct ItemNumberSettings {
    bool autoNumbering = false;
    std::string style;   // "SNO", "PSN", "APS"; empty when never chosen
    std::string format;  // the serial's pattern, "0000"; empty for a plain number
};

// The company's settings from its parameter record (Null texts read empty).
ItemNumberSettings ReadItemNumberSettings(Connection& db);

// The next product code for class `classNo` (0 when the tree is empty).
// Raises kErrInvalidArgument for a style that is none of the three, for
// "APS" without a class and for a class number that is not stored; "PSN"
// without any class (an empty tree) has no prefix.
std::string NextProductCode(Connection& db, const ItemNumberSettings& settings, std::int32_t classNo);

}  // namespace veltrano
