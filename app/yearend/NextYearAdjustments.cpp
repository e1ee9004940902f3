#include "app/yearend/NextYearAdjustments.h"

#include <cstdint>
#include <string>

#include "app/yearend/NewYearRun.h"
#include "common/Error.h"
#include "common/Numbers.h"
#include "platform/db/Dialect.h"

namespace veltrano::yearend {

namespace {

Date DateOf(const Value& v) {
    const SqlDate d = v.AsDate();
    return *Date::FromParts(d.year, d.month, d.day);
}

struct SettlingTable {
    const char* table;
    const char* kind;  // the kind of bill the line settles ("S", "P", "C", "D")
    const char* bill;
    const char* billYear;
    const char* ownYear;  // only the next year's own documents count, by this column; else nullptr
};

// Cash and bank lines carried in from earlier years settle earlier years'
// bills there already; the next year's notes, journals and advances name
// the bills they settle whatever their own year. A line settles the bill of
// its own kind alone: a typed number may be an invoice's and a note's.
// The next year's own returns set against an earlier year's bill settle
// it there too.
constexpr SettlingTable kSettling[] = {
    {"CashDetail", "TransType", "pendingvoucherno", "PVoucherYear", "Year"},
    {"CrDrNoteDtl", "SorP", "PVoucherNo", "PVYear", nullptr},
    {"JournalDetail", "TrnType", "PVoucherNo", "PVYear", nullptr},
    {"Advances", "TransType", "PendingVoucherNo", "PVoucherYear", nullptr},
    {"ReturnSetOff", "BillKind", "BillNo", "BillYear", "ReturnYear"},
};

}  // namespace

YearOfDatabase ReadYearOfDatabase(const Side& side) {
    Recordset rs = side.db->OpenRecordset("SELECT \"financialyearfrom\", \"financialyearto\" FROM " + side.Table("Par"),
                                          {}, RecordsetType::Snapshot);
    if (rs.Eof() || rs.Field(0).IsNull() || rs.Field(1).IsNull()) {
        throw Error(kErrNoCurrentRow, "Veltrano", "The next financial year's database holds no year in its Par row.");
    }
    YearOfDatabase year;
    year.from = DateOf(rs.Field(0));
    year.to = DateOf(rs.Field(1));
    year.code = YearCode(year.from, year.to);
    return year;
}

int GetNextYearCode(const Side& next) { return ReadYearOfDatabase(next).code; }

double GetNextYearAdjustments(const Side& next, std::string_view billKind, std::string_view billNo, int billYear,
                              int nextYearCode) {
    std::int64_t total = 0;  // paise
    for (const SettlingTable& t : kSettling) {
        std::string sql = "SELECT " + Dialect(*next.db).SumAmount("\"Amount\"") + " FROM " + next.Table(t.table) + " WHERE " +
                          Dialect::QuoteIdentifier(t.kind) + " = ? AND " + Dialect::QuoteIdentifier(t.bill) +
                          " = ? AND " + Dialect::QuoteIdentifier(t.billYear) + " = ?";
        Params params{std::string(billKind), std::string(billNo), billYear};
        if (t.ownYear) {
            sql += " AND " + Dialect::QuoteIdentifier(t.ownYear) + " = ?";
            params.push_back(nextYearCode);
        }
        const Value sum = next.db->Scalar(sql, params);
        if (!sum.IsNull()) total += ToPaise(sum.AsDouble());
    }
    return FromPaise(total);
}

std::map<BillKey, double> GetNextYearAdjustmentsByBill(const Side& next, std::string_view billKind,
                                                       int nextYearCode) {
    std::map<BillKey, double> totals;
    for (const SettlingTable& t : kSettling) {
        const std::string bill = Dialect::QuoteIdentifier(t.bill);
        const std::string billYear = Dialect::QuoteIdentifier(t.billYear);
        std::string sql = "SELECT " + bill + " AS billno, " + billYear + " AS billyear, " + Dialect(*next.db).SumAmount("\"Amount\"") + " AS amt FROM " +
                          next.Table(t.table) + " WHERE " + Dialect::QuoteIdentifier(t.kind) + " = ? AND " + bill +
                          " IS NOT NULL";
        Params params{std::string(billKind)};
        if (t.ownYear) {
            sql += " AND " + Dialect::QuoteIdentifier(t.ownYear) + " = ?";
            params.push_back(nextYearCode);
        }
        sql += " GROUP BY " + bill + ", " + billYear;
        for (Recordset rs = next.db->OpenRecordset(sql, params, RecordsetType::Snapshot); !rs.Eof(); rs.MoveNext()) {
            if (rs["amt"].IsNull()) continue;
            double& total = totals[{rs["billno"].AsText(), static_cast<int>(rs["billyear"].IntOr(0))}];
            total = RoundPaiseHalfAway(total + RoundPaiseHalfAway(rs["amt"].AsDouble()));
        }
    }
    return totals;
}

}  // namespace veltrano::yearend
