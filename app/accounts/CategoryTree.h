// The chart of accounts as one four-level tree: the Balance Sheet root with
// its sides Liability (CT0) and Assets (CT-1), the roots Profit & Loss (CT1)
// and Trading Account (CT2), the categories of each side and their
// sub-categories, read from CategoryMaster. Node keys are a contract with the
// screens: "CT" + side code, then "," + category code, then "," +
// sub-category code, so a key's length tells its level.
// Both screens (zrCategory, zraccountmaster) build their tree view from
// BuildCategoryTree. Read next: CategoryRules.h (adding and changing rows).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

class Connection;

struct CategoryNode {
    std::string key;
    std::string text;
    std::string parentKey;  // empty for a root
    bool bold = false;
    bool blue = false;      // sub-category nodes
    bool expanded = false;  // sides with categories are expanded; categories stay collapsed
};

enum class NodeLevel { Root, Side, Category, SubCategory, Unknown };

struct CategoryTreeResult {
    std::vector<CategoryNode> nodes;  // in order of addition
    // Failures met while filling a side ("Error Number = n" title, description):
    // the side stops there, the next side is still built.
    struct Failure {
        long number;
        std::string description;
    };
    std::vector<Failure> failures;
    int selected = 1;  // index into nodes: "Liability" after every rebuild
};

// Rebuilds the tree from CategoryMaster; node texts carry the orders when
// `showOrder`. Never raises: failures are collected per side.
CategoryTreeResult BuildCategoryTree(Connection& db, bool showOrder);

// The node texts from the root down, joined by a backslash.
std::string NodePath(const std::vector<CategoryNode>& nodes, int index);

// Third character of the key, "-" read as "-1"; "" for "CT".
std::string GetSideFromKey(std::string_view key);
// Text after the last comma, or the whole key.
std::string GetCodeFromKey(std::string_view key);
// Two characters after the first comma (the first two without a comma).
std::string CategoryCodeFromKey(std::string_view key);
// The side as a number; 0 for keys shorter than 3.
int SideOfKey(std::string_view key);
NodeLevel LevelOfKey(std::string_view key);

}  // namespace veltrano
