/*
 * Keeps six lists, one pair of available and chosen for each of three levels, and fills each lower
 * level as entries above it are chosen. MoveRight queries the children of what it moves, while
 * MoveLeft removes the children from both sides. FillCategories has to run first, since nothing
 * else loads categories. Children remember the entry that loaded them, and removal goes by that
 * memory, not by a new query.
 */
#include "app/ledger/AccountPicker.h"

#include <algorithm>

#include "common/AsciiText.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

void SelectEvery(std::vector<PickerEntry>& list) {
    for (auto& e : list) e.selected = true;
}

// The selected entries of `from`, taken out in list order and unselected.
std::vector<PickerEntry> TakeSelected(std::vector<PickerEntry>& from) {
    std::vector<PickerEntry> moved;
    // Erasing makes the iterator invalid, so the loop goes on from the one erase returns and steps
    // forward only past entries that stay.
    for (auto it = from.begin(); it != from.end();) {
        if (!it->selected) {
            ++it;
            continue;
        }
        moved.push_back(*it);
        moved.back().selected = false;
        it = from.erase(it);
    }
    return moved;
}

}  // namespace

void AccountPicker::FillCategories() {
    for (auto& level : lists_)
        for (auto& side : level) side.clear();
    Recordset rs = db_.OpenRecordset(
        R"(SELECT DISTINCT "Categorycode", "Categoryname" FROM "CategoryMaster" ORDER BY "Categoryname", "Categorycode")",
        {}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext())
        lists_[0][0].push_back({rs["Categorycode"].TextOr(""), rs["Categoryname"].TextOr(""), {}, {}, false});
}

void AccountPicker::LoadSubCategories(const PickerEntry& category) {
    Recordset rs = db_.OpenRecordset(
        R"(SELECT DISTINCT "Subcategorycode", "Subcategoryname" FROM "CategoryMaster" WHERE "Categorycode" = ?
            ORDER BY "Subcategoryname", "Subcategorycode")",
        {Value(category.code)}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext())
        lists_[1][0].push_back(
            {rs["Subcategorycode"].TextOr(""), rs["Subcategoryname"].TextOr(""), category.code, {}, false});
}

// Both sides are searched, so an account already moved to the chosen list is not offered again
// when a second sub-category with the same code loads.
bool AccountPicker::AccountListed(const std::string& code) const {
    for (const auto& side : lists_[2])
        for (const auto& e : side)
            if (e.code == code) return true;
    return false;
}

void AccountPicker::LoadAccounts(const PickerEntry& subCategory) {
    // By sub-category code alone: a code shared by two categories loads the
    // accounts of both, each once.
    Recordset rs = db_.OpenRecordset(
        R"(SELECT DISTINCT "Accountcode", "Accounttitle" FROM "AccountMaster" WHERE "Subcategorycode" = ?
            ORDER BY "Accounttitle", "Accountcode")",
        {Value(subCategory.code)}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        std::string code = rs["Accountcode"].TextOr("");
        if (AccountListed(code)) continue;
        // The parents stored are those of the entry that loaded the account, not the account's own
        // category in the database. DropAccountsOf compares exactly these two codes.
        lists_[2][0].push_back({code, rs["Accounttitle"].TextOr(""), subCategory.category, subCategory.code, false});
    }
}

// Example: A/10 and B/10 are both chosen and A/10 loaded account 500. Moving A/10 back erases 500,
// then B/10 loads it again. It comes back on the available side, even if it had been chosen
// before.
void AccountPicker::DropAccountsOf(const PickerEntry& subCategory) {
    for (auto& side : lists_[2])
        side.erase(std::remove_if(side.begin(), side.end(),
                                  [&](const PickerEntry& a) {
                                      return a.category == subCategory.category && a.subCategory == subCategory.code;
                                  }),
                   side.end());
    // Accounts that came under this entry may belong to another chosen entry
    // of the same code too: that one lists them again.
    for (const auto& other : lists_[1][1])
        if (other.code == subCategory.code && other.category != subCategory.category) LoadAccounts(other);
}

void AccountPicker::MoveRight(PickerLevel level) {
    const int l = static_cast<int>(level);
    // TakeSelected hands over copies already out of the list, so pushing into lists_ inside the
    // loop cannot disturb the entries being walked.
    for (const auto& e : TakeSelected(lists_[l][0])) {
        lists_[l][1].push_back(e);
        if (level == PickerLevel::Category) LoadSubCategories(e);
        if (level == PickerLevel::SubCategory) LoadAccounts(e);
    }
}

void AccountPicker::MoveLeft(PickerLevel level) {
    const int l = static_cast<int>(level);
    for (const auto& e : TakeSelected(lists_[l][1])) {
        lists_[l][0].push_back(e);
        if (level == PickerLevel::SubCategory) DropAccountsOf(e);
        if (level != PickerLevel::Category) continue;
        for (int side : {0, 1}) {
            auto& subs = lists_[1][side];
            std::vector<PickerEntry> gone;
            for (auto it = subs.begin(); it != subs.end();) {
                if (it->category != e.code) {
                    ++it;
                    continue;
                }
                gone.push_back(*it);
                it = subs.erase(it);
            }
            // The sub-categories are dropped only after all of them have left the list. Otherwise
            // DropAccountsOf could find one that is about to go among the chosen ones and load its
            // accounts again.
            for (const auto& sub : gone) DropAccountsOf(sub);
        }
    }
}

void AccountPicker::SelectByTitle(std::string_view criteria) {
    const std::string start = ToLowerAscii(TrimBlanks(criteria));
    for (auto& e : lists_[2][0])
        if (StartsWithNoCase(e.name, start)) e.selected = true;
}

// The levels must go from top to bottom: sub-categories become available only when their category
// moves, and accounts only when their sub-category does. Entries already chosen stay where they
// are.
void AccountPicker::SelectAll() {
    SelectEvery(lists_[0][0]);
    MoveRight(PickerLevel::Category);
    SelectEvery(lists_[1][0]);
    MoveRight(PickerLevel::SubCategory);
    SelectEvery(lists_[2][0]);
    MoveRight(PickerLevel::Account);
}

std::vector<std::string> AccountPicker::ChosenAccounts() const {
    std::vector<std::string> texts;
    for (const auto& e : lists_[2][1]) texts.push_back(e.Text());
    return texts;
}

}  // namespace veltrano
