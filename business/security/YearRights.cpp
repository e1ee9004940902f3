/*
 * Copies the group admissions of one company-year to another in a single INSERT from a SELECT, so
 * no row passes through the program.
 */
#include "business/security/YearRights.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

std::int64_t CarryYearAdmissions(Connection& system, const std::string& fromComp2FYId,
                                 const std::string& toComp2FYId) {
    // With equal ids each source row would meet itself in the NOT EXISTS test and nothing could be
    // added, so the statement is spared.
    if (fromComp2FYId == toComp2FYId) return 0;
    const std::string table = Dialect::QuoteIdentifier("Comp2FY2Group");
    // The three markers take the new id for the inserted column, the old id for the source rows
    // and the new id for the NOT EXISTS test, in that order. If the old year admits G1 and G2 and
    // the new one already has G1, only G2 is added.
    return system.Execute("INSERT INTO " + table + " (" + Dialect::QuoteIdentifier("Comp2FYId") + ", " +
                              Dialect::QuoteIdentifier("GroupID") + ", " + Dialect::QuoteIdentifier("Permission") +
                              ", " + Dialect::QuoteIdentifier("Status") + ") SELECT ?, o." +
                              Dialect::QuoteIdentifier("GroupID") + ", o." + Dialect::QuoteIdentifier("Permission") +
                              ", o." + Dialect::QuoteIdentifier("Status") + " FROM " + table + " o WHERE o." +
                              Dialect::QuoteIdentifier("Comp2FYId") + " = ? AND NOT EXISTS (SELECT 1 FROM " + table +
                              " n WHERE n." + Dialect::QuoteIdentifier("Comp2FYId") + " = ? AND n." +
                              Dialect::QuoteIdentifier("GroupID") + " = o." + Dialect::QuoteIdentifier("GroupID") + ")",
                          {toComp2FYId, fromComp2FYId, toComp2FYId});
}

}  // namespace veltrano
