#include "app/items/ProductNumbering.h"

#include <algorithm>
#include <vector>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/Numbering.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

constexpr long kErrInvalidProcedureCall = 5;
constexpr int kLongestCodesRead = 32;

std::string Q(std::string_view name) { return Dialect::QuoteIdentifier(name); }

[[noreturn]] void Refuse(const std::string& why) {
    throw Error(kErrInvalidProcedureCall, kUnexpectedSource, "Invalid procedure call or argument: " + why);
}

struct ClassPath {
    std::string treeId;
    std::string prefix;
};

ClassPath ReadClass(Connection& db, std::int32_t classNo) {
    Recordset rs = db.Query("SELECT " + Q("TreeID") + ", " + Q("Prefix") + " FROM " + Q("ItemMasterClass") +
                                " WHERE " + Q("ICNo") + " = ?",
                            {Value(static_cast<long long>(classNo))});
    if (rs.Eof()) Refuse("product class " + std::to_string(classNo) + " is not stored");
    return {std::string(TrimBlanks(rs.Field(0).TextOr(""))), std::string(TrimBlanks(rs.Field(1).TextOr("")))};
}

// The prefixes of the classes whose path codes lead to `treeId`, top level
// first (the class's own last).
std::string JoinedPrefix(Connection& db, const std::string& treeId) {
    std::string joined;
    for (std::size_t length = 2; length <= treeId.size(); length += 2) {
        const Value prefix = db.Scalar("SELECT " + Q("Prefix") + " FROM " + Q("ItemMasterClass") + " WHERE " +
                                           Q("TreeID") + " = ?",
                                       {Value(treeId.substr(0, length))});
        joined += std::string(TrimBlanks(prefix.TextOr("")));
    }
    return joined;
}

int WidthOf(std::string_view format) { return static_cast<int>(std::count(format.begin(), format.end(), '0')); }

}  // namespace

ItemNumberSettings ReadItemNumberSettings(Connection& db) {
    Recordset rs = db.Query("SELECT " + Q("IMAutoNumbering") + ", " + Q("IMNumberStyle") + ", " +
                            Q("IMNumberFormat") + " FROM " + Q("Par"));
    ItemNumberSettings settings;
    if (rs.Eof()) return settings;
    settings.autoNumbering = !rs.Field(0).IsNull() && rs.Field(0).AsBool();
    settings.style = rs.Field(1).TextOr("");
    settings.format = rs.Field(2).TextOr("");
    return settings;
}

std::string NextProductCode(Connection& db, const ItemNumberSettings& settings, std::int32_t classNo) {
    const auto style = TrimBlanks(settings.style);
    std::string prefix;
    if (EqualsNoCase(style, "PSN") || EqualsNoCase(style, "APS")) {
        if (classNo == 0) Refuse("a prefix style needs a product class");
        const ClassPath path = ReadClass(db, classNo);
        prefix = EqualsNoCase(style, "PSN") ? path.prefix : JoinedPrefix(db, path.treeId);
    } else if (!EqualsNoCase(style, "SNO")) {
        Refuse("no product numbering style is chosen");
    }
    const NumberStyle shape{prefix, WidthOf(settings.format), ""};
    const std::string like = Dialect(db).LikeCondition(Q("ItemCode"));
    const std::string select = "SELECT " + Q("ItemCode") + " FROM " + Q("ItemMaster") + " WHERE " + like;
    const Params pattern{Value(LikePattern(shape))};
    // The file kind reads the longest codes, largest first, walking its
    // index down from the top: usually the first one settles the draw, so a
    // class with many products is not read whole for every add. The server
    // matches the pattern row by row whatever it is asked, so it reads
    // every code of the prefix in one pass.
    if (db.Kind() == DbKind::File) {
        const std::string length = "LENGTH(" + Q("ItemCode") + ")";
        const Value longest =
            db.Scalar("SELECT MAX(" + length + ") FROM " + Q("ItemMaster") + " WHERE " + like, pattern);
        if (longest.IsNull()) return FormatSerial(shape, 1);
        Recordset top = db.Query(select + " AND " + length + " = ? ORDER BY " + Q("ItemCode") + " DESC LIMIT " +
                                     std::to_string(kLongestCodesRead),
                                 {pattern[0], longest});
        LargestSerialScan scan(shape);
        for (; !top.Eof(); top.MoveNext()) {
            // Null: the longest codes went meanwhile.
            if (!top.Field(0).IsNull() && !scan.Add(top.Field(0).AsText())) return scan.Next();
        }
    }
    // Every code of the prefix: on the server, and rarely on the file kind
    // (the longest codes outside the shape or written with leading zeros,
    // so shorter ones may hold a larger serial).
    Recordset rs = db.Query(select, pattern);
    std::vector<std::string> codes;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!rs.Field(0).IsNull()) codes.push_back(rs.Field(0).AsText());
    }
    return NextNumber(shape, codes);
}

}  // namespace veltrano
