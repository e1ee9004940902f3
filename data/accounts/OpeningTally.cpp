/*
 * Nets the opening balances in SQL, once over all accounts and once over one group of categories,
 * and turns the two figures into a caption.
 */
#include "data/accounts/OpeningTally.h"

#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

namespace veltrano {

OpeningTally ReadOpeningTally(Connection& db) {
    // A true Obcrdr marks a credit, so 500 debit and 300 credit net to 200.
    const std::string net = Dialect(db).SumAmount("CASE WHEN a.\"Obcrdr\" THEN -a.\"Openingbal\" ELSE a.\"Openingbal\" END");
    OpeningTally tally;
    tally.net = RoundPaiseHalfAway(db.Scalar("SELECT " + net + " FROM \"AccountMaster\" a").DoubleOr(0));
    tally.profitAndLoss = RoundPaiseHalfAway(
        db.Scalar("SELECT " + net +
                  " FROM \"AccountMaster\" a INNER JOIN \"CategoryMaster\" c ON a.\"Subcategorycode\" = "
                  "c.\"Subcategorycode\" AND a.\"Categorycode\" = c.\"Categorycode\" WHERE c.\"Crdr\" = 1")
            .DoubleOr(0));
    return tally;
}

std::string OpeningTallyCaption(const OpeningTally& tally) {
    if (CompareAmounts(tally.net, 0) == 0) return {};
    // Net 500 with profitAndLoss 200 stops here; 500 with 500 falls through. A zero net has
    // already returned, whatever profitAndLoss holds.
    if (CompareAmounts(tally.net, tally.profitAndLoss) != 0) return "Opening Balance Sheet does not tally.";
    return "Profit and Loss accounts with Non Zero opening balances present.";
}

std::string CheckOpeningTally(Connection& db) { return OpeningTallyCaption(ReadOpeningTally(db)); }

}  // namespace veltrano
