// The account picker of the ledger and interest screens: categories, then
// their sub-categories, then those sub-categories' accounts, each level with
// an available list (side 0) and a chosen list (side 1). Every entry carries
// the codes of its parents, so a sub-category or account knows which entry
// loaded it however many categories and sub-categories the chart holds.
// An account is listed at most once on either side: a sub-category code that
// two categories share loads its accounts once, so no account is chosen
// twice.
// Read next: TrialBalanceExtract.h (what the chosen list feeds).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrano {

class Connection;

struct PickerEntry {
    std::string code;
    std::string name;
    std::string category;     // sub-categories and accounts: the category it came under
    std::string subCategory;  // accounts: the sub-category it came under
    bool selected = false;

    // "code<tab>name", as the lists show it and the preparations read it.
    std::string Text() const { return code + "\t" + name; }
};

enum class PickerLevel { Category = 0, SubCategory = 1, Account = 2 };

class AccountPicker {
public:
    explicit AccountPicker(Connection& db) : db_(db) {}

    // Every distinct category, by name, into the available list; both sides
    // of every level emptied.
    void FillCategories();

    std::vector<PickerEntry>& List(PickerLevel level, int side) { return lists_[static_cast<int>(level)][side]; }
    const std::vector<PickerEntry>& List(PickerLevel level, int side) const {
        return lists_[static_cast<int>(level)][side];
    }

    // Moves the selected available entries to the end of the chosen list (a
    // category loads its sub-categories, a sub-category its accounts).
    void MoveRight(PickerLevel level);
    // Moves the selected chosen entries back to the end of the available
    // list, taking their sub-categories and accounts off both sides.
    void MoveLeft(PickerLevel level);
    // Selects the available accounts whose title starts with the trimmed
    // criteria, without regard to case; selected ones stay selected.
    void SelectByTitle(std::string_view criteria);
    // Every category, sub-category and account on the chosen side.
    void SelectAll();

    // The chosen accounts as "code<tab>title", in list order.
    std::vector<std::string> ChosenAccounts() const;

private:
    void LoadSubCategories(const PickerEntry& category);
    void LoadAccounts(const PickerEntry& subCategory);
    bool AccountListed(const std::string& code) const;
    void DropAccountsOf(const PickerEntry& subCategory);

    Connection& db_;
    std::vector<PickerEntry> lists_[3][2];
};

}  // namespace veltrano
