#include "app/core/DocNoScheme.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "app/core/CoreSql.h"
#include "app/core/ZRGBL.h"
#include "common/AsciiText.h"
#include "common/Numbering.h"
#include "common/Numbers.h"
#include "data/core/DocumentIds.h"
#include "data/core/SeriesLock.h"
#include "platform/db/Dialect.h"
#include "platform/db/Recordset.h"

namespace veltrano::DocNoScheme {

std::string GetNewDocumentNo(const ZRGBL& g, std::string_view prefix, std::string_view tableName,
                             std::string_view fieldName, const Date& docDate) {
    Connection& db = core::CompanyDb(g.gCompanyDb, "DocNoScheme.GetNewDocumentNo");
    return NextDocumentId(db, std::string(prefix) + YearMonthCode(docDate), tableName, fieldName);
}

std::string GetRG23DEntryNoFormat(const ZRGBL& g) {
    Connection& db = core::CompanyDb(g.gCompanyDb, "DocNoScheme.GetRG23DEntryNoFormat");
    Recordset rs = db.OpenRecordset("SELECT \"RG23DEntryNoFormat\" FROM \"Par\"", {}, RecordsetType::Snapshot);
    if (rs.Eof()) return {};
    return rs["RG23DEntryNoFormat"].TextOr("");
}

namespace {

// The picture of the register's numbers in `format`, or none for plain ones.
const char* PictureOf(const std::string& format) {
    return format == "0000/FY" ? "0000" : format == "000/FY" ? "000" : nullptr;
}

}  // namespace

std::pair<std::string, Params> RG23DEntriesStatement(const ZRGBL& g, std::string_view consignee) {
    Connection& db = core::CompanyDb(g.gCompanyDb, "DocNoScheme.RG23DEntriesStatement");
    // From the register's own entries to their lines and receipts by key:
    // reached from the receipts, the draw read every receipt of the
    // consignee in the year (for the main godown nearly every receipt of the
    // books) to find the few the register holds. Each entry's receipt is
    // asked for apart, by the entry's line, so that neither engine turns the
    // order round (the server, without statistics of the books, went from
    // the consignee's receipts).
    std::string sql =
        "SELECT m.\"RG23DNo\" FROM \"StockItemMfgDoc\" m WHERE m.\"RG23DNo\" IS NOT NULL"
        " AND (SELECT s.\"Consignee\" FROM \"StockItem\" i INNER JOIN \"Stock\" s ON s.\"StockID\" = i.\"StockId\""
        " WHERE i.\"StockItemId\" = m.\"StockItemId\" AND s.\"DocDate\" >= ? AND s.\"DocDate\" <= ?) = ?";
    // The whole last day counts, to its last second.
    Params params{core::ToSqlDate(g.gFYFrom.DateOnly()), core::ToSqlDate(g.gFYTo.DateOnly().At(23, 59, 59)),
                  std::string(consignee)};
    if (PictureOf(GetRG23DEntryNoFormat(g))) {
        sql += " AND " + Dialect(db).LikeCondition("m.\"RG23DNo\"");
        params.emplace_back("%" + Dialect::LikeLiteral("/" + FinancialYearShortLabel(g.gYearCode)));
    }
    return {std::move(sql), std::move(params)};
}

std::string GetNewRG23DEntryNo(const ZRGBL& g, std::string_view consignee) {
    Connection& db = core::CompanyDb(g.gCompanyDb, "DocNoScheme.GetNewRG23DEntryNo");
    const char* picture = PictureOf(GetRG23DEntryNoFormat(g));
    // The register has no key to refuse a second entry of one number: inside
    // a save only the series' lock keeps two receipts from taking it.
    LockSeries(db, "StockItemMfgDoc", "RG23DNo", std::string(consignee) + "/" + std::to_string(g.gYearCode));
    const auto [sql, params] = RG23DEntriesStatement(g, consignee);
    Recordset rs = db.OpenRecordset(sql, params, RecordsetType::Snapshot);
    std::optional<double> highest;
    for (; !rs.Eof(); rs.MoveNext()) {
        double serial = Val(rs["RG23DNo"].AsText());
        if (!highest || serial > *highest) highest = serial;
    }
    const double next = highest ? *highest + 1 : 1;
    if (picture) return FormatNumber(next, picture) + "/" + FinancialYearShortLabel(g.gYearCode);
    return NumberText(next);
}

Date DefaultReportDate(const ZRGBL& g, const Date& today) {
    const Date day = today.DateOnly();
    return day < g.gFYFrom.DateOnly() || day > g.gFYTo.DateOnly() ? g.gFYTo.DateOnly() : day;
}

Date DefaultReportMonth(const ZRGBL& g, const Date& today) {
    const auto first = [](const Date& d) { return *Date::FromParts(d.Year(), d.Month(), 1, 0, 0, 0); };
    const Date day = today.DateOnly();
    if (day < g.gFYFrom.DateOnly() || day > g.gFYTo.DateOnly()) return first(g.gFYTo);
    const Date before = first(day).AddMonths(-1);
    return before < first(g.gFYFrom) ? first(g.gFYFrom) : before;
}

std::string GetDefaultDocumentDate(const ZRGBL& g, bool withTime, const Date& now) {
    // A year opened before it begins (the next year, made ahead) starts its
    // documents on its first day: today lies in the year before, where the
    // document would be refused or, worse, dated into the other books.
    if (DaysBetween(now, g.gFYFrom) > 0) {
        const Date first = g.gFYFrom.DateOnly().At(now.Hour(), now.Minute(), now.Second());
        return FormatDate(first, withTime ? kDateTimePattern : kDatePattern);
    }
    if (DaysBetween(now, g.gFYTo) >= 0) return FormatDate(now, withTime ? kDateTimePattern : kDatePattern);
    std::string text = FormatDate(g.gFYTo, kDatePattern);
    if (withTime) text += " 18:00";
    return text;
}

}  // namespace veltrano::DocNoScheme
