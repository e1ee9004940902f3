/*
 * Works on the one stored row that a BillRow names, so sales and purchase bills share the same SQL
 * although their tables and columns differ. KeepStoredFigures and RefuseSettledBill both read
 * through StoredBillFigures, so they inherit its row lock and its error for a missing row.
 */
#include "business/core/BillFigures.h"

#include "business/core/boObject.h"
#include "common/Date.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "data/accounts/OpenBill.h"
#include "data/core/ChangeCounter.h"
#include "data/core/daRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace veltrano {

void RequireBillCounter(Connection& db, const BillRow& bill, std::int64_t displayed) {
    if (!StepChangeCount(db, bill.table, {{bill.numberColumn, bill.number}, {"Year", bill.year}}, displayed)) {
        throw Error(kErrNoCurrentRow, kBusinessSource, "No current record.");
    }
}

KeptBillFigures StoredBillFigures(Connection& db, const BillRow& bill) {
    const auto q = [](std::string_view name) { return Dialect::QuoteIdentifier(name); };
    // Only table and column names are joined into the text, each quoted as an identifier; the bill
    // number and year go as parameters. The fields below are read by position in this select
    // order.
    Recordset rs = db.Query("SELECT " + q(bill.settledColumn) + ", " + q(bill.formNoColumn) + ", " + q(bill.formDatedColumn) +
                                " FROM " + q(bill.table) + " WHERE " + q(bill.numberColumn) + " = ? AND \"Year\" = ?" +
                                std::string(Dialect(db).ForUpdate()),
                            {bill.number, bill.year});
    if (rs.Eof()) throw Error(kErrNoCurrentRow, kBusinessSource, "No current record.");
    KeptBillFigures kept;
    // A NULL amount becomes 0, so an Edit hands on 0 rather than NULL.
    kept.settled = rs.Field(0).IsNull() ? 0 : rs.Field(0).AsDouble();
    kept.formNo = rs.Field(1).TextOr("");
    kept.formDated = rs.Field(2).IsNull() ? std::string() : FormatDate(ReadDate(rs.Field(2)), kDatePattern);
    return kept;
}

void KeepStoredFigures(Connection& db, const BillRow& bill, std::initializer_list<SettledFields> targets) {
    const KeptBillFigures kept = StoredBillFigures(db, bill);
    // One read serves all targets, which keeps the written row and the shown bill identical. The
    // members are references, so a const target still changes the caller's fields.
    for (const SettledFields& target : targets) {
        target.settled = kept.settled;
        target.formNo = kept.formNo;
        target.formDated = kept.formDated;
    }
}

void RefuseSettledBill(Connection& db, const BillRow& bill, long error, const std::string& message) {
    // A missing row raises kErrNoCurrentRow from the read, before `error` is considered.
    if (ledger::AnythingSettled(StoredBillFigures(db, bill).settled)) throw Error(error, kBusinessSource, message);
}

}  // namespace veltrano
