/*
 * Loads the account maps into memory once, then follows each requested account's chain link by
 * link until it meets a code without a map or one already visited.
 */
#include "data/schema/AccountRollUp.h"

#include <map>
#include <set>

#include "common/AsciiText.h"
#include "platform/db/Connection.h"

namespace veltrano::schema {

std::vector<RollUp> ResolveRollUps(Connection& connection, const std::vector<std::string>& accounts) {
    // The maps are few beside the chart: one read of all of them is cheaper
    // than a lookup per link of every chain.
    std::map<std::string, std::string> mapOf;
    Recordset rs = connection.OpenRecordset(
        R"(SELECT "Accountcode", "AccountMap" FROM "AccountMaster"
            WHERE "AccountMap" IS NOT NULL AND rtrim("AccountMap") <> '')",
        {}, RecordsetType::ForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        std::string code(TrimBlanks(rs["Accountcode"].TextOr("")));
        std::string map(TrimBlanks(rs["AccountMap"].TextOr("")));
        // An account mapped to itself counts as unmapped, so it ends a chain instead of forming a
        // cycle.
        if (!map.empty() && map != code) mapOf.emplace(std::move(code), std::move(map));
    }
    rs.Close();

    std::vector<RollUp> found;
    std::set<std::string> seen;
    for (const auto& given : accounts) {
        const std::string code(TrimBlanks(given));
        auto first = mapOf.find(code);
        // Spellings that differ only in outer blanks are one code; the first one given is kept.
        if (first == mapOf.end() || !seen.insert(code).second) continue;
        RollUp r{given, first->second, false};
        std::set<std::string> visited{code};
        std::string at = first->second;
        for (;;) {
            // For A -> B -> C -> B, starting at A, the second B fails to insert: A is marked a
            // cycle with target B. Without this set the loop would never end.
            if (!visited.insert(at).second) {
                r.cycle = true;
                r.target = first->second;
                break;
            }
            auto next = mapOf.find(at);
            if (next == mapOf.end()) {
                r.target = at;
                break;
            }
            at = next->second;
        }
        found.push_back(std::move(r));
    }
    return found;
}

}  // namespace veltrano::schema
