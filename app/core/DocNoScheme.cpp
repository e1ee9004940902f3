#include "app/core/DocNoScheme.h"

#include <algorithm>
#include <optional>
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

std::string GetNewRG23DEntryNo(const ZRGBL& g, std::string_view consignee) {
    Connection& db = core::CompanyDb(g.gCompanyDb, "DocNoScheme.GetNewRG23DEntryNo");
    const std::string format = GetRG23DEntryNoFormat(g);
    const std::string label = FinancialYearShortLabel(g.gYearCode);
    const char* picture = format == "0000/FY" ? "0000" : format == "000/FY" ? "000" : nullptr;
    // The register has no key to refuse a second entry of one number: inside
    // a save only the series' lock keeps two receipts from taking it.
    LockSeries(db, "StockItemMfgDoc", "RG23DNo", std::string(consignee) + "/" + std::to_string(g.gYearCode));

    std::string sql =
        "SELECT m.\"RG23DNo\" FROM (\"Stock\" s INNER JOIN \"StockItem\" i ON s.\"StockID\" = i.\"StockId\")"
        " INNER JOIN \"StockItemMfgDoc\" m ON i.\"StockItemId\" = m.\"StockItemId\""
        " WHERE s.\"Consignee\" = ? AND s.\"DocDate\" >= ? AND s.\"DocDate\" <= ? AND m.\"RG23DNo\" IS NOT NULL";
    // The whole last day counts, to its last second.
    Params params{std::string(consignee), core::ToSqlDate(g.gFYFrom.DateOnly()),
                  core::ToSqlDate(g.gFYTo.DateOnly().At(23, 59, 59))};
    if (picture) {
        sql += " AND " + Dialect(db).LikeCondition("m.\"RG23DNo\"");
        params.emplace_back("%" + Dialect::LikeLiteral("/" + label));
    }
    Recordset rs = db.OpenRecordset(sql, params, RecordsetType::Snapshot);
    std::optional<double> highest;
    for (; !rs.Eof(); rs.MoveNext()) {
        double serial = Val(rs["RG23DNo"].AsText());
        if (!highest || serial > *highest) highest = serial;
    }
    const double next = highest ? *highest + 1 : 1;
    if (picture) return FormatNumber(next, picture) + "/" + label;
    return NumberText(next);
}

std::string GetDefaultDocumentDate(const ZRGBL& g, bool withTime, const Date& now) {
    if (DaysBetween(now, g.gFYTo) >= 0) return FormatDate(now, withTime ? kDateTimePattern : kDatePattern);
    std::string text = FormatDate(g.gFYTo, kDatePattern);
    if (withTime) text += " 18:00";
    return text;
}

}  // namespace veltrano::DocNoScheme
