/*
 * Clears the single leading blank from the stored party texts, running one UPDATE per column over
 * the whole table. The columns come from daParty's own list, so a text column added there is
 * covered too.
 */
#include "data/parties/PartyBlankTexts.h"

#include <string>
#include <variant>

#include "common/AsciiText.h"
#include "data/parties/daParty.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

std::vector<std::string_view> PartyTextColumns() {
    std::vector<std::string_view> names;
    for (const auto& column : daParty::Columns()) {
        // The member must be a plain string as well as the column a text.
        if (column.type != ColumnType::Text || !std::holds_alternative<std::string daParty::*>(column.property))
            continue;
        if (EqualsNoCase(column.name, "PartyCode") || EqualsNoCase(column.name, "PartyType")) continue;
        names.push_back(column.name);
    }
    return names;
}

void TrimPartyTextsStoredBlank(Connection& db) {
    const std::string table = Dialect::QuoteIdentifier(daParty::kTable);
    // " AB" becomes "AB", " " becomes empty and "  AB" stays. A second run changes nothing, since
    // no result starts with a blank.
    for (std::string_view name : PartyTextColumns()) {
        const std::string c = Dialect::QuoteIdentifier(name);
        // SUBSTR from the second character: the one blank goes, whether
        // anything follows it or not.
        db.Execute("UPDATE " + table + " SET " + c + " = SUBSTR(" + c + ", 2) WHERE SUBSTR(" + c +
                   ", 1, 1) = ? AND (LENGTH(" + c + ") = 1 OR SUBSTR(" + c + ", 2, 1) <> ?)",
                   {std::string(" "), std::string(" ")});
    }
}

}  // namespace veltrano
