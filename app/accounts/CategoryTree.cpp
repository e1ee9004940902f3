/*
 * Turns CategoryMaster into a flat list of nodes that name their parents by key, and takes such
 * keys apart again. BuildCategoryTree adds each fixed node and fills its side at once through
 * FillSide, so a parent always stands before its children. One set of keys is shared by all sides
 * and stops a node from being added twice. The key functions work on the text alone, without the
 * list or the database.
 */
#include "app/accounts/CategoryTree.h"

#include <set>
#include <stdexcept>

#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

std::string SideKey(long side) { return "CT" + std::to_string(side); }

std::string WithOrder(bool showOrder, const std::string& order, const std::string& name) {
    return showOrder ? order + " - " + name : name;
}

// The side's own node must already be in result, since its categories hang from it and it gets
// marked expanded here. Nodes added before an error stay in the list.
void FillSide(Connection& db, long side, bool showOrder, CategoryTreeResult& result, std::set<std::string>& keys) {
    auto add = [&](CategoryNode node) {
        // Tested before the node is stored, so the list itself never holds a key twice. A category
        // whose rows differ in name or order comes back twice from the DISTINCT query; its second
        // appearance ends up here and ends the side.
        if (!keys.insert(node.key).second) {
            throw Error(35602, "Veltrano", "Key is not unique in collection");
        }
        result.nodes.push_back(std::move(node));
    };
    Recordset cats = db.Query(
        "SELECT DISTINCT \"Categorycode\", \"Categoryname\", \"Crdr\", \"CategoryOrder\" FROM \"CategoryMaster\""
        " WHERE \"Crdr\" = ? ORDER BY \"Crdr\", \"CategoryOrder\"",
        {side});
    for (; !cats.Eof(); cats.MoveNext()) {
        const std::string code = cats["Categorycode"].TextOr("");
        const std::string catKey = SideKey(side) + "," + code;
        add({catKey, WithOrder(showOrder, cats["CategoryOrder"].TextOr(""), cats["Categoryname"].TextOr("")),
             SideKey(side), false, false, false});
        // Runs only once a category exists, so an empty side stays collapsed. The node is looked
        // up by key because a pointer into the vector could dangle after a push_back.
        for (auto& n : result.nodes) {
            if (n.key == SideKey(side)) n.expanded = true;
        }
        Recordset subs = db.Query(
            "SELECT * FROM \"CategoryMaster\" WHERE \"Categorycode\" = ? AND \"Crdr\" = ?"
            " ORDER BY \"Crdr\", \"CategoryOrder\", \"SubCategoryOrder\"",
            {code, side});
        for (; !subs.Eof(); subs.MoveNext()) {
            add({catKey + "," + subs["Subcategorycode"].TextOr(""),
                 WithOrder(showOrder, subs["SubCategoryOrder"].TextOr(""), subs["Subcategoryname"].TextOr("")),
                 catKey, false, true, false});
        }
    }
}

}  // namespace

CategoryTreeResult BuildCategoryTree(Connection& db, bool showOrder) {
    CategoryTreeResult result;
    // The fixed nodes are entered beforehand because they are pushed without passing through the
    // duplicate check.
    std::set<std::string> keys{"CT", "CT0", "CT-1", "CT1", "CT2"};
    auto side = [&](std::string key, std::string text, std::string parent, bool bold, long code) {
        result.nodes.push_back({std::move(key), std::move(text), std::move(parent), bold, false, false});
        // Caught per side, so that trouble in one does not cost the others. Exceptions without a
        // number of their own are recorded as -1.
        try {
            FillSide(db, code, showOrder, result, keys);
        } catch (const Error& e) {
            result.failures.push_back({e.Number(), e.Description()});
        } catch (const std::exception& e) {
            result.failures.push_back({-1, e.what()});
        }
    };
    result.nodes.push_back({"CT", "Balance Sheet", "", true, false, true});
    side("CT0", "Liability", "CT", false, 0);
    side("CT-1", "Assets", "CT", false, -1);
    side("CT1", "Profit & Loss", "", true, 1);
    side("CT2", "Trading Account", "", true, 2);
    // Liability is pushed straight after the root, so its index is 1 however many categories
    // follow.
    result.selected = 1;
    return result;
}

// Climbs by parent key and puts each text in front. An index outside the list, such as -1 for no
// selection, gives an empty path; a parent that is not found ends the climb with what was
// gathered.
std::string NodePath(const std::vector<CategoryNode>& nodes, int index) {
    if (index < 0 || index >= static_cast<int>(nodes.size())) return {};
    std::string path = nodes[index].text;
    std::string parent = nodes[index].parentKey;
    while (!parent.empty()) {
        bool found = false;
        for (const auto& n : nodes) {
            if (n.key == parent) {
                path = n.text + "\\" + path;
                parent = n.parentKey;
                found = true;
                break;
            }
        }
        if (!found) break;
    }
    return path;
}

// "CT-1,10" gives "-1" and "CT2,10" gives "2".
std::string GetSideFromKey(std::string_view key) {
    if (key.size() < 3) return {};
    if (key[2] == '-') return "-1";
    return std::string(1, key[2]);
}

std::string GetCodeFromKey(std::string_view key) {
    auto comma = key.rfind(',');
    return std::string(comma == std::string_view::npos ? key : key.substr(comma + 1));
}

// For "CT0,10,05" this gives "10", where GetCodeFromKey gives "05".
std::string CategoryCodeFromKey(std::string_view key) {
    auto comma = key.find(',');
    if (comma == std::string_view::npos) return std::string(key.substr(0, 2));
    return std::string(key.substr(comma + 1, 2));
}

// The root "CT" yields 0, the same as Liability, so a caller that must tell them apart needs
// LevelOfKey. A third character that is no number raises invalid_argument.
int SideOfKey(std::string_view key) {
    const std::string side = GetSideFromKey(key);
    if (side.empty()) return 0;
    const auto number = ParseWholeNumber(side);
    if (!number) throw std::invalid_argument("no side in the key " + std::string(key));
    return static_cast<int>(*number);
}

// Each level has two lengths because side -1 takes one character more: "CT0,10" has 6 and
// "CT-1,10" has 7. This holds only while both codes are exactly two characters long.
NodeLevel LevelOfKey(std::string_view key) {
    switch (key.size()) {
        case 2: return NodeLevel::Root;
        case 3: case 4: return NodeLevel::Side;
        case 6: case 7: return NodeLevel::Category;
        case 9: case 10: return NodeLevel::SubCategory;
        default: return NodeLevel::Unknown;
    }
}

}  // namespace veltrano
