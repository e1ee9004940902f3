/*
 * Reads tax heads from the database into an ordered, keyed list and finds them again by position
 * or key. ReadAll builds one query from a fixed SELECT, turns each row into a head and appends it
 * through Add, which refuses a key already held. PositionOf turns a key into a position, and
 * positions are checked before use. Heads sit behind pointers, so a reference to one stays good
 * while others are added or removed.
 */
#include "app/tax/clsTaxs.h"

#include "app/core/CompanyDbAccess.h"
#include "common/AsciiText.h"
#include "common/Error.h"
#include "common/KeyedCollection.h"
#include "common/Numbers.h"
#include "data/core/daRecord.h"
#include "platform/db/Recordset.h"

namespace veltrano {

namespace {

// The left join keeps heads without a matching account, whose title then reads as "". The space at
// the end lets the WHERE be appended directly.
constexpr const char* kReadHeads =
    R"(SELECT s."TaxID", s."SalesTax", s."Rate", s."Form", s."Status", s."TurnoverTax", s."Surcharge", s."CST",
              s."SetOffFactor", s."PostTxn", s."PostTxnAccCode", a."Accounttitle"
         FROM "SalesTaxMaster" s LEFT JOIN "AccountMaster" a ON s."PostTxnAccCode" = a."Accountcode" )";

}  // namespace

clsTaxs::clsTaxs(const ZRGBL& g) : g_(&g) {}

long clsTaxs::ReadAll(std::string_view TaxID, long TaxGroup) {
    std::string sql = kReadHeads;
    Params params;
    if (!IsBlank(TaxID)) {
        sql += R"(WHERE s."TaxID" = ?)";
        params.emplace_back(std::string(TaxID));
    } else if (TaxGroup == -2) {
        return 0;
    } else {
        sql += R"(WHERE s."CST" = ?)";
        params.emplace_back(static_cast<long long>(TaxGroup));
        // Done before the query is opened, so a read that fails leaves the collection without its
        // former heads.
        Clear();
    }
    sql += R"( ORDER BY s."SalesTax")";
    Recordset rs = CompanyDbOf(*g_).OpenRecordset(sql, params, RecordsetType::Snapshot);
    long read = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        clsTax head(*g_);
        head.TaxID = rs["TaxID"].TextOr("");
        head.TaxDescription = rs["SalesTax"].TextOr("");
        // Numeric columns are read unguarded: a Null fails the read.
        head.TaxRate = rs["Rate"].AsDouble();
        head.TaxForm = rs["Form"].TextOr("");
        head.Status = rs["Status"].TextOr("");
        head.TurnoverTax = RoundHalfAway(rs["TurnoverTax"].AsDouble(), 2);
        head.Surcharge = RoundHalfAway(rs["Surcharge"].AsDouble(), 2);
        // Through the setter, so the group name follows the stored number.
        head.SetTaxGroup(static_cast<std::int32_t>(rs["CST"].AsInt()));
        head.SetOffFactor = rs["SetOffFactor"].AsDouble();
        head.PostTxn = rs["PostTxn"].TextOr("");
        head.PostTxnAccCode = rs["PostTxnAccCode"].TextOr("");
        head.PostTxnAccName = rs["Accounttitle"].TextOr("");
        const std::string key = head.TaxID;
        // Add raises on a held key before the assignment runs, so the head already there is not
        // overwritten.
        Add(key) = std::move(head);
        ++read;
    }
    return read;
}

clsTax& clsTaxs::Add(std::string_view sKey) {
    if (!sKey.empty() && PositionOf(sKey) != 0) {
        throw Error(kErrKeyExists, kCollectionSource, "The key \"" + std::string(sKey) + "\" is already in the collection.");
    }
    entries_.emplace_back(std::string(sKey), std::make_unique<clsTax>(*g_));
    return *entries_.back().second;
}

// Counts from 1, leaving 0 for not found. Entries without a key are skipped, so an empty key finds
// nothing.
std::size_t clsTaxs::PositionOf(std::string_view key) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].first.empty() && EqualsNoCase(entries_[i].first, key)) return i + 1;
    }
    return 0;
}

// With three heads, 1 to 3 pass; 0 and 4 raise.
std::size_t clsTaxs::CheckedPosition(std::size_t index) const {
    if (index < 1 || index > entries_.size()) {
        throw Error(kErrKeyNotFound, kCollectionSource, "Subscript out of range: position " + std::to_string(index) +
                                                            " of " + std::to_string(entries_.size()) + " heads.");
    }
    return index;
}

clsTax& clsTaxs::Item(std::size_t index) { return *entries_[CheckedPosition(index) - 1].second; }

clsTax& clsTaxs::Item(std::string_view key) {
    const std::size_t at = PositionOf(key);
    if (at == 0) throw Error(kErrKeyNotFound, kCollectionSource, "No head under the key \"" + std::string(key) + "\".");
    return *entries_[at - 1].second;
}

void clsTaxs::Remove(std::size_t index) {
    entries_.erase(entries_.begin() + static_cast<long>(CheckedPosition(index) - 1));
}

// Without the lookup first, a missing key would reach the other Remove as position 0 and be
// reported as a subscript.
void clsTaxs::Remove(std::string_view key) {
    Item(key);  // raises for a key that is not there
    Remove(PositionOf(key));
}

}  // namespace veltrano
