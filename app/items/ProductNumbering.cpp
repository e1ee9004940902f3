/*
 * Works out the next product code from the company's numbering settings and the chosen class. The
 * style decides the prefix: none, the class's own, or those along its path joined; the format
 * gives only the width of the serial. Prefix and width then go to NextStoredCode, which looks at
 * the codes already in ItemMaster. The autoNumbering flag is not checked here, so the caller must
 * decide whether to ask for a code at all.
 */
#include "app/items/ProductNumbering.h"

#include <algorithm>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbering.h"
#include "data/core/StoredSerials.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

// Does not return, so the code after each call may rely on the refused condition being false, as
// ReadClass does when it reads fields after its Eof test.
[[noreturn]] void Refuse(const std::string& why) {
    throw Error(kErrInvalidArgument, kUnexpectedSource, "Invalid procedure call or argument: " + why);
}

struct ClassPath {
    std::string treeId;
    std::string prefix;
};

ClassPath ReadClass(Connection& db, std::int32_t classNo) {
    Recordset rs = db.Query("SELECT " + Dialect::QuoteIdentifier("TreeID") + ", " + Dialect::QuoteIdentifier("Prefix") +
                                " FROM " + Dialect::QuoteIdentifier("ItemMasterClass") + " WHERE " +
                                Dialect::QuoteIdentifier("ICNo") + " = ?",
                            {Value(static_cast<long long>(classNo))});
    if (rs.Eof()) Refuse("product class " + std::to_string(classNo) + " is not stored");
    return {std::string(TrimBlanks(rs.Field(0).TextOr(""))), std::string(TrimBlanks(rs.Field(1).TextOr("")))};
}

// The prefixes of the classes whose path codes lead to `treeId`, top level
// first (the class's own last).
std::string JoinedPrefix(Connection& db, const std::string& treeId) {
    std::string joined;
    // Each pass takes one level more of the path: "A0B1C2" looks up "A0", "A0B1" and "A0B1C2".
    // With the prefixes "EL", Null and "TV" the result is "ELTV"; a level without a prefix adds
    // nothing.
    for (std::size_t length = 2; length <= treeId.size(); length += 2) {
        const Value prefix = db.Scalar("SELECT " + Dialect::QuoteIdentifier("Prefix") + " FROM " +
                                           Dialect::QuoteIdentifier("ItemMasterClass") + " WHERE " +
                                           Dialect::QuoteIdentifier("TreeID") + " = ?",
                                       {Value(treeId.substr(0, length))});
        joined += std::string(TrimBlanks(prefix.TextOr("")));
    }
    return joined;
}

// Counts zeros only and ignores other characters: "0000" gives 4, an empty format 0.
int WidthOf(std::string_view format) { return static_cast<int>(std::count(format.begin(), format.end(), '0')); }

}  // namespace

ItemNumberSettings ReadItemNumberSettings(Connection& db) {
    Recordset rs = db.Query("SELECT " + Dialect::QuoteIdentifier("IMAutoNumbering") + ", " +
                            Dialect::QuoteIdentifier("IMNumberStyle") + ", " +
                            Dialect::QuoteIdentifier("IMNumberFormat") + " FROM " + Dialect::QuoteIdentifier("Par"));
    ItemNumberSettings settings;
    // Without a parameter record automatic numbering stays off and the style empty, which
    // NextProductCode would refuse.
    if (rs.Eof()) return settings;
    settings.autoNumbering = !rs.Field(0).IsNull() && rs.Field(0).AsBool();
    settings.style = rs.Field(1).TextOr("");
    settings.format = rs.Field(2).TextOr("");
    return settings;
}

std::string NextProductCode(Connection& db, const ItemNumberSettings& settings, std::int32_t classNo) {
    const auto style = TrimBlanks(settings.style);
    std::string prefix;
    if (EqualsNoCase(style, "PSN")) {
        // Without any class there is no prefix: the serial runs over every product.
        if (classNo != 0) prefix = ReadClass(db, classNo).prefix;
    } else if (EqualsNoCase(style, "APS")) {
        if (classNo == 0) Refuse("the joined prefixes need a product class");
        prefix = JoinedPrefix(db, ReadClass(db, classNo).treeId);
    } else if (!EqualsNoCase(style, "SNO")) {
        Refuse("no product numbering style is chosen");
    }
    // With prefix "ELTV", format "0000" and 41 as the largest stored serial, this gives
    // "ELTV0042".
    return NextStoredCode(db, "ItemMaster", "ItemCode", NumberStyle{prefix, WidthOf(settings.format), ""});
}

}  // namespace veltrano
