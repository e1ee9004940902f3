// The rules of the general masters screen and its value dialog without
// widgets: the fixed tree of value types, the keys of nodes and list rows,
// the columns and rows each node lists (AttributeDtls values, excise
// tariffs, the sales-tax heads of one group), adding and renaming a value,
// the deletes of a value and of a tariff with their usage checks, and the
// splitter's limits.
//
// Keys: a type node is its two-letter code ("CI"), a tax-group node "TX"
// and the group number ("TX-1"); a list row is the type and the value's
// number ("CI12"), "EX" and the ExciseId, or "TX" and the TaxID. The first
// two characters are the type, the rest the row's own key.
//
// The deletes check usage twice: once before the question, and again inside
// the delete's transaction, so a document saved meanwhile still blocks it.
// Read next: data/items/ItemUsage.h (who uses a value or a tariff).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

class Connection;
class ZRGBL;

inline constexpr const char* kGeneralMastersProgramId = "M0008";
inline constexpr const char* kGeneralMastersTitle = "General Masters";
inline constexpr const char* kAttributeBlankText = "Please specify Attribute description";

struct AttributeTypeNode {
    std::string_view key;
    std::string_view caption;
};

// One root group of the tree and its type nodes, in the order shown. The
// tax-group nodes are added under "TX" from the tax groups themselves.
struct AttributeTypeGroup {
    std::string_view key;
    std::string_view caption;
    std::span<const AttributeTypeNode> types;
};
std::span<const AttributeTypeGroup> AttributeTypeGroups();

// A key's type (its first two characters) and the rest.
std::string KeyType(std::string_view key);
std::string KeyRest(std::string_view key);
// The number a row key carries after its type; nullopt when it is not one.
std::optional<std::int32_t> KeyNumber(std::string_view key);

struct MasterListColumn {
    std::string caption;
    int width = 0;  // twips
    bool right = false;
};

struct MasterListRow {
    std::string key;
    std::string text;
    std::vector<std::string> subItems;
    bool closed = false;  // a tax head no longer in use: shown yellow
};

// The columns of the list of node `nodeKey` (a node without children).
std::vector<MasterListColumn> MasterListColumns(std::string_view nodeKey);

// The rows of node `nodeKey`: "EX" the tariffs by heading; a tax-group key
// the heads of that group by description (none for any other "TX" key);
// any other key the AttributeDtls values of that type by text.
std::vector<MasterListRow> ReadMasterList(const ZRGBL& g, std::string_view nodeKey);

// ---- The value dialog -------------------------------------------------------

// False for a text of blanks only.
bool AttributeDescriptionGiven(std::string_view text);
// Adds a value of `type` with `text` as typed under the next number of the
// whole table, drawn inside the add's transaction; returns the number. A
// number taken meanwhile raises 3022 and nothing is written.
std::int32_t AddAttributeValue(const ZRGBL& g, std::string_view type, std::string_view text);
// Changes the text of value `number`; its type stays. A value that is gone
// raises "No current record.".
void EditAttributeValue(const ZRGBL& g, std::int32_t number, std::string_view text);

// ---- Deletes ------------------------------------------------------------------

enum class MasterDeletion { Deleted, InUse };

// Deletes value `number` of `type` unless a table of its type still uses it
// (units and makes by `text`); `refusal` then gets the type's message. A
// value that is gone raises "No current record.".
MasterDeletion DeleteAttributeValueRow(const ZRGBL& g, std::string_view type, std::int32_t number,
                                       std::string_view text, std::string& refusal);
// Deletes tariff `exciseId` unless a class names it ("You cannot delete
// Tariff Heading '<heading>' since it is in use" into `refusal`).
MasterDeletion DeleteExciseTariffRow(const ZRGBL& g, std::int32_t exciseId, std::string_view heading,
                                     std::string& refusal);

// ---- The splitter -------------------------------------------------------------

// The tree's width for a wish `x` on a screen `formWidth` wide (twips): at
// least 1500, then at most formWidth - 7000 (which wins).
double ClampTreeWidth(double x, double formWidth);
// Where the bar stands while it is dragged to `position`: 500 from either edge
// at most.
double ClampSplitterBar(double position, double formWidth);

}  // namespace veltrano
