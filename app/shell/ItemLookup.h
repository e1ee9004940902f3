// The rules of the item lookup (frmItemLkUp) without widgets: the item class
// tree of ItemMasterClass in tree order, the items of ItemMaster listed by
// class and by the beginning of their code or description, and the choices
// remembered under the registry key "SOFTWARE\VELTRANO\Item Lookup" of the
// machine root ("Use Classes", "FindWhat", "Class Index"; a missing value
// reads as 0). The typed text is bound as a LIKE pattern with its wildcards
// escaped, so it matches itself: "O'Neil" and "50%" find exactly those texts.
// Read next: frmItemLkUp.h (the dialog), platform/config/Registry.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

class Connection;
class Registry;

struct ItemClassEntry {
    std::string description;
    int indent = 0;  // levels below the top: TreeID length / 2
    int icNo = 0;
};

struct ItemRow {
    std::string code;
    std::string name;
};

enum class ItemLookIn { Code = 0, Description = 1 };

class ItemLookup {
public:
    inline static constexpr const char* kRegistryKey = "SOFTWARE\\VELTRANO\\Item Lookup";

    ItemLookup(Connection& company, Registry& registry) : company_(company), registry_(registry) {}

    // The remembered choices; a missing key or value, or one that cannot be
    // read, counts as 0.
    bool UseClasses() const;
    ItemLookIn FindWhat() const;
    int ClassIndex() const;
    // Writes never fail the dialog: a registry that cannot be written just
    // forgets.
    void SaveUseClasses(bool on);
    void SaveFindWhat(ItemLookIn lookIn);
    void SaveClassIndex(int icNo);

    // The classes with a tree id, ordered by it.
    std::vector<ItemClassEntry> Classes() const;
    // The items, ordered by code or description. With classes on, only the
    // items of that very class (not of its sub-classes); nullopt when classes
    // are on and no class is given (the caller keeps its list). `startsWith`
    // present narrows to codes or descriptions beginning with it (an empty
    // text: every item whose column is not empty).
    std::optional<std::vector<ItemRow>> Items(bool useClasses, std::optional<int> icNo, ItemLookIn lookIn,
                                              const std::optional<std::string>& startsWith) const;

private:
    std::string Read(std::string_view name) const;
    void Write(std::string_view name, const std::string& value);

    Connection& company_;
    Registry& registry_;
};

}  // namespace veltrano
