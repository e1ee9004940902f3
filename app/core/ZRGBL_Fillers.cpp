/*
 * Fills combo box lists from the company database or from fixed tables, and turns entries and
 * party types back into codes. The database fillers clear the list, run one snapshot query and add
 * an entry per row, with a number in itemData where the row has one to keep. Accounts and item
 * classes also carry their key inside the entry text, so the functions that build and split that
 * text must agree on its layout. Only the attribute fillers catch database errors; the others let
 * them reach the caller.
 */
#include "app/core/ZRGBL_Fillers.h"

#include <array>
#include <limits>

#include "app/core/CompanyDbAccess.h"
#include "common/Numbers.h"
#include "common/Prompt.h"
#include "data/items/TaxGroups.h"

namespace veltrano {

namespace {

// The order is part of the contract: a type's index is its position counted from 1, so "BR" is 2.
// Inserting or reordering entries changes the indexes both conversions below use.
constexpr std::array<const char*, 10> kPartyTypes = {"GD", "BR", "TR", "MF", "IM", "SP", "CR", "BY", "CE", "SM"};

void FillAttributes(const ZRGBL& g, ComboList& list, std::string_view attributeType) {
    list.Clear();
    try {
        Recordset rs = CompanyDbOf(g).OpenRecordset(
            R"(SELECT DISTINCT "AttributeNo", "AttributeValue" FROM "AttributeDtls" WHERE "AttributeType" = ?
                ORDER BY "AttributeValue", "AttributeNo")",
            {Value(attributeType)}, RecordsetType::Snapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            list.entries.push_back({rs["AttributeValue"].TextOr(""), static_cast<std::int32_t>(rs["AttributeNo"].AsInt())});
        }
    } catch (const Error& e) {
        // The list was cleared before the query, so after a failure it holds only the rows read
        // until then, and the caller is not told.
        ShowMessage(FailureText(e), Icon::Information, std::to_string(e.Number()));
    }
}

// The inner join leaves out accounts whose category and subcategory pair has no CategoryMaster
// row. The code travels in the entry text, hence itemData 0.
void FillAccounts(const ZRGBL& g, ComboList& list, int accountType) {
    list.Clear();
    Recordset rs = CompanyDbOf(g).OpenRecordset(
        R"(SELECT a."Accountcode", a."Accounttitle" FROM "AccountMaster" a
             JOIN "CategoryMaster" c ON c."Categorycode" = a."Categorycode" AND c."Subcategorycode" = a."Subcategorycode"
            WHERE c."Accounttype" = ?)",
        {Value(accountType)}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        list.entries.push_back({AccountEntryText(rs["Accounttitle"].TextOr(""), rs["Accountcode"].TextOr("")), 0});
    }
}

}  // namespace

void FillAttributeCombo(const ZRGBL& g, ComboList& list, std::string_view attributeType) {
    FillAttributes(g, list, attributeType);
}
void FillAttributeList(const ZRGBL& g, ComboList& list, std::string_view attributeType) {
    FillAttributes(g, list, attributeType);
}

std::string AccountEntryText(std::string_view title, std::string_view code) {
    std::string text(title.substr(0, 50));
    // Pads short titles so that the code starts at offset 50 in every entry: "Cash" gets 46
    // blanks. AccountCodeOfEntry relies on this offset.
    text.resize(50, ' ');
    return text + std::string(code);
}

std::string AccountCodeOfEntry(std::string_view entry) {
    return entry.size() > 50 ? std::string(entry.substr(50)) : std::string();
}

void FillSalesAccounts(const ZRGBL& g, ComboList& list) { FillAccounts(g, list, 6); }
void FillPurchaseAccounts(const ZRGBL& g, ComboList& list) { FillAccounts(g, list, 5); }

