/*
 * Picks out the open accounts of account type 0, once as a lookup for a list and once as a query
 * for a single code; the two spell out the same conditions separately, so a change to one needs
 * the same change in the other.
 */
#include "app/accounts/BankAccounts.h"

#include "app/shell/CodeNameLookup.h"
#include "platform/db/Connection.h"

namespace veltrano {

CodeNameRequest BankAccountLookup() {
    CodeNameRequest r;
    r.table = "AccountMaster";
    r.joins = {LookupJoin{"CategoryMaster", "Categorycode", "AccountMaster", "Categorycode",
                          {{"Subcategorycode", "Subcategorycode"}}}};
    r.code = LookupField{"AccountMaster", "Accountcode"};
    r.name = LookupField{"AccountMaster", "Accounttitle"};
    r.criteria = {LookupCondition{"CategoryMaster", "Accounttype", LookupOp::Eq, Value(0)},
                  LookupCondition{"AccountMaster", "Closed", LookupOp::Eq, Value(false)}};
    return r;
}

std::optional<std::string> FindBankAccount(Connection& db, std::string_view code) {
    Recordset rs = db.Query(
        "SELECT a.\"Accounttitle\" FROM \"AccountMaster\" a INNER JOIN \"CategoryMaster\" c"
        " ON c.\"Categorycode\" = a.\"Categorycode\" AND c.\"Subcategorycode\" = a.\"Subcategorycode\""
        " WHERE a.\"Accountcode\" = ? AND c.\"Accounttype\" = 0 AND a.\"Closed\" = ?",
        {std::string(code), false});
    if (rs.Eof()) return std::nullopt;
    // Nullopt is kept for a code that matches nothing; an account found without a title still
    // returns a string.
    return rs["Accounttitle"].TextOr("");
}

}  // namespace veltrano
