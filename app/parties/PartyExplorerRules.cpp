#include "app/parties/PartyExplorerRules.h"

#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

const std::vector<PartyKind>& PartyKinds() {
    static const std::vector<PartyKind> kinds = {
        {"GD", "Godown", "Common"},       {"BR", "Broker", "Common"},       {"AG", "Commission Agent", "Common"},
        {"TR", "Transporter", "Common"},  {"BK", "Bank", "Common"},         {"MF", "Manufacturer", "Purchase"},
        {"IM", "Importer", "Purchase"},   {"SP", "Supplier", "Purchase"},   {"CR", "Consignor", "Purchase"},
        {"BY", "Buyer", "Sales"},         {"CE", "Consignee", "Sales"},     {"SM", "Sales Man", "Sales"},
    };
    return kinds;
}

std::string PartyKindText(std::string_view code) {
    for (const PartyKind& k : PartyKinds()) {
        if (code == k.code) return k.text;
    }
    return {};
}

const std::vector<BuyerGrouping>& BuyerGroupings() {
    static const std::vector<BuyerGrouping> groupings = {
        {"BY_Segment", "Industry Segment", "IS", "IndustrySegment"},
        {"BY_Group", "Group of Companies", "GC", "GroupCompany"},
        {"BY_Category", "Customer Category", "CC", "CustomerCategory"},
        {"BY_City", "City", "CI", "City"},
        {"BY_State", "State", "ST", "State"},
        {"BY_Region", "Region", "RG", "Region"},
    };
    return groupings;
}

const BuyerGrouping* GroupingOfKey(std::string_view key) {
    for (const BuyerGrouping& b : BuyerGroupings()) {
        if (key == b.key) return &b;
    }
    return nullptr;
}

std::string GroupingValueKey(std::string_view attributeType, long attributeNo) {
    return "BY~" + std::string(attributeType) + std::to_string(attributeNo);
}

std::optional<GroupingCondition> ConditionOfValueKey(std::string_view key) {
    if (key.size() < 6 || key.substr(0, 3) != "BY~") return std::nullopt;
    for (const BuyerGrouping& b : BuyerGroupings()) {
        if (key.substr(3, 2) != b.attributeType) continue;
        const auto number = ParseWholeNumber(key.substr(5));
        if (!number) return std::nullopt;
        return GroupingCondition{b.column, static_cast<long>(*number)};
    }
    return std::nullopt;
}

std::vector<GroupingValue> ReadGroupingValues(Connection& db, const BuyerGrouping& grouping) {
    Recordset rs = db.Query(
        "SELECT \"AttributeValue\", \"AttributeNo\" FROM \"AttributeDtls\" WHERE \"AttributeType\" = ?"
        " ORDER BY \"AttributeValue\"",
        {std::string(grouping.attributeType)});
    std::vector<GroupingValue> values;
    for (; !rs.Eof(); rs.MoveNext()) {
        values.push_back({GroupingValueKey(grouping.attributeType, static_cast<long>(rs.Field(1).IntOr(0))),
                          rs.Field(0).TextOr("")});
    }
    return values;
}

std::vector<PartyListRow> ListParties(Connection& db, std::string_view partyType, std::string_view nameFilter,
                                      const std::optional<GroupingCondition>& condition) {
    std::string sql =
        "SELECT \"P\".\"PartyCode\", \"P\".\"PartyName\", \"C\".\"AttributeValue\", \"R\".\"AttributeValue\","
        " \"P\".\"Telephone\" FROM \"PartyMaster\" \"P\""
        " LEFT JOIN \"AttributeDtls\" \"R\" ON \"P\".\"Region\" = \"R\".\"AttributeNo\""
        " LEFT JOIN \"AttributeDtls\" \"C\" ON \"P\".\"City\" = \"C\".\"AttributeNo\""
        " WHERE \"P\".\"PartyType\" = ?";
    Params params{std::string(partyType)};
    if (condition) {
        // The column comes from the grouping table, never from the key's text.
        sql += " AND \"P\"." + Dialect::QuoteIdentifier(condition->column) + " = ?";
        params.push_back(static_cast<std::int64_t>(condition->value));
    }
    if (!TrimBlanks(nameFilter).empty()) {
        sql += " AND " + Dialect(db).LikeCondition("\"P\".\"PartyName\"");
        params.push_back(Dialect::LikePattern(std::string(nameFilter) + "*"));
    }
    // Parties of one name come by code, the same on both engines and every
    // time.
    sql += " ORDER BY \"P\".\"PartyName\", \"P\".\"PartyCode\"";
    // Read as they come, without a copy of every row held beside the list:
    // at a hundred thousand parties that copy made each row dearer.
    Recordset rs = db.OpenRecordset(sql, params, RecordsetType::ForwardOnly);
    std::vector<PartyListRow> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        rows.push_back({rs.Field(0).TextOr(""), rs.Field(1).TextOr(""), rs.Field(2).TextOr(""),
                        rs.Field(3).TextOr(""), rs.Field(4).TextOr("")});
    }
    return rows;
}

std::vector<std::string> PartyMenuCaptions(std::string_view word) {
    const std::string w(word);
    return {"New " + w, "Edit " + w, "Delete " + w, "View " + w, "Search " + w + "..."};
}

}  // namespace veltrano
