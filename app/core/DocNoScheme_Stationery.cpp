/*
 * Lists the print layouts registered for a document type and prepares a report with the one
 * picked. StationeryLayouts builds the query, ChoosePrintFormat shows its result through the
 * caller's chooser, and PrepareStationeryReport passes the file and table count on to the report.
 * FirstStationeryLayout and IsStationeryLayout read the same two tables without the status and
 * date conditions.
 */
#include "app/core/DocNoScheme_Stationery.h"

#include <cmath>

#include "app/core/CompanyDbAccess.h"
#include "app/core/ZRGBL_ReportBinding.h"
#include "common/AsciiText.h"
#include "common/Numbers.h"
#include "platform/db/Dialect.h"
#include "platform/report/ReportRequest.h"

namespace veltrano::DocNoScheme {

std::vector<StationeryLayout> StationeryLayouts(const ZRGBL& g, std::string_view docType, const Date& docDate,
                                                const StationeryFilter* filter) {
    Connection& db = CompanyDbOf(g);
    const SqlDate day = SqlDate::Ymd(docDate.Year(), docDate.Month(), docDate.Day());
    // For a document of 15 March, EffFrom must lie before 16 March and EffTo at or after 15 March
    // 00:00. A layout starting on 15 March at 10:00 is therefore still listed.
    const Date next = docDate.DateOnly().AddDays(1);
    // Whole days: a bound stored with a time of day still covers its day.
    std::string sql = R"(SELECT h."DocName", d."PaperType", d."FileName", d."DBFileNumber"
             FROM "DocHdr" h JOIN "DocDtl" d ON h."DocID" = d."DocID"
            WHERE h."DocType" = ? AND h."Status" = 'A' AND d."EffFrom" < ? AND d."EffTo" >= ?)";
    Params params{Value(docType), Value(SqlDate::Ymd(next.Year(), next.Month(), next.Day())), Value(day)};
    if (filter && !TrimBlanks(filter->findWhat).empty()) {
        // A column outside 1 to 3 falls back to 0, the document name. The index also chooses the
        // table alias, as DocName alone comes from the header.
        const int column = filter->lookIn >= 1 && filter->lookIn <= 3 ? filter->lookIn : 0;
        const std::string field = std::string(column == 0 ? "h." : "d.") +
                                  Dialect::QuoteIdentifier(kStationeryColumns[column]);
        if (column == 3) {
            // A whole count, bound as one; no layout reads part of a table.
            const double n = Val(filter->findWhat);
            // "2" is bound as the whole number 2, while "1.5" matches nothing. The size limit
            // keeps the conversion to an integer within range and exact.
            if (n == std::floor(n) && std::fabs(n) < 1e15) {
                sql += " AND " + field + " = ?";
                params.emplace_back(static_cast<long long>(n));
            } else {
                // A condition that is never true gives an empty list; leaving the condition out
                // would list every layout.
                sql += " AND 1 = 0";
            }
        } else {
            Dialect::PrefixMatch begins = Dialect(db).StartsWith(field, filter->findWhat);
            sql += " AND " + begins.condition;
            params.emplace_back(begins.pattern);
        }
    }
    // Layouts of equal priority are ordered by DocID and entry.
    sql += R"( ORDER BY d."Priority", d."DocID", d."EntryNo")";
    Recordset rs = db.OpenRecordset(sql, params, RecordsetType::Snapshot);
    std::vector<StationeryLayout> layouts;
    for (; !rs.Eof(); rs.MoveNext()) {
        layouts.push_back({rs["DocName"].TextOr(""), rs["PaperType"].TextOr(""), rs["FileName"].TextOr(""),
                           rs["DBFileNumber"].TextOr("")});
    }
    return layouts;
}

std::string ChoosePrintFormat(const ZRGBL& g, std::string_view docType, const Date& docDate, int& dbFileNumber,
                              const StationeryChooser& chooser) {
    StationeryList layouts(StationeryLayouts(g, docType, docDate));
    const std::string type(docType);
    // The callback holds the context by reference, so it must not be called after the context is
    // gone. The type is copied into a string because the view passed in might not last as long as
    // a stored callback.
    layouts.refilter = [&g, type, docDate](const StationeryFilter& filter) {
        return StationeryLayouts(g, type, docDate, &filter);
    };
    std::optional<std::size_t> pick = chooser ? chooser(layouts) : std::nullopt;
    // No chooser, a cancelled pick, an index past the end and a layout without a file name all
    // count as nothing chosen. The index refers to this full list, so a pick made in a narrowed
    // list has to be translated back to it.
    if (!pick || *pick >= layouts.size() || layouts[*pick].fileName.empty()) {
        dbFileNumber = 0;
        return "";
    }
    const StationeryLayout& chosen = layouts[*pick];
    dbFileNumber = static_cast<int>(Value(chosen.dbFileNumber).AsInt());
    return chosen.fileName;
}

std::string FirstStationeryLayout(const ZRGBL& g, std::string_view docType, int& dbFileNumber) {
    Recordset rs = CompanyDbOf(g).OpenRecordset(
        R"(SELECT d."FileName", d."DBFileNumber"
             FROM "DocHdr" h JOIN "DocDtl" d ON h."DocID" = d."DocID"
            WHERE h."DocType" = ?
            ORDER BY h."DocID", d."EntryNo")",
        {Value(docType)}, RecordsetType::Snapshot);
    if (rs.Eof()) return "";
    dbFileNumber = static_cast<int>(rs["DBFileNumber"].AsInt());
    return rs["FileName"].TextOr("");
}

bool IsStationeryLayout(const ZRGBL& g, std::string_view docType, std::string_view fileName) {
    Recordset rs = CompanyDbOf(g).OpenRecordset(
        R"(SELECT d."FileName" FROM "DocHdr" h JOIN "DocDtl" d ON h."DocID" = d."DocID" WHERE h."DocType" = ?)",
        {Value(docType)}, RecordsetType::ForwardOnly);
    // The names are compared here and not in the query, which makes the match independent of
    // letter case.
    for (; !rs.Eof(); rs.MoveNext())
        if (EqualsNoCase(rs["FileName"].TextOr(""), fileName)) return true;
    return false;
}

bool PrepareStationeryReport(const ZRGBL& g, std::string_view docType, const Date& docDate,
                             const StationeryChooser& chooser, ReportRequest& report) {
    int tables = 0;
    std::string file = ChoosePrintFormat(g, docType, docDate, tables, chooser);
    // When nothing is chosen the report object is left untouched.
    if (file.empty()) return false;
    report.SetReportFolder(g.gReportPath);
    report.SetReportFileName(file);
    BindReportControl(g, tables, report);
    return true;
}

}  // namespace veltrano::DocNoScheme