void FillClearingNumbers(const ZRGBL& g, ComboList& list, const Date& voucherDate) {
    list.Clear();
    // The day is compared as a day, whatever time the voucher date carries.
    Recordset rs = CompanyDbOf(g).OpenRecordset(
        R"(SELECT DISTINCT "ClearingNo" FROM "CashHeader"
            WHERE "VoucherDate" >= ? AND "VoucherDate" < ? AND "ClearingNo" IS NOT NULL ORDER BY "ClearingNo")",
        {Value(SqlDate::Ymd(voucherDate.Year(), voucherDate.Month(), voucherDate.Day())),
         Value([&] {
             // Stepping by a calendar day carries over month and year ends, and gives the excluded
             // upper bound of the range.
             Date next = voucherDate.DateOnly().AddDays(1);
             return SqlDate::Ymd(next.Year(), next.Month(), next.Day());
         }())},
        RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) list.entries.push_back({rs["ClearingNo"].AsText(), 0});
    if (!list.entries.empty()) {
        // The query sorts by number, so this picks the day's last one: index 2 of three entries.
        list.selected = static_cast<int>(list.entries.size()) - 1;
    } else if (!list.dropDownList) {
        list.editText = "1";
    }
}

void FillExciseTariffHeadings(const ZRGBL& g, ComboList& list) {
    list.Clear();
    list.entries.push_back({"[All]", 0});
    Recordset rs = CompanyDbOf(g).OpenRecordset(
        R"(SELECT "ExciseId", "ExTariffHeading" FROM "ExciseMaster" ORDER BY "ExTariffHeading")", {},
        RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        list.entries.push_back({rs["ExTariffHeading"].TextOr(""), static_cast<std::int32_t>(rs["ExciseId"].AsInt())});
    }
    // With no headings read, only "[All]" is there and the selection is not set here.
    if (list.entries.size() > 1) list.selected = 0;
}

std::string ItemClassEntryText(std::string_view treeId, std::string_view description) {
    // Two blanks per character beyond the fourth: a six-character id is indented by 4. The size
    // test keeps the unsigned subtraction from wrapping on shorter ids.
    std::size_t indent = treeId.size() > 4 ? 2 * (treeId.size() - 4) : 0;
    return std::string(indent, ' ') + std::string(description) + std::string(50, ' ') + "~!~" + std::string(treeId);
}

void FillItemClasses(const ZRGBL& g, ComboList& list, bool itemDataIsTreeId, bool selectFirst) {
    list.Clear();
    list.entries.push_back({"[All]", 0});
    Recordset rs = CompanyDbOf(g).OpenRecordset(
        R"(SELECT "ICNo", "TreeID", "Description" FROM "ItemMasterClass" WHERE "ParentICNo" <> 0 ORDER BY "TreeID")",
        {}, RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        std::string treeId = rs["TreeID"].TextOr("");
        std::int32_t data = static_cast<std::int32_t>(rs["ICNo"].AsInt());
        if (itemDataIsTreeId) {
            const auto number = ParseWholeNumber(treeId);
            // An id that is no number or exceeds 2147483647, such as 3000000000, gets 0, the same
            // itemData as "[All]".
            const bool fits = number && *number <= std::numeric_limits<std::int32_t>::max();
            data = fits ? static_cast<std::int32_t>(*number) : 0;
        }
        list.entries.push_back({ItemClassEntryText(treeId, rs["Description"].TextOr("")), data});
    }
    if (selectFirst && list.entries.size() > 1) list.selected = 0;
}

// Appends without clearing, so a second call on the same list repeats the groups.
void FillTaxGroups(ComboList& list) {
    for (const TaxGroupInfo& group : kTaxGroups) list.entries.push_back({std::string(group.displayName), 0});
}

void FillApprovalStatus(ComboList& list, std::string_view documentKind) {
    // Other document kinds leave the list and its selection untouched.
    if (documentKind != "INVOICE") return;
    list.entries.push_back({"Pending", 0});
    list.entries.push_back({"Approved", 0});
    list.selected = 0;
}

// The first match wins, and without a match the earlier selection stays.
void SelectComboByItemData(ComboList& list, std::int32_t itemData) {
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        if (list.entries[i].itemData == itemData) {
            list.selected = static_cast<int>(i);
            return;
        }
    }
}

int PartyTypeToIndex(std::string_view partyType) {
    for (std::size_t i = 0; i < kPartyTypes.size(); ++i) {
        if (partyType == kPartyTypes[i]) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string IndexToPartyType(int index) {
    // Index 0, which PartyTypeToIndex returns for an unknown type, gives an empty string, as does
    // any index past the table.
    return index >= 1 && index <= static_cast<int>(kPartyTypes.size()) ? kPartyTypes[index - 1] : "";
}

}  // namespace veltrano
