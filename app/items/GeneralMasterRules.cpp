/*
 * Turns the node keys of a masters tree into list columns and rows, and writes or deletes the
 * values and tariffs behind them. The first two characters of a key choose the source:
 * ExciseMaster for "EX", the sales-tax heads for "TX" with a group number, and AttributeDtls for
 * other types. MasterListColumns and ReadMasterList take the same key and must agree on column
 * order, because a row carries its cells by position only. Each write runs in its own transaction
 * and takes effect at its Commit, and the deletes ask for usage inside that transaction.
 */
#include "app/items/GeneralMasterRules.h"

#include <algorithm>

#include "app/core/CompanyDbAccess.h"
#include "data/items/ItemUsage.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "data/core/daReadAll.h"
#include "data/core/daWriter.h"
#include "data/items/daAttribute.h"
#include "data/items/daSalesTax.h"
#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano {

namespace {

// Keys in these tables must be exactly two characters long, because KeyType cuts there, and
// distinct across the groups, because ReadMasterList gets a key without its group.
constexpr AttributeTypeNode kCustomer[] = {
    {"CC", "Customer Category"}, {"IS", "Industry Segment"}, {"GC", "Group of Companies"}};
constexpr AttributeTypeNode kProduct[] = {
    {"PC", "Product Category"}, {"UM", "Unit Of Measurement"}, {"MK", "Make / Brand"}};
constexpr AttributeTypeNode kTerms[] = {{"CT", "Commercial Terms"}, {"PT", "Payment Terms"}, {"SG", "Signatory"}};
constexpr AttributeTypeNode kLocation[] = {{"CI", "City"}, {"ST", "State"}, {"CY", "Country"}, {"RG", "Region"}};
constexpr AttributeTypeNode kTax[] = {
    {"EX", "Excise"}, {"TX", "Sales & Service Tax"}, {"TD", "TDS (Nature of Payment)"}};
constexpr AttributeTypeNode kNarration[] = {{"BK", "Bank Name"},
                                            {"SR", "Sales Remarks"},
                                            {"PR", "Purchase Remarks"},
                                            {"CB", "Cash Bank Remarks"},
                                            {"IQ", "Inquiry Mode"}};

// Each entry holds a view of one of the arrays above, not a copy, so those arrays must have static
// lifetime.
constexpr AttributeTypeGroup kGroups[] = {
    {"Customer", "Customer", kCustomer}, {"Product", "Product", kProduct},
    {"Terms", "Terms & Conditions", kTerms}, {"Location", "Location", kLocation},
    {"Tax", "Tax", kTax},                {"Narration", "Narration", kNarration},
};

Value Number(std::int32_t n) { return Value(static_cast<long long>(n)); }

// Two decimals even for whole figures: 12.5 reads "12.50".
std::string Fixed2(double value) { return FormatNumber(value, "0.00"); }

// The tax group a "TX" key names; nullopt for "TX" itself or anything else.
std::optional<std::int32_t> TaxGroupOf(std::string_view nodeKey) {
    if (KeyType(nodeKey) != "TX") return std::nullopt;
    const auto group = ParseWholeNumber(KeyRest(nodeKey));
    // "TX-1" gives -1 and "TX3" gives 3, while "TX4" is refused. Both the columns and the rows
    // depend on this range, so a new group has to be let in here first.
    if (!group || *group < -1 || *group > 3) return std::nullopt;
    return static_cast<std::int32_t>(*group);
}

// Text and sub-items fill the five "EX" columns of MasterListColumns in that order. A NULL
// percentage shows as "0.00".
std::vector<MasterListRow> ExciseRows(Connection& db) {
    std::vector<MasterListRow> rows;
    Recordset rs = db.Query(
        "SELECT \"ExciseId\", \"ExTariffHeading\", \"ExTariffDesc\", \"ExDutyPercent\", \"ExDutyEduCess\", "
        "\"SHEduCessPercent\" FROM \"ExciseMaster\" ORDER BY \"ExTariffHeading\"");
    for (; !rs.Eof(); rs.MoveNext()) {
        MasterListRow row;
        row.key = "EX" + std::to_string(rs["ExciseId"].IntOr(0));
        row.text = rs["ExTariffHeading"].TextOr("");
        row.subItems = {rs["ExTariffDesc"].TextOr(""), Fixed2(rs["ExDutyPercent"].DoubleOr(0)),
                        Fixed2(rs["ExDutyEduCess"].DoubleOr(0)), Fixed2(rs["SHEduCessPercent"].DoubleOr(0))};
        rows.push_back(std::move(row));
    }
    return rows;
}

// Reads all heads and keeps those whose CST equals `group`. The sub-items vary with the group and
// must follow the columns MasterListColumns gives for it.
std::vector<MasterListRow> TaxRows(const ZRGBL& g, std::int32_t group) {
    daReadAll reader;
    reader.Initial(CompanyHolder(g));
    // These pointers refer to elements of `all`, which must therefore stay alive and unchanged
    // until the rows are built.
    std::vector<const daSalesTax*> heads;
    auto all = reader.GetSalesTax("");
    for (const daSalesTax& head : all)
        if (head.CST == group) heads.push_back(&head);
    // Sorted by description without regard to ASCII case. Heads with equal descriptions keep the
    // order in which they were read.
    std::stable_sort(heads.begin(), heads.end(), [](const daSalesTax* a, const daSalesTax* b) {
        return ToLowerAscii(a->SalesTax) < ToLowerAscii(b->SalesTax);
    });
    std::vector<MasterListRow> rows;
    for (const daSalesTax* head : heads) {
        MasterListRow row;
        row.key = "TX" + head->TaxID;
        row.text = head->TaxID;
        row.subItems = {head->SalesTax, Fixed2(head->Rate)};
        // Groups -1 and 0 have a Form column, and group 0 two figures more. Groups 1 to 3 go
        // straight from the rate to the status, which comes last for every group.
        if (group == -1) {
            row.subItems.push_back(head->Form);
        } else if (group == 0) {
            row.subItems.push_back(head->Form);
            // The head's two figures read rounded to two decimals.
            row.subItems.push_back(NumberText(RoundHalfAway(head->TurnOverTax, 2)));
            row.subItems.push_back(NumberText(RoundHalfAway(head->Surcharge, 2)));
        }
        row.subItems.push_back(head->Status);
        row.closed = head->Status == "N";
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<MasterListRow> ValueRows(Connection& db, std::string_view type) {
    std::vector<MasterListRow> rows;
    Recordset rs = db.Query(
        "SELECT \"AttributeNo\", \"AttributeValue\" FROM \"AttributeDtls\" WHERE \"AttributeType\" = ? "
        "ORDER BY \"AttributeValue\"",
        {std::string(type)});
    for (; !rs.Eof(); rs.MoveNext()) {
        MasterListRow row;
        // Type "CI" with number 12 becomes "CI12", which KeyType and KeyNumber take apart again.
        row.key = std::string(type) + std::to_string(rs["AttributeNo"].IntOr(0));
        row.text = rs["AttributeValue"].TextOr("");
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

// The view refers to constant static data, so callers may keep it.
std::span<const AttributeTypeGroup> AttributeTypeGroups() { return kGroups; }

std::string KeyType(std::string_view key) { return std::string(key.substr(0, 2)); }

// The length test matters: substr(2) raises out_of_range on a key shorter than two characters. A
// bare type such as "CI" gives an empty rest.
std::string KeyRest(std::string_view key) { return key.size() > 2 ? std::string(key.substr(2)) : std::string(); }

std::optional<std::int32_t> KeyNumber(std::string_view key) {
    const auto n = ParseWholeNumber(KeyRest(key));
    // The range is checked before the cast, so a number too large for 32 bits gives nullopt and
    // not the number of some other row.
    if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(*n);
}

// The first column shows a row's `text` and the later ones its `subItems` in order, so a change
// here needs the same change in ExciseRows or TaxRows. A "TX" key without a valid group falls
// through to the single Description column.
std::vector<MasterListColumn> MasterListColumns(std::string_view nodeKey) {
    if (nodeKey == "EX")
        return {{"Tariff Heading", 1000, false}, {"Description", 3000, false}, {"Duty %", 1000, true},
                {"Edu Cess %", 1000, true},      {"SHEdu Cess %", 1000, true}};
    if (const auto group = TaxGroupOf(nodeKey)) {
        std::vector<MasterListColumn> columns = {
            {"Tax Code", 1000, false}, {"Description", 3000, false}, {"Tax %", 1000, true}};
        if (*group == -1 || *group == 0) columns.push_back({"Form", 800, false});
        if (*group == 0) {
            columns.push_back({"Turnover Tax ", 1000, true});
            columns.push_back({"Surcharge", 1000, true});
        }
        columns.push_back({"Active", 800, false});
        return columns;
    }
    return {{"Description", 6000, false}};
}

std::vector<MasterListRow> ReadMasterList(const ZRGBL& g, std::string_view nodeKey) {
    Connection& db = CompanyDbOf(g);
    if (nodeKey == "EX") return ExciseRows(db);
    // Every "TX" key is dealt with here, so one without a valid group lists nothing and is not
    // looked up as a type in AttributeDtls.
    if (KeyType(nodeKey) == "TX") {
        const auto group = TaxGroupOf(nodeKey);
        return group ? TaxRows(g, *group) : std::vector<MasterListRow>{};
    }
    return ValueRows(db, nodeKey);
}

bool AttributeDescriptionGiven(std::string_view text) { return !TrimBlanks(text).empty(); }

std::int32_t AddAttributeValue(const ZRGBL& g, std::string_view type, std::string_view text) {
    // Opened before the number is drawn, so that drawing it and inserting the row belong to one
    // transaction.
    TransactionGuard guard(CompanyDbOf(g));
    auto holder = CompanyHolder(g);
    daAttribute row;
    row.Initial(holder);
    // The result is used as the new row's number as it stands, with nothing added.
    row.AttributeNo = row.GetMaxAttributeNo();
    row.AttributeType = std::string(type);
    row.AttributeValue = std::string(text);
    InsertRow(holder.get(), row);
    guard.Commit();
    return row.AttributeNo;
}

void EditAttributeValue(const ZRGBL& g, std::int32_t number, std::string_view text) {
    Connection& db = CompanyDbOf(g);
    TransactionGuard guard(db);
    // The number alone finds the row, since numbers run over the whole table and not per type.
    ExecuteOneRow(db, "UPDATE \"AttributeDtls\" SET \"AttributeValue\" = ? WHERE \"AttributeNo\" = ?",
                  {std::string(text), Number(number)});
    guard.Commit();
}

// `type` and `text` serve the usage check only; the row is deleted by its number. `refusal` is
// written only when the result is InUse.
MasterDeletion DeleteAttributeValueRow(const ZRGBL& g, std::string_view type, std::int32_t number,
                                       std::string_view text, std::string& refusal) {
    Connection& db = CompanyDbOf(g);
    TransactionGuard guard(db);
    if (auto inUse = AttributeValueInUse(db, type, number, text)) {
        refusal = std::move(*inUse);
        // Returns without Commit; nothing has been written at this point.
        return MasterDeletion::InUse;
    }
    ExecuteOneRow(db, "DELETE FROM \"AttributeDtls\" WHERE \"AttributeNo\" = ?", {Number(number)});
    guard.Commit();
    return MasterDeletion::Deleted;
}

MasterDeletion DeleteExciseTariffRow(const ZRGBL& g, std::int32_t exciseId, std::string_view heading,
                                     std::string& refusal) {
    Connection& db = CompanyDbOf(g);
    TransactionGuard guard(db);
    // The check shares the delete's transaction and comes before it, because afterwards there
    // would be no tariff left to protect. `heading` is only passed to this check.
    if (auto inUse = TariffInUse(db, exciseId, heading)) {
        refusal = std::move(*inUse);
        return MasterDeletion::InUse;
    }
    ExecuteOneRow(db, "DELETE FROM \"ExciseMaster\" WHERE \"ExciseId\" = ?", {Number(exciseId)});
    guard.Commit();
    return MasterDeletion::Deleted;
}

// The upper limit is applied last and so wins on a narrow form: with formWidth 8000 a wish of 1200
// is first raised to 1500, then cut to 1000. Below 7000 the result is negative.
double ClampTreeWidth(double x, double formWidth) {
    if (x < 1500) x = 1500;
    if (x > formWidth - 7000) x = formWidth - 7000;
    return x;
}

// Unlike ClampTreeWidth, the lower limit returns at once and wins for positions under 500, even on
// a form narrower than 1000.
double ClampSplitterBar(double position, double formWidth) {
    if (position < 500) return 500;
    if (position > formWidth - 500) return formWidth - 500;
    return position;
}

}  // namespace veltrano
