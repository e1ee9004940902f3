#include "business/security/YearRights.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

std::int64_t CarryYearAdmissions(Connection& system, const std::string& fromComp2FYId,
                                 const std::string& toComp2FYId) {
    if (fromComp2FYId == toComp2FYId) return 0;
    const auto Q = [](const char* name) { return Dialect::QuoteIdentifier(name); };
    const std::string table = Q("Comp2FY2Group");
    return system.Execute("INSERT INTO " + table + " (" + Q("Comp2FYId") + ", " + Q("GroupID") + ", " +
                              Q("Permission") + ", " + Q("Status") + ") SELECT ?, o." + Q("GroupID") + ", o." +
                              Q("Permission") + ", o." + Q("Status") + " FROM " + table + " o WHERE o." +
                              Q("Comp2FYId") + " = ? AND NOT EXISTS (SELECT 1 FROM " + table + " n WHERE n." +
                              Q("Comp2FYId") + " = ? AND n." + Q("GroupID") + " = o." + Q("GroupID") + ")",
                          {toComp2FYId, fromComp2FYId, toComp2FYId});
}

}  // namespace veltrano
