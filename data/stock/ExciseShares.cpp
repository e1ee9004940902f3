/*
 * Shares the duty on an entry (a MfgDocDuty row) out among the draws on it (StockOutItemMfgDoc
 * rows) and stores each share in whole paise. ShareQty ties the functions together: a share counts
 * only while it equals the draw's Quantity, so a changed quantity makes the draw uncut again. The
 * shares that count are summed to find what an entry has passed on, and uncut draws are then cut
 * one after another, each seeing the quantity drawn before it. Both functions that cut shares
 * belong inside a transaction.
 */
#include "data/stock/ExciseShares.h"

#include <algorithm>
#include <set>
#include <vector>

#include "common/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"
#include "platform/db/TransactionGuard.h"
#include "platform/db/Value.h"

namespace veltrano {

namespace {

// Reads four columns in a row from `first`; the query must list them as excise, education cess,
// SHE cess and additional duty. NULL counts as 0.
ExciseDuty PaiseDuty(const Recordset& rs, int first) {
    return {FromPaise(rs.Field(first).IntOr(0)), FromPaise(rs.Field(first + 1).IntOr(0)),
            FromPaise(rs.Field(first + 2).IntOr(0)), FromPaise(rs.Field(first + 3).IntOr(0))};
}


// The draw's share, cut for the quantity it holds; exactly one row by its key.
void StoreShare(Connection& db, const std::string& out, const std::string& in, const std::string& entry,
                const ExciseDuty& share) {
    const auto paise = [](double amount) { return Value(static_cast<long long>(ToPaise(amount))); };
    // ShareQty is copied from the row's own Quantity in the same statement, so the two are equal
    // afterwards and the draw passes kHoldsShare until its quantity changes.
    ExecuteOneRow(db,
                  "UPDATE \"StockOutItemMfgDoc\" SET \"ExcisePaise\" = ?, \"EduCessPaise\" = ?, \"SHECessPaise\" = ?,"
                  " \"AddlDutyPaise\" = ?, \"ShareQty\" = \"Quantity\""
                  " WHERE \"StockItemOutId\" = ? AND \"StockItemInId\" = ? AND \"StockMfgDocId\" = ?",
                  {paise(share.excise), paise(share.eduCess), paise(share.sheCess), paise(share.addlDuty), out, in, entry});
}

// A draw holds a share when it was cut for the quantity it holds now.
constexpr const char* kHoldsShare = "d.\"ShareQty\" IS NOT NULL AND d.\"ShareQty\" = d.\"Quantity\"";

}  // namespace

// Sums only the draws that hold a share; uncut ones count neither in drawnBefore nor in passedOn.
// Without a duty row it returns early with `found` not set, and callers then store a zero share.
EntryDutyLeft DutyLeftOnEntry(Connection& db, const std::string& entryId, std::span<const std::string> leftOut) {
    EntryDutyLeft left;
    {
        Recordset whole = db.Query("SELECT \"Excise\", \"EduCess\", \"SHECess\", \"AddlDuty\", \"SuppQty\""
                                   " FROM \"MfgDocDuty\" WHERE \"StockMfgDocId\" = ?",
                                   {entryId});
        if (whole.Eof()) return left;
        left.found = true;
        left.whole = {whole.Field(0).DoubleOr(0), whole.Field(1).DoubleOr(0), whole.Field(2).DoubleOr(0),
                      whole.Field(3).DoubleOr(0)};
        left.received = whole.Field(4).DoubleOr(0);
    }
    const std::set<std::string> out(leftOut.begin(), leftOut.end());
    // Each draw read on its own: the ones left out are told by their line,
    // and a paisa is summed whole.
    std::int64_t paise[4] = {0, 0, 0, 0};
    for (Recordset rs = db.Query(std::string("SELECT d.\"StockItemOutId\", d.\"Quantity\", d.\"ExcisePaise\","
                                             " d.\"EduCessPaise\", d.\"SHECessPaise\", d.\"AddlDutyPaise\""
                                             " FROM \"StockOutItemMfgDoc\" d WHERE d.\"StockMfgDocId\" = ? AND ") +
                                     kHoldsShare,
                                 {entryId});
         !rs.Eof(); rs.MoveNext()) {
        // Leaves out all draws of that outgoing line on this entry, whichever receipt line they
        // drew from.
        if (out.count(rs.Field(0).TextOr(""))) continue;
        left.drawnBefore += rs.Field(1).DoubleOr(0);
        for (int i = 0; i < 4; ++i) paise[i] += rs.Field(2 + i).IntOr(0);
    }
    left.passedOn = {FromPaise(paise[0]), FromPaise(paise[1]), FromPaise(paise[2]), FromPaise(paise[3])};
    return left;
}

// Returns nullopt when the draw does not exist, its share is out of date, or its quantity is not
// the one asked for, so a caller can tell a missing share from a share of zero.
std::optional<ExciseDuty> StoredDrawnDuty(Connection& db, const std::string& outLineId, const std::string& inLineId,
                                          const std::string& entryId, double quantity) {
    Recordset rs = db.Query(std::string("SELECT d.\"Quantity\", d.\"ExcisePaise\", d.\"EduCessPaise\","
                                        " d.\"SHECessPaise\", d.\"AddlDutyPaise\" FROM \"StockOutItemMfgDoc\" d"
                                        " WHERE d.\"StockItemOutId\" = ? AND d.\"StockItemInId\" = ?"
                                        " AND d.\"StockMfgDocId\" = ? AND ") +
                                kHoldsShare,
                            {outLineId, inLineId, entryId});
    if (rs.Eof() || CompareQuantities(rs.Field(0).DoubleOr(0), quantity) != 0) return std::nullopt;
    return PaiseDuty(rs, 1);
}

void CutDrawnDutyShares(Connection& db, std::span<const std::string> receiptLineIds) {
    RequireTransaction(db, "CutDrawnDutyShares");
    // The entries of all the lines in one statement a few hundred lines at
    // a time: a statement a line cost a despatch as many statements as the
    // receipt lines it drew on.
    std::vector<std::string> lines;
    // The set drops repeated ids, and empty or blank ones are skipped. With no ids left, no query
    // is run.
    for (const std::string& line : std::set<std::string>(receiptLineIds.begin(), receiptLineIds.end()))
        if (line.find_first_not_of(' ') != std::string::npos) lines.push_back(line);
    constexpr std::size_t kLinesAStatement = 500;
    std::set<std::string> entries;
    for (std::size_t from = 0; from < lines.size(); from += kLinesAStatement) {
        // 1200 lines, for example, go out as 500, 500 and 200.
        const std::size_t count = std::min(kLinesAStatement, lines.size() - from);
        const Params ids(lines.begin() + static_cast<std::ptrdiff_t>(from),
                         lines.begin() + static_cast<std::ptrdiff_t>(from + count));
        // NOT (kHoldsShare) finds new draws only because of its IS NOT NULL test: with ShareQty
        // NULL that part is false, so the NOT is true. The comparison alone would be unknown, and
        // the row would be passed over.
        for (Recordset rs = db.Query(std::string("SELECT DISTINCT d.\"StockMfgDocId\" FROM \"StockOutItemMfgDoc\" d"
                                                 " WHERE d.\"StockItemInId\" IN ") +
                                         Dialect::Marks(count) + " AND NOT (" + kHoldsShare + ")",
                                     ids);
             !rs.Eof(); rs.MoveNext())
            entries.insert(rs.Field(0).TextOr(""));
    }
    for (const std::string& entry : entries) {
        EntryDutyLeft left = DutyLeftOnEntry(db, entry);
        struct Uncut {
            std::string out, in;
            double quantity;
        };
        // Takes in every uncut draw of the entry, also those on receipt lines the caller did not
        // name. The list is read in full before the first update, and its fixed order makes the
        // split repeatable.
        std::vector<Uncut> uncut;
        for (Recordset rs = db.Query(std::string("SELECT d.\"StockItemOutId\", d.\"StockItemInId\", d.\"Quantity\""
                                                 " FROM \"StockOutItemMfgDoc\" d WHERE d.\"StockMfgDocId\" = ?"
                                                 " AND NOT (") +
                                         kHoldsShare + ") ORDER BY d.\"StockItemOutId\", d.\"StockItemInId\"",
                                     {entry});
             !rs.Eof(); rs.MoveNext())
            uncut.push_back({rs.Field(0).TextOr(""), rs.Field(1).TextOr(""), rs.Field(2).DoubleOr(0)});
        for (const Uncut& d : uncut) {
            // Without a duty row a zero share is still stored, so the draw counts as cut and is
            // not picked up again.
            const ExciseDuty share =
                left.found ? DutyTakenOff(left.whole, left.received, left.drawnBefore, left.passedOn, d.quantity)
                           : ExciseDuty{};
            StoreShare(db, d.out, d.in, entry, share);
            // The totals move on in memory instead of being read again. With 4 drawn before and
            // two uncut draws of 3, the first is cut at 4 and the second at 7, with the first
            // one's share already in passedOn.
            left.drawnBefore += d.quantity;
            left.passedOn = AddedDuty(left.passedOn, share);
        }
    }
}

void GiveStandingDrawsTheirShares(Connection& db) {
    RequireTransaction(db, "GiveStandingDrawsTheirShares");
    struct Standing {
        std::string entry, out, in;
        double quantity;
    };
    // Undated, the fifth column, sorts ahead of the date because SQLite puts NULL first and
    // PostgreSQL puts it last.
    std::vector<Standing> draws;
    // A draw whose line is gone comes after the dated ones, as the register
    // never showed it.
    for (Recordset rs = db.Query("SELECT d.\"StockMfgDocId\", d.\"StockItemOutId\", d.\"StockItemInId\", d.\"Quantity\","
                                 " CASE WHEN od.\"DocDate\" IS NULL THEN 1 ELSE 0 END AS \"Undated\", od.\"DocDate\""
                                 " FROM \"StockOutItemMfgDoc\" d"
                                 " LEFT JOIN \"StockItem\" oi ON oi.\"StockItemId\" = d.\"StockItemOutId\""
                                 " LEFT JOIN \"Stock\" od ON od.\"StockID\" = oi.\"StockId\""
                                 " WHERE d.\"ShareQty\" IS NULL OR d.\"ShareQty\" <> d.\"Quantity\""
                                 " ORDER BY d.\"StockMfgDocId\", 5, od.\"DocDate\", d.\"StockItemOutId\", d.\"StockItemInId\"");
         !rs.Eof(); rs.MoveNext())
        draws.push_back({rs.Field(0).TextOr(""), rs.Field(1).TextOr(""), rs.Field(2).TextOr(""), rs.Field(3).DoubleOr(0)});
    std::string entry;
    EntryDutyLeft whole;
    double before = 0;
    for (const Standing& d : draws) {
        // The draws come sorted by entry, so a new id means the last entry is finished; its duty
        // is read once and the running quantity starts again.
        if (d.entry != entry) {
            entry = d.entry;
            whole = DutyLeftOnEntry(db, entry);
            before = 0;
        }
        // Cuts by position in the date order: draws of 4 and then 6 on one entry are cut with 0
        // and 4 before them.
        const ExciseDuty share = whole.found ? DrawnExciseDuty(whole.whole, before, d.quantity, whole.received) : ExciseDuty{};
        before += d.quantity;
        StoreShare(db, d.out, d.in, d.entry, share);
    }
}

}  // namespace veltrano
