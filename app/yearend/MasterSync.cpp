#include "app/yearend/MasterSync.h"

#include <string>
#include <vector>

#include "platform/db/Dialect.h"

namespace veltrano::yearend {

namespace {

// A value in a line: its text, a missing one as nothing.
std::string Text(const Value& v) { return v.TextOr(""); }

bool SameName(const Value& a, const Value& b) { return !a.IsNull() && !b.IsNull() && a.AsText() == b.AsText(); }

void SyncCategories(TransferRun& run) {
    run.Status("Syncronising Category Master - Started!...");
    const std::string columns =
        Dialect::QuoteIdentifier("Categorycode") + ", " + Dialect::QuoteIdentifier("Categoryname") + ", " +
        Dialect::QuoteIdentifier("Subcategorycode") + ", " + Dialect::QuoteIdentifier("Subcategoryname");
    Recordset current = run.sides.source.db->OpenRecordset(
        "SELECT " + columns + " FROM " + run.Current("CategoryMaster") + " ORDER BY " +
            Dialect::QuoteIdentifier("Categorycode") + ", " + Dialect::QuoteIdentifier("Subcategorycode"),
        {}, RecordsetType::Snapshot);
    const std::string lookup = "SELECT " + columns + " FROM " + run.Next("CategoryMaster") + " WHERE " +
                               Dialect::QuoteIdentifier("Categorycode") + " = ? AND " +
                               Dialect::QuoteIdentifier("Subcategorycode") + " = ?";
    const auto four = [](Recordset& rs) {
        return Text(rs.Field(0)) + " " + Text(rs.Field(1)) + " " + Text(rs.Field(2)) + " " + Text(rs.Field(3));
    };
    for (; !current.Eof(); current.MoveNext()) {
        Recordset next = run.sides.target.db->OpenRecordset(
            lookup, {Text(current.Field(0)), Text(current.Field(2))}, RecordsetType::Snapshot);
        if (next.Eof()) {
            run.Status(four(current) + " does not exist in " + run.nextYearText);
        } else if (!SameName(current.Field(1), next.Field(1)) || !SameName(current.Field(3), next.Field(3))) {
            run.Status(four(current) + " does not match in " + run.nextYearText);
            run.Status("----" + four(next));
        }
    }
    run.Status("Syncronising Category Master - Over!...");
}

void SyncMasterTable(TransferRun& run, const char* table, const char* key, const char* compared, const char* title) {
    run.Status(std::string("Syncronising ") + title + " - Started!...");
    const std::string columns = Dialect::QuoteIdentifier(key) + ", " + Dialect::QuoteIdentifier(compared);
    Recordset current = run.sides.source.db->OpenRecordset(
        "SELECT " + columns + " FROM " + run.Current(table) + " ORDER BY " + Dialect::QuoteIdentifier(key), {},
        RecordsetType::Snapshot);
    const std::string lookup =
        "SELECT " + columns + " FROM " + run.Next(table) + " WHERE " + Dialect::QuoteIdentifier(key) + " = ?";
    for (; !current.Eof(); current.MoveNext()) {
        // The key goes as it is stored: a number is looked up as a number.
        Recordset next = run.sides.target.db->OpenRecordset(lookup, {current.Field(0)}, RecordsetType::Snapshot);
        const std::string mine = Text(current.Field(0)) + " " + Text(current.Field(1));
        if (next.Eof()) {
            run.Status(mine + " does not exist in " + run.nextYearText);
        } else if (!SameName(current.Field(1), next.Field(1))) {
            run.Status(mine + " does not match in " + run.nextYearText + "----");
            run.Status("----" + Text(next.Field(0)) + " " + Text(next.Field(1)));
        }
    }
    run.Status(std::string("Syncronising ") + title + " - Over!...");
}

struct Master {
    const char* table;
    const char* key;
    const char* compared;
    const char* title;
};

constexpr Master kMasters[] = {
    {"AccountMaster", "Accountcode", "Accounttitle", "Account Master"},
    {"PartyMaster", "PartyCode", "PartyName", "Party Master"},
    {"ItemMasterClass", "ICNo", "Description", "Item Master Classification"},
    {"ItemMaster", "ItemCode", "ItemDesc", "Item Master"},
    {"AttributeDtls", "AttributeNo", "AttributeValue", "General Master"},
    {"ExciseMaster", "ExciseId", "ExTariffHeading", "Excise Master"},
    {"SalesTaxMaster", "TaxID", "SalesTax", "Sales Tax Master"},
};

}  // namespace

TransferOutcome RunMasterSync(ZRGBL& g, const TransferRequest& request, const TransferHooks& hooks) {
    if (hooks.status) hooks.status("Master Syncronisation Started!");
    TransferOutcome out = RunTransfer(g, request, hooks, [](TransferRun& run) {
        SyncCategories(run);
        for (const Master& m : kMasters) SyncMasterTable(run, m.table, m.key, m.compared, m.title);
    });
    if (out.ok && hooks.status) hooks.status("Master Syncronisation Completed!");
    return out;
}

}  // namespace veltrano::yearend
