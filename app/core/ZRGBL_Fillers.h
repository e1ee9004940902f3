// The choice lists many screens share, without widgets: each filler works on
// a ComboList (entries of text and item data, the selected index, the edit
// text of an editable combo box) that the screen copies into its combo or
// list box. Account entries carry the code from character 51; item class
// entries carry the tree id behind "~!~". With them: party type codes and
// their item-data numbers, and finding an entry by its item data.
// Read next: ZRGBL.h (the open company database they read).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Date.h"

namespace veltrano {

class ZRGBL;

struct ComboEntry {
    std::string text;
    std::int32_t itemData = 0;
};

struct ComboList {
    std::vector<ComboEntry> entries;
    int selected = -1;
    bool dropDownList = false;  // style 2: accepts no typed text
    std::string editText;

    void Clear() {
        entries.clear();
        selected = -1;
    }
};

// Distinct values of AttributeDtls of the type, ordered by value, item data
// AttributeNo; the list is cleared first. An engine error is shown (its
// description, titled with its number) and the entries added so far stay.
void FillAttributeCombo(const ZRGBL& g, ComboList& list, std::string_view attributeType);
void FillAttributeList(const ZRGBL& g, ComboList& list, std::string_view attributeType);

// "title padded to 50, then code" for accounts whose category has
// AccountType 6 (sales) or 5 (purchase). A title longer than 50 characters
// is cut to 50 so the code still starts at character 51.
void FillSalesAccounts(const ZRGBL& g, ComboList& list);
void FillPurchaseAccounts(const ZRGBL& g, ComboList& list);
std::string AccountEntryText(std::string_view title, std::string_view code);
// The code of an account entry: from character 51 on.
std::string AccountCodeOfEntry(std::string_view entry);

// Distinct clearing numbers of the day's cash vouchers; the last is
// selected. With none, an editable combo box shows "1".
void FillClearingNumbers(const ZRGBL& g, ComboList& list, const Date& voucherDate);

// "[All]" (item data 0) and every tariff heading (item data ExciseId);
// "[All]" selected when any heading exists.
void FillExciseTariffHeadings(const ZRGBL& g, ComboList& list);

// "[All]" and the classes below the root as an indented tree, item data the
// tree id read as a number or ICNo. Tree ids that do not fit 32 bits carry 0.
void FillItemClasses(const ZRGBL& g, ComboList& list, bool itemDataIsTreeId, bool selectFirst);
std::string ItemClassEntryText(std::string_view treeId, std::string_view description);

// Appends, without clearing: the tax group names; "Pending" and "Approved"
// for the kind "INVOICE" (selecting the first entry).
void FillTaxGroups(ComboList& list);
void FillApprovalStatus(ComboList& list, std::string_view documentKind);

// Selects the first entry whose item data equals `itemData`; unchanged when
// none does.
void SelectComboByItemData(ComboList& list, std::int32_t itemData);

// "GD" 1 ... "SM" 10, exact case; 0 and "" for anything else.
int PartyTypeToIndex(std::string_view partyType);
std::string IndexToPartyType(int index);

}  // namespace veltrano
