// The party explorer without widgets: the party kinds and their groups, the
// six buyer groupings and their tree keys, the list of one kind (or of the
// buyers carrying one grouping value) under the name filter, and the
// captions of the list's menu.
// Read next: PartyDeletion.h, frmParty.h (the screen over these).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

class Connection;

struct PartyKind {
    const char* code;   // PartyMaster.PartyType
    const char* text;   // the tree's and the menu's word
    const char* group;  // "Common", "Purchase" or "Sales"
};
// In tree order.
const std::vector<PartyKind>& PartyKinds();
// The kind's text; empty for an unknown code.
std::string PartyKindText(std::string_view code);

struct BuyerGrouping {
    const char* key;            // tree key, "BY_..."
    const char* text;
    const char* attributeType;  // AttributeDtls.AttributeType
    const char* column;         // the PartyMaster column holding the value's AttributeNo
};
const std::vector<BuyerGrouping>& BuyerGroupings();
const BuyerGrouping* GroupingOfKey(std::string_view key);

// "BY~" + attribute type + number: the tree key of one grouping value.
std::string GroupingValueKey(std::string_view attributeType, long attributeNo);

// The column and number a grouping value's key selects; nullopt for a key
// that is not one.
struct GroupingCondition {
    std::string column;
    long value = 0;
};
std::optional<GroupingCondition> ConditionOfValueKey(std::string_view key);

struct GroupingValue {
    std::string key, text;
};
// The values of one grouping, by name.
std::vector<GroupingValue> ReadGroupingValues(Connection& db, const BuyerGrouping& grouping);

struct PartyListRow {
    std::string code, name, city, region, telephone;
};

// The parties of `partyType` (and the grouping condition, if any) whose name
// matches `nameFilter` ('*' and '?' wildcards, a trailing '*' added; a blank
// filter selects every name), by name.
std::vector<PartyListRow> ListParties(Connection& db, std::string_view partyType, std::string_view nameFilter,
                                      const std::optional<GroupingCondition>& condition = std::nullopt);

// "New Supplier", "Edit Supplier", "Delete Supplier", "View Supplier",
// "Search Supplier...".
std::vector<std::string> PartyMenuCaptions(std::string_view word);

inline constexpr const char* kPartySearchPrompt = "Please enter Party Name (Wildcard enteries are allowed)";
inline constexpr const char* kPartySearchTitle = "Selective Party";

}  // namespace veltrano
