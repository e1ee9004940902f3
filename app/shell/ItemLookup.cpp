/*
 * Reads and writes the item lookup's remembered choices in the registry and lists item classes and
 * items from the company database. Nothing is cached: each call goes to the registry or the
 * database again, and the object holds only references, so both must outlive it.
 */
#include "app/shell/ItemLookup.h"

#include "common/Numbers.h"
#include "platform/config/Registry.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

// A missing key and an unreadable value both give an empty text, which RememberedNumber turns into
// 0. The key is closed on either outcome of the query.
std::string ItemLookup::Read(std::string_view name) const {
    RegHandle key = 0;
    if (registry_.OpenKey(kHkeyLocalMachine, kRegistryKey, key) != kRegSuccess) return {};
    std::string value;
    if (registry_.QueryValue(key, name, value) != kRegSuccess) value.clear();
    registry_.CloseKey(key);
    return value;
}

void ItemLookup::Write(std::string_view name, const std::string& value) {
    registry_.SaveValue(kHkeyLocalMachine, kRegistryKey, name, value);
}

namespace {

// The leading number of a remembered value; 0 for one that is not a number
// or does not fit.
int RememberedNumber(const std::string& value) {
    try {
        // Val yields a floating number, and the conversion to int can throw when it does not fit;
        // a damaged setting then counts as 0 instead of stopping the dialog.
        return ToInt32(Val(value));
    } catch (...) {
        return 0;
    }
}

}  // namespace

bool ItemLookup::UseClasses() const { return RememberedNumber(Read("Use Classes")) != 0; }

ItemLookIn ItemLookup::FindWhat() const {
    // Only 1 means the description; anything else searches the code.
    return RememberedNumber(Read("FindWhat")) == 1 ? ItemLookIn::Description : ItemLookIn::Code;
}

// The number kept is a class's ICNo, not its position in the list, so it still finds the class
// after others are added.
int ItemLookup::ClassIndex() const { return RememberedNumber(Read("Class Index")); }

void ItemLookup::SaveUseClasses(bool on) { Write("Use Classes", on ? "1" : "0"); }
void ItemLookup::SaveFindWhat(ItemLookIn lookIn) { Write("FindWhat", lookIn == ItemLookIn::Description ? "1" : "0"); }
void ItemLookup::SaveClassIndex(int icNo) { Write("Class Index", std::to_string(icNo)); }

std::vector<ItemClassEntry> ItemLookup::Classes() const {
    std::vector<ItemClassEntry> classes;
    Recordset rs = company_.OpenRecordset(
        "SELECT \"ICNo\", \"Description\", \"TreeID\" FROM \"ItemMasterClass\" WHERE \"TreeID\" IS NOT NULL "
        "ORDER BY \"TreeID\"",
        {}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        // The id's length gives the depth: "01" gives 1 and "010203" gives 3. An odd length rounds
        // down.
        classes.push_back({rs["Description"].TextOr(""), static_cast<int>(rs["TreeID"].TextOr("").size() / 2),
                           static_cast<int>(rs["ICNo"].AsInt())});
    }
    return classes;
}

std::optional<std::vector<ItemRow>> ItemLookup::Items(bool useClasses, std::optional<int> icNo, ItemLookIn lookIn,
                                                      const std::optional<std::string>& startsWith) const {
    // No value means "leave the list alone", which differs from an empty vector, the answer when
    // no item matches.
    if (useClasses && !icNo) return std::nullopt;
    // Only these two fixed names can reach the SQL text; what the clerk types is bound as a
    // parameter.
    const char* column = lookIn == ItemLookIn::Code ? "ItemCode" : "ItemDesc";
    std::string sql = "SELECT \"ItemCode\", \"ItemDesc\" FROM \"ItemMaster\"";
    std::string where;
    Params params;
    if (useClasses) {
        where = "\"ICNo\" = ?";
        // Parameters must be added in the order of their marks: for class 7 and "AB", 7 comes
        // first and the pattern second.
        params.push_back(*icNo);
    }
    // An empty text still adds the condition; only an absent one lists items without regard to the
    // column.
    if (startsWith) {
        if (!where.empty()) where += " AND ";
        where += Dialect(company_).LikeCondition(Dialect::QuoteIdentifier(column));
        params.push_back(Dialect::LikeStartsWith(*startsWith));
    }
    if (!where.empty()) sql += " WHERE " + where;
    sql += std::string(" ORDER BY ") + Dialect::QuoteIdentifier(column);
    std::vector<ItemRow> rows;
    // Read as they come, without a copy of every row held beside the list.
    Recordset rs = company_.OpenRecordset(sql, params, RecordsetType::ForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) rows.push_back({rs["ItemCode"].TextOr(""), rs["ItemDesc"].TextOr("")});
    return rows;
}

}  // namespace veltrano
