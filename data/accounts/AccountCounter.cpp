#include "data/accounts/AccountCounter.h"

#include <cstdint>

#include "platform/db/Connection.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/Value.h"

namespace veltrano::ledger {

std::string GetNewAccountCode(Connection& db, std::string_view categoryCode, std::string_view subCategoryCode,
                              bool peekOnly) {
    // A serial taken outside a transaction could be taken again by another
    // save before this one writes its account.
    if (!peekOnly) RequireTransaction(db, "GetNewAccountCode");
    const Params key{Value(categoryCode), Value(subCategoryCode)};
    const std::string where = R"( FROM "CategoryMaster" WHERE "Categorycode" = ? AND "Subcategorycode" = ?)";
    if (!peekOnly) {
        // The increment takes the row's lock before the serial is read back,
        // so the counter moves exactly one step whatever it held meanwhile.
        if (db.Execute(R"(UPDATE "CategoryMaster" SET "Lastaccountno" = COALESCE("Lastaccountno", 0) + 1)"
                       R"( WHERE "Categorycode" = ? AND "Subcategorycode" = ?)",
                       key) == 0)
            return {};
        return std::string(subCategoryCode) + std::to_string(db.Scalar(R"(SELECT "Lastaccountno")" + where, key).AsInt());
    }
    Recordset rs = db.OpenRecordset(R"(SELECT "Lastaccountno")" + where, key, RecordsetType::Snapshot);
    if (rs.Eof()) return {};
    const std::int64_t next = rs["Lastaccountno"].IntOr(0) + 1;
    return std::string(subCategoryCode) + std::to_string(next);
}

}  // namespace veltrano::ledger
