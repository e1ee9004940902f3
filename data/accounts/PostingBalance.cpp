#include "data/accounts/PostingBalance.h"

#include <string>

#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"

namespace veltrano::ledger {

void RequireBalancedVoucher(Connection& db, std::int32_t yearCode, std::string_view voucherNo,
                            std::string_view voucherType) {
    RequireTransaction(db, "ZRTRANS.RequireBalancedVoucher");
    const Dialect dialect(db);
    Recordset rs = db.Query("SELECT \"Crdr\", " + dialect.SumPaise("\"Amount\"") + " AS total FROM " +
                                Dialect::QuoteIdentifier(dialect.PostingTable()) +
                                " WHERE \"Voucherno\" = ? AND \"Year\" = ? AND \"Type\" = ? GROUP BY \"Crdr\"",
                            {std::string(voucherNo), yearCode, std::string(voucherType)});
    std::int64_t debitPaise = 0, creditPaise = 0;
    for (; !rs.Eof(); rs.MoveNext()) (rs["Crdr"].BoolOr(false) ? creditPaise : debitPaise) += rs["total"].IntOr(0);
    if (debitPaise != creditPaise) {
        const double debit = FromPaise(debitPaise), credit = FromPaise(creditPaise);
        throw Error(kErrUnbalancedVoucher, "ZRTRANS",
                    "Voucher " + std::string(voucherNo) + " does not balance: debits " + FormatNumber(debit, "#0.00") +
                        ", credits " + FormatNumber(credit, "#0.00") + ". Nothing was saved.");
    }
}

}  // namespace veltrano::ledger
