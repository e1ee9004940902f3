/*
 * Looks up, in the order a screen asks, which master has no row in the company database, and words
 * the message about it. One fixed table gives each master its name, its menu path and its probing
 * query. The check and the text both read that table, so what was found missing and what the user
 * is told come from the same entry. Nothing is kept between calls: each check queries the database
 * again.
 */
#include "app/core/MissingMasters.h"

#include <vector>

#include "common/Prompt.h"
#include "platform/db/Connection.h"

namespace veltrano {

namespace {

struct MasterSource {
    const char* name;   // as the text names it
    const char* where;  // menu path, then the node where the screen has one
    const char* sql;    // one row when the master has any
    const char* type;   // the bound value of the query; empty for none
};

const MasterSource& SourceOf(Master master) {
    // The rows stand in the order of the enum Master, whose value is the index: Godown is 4 and
    // takes the fifth row. A master added or moved in the enum needs the same change here, as the
    // index is not checked.
    static const MasterSource attribute[] = {
        {"unit of measurement", "Master > General, under Product > Unit Of Measurement",
         "SELECT 1 FROM \"AttributeDtls\" WHERE \"AttributeType\" = ?", "UM"},
        {"product category", "Master > General, under Product > Product Category",
         "SELECT 1 FROM \"AttributeDtls\" WHERE \"AttributeType\" = ?", "PC"},
        {"product class", "Master > Product > Classification",
         "SELECT 1 FROM \"ItemMasterClass\" WHERE \"TreeID\" IS NOT NULL", ""},
        {"product", "Master > Product > Master", "SELECT 1 FROM \"ItemMaster\"", ""},
        {"godown", "Master > Party, under Common > Godown", "SELECT 1 FROM \"PartyMaster\" WHERE \"PartyType\" = ?",
         "GD"},
        {"tax head", "Master > General, under Tax > Sales & Service Tax",
         "SELECT 1 FROM \"SalesTaxMaster\" WHERE \"Status\" = ?", "Y"},
    };
    return attribute[static_cast<int>(master)];
}

}  // namespace

std::optional<Master> FirstMissingMaster(Connection& company, std::initializer_list<Master> needed) {
    for (Master master : needed) {
        const MasterSource& source = SourceOf(master);
        std::vector<Value> values;
        // Only the queries with a placeholder have a type, so the bound values match the question
        // marks: one for a unit, none for a product.
        if (*source.type) values.emplace_back(std::string(source.type));
        if (company.Query(source.sql, values).Eof()) return master;
    }
    return std::nullopt;
}

std::string MissingMasterText(Master master) {
    const MasterSource& source = SourceOf(master);
    return std::string("This company has no ") + source.name + " yet. Make one in " + source.where +
           "; this screen lists it when you come back to it.";
}

// False means either no open company or nothing missing; an error while reading passes through to
// the caller.
bool TellFirstMissingMaster(Connection* company, std::initializer_list<Master> needed) {
    if (!company) return false;
    const auto missing = FirstMissingMaster(*company, needed);
    if (!missing) return false;
    ShowMessage(MissingMasterText(*missing), Icon::Information);
    return true;
}

}  // namespace veltrano
