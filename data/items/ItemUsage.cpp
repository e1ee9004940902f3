/*
 * Answers whether item-master data is still referred to by probing the referring tables for a
 * single matching row. Products and attribute values are driven by constant tables that pair each
 * referring table with a module name or a refusal text, so a new referrer is normally a new table
 * entry. A class goes through a join with a path-prefix match, and a tariff through one lookup in
 * ItemMasterClass. The functions only read and keep no state between calls.
 */
#include "data/items/ItemUsage.h"

#include "common/AsciiText.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

namespace {

bool AnyRow(Connection& db, std::string_view table, std::string_view column, const Value& value) {
    // Table and column names cannot be bound as parameters, so they are quoted into the text; only
    // the value is bound. Selecting the constant 1 is enough because only the presence of a row
    // matters.
    return !db.Query("SELECT 1 FROM " + Dialect::QuoteIdentifier(table) + " WHERE " + Dialect::QuoteIdentifier(column) +
                         " = ?",
                     {value})
                .Eof();
}

struct Holder {
    std::string_view table;
    std::string_view module;
};

// Each table here must have an ItemCode column, since ProductUsage probes that one name in all of
// them. The order of entries is the order of the answer.
constexpr Holder kProductHolders[] = {
    {"QuotationItem", "Quotation"},        {"POItem", "PO"},
    {"ProInvDtl", "Performa Invoice"},     {"SOItem", "Sales Order"},
    {"StockItem", "Stock"},                {"SaleReturnDtl", "Sales Return"},
    {"PurchaseReturnDtl", "Purchase Return"}, {"DeliveryNoteItem", "Delivery Note"},
};

struct Reference {
    std::string_view table;
    std::string_view column;
};

// Who refers to an attribute value of each type. Units and makes are stored
// as their text, every other type by number.
struct AttributeUsers {
    std::string_view type;
    // Selects which of the caller's two values is compared: the text when true, the number when
    // false. It must match what the referring columns store, or a value in use would look free.
    bool byText;
    // A type with one referrer leaves the second slot as {}, whose empty table name marks it
    // unused.
    Reference users[2];
    std::string_view message;
};

constexpr AttributeUsers kAttributeUsers[] = {
    {"UM", true, {{"ItemMaster", "UOM"}, {"InvoiceServices", "UOM"}}, "You can't delete this UOM since it is in Use"},
    {"PC", false, {{"ItemMaster", "AttributeNo"}, {}}, "You can't delete this ITEM CATEGORY since it is in Use"},
    {"MK", true, {{"ItemMaster", "Make"}, {}}, "You can't delete this MAKE since it is in Use"},
    {"CI", false, {{"PartyMaster", "City"}, {"CustomerMaster", "City"}}, "You can't delete this CITY since it is in Use"},
    {"ST", false, {{"PartyMaster", "State"}, {}}, "You can't delete this STATE since it is in Use"},
    {"CY", false, {{"PartyMaster", "Country"}, {}}, "You can't delete this COUNTRY since it is in Use"},
    {"RG", false, {{"PartyMaster", "Region"}, {"CustomerMaster", "Region"}},
     "You can't delete this REGION since it is in Use"},
    {"SG", false, {{"Quotation", "Signatory"}, {"PO", "Signatory"}}, "You can't delete this SIGNATORY since it is in Use"},
    {"IQ", false, {{"Quotation", "InqMode"}, {}}, "You can't delete this INQUIRY STATUS since it is in Use"},
    {"IS", false, {{"PartyMaster", "IndustrySegment"}, {"CustomerMaster", "Customer Segment"}},
     "You can't delete this INDUSTRY SEGMENT since it is in Use"},
    {"GC", false, {{"PartyMaster", "GroupCompany"}, {"CustomerMaster", "Group"}},
     "You can't delete this GROUPCOMPANY since it is in Use"},
    {"CC", false, {{"PartyMaster", "CustomerCategory"}, {}}, "You can't delete this CUSTOMER CATEGORY since it is in Use"},
    {"TD", false, {{"CustomerMaster", "NatureOfPayment"}, {}},
     "You can't delete this TDS NATUREOFPAYMENT since it is in Use"},
};

}  // namespace

std::string ProductUsage(Connection& db, std::string_view itemCode) {
    std::string modules;
    bool first = true;
    for (const auto& holder : kProductHolders) {
        if (AnyRow(db, holder.table, "ItemCode", Value(std::string(itemCode)))) {
            if (!first) modules += "\n";
            modules += holder.module;
        }
        // Cleared after the first table whether it matched or not. An item in PO and Stock but not
        // in QuotationItem therefore gives "\nPO\nStock".
        first = false;
    }
    return modules;
}

bool IsClassInUse(Connection& db, std::string_view treeId) {
    // ItemMaster carries only ICNo, so the join to ItemMasterClass is what brings in the TreeID to
    // match.
    const std::string sql = "SELECT 1 FROM " + Dialect::QuoteIdentifier("ItemMaster") + " i JOIN " +
                            Dialect::QuoteIdentifier("ItemMasterClass") + " c ON c." +
                            Dialect::QuoteIdentifier("ICNo") + " = i." + Dialect::QuoteIdentifier("ICNo") + " WHERE " +
                            Dialect(db).LikeCondition("c." + Dialect::QuoteIdentifier("TreeID"));
    // With treeId "01", products in classes "01", "0102" and "010203" all count, while one in "02"
    // does not.
    return !db.Query(sql, {Value(Dialect::LikeStartsWith(TrimBlanks(treeId)))}).Eof();
}

std::optional<std::string> AttributeValueInUse(Connection& db, std::string_view type, std::int32_t number,
                                               std::string_view text) {
    for (const auto& entry : kAttributeUsers) {
        // Type codes match without regard to case or surrounding blanks, so " um" finds the "UM"
        // entry.
        if (!EqualsNoCase(entry.type, TrimBlanks(type))) continue;
        const Value value = entry.byText ? Value(std::string(text)) : Value(static_cast<long long>(number));
        for (const auto& user : entry.users) {
            // The empty-slot test must come first, or a query would be built with no table name.
            // The first referrer found settles the answer.
            if (!user.table.empty() && AnyRow(db, user.table, user.column, value)) return std::string(entry.message);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> TariffInUse(Connection& db, std::int32_t exciseId, std::string_view heading) {
    // The lookup goes by exciseId alone; heading only fills the message.
    if (!AnyRow(db, "ItemMasterClass", "ExciseID", Value(static_cast<long long>(exciseId)))) return std::nullopt;
    return "You cannot delete Tariff Heading '" + std::string(heading) + "' since it is in use";
}

}  // namespace veltrano
